// The program's windows on a real X server with a window manager (run by
// scripts/test-xvfb.sh at several screen sizes): every window's frame, title bar
// included, on the usable screen area; the preferences controls reachable on a small
// screen; stored places restored without drift; the keyboard paths; and a picture of
// every window under the build folder for a person to look at.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include <functional>
#include <vector>

#include "ProgramFixture.h"
#include "gui/help/HelpWindow.h"
#include "gui/help/SplashWindow.h"
#include "gui/settings/PreferencesWindow.h"
#include "gui/ui/MainWindowBinding.h"
#include "support/TriggerControl.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QString screenTag() {
    const QSize size =
        QGuiApplication::primaryScreen()->geometry().size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (ratio != 1.0) tag += QStringLiteral("-scale%1").arg(ratio);
    return tag;
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window's outer frame from the frame the window manager reports now (QWidget's own
// frame geometry may hold an earlier frame while the window manager re-frames a window).
QRect frameOf(QWidget* window) {
    const QMargins m = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    return window->geometry().marginsAdded(m);
}

// Waits until the window is on show, framed by the window manager and in its place.
void settle(QWidget* window) {
    QVERIFY(QTest::qWaitForWindowExposed(window, 20000)); // a loaded machine is slow
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
        QTRY_VERIFY_WITH_TIMEOUT(!window->windowHandle()->frameMargins().isNull(), 10000);
    QTest::qWait(700);
}

// A picture of the window with its frame, as the screen shows it.
void shoot(QWidget* window, const QString& name) {
    const QString dir = QDir(QString::fromLatin1(VELMORA_BUILD_DIR "/xvfb-screenshots")).filePath(screenTag());
    QDir().mkpath(dir);
    const QRect frame = frameOf(window);
    const QPixmap picture = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    QVERIFY2(picture.save(QDir(dir).filePath(name + QStringLiteral(".png"))), qPrintable(name));
}

void verifyFrameOnScreen(QWidget* window, const char* what) {
    const QRect frame = frameOf(window);
    QVERIFY2(available().contains(frame),
             qPrintable(QStringLiteral("%1: frame %2 outside the usable area %3")
                            .arg(QLatin1String(what), rectText(frame), rectText(available()))));
}

// Runs `check` on the next modal window once it is framed, then closes it.
void onNextModal(std::function<void(QDialog*)> check) {
    whenModal([check](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            QFAIL("no modal window came up");
            return;
        }
        settle(dialog);
        check(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

// The program on the real screen (the monitor size is the screen's own).
struct ScreenProgram : Program {
    explicit ScreenProgram(const std::string& update = exampleUpdateFile()) : Program(update, {}, 0) {}
    void startOnScreen() {
        QVERIFY(start());
        settle(&main());
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main(), 20000));
    }
    ui::MainModel& model() { return *main().binding()->model(); }
    std::string page() const {
        std::string text;
        for (const auto& line : windows->form1->binding()->model()->state().plain) text += line + "\n";
        return text;
    }
};

int storedValue(ScreenProgram& p, const char* section, const char* key) {
    p.ini.open(p.settings.settingsFile);
    const int value = p.ini.readInteger(section, key, -9999);
    p.ini.close();
    return value;
}

// The window the X server hands keys to: the open pop-up list, which holds the keyboard
// while it is up, else the window holding the focused widget.
QWindow* keyWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->window()->windowHandle();
    if (QWidget* focus = QApplication::focusWidget()) return focus->window()->windowHandle();
    return QGuiApplication::focusWindow();
}

// A key as the X server hands it to the program: to that window, which gives it to its
// focused widget, or to the completion list while one is open.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = keyWindow();
    QVERIFY2(window, "no window has the keyboard");
    QTest::keyClick(window, key, modifiers);
    QTest::qWait(30);
}

// Text typed one key at a time, at a person's pace, into whatever has the keyboard.
void typeKeys(const QString& text, int pause = 80) {
    for (const QChar c : text) {
        QWindow* window = keyWindow();
        QVERIFY2(window, "no window has the keyboard");
        QTest::keyClick(window, c.toLatin1());
        QTest::qWait(pause);
    }
}

// Escape on a box's completion list while it is open (it closes the list only).
void closeList(QComboBox* box) {
    if (box->completer() && box->completer()->popup()->isVisible()) pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!box->completer() || !box->completer()->popup()->isVisible());
}

// The texts of the rows of a completion list on show.
QStringList rowsOf(QAbstractItemView* popup) {
    QStringList rows;
    for (int r = 0; popup->model() && r < popup->model()->rowCount(); ++r)
        rows << popup->model()->index(r, 0).data().toString();
    return rows;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindowFitsTheScreen();
    void secondaryWindowsFitTheScreen();
    void storedPlacesOffTheScreenAreBroughtIn();
    void preferencesControlsReachable();
    void placesRestoredWithoutDrift();
    void enterAcceptsTheCompletion();
    void unmatchedTextIsReportedUntilFixed();
    void enterOnATypedPartOfAName();
    void completionsMatchAnyWordOfAName();
    void editorQuickFillTakesOnlyWholeNames();
    void editorShowsEveryControlWhereTheScreenHasRoom();
    void enterPressesPanelButtonsAndActsOnTableRows();
    void panelBoxesShowTheirLongestEntries();
    void winnersButtonsReachedByKeyboard();
    void copyTakesTheSelection();
    void findInPagesAndHelp();
    void knownProblemsCloseOnEscape();
    void splashFirstThenTheFilledMainWindow();
};

