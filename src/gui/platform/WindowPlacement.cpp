#include "gui/platform/WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/settings/ScreenFit.h"

namespace velmora::gui {

bool isNormalState(const QWidget& window) {
    return !(window.isMinimized() || window.isMaximized() || window.isFullScreen());
}

Geometry availableAreaAt(const QWidget& window, int x, int y) {
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return Geometry{0, 0, 0, 0};
    const QRect area = screen->availableGeometry();
    return Geometry{area.x(), area.y(), area.width(), area.height()};
}

Geometry restoreWindowPlacement(QWidget& window, AppContext& context, const std::string& section,
                                const Geometry& defaults, bool withSize) {
    Geometry g = defaults;
    if (context.ini && context.settings)
        g = readWindowGeometry(*context.ini, *context.settings, section, defaults, withSize);
    // Stored values are the user's: brought into the screen before the window sees them.
    const bool sized = withSize && g.width > 0 && g.height > 0;
    const Geometry fitted = fitToScreen(g.left, g.top, sized ? g.width : std::max(1, window.width()),
                                        sized ? g.height : std::max(1, window.height()),
                                        availableAreaAt(window, g.left, g.top));
    g.left = fitted.left;
    g.top = fitted.top;
    if (sized) {
        g.width = fitted.width;
        g.height = fitted.height;
    }
    window.move(g.left, g.top);
    if (sized) window.resize(g.width, g.height);
    return g;
}

void saveWindowPlacement(const QWidget& window, AppContext& context, const std::string& section, bool withSize) {
    if (!context.ini || !context.settings) return;
    WindowState state;
    state.normal = isNormalState(window);
    state.geometry.left = window.x();
    state.geometry.top = window.y();
    state.geometry.width = window.width();
    state.geometry.height = window.height();
    std::string error;
    if (!writeWindowGeometry(*context.ini, *context.settings, section, state, withSize, &error) && context.boxes)
        context.boxes->show(MessageKind::Warning,
                            "The window position could not be saved in " + context.settings->settingsFile +
                                ":\n" + error);
}

} // namespace velmora::gui
