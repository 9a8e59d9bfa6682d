// Newer results in the main window: "Import Results..." with its preview and Cancel,
// "Check for New Results" downloading from a server the test starts on 127.0.0.1 without
// blocking the window, and "Reload" (F5) bringing the new races on screen.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

#include "GuiTestBase.h"
#include "ProgramFixture.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramStart.h"
#include "support/TriggerControl.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

// Reads the zip fixture from the source tree. The same bytes feed the local imports and the test
// HTTP server.
std::string fixtureZip() { return velmora::testing::readSourceFile("tests/import/data/f1db-sqlite.zip"); }

// Presses a button of the import preview once it is up.
void answerPreview(const char* button) {
    // singleShot(0) runs the lambda on a later turn of the event loop. That includes the preview's
    // own modal loop, which starts inside importFile. If no visible ImportPreview with that button
    // exists yet, the lambda schedules itself again, polling once per loop turn until it can
    // click.
    QTimer::singleShot(0, [button] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ImportPreview") && w->isVisible())
                if (auto* b = w->findChild<QPushButton*>(QLatin1String(button))) return b->click();
        answerPreview(button); // not up yet
    });
}

// The season list is combo box 6. findText returns -1 when the season is missing, so this is true
// only if that season was loaded.
bool seasonsHold(Program& p, const char* season) { return p.main().comboBox(6)->findText(QLatin1String(season)) >= 0; }

} // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }

    // update.txt is written only after the start, so 2026 is missing until Reload reads the
    // directory again. The driver chosen before the reload must still be selected afterwards, and
    // his wins page must grow, not be replaced by the opening screen.
    void reloadBringsTheNewRacesOnScreenWithTheSamePage() {
        Program p;
        QVERIFY(p.start());
        QVERIFY(!seasonsHold(p, "2026"));
        p.choose(1, QStringLiteral("Hamilton Lewis"));
        p.click("Button2");
        const int before = p.find<QPlainTextEdit>("Memo2")->document()->blockCount();
        p.writeFile("update.txt", exampleUpdateFile());
        auto* reload = p.main().findChild<QAction*>(QStringLiteral("MenuReload"));
        QVERIFY(reload);
        QCOMPARE(reload->shortcut(), QKeySequence(Qt::Key_F5));
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuReload")));
        QVERIFY(seasonsHold(p, "2026"));
        // The same driver's wins, now with his later ones.
        QVERIFY2(p.memo2Line(0).startsWith(QLatin1String("Displaying race wins only for driver")),
                 qPrintable(p.memo2Line(0)));
        QVERIFY(p.find<QPlainTextEdit>("Memo2")->document()->blockCount() > before);
        QCOMPARE(p.main().comboBox(1)->currentText(), QStringLiteral("Hamilton Lewis"));
        QVERIFY(p.boxes.shown.empty());
    }

    // The message box answers are consumed in order. Cancel writes no update.txt and shows no box.
    // Import is followed by one Yes to the reload offer, after which 2026 is on screen. Importing
    // the same zip a third time finds no new races and reports "Nothing to add".
    void importShowsWhatWillBeAddedAndCancelWritesNothing() {
        Program p;
        QVERIFY(p.start());
        p.writeFile("release.zip", fixtureZip());
        answerPreview("CancelButton");
        p.main().binding()->importFile(QString::fromStdString(p.dirPath + "/release.zip"));
        QVERIFY(!QFile::exists(QString::fromStdString(p.dirPath + "/update.txt")));
        QVERIFY(p.boxes.shown.empty());

        answerPreview("ImportButton");
        p.boxes.answers.push_back(Button::Yes); // reload now
        p.main().binding()->importFile(QString::fromStdString(p.dirPath + "/release.zip"));
        QVERIFY(QFile::exists(QString::fromStdString(p.dirPath + "/update.txt")));
        QVERIFY(seasonsHold(p, "2026"));
        // A second import has nothing to add, and says so.
        p.main().binding()->importFile(QString::fromStdString(p.dirPath + "/release.zip"));
        QVERIFY2(p.boxes.last().find("Nothing to add") != std::string::npos, p.boxes.last().c_str());
    }

    void aBadFileGivesAMessageAndWritesNothing() {
        Program p;
        QVERIFY(p.start());
        // Keeping only the first 5000 bytes leaves an incomplete archive. The import must report
        // it as damaged and write no update.txt.
        p.writeFile("broken.zip", fixtureZip().substr(0, 5000));
        p.main().binding()->importFile(QString::fromStdString(p.dirPath + "/broken.zip"));
        QVERIFY2(p.boxes.last().find("damaged") != std::string::npos, p.boxes.last().c_str());
        QVERIFY(!QFile::exists(QString::fromStdString(p.dirPath + "/update.txt")));
    }

    // Velmora.INI is written before the start so the import source points at the local server. The
    // preview click and the Yes answer are queued first, because they are needed only after the
    // download ends. downloading() is still true right after the trigger returns, which shows the
    // command did not wait for the download. The QTRY checks then allow up to 20 seconds.
    void checkForNewResultsDownloadsWithoutBlockingTheWindow() {
        velmora::testing::LocalHttpServer server(fixtureZip());
        Program p;
        p.writeFile("Velmora.INI", "[IMPORT]\r\nSource=" + server.url("/f1db-sqlite.zip") + "\r\n");
        QVERIFY(p.start());
        answerPreview("ImportButton");
        p.boxes.answers.push_back(Button::Yes);
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuCheckForNewResults")));
        // The command came back at once: the download runs while the window takes events.
        QVERIFY(p.main().binding()->downloading());
        QVERIFY(p.main().findChild<QWidget*>(QStringLiteral("DownloadProgress")));
        QTRY_VERIFY_WITH_TIMEOUT(!p.main().binding()->downloading(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(seasonsHold(p, "2026"), 20000);
        QVERIFY(QFile::exists(QString::fromStdString(p.dirPath + "/update.txt")));
    }

    void aBrokenDownloadSaysWhatWentWrong() {
        velmora::testing::LocalHttpServer server(fixtureZip());
        Program p;
        // The server has nothing at /missing, so the failed download's message must contain the
        // HTTP status 404, and no update file may be left behind.
        p.writeFile("Velmora.INI", "[IMPORT]\r\nSource=" + server.url("/missing") + "\r\n");
        QVERIFY(p.start());
        QVERIFY(velmora::testing::triggerControl(p.main(), QStringLiteral("MenuCheckForNewResults")));
        QTRY_VERIFY_WITH_TIMEOUT(!p.main().binding()->downloading(), 20000);
        QVERIFY2(p.boxes.last().find("404") != std::string::npos, p.boxes.last().c_str());
        QVERIFY(!QFile::exists(QString::fromStdString(p.dirPath + "/update.txt")));
    }
};

QTEST_MAIN(ImportWindowTest)
#include "import_window_test.moc"