void DesktopTest::mainWindowFitsTheScreen() {
    ScreenProgram p;
    p.startOnScreen();
    verifyFrameOnScreen(&p.main(), "main window");
    // The foot of the window: the help strip of the opening screen and the Help button.
    for (const char* name : {"Panel9", "Button19"}) {
        QWidget* widget = p.find<QWidget>(name);
        QVERIFY(widget && widget->isVisible());
        const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        QVERIFY2(available().contains(global) && p.main().geometry().contains(global),
                 qPrintable(QStringLiteral("%1 at %2 is cut off").arg(QLatin1String(name), rectText(global))));
    }
    shoot(&p.main(), QStringLiteral("main-window"));
    p.main().trigger(velmora::ui::Control::Button16);
    QTest::qWait(200);
    shoot(&p.main(), QStringLiteral("main-window-win-tables"));
}

void DesktopTest::secondaryWindowsFitTheScreen() {
    ScreenProgram p;
    p.startOnScreen();
    struct Modal {
        const char* command;
        const char* name;
    };
    for (const Modal& m :
         {Modal{"MenuAbout", "about"}, Modal{"MenuPreferences", "preferences"}, Modal{"MenuPrint", "print-setup"},
          Modal{"MenuBugs", "known-problems"}, Modal{"MenuUpdateDatabase", "update-editor"}}) {
        bool seen = false;
        onNextModal([&](QDialog* dialog) {
            seen = true;
            verifyFrameOnScreen(dialog, m.name);
            shoot(dialog, QString::fromLatin1(m.name));
            if (QString::fromLatin1(m.name) == QLatin1String("preferences")) {
                // Its help opens beside it, also inside the screen.
                QAbstractButton* help = dialog->findChild<QAbstractButton*>(QStringLiteral("Button3"));
                QVERIFY(help);
                help->click();
                QWidget* prefHelp = p.windows->form6();
                settle(prefHelp);
                verifyFrameOnScreen(prefHelp, "preferences help");
                shoot(prefHelp, QStringLiteral("preferences-help"));
            }
        });
        QVERIFY(velmora::testing::triggerControl(p.main(), QString::fromLatin1(m.command)));
        QVERIFY2(seen, m.command);
    }
    for (auto [command, window, name] :
         {std::tuple{"MenuHelp", static_cast<QWidget*>(p.windows->form7()), "result-help"},
          std::tuple{"MenuUpdates", static_cast<QWidget*>(p.windows->form9()), "update-help"}}) {
        QVERIFY(velmora::testing::triggerControl(p.main(), QString::fromLatin1(command)));
        settle(window);
        verifyFrameOnScreen(window, name);
        shoot(window, QString::fromLatin1(name));
        window->close();
    }
    // The splash window: frameless, centred on the screen.
    SplashWindow* splash = p.windows->form5.get();
    splash->begin(true);
    settle(splash);
    verifyFrameOnScreen(splash, "splash");
    shoot(splash, QStringLiteral("splash"));
    splash->end();
}

void DesktopTest::storedPlacesOffTheScreenAreBroughtIn() {
    ScreenProgram p;
    p.writeFile("Velmora.INI", "[FORM1]\r\nLeft=-900\r\nTop=-40\r\nWidth=5000\r\nHeight=4000\r\n"
                               "[FORM7]\r\nLeft=-12\r\nTop=-12\r\nWidth=860\r\nHeight=400\r\n"
                               "[FORM2]\r\nLeft=4000\r\nTop=3000\r\n");
    p.startOnScreen();
    verifyFrameOnScreen(&p.main(), "main window stored far off");
    p.main().trigger(velmora::ui::Control::MenuHelp);
    QWidget* help = p.windows->form7();
    settle(help);
    verifyFrameOnScreen(help, "result help stored with its title bar above the screen");
    help->close();
    onNextModal([](QDialog* dialog) { verifyFrameOnScreen(dialog, "about window stored beyond the screen"); });
    p.main().trigger(velmora::ui::Control::MenuAbout);
}

void DesktopTest::preferencesControlsReachable() {
    ScreenProgram p;
    p.startOnScreen();
    int checked = 0;
    onNextModal([&](QDialog* dialog) {
        auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("ChoicesScroll"));
        QVERIFY(scroll);
        QList<QWidget*> controls;
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) controls << b;
        for (QSlider* s : dialog->findChildren<QSlider*>()) controls << s;
        for (QWidget* control : controls) {
            if (!control->isVisibleTo(dialog)) continue;
            if (scroll->widget()->isAncestorOf(control)) scroll->ensureWidgetVisible(control, 0, 0);
            QTest::qWait(10);
            const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
            const QRect client(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
            QVERIFY2(
                available().contains(global) && client.contains(global),
                qPrintable(QStringLiteral("%1 at %2 cannot be reached").arg(control->objectName(), rectText(global))));
            ++checked;
        }
        // Group boxes at their natural size: in a window larger than the choices need,
        // none reaches beyond the choices' own natural size.
        const QSize natural = scroll->widget()->sizeHint();
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
            QVERIFY2(box->geometry().right() < natural.width() && box->geometry().bottom() < natural.height(),
                     qPrintable(box->objectName() + QStringLiteral(" stretched to ") + rectText(box->geometry())));
        scroll->ensureVisible(0, 0);
        QTest::qWait(50);
        shoot(dialog, QStringLiteral("preferences-top"));
    });
    p.main().trigger(velmora::ui::Control::MenuPreferences);
    QVERIFY(checked > 30);
}

