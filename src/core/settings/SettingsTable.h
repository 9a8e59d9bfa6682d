#pragma once
// Every key of the settings file (Velmora.INI), declared once: its section, key, type,
// default, the Settings member that holds it and the save points that write it. The
// start-up reads the keys in table order and the save points write them in table order,
// so a new setting is one row here (and its member in Settings). The windows' places
// (the FORMn sections) are the second table below.

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/settings/Settings.h"

namespace velmora {

enum class SettingType {
    Integer, // a whole number
    Bool,    // "1" / "0"
    Colour,  // a 24-bit colour as a whole number; any other number reads as the default
    Options, // the OptionsString, repaired to 37 characters '0' and '1'
    Time,    // a date-time text the program writes and never reads back
};

// The save points that write a key (or them together).
enum SavePoint : unsigned {
    SavedNever = 0,
    SavedAtExit = 1,          // saveOnExit
    SavedAtExitIfNormal = 2,  // saveOnExit, only while the main window is in the normal state
    SavedWithOptions = 4,     // saveOptions (the options changed from the main window)
    SavedWithPreferences = 8, // savePreferences (the preferences window's OK)
};

// The default of a main-window size key that the screen size caps (see readStartupSettings).
enum class ScreenCap { None, Width, Height };

struct SettingKey {
    const char* section;
    const char* key;
    SettingType type;
    long long defaultValue; // Integer, Bool and Colour keys; Options default to all '1'
    unsigned savedAt;       // SavePoint bits
    ScreenCap cap;
    // The Settings member (Integer, Bool, Colour keys); nullptr for Options and Time keys.
    long long (*get)(const Settings&);
    void (*set)(Settings&, long long);
};

// Reads and writes one numeric member of Settings.
#define VELMORA_SETTING_FIELD(member)                                                                                  \
    [](const Settings& s) -> long long { return static_cast<long long>(s.member); },                                   \
        [](Settings& s, long long v) { s.member = static_cast<std::remove_reference_t<decltype(s.member)>>(v); }
#define VELMORA_NO_FIELD nullptr, nullptr

// clang-format off
inline constexpr SettingKey kSettingKeys[] = {
    {"HEADER",  "Last Access",     SettingType::Time,    0,        SavedNever,                          ScreenCap::None,   VELMORA_NO_FIELD},
    {"HEADER",  "Last Launch",     SettingType::Time,    0,        SavedNever,                          ScreenCap::None,   VELMORA_NO_FIELD},
    {"FORM1",   "Left",            SettingType::Integer, 8,        SavedAtExitIfNormal,                 ScreenCap::None,   VELMORA_SETTING_FIELD(form1.left)},
    {"FORM1",   "Top",             SettingType::Integer, 8,        SavedAtExitIfNormal,                 ScreenCap::None,   VELMORA_SETTING_FIELD(form1.top)},
    {"FORM1",   "Width",           SettingType::Integer, 1370,     SavedAtExitIfNormal,                 ScreenCap::Width,  VELMORA_SETTING_FIELD(form1.width)},
    {"FORM1",   "Height",          SettingType::Integer, 861,      SavedAtExitIfNormal,                 ScreenCap::Height, VELMORA_SETTING_FIELD(form1.height)},
    {"FORM1",   "LB2",             SettingType::Integer, 420,      SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(lb2)},
    {"FORM1",   "LB3",             SettingType::Integer, 293,      SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(lb3)},
    {"FORM1",   "LB5",             SettingType::Integer, 400,      SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(lb5)},
    {"FORM1",   "LB6",             SettingType::Integer, 400,      SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(lb6)},
    {"OPTIONS", "Allow Hyperlink", SettingType::Bool,    1,        SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(allowHyperlink)},
    {"OPTIONS", "Options",         SettingType::Options, 0,        SavedAtExit | SavedWithOptions | SavedWithPreferences, ScreenCap::None, VELMORA_NO_FIELD},
    {"PRINT",   "Lines",           SettingType::Integer, 200,      SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(printLines)},
    {"SEARCH",  "Driver",          SettingType::Integer, 0,        SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(search[index(SearchBox::Driver)])},
    {"SEARCH",  "Team",            SettingType::Integer, 0,        SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(search[index(SearchBox::Team)])},
    {"SEARCH",  "Engine",          SettingType::Integer, 0,        SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(search[index(SearchBox::Engine)])},
    {"SEARCH",  "Circuit",         SettingType::Integer, 0,        SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(search[index(SearchBox::Circuit)])},
    {"SEARCH",  "Venue",           SettingType::Integer, 0,        SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(search[index(SearchBox::Venue)])},
    {"SEARCH",  "Season",          SettingType::Integer, 0,        SavedAtExit,                         ScreenCap::None,   VELMORA_SETTING_FIELD(search[index(SearchBox::Season)])},
    {"COLOURS", "Results",         SettingType::Colour,  colour::ResultsDefault, SavedAtExit | SavedWithPreferences, ScreenCap::None, VELMORA_SETTING_FIELD(colours[static_cast<size_t>(Colour::Results)])},
    {"COLOURS", "Driver Wins",     SettingType::Colour,  colour::TableDefault,   SavedAtExit | SavedWithPreferences, ScreenCap::None, VELMORA_SETTING_FIELD(colours[static_cast<size_t>(Colour::DriverWins)])},
    {"COLOURS", "Team Wins",       SettingType::Colour,  colour::TableDefault,   SavedAtExit | SavedWithPreferences, ScreenCap::None, VELMORA_SETTING_FIELD(colours[static_cast<size_t>(Colour::TeamWins)])},
    {"COLOURS", "Engine Wins",     SettingType::Colour,  colour::TableDefault,   SavedAtExit | SavedWithPreferences, ScreenCap::None, VELMORA_SETTING_FIELD(colours[static_cast<size_t>(Colour::EngineWins)])},
    {"COLOURS", "Driver Champs",   SettingType::Colour,  colour::TableDefault,   SavedAtExit | SavedWithPreferences, ScreenCap::None, VELMORA_SETTING_FIELD(colours[static_cast<size_t>(Colour::DriverChamps)])},
    {"COLOURS", "Team Champs",     SettingType::Colour,  colour::TableDefault,   SavedAtExit | SavedWithPreferences, ScreenCap::None, VELMORA_SETTING_FIELD(colours[static_cast<size_t>(Colour::TeamChamps)])},
    {"COLOURS", "Engine Champs",   SettingType::Colour,  colour::TableDefault,   SavedAtExit | SavedWithPreferences, ScreenCap::None, VELMORA_SETTING_FIELD(colours[static_cast<size_t>(Colour::EngineChamps)])},
};
// clang-format on

#undef VELMORA_SETTING_FIELD
#undef VELMORA_NO_FIELD

// The row of a key (a programming error when there is none).
const SettingKey& settingKey(const std::string& section, const std::string& key);

// The windows other than the main one, each with its FORMn section of the settings file.
enum class WindowPlace {
    About,
    Preferences,
    PrintSetup,
    PreferencesHelp,
    ResultsHelp,
    KnownProblemsHelp,
    UpdateHelp,
    UpdateEditor,
};

struct WindowPlaceDef {
    WindowPlace place;
    const char* section;
    Geometry defaults; // a width or height of 0: the window's own
    bool readSize;     // the stored width and height are read back
    bool writeSize;    // the width and height are written
};

// clang-format off
inline constexpr WindowPlaceDef kWindowPlaces[] = {
    {WindowPlace::About,             "FORM2",  {8, 8, 0, 0},     false, false},
    {WindowPlace::Preferences,       "FORM3",  {8, 8, 0, 0},     false, true},
    {WindowPlace::PrintSetup,        "FORM4",  {8, 8, 540, 320}, true,  true},
    {WindowPlace::PreferencesHelp,   "FORM6",  {8, 8, 860, 400}, true,  true},
    {WindowPlace::ResultsHelp,       "FORM7",  {8, 8, 860, 400}, true,  true},
    {WindowPlace::KnownProblemsHelp, "FORM8",  {8, 8, 860, 400}, true,  true},
    {WindowPlace::UpdateHelp,        "FORM9",  {8, 8, 540, 320}, true,  true},
    {WindowPlace::UpdateEditor,      "FORM10", {8, 8, 0, 0},     false, false},
};
// clang-format on

constexpr const WindowPlaceDef& windowPlace(WindowPlace place) { return kWindowPlaces[static_cast<size_t>(place)]; }

// A window's stored place from its FORMn section (the defaults fill missing keys).
Geometry readWindowGeometry(IniStore& ini, const Settings& settings, WindowPlace place);
// Writes a window's place to its FORMn section when the window is in the normal state.
bool writeWindowGeometry(IniStore& ini, const Settings& settings, WindowPlace place, const WindowState& state,
                         std::string* error = nullptr);

} // namespace velmora
