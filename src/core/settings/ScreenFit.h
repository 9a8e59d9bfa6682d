#pragma once
// Window places, window sizes and list widths from the settings file brought into the
// screen before they are used. The file is the user's: a hand edit, a copy from a
// larger monitor or a damaged value can hold any integer, and a window of a million
// pixels, or a list width that overflows the sums of the layout, must not reach the
// windowing system.

#include "core/settings/Settings.h"

namespace velmora {

// The largest window extent taken when the screen is unknown.
constexpr int kLargestWindowExtent = 8192;

// The stored rectangle (x, y, w, h) fitted into `available` (the usable area of a
// screen, in the same coordinates): the size is at least 1 and at most the area's,
// and the place keeps the whole rectangle inside the area. A rectangle that already
// fits is returned unchanged. An area of no size (screen unknown) limits sizes to
// 1 .. kLargestWindowExtent and places to within kLargestWindowExtent of the origin.
Geometry fitToScreen(int x, int y, int w, int h, const Geometry& available);

// A stored list width fitted to 0 .. `availableWidth` (kLargestWindowExtent when
// that is 0 or less).
int fitListWidth(int stored, int availableWidth);

// The main window's FORM1 values in `settings` fitted into `available`: its place and
// size by fitToScreen (a size of 0 or less is left for the window's own default), and
// the four list widths by fitListWidth to the area's width.
void fitMainWindowLayout(Settings& settings, const Geometry& available);

} // namespace velmora
