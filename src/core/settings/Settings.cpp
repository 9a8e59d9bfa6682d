/*
 * Reads and writes the program's settings through an IniStore, driven by the kSettingKeys table. A
 * key's type chooses how it is read or written, and its savedAt bits choose which save writes it.
 * Every operation opens the store, does its reads or writes and ends with close, whose result is
 * reported as success. resolveSettingsLocation picks the settings file by a write test in the
 * current folder and otherwise falls back to a per-user folder, which it seeds with files. Helpers
 * for the 37-character OptionsString, folder names, date text and screen layouts sit alongside.
 */
#include "core/settings/Settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/data/UpdateFile.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsTable.h"

#ifdef _WIN32
#include "core/platform/PlatformWindows.h"
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

constexpr std::uint32_t kMaxColour = 0xFFFFFF;

const SettingKey& headerKey(const char* key) { return settingKey("HEADER", key); }
const SettingKey& optionsKey() { return settingKey("OPTIONS", "Options"); }
// Default for a missing Options key: every option on.
const std::string kAllOptionsOn(Settings::kOptionsLength, '1');

// Writes the keys saved at any of the save points in `at` (table order).
void writeKeys(IniStore& ini, const Settings& s, unsigned at) {
    for (const SettingKey& k : kSettingKeys) {
        // savedAt is a bit set, so one key can belong to several save points.
        if ((k.savedAt & at) == 0) continue;
        switch (k.type) {
        case SettingType::Options: ini.writeString(k.section, k.key, s.options); break;
        case SettingType::Bool: ini.writeBool(k.section, k.key, k.get(s) != 0); break;
        case SettingType::Integer:
        case SettingType::Colour: ini.writeInteger(k.section, k.key, k.get(s)); break;
        case SettingType::Time:
        case SettingType::Text: break; // only the user sets them
        }
    }
}

// Ends a group of writes, passing on the reason when it fails.
bool finish(IniStore& ini, std::string* error) {
    std::string reason;
    // The writes take effect at close, so its result is the outcome of the whole group.
    if (ini.close(&reason)) return true;
    if (error) *error = reason;
    return false;
}

void writeLastLaunch(IniStore& ini, const Clock& clock) {
    const SettingKey& launch = headerKey("Last Launch");
    ini.writeString(launch.section, launch.key, dateTimeText(clock.now()));
}

std::string withoutTrailingSeparator(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

} // namespace

void Settings::setOption(Option o, bool on) {
    const int position = velmora::position(o);
    // A position outside 1 to kOptionsLength is ignored.
    if (position < 1 || position > kOptionsLength) return;
    // A short string is first padded by repairOptions, so the index below is always inside it.
    if (options.size() < static_cast<size_t>(kOptionsLength)) options = repairOptions(options);
    options[static_cast<size_t>(position - 1)] = on ? '1' : '0';
}

std::string repairOptions(const std::string& stored) {
    std::string options(Settings::kOptionsLength, '1');
    // Any character other than '0' or '1', and every missing position, becomes '1'. For example,
    // "01x" gives "011" followed by 34 more '1's. Text past 37 characters is dropped.
    for (size_t i = 0; i < options.size() && i < stored.size(); ++i)
        if (stored[i] == '0' || stored[i] == '1') options[i] = stored[i];
    return options;
}

std::string programDirectoryFor(const std::string& currentDir, bool windowsRules) {
    if (windowsRules) {
        if (currentDir.empty()) return ".\\";
        // Windows also takes '/' as a separator: a directory given in that form keeps it.
        char last = currentDir.back();
        // For example, "C:" stays "C:", while "C:\Data" becomes "C:\Data\".
        return (last == '\\' || last == ':' || last == '/') ? currentDir : currentDir + '\\';
    }
    if (currentDir.empty()) return "./";
    return currentDir.back() == '/' ? currentDir : currentDir + '/';
}

std::string fallbackDirectory() {
#ifdef _WIN32
    // The user's own local application-data folder, which no other user can read or
    // plant files in.
    std::string base = windows::localAppDataFolder();
    return base.empty() ? std::string() : base + "\\Velmora\\";
#else
    // The per-user data directory; never a directory shared with other users.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts. Otherwise HOME, then the user's password entry,
    // supply the home folder, each only when absolute. With neither, the result is empty.
    if (xdg && xdg[0] == '/') return withoutTrailingSeparator(xdg) + "/Velmora/";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    return withoutTrailingSeparator(home) + "/.local/share/Velmora/";
#endif
}

