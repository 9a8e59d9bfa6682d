// The yardstick for the program's launch: a bare Qt main window with one text box,
// built with the same compiler and flags, timed by the same probe.
// With --splash it first shows a plain frameless window of the splash window's size
// with one line of text, waits until the window manager has put it on screen and it is
// painted, and hides it: the least a program that shows a splash window first pays.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QWindow>

#include <cstring>

#include "gui/platform/LaunchProbe.h"

namespace {

void showSplashFirst() {
    QWidget splash(nullptr, Qt::Window | Qt::FramelessWindowHint);
    splash.setFixedSize(784, 561);
    auto* text = new QLabel(QStringLiteral("Please wait"), &splash);
    text->setGeometry(7, 7, 770, 30);
    splash.show();
    while (!splash.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    splash.hide();
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    const bool splash = argc > 1 && std::strcmp(argv[1], "--splash") == 0;
    QApplication app(argc, argv);
    if (splash) showSplashFirst();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.resize(1370, 861);
    window.show();
    if (velmora::launch::probeWanted())
        new velmora::launch::LaunchProbe(window, clock, splash ? "bare with splash" : "bare");
    return app.exec();
}
