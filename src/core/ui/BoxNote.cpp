/*
 * Builds the status note that names each typing box with no selected entry, joining the names with
 * commas and making the verb agree with their count.
 */
#include "core/ui/BoxNote.h"

namespace velmora::ui {

namespace {

// The captions of the group boxes that hold the five typing boxes.
constexpr const char* kBoxCaptions[] = {"Driver", "Constructors", "Engines", "Circuits", "Venues"};

} // namespace

std::string unmatchedBoxNote(const std::array<BoxState, kSearchBoxCount>& boxes) {
    std::string named;
    int count = 0;
    for (int b = 0; b < 5; ++b) {
        const BoxState& box = boxes[static_cast<size_t>(b)];
        if (box.selected >= 0) continue;
        // count++ is zero only for the first box named, so commas go between names and never
        // before the first.
        if (count++) named += ", ";
        named += std::string("\"") + box.text + "\" in the " + kBoxCaptions[b] + " box";
    }
    if (count == 0) return {};
    return named + (count == 1 ? " matches no entry" : " match no entry") +
           ": choose an entry from the list. Until then choosing in the other boxes shows nothing new.";
}

} // namespace velmora::ui
