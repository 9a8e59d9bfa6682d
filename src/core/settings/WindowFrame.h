#pragma once
// Where a framed window goes on the screen. The settings file holds a window's place
// as the top-left corner of its outer frame (title bar and borders included) and its
// size as the inner (client) size; the window manager adds the frame around the
// client. Placing the window means finding the client rectangle whose frame starts at
// the stored place and lies wholly in the usable area of the screen, so the title bar
// can always be reached and nothing is cut off.

#include "core/settings/Settings.h"

namespace velmora {

// The frame's thickness on each side of the client area.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// `stored` holds the frame's left and top and the client width and height. Returns the
// client rectangle (its own left, top, width, height) whose frame is the stored one
// fitted into `available` (fitToScreen): moved in, and made smaller only where it is
// larger than the area. A client size of 0 or less is kept as 1.
Geometry placeFramedWindow(const Geometry& stored, const FrameMargins& margins, const Geometry& available);

// The frame rectangle (left, top, outer width, outer height) around a client rectangle.
Geometry frameAround(const Geometry& client, const FrameMargins& margins);

// Whether `inner` lies wholly inside `outer`.
bool containedIn(const Geometry& inner, const Geometry& outer);

} // namespace velmora
