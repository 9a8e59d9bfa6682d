// The pages of the kept F1DB release in the main window: greyed out without a copy and
// usable after an import or Reload, chosen in their small window by keyboard, a race's
// header line opening its classification by Enter and by double click, Copy of such a
// page, and the copy closed while an import puts a new one in its place.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "GuiTestBase.h"
#include "ProgramFixture.h"
#include "support/ProgramStart.h"
#include "support/TriggerControl.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

std::string cut(const char* name) { return velmora::testing::readSourceFile(std::string("tests/data/f1db/") + name); }

// Options with the coloured display (position 17 '0') or the plain one.
std::string options(bool coloured) {
    std::string text(37, '1');
    if (coloured) text[16] = '0';
    return text;
}

// Runs `step` on the release pages' choosing window once it is up (it is modal) and has
// the keyboard focus; a step that fails leaves no window open.
void onChoices(std::function<void(QDialog*)> step) {
    QTimer::singleShot(10, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ReleaseChoices") && w->isVisible() &&
                w->isAncestorOf(QApplication::focusWidget())) {
                auto* dialog = static_cast<QDialog*>(w);
                step(dialog);
                if (dialog->isVisible()) dialog->reject();
                return;
            }
        onChoices(step);
    });
}

// Presses keys one at a time on whatever has the keyboard focus.
void press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key, modifiers);
    }
}

// Any open file descriptor of this process on `path`.
bool openHere(const std::string& path) {
    const auto target = std::filesystem::weakly_canonical(path);
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code e;
        const auto link = std::filesystem::read_symlink(fd.path(), e);
        if (!e && link == target) return true;
    }
    return false;
}

// The real file system, noting whether the local copy was open in the program when an
// import put a new one in its place.
struct WatchingFileSystem : LocalFileSystem {
    int copiesKept = 0;
    bool openWhileReplaced = false;
    bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error) override {
        if (path.size() >= 7 && path.compare(path.size() - 7, 7, "f1db.db") == 0) {
            ++copiesKept;
            openWhileReplaced = openWhileReplaced || openHere(path);
        }
        return LocalFileSystem::writeFileAtomic(path, bytes, error);
    }
};

QStringList itemsOf(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

} // namespace