void DesktopTest::placesRestoredWithoutDrift() {
    ScreenProgram p;
    p.startOnScreen();
    struct Case {
        const char* section;
        const char* command;
        QWidget* modeless; // null: a modal window
    };
    const Case cases[] = {{"FORM7", "MenuHelp", p.windows->form7()}, {"FORM9", "MenuUpdates", p.windows->form9()},
                          {"FORM2", "MenuAbout", nullptr},           {"FORM3", "MenuPreferences", nullptr},
                          {"FORM4", "MenuPrint", nullptr},           {"FORM8", "MenuBugs", nullptr},
                          {"FORM10", "MenuUpdateDatabase", nullptr}};
    for (const Case& c : cases) {
        QPoint shownAt[3];
        QPoint storedAt[3];
        QSize frameSize;
        for (int cycle = 0; cycle < 3; ++cycle) {
            auto record = [&](QWidget* window) {
                QTRY_VERIFY(!window->windowHandle()->frameMargins().isNull());
                shownAt[cycle] = frameOf(window).topLeft();
                frameSize = frameOf(window).size();
                verifyFrameOnScreen(window, c.section);
            };
            if (c.modeless) {
                QVERIFY(velmora::testing::triggerControl(p.main(), QString::fromLatin1(c.command)));
                settle(c.modeless);
                record(c.modeless);
                // The user moves it a little the first time.
                if (cycle == 0) {
                    c.modeless->move(c.modeless->pos() + QPoint(30, 40));
                    QTest::qWait(300);
                    shownAt[cycle] = frameOf(c.modeless).topLeft();
                }
                c.modeless->close();
            } else {
                onNextModal(record);
                QVERIFY(velmora::testing::triggerControl(p.main(), QString::fromLatin1(c.command)));
            }
            QTest::qWait(50);
            storedAt[cycle] = QPoint(storedValue(p, c.section, "Left"), storedValue(p, c.section, "Top"));
            QCOMPARE(storedAt[cycle], shownAt[cycle]);
            if (cycle > 0) QCOMPARE(shownAt[cycle], storedAt[cycle - 1]);
        }
        // The default place is the frame's corner at (8, 8), where the frame fits there.
        if (!c.modeless && QRect(QPoint(8, 8), frameSize).intersected(available()) == QRect(QPoint(8, 8), frameSize))
            QVERIFY2(storedAt[0] == QPoint(8, 8), c.section);
    }
}

void DesktopTest::enterAcceptsTheCompletion() {
    ScreenProgram p;
    p.startOnScreen();
    QComboBox* drivers = p.main().comboBox(1);
    drivers->setFocus();
    drivers->lineEdit()->selectAll();
    QTest::keyClicks(drivers->lineEdit(), QStringLiteral("Senna"));
    QAbstractItemView* popup = drivers->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_COMPARE(drivers->currentText(), QStringLiteral("Senna Ayrton"));
    QCOMPARE(p.model().state().boxes[0].selected, drivers->currentIndex());
    QVERIFY2(p.page().find("Ayrton Senna") != std::string::npos, p.page().substr(0, 300).c_str());
    QVERIFY(p.model().flag(velmora::ui::ViewFlag::DriverWins));

    // Enter with the list closed and the whole name typed runs it as well.
    drivers->lineEdit()->selectAll();
    QTest::keyClicks(drivers->lineEdit(), QStringLiteral("Prost Alain"));
    popup->hide();
    QTest::keyClick(drivers->lineEdit(), Qt::Key_Return);
    QVERIFY(p.page().find("Alain Prost") != std::string::npos);
}

