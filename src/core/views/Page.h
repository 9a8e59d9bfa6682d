#pragma once
// A result page as the main window shows it: the plain lines (ListBox1, copied into
// Memo2) and the coloured lines (RichEdit1), each coloured line with its colour.

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/Colour.h"

namespace velmora {

struct ColouredLine {
    std::string text;
    std::uint32_t colour = colour::Blue;
    friend bool operator==(const ColouredLine&, const ColouredLine&) = default;
};

// The decimal and grouping characters of the user's regional settings.
struct NumberFormat {
    std::string decimal = ".";
    std::string grouping = ",";
};

struct Page {
    std::vector<std::string> plain;
    std::vector<ColouredLine> coloured;
    int count = 0; // races selected (searches)
};

} // namespace velmora
