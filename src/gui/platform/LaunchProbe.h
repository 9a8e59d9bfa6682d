#pragma once
// The launch measurement of bench/launch: with VELMORA_LAUNCH_PROBE set, the program
// prints how long it took from the start of main() to its first event-loop pass after
// the main window was shown, and to the main window's first paint, then ends (without
// saving anything). Header-only, so the bare comparison window uses the same code.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace velmora::launch {

inline bool probeWanted() {
    const char* value = std::getenv("VELMORA_LAUNCH_PROBE");
    return value && *value && *value != '0';
}

// Call right after window.show(). `clock` was started at the top of main().
class LaunchProbe : public QObject {
public:
    LaunchProbe(QWidget& window, const QElapsedTimer& clock, const char* name)
        : QObject(&window), clock_(clock), name_(name) {
        window.installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            loopMs_ = clock_.nsecsElapsed() / 1.0e6;
            finishIfDone();
        });
        // A window that is never painted (no display) still ends the run.
        QTimer::singleShot(5000, this, [this] {
            if (paintMs_ < 0) paintMs_ = 0;
            finishIfDone();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintMs_ < 0) {
            // After this paint has been handled.
            QTimer::singleShot(0, this, [this] {
                if (paintMs_ < 0) paintMs_ = clock_.nsecsElapsed() / 1.0e6;
                finishIfDone();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finishIfDone() {
        if (loopMs_ < 0 || paintMs_ < 0 || done_) return;
        done_ = true;
        std::printf("launch %s: event loop %.1f ms, painted %.1f ms\n", name_, loopMs_, paintMs_);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    const QElapsedTimer& clock_;
    const char* name_;
    double loopMs_ = -1, paintMs_ = -1;
    bool done_ = false;
};

// With VELMORA_ALL_RACES_PROBE set: once the main window is on show, runs `command`
// and prints how long it took from the click until `painted` (the page's box) has
// been painted with the new page, then ends.
class PaintProbe : public QObject {
public:
    template <typename Command>
    PaintProbe(QWidget& painted, const char* name, Command command) : QObject(&painted), name_(name) {
        QTimer::singleShot(300, this, [this, &painted, command] {
            painted.installEventFilter(this);
            clock_.start();
            command();
            ranMs_ = clock_.nsecsElapsed() / 1.0e6;
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && ranMs_ >= 0) {
            done_ = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("%s: command %.1f ms, painted %.1f ms after the click\n", name_, ranMs_,
                            clock_.nsecsElapsed() / 1.0e6);
                std::fflush(stdout);
                // VELMORA_ALL_RACES_PROBE=<milliseconds> above 1 keeps the program running
                // that long after the paint, so that work a box does after its first paint
                // (laying out the rest of a long page) counts in the memory measured.
                const char* value = std::getenv("VELMORA_ALL_RACES_PROBE");
                const int linger = value ? std::atoi(value) : 0;
                QTimer::singleShot(linger > 1 ? linger : 0, [] { QCoreApplication::exit(0); });
            });
        }
        return false;
    }

private:
    QElapsedTimer clock_;
    const char* name_;
    double ranMs_ = -1;
    bool done_ = false;
};

inline bool allRacesProbeWanted() {
    const char* value = std::getenv("VELMORA_ALL_RACES_PROBE");
    return value && *value && *value != '0';
}

} // namespace velmora::launch
