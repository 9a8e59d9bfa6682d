/*
 * Drives the main window through a fixed set of pages and saves a picture of each, but only when
 * VELMORA_SCREENSHOTS names a directory. The run starts 300 ms after the call. It picks the driver
 * named by VELMORA_SCREENSHOT_DRIVER, or a fixed default, in combo box 1, and grabs each page once
 * settle() has let the event loop run. The program then exits with 0 if every picture was written
 * and 1 otherwise.
 */
#include "gui/ui/ScreenshotRun.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "gui/ui/MainWindow.h"
#include "gui/ui/MainWindowBinding.h"

namespace velmora::gui {

namespace {

// Runs the event loop, up to 20 ms per pass, until at least the given time has gone by, so
// layouts, paints and timers catch up before a grab.
void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Waits 400 ms, then grabs the window as drawn and writes it as name in dir, in the format the
// extension names; the outcome goes to stderr either way.
bool save(MainWindow& window, const QDir& dir, const char* name) {
    settle(400);
    const QString path = dir.filePath(QString::fromLatin1(name));
    const bool ok = window.grab().save(path);
    std::fprintf(stderr, "velmora screenshots: %s %s\n", qPrintable(path), ok ? "saved" : "could not be saved");
    return ok;
}

} // namespace

void startScreenshotRunIfAsked(MainWindow& window) {
    const char* target = std::getenv("VELMORA_SCREENSHOTS");
    // An unset or empty variable means no run at all.
    if (!target || !*target) return;
    const QString directory = QString::fromLocal8Bit(target);
    const char* driver = std::getenv("VELMORA_SCREENSHOT_DRIVER");
    const QString driverName = QString::fromLocal8Bit(driver && *driver ? driver : "Senna Ayrton");
    // With the window as the timer's context, the lambda is not run if the window is destroyed
    // first.
    QTimer::singleShot(300, &window, [&window, directory, driverName] {
        QDir dir(directory);
        dir.mkpath(QStringLiteral("."));
        // Every race first: with VELMORA_TIMING set this logs how long the page takes.
        window.trigger(ui::Control::Button11);
        settle(200);
        QComboBox* drivers = window.comboBox(1);
        const int index = drivers->findText(driverName);
        // A driver name not in the list leaves the current choice as it is.
        if (index >= 0) window.binding()->boxChosen(1, index);
        window.trigger(ui::Control::Button2);
        // Each save stands first in its && so a failed picture does not skip the later ones, while
        // ok keeps any failure.
        bool ok = save(window, dir, "main-coloured.png");
        window.trigger(ui::Control::Button16);
        ok = save(window, dir, "win-tables.png") && ok;
        // With a kept F1DB release: a race's classification, the 2021 standings and the
        // wins leaderboard.
        ui::MainModel* model = window.binding()->model();
        if (model && model->state().releaseAvailable) {
            ui::ReleaseChoices choices;
            choices.raceSeason = 2021;
            choices.raceRound = 22;
            choices.standingsSeason = 2021;
            const std::pair<ui::Command, const char*> pages[] = {
                {ui::Command::RaceClassification, "race-classification.png"},
                {ui::Command::SeasonStandings, "standings-2021.png"},
                {ui::Command::Leaderboards, "leaders-wins.png"}};
            for (const auto& [command, name] : pages) {
                model->showReleasePage(command, choices);
                ok = save(window, dir, name) && ok;
            }
        }
        // Ends without the save on Exit.
        QCoreApplication::exit(ok ? 0 : 1);
    });
}

} // namespace velmora::gui
