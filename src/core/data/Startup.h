#pragma once
// The whole start-up: settings location and reading, the embedded tables, the merge of
// the update file, the integrity checks, the derived lists, statistics, export files,
// the opening text and the drop-down contents. Run once per run of the program.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Version.h"
#include "core/data/Database.h"
#include "core/data/UpdateFile.h"
#include "core/platform/Platform.h"
#include "core/settings/Settings.h"

namespace velmora {

class IniStore;

// What the start-up reports while it runs. The desktop program shows it in the splash
// window and lets pending events be processed after each call.
class StartupProgress {
public:
    virtual ~StartupProgress() = default;
    // Once the options are read, before any data is loaded: the splash window appears
    // (and is hidden again at once when `visible` is false); its check box is cleared.
    virtual void begin(bool visible) { (void)visible; }
    virtual void status(const std::string& text, int percent) = 0;
    // The settings have been read and fitted to the screen: the main window applies them.
    virtual void settingsRead(const Settings& settings) { (void)settings; }
    // At the end, once the main window is filled: is the splash window's "Do Not Show
    // this screen again" ticked?
    virtual bool doNotShowAgain() { return false; }
    // At the end, once the main window is filled: the splash window is hidden.
    virtual void end() {}
};

// A list file the start-up writes beside the program: name and lines.
struct ExportFile {
    std::string name;
    std::vector<std::string> lines;
};

// The data steps of the start-up (built-in tables, update file, checks, derived lists,
// the export files' contents, the opening text), done ahead of time, on another thread,
// while the desktop program makes its windows.
struct PreparedStartup {
    std::string programDir; // the program directory they were done for
    std::string updatePath;
    bool usable = false; // no fatal error and no message: a message must come in its place
    std::unique_ptr<Database> db;
    std::vector<ExportFile> exports;
    std::vector<std::pair<std::string, int>> statuses; // what the steps reported, in order
    size_t exportsAt = 0;                              // the export files were ready before statuses[exportsAt]
    // The export files already written to programDir (usable steps only), with the
    // files that could not be, for the start-up's warning.
    bool exportsWritten = false;
    std::vector<std::string> exportFailures;
};
// The data steps for the program directory of `currentDir`. Reads files only; touches
// no settings and shows nothing.
PreparedStartup prepareStartupData(FileSystem& files, const std::string& currentDir);

// The settings location with its write test done ahead, for `currentDir`.
struct PreparedLocation {
    std::string currentDir;
    SettingsLocation location;
    bool launchRecorded = false; // "Last Launch" written as well
};
// What the desktop program does on another thread from the top of main(): the settings
// location with its write test (Velmora.INI's "Last Access") and the launch recorded
// ("Last Launch"), handed over through `located` as soon as they are done, then the
// data steps for its program directory and, when they went through without a
// message, the export files written.
PreparedStartup prepareStartup(FileSystem& files, IniStore& ini, const Clock& clock, const std::string& currentDir,
                               const std::function<void(const PreparedLocation&)>& located);

struct StartupEnvironment {
    std::string currentDir; // the process's current directory
    FileSystem* files = nullptr;
    IniStore* ini = nullptr;
    MessageBoxes* messages = nullptr;
    const Clock* clock = nullptr;
    StartupProgress* progress = nullptr; // may be null
    // The settings location found ahead (may be empty), taken when it was found for
    // `currentDir`; otherwise the start-up does the write test itself.
    std::function<std::optional<PreparedLocation>()> preparedLocation;
    // The data steps done ahead (may be empty). They are taken when they were done for
    // the program directory and update file the start-up settles on; otherwise the
    // start-up does them itself.
    std::function<PreparedStartup()> prepared;
    int screenWidth = 1920, screenHeight = 1080;
};

// Items and selections of the six drop-down boxes, in SEARCH key order.
struct SearchBoxes {
    std::array<std::vector<std::string>, kSearchBoxCount> items;
    std::array<int, kSearchBoxCount> selected{};
};

struct StartupResult {
    bool ok = false; // false: a fatal data error was shown; the program ends without saving
    std::unique_ptr<Database> db;
    Settings settings;
    SearchBoxes boxes;
};

StartupResult runStartup(const StartupEnvironment& env);

// The texts the start-up shows.
namespace startup_text {
inline constexpr const char* kCaption = "Velmora " VELMORA_VERSION_TEXT;
inline constexpr const char* kHelpStrip =
    "Click the 'Help' button at the bottom of the right hand panel any time to show this opening screen again.";
} // namespace startup_text

// ---- the pieces, for tests and for the benchmark

// Merges the update file into the lists; returns whether it was merged (its first race
// is of the season after the last embedded one).
bool mergeUpdateFile(Database& db, const UpdateFile& file);
// The same for the decoded lines of a file.
bool mergeUpdateLines(Database& db, const std::vector<std::string>& lines);
// The integrity report (empty when the data hang together).
std::string integrityReport(const Database& db);
// Seasons, names, win counts, season table and statistics, as start-up runs them.
// Fatal data errors are shown through `messages`; returns false after one.
// `exportFiles` (optional) receives the eight export files: name and lines.
bool deriveLists(Database& db, MessageBoxes& messages, StartupProgress* progress, std::vector<ExportFile>* exportFiles);

} // namespace velmora
