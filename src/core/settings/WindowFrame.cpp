/*
 * Places a framed window: it turns the stored frame corner and client size into an outer
 * rectangle, fits that into the usable area with fitToScreen, and then takes the margins off again
 * to get the client rectangle. frameAround is the reverse step, and containedIn checks a result.
 */
#include "core/settings/WindowFrame.h"

#include <algorithm>

#include "core/settings/ScreenFit.h"

namespace velmora {

namespace {

int nonNegative(int value) { return std::max(0, value); }

} // namespace

Geometry placeFramedWindow(const Geometry& stored, const FrameMargins& margins, const Geometry& available) {
    // Negative margins count as 0. across and down are the frame's total extra width and height.
    const int left = nonNegative(margins.left), top = nonNegative(margins.top);
    const int across = left + nonNegative(margins.right), down = top + nonNegative(margins.bottom);
    // The outer size in 64 bits first: a stored size may be anywhere in the int range.
    const auto outer = [](int client, int frame) {
        const long long size = static_cast<long long>(std::max(1, client)) + frame;
        return static_cast<int>(std::min<long long>(size, 1LL << 30));
    };
    const Geometry frame =
        fitToScreen(stored.left, stored.top, outer(stored.width, across), outer(stored.height, down), available);
    // For example, stored {100, 50, 800, 600} with margins {8, 31, 8, 8} gives an 816 by 639
    // frame; if that fits unchanged, the client is {108, 81, 800, 600}.
    return Geometry{frame.left + left, frame.top + top, std::max(1, frame.width - across),
                    std::max(1, frame.height - down)};
}

Geometry frameAround(const Geometry& client, const FrameMargins& margins) {
    return Geometry{client.left - margins.left, client.top - margins.top, client.width + margins.left + margins.right,
                    client.height + margins.top + margins.bottom};
}

bool containedIn(const Geometry& inner, const Geometry& outer) {
    // The edges are computed in 64 bits so that a left plus a width near the int limit cannot
    // wrap.
    const long long innerRight = static_cast<long long>(inner.left) + inner.width;
    const long long innerBottom = static_cast<long long>(inner.top) + inner.height;
    const long long outerRight = static_cast<long long>(outer.left) + outer.width;
    const long long outerBottom = static_cast<long long>(outer.top) + outer.height;
    return inner.left >= outer.left && inner.top >= outer.top && innerRight <= outerRight && innerBottom <= outerBottom;
}

} // namespace velmora