// Enter typed on the keyboard after part of a name, in each of the five typing boxes:
// the completion the list marks, or else the first it shows, is chosen, and the page is
// the one choosing that entry with the mouse shows.
void DesktopTest::enterOnATypedPartOfAName() {
    ScreenProgram p;
    p.startOnScreen();
    struct Case {
        int box;
        QString typed;
        QString chosen;
    };
    const std::vector<Case> cases = {
        {1, QStringLiteral("hamil"), QStringLiteral("Hamilton Lewis")},
        {1, QStringLiteral("lewis ham"), QStringLiteral("Hamilton Lewis")},
        {1, QStringLiteral("senna"), QStringLiteral("Senna Ayrton")},
        {2, QStringLiteral("mclar"), QStringLiteral("McLaren")},
        {3, QStringLiteral("hond"), QStringLiteral("Honda")},
        {4, QStringLiteral("Monte"), QStringLiteral("Monte Carlo")},
        {4, QStringLiteral("carlo"), QStringLiteral("Monte Carlo")},
        {5, QStringLiteral("monac"), QStringLiteral("Monaco")},
        {5, QStringLiteral("ital"), QStringLiteral("Italy")},
    };
    for (const auto& c : cases) {
        const QString what = QStringLiteral("box %1, typed \"%2\"").arg(c.box).arg(c.typed);
        QComboBox* box = p.main().comboBox(c.box);
        box->setFocus();
        QTRY_VERIFY2(box->lineEdit()->hasFocus(), qPrintable(what));
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(c.typed);
        QAbstractItemView* popup = box->completer()->popup();
        QTRY_VERIFY2(popup->isVisible(), qPrintable(what));
        QVERIFY2(rowsOf(popup).contains(c.chosen), qPrintable(what + QStringLiteral(": ") + rowsOf(popup).join(',')));
        pressKey(Qt::Key_Return);
        QTRY_COMPARE(box->lineEdit()->text(), c.chosen);
        QVERIFY2(!popup->isVisible(), qPrintable(what));
        QCOMPARE(box->currentText(), c.chosen);
        QCOMPARE(p.model().state().boxes[static_cast<size_t>(c.box - 1)].selected, box->currentIndex());
        QVERIFY2(p.find<QLabel>("BoxNote")->text().isEmpty(), qPrintable(p.find<QLabel>("BoxNote")->text()));
        const std::string page = p.page();
        const velmora::ui::MainState state = p.model().state();
        // The same entry chosen with the mouse shows the same page.
        p.choose(c.box, c.chosen);
        QCOMPARE(p.page(), page);
        QCOMPARE(p.model().state().boxes[static_cast<size_t>(c.box - 1)].selected,
                 state.boxes[static_cast<size_t>(c.box - 1)].selected);
    }
    // A driver's page comes up as with the mouse.
    QComboBox* drivers = p.main().comboBox(1);
    drivers->setFocus();
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("prost"));
    QTRY_VERIFY(drivers->completer()->popup()->isVisible());
    pressKey(Qt::Key_Return);
    QTRY_VERIFY(p.page().find("Alain Prost") != std::string::npos);
    QVERIFY(p.model().flag(velmora::ui::ViewFlag::DriverWins));

    // A row moved to with the arrow keys is the one chosen.
    drivers->setFocus();
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("schumacher"));
    QAbstractItemView* popup = drivers->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY2(rowsOf(popup).size() >= 2, qPrintable(rowsOf(popup).join(',')));
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    const QString marked = popup->currentIndex().data().toString();
    QVERIFY(marked.startsWith(QStringLiteral("Schumacher")));
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(drivers->currentText(), marked);

    // Enter with the list closed takes the first completion of the text as well.
    drivers->setFocus();
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("clark"));
    QTRY_VERIFY(drivers->completer()->popup()->isVisible());
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!drivers->completer()->popup()->isVisible());
    QCOMPARE(drivers->lineEdit()->text(), QStringLiteral("clark"));
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(drivers->currentText(), QStringLiteral("Clark Jim"));
}

// The completion list offers every entry a typed word begins a word of.
void DesktopTest::completionsMatchAnyWordOfAName() {
    ScreenProgram p;
    p.startOnScreen();
    QComboBox* drivers = p.main().comboBox(1);
    drivers->setFocus();
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("lewis"));
    QAbstractItemView* popup = drivers->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    const QStringList rows = rowsOf(popup);
    QVERIFY2(rows.contains(QStringLiteral("Hamilton Lewis")) && rows.contains(QStringLiteral("Lewis-Evans Stuart")),
             qPrintable(rows.join(',')));
    for (const QString& row : rows)
        QVERIFY2(row.contains(QStringLiteral("lewis"), Qt::CaseInsensitive), qPrintable(row));
    // A letter more narrows the list as it is typed.
    typeKeys(QStringLiteral(" h"));
    QTRY_COMPARE(rowsOf(popup), QStringList{QStringLiteral("Hamilton Lewis")});
    pressKey(Qt::Key_Escape);
}

// The update editor's quick-fill with the names typed letter by letter at a person's pace:
// "Australia" fills Melbourne, never the circuit of the first completion on the way
// ("Abu Dhabi"), and a circuit the user typed is kept.
void DesktopTest::editorQuickFillTakesOnlyWholeNames() {
    ScreenProgram p;
    p.startOnScreen();
    // The latest race in Australia, and George Russell's latest of the file's last season.
    std::string australia, russell;
    const std::string file = exampleUpdateFile();
    std::string lastSeason;
    for (size_t pos = 0; pos < file.size();) {
        size_t end = file.find('\n', pos);
        if (end == std::string::npos) end = file.size();
        const std::string line = file.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() < 10 || line[2] != '/') continue;
        if (line.find("|Australia|") != std::string::npos) australia = line;
        lastSeason = line.substr(6, 4);
    }
    for (size_t pos = 0; pos < file.size();) {
        size_t end = file.find('\n', pos);
        if (end == std::string::npos) end = file.size();
        const std::string line = file.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() > 10 && line.substr(6, 4) == lastSeason && line.find("|George Russell|") != std::string::npos)
            russell = line;
    }
    QVERIFY(!australia.empty() && !russell.empty());
    const QStringList race = QString::fromStdString(australia).split(QLatin1Char('|'));
    const QStringList russellRace = QString::fromStdString(russell).split(QLatin1Char('|'));
    const int russellPlace = russellRace.indexOf(QStringLiteral("George Russell"));
    const QString russellTeam = russellRace[russellPlace + 3], russellEngine = russellRace[russellPlace + 4];

    bool seen = false;
    onNextModal([&](QDialog* editor) {
        seen = true;
        auto box = [editor](const char* name) { return editor->findChild<QComboBox*>(QString::fromLatin1(name)); };
        auto edit = [editor](const char* name) { return editor->findChild<QLineEdit*>(QString::fromLatin1(name)); };
        QComboBox* venue = box("ComboBox10");
        QComboBox* circuit = box("ComboBox11");
        QLineEdit* distance = edit("Edit1");
        QVERIFY(venue && circuit && distance);
        venue->setFocus();
        QTRY_VERIFY(venue->lineEdit()->hasFocus());
        typeKeys(QStringLiteral("A"), 400);
        QCOMPARE(venue->currentText(), QStringLiteral("A"));
        QCOMPARE(circuit->currentText(), QString());
        QCOMPARE(distance->text(), QString());
        typeKeys(QStringLiteral("ustralia"));
        QTRY_COMPARE(circuit->currentText(), race[2]);
        QCOMPARE(distance->text(), race[3]);
        QCOMPARE(venue->currentText(), QStringLiteral("Australia"));
        closeList(venue);
        QVERIFY(editor->isVisible());

        // A circuit the user types stays when the venue changes.
        circuit->setFocus();
        QTRY_VERIFY(circuit->lineEdit()->hasFocus());
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("Albert Park"));
        closeList(circuit);
        venue->setFocus();
        QTRY_VERIFY(venue->lineEdit()->hasFocus());
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("Abu Dhabi"));
        closeList(venue);
        QCOMPARE(circuit->currentText(), QStringLiteral("Albert Park"));

        // A driver typed in full brings his team and engine; a first letter brings nothing.
        QComboBox* driver = box("ComboBox4");
        QComboBox* team = box("ComboBox14");
        QComboBox* engine = box("ComboBox15");
        QVERIFY(driver && team && engine);
        driver->setFocus();
        QTRY_VERIFY(driver->lineEdit()->hasFocus());
        typeKeys(QStringLiteral("R"), 400);
        QCOMPARE(team->currentText(), QString());
        typeKeys(QStringLiteral("ussell George"));
        QTRY_COMPARE(team->currentText(), russellTeam);
        QCOMPARE(engine->currentText(), russellEngine);
        closeList(driver);
        shoot(editor, QStringLiteral("update-editor-quick-fill"));
        p.boxes.answers = {velmora::Button::Yes}; // close without saving
        editor->reject();
    });
    QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuUpdateDatabase")));
    QVERIFY(seen);
}

