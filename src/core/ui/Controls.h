#pragma once
// The controls of the main window that start commands, the commands, and which
// control starts which command, all made from the lists in CommandTable.h. A command is
// told which control started it, so that it knows whether to record its view flag.

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/CommandTable.h"

namespace velmora::ui {

enum class Control {
#define VELMORA_CONTROL_ENUMERATOR(name, ...) name,
    VELMORA_CONTROLS(VELMORA_CONTROL_ENUMERATOR)
#undef VELMORA_CONTROL_ENUMERATOR
};
constexpr int kControlCount = static_cast<int>(Control::Window) + 1;

// The main window's 27 view flags, numbered from 1. Flags 4 to 27 name the view on
// show (at most one of them is set); 1 to 3 hold the program's state.
enum class ViewFlag : int {
    None = 0,      // a command that records no view
    WebLinks = 1,  // web links allowed (OPTIONS "Allow Hyperlink")
    UpdateMerged,  // the update file was found and merged
    OpeningOnShow, // the opening screen is the page on show
    DriverWins,    // 4: the default view after start-up
    DriverPodiums,
    TeamWins,
    TeamPodiums,
    EngineWins,
    EnginePodiums,
    CircuitResults, // 10
    VenueResults,
    SeasonResults,
    AllRaces,
    Team12,
    Team123, // 15
    Engine12,
    Engine123,
    RaceWinTables,
    ChampionshipTables,
    DriverCareer,  // 20
    OpeningByHelp, // the opening screen shown by the Help button
    Specials,
    FirstSeason,
    LastSeason, // 24
    CircuitWinners,
    VenueWinners,
    SeasonWinners, // 27
};
constexpr int kViewFlagCount = 27;
constexpr ViewFlag kFirstViewFlag = ViewFlag::DriverWins;
constexpr int number(ViewFlag flag) { return static_cast<int>(flag); }
// The view flags 4 to 27, in table order.
const std::vector<ViewFlag>& viewFlags();

// clang-format off
enum class Command {
#define VELMORA_COMMAND_ENUMERATOR(name, ...) name,
    VELMORA_COMMANDS(VELMORA_COMMAND_ENUMERATOR)
#undef VELMORA_COMMAND_ENUMERATOR
    None, // a box, a list or the window: not a command of its own
};
// clang-format on
constexpr int kCommandCount = static_cast<int>(Command::None);

// What a command does, for the checks that every page is wired up.
enum class CommandKind {
    Page,          // shows a page, records its view flag (the page is rebuilt after Preferences)
    UnflaggedPage, // shows a page the model rebuilds itself after Preferences (the calendar)
    SeasonStep,    // moves the Season box and shows that season
    Action,        // opens a window, prints, copies or quits
};
// Which controls of a command record its view flag.
enum class Recording { All, PanelOnly, NotMenu, Never };
// Where a control is.
enum class Place { Panel, SmallTools, LargeTools, FileMenu, SearchMenu, HelpMenu, PopupMenu, Box, List, Window };

// A command's row of VELMORA_COMMANDS.
struct CommandDef {
    Command command;
    CommandKind kind;
    ViewFlag flag;
    Recording recording;
    std::optional<SearchBox> box;
    const char* picture;
    const char* toolHint;
    const char* cliPage;
    const char* cliExample;
};

// A control's row of VELMORA_CONTROLS.
struct ControlDef {
    Control control;
    const char* name;
    Command command;
    Place place;
    int rulesAfter;
    const char* caption;
    const char* hint;
    const char* shortcut;
};

inline constexpr CommandDef kCommandDefs[] = {
#define VELMORA_COMMAND_ROW(name, kind, flag, recording, box, picture, toolHint, cliPage, cliExample)                  \
    {Command::name, CommandKind::kind, ViewFlag::flag, Recording::recording, box, picture,                             \
     toolHint,      cliPage,           cliExample},
    VELMORA_COMMANDS(VELMORA_COMMAND_ROW)
#undef VELMORA_COMMAND_ROW
};

inline constexpr ControlDef kControlDefs[] = {
#define VELMORA_CONTROL_ROW(name, command, place, rulesAfter, caption, hint, shortcut)                                 \
    {Control::name, #name, Command::command, Place::place, rulesAfter, caption, hint, shortcut},
    VELMORA_CONTROLS(VELMORA_CONTROL_ROW)
#undef VELMORA_CONTROL_ROW
};

static_assert(std::size(kCommandDefs) == static_cast<size_t>(kCommandCount));
static_assert(std::size(kControlDefs) == static_cast<size_t>(kControlCount));

// The row of a command (not None) and of a control.
constexpr const CommandDef& commandDef(Command command) { return kCommandDefs[static_cast<size_t>(command)]; }
constexpr const ControlDef& controlDef(Control control) { return kControlDefs[static_cast<size_t>(control)]; }
// Is the control a menu item (of the menu bar or the pop-up menu)?
constexpr bool isMenuItem(Control control) {
    const Place place = controlDef(control).place;
    return place == Place::FileMenu || place == Place::SearchMenu || place == Place::HelpMenu ||
           place == Place::PopupMenu;
}

// The command a control starts (None for the boxes, the lists and Window).
Command commandOf(Control control);
// The controls that start a command, panel control first.
const std::vector<Control>& startersOf(Command command);
// Does a command started by this control record its view flag?
bool records(Command command, Control control);
// The view flag (4 to 27) of a command, None for a command without one.
ViewFlag viewFlagOf(Command command);
// The command of view flag 4 to 27, and the panel control that re-runs it.
Command commandOfFlag(ViewFlag flag);
Control panelControlOfFlag(ViewFlag flag);

// The control's form name ("Button2", "ToolButton37", "MenuDriverWins", ...).
std::string controlName(Control control);

} // namespace velmora::ui
