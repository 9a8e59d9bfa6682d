// The main window driven by its controls: the start-up on a program directory, the
// searches shown in Memo2, the drop-down change handling, the win-table shortcut,
// Preferences re-running the view, Print, Copy, the hidden Ctrl+D item, and which ways
// of ending the program save the settings.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "GuiTestBase.h"
#include "ProgramFixture.h"
#include "gui/help/SplashWindow.h"
#include "gui/platform/ProgramStyle.h"
#include "gui/settings/PreferencesWindow.h"
#include "gui/ui/MainWindow.h"
#include "gui/ui/MainWindowBinding.h"
#include "gui/ui/ProgramWindows.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

// The print button, then Print and Close in the print setup window it opens.
static void printFromTheSetupWindow(Program& p) {
    // The print setup window (TForm4) runs modally, so its handler is registered before
    // ToolButton29 opens it. Inside the handler, Print is clicked before Close, because Close ends
    // the modal loop.
    whenModal([](QWidget* modal) {
        QVERIFY(modal && modal->objectName() == QLatin1String("TForm4"));
        control<QPushButton>(modal, "Button2")->click(); // Print
        control<QPushButton>(modal, "Button1")->click(); // Close
    });
    p.click("ToolButton29");
}

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Without an update file the last season is 2017. With the example update file it becomes
    // 2026, which changes both the Last button caption and the years line.
    void startupFillsTheWindow_data() {
        QTest::addColumn<bool>("withUpdate");
        QTest::addColumn<QString>("lastCaption");
        QTest::addColumn<QString>("years");
        QTest::newRow("embedded data only") << false << "Last - 2017"
                                            << "  Years covered : 1950 to 2017";
        QTest::newRow("update file 2018-2026") << true << "Last - 2026"
                                               << "  Years covered : 1950 to 2026";
    }
    void startupFillsTheWindow() {
        QFETCH(bool, withUpdate);
        QFETCH(QString, lastCaption);
        QFETCH(QString, years);
        // An empty string means the program directory gets no update file.
        Program p(withUpdate ? exampleUpdateFile() : std::string());
        QVERIFY(p.start());
        MainWindow& w = p.main();
        QCOMPARE(w.windowTitle(), QStringLiteral("Velmora 4.1.09"));
        QVERIFY(p.boxes.shown.empty());

        const QString opening = p.find<QPlainTextEdit>("Memo1")->toPlainText();
        QVERIFY(opening.startsWith(QStringLiteral("VELMORA 4.1.09\n")));
        QVERIFY(opening.contains(years + QLatin1Char('\n')));
        QCOMPARE(opening.contains(QStringLiteral("Update file with partial season results included.")), withUpdate);
        QVERIFY(p.find<QWidget>("Panel1")->isVisible());
        QVERIFY(!p.find<QWidget>("Memo2")->isVisible());
        QCOMPARE(p.find<QLabel>("Panel9")->text(),
                 QStringLiteral("Click the 'Help' button at the bottom of the right hand panel any time to show this "
                                "opening screen again."));

        QCOMPARE(p.find<QPushButton>("Button21")->text(), QStringLiteral("First - 1950"));
        QCOMPARE(p.find<QPushButton>("Button22")->text(), lastCaption);
        // The last season in combo box 6 is the Last button caption minus its 7-character "Last -
        // " prefix. For example, "Last - 2026".mid(7) gives "2026".
        QCOMPARE(w.comboBox(6)->itemText(w.comboBox(6)->count() - 1), lastCaption.mid(7));
        for (int b = 1; b <= 6; ++b) QCOMPARE(w.comboBox(b)->currentIndex(), 0);
        QVERIFY(p.find<QPlainTextEdit>("RichEdit1")->isEnabled());
        // Default options: the small tool bar with its 28-pixel buttons.
        QVERIFY(p.find<QWidget>("ToolBar1")->isVisible());
        QVERIFY(!p.find<QWidget>("ToolBar2")->isVisible());
        // The large tool bar is hidden, but its buttons still have their 49x49 size.
        QCOMPARE(p.find<QWidget>("ToolButton37")->size(), QSize(49, 49));
        QCOMPARE(p.find<QWidget>("ToolButton4")->size(), QSize(28, 28));
        QCOMPARE(p.find<QWidget>("ToolButton4")->toolTip(), QStringLiteral("Display Driver Wins Only"));

        // The splash window followed the start-up to its last status and is gone.
        SplashWindow& splash = *p.windows->form5;
        QCOMPARE(control<QLabel>(&splash, "Label1")->text(), QStringLiteral("Populating search lists..."));
        QCOMPARE(control<QProgressBar>(&splash, "ProgressBar1")->value(), 90);
        QVERIFY(!splash.isVisible());
        // The start-up writes DriverWins.TXT into the program directory.
        QVERIFY(QFile::exists(QString::fromStdString(p.dirPath + "/DriverWins.TXT")));
    }

    void screenLayoutOf1920Pixels() {
        // The third argument sets a 1920-pixel-wide screen. That gives a 1374x861 main window, and
        // LB2 and the stored FORM1 width follow from it.
        Program p({}, {}, 1920);
        QVERIFY(p.start());
        QCOMPARE(p.main().size(), QSize(1374, 861));
        QCOMPARE(p.settings.lb2, 420);
        QCOMPARE(p.settings.form1.width, 1374);
    }

    void fatalDataErrorEndsWithoutSaving() {
        // Races of 2018 and a drivers' record of 2018 without its constructors' record.
        std::string update = exampleUpdateFile();
        const size_t plus = update.find("+++");
        QVERIFY(plus != std::string::npos);
        // Cutting the update just after "+++" and adding CRLF keeps the "+++" line but drops
        // everything after it.
        update.resize(plus + 3);
        update += "\r\n";
        Program p(update);
        // The offer to start with the built-in data alone is declined.
        p.boxes.answers = {Button::Ok, Button::No};
        QVERIFY(!p.main().runStartupOnce());
        QVERIFY(p.main().startupFailed());
        QCOMPARE(p.boxes.shown.size(), size_t(2));
        QVERIFY(p.boxes.shown[0].text.find("System Error : Missing Driver or Team Championship entry.") !=
                std::string::npos);
        // The message names the update file and the lines at fault.
        QVERIFY(p.boxes.shown[0].text.find("The update file " + velmora::programDirectoryFor(p.dirPath) +
                                           "update.txt") != std::string::npos);
        QVERIFY(p.boxes.shown[0].text.find("the drivers' championship section (line") != std::string::npos);
        QCOMPARE(p.boxes.shown[1].buttons, Buttons::YesNo);
        QVERIFY(p.settingsText().find("[OPTIONS]") == std::string::npos);
        QVERIFY(p.main().binding()->model() == nullptr);
    }

    // Accepting the offer starts the window on the built-in data, with the update file left
    // as it was, and the update editor can be opened on it to correct it.
    void aFatalUpdateFileCanBeLeftAsideForTheEditor() {
        // Inserting a space after the first "***" turns the separator into "*** ", which the
        // start-up rejects. Answering Yes to the offer starts on data up to 2017 and must leave
        // update.txt byte for byte as written.
        const std::string update = std::string(exampleUpdateFile()).insert(exampleUpdateFile().find("***") + 3, " ");
        Program p(update);
        p.boxes.answers = {Button::Ok, Button::Yes};
        QVERIFY(p.start());
        QCOMPARE(p.boxes.shown.size(), size_t(2));
        QVERIFY(p.boxes.shown[0].text.find("is \"*** \": the separator line must be \"***\" alone") !=
                std::string::npos);
        QVERIFY(p.main().binding()->model() != nullptr);
        const QString opening = p.find<QPlainTextEdit>("Memo1")->toPlainText();
        QVERIFY(opening.contains(QStringLiteral("Years covered : 1950 to 2017")));
        QVERIFY(opening.contains(QStringLiteral("Update file ignored for this run: correct it in the update editor.")));
        QCOMPARE(readAll(p.dirPath + "/update.txt"), update);

        // The key click is only handled if the main window is active; Ctrl+D must then open the
        // update editor, TForm10.
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        QString caption;
        whenModal([&caption](QWidget* modal) {
            if (!modal) return;
            caption = modal->objectName();
            modal->close();
        });
        QTest::keyClick(&p.main(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(caption, QStringLiteral("TForm10"));
    }

    void driverWinsShowInMemo2() {
        Program p;
        QVERIFY(p.start());
        p.choose(1, QStringLiteral("Senna Ayrton"));
        // Showing team wins first makes Button2 switch from another view rather than from the
        // opening screen.
        p.click("Button4"); // something else first
        p.click("Button2");
        auto* memo2 = p.find<QPlainTextEdit>("Memo2");
        QVERIFY(memo2->isVisible());
        QVERIFY(!p.find<QWidget>("Panel1")->isVisible());
        QCOMPARE(p.memo2Line(0), QStringLiteral("Displaying race wins only for driver Ayrton Senna"));
        QCOMPARE(p.memo2Line(1), QStringLiteral("There were 41 matching results."));
        QVERIFY(p.memo2Line(3).startsWith(QStringLiteral("[#406 1985-2]")));
        QCOMPARE(memo2->textCursor().position(), 0);
        QVERIFY(memo2->font().fixedPitch() || QFontInfo(memo2->font()).fixedPitch());
    }

    // Typing text that matches no entry leaves the selection at -1 and the opening screen in
    // place. Typing an existing entry in full selects it and shows that driver's wins without any
    // button click.
    void typedTextMatchingNoEntryRunsNothing() {
        Program p;
        QVERIFY(p.start());
        QComboBox* drivers = p.main().comboBox(1);
        drivers->lineEdit()->clear();
        QTest::keyClicks(drivers->lineEdit(), QStringLiteral("Nobody"));
        QVERIFY(p.find<QWidget>("Panel1")->isVisible());
        QCOMPARE(p.main().binding()->model()->state().boxes[0].selected, -1);
        drivers->lineEdit()->clear();
        QTest::keyClicks(drivers->lineEdit(), QStringLiteral("Clark Jim"));
        QCOMPARE(p.memo2Line(0), QStringLiteral("Displaying race wins only for driver Jim Clark"));
    }

    // Once the 1-2-3 view is on, choosing another constructor runs that view again for the new
    // team, and the Team123 flag stays set.
    void afterTeam123AnotherConstructorShowsIts123() {
        Program p;
        QVERIFY(p.start());
        p.choose(2, QStringLiteral("Ferrari"));
        p.click("Button13");
        QCOMPARE(p.memo2Line(0), QStringLiteral("Displaying 1-2-3 results for Ferrari"));
        p.choose(2, QStringLiteral("McLaren"));
        QCOMPARE(p.memo2Line(0), QStringLiteral("Displaying 1-2-3 results for McLaren"));
        QVERIFY(p.main().binding()->model()->flag(ui::ViewFlag::Team123));
    }

    // The win tables list names forename first, while the driver combo box lists them surname
    // first, so a double click on "Juan Manuel Fangio" must select "Fangio Juan Manuel".
    void doubleClickingADriverWinRowShowsTheWins() {
        Program p;
        QVERIFY(p.start());
        p.click("Button16");
        QListWidget* drivers = p.main().listBox(2);
        QVERIFY(drivers->isVisible());
        const auto rows = drivers->findItems(QStringLiteral("Juan Manuel Fangio"), Qt::MatchContains);
        QCOMPARE(rows.size(), 1);
        drivers->scrollToItem(rows[0]);
        // After scrolling, the pending layout events are processed so visualItemRect returns the
        // row's current place in the viewport.
        QCoreApplication::processEvents();
        const QRect cell = drivers->visualItemRect(rows[0]);
        // A real double click: the first click, then the second one that doubles it.
        QTest::mouseClick(drivers->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(drivers->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(p.main().comboBox(1)->currentText(), QStringLiteral("Fangio Juan Manuel"));
        QVERIFY(p.find<QWidget>("Memo2")->isVisible());
        QCOMPARE(p.memo2Line(0), QStringLiteral("Displaying race wins only for driver Juan Manuel Fangio"));
    }

    // Who won most at a circuit: the Winners button beside the circuit's Results shows the
    // three tables of its races where the race win tables show; Print and Copy take them,
    // Preferences builds them again, and a double click on a driver shows that driver.
    void winnersOfTheChosenCircuitShowAsTheWinTablesDo() {
        // Choosing Monte Carlo in combo box 4 and clicking Button23 must show Panel5 with the
        // CircuitWinners flag set.
        Program p;
        QVERIFY(p.start());
        p.choose(4, QStringLiteral("Monte Carlo"));
        p.click("Button23");
        QVERIFY(p.find<QWidget>("Panel5")->isVisible());
        QVERIFY(p.main().binding()->model()->flag(ui::ViewFlag::CircuitWinners));
        // Collects the texts of all rows in list box `list`, in order.
        auto rows = [&p](int list) {
            QStringList texts;
            for (int i = 0; i < p.main().listBox(list)->count(); ++i) texts << p.main().listBox(list)->item(i)->text();
            return texts;
        };
        // Each table starts with its heading and a blank row. Each rank row is the rank
        // right-aligned in four places, then the padded name, then the win count.
        QCOMPARE(rows(2).mid(0, 4), (QStringList{QStringLiteral("Driver Win List - Circuit : Monte Carlo"), QString(),
                                                 QStringLiteral("   1 Ayrton Senna                6"),
                                                 QStringLiteral("   2 Graham Hill                 5")}));
        QCOMPARE(rows(3).first(), QStringLiteral("Constructor Win List - Circuit : Monte Carlo"));
        QVERIFY(rows(3).contains(QStringLiteral("   2 Ferrari                     9")));
        QCOMPARE(rows(4).first(), QStringLiteral("Engine Win List - Circuit : Monte Carlo"));
        QVERIFY(rows(4).contains(QStringLiteral("   3 Ferrari                     9")));

        printFromTheSetupWindow(p);
        QCOMPARE(p.printer.jobs.size(), size_t(1));
        const std::vector<std::string>& printed = p.printer.jobs[0].lines;
        // A printed line is the text after the page's left margin.
        auto printedLine = [&printed](const std::string& text) {
            return std::any_of(printed.begin(), printed.end(), [&text](const std::string& line) {
                const size_t from = line.find_first_not_of(' ');
                return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0 &&
                       (text[0] == ' ' || from == line.size() - text.size());
            });
        };
        for (const char* line :
             {"Driver Win List - Circuit : Monte Carlo", "   1 Ayrton Senna                6",
              "Constructor Win List - Circuit : Monte Carlo", "Engine Win List - Circuit : Monte Carlo"})
            QVERIFY2(printedLine(line), line);
        QVERIFY(!printedLine("Driver Win List")); // not the all-time table

        // Copy must call the clipboard once, with each table's heading followed by a blank line
        // before its first rank row.
        p.main().trigger(ui::Control::PopupCopy);
        QCOMPARE(p.clipboard.calls, 1);
        for (const char* text :
             {"Driver Win List - Circuit : Monte Carlo\n\n   1 Ayrton Senna                6\n",
              "Constructor Win List - Circuit : Monte Carlo", "Engine Win List - Circuit : Monte Carlo"})
            QVERIFY2(p.clipboard.text.find(text) != std::string::npos, text);

        // Preferences builds the page on show again, in the colours of the display chosen.
        whenModal([](QWidget* modal) {
            control<QCheckBox>(modal, "CheckBox9")->click(); // Coloured Text
            control<QPushButton>(modal, "Button2")->click(); // Save & Close
        });
        p.main().trigger(ui::Control::MenuPreferences);
        QVERIFY(p.find<QWidget>("Panel5")->isVisible());
        QCOMPARE(rows(2).first(), QStringLiteral("Driver Win List - Circuit : Monte Carlo"));
        QCOMPARE(p.main().listBox(2)->palette().color(QPalette::Base), QColor(221, 221, 221));

        QListWidget* drivers = p.main().listBox(2);
        const auto senna = drivers->findItems(QStringLiteral("Ayrton Senna"), Qt::MatchContains);
        QCOMPARE(senna.size(), 1);
        const QRect cell = drivers->visualItemRect(senna[0]);
        QTest::mouseClick(drivers->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(drivers->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(p.main().comboBox(1)->currentText(), QStringLiteral("Senna Ayrton"));
        // A double click on a winners row also selects that driver and switches to his wins view,
        // as in the all-time tables.
        QVERIFY(p.main().binding()->model()->flag(ui::ViewFlag::DriverWins));
    }

    // Only the box on show is filled at once; the other gets the latest page when the
    // display switches to it, in either direction.
    void theBoxSwitchedToShowsTheLatestPage() {
        // In this options string the character at index 16, after sixteen 1s, is '0'. As
        // preferencesColouredTextReRunsTheView shows, that is the coloured display, so RichEdit1
        // is the box on show.
        Program p({}, "1111111111111111011111111111111111111"); // coloured display
        QVERIFY(p.start());
        auto* rich = p.find<QPlainTextEdit>("RichEdit1");
        p.choose(1, QStringLiteral("Prost Alain"));
        p.click("Button3"); // podiums
        p.click("Button2"); // then wins only
        QVERIFY(rich->isVisible());
        const QString wins = QStringLiteral("Displaying race wins only for driver Alain Prost");
        QCOMPARE(rich->document()->firstBlock().text(), wins);
        // Toggling CheckBox9 in Preferences and saving switches between the plain box (Memo2) and
        // the coloured box (RichEdit1).
        auto switchColours = [&p] {
            whenModal([](QWidget* modal) {
                control<QCheckBox>(modal, "CheckBox9")->click(); // Coloured Text
                control<QPushButton>(modal, "Button2")->click(); // Save & Close
            });
            p.main().trigger(ui::Control::MenuPreferences);
        };
        switchColours();
        QVERIFY(p.find<QWidget>("Memo2")->isVisible());
        QCOMPARE(p.memo2Line(0), wins);
        // This search runs while only Memo2 is on show. Switching back must then bring it into
        // RichEdit1 too, not the Prost page it showed before.
        p.choose(1, QStringLiteral("Senna Ayrton"));
        p.click("Button2");
        QCOMPARE(p.memo2Line(0), QStringLiteral("Displaying race wins only for driver Ayrton Senna"));
        switchColours();
        QVERIFY(rich->isVisible());
        QCOMPARE(rich->document()->firstBlock().text(),
                 QStringLiteral("Displaying race wins only for driver Ayrton Senna"));
    }

    // The default display is plain, so this toggle turns coloured text on. The view is rebuilt in
    // RichEdit1 with its first line in red on a pale yellow background. The setting is stored as
    // '0' at options[16] and written to the settings file at once.
    void preferencesColouredTextReRunsTheView() {
        Program p;
        QVERIFY(p.start());
        p.choose(1, QStringLiteral("Prost Alain"));
        p.click("Button3");
        QVERIFY(p.find<QWidget>("Memo2")->isVisible());
        whenModal([](QWidget* modal) {
            QVERIFY(modal && modal->objectName() == QLatin1String("TForm3"));
            control<QCheckBox>(modal, "CheckBox9")->click(); // Coloured Text
            control<QPushButton>(modal, "Button2")->click(); // Save & Close
        });
        p.main().trigger(ui::Control::MenuPreferences);
        auto* rich = p.find<QPlainTextEdit>("RichEdit1");
        QVERIFY(rich->isVisible());
        QVERIFY(!p.find<QWidget>("Memo2")->isVisible());
        QCOMPARE(rich->document()->firstBlock().text(),
                 QStringLiteral("Displaying all podium finishes for driver Alain Prost"));
        QCOMPARE(rich->document()->firstBlock().charFormat().foreground().color(), QColor(255, 0, 0));
        QCOMPARE(rich->palette().color(QPalette::Base), QColor(255, 255, 207));
        QCOMPARE(p.settings.options[16], '0');
        QVERIFY(p.settingsText().find("Options=1111111111111111011111111111111111111") != std::string::npos);
        // The tables follow the colour mode too.
        p.click("Button16");
        QCOMPARE(p.main().listBox(2)->palette().color(QPalette::Base), QColor(221, 221, 221));
    }

    // The printed text starts with a line holding one space, and each printed line carries a
    // three-space left margin. The results count must follow the title on the next line, and the
    // job must be ended.
    void printSendsThePrintTextToThePrinter() {
        Program p;
        QVERIFY(p.start());
        p.choose(1, QStringLiteral("Senna Ayrton"));
        p.click("Button2");
        printFromTheSetupWindow(p);
        QCOMPARE(p.printer.jobs.size(), size_t(1));
        const std::vector<std::string>& printed = p.printer.jobs[0].lines;
        QVERIFY(printed.size() > 200);
        QCOMPARE(printed[0], std::string(" "));
        const auto title =
            std::find(printed.begin(), printed.end(), "   Displaying race wins only for driver Ayrton Senna");
        QVERIFY(title != printed.end());
        QCOMPARE(*(title + 1), std::string("   There were 41 matching results."));
        QVERIFY(p.printer.jobs[0].ended);
        // The print text stays in Memo3; the options are saved.
        QVERIFY(p.find<QPlainTextEdit>("Memo3")->toPlainText().contains(
            QStringLiteral("Displaying race wins only for driver Ayrton Senna")));
        // Printing also writes the [OPTIONS] section to the settings file.
        QVERIFY(p.settingsText().find("[OPTIONS]") != std::string::npos);
    }

    // Copy from the win tables puts all tables and the seasons line on the clipboard in one call.
    // The last message box confirms the copy.
    void copyFillsTheClipboard() {
        Program p;
        QVERIFY(p.start());
        p.click("Button16");
        p.main().trigger(ui::Control::PopupCopy);
        QCOMPARE(p.clipboard.calls, 1);
        QVERIFY(p.clipboard.text.find("Driver Win List") != std::string::npos);
        QVERIFY(p.clipboard.text.find("Constructor Win List") != std::string::npos);
        QVERIFY(p.clipboard.text.find("Seasons Covered 1950 to 2017") != std::string::npos);
        QCOMPARE(p.boxes.shown.back().text, std::string("Data copied to clipboard."));
    }

    // The handler records whether the modal window is the update editor (TForm10) and closes it,
    // so the key click returns.
    void updateEditorAnswersCtrlDAndItsMenuItem() {
        Program p;
        QVERIFY(p.start());
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        bool opened = false;
        whenModal([&opened](QWidget* modal) {
            opened = modal && modal->objectName() == QLatin1String("TForm10");
            if (modal) modal->close();
        });
        QTest::keyClick(&p.main(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(opened);
        // The menu item and both tool buttons are shown, so users find the editor.
        QVERIFY(p.find<QAction>("MenuUpdateDatabase")->isVisible());
        QVERIFY(p.find<QAction>("ToolButton61Action")->isVisible());
        QVERIFY(p.find<QAction>("ToolButton62Action")->isVisible());
    }

    void secondaryWindowsAreMadeOnFirstUseAndUnopenedOnesKeepTheirPlaces() {
        // A full-HD screen: the preferences window takes that screen's size even when it
        // is made after the start-up has laid the windows out.
        Program p({}, {}, 1920);
        // Gives FORM2 to FORM10 each a distinct place and a 555x333 size. For example, FORM3 gets
        // Left 30, Top 31, FORM4 gets Left 40, Top 41. FORM5 is left out of both checks because
        // the splash window is made at the start.
        std::string stored;
        for (int form = 2; form <= 10; ++form)
            stored += "[FORM" + std::to_string(form) + "]\r\nLeft=" + std::to_string(form * 10) +
                      "\r\nTop=" + std::to_string(form * 10 + 1) + "\r\nWidth=555\r\nHeight=333\r\n";
        p.writeFile("Velmora.INI", stored);
        QVERIFY(p.start());
        for (int form : {2, 3, 4, 6, 7, 8, 9, 10}) QVERIFY2(!p.windows->made(form), qPrintable(QString::number(form)));

        bool opened = false;
        whenModal([&opened](QWidget* modal) {
            opened = modal && modal->objectName() == QLatin1String("TForm3");
            if (modal) modal->close();
        });
        p.main().trigger(ui::Control::MenuPreferences);
        QVERIFY(opened);
        QVERIFY(p.windows->made(3));
        // The preferences window is made only when first opened, and it takes the 641x844 size
        // worked out for a 1920-pixel screen instead of its stored 555x333.
        QCOMPARE(p.windows->form3()->size(), QSize(641, 844));
        // Made once: the accessor gives the same window again.
        QCOMPARE(p.windows->form3(), p.windows->form3());
        QVERIFY(!p.windows->made(2));

        // Exit writes the settings file. Windows never opened must write back exactly what was
        // read. FORM3 is left out of that check because it was opened and resized.
        p.click("ToolButton1"); // Exit saves the settings file
        QVERIFY(p.main().exitedByCommand());
        IniFileStore reader(p.files);
        reader.open(p.dirPath + "/Velmora.INI");
        for (int form : {2, 4, 6, 7, 8, 9, 10}) {
            const std::string section = "FORM" + std::to_string(form);
            QCOMPARE(reader.readInteger(section, "Left", -9), form * 10);
            QCOMPARE(reader.readInteger(section, "Top", -9), form * 10 + 1);
            QCOMPARE(reader.readInteger(section, "Width", -9), 555);
            QCOMPARE(reader.readInteger(section, "Height", -9), 333);
        }
    }

    // Closing the main window writes no [SEARCH] section and is not counted as exiting by command.
    // The Exit tool button in a second program saves the driver selection index, the LB2 value of
    // 420 and the current window width.
    void exitSavesAndClosingDoesNot() {
        Program p;
        QVERIFY(p.start());
        p.choose(1, QStringLiteral("Senna Ayrton"));
        const int senna = p.main().comboBox(1)->currentIndex();
        p.main().close();
        QVERIFY(p.settingsText().find("[SEARCH]") == std::string::npos);
        QVERIFY(!p.main().exitedByCommand());

        Program q;
        QVERIFY(q.start());
        q.choose(1, QStringLiteral("Senna Ayrton"));
        q.click("ToolButton1");
        QVERIFY(q.main().exitedByCommand());
        IniFileStore reader(q.files);
        reader.open(q.dirPath + "/Velmora.INI");
        QCOMPARE(reader.readInteger("SEARCH", "Driver", -9), senna);
        QCOMPARE(reader.readInteger("FORM1", "LB2", -9), 420);
        QCOMPARE(reader.readInteger("FORM1", "Width", -9), q.main().width());
        reader.close();
    }

    // As the program starts: the main window's controls are made by the start-up once
    // the splash window is up, and what the other windows set on them when made holds
    // (the update editor's menu item is shown).
    void controlsMadeByTheStartupAsTheProgramStarts() {
        // The fixture's windows are destroyed and rebuilt with buildWhenStarting set, so Memo1
        // does not exist until start() runs the start-up. That start-up must fill Memo1 and the
        // combo boxes, and keep the update editor's menu item visible.
        Program p;
        p.windows.reset();
        p.services.buildWhenStarting = true;
        p.windows = std::make_unique<ProgramWindows>(p.services);
        QVERIFY(!p.main().findChild<QWidget*>(QStringLiteral("Memo1")));
        QVERIFY(p.start());
        QVERIFY(p.find<QPlainTextEdit>("Memo1")->toPlainText().startsWith(QStringLiteral("VELMORA 4.1.09\n")));
        QVERIFY(p.main().comboBox(1)->count() > 0);
        QVERIFY(p.find<QAction>("MenuUpdateDatabase")->isVisible());
        QVERIFY(p.main().isVisible());
    }

    // The program's style gives the menu and tool bars' overflow buttons the desktop
    // style's own pictures (read when first drawn), and every other picture as the
    // desktop style has it.
    void programStyleKeepsTheDesktopStylesPictures() {
        // ProgramStyle wraps a new instance of the current desktop style, and a second instance
        // serves as the reference. The two toolbar overflow pictures and an unrelated standard
        // picture must match that reference in size and pixels at 16 and 32 pixels.
        const QString name = QApplication::style()->name();
        std::unique_ptr<QStyle> desktop(QStyleFactory::create(name));
        ProgramStyle style(QStyleFactory::create(name));
        QVERIFY(desktop);
        for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                             QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
            const QIcon mine = style.standardIcon(which), theirs = desktop->standardIcon(which);
            QVERIFY(!mine.isNull());
            for (int size : {16, 32}) {
                QCOMPARE(mine.actualSize(QSize(size, size)), theirs.actualSize(QSize(size, size)));
                QCOMPARE(mine.pixmap(size).toImage(), theirs.pixmap(size).toImage());
            }
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
