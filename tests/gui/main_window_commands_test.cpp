// Every command of the main window is reached from each of its controls: the panel
// button, the small and the large tool button and the menu item all show its view.

#include <QAction>
#include <QListWidget>
#include <QToolButton>

#include "GuiTestBase.h"
#include "ProgramFixture.h"
#include "gui/ui/MainControls.h"
#include "support/TriggerControl.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

class MainWindowCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row lists every control that should bring up one view, such as the panel button, the
    // small and large tool buttons and the menu item, as far as that view has them. The expected
    // result is either the start of Memo2's first line or, when it begins with "Panel", the object
    // name of a panel that must become visible.
    void everyControlReachesItsView_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QString>("shows"); // the page's first line, or the table panel on show
        auto row = [](const char* name, QStringList controls, const char* shows) {
            QTest::newRow(name) << controls << QString::fromLatin1(shows);
        };
        row("driver wins", {"Button2", "ToolButton4", "ToolButton37", "MenuDriverWins"},
            "Displaying race wins only for driver ");
        row("driver podiums", {"Button3", "ToolButton3", "ToolButton38", "MenuDriverPodiums"},
            "Displaying all podium finishes for driver ");
        row("driver career", {"Button18", "ToolButton5", "ToolButton39", "MenuDriverCareer"}, "Career summary for ");
        row("team wins", {"Button4", "ToolButton7", "ToolButton41", "MenuTeamWins"},
            "Displaying race wins only for Team : ");
        row("team podiums", {"Button5", "ToolButton8", "ToolButton42", "MenuTeamPodiums"},
            "Displaying all podium finishes for Team : ");
        row("team 1-2", {"Button12", "ToolButton9", "ToolButton43", "MenuTeam12"}, "Displaying 1-2 results for ");
        row("team 1-2-3", {"Button13", "ToolButton10", "ToolButton44", "MenuTeam123"}, "Displaying 1-2-3 results for ");
        row("engine wins", {"Button6", "ToolButton12", "ToolButton46", "MenuEngineWins"},
            "Displaying race wins only for Engine : ");
        row("engine podiums", {"Button7", "ToolButton13", "ToolButton47", "MenuEnginePodiums"},
            "Displaying all podium finishes for Engine : ");
        row("engine 1-2", {"Button14", "ToolButton14", "ToolButton48", "MenuEngine12"},
            "Displaying 1-2 results for Engine : ");
        row("engine 1-2-3", {"Button15", "ToolButton15", "ToolButton49", "MenuEngine123"},
            "Displaying 1-2-3 results for Engine : ");
        row("circuit", {"Button8", "ToolButton17", "ToolButton51", "MenuCircuits"},
            "Displaying Results for Circuit : ");
        row("venue", {"Button9", "ToolButton19", "ToolButton52", "MenuVenues"}, "Displaying Results for Venue : ");
        // Nothing has been chosen, so the season list is still on its first entry, 1950. The
        // last-season row gives 2017 because this program has only the built-in data.
        row("season", {"Button10", "ToolButton21", "ToolButton53"}, "Displaying Results for Season : 1950");
        row("first season", {"Button21", "MenuFirstSeason"}, "Displaying Results for Season : 1950");
        row("last season", {"Button22", "MenuLastSeason"}, "Displaying Results for Season : 2017");
        row("all races", {"Button11", "ToolButton23", "ToolButton55", "MenuAllRaces"}, "Displaying all race results");
        row("specials", {"Button20", "ToolButton24", "ToolButton56", "MenuSpecials"}, "Special Races");
        row("win tables", {"Button16", "ToolButton25", "ToolButton57", "MenuRaceWinTables"}, "Panel5");
        row("championship tables", {"Button17", "ToolButton26", "ToolButton58", "MenuChampionshipTables"}, "Panel6");
        row("circuit winners", {"Button23"}, "Panel5");
        row("venue winners", {"Button24"}, "Panel5");
        row("season winners", {"Button25"}, "Panel5");
    }

    // Each control is tried from the opening screen (Panel1), so no view left by the previous
    // control can make the check pass. triggerControl returning false means no control of that
    // name was found, and the control's name is then reported.
    void everyControlReachesItsView() {
        QFETCH(QStringList, controls);
        QFETCH(QString, shows);
        Program p;
        QVERIFY(p.start());
        for (const QString& name : controls) {
            // Back to the opening screen, so each control has to bring its view up itself.
            p.click("Button19");
            QVERIFY(p.find<QWidget>("Panel1")->isVisible());
            const QByteArray latin = name.toLatin1();
            // (the large tool bar is hidden while the small one shows: its buttons are clicked all the same)
            QVERIFY2(velmora::testing::triggerControl(p.main(), name), latin.constData());
            // Rows whose expected result begins with "Panel" check for a visible panel. All other
            // rows check Memo2's first line and that the opening panel is hidden.
            if (shows.startsWith(QLatin1String("Panel"))) {
                QVERIFY2(p.find<QWidget>(shows.toLatin1().constData())->isVisible(), latin.constData());
            } else {
                QVERIFY2(p.memo2Line(0).startsWith(shows), qPrintable(name + ": " + p.memo2Line(0)));
                QVERIFY2(!p.find<QWidget>("Panel1")->isVisible(), latin.constData());
            }
        }
        // No row may have raised a message box, whichever control was used.
        QVERIFY(p.boxes.shown.empty());
    }

    // For every declared command, each control listed as its starter must map back to itself
    // through controlDef. It must also exist in the window under controlObjectName, either as a
    // QAction or as a button.
    void everyStartingControlIsBuiltFromTheControlTable() {
        // Each control the model knows as a starter is declared in the table and exists
        // in the window under the core's name for it, as a menu item or a button.
        Program p;
        QVERIFY(p.start());
        for (const ui::CommandDef& command : ui::kCommandDefs) {
            for (ui::Control control : ui::startersOf(command.command)) {
                const QString name = controlObjectName(control);
                QCOMPARE(ui::controlDef(control).control, control);
                const bool found = p.main().findChild<QAction*>(name) || p.main().findChild<QAbstractButton*>(name);
                QVERIFY2(found, qPrintable(name));
            }
        }
        QVERIFY(p.boxes.shown.empty());
    }

    // The built-in data ends with 2017, which has no calendar data. The box list is cleared before
    // each control, so each control must show exactly this one box by itself.
    void calendarWithoutDataForTheSeasonSaysSo() {
        Program p;
        QVERIFY(p.start());
        for (const char* name : {"MenuCalendar", "ToolButton63"}) {
            p.boxes.shown.clear();
            QVERIFY(velmora::testing::triggerControl(p.main(), QString::fromLatin1(name)));
            QCOMPARE(p.boxes.shown.size(), size_t(1));
            QCOMPARE(QString::fromStdString(p.boxes.shown.front().text),
                     QStringLiteral("Calendar Data does not exist for 2017"));
        }
    }
};

QTEST_MAIN(MainWindowCommandsTest)
#include "main_window_commands_test.moc"
