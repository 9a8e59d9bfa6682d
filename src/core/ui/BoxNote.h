#pragma once
// The note the main window shows in its status area while a typed text in one of the
// five typing boxes matches no entry. Such a box keeps every box's change handling
// from running, so the user is told which box holds it and what to do.

#include <array>
#include <string>

#include "core/ui/MainModel.h"

namespace velmora::ui {

// Empty when every typing box has an entry selected.
std::string unmatchedBoxNote(const std::array<BoxState, kSearchBoxCount>& boxes);

} // namespace velmora::ui