SettingsLocation resolveSettingsLocation(const std::string& currentDir, IniStore& ini, FileSystem& files,
                                         const Clock& clock) {
    SettingsLocation location;
    location.programDir = programDirectoryFor(currentDir);
    location.settingsFile = findFileIgnoringCase(files, location.programDir, kSettingsFileName);

    // The write test. A file that cannot be read also fails it, as close() then refuses
    // to replace the file.
    std::string unreadable;
    // The open's read error is kept, because an unreadable file makes close fail and that reason
    // is reported.
    ini.open(location.settingsFile, &unreadable);
    const SettingKey& access = headerKey("Last Access");
    ini.writeString(access.section, access.key, dateTimeText(clock.now()));
    // The file could be written, so the current folder stays the program folder.
    if (ini.close()) return location;
    location.unreadableSettings = unreadable;
    // A link planted in the file's place is said, naming it: the settings then go
    // elsewhere for a reason the user can do something about.
    if (unreadable.empty())
        if (std::optional<std::string> link = files.refusedLink(location.settingsFile))
            location.unreadableSettings = *link;

    location.programDir = fallbackDirectory();
    location.usingFallback = true;
    if (!location.programDir.empty()) {
        // The folder is created before anything is copied in. Old Windows files come first, then
        // the update file from the program folder; neither copy replaces a file already there.
        files.createDirectories(withoutTrailingSeparator(location.programDir));
#ifdef _WIN32
        copyOldFallbackFiles(files, kOldWindowsFallback, location.programDir);
#endif
        copyProgramUpdateFile(files, programDirectoryFor(currentDir), location.programDir);
    }
    // Looked up again so the name's case matches a settings file already in the fallback folder.
    location.settingsFile = findFileIgnoringCase(files, location.programDir, kSettingsFileName);
    return location;
}

std::vector<std::string> copyOldFallbackFiles(FileSystem& files, const std::string& oldDir, const std::string& newDir) {
    std::vector<std::string> copied;
    const std::string newSettings = findFileIgnoringCase(files, newDir, kSettingsFileName);
    const std::string oldSettings = findFileIgnoringCase(files, oldDir, kSettingsFileName);
    // Copies at most once: nothing happens when the new folder already has settings or the old one
    // has none.
    if (files.exists(newSettings) || !files.exists(oldSettings)) return copied;
    // The old settings file's own name, in its real case, as found by findFileIgnoringCase inside
    // oldDir.
    const std::string settingsName = oldSettings.substr(oldDir.size());
    std::vector<std::string> names = files.listFiles(oldDir);
    // The settings file goes last: until it is there, the next start copies again.
    names.erase(std::remove(names.begin(), names.end(), settingsName), names.end());
    names.push_back(settingsName);
    for (const auto& name : names) {
        // A name present in the new folder in any case is skipped.
        if (files.exists(findFileIgnoringCase(files, newDir, name))) continue; // never overwrite
        if (files.copyFile(oldDir + name, newDir + name)) copied.push_back(name);
    }
    return copied;
}

bool copyProgramUpdateFile(FileSystem& files, const std::string& programDir, const std::string& newDir) {
    const std::string target = findFileIgnoringCase(files, newDir, UpdateFile::kName);
    // Nothing is replaced. An existing target, or one notAFile reports, returns false, as does a
    // missing source.
    if (files.exists(target) || files.notAFile(target)) return false;
    const std::string source = findFileIgnoringCase(files, programDir, UpdateFile::kName);
    if (!files.exists(source) || files.notAFile(source)) return false;
    return files.copyFile(source, target);
}

std::string readOptionsOnly(IniStore& ini, const std::string& settingsFile) {
    ini.open(settingsFile);
    // A missing key means all options on; the result is then repaired to 37 characters.
    std::string stored = ini.readString(optionsKey().section, optionsKey().key, kAllOptionsOn);
    ini.close();
    return repairOptions(stored);
}

bool recordLaunch(IniStore& ini, const std::string& settingsFile, const Clock& clock, std::string* error) {
    ini.open(settingsFile);
    writeLastLaunch(ini, clock);
    return finish(ini, error);
}

const SettingKey& settingKey(const std::string& section, const std::string& key) {
    for (const SettingKey& k : kSettingKeys)
        if (section == k.section && key == k.key) return k;
    // Reached only for a section and key absent from kSettingKeys.
    throw std::logic_error("no setting " + section + "/" + key);
}

bool readStartupSettings(IniStore& ini, Settings& settings, int screenWidth, int screenHeight, const Clock& clock,
                         std::string* error, LastLaunch lastLaunch) {
    ini.open(settings.settingsFile);
    // Written in the same open and close group as the reads, so the one close saves it.
    if (lastLaunch == LastLaunch::Write) writeLastLaunch(ini, clock);

    for (const SettingKey& k : kSettingKeys) {
        switch (k.type) {
        case SettingType::Time: break;
        case SettingType::Text: settings.*k.text = ini.readString(k.section, k.key, ""); break;
        case SettingType::Options:
            settings.options = repairOptions(ini.readString(k.section, k.key, kAllOptionsOn));
            break;
        case SettingType::Bool: k.set(settings, ini.readBool(k.section, k.key, k.defaultValue != 0)); break;
        case SettingType::Integer: {
            // A main-window size defaults to a little less than a smaller screen (a size
            // of 0 or less counts as unknown).
            long long def = k.defaultValue;
            const int screen = k.cap == ScreenCap::Width ? screenWidth : k.cap == ScreenCap::Height ? screenHeight : 0;
            // For example, a default width of 1400 on a screen 1366 wide becomes 1350. A screen as
            // wide as the default or wider keeps the default.
            if (screen > 0 && screen < def) def = screen - 16;
            k.set(settings, ini.readInteger(k.section, k.key, static_cast<int>(def)));
            break;
        }
        case SettingType::Colour: {
            const int value = ini.readInteger(k.section, k.key, static_cast<int>(k.defaultValue));
            // A colour is a 24-bit value; anything else is not one the program wrote.
            k.set(settings, (value < 0 || static_cast<std::uint32_t>(value) > kMaxColour) ? k.defaultValue : value);
            break;
        }
        }
    }
    return finish(ini, error);
}

