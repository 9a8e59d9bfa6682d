/*
 * Clamps stored window rectangles and list widths to a screen's usable area, or to
 * kLargestWindowExtent when the area is unknown. The arithmetic is done in 64 bits.
 * fitMainWindowLayout applies fitToScreen to the main window's stored geometry and fitListWidth to
 * its four list widths.
 */
#include "core/settings/ScreenFit.h"

#include <algorithm>

namespace velmora {

namespace {

// Sums and differences in 64 bits: stored values may be anywhere in the int range.
long long clampWide(long long value, long long low, long long high) { return std::max(low, std::min(value, high)); }

} // namespace

Geometry fitToScreen(int x, int y, int w, int h, const Geometry& available) {
    if (available.width <= 0 || available.height <= 0) {
        const long long limit = kLargestWindowExtent;
        return Geometry{static_cast<int>(clampWide(x, -limit, limit)), static_cast<int>(clampWide(y, -limit, limit)),
                        static_cast<int>(clampWide(w, 1, limit)), static_cast<int>(clampWide(h, 1, limit))};
    }
    const long long width = clampWide(w, 1, available.width);
    const long long height = clampWide(h, 1, available.height);
    const long long left = available.left, top = available.top;
    // The size is clamped first, so the place's upper bound is never below left. For example, area
    // 0,0,1920,1080 with x 1800 and w 400 keeps width 400 and moves x to 1520.
    const long long fittedX = clampWide(x, left, left + available.width - width);
    const long long fittedY = clampWide(y, top, top + available.height - height);
    return Geometry{static_cast<int>(fittedX), static_cast<int>(fittedY), static_cast<int>(width),
                    static_cast<int>(height)};
}

int fitListWidth(int stored, int availableWidth) {
    // A negative stored width becomes 0.
    const int limit = availableWidth > 0 ? availableWidth : kLargestWindowExtent;
    return std::clamp(stored, 0, limit);
}

void fitMainWindowLayout(Settings& settings, const Geometry& available) {
    Geometry& g = settings.form1;
    if (g.width > 0 && g.height > 0) {
        g = fitToScreen(g.left, g.top, g.width, g.height, available);
    } else {
        // With no stored size, only the place is fitted, as a 1 by 1 rectangle. Width and height
        // keep their values for the window's own default.
        const Geometry place = fitToScreen(g.left, g.top, 1, 1, available);
        g.left = place.left;
        g.top = place.top;
    }
    for (int* width : {&settings.lb2, &settings.lb3, &settings.lb5, &settings.lb6})
        *width = fitListWidth(*width, available.width);
}

} // namespace velmora