// The update editor opens large enough to show every control without scrolling on a
// screen with room for it (a full-HD one); on a smaller screen its sections scroll.
void DesktopTest::editorShowsEveryControlWhereTheScreenHasRoom() {
    ScreenProgram p;
    p.startOnScreen();
    bool seen = false;
    onNextModal([&](QDialog* editor) {
        seen = true;
        verifyFrameOnScreen(editor, "update editor");
        auto* scroll = editor->findChild<QScrollArea*>(QStringLiteral("SectionsScroll"));
        QVERIFY(scroll && scroll->widget());
        const QSize natural = scroll->widget()->sizeHint() + (editor->size() - scroll->size());
        const QSize frame = frameOf(editor).size() - editor->size();
        const QSize room = available().size() - frame;
        const bool hasRoom = natural.width() <= room.width() && natural.height() <= room.height();
        if (screenTag() == QLatin1String("1920x1080"))
            QVERIFY2(hasRoom, qPrintable(QStringLiteral("%1 x %2").arg(natural.width()).arg(natural.height())));
        shoot(editor, QStringLiteral("update-editor-opened"));
        if (!hasRoom) return;
        const QString sizes = QStringLiteral("window %1 x %2, sections %3 x %4 in %5 x %6")
                                  .arg(editor->width())
                                  .arg(editor->height())
                                  .arg(scroll->widget()->width())
                                  .arg(scroll->widget()->height())
                                  .arg(scroll->viewport()->width())
                                  .arg(scroll->viewport()->height());
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(sizes));
        QVERIFY2(!scroll->verticalScrollBar()->isVisible(), qPrintable(sizes));
        const QRect seenArea = scroll->viewport()->rect();
        int inputs = 0;
        for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QLineEdit*>(w) &&
                !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPlainTextEdit*>(w))
                continue;
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
            ++inputs;
            const QRect place(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
            QVERIFY2(seenArea.contains(place), qPrintable(w->objectName() + QStringLiteral(" at ") + rectText(place) +
                                                          QStringLiteral(" outside ") + rectText(seenArea)));
        }
        QVERIFY(inputs > 40);
    });
    QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuUpdateDatabase")));
    QVERIFY(seen);
}

