// Window places, sizes and list widths from a settings file of any content: every kept
// settings file of fuzz/regressions/settings starts the program with its windows and
// lists inside the screen.

#include <QDir>
#include <QFile>
#include <QScreen>

#include "GuiTestBase.h"
#include "ProgramFixture.h"
#include "gui/help/HelpWindow.h"
#include "gui/output/PrintSetupWindow.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

// Uses the window's own screen, or the primary screen when screen() gives null, and returns the
// part of it left free of panels and docks.
QRect availableArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// The window lies inside the area, or is no larger than its own minimum where that is
// larger than the screen.
bool inside(const QWidget& window, const QRect& area) {
    // A window without a minimum size gets 1 x 1 here. If the minimum is wider than the screen,
    // the width bound becomes that minimum: an area 800 wide and a minimum of 1024 allow 1024.
    const QSize least = window.minimumSize().expandedTo(QSize(1, 1));
    const int width = qMax(area.width(), least.width());
    const int height = qMax(area.height(), least.height());
    // The top-left corner must fall within the area, from left to left + width - 1. The qMax(0,
    // ...) keeps an empty area from giving a bound that lies before its own start.
    return window.width() <= width && window.height() <= height && window.x() >= area.left() &&
           window.y() >= area.top() && window.x() <= area.left() + qMax(0, area.width() - 1) &&
           window.y() <= area.top() + qMax(0, area.height() - 1);
}

} // namespace

class StoredGeometryTest : public QObject {
    Q_OBJECT
private slots:
    // Makes one row per .ini file in the kept folder, taken in name order, with the raw bytes of
    // the file as its value.
    void keptSettingsFilesStartInsideTheScreen_data() {
        QTest::addColumn<QByteArray>("ini");
        const QDir kept(QStringLiteral(VELMORA_SOURCE_DIR "/fuzz/regressions/settings"));
        const QStringList names = kept.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
        // Requires at least two files, so that a missing or empty folder fails here instead of
        // running without any rows.
        QVERIFY(names.size() >= 2);
        for (const QString& name : names) {
            QFile file(kept.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
        // Sets every FORM1 place, size and list width to the int range's extremes, or to far past
        // any screen.
        QTest::newRow("every FORM1 value at an extreme")
            << QByteArray("[FORM1]\r\nLeft=-2147483648\r\nTop=2147483647\r\nWidth=2147483647\r\nHeight=1000000\r\n"
                          "LB2=2147483647\r\nLB3=2147483647\r\nLB5=2147483647\r\nLB6=-2147483648\r\n");
    }
    void keptSettingsFilesStartInsideTheScreen() {
        QFETCH(QByteArray, ini);
        Program program;
        // The settings file has to be written before start(), since the program applies the stored
        // places when it starts.
        program.writeFile("Velmora.INI", ini.toStdString());
        QVERIFY(program.start());
        MainWindow& main = program.main();
        const QRect area = availableArea(main);
        QVERIFY2(inside(main, area), qPrintable(QStringLiteral("main window at %1,%2 %3 x %4 in %5 x %6")
                                                    .arg(main.x())
                                                    .arg(main.y())
                                                    .arg(main.width())
                                                    .arg(main.height())
                                                    .arg(area.width())
                                                    .arg(area.height())));
        // Reads back the widths the program took up, not the raw stored ones. Each list width must
        // lie between 0 and the screen width.
        Settings kept;
        main.storeGeometry(kept);
        for (int width : {kept.lb2, kept.lb3, kept.lb5, kept.lb6}) {
            QVERIFY(width >= 0);
            QVERIFY(width <= area.width());
        }
        // The table views lay out with these widths.
        program.click("Button16");
        program.click("Button17");
    }

    void secondaryWindowsComeInsideTheScreen() {
        GuiFixture f;
        // Stores the same out-of-range values in both sections before either window is built or
        // shown.
        for (const char* section : {"FORM4", "FORM6"}) {
            f.store(section, "Left", -99999);
            f.store(section, "Top", 2147483647);
            f.store(section, "Width", 1000000);
            f.store(section, "Height", 1000000);
        }
        PrintSetupWindow printSetup(f.context);
        printSetup.show();
        QVERIFY(inside(printSetup, availableArea(printSetup)));
        HelpWindow help(HelpKind::Preferences, f.context, nullptr);
        help.show();
        QVERIFY(inside(help, availableArea(help)));
    }
};

// Builds the application and runs each private slot, with the data-driven one run once for every
// row.
QTEST_MAIN(StoredGeometryTest)
#include "stored_geometry_test.moc"
