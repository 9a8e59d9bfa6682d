#pragma once
// The colour type of the whole program: a 24-bit value with red in the low byte, green
// in the second byte and blue in the third, as the settings file stores it.

#include <cstdint>

namespace velmora {

using ColourValue = std::uint32_t;

namespace colour {
constexpr ColourValue Red = 255;
constexpr ColourValue Blue = 16711680;
constexpr ColourValue Maroon = 128;
constexpr ColourValue Green = 32768;
constexpr ColourValue Navy = 8388608;
constexpr ColourValue Purple = 8388736;
constexpr ColourValue Black = 0;
constexpr ColourValue White = 16777215;
// The stored defaults: the Results colour and the six table colours.
constexpr ColourValue ResultsDefault = 13631487;
constexpr ColourValue TableDefault = 14540253;
} // namespace colour

} // namespace velmora
