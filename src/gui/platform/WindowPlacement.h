#pragma once
// A window's place and size in its FORMn section of the settings file: read when the
// window is shown, written when it closes in the normal state. The place is always the
// top-left corner of the outer frame (title bar included), the size the inner one, and
// a window is always placed with its whole frame on the usable area of its screen.

#include <QString>

#include "core/settings/SettingsTable.h"
#include "core/settings/WindowFrame.h"
#include "gui/platform/AppContext.h"

class QWidget;

namespace velmora::gui {

// Moves (and with `withSize` resizes) the window to its stored place; `defaults`
// fill the keys the file does not hold. Returns the geometry stored (frame place,
// inner size) after fitting it into the screen.
Geometry restoreWindowPlacement(QWidget& window, AppContext& context, const std::string& section,
                                const Geometry& defaults, bool withSize);
// Writes the window's frame place (and inner size) when it is neither minimised nor
// maximised. A failed write is reported in a message box.
void saveWindowPlacement(const QWidget& window, AppContext& context, const std::string& section, bool withSize);
bool isNormalState(const QWidget& window);
// The same for a window with its row in the settings table's window places.
Geometry restoreWindowPlacement(QWidget& window, AppContext& context, WindowPlace place);
void saveWindowPlacement(const QWidget& window, AppContext& context, WindowPlace place);
// The usable area of the screen that holds the point (x, y), or of the window's own
// screen (the primary one) when no screen holds it; empty when there is no screen.
Geometry availableAreaAt(const QWidget& window, int x, int y);

// Puts the window's frame at `stored` (frame left and top, inner width and height),
// fitted into the usable screen area. A fixed-size window larger than the area is
// made smaller. Once the window manager has framed the window, its real frame is
// measured and the place corrected, so the frame ends where it was asked to be.
// Returns the frame place and inner size used.
Geometry placeWindowFrame(QWidget& window, const Geometry& stored);

// The frame the window manager puts around `window`: measured when the window is on
// show, else the one last measured on any framed window of the program (a typical
// frame before any was measured). A frameless window has none.
FrameMargins frameMarginsOf(const QWidget& window);
// The window's outer frame as the window system reports it.
Geometry frameGeometryOf(const QWidget& window);

} // namespace velmora::gui