void DesktopTest::unmatchedTextIsReportedUntilFixed() {
    ScreenProgram p;
    p.startOnScreen();
    auto* note = p.find<QLabel>("BoxNote");
    QVERIFY(note && note->text().isEmpty());
    QComboBox* teams = p.main().comboBox(2);
    teams->setFocus();
    teams->lineEdit()->selectAll();
    QTest::keyClicks(teams->lineEdit(), QStringLiteral("Ferrarri"));
    QVERIFY2(note->text().contains(QStringLiteral("Ferrarri")) && note->text().contains(QStringLiteral("Constructors")),
             qPrintable(note->text()));
    QVERIFY(note->isVisible());
    // Nothing modal: the main window keeps the keyboard.
    QVERIFY(!QApplication::activeModalWidget());
    shoot(&p.main(), QStringLiteral("main-window-unmatched-note"));
    QTest::keyClick(teams->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(teams->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(teams->lineEdit(), QStringLiteral("i"));
    QTRY_VERIFY2(note->text().isEmpty(), qPrintable(note->text()));
}

void DesktopTest::enterPressesPanelButtonsAndActsOnTableRows() {
    ScreenProgram p;
    p.startOnScreen();
    auto* podiums = p.find<QAbstractButton>("Button3");
    podiums->setFocus();
    QTest::keyClick(podiums, Qt::Key_Return);
    QTRY_VERIFY(p.model().flag(velmora::ui::ViewFlag::DriverPodiums));

    p.main().trigger(velmora::ui::Control::Button16); // the race win tables
    QListWidget* driverWins = p.main().listBox(2);
    int row = -1;
    for (int i = 0; i < driverWins->count() && row < 0; ++i)
        if (driverWins->item(i)->text().contains(QStringLiteral("Jim Clark"))) row = i;
    QVERIFY(row >= 0);
    driverWins->setFocus();
    driverWins->setCurrentRow(row);
    QTest::keyClick(driverWins, Qt::Key_Return);
    QCOMPARE(p.main().comboBox(1)->currentText(), QStringLiteral("Clark Jim"));
    QVERIFY(p.page().find("Jim Clark") != std::string::npos);

    p.main().trigger(velmora::ui::Control::Button16);
    QListWidget* engineWins = p.main().listBox(4);
    row = -1;
    for (int i = 0; i < engineWins->count() && row < 0; ++i)
        if (engineWins->item(i)->text().contains(QStringLiteral("Honda"))) row = i;
    QVERIFY(row >= 0);
    engineWins->setFocus();
    engineWins->setCurrentRow(row);
    QTest::keyClick(engineWins, Qt::Key_Return);
    QCOMPARE(p.main().comboBox(3)->currentText(), QStringLiteral("Honda"));

    p.main().trigger(velmora::ui::Control::Button17); // the championship tables
    QListWidget* teamChamps = p.main().listBox(6);
    row = -1;
    for (int i = 0; i < teamChamps->count() && row < 0; ++i)
        if (teamChamps->item(i)->text().contains(QStringLiteral("Cooper-Climax"))) row = i;
    QVERIFY(row >= 0);
    teamChamps->setFocus();
    teamChamps->setCurrentRow(row);
    QTest::keyClick(teamChamps, Qt::Key_Return);
    QCOMPARE(p.main().comboBox(2)->currentText(), QStringLiteral("Cooper"));
    QCOMPARE(p.main().comboBox(3)->currentText(), QStringLiteral("Climax"));
}

// The width a drop-down box has for the text of its entry.
int textRoom(QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    return field.width() - 4; // the text box's own margin on either side
}

// The right-hand panel: each drop-down box on a row of its own, wide enough for its longest
// entry; the circuit, venue and season boxes as wide as the driver box (the season box less
// its arrows); every control of the panel on the screen, scrolled to where the screen is
// too short for the whole panel, and on a 1366 x 768 screen or larger the whole panel at once.
void DesktopTest::panelBoxesShowTheirLongestEntries() {
    ScreenProgram p;
    p.startOnScreen();
    for (int n = 1; n <= 6; ++n) {
        QComboBox* box = p.main().comboBox(n);
        QString longest;
        for (int i = 0; i < box->count(); ++i)
            if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > box->fontMetrics().horizontalAdvance(longest))
                longest = box->itemText(i);
        const int needed = box->fontMetrics().horizontalAdvance(longest);
        qInfo("%s: box %d is %d pixels wide, %d for its text; its longest entry \"%s\" needs %d",
              qPrintable(screenTag()), n, box->width(), textRoom(box), qPrintable(longest), needed);
        QVERIFY2(textRoom(box) >= needed, qPrintable(QStringLiteral("box %1 cuts \"%2\": %3 of %4 pixels")
                                                         .arg(n)
                                                         .arg(longest)
                                                         .arg(textRoom(box))
                                                         .arg(needed)));
    }
    QComboBox* drivers = p.main().comboBox(1);
    for (int n : {2, 3, 4, 5}) QCOMPARE(p.main().comboBox(n)->width(), drivers->width());
    auto* arrows = p.find<QWidget>("SpinButton1");
    QVERIFY(p.main().comboBox(6)->width() >= drivers->width() - arrows->width() - 8);

    auto* scroll = p.find<QScrollArea>("Panel4Scroll");
    QVERIFY(scroll);
    qInfo("%s: the panel's groups need %d pixels of height and have %d", qPrintable(screenTag()),
          scroll->widget()->sizeHint().height(), scroll->viewport()->height());
    const bool roomy = available().height() >= 768;
    QVERIFY2(!roomy || !scroll->verticalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("the panel needs %1 pixels and has %2")
                            .arg(scroll->widget()->sizeHint().height())
                            .arg(scroll->viewport()->height())));
    QList<QWidget*> controls;
    for (QAbstractButton* b : p.find<QWidget>("Panel4")->findChildren<QAbstractButton*>()) controls << b;
    for (QComboBox* c : p.find<QWidget>("Panel4")->findChildren<QComboBox*>()) controls << c;
    QVERIFY(controls.size() > 25);
    for (QWidget* control : controls) {
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        const bool scrolled = scroll->widget()->isAncestorOf(control);
        if (scrolled) scroll->ensureWidgetVisible(control, 0, 0);
        QTest::qWait(10);
        const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
        const QRect view(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
        QVERIFY2(available().contains(global) && p.main().geometry().contains(global) &&
                     (!scrolled || view.contains(global)),
                 qPrintable(QStringLiteral("%1 at %2 is cut off").arg(control->objectName(), rectText(global))));
    }
    scroll->ensureVisible(0, 0);
    QTest::qWait(50);
    shoot(&p.main(), QStringLiteral("main-window-panel"));
}

// The Winners buttons beside the circuit's, the venue's and the season's Results, reached
// from their box with Tab and pressed with Space or Enter, show who won there.
void DesktopTest::winnersButtonsReachedByKeyboard() {
    ScreenProgram p;
    p.startOnScreen();
    struct Case {
        int box;
        QString entry;
        const char* button;
        Qt::Key press;
        velmora::ui::ViewFlag flag;
        QString title;
        QString first;
    };
    const std::vector<Case> cases = {
        {4, QStringLiteral("Monte Carlo"), "Button23", Qt::Key_Space, velmora::ui::ViewFlag::CircuitWinners,
         QStringLiteral("Driver Win List - Circuit : Monte Carlo"),
         QStringLiteral("   1 Ayrton Senna                6")},
        {5, QStringLiteral("Great Britain"), "Button24", Qt::Key_Return, velmora::ui::ViewFlag::VenueWinners,
         QStringLiteral("Driver Win List - Venue : Great Britain"),
         QStringLiteral("   1 Lewis Hamilton              9")},
        {6, QStringLiteral("1988"), "Button25", Qt::Key_Space, velmora::ui::ViewFlag::SeasonWinners,
         QStringLiteral("Driver Win List - Season : 1988"), QStringLiteral("   1 Ayrton Senna                8")},
    };
    for (const auto& c : cases) {
        p.choose(c.box, c.entry);
        QComboBox* box = p.main().comboBox(c.box);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus() || (box->lineEdit() && box->lineEdit()->hasFocus()));
        auto* button = p.find<QAbstractButton>(c.button);
        QVERIFY(button && button->isVisible());
        // Tab moves through the box's own controls (the season's arrows, Results) to Winners.
        for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != button; ++tabs) pressKey(Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == button,
                 qPrintable(QStringLiteral("%1: Tab stops at %2")
                                .arg(QLatin1String(c.button), QApplication::focusWidget()
                                                                  ? QApplication::focusWidget()->objectName()
                                                                  : QStringLiteral("nothing"))));
        QVERIFY(!p.model().flag(c.flag));
        pressKey(c.press);
        QTRY_VERIFY2(p.model().flag(c.flag), c.button);
        QVERIFY(p.find<QWidget>("Panel5")->isVisible());
        QListWidget* drivers = p.main().listBox(2);
        QVERIFY(drivers->isVisible() && drivers->count() > 3);
        QCOMPARE(drivers->item(0)->text(), c.title);
        QCOMPARE(drivers->item(2)->text(), c.first);
        shoot(&p.main(), QStringLiteral("main-window-winners-%1").arg(c.box));

        // Ctrl+C on a row of the tables copies the three tables with the title block.
        drivers->setFocus();
        drivers->setCurrentRow(2);
        QTRY_VERIFY(drivers->hasFocus());
        p.clipboard.text.clear();
        pressKey(Qt::Key_C, Qt::ControlModifier);
        for (const QString& text : {QStringLiteral("Seasons Covered"), c.title + QStringLiteral("\n\n") + c.first,
                                    QString(c.title).replace(QStringLiteral("Driver"), QStringLiteral("Engine"))})
            QVERIFY2(QString::fromStdString(p.clipboard.text).contains(text), qPrintable(text));
    }
}

