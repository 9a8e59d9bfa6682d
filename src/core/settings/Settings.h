#pragma once
// The settings held in memory for the whole run, the settings file's location, and
// the save points. The file itself is reached through IniStore (settings/IniFile.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/Platform.h"
#include "core/settings/Colour.h"
#include "core/settings/Options.h"

namespace velmora {

class IniStore;

// The seven display colours, in the order the preferences window lists them.
enum class Colour { Results = 0, DriverWins, TeamWins, EngineWins, DriverChamps, TeamChamps, EngineChamps };
constexpr int kColourCount = 7;

// The six drop-down boxes of the main window (ComboBox1 to ComboBox6), in SEARCH key
// order; the value is the box's index from 0.
enum class SearchBox { Driver = 0, Team, Engine, Circuit, Venue, Season };
constexpr int kSearchBoxCount = 6;
constexpr int index(SearchBox box) { return static_cast<int>(box); }
constexpr SearchBox kSearchBoxes[kSearchBoxCount] = {SearchBox::Driver,  SearchBox::Team,  SearchBox::Engine,
                                                     SearchBox::Circuit, SearchBox::Venue, SearchBox::Season};

struct Geometry {
    int left = 8, top = 8, width = 0, height = 0;
};

// Position and size of one window, as a FORMn section holds it.
struct WindowState {
    Geometry geometry;
    bool normal = true; // neither minimised nor maximised
};

struct Settings {
    static constexpr int kOptionsLength = velmora::kOptionsLength;

    std::string programDir;   // with its trailing separator
    std::string settingsFile; // programDir + "Velmora.INI"
    bool usingFallback = false;

    std::string options = std::string(kOptionsLength, '1'); // the OptionsString
    // Where "Check for New Results" downloads F1DB's release from ([IMPORT] Source=, set
    // by the user; empty: F1DB's latest release).
    std::string importSource;
    bool allowHyperlink = true;
    int printLines = 200;
    std::array<int, kSearchBoxCount> search{}; // saved item indices, -1 = no selection
    std::array<std::uint32_t, kColourCount> colours{colour::ResultsDefault, colour::TableDefault, colour::TableDefault,
                                                    colour::TableDefault,   colour::TableDefault, colour::TableDefault,
                                                    colour::TableDefault};

    // FORM1: the main window and the widths of its four resizable lists.
    Geometry form1{8, 8, 1370, 861};
    int lb2 = 420, lb3 = 293, lb5 = 400, lb6 = 400;

