#pragma once
// The one way to make the program's context for a test: the services a run of the program
// reaches (a file system, the settings file over it, message boxes, a clock, the printer,
// the clipboard and the shell) held together as recording fakes, and the environments the
// start-up and the main window's model take, filled from them. Files in memory and a fixed
// clock by default; a test on a real folder takes LocalFileSystem and SystemClock. The
// windows' context is filled from it by windowContext (support/WindowContext.h). Used by
// the core tests, the window tests and the fuzz targets (no GoogleTest and no Qt here).

#include <string>

#include "core/data/Startup.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/ui/MainModel.h"
#include "support/Fakes.h"

namespace velmora::testing {

constexpr const char* kProgramDir = "/velmora/";

// The start-up's environment over the given services, run from `currentDir`.
inline StartupEnvironment startupEnvironment(FileSystem& files, IniStore& ini, MessageBoxes& messages,
                                             const Clock& clock, const std::string& currentDir,
                                             StartupProgress* progress = nullptr) {
    StartupEnvironment env;
    env.currentDir = currentDir;
    env.files = &files;
    env.ini = &ini;
    env.messages = &messages;
    env.clock = &clock;
    env.progress = progress;
    return env;
}

template <typename Files = MemoryFileSystem, typename Time = FixedClock>
struct ProgramContext {
    ProgramContext() { placeAt(kProgramDir); }
    ProgramContext(const ProgramContext&) = delete; // the settings file and environments point into it
    ProgramContext& operator=(const ProgramContext&) = delete;

    // The program's folder (ending in its separator), and the settings file in it.
    void placeAt(const std::string& dir) {
        programDir = dir;
        settings.programDir = dir;
        settings.settingsFile = dir + kSettingsFileName;
    }

    StartupEnvironment startupEnvironment(StartupProgress* progress = nullptr) {
        return testing::startupEnvironment(files, ini, boxes, clock, programDir, progress);
    }
    StartupResult start() { return runStartup(startupEnvironment()); }

    // The main window's model environment; `host` stands for the other windows.
    ui::MainModelEnvironment modelEnvironment(ui::MainWindowHost* host = nullptr) {
        ui::MainModelEnvironment env;
        env.messages = &boxes;
        env.files = &files;
        env.ini = &ini;
        env.clock = &clock;
        env.shell = &shell;
        env.clipboard = &clipboard;
        env.host = host;
        return env;
    }

    std::string programDir;
    Files files;
    IniFileStore ini{files};
    RecordingMessages boxes;
    Time clock;
    RecordingPrinter printer;
    RecordingClipboard clipboard;
    RecordingShell shell;
    Settings settings;
};

} // namespace velmora::testing