bool saveOnExit(IniStore& ini, const Settings& settings, bool mainWindowNormal, std::string* error) {
    ini.open(settings.settingsFile);
    // Keys marked SavedAtExitIfNormal are written only when the main window is normal, so a
    // maximised or minimised size does not replace the saved one.
    writeKeys(ini, settings, SavedAtExit | (mainWindowNormal ? SavedAtExitIfNormal : 0u));
    return finish(ini, error);
}

bool saveOptions(IniStore& ini, const Settings& settings, std::string* error) {
    ini.open(settings.settingsFile);
    writeKeys(ini, settings, SavedWithOptions);
    return finish(ini, error);
}

bool savePreferences(IniStore& ini, const Settings& settings, std::string* error) {
    ini.open(settings.settingsFile);
    writeKeys(ini, settings, SavedWithPreferences);
    return finish(ini, error);
}

Geometry readWindowGeometry(IniStore& ini, const Settings& settings, const std::string& section,
                            const Geometry& defaults, bool withSize) {
    // Without withSize, width and height keep the defaults' values.
    Geometry g = defaults;
    ini.open(settings.settingsFile);
    g.left = ini.readInteger(section, "Left", defaults.left);
    g.top = ini.readInteger(section, "Top", defaults.top);
    if (withSize) {
        g.width = ini.readInteger(section, "Width", defaults.width);
        g.height = ini.readInteger(section, "Height", defaults.height);
    }
    ini.close();
    return g;
}

bool writeWindowGeometry(IniStore& ini, const Settings& settings, const std::string& section, const WindowState& state,
                         bool withSize, std::string* error) {
    // Returns success without opening the store.
    if (!state.normal) return true; // a minimised or maximised window keeps its saved place
    ini.open(settings.settingsFile);
    ini.writeInteger(section, "Left", state.geometry.left);
    ini.writeInteger(section, "Top", state.geometry.top);
    if (withSize) {
        ini.writeInteger(section, "Width", state.geometry.width);
        ini.writeInteger(section, "Height", state.geometry.height);
    }
    return finish(ini, error);
}

Geometry readWindowGeometry(IniStore& ini, const Settings& settings, WindowPlace place) {
    const WindowPlaceDef& def = windowPlace(place);
    return readWindowGeometry(ini, settings, def.section, def.defaults, def.readSize);
}

bool writeWindowGeometry(IniStore& ini, const Settings& settings, WindowPlace place, const WindowState& state,
                         std::string* error) {
    const WindowPlaceDef& def = windowPlace(place);
    return writeWindowGeometry(ini, settings, def.section, state, def.writeSize, error);
}

std::string dateTimeText(const DateTime& when) {
    // Fields are zero-padded (two digits, four for the year), and snprintf keeps the text within
    // the 64-byte buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", when.day, when.month, when.year, when.hour,
                  when.minute, when.second);
    return text;
}

int savedSearchIndex(int stored, int itemCount) {
    // Gives -1 for an empty list. A stored index outside the list falls back to the first item: 7
    // with 5 items gives 0.
    if (itemCount <= 0) return -1;
    if (stored < 0 || stored >= itemCount) return 0;
    return stored;
}

std::optional<ScreenLayout> screenLayoutFor(int monitorWidth) {
    // Only these two monitor widths have a preset layout; any other gives none.
    if (monitorWidth == 1920) return ScreenLayout{{8, 8, 1374, 861}, 420, 293, 400, 400, 244, 644, 641, 844};
    if (monitorWidth == 2736) return ScreenLayout{{8, 8, 2723, 1696}, 840, 586, 800, 800, 484, 1285, 1310, 1710};
    return std::nullopt;
}

void applyScreenLayout(const ScreenLayout& layout, Settings& settings) {
    // Replaces the stored main-window place and the four list widths as they are, without fitting
    // them.
    settings.form1 = layout.mainWindow;
    settings.lb2 = layout.lb2;
    settings.lb3 = layout.lb3;
    settings.lb5 = layout.lb5;
    settings.lb6 = layout.lb6;
}

} // namespace velmora
