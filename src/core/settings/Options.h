#pragma once
// The positions of the OptionsString: 37 characters '0' or '1', counted from 1. Every
// reader names its position here; positions 14, 18 to 20 and 22 to 37 are unused and
// kept as they are.

#include <cstddef>
#include <string>

namespace velmora {

enum class Option : int {
    DayOfWeek = 1,       // the race header shows the day of the week
    Venue = 2,           // the header shows the venue
    Circuit = 3,         // the header shows the circuit
    DistanceInMiles = 4, // the race distance in miles
    DistanceInKm = 5,    // the race distance in kilometres
    SpeedInMph = 6,      // the winning speed in miles per hour
    SpeedInKph = 7,      // the winning speed in kilometres per hour
    RaceComment = 8,     // the comment line under a race
    FirstPlace = 9,      // the first-place line
    SecondPlace = 10,    // the second-place line
    ThirdPlace = 11,     // the third-place line
    Engine = 12,         // the engine beside the constructor
    Landscape = 13,      // print in landscape ('0': portrait)
    Courier = 15,        // display and print font Courier New ('0': Arial)
    SmallToolBar = 16,   // small tool buttons ('0': large)
    PlainText = 17,      // plain black-on-white display ('0': coloured)
    Splash = 21,         // the splash window during start-up
};

constexpr int kOptionsLength = 37;

// The 1-based position of an option.
constexpr int position(Option option) { return static_cast<int>(option); }

// The character at an option's position, or `missing` when the text is shorter.
inline char optionChar(const std::string& options, Option option, char missing) {
    const auto index = static_cast<std::size_t>(position(option) - 1);
    return index < options.size() ? options[index] : missing;
}

// The option's position holds '1' (a missing position counts as off).
inline bool optionOn(const std::string& options, Option option) { return optionChar(options, option, ' ') == '1'; }
// The option's position holds '0' (a missing position counts as not off).
inline bool optionOff(const std::string& options, Option option) { return optionChar(options, option, ' ') == '0'; }

} // namespace velmora