class ReleaseWindowTest : public QObject {
    Q_OBJECT
    QString firstLine(Program& p, bool coloured) {
        if (coloured) return p.find<QPlainTextEdit>("RichEdit1")->document()->firstBlock().text();
        return p.memo2Line(0);
    }

private slots:
    void greyedOutWithoutACopyAndUsableAfterReload() {
        Program p(exampleUpdateFile());
        QVERIFY(p.start());
        for (const char* name : {"MenuRaceClassification", "MenuSeasonStandings", "MenuLeaderboards"}) {
            auto* action = p.main().findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action && !action->isEnabled(), name);
            QVERIFY2(action->toolTip().contains(QLatin1String("\"Import Results...\"")), name);
            QVERIFY2(action->toolTip().contains(QLatin1String("\"Check for New Results\"")), name);
        }
        // A copy put in place (another import), then Reload: usable, without a restart.
        p.writeFile("f1db.db", cut("f1db-2020-2021.db"));
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuReload")));
        for (const char* name : {"MenuRaceClassification", "MenuSeasonStandings", "MenuLeaderboards"}) {
            auto* action = p.main().findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action->isEnabled(), name);
            QVERIFY2(!action->toolTip().contains(QLatin1String("Import")), name);
        }
        QVERIFY(p.boxes.shown.empty());
    }

    void chosenByKeyboardInTheirWindow() {
        Program p(exampleUpdateFile(), options(true));
        p.writeFile("f1db.db", cut("f1db-2020-2021.db"));
        QVERIFY(p.start());
        // Alt+S, R: the Search menu's "&Race Classification..."; in its window Down takes
        // the season before (2020: its rounds follow, the last chosen), Enter shows the race.
        QStringList rounds;
        onChoices([&rounds](QDialog* dialog) {
            QCOMPARE(QApplication::focusWidget(), dialog->findChild<QComboBox*>(QStringLiteral("Season")));
            press(Qt::Key_Down);
            rounds = itemsOf(dialog->findChild<QComboBox*>(QStringLiteral("Round")));
            press(Qt::Key_Return);
        });
        p.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        QTest::keyClick(&p.main(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("SearchMenu"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
        QTRY_COMPARE(firstLine(p, true), QStringLiteral("2020 Abu Dhabi Grand Prix, round 17"));
        QCOMPARE(rounds.size(), 17);
        QCOMPARE(rounds.front(), QStringLiteral("1. Austrian Grand Prix"));

        // Standings from the menu: Tab to the round, Home for round 1, Tab, Down for the
        // constructors, Enter.
        onChoices([](QDialog*) {
            press(Qt::Key_Tab);
            press(Qt::Key_Home);
            press(Qt::Key_Tab);
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        });
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuSeasonStandings")));
        QCOMPARE(firstLine(p, true),
                 QStringLiteral("2021 Constructors' Championship after round 1 (Bahrain Grand Prix)"));

        // Leaderboards: Escape shows nothing new.
        onChoices([](QDialog*) { press(Qt::Key_Escape); });
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuLeaderboards")));
        QCOMPARE(firstLine(p, true),
                 QStringLiteral("2021 Constructors' Championship after round 1 (Bahrain Grand Prix)"));
        QVERIFY(p.boxes.shown.empty());

        // Copy gives the page with the title block, as velmora-cli's copy does.
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("PopupCopy")));
        const std::string copied = p.clipboard.text;
        QVERIFY2(copied.find("Seasons Covered") != std::string::npos, copied.c_str());
        QVERIFY2(copied.find("2021 Constructors' Championship after round 1 (Bahrain Grand Prix)") != std::string::npos,
                 copied.c_str());
    }

    void aRaceHeaderLineOpensItsClassification_data() {
        QTest::addColumn<bool>("coloured");
        QTest::newRow("plain") << false;
        QTest::newRow("coloured") << true;
    }
    void aRaceHeaderLineOpensItsClassification() {
        QFETCH(bool, coloured);
        Program p(exampleUpdateFile(), options(coloured));
        p.writeFile("f1db.db", cut("f1db-2020-2021.db"));
        QVERIFY(p.start());
        p.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        QAbstractScrollArea* box = coloured ? static_cast<QAbstractScrollArea*>(p.find<QPlainTextEdit>("RichEdit1"))
                                            : p.find<QPlainTextEdit>("Memo2");
        auto blockOf = [&](int n) {
            return coloured ? p.find<QPlainTextEdit>("RichEdit1")->document()->findBlockByNumber(n)
                            : p.find<QPlainTextEdit>("Memo2")->document()->findBlockByNumber(n);
        };
        auto headerBlock = [&](const QString& start) {
            for (int n = 0; blockOf(n).isValid(); ++n)
                if (blockOf(n).text().startsWith(start)) return n;
            return -1;
        };
        auto showSeason = [&](const char* year) {
            p.choose(6, QLatin1String(year));
            QVERIFY(firstLine(p, coloured).endsWith(QLatin1String(year)));
        };

        // Enter: the keys move the text cursor from the top to the second race's header.
        showSeason("2021");
        const int second = headerBlock(QStringLiteral("[#1037 2021-2]"));
        QVERIFY(second > 0);
        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), box);
        press(Qt::Key_Home, 1, Qt::ControlModifier);
        press(Qt::Key_Down, second);
        press(Qt::Key_Return);
        QCOMPARE(firstLine(p, coloured), QStringLiteral("2021 Emilia Romagna Grand Prix, round 2"));
        // A table's lines are not wrapped; the season's pages are again.
        auto wrapped = [&] {
            return coloured ? p.find<QPlainTextEdit>("RichEdit1")->lineWrapMode() == QPlainTextEdit::WidgetWidth
                            : p.find<QPlainTextEdit>("Memo2")->lineWrapMode() == QPlainTextEdit::WidgetWidth;
        };
        QVERIFY(!wrapped());

        // Double click on the last race's header line.
        showSeason("2021");
        QVERIFY(wrapped());
        const int last = headerBlock(QStringLiteral("[#1057 2021-22]"));
        QVERIFY(last > 0);
        auto rectOf = [&](int n) {
            QTextCursor cursor(blockOf(n));
            if (coloured) {
                auto* rich = p.find<QPlainTextEdit>("RichEdit1");
                rich->setTextCursor(cursor);
                rich->ensureCursorVisible();
                return rich->cursorRect();
            }
            auto* memo = p.find<QPlainTextEdit>("Memo2");
            memo->setTextCursor(cursor);
            memo->ensureCursorVisible();
            return memo->cursorRect();
        };
        QRect at = rectOf(last);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, at.center() + QPoint(20, 0));
        QCOMPARE(firstLine(p, coloured), QStringLiteral("2021 Abu Dhabi Grand Prix, round 22"));

        // A race the copy does not hold: the page stays, the status bar says why.
        showSeason("1988");
        const int old = headerBlock(QStringLiteral("[#"));
        at = rectOf(old);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, at.center() + QPoint(20, 0));
        QVERIFY(firstLine(p, coloured).endsWith(QLatin1String("1988")));
        const QString note = p.main().statusBar()->currentMessage();
        QVERIFY2(note.contains(QLatin1String("does not hold the race of Sunday April 3rd 1988")), qPrintable(note));
        // A double click on any other line selects a word, as before.
        at = rectOf(old + 1);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, at.center() + QPoint(20, 0));
        QVERIFY(firstLine(p, coloured).endsWith(QLatin1String("1988")));
        QVERIFY(p.boxes.shown.empty());
    }

    void theCopyIsClosedWhileAnImportReplacesItAndOpenedAfter() {
        WatchingFileSystem watching;
        Program p(exampleUpdateFile());
        p.writeFile("f1db.db", cut("f1db-1988-1989.db"));
        p.services.files = &watching;
        p.windows = std::make_unique<ProgramWindows>(p.services);
        QVERIFY(p.start());
        const std::string copyPath = p.dirPath + "/f1db.db";
        QVERIFY(openHere(copyPath)); // the window reads it
        // Older races only: "Nothing to add", and the release is kept as the copy.
        p.writeFile("release.db", cut("f1db-2020-2021.db"));
        p.main().binding()->importFile(QString::fromStdString(p.dirPath + "/release.db"));
        QVERIFY2(p.boxes.last().find("Nothing to add") != std::string::npos, p.boxes.last().c_str());
        QCOMPARE(watching.copiesKept, 1);
        QVERIFY(!watching.openWhileReplaced);
        QVERIFY(openHere(copyPath)); // open again
        // The pages read the new copy, not the one it replaced.
        QStringList seasons;
        onChoices([&seasons](QDialog* dialog) {
            seasons = itemsOf(dialog->findChild<QComboBox*>(QStringLiteral("Season")));
            dialog->reject();
        });
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuRaceClassification")));
        QCOMPARE(seasons, (QStringList{QStringLiteral("2021"), QStringLiteral("2020")}));
    }
};

QTEST_MAIN(ReleaseWindowTest)
#include "release_window_test.moc"
