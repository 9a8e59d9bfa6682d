#include "gui/platform/WindowPlacement.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/settings/ScreenFit.h"

namespace velmora::gui {

namespace {

// A title bar and thin borders, taken until the first real frame has been measured.
FrameMargins lastMeasured{1, 24, 1, 4};

Geometry toGeometry(const QRect& r) { return Geometry{r.x(), r.y(), r.width(), r.height()}; }

bool frameless(const QWidget& window) { return window.windowFlags().testFlag(Qt::FramelessWindowHint); }

// Platforms whose windows get a frame from a window manager (not offscreen, minimal).
bool framingPlatform() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name == QLatin1String("wayland") || name == QLatin1String("windows") ||
           name == QLatin1String("cocoa");
}

// The measured frame of a window on show; false while the window manager has not
// framed it yet.
bool measuredMargins(const QWidget& window, FrameMargins& margins) {
    const QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible()) return false;
    const QMargins m = handle->frameMargins();
    // Nothing yet, or a window manager's passing answer for a window it has not framed.
    if (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return false;
    margins = FrameMargins{m.left(), m.top(), m.right(), m.bottom()};
    return true;
}

// Watches a placed window until the window manager has framed it, then moves it so
// that the real frame sits where the frame was asked to be (and inside the screen).
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QWidget& window) : QObject(&window), window_(&window) {
        setObjectName(QStringLiteral("FrameKeeper"));
        window.installEventFilter(this);
    }

    void watch(const Geometry& stored) {
        stored_ = stored;
        corrections_ = 0;
        watching_ = true;
        if (window_->isVisible()) scheduleChecks();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && watching_) {
            if (event->type() == QEvent::Show)
                scheduleChecks();
            else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
                check();
            else if (event->type() == QEvent::Hide)
                watching_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Checks now and then until the window manager has framed the window (at most two
    // seconds), besides the checks on every move.
    void scheduleChecks() {
        ticks_ = 0;
        if (!timer_) {
            timer_ = new QTimer(this);
            timer_->setInterval(40);
            connect(timer_, &QTimer::timeout, this, [this] {
                if (!watching_ || ++ticks_ > 50) {
                    timer_->stop();
                    return;
                }
                check();
            });
        }
        timer_->start();
        check();
    }

    void check() {
        if (!watching_ || !window_ || !window_->isVisible()) return;
        FrameMargins margins;
        if (!measuredMargins(*window_, margins)) return; // not framed yet
        lastMeasured = margins;
        Geometry stored = stored_;
        stored.width = window_->width();
        stored.height = window_->height();
        const Geometry client =
            placeFramedWindow(stored, margins, availableAreaAt(*window_, stored_.left, stored_.top));
        const QRect wanted(client.left, client.top, client.width, client.height);
        if (window_->geometry() == wanted) {
            watching_ = false; // in place: from now on the user moves it
            return;
        }
        if (++corrections_ > 4) {
            watching_ = false;
            return;
        }
        if (window_->minimumSize() == window_->maximumSize() && wanted.size() != window_->size())
            window_->setFixedSize(wanted.size());
        window_->setGeometry(wanted);
    }

    QPointer<QWidget> window_;
    Geometry stored_;
    int corrections_ = 0;
    int ticks_ = 0;
    bool watching_ = false;
    QTimer* timer_ = nullptr;
};

} // namespace

bool isNormalState(const QWidget& window) {
    return !(window.isMinimized() || window.isMaximized() || window.isFullScreen());
}

Geometry availableAreaAt(const QWidget& window, int x, int y) {
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return Geometry{0, 0, 0, 0};
    return toGeometry(screen->availableGeometry());
}

FrameMargins frameMarginsOf(const QWidget& window) {
    if (frameless(window)) return FrameMargins{};
    FrameMargins margins;
    if (measuredMargins(window, margins)) {
        lastMeasured = margins;
        return margins;
    }
    // Without a window manager nothing frames the windows.
    return framingPlatform() ? lastMeasured : FrameMargins{};
}

Geometry frameGeometryOf(const QWidget& window) { return toGeometry(window.frameGeometry()); }

Geometry placeWindowFrame(QWidget& window, const Geometry& stored) {
    Geometry wanted = stored;
    if (wanted.width <= 0 || wanted.height <= 0) {
        wanted.width = std::max(1, window.width());
        wanted.height = std::max(1, window.height());
    }
    const FrameMargins margins = frameMarginsOf(window);
    const Geometry client = placeFramedWindow(wanted, margins, availableAreaAt(window, stored.left, stored.top));
    const QRect rect(client.left, client.top, client.width, client.height);
    // A fixed-size window larger than the screen gets smaller (its content scrolls).
    if (window.minimumSize() == window.maximumSize() && rect.size() != window.size()) window.setFixedSize(rect.size());
    // The inner rectangle: the window manager puts the frame around it.
    window.setGeometry(rect);

    if (!frameless(window)) {
        auto* keeper = window.findChild<FrameKeeper*>(QStringLiteral("FrameKeeper"), Qt::FindDirectChildrenOnly);
        if (!keeper) keeper = new FrameKeeper(window);
        keeper->watch(Geometry{client.left - margins.left, client.top - margins.top, client.width, client.height});
    }
    return Geometry{client.left - margins.left, client.top - margins.top, client.width, client.height};
}

Geometry restoreWindowPlacement(QWidget& window, AppContext& context, const std::string& section,
                                const Geometry& defaults, bool withSize) {
    Geometry g = defaults;
    if (context.ini && context.settings)
        g = readWindowGeometry(*context.ini, *context.settings, section, defaults, withSize);
    if (!withSize || g.width <= 0 || g.height <= 0) {
        g.width = 0;
        g.height = 0;
    }
    return placeWindowFrame(window, g);
}

Geometry restoreWindowPlacement(QWidget& window, AppContext& context, WindowPlace place) {
    const WindowPlaceDef& def = windowPlace(place);
    return restoreWindowPlacement(window, context, def.section, def.defaults, def.readSize);
}

void saveWindowPlacement(const QWidget& window, AppContext& context, WindowPlace place) {
    const WindowPlaceDef& def = windowPlace(place);
    saveWindowPlacement(window, context, def.section, def.writeSize);
}

void saveWindowPlacement(const QWidget& window, AppContext& context, const std::string& section, bool withSize) {
    if (!context.ini || !context.settings) return;
    WindowState state;
    state.normal = isNormalState(window);
    // The frame's corner. Under a window manager: the inner place less the frame it
    // reports now (or as last measured while it is busy re-framing the window), since
    // the toolkit's own idea of the frame may lag behind. Elsewhere the window's place.
    state.geometry.left = window.x();
    state.geometry.top = window.y();
    if (framingPlatform() && !frameless(window)) {
        FrameMargins margins;
        if (!measuredMargins(window, margins)) margins = lastMeasured;
        state.geometry.left = window.geometry().x() - margins.left;
        state.geometry.top = window.geometry().y() - margins.top;
    }
    state.geometry.width = window.width();
    state.geometry.height = window.height();
    std::string error;
    if (!writeWindowGeometry(*context.ini, *context.settings, section, state, withSize, &error) && context.boxes)
        context.boxes->show(MessageKind::Warning, "The window position could not be saved in " +
                                                      context.settings->settingsFile + ":\n" + error);
}

} // namespace velmora::gui
