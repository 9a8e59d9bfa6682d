// The yardstick for the program's launch: a bare Qt main window with one text box,
// built with the same compiler and flags, timed by the same probe.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPlainTextEdit>

#include "gui/platform/LaunchProbe.h"

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.resize(1370, 861);
    window.show();
    if (velmora::launch::probeWanted()) new velmora::launch::LaunchProbe(window, clock, "bare");
    return app.exec();
}