void DesktopTest::copyTakesTheSelection() {
    ScreenProgram p;
    p.startOnScreen();
    p.main().trigger(velmora::ui::Control::Button2);
    auto* memo2 = p.find<QPlainTextEdit>("Memo2");
    auto* rich = p.find<QPlainTextEdit>("RichEdit1");
    QAbstractScrollArea* shown = memo2->isVisible() ? static_cast<QAbstractScrollArea*>(memo2) : rich;
    shown->setFocus();
    // Part of the first line selected.
    if (shown == memo2) {
        QTextCursor c = memo2->textCursor();
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 10);
        memo2->setTextCursor(c);
    } else {
        QTextCursor c = rich->textCursor();
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 10);
        rich->setTextCursor(c);
    }
    const std::string firstLine = p.model().state().plain.front();
    const size_t boxesBefore = p.boxes.shown.size();
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(p.clipboard.text), QString::fromStdString(firstLine.substr(0, 10)));
    QCOMPARE(p.boxes.shown.size(), boxesBefore);

    // Nothing selected: the page with its title block, and the message.
    if (shown == memo2) {
        QTextCursor c = memo2->textCursor();
        c.clearSelection();
        memo2->setTextCursor(c);
    } else {
        QTextCursor c = rich->textCursor();
        c.clearSelection();
        rich->setTextCursor(c);
    }
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(p.clipboard.text.find(firstLine) != std::string::npos);
    QVERIFY(p.clipboard.text.find("Seasons Covered") != std::string::npos);
    QCOMPARE(p.boxes.shown.back().text, std::string("Data copied to clipboard."));
}