    // The option's position is '1'.
    bool option(Option o) const { return optionOn(options, o); }
    void setOption(Option o, bool on);
    // The readers whose meaning is inverted or shared.
    bool coloured() const { return !option(Option::PlainText); } // position 17 is not '1'
    bool courier() const { return option(Option::Courier); }     // Courier New, else Arial
    bool smallToolBar() const { return option(Option::SmallToolBar); }
    bool landscape() const { return option(Option::Landscape); }
    bool showSplash() const { return option(Option::Splash); }
    std::uint32_t colour(Colour c) const { return colours[static_cast<size_t>(c)]; }
};

// Brings a stored OptionsString to 37 characters of '0' and '1': missing or bad
// positions take their default '1'.
std::string repairOptions(const std::string& stored);

// The settings file's location and the directory where the program keeps its files.
struct SettingsLocation {
    std::string programDir;
    std::string settingsFile;
    bool usingFallback = false;
    // Why the program directory's settings file, which is there, could not be read or is
    // not written (a link the program does not follow: the reason names it); it is then
    // left as it is and the fallback used. Empty otherwise.
    std::string unreadableSettings;
};

constexpr const char* kSettingsFileName = "Velmora.INI";

// The program directory for a current directory: with one separator appended unless
// it already ends in one. Windows rules append a backslash; a trailing backslash, '/'
// (which Windows also takes as a separator) or colon (a bare drive such as "C:") counts
// as an end; elsewhere the separator is '/'. An empty
// text means the current directory itself.
#ifdef _WIN32
constexpr bool kWindowsPaths = true;
#else
constexpr bool kWindowsPaths = false;
#endif
std::string programDirectoryFor(const std::string& currentDir, bool windowsRules = kWindowsPaths);

// The first thing the start-up does: the program directory from the current directory, the write
// test (HEADER/Last Access), and on failure the per-user fallback directory (created).
// The write test is not repeated in the fallback directory.
SettingsLocation resolveSettingsLocation(const std::string& currentDir, IniStore& ini, FileSystem& files,
                                         const Clock& clock);

// The per-user fallback directory, with its trailing separator: on Windows
// %LOCALAPPDATA%\Velmora\ (the known folder LocalAppData), elsewhere
// $XDG_DATA_HOME/Velmora/ or ~/.local/share/Velmora/. Empty when the user's folder
// cannot be found.
std::string fallbackDirectory();

// The folder that earlier Windows versions fell back to, shared by every user of the
// machine.
constexpr const char* kOldWindowsFallback = "c:\\Temp\\Tavrix\\Velmora\\";

// Carries a user's files over from the old shared fallback folder into the new one, once:
// only while `newDir` has no settings file and `oldDir` has one. Every plain file of the
// old folder that the new one lacks is copied (nothing is overwritten), the settings file
// last, so that a copy cut short is taken up again at the next start. Both directories
// end in their separator. Returns the names copied, in order. The Windows start-up calls
// it when it falls back.
std::vector<std::string> copyOldFallbackFiles(FileSystem& files, const std::string& oldDir, const std::string& newDir);

// Gives the fallback folder `newDir` the update file of the program directory `programDir`
// that could not be written (an installed program's folder under C:\Program Files holds
// the update file it shipped with), when `newDir` has none: the user then starts with the
// same results as in the program directory. A user's own update file, or anything else
// standing at its name, is never replaced. Both directories end in their separator.
// Returns whether a file was copied.
bool copyProgramUpdateFile(FileSystem& files, const std::string& programDir, const std::string& newDir);

// OPTIONS/Options alone (repaired, see repairOptions): the start-up reads it first, to
// know whether to show the splash window.
std::string readOptionsOnly(IniStore& ini, const std::string& settingsFile);

// The start-up's reading of the settings: writes HEADER/Last Launch, then reads FORM1, OPTIONS, PRINT, SEARCH
// and COLOURS in that order. The FORM1 width and height defaults depend on the screen
// size (a size of 0 or less counts as unknown). Every value is filled even when the
// Last Launch write fails; the result then is false with the reason.
// With LastLaunch::Written the start-up has already recorded the launch (recordLaunch)
// and the file is only read.
enum class LastLaunch { Write, Written };
bool readStartupSettings(IniStore& ini, Settings& settings, int screenWidth, int screenHeight, const Clock& clock,
                         std::string* error = nullptr, LastLaunch lastLaunch = LastLaunch::Write);
// Writes the launch time ("Last Launch") to the settings file on its own, as the start-up
// does ahead of reading the settings; false with the reason when it cannot be written.
bool recordLaunch(IniStore& ini, const std::string& settingsFile, const Clock& clock, std::string* error = nullptr);

// The save points. Each returns false with a reason when the file cannot be written.
bool saveOnExit(IniStore& ini, const Settings& settings, bool mainWindowNormal, std::string* error = nullptr);
bool saveOptions(IniStore& ini, const Settings& settings, std::string* error = nullptr);
bool savePreferences(IniStore& ini, const Settings& settings, std::string* error = nullptr);

// A secondary window's FORMn keys ("FORM2" ... "FORM10"). Reads fill the defaults
// given; writes happen only when the window is in the normal state.
Geometry readWindowGeometry(IniStore& ini, const Settings& settings, const std::string& section,
                            const Geometry& defaults, bool withSize);
bool writeWindowGeometry(IniStore& ini, const Settings& settings, const std::string& section, const WindowState& state,
                         bool withSize, std::string* error = nullptr);

// The HEADER date-time text ("dd/mm/yyyy hh:mm:ss").
std::string dateTimeText(const DateTime& when);

// The item to select in a drop-down box of `itemCount` items for a saved SEARCH index:
// a stored -1 (or any negative value) and an index at or beyond the end give 0; an
// empty box gives -1 (no selection).
int savedSearchIndex(int stored, int itemCount);

// The main window's layout on the two monitor widths it knows (1920 and 2736 pixels);
// it replaces the FORM1 values read at start-up for that run.
struct ScreenLayout {
    Geometry mainWindow;
    int lb2 = 0, lb3 = 0, lb5 = 0, lb6 = 0; // ListBox2, ListBox3, ListBox5, ListBox6 widths
    int label4Left = 0, label5Left = 0;
    int form3Width = 0, form3Height = 0; // the preferences window
};
// nullopt for every other width.
std::optional<ScreenLayout> screenLayoutFor(int monitorWidth);
// Takes the layout's main-window geometry and list widths into the settings, so that
// the next Exit saves them.
void applyScreenLayout(const ScreenLayout& layout, Settings& settings);

} // namespace velmora
