// The program's start: the main window and the splash window made (the other windows
// when first wanted), the main window shown (its first showing runs the start-up with
// the splash window), then the event loop.
//
// The same source makes velmora-measured, the build the benchmarks and the screenshot
// script run (VELMORA_MEASURED): it adds the launch and All races probes
// (VELMORA_LAUNCH_PROBE, VELMORA_ALL_RACES_PROBE), the timings (VELMORA_TIMING) and the
// picture run (VELMORA_SCREENSHOTS). The velmora users install has none of them.
#include <QApplication>
#include <QDir>
#include <QImageReader>

#ifdef VELMORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <future>
#include <optional>
#include <string>

#include "core/data/Startup.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "gui/platform/AppContext.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/ProgramStyle.h"
#include "gui/platform/QtPlatform.h"
#include "gui/resources/Artwork.h"
#include "gui/ui/ProgramWindows.h"

#ifdef VELMORA_MEASURED
#include <QAbstractScrollArea>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

#include "gui/platform/LaunchProbe.h"
#include "gui/ui/MainWindowBinding.h"
#include "gui/ui/ScreenshotRun.h"

namespace {

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::string(value) != "0";
}

} // namespace
#endif

int main(int argc, char* argv[]) {
#ifdef VELMORA_MEASURED
    QElapsedTimer launch;
    launch.start();
#endif
    // The start-up's file work needs no window: the settings location with its write
    // test, the data steps and the export files are done on another thread while Qt
    // starts and the windows are made; the start-up takes each when it fits.
    velmora::LocalFileSystem aheadFiles;
    velmora::IniFileStore aheadIni(aheadFiles);
    velmora::SystemClock aheadClock;
    std::promise<std::optional<velmora::PreparedLocation>> locatedAhead;
    std::future<std::optional<velmora::PreparedLocation>> location = locatedAhead.get_future();
    std::future<velmora::PreparedStartup> ahead = std::async(std::launch::async, [&] {
        bool located = false;
        try {
            return velmora::prepareStartup(aheadFiles, aheadIni, aheadClock, velmora::currentDirectory(),
                                           [&](const velmora::PreparedLocation& where) {
                                               locatedAhead.set_value(where);
                                               located = true;
                                           });
        } catch (...) {
            if (!located) locatedAhead.set_value(std::nullopt);
            return velmora::PreparedStartup{}; // the start-up does the rest itself
        }
    });
#ifdef VELMORA_HAVE_FONTCONFIG
    // The font configuration (its files parsed, its caches read) is loaded on another
    // thread while Qt connects to the display; Qt's font database then finds it loaded.
    std::future<void> fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
#endif
#ifdef VELMORA_MEASURED
    const bool timing = environmentSet("VELMORA_TIMING");
    auto phase = [&](const char* what) {
        if (timing) std::fprintf(stderr, "velmora timing: %s at %.1f ms\n", what, launch.nsecsElapsed() / 1.0e6);
    };
#else
    auto phase = [](const char*) {};
#endif
    // The menu bar stays in the main window on every desktop: the window's layout and
    // its fit to the screen count it in, and no desktop menu service is asked at start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
#ifdef VELMORA_HAVE_FONTCONFIG
    // Done by now as a rule; were it not, Qt's first font would load it a second time.
    fontConfiguration.wait();
#endif
    velmora::gui::installProgramStyle();
    phase("application");
    velmora::gui::ensureArtwork();
    // Qt loads its image plugins the first time it reads a picture file (the style's
    // frame pictures, in the first paint): they are loaded on another thread while the
    // windows are made.
    std::future<void> imagePlugins = std::async(std::launch::async, [] {
        QImageReader reader(QStringLiteral(":/velmora/about.png"));
        reader.canRead();
    });
    QApplication::setWindowIcon(velmora::gui::applicationIcon());

    velmora::LocalFileSystem files;
    velmora::IniFileStore ini(files);
    velmora::SystemClock clock;
    velmora::gui::DesktopPlatform platform;
    velmora::Settings settings;
    velmora::gui::AppContext context;
    context.settings = &settings;
    context.ini = &ini;
    platform.fill(context);

    velmora::gui::MainWindowServices services;
    services.context = &context;
    services.files = &files;
    services.clock = &clock;
    services.currentDir = QDir::toNativeSeparators(QDir::currentPath()).toStdString();
    // Taken once: a later start-up does the steps itself.
    services.preparedLocation = [&location] {
        return location.valid() ? location.get() : std::optional<velmora::PreparedLocation>{};
    };
    services.prepared = [&ahead] { return ahead.valid() ? ahead.get() : velmora::PreparedStartup{}; };
    services.buildWhenStarting = true;

    phase("platform");
    velmora::gui::ProgramWindows windows(services);
    velmora::gui::MainWindow& main = *windows.form1;
    phase("main and splash windows created");
#ifdef VELMORA_MEASURED
    if (timing)
        main.binding()->setCommandTimer([](const QString& control, qint64 ranMs, qint64 shownMs) {
            std::fprintf(stderr, "velmora timing: %s ran in %lld ms, on show after %lld ms\n", qPrintable(control),
                         static_cast<long long>(ranMs), static_cast<long long>(shownMs));
        });
    QObject::connect(&main, &velmora::gui::MainWindow::startupFinished, &main, [&](bool ok) {
        if (timing && ok)
            std::fprintf(stderr, "velmora timing: start-up %lld ms, main window usable %lld ms after launch\n",
                         static_cast<long long>(main.startupMilliseconds()), static_cast<long long>(launch.elapsed()));
        if (ok) velmora::gui::startScreenshotRunIfAsked(main);
    });
#endif

    // The start-up runs before the main window is shown: the splash window is the first
    // thing on screen, and the main window appears with its boxes filled. A fatal data
    // error at start-up ends the program with a failure code.
    if (!main.startAndShow()) return 1;
    phase("main window shown");
#ifdef VELMORA_MEASURED
    if (velmora::launch::probeWanted()) new velmora::launch::LaunchProbe(main, launch, "velmora");
    if (velmora::launch::allRacesProbeWanted()) {
        // The coloured page's box when the coloured display is chosen, else the plain one.
        const bool coloured = velmora::gui::colouredChosen(settings.options);
        QWidget* box = main.findChild<QWidget*>(QString::fromLatin1(coloured ? "RichEdit1" : "Memo2"));
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) box = area->viewport();
        if (box)
            new velmora::launch::PaintProbe(*box, "All races",
                                            [&main] { main.trigger(velmora::ui::Control::Button11); });
    }
#endif
    const int result = app.exec();
    return main.startupFailed() ? 1 : result;
}