void DesktopTest::findInPagesAndHelp() {
    ScreenProgram p;
    p.startOnScreen();
    p.main().trigger(velmora::ui::Control::Button11); // every race
    auto* memo2 = p.find<QPlainTextEdit>("Memo2");
    auto* rich = p.find<QPlainTextEdit>("RichEdit1");
    QAbstractScrollArea* shown = memo2->isVisible() ? static_cast<QAbstractScrollArea*>(memo2) : rich;
    auto cursorOf = [&]() { return shown == memo2 ? memo2->textCursor() : rich->textCursor(); };
    shown->setFocus();
    QTest::keyClick(shown, Qt::Key_F, Qt::ControlModifier);
    // The main window's own find bar (the help windows, its children, have theirs).
    QLineEdit* findText = nullptr;
    for (QLineEdit* edit : p.main().findChildren<QLineEdit*>(QStringLiteral("FindText")))
        if (edit->window() == &p.main()) findText = edit;
    QVERIFY(findText);
    QTRY_VERIFY2(findText->isVisible() && findText->hasFocus(),
                 qPrintable(QStringLiteral("visible %1, focus on %2, shown box %3")
                                .arg(findText->isVisible())
                                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                 : QStringLiteral("nothing"))
                                .arg(shown->objectName())));
    QTest::keyClicks(findText, QStringLiteral("monaco"));
    const int first = cursorOf().selectionStart();
    QCOMPARE(cursorOf().selectedText().toLower(), QStringLiteral("monaco"));
    QTest::keyClick(findText, Qt::Key_F3);
    const int second = cursorOf().selectionStart();
    QVERIFY(second > first);
    QTest::keyClick(findText, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(cursorOf().selectionStart(), first);
    // Backwards from the first match goes round to the last one.
    QTest::keyClick(findText, Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(cursorOf().selectionStart() > second);
    shoot(&p.main(), QStringLiteral("main-window-find"));
    QTest::keyClick(findText, Qt::Key_Escape);
    QVERIFY(!findText->isVisible());
    QVERIFY(shown->hasFocus());

    // In a help window.
    p.main().trigger(velmora::ui::Control::MenuHelp);
    HelpWindow* help = p.windows->form7();
    settle(help);
    auto* memo = help->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    auto* helpFind = help->findChild<QLineEdit*>(QStringLiteral("FindText"));
    QTRY_VERIFY(helpFind->isVisible());
    QTest::keyClicks(helpFind, QStringLiteral("Career"));
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("Career"));
    QTest::keyClicks(helpFind, QStringLiteral("zzzq"));
    QVERIFY(help->findChild<QLabel*>(QStringLiteral("FindStatus"))->text().contains(QStringLiteral("No match")));
    QTest::keyClick(helpFind, Qt::Key_Escape);
    QVERIFY(help->isVisible()); // Escape closed the find bar only
    help->close();
}

void DesktopTest::knownProblemsCloseOnEscape() {
    ScreenProgram p;
    p.startOnScreen();
    bool closed = false;
    whenModal([&](QWidget* modal) {
        settle(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
        closed = !modal->isVisible();
        if (!closed) static_cast<QDialog*>(modal)->reject();
    });
    p.main().trigger(velmora::ui::Control::MenuBugs);
    QVERIFY(closed);
}

namespace {

// Notes, in order, when the splash window and the main window come on screen (the X
// server exposes a window once the window manager has mapped it), when the main window
// is shown, and when start-up ends, with what the main window holds at that moment.
class ScreenOrder : public QObject {
public:
    ScreenOrder(QWidget& splash, MainWindow& main) : splash_(splash), main_(main) {
        qApp->installEventFilter(this);
        connect(&main, &MainWindow::startupFinished, this, [this](bool ok) {
            note(ok ? "start-up ended" : "start-up failed");
            mainVisibleAtEnd = main_.isVisible() || (main_.windowHandle() && main_.windowHandle()->isExposed());
        });
    }
    ~ScreenOrder() override { qApp->removeEventFilter(this); }

    QStringList events;
    bool mainVisibleAtEnd = true;
    int boxItemsWhenShown = -1;
    bool splashVisibleWhenShown = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                if (window == splash_.windowHandle()) note("splash on screen");
                if (window == main_.windowHandle()) note("main window on screen");
            }
        } else if (event->type() == QEvent::Show && watched == &main_) {
            note("main window shown");
            if (boxItemsWhenShown < 0) {
                boxItemsWhenShown = main_.comboBox(1)->count();
                splashVisibleWhenShown = splash_.isVisible();
            }
        }
        return false;
    }

private:
    void note(const char* what) {
        // Each kind once: the first time it happened.
        if (!events.contains(QLatin1String(what))) events << QString::fromLatin1(what);
    }
    QWidget& splash_;
    MainWindow& main_;
};

} // namespace

// With the splash on (as a first run has it), the splash window is the first thing on
// screen; the main window is neither shown nor mapped until start-up has ended, and
// then comes up with its boxes filled, the splash gone.
void DesktopTest::splashFirstThenTheFilledMainWindow() {
    ScreenProgram p;
    // The windows made as the program makes them: the main window's controls by the start-up.
    p.windows.reset();
    p.services.buildWhenStarting = true;
    p.windows = std::make_unique<ProgramWindows>(p.services);
    ScreenOrder order(*p.windows->form5, p.main());
    QVERIFY(p.main().startAndShow()); // as the program starts
    QTRY_VERIFY_WITH_TIMEOUT(order.events.contains(QLatin1String("main window on screen")), 10000);
    const QString seen = order.events.join(QLatin1String(", "));
    QCOMPARE(seen, QStringLiteral("splash on screen, start-up ended, main window shown, main window on screen"));
    QVERIFY(!order.mainVisibleAtEnd);
    QVERIFY(order.boxItemsWhenShown > 0);
    QVERIFY(!order.splashVisibleWhenShown);
    QVERIFY(!p.windows->form5->isVisible());
}

QTEST_MAIN(DesktopTest)
#include "desktop_xvfb_test.moc"
