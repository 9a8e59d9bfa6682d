/*
 * Holds two X-macro lists and nothing else. Each place that expands a list supplies its own X,
 * taking nine arguments per command row and seven per control row, so every enumerator and table
 * made from a list keeps the list's order. Kinds, flags, recordings, places and commands appear as
 * bare names, read in whatever scope the expanding X puts them in. The box column holds full
 * expressions such as SearchBox::Driver and std::nullopt, which is why <optional> is included.
 * Adding a column means changing every X that expands that list.
 */
#pragma once
// Every command of the main window and every control that starts one, declared once.
//
// The enums ui::Command, ui::Control and the rows below are all made from the two lists
// in this file; the window's menus and tool bars, the tool-bar pictures, velmora-cli's
// pages and the fuzz target's pages are read from the rows. A new page is one row in
// VELMORA_COMMANDS (with its view flag and its velmora-cli page) and a row for each
// control that starts it in VELMORA_CONTROLS, plus the function that writes the page.
//
// VELMORA_COMMANDS(X): one X(...) per command, in command order (velmora-cli --help lists
// the pages in this order):
//   X(name, kind, flag, recording, box, picture, toolHint, cliPage, cliExample)
//   name       the ui::Command enumerator
//   kind       CommandKind: Page, UnflaggedPage, SeasonStep or Action
//   flag       the ViewFlag it records (None for none)
//   recording  Recording: which controls record the flag (All, PanelOnly, NotMenu, Never)
//   box        the drop-down box the page reads its selection from, or std::nullopt
//   picture    the tool-bar picture (src/gui/resources/icons/<picture>.svg), or nullptr
//   toolHint   the tooltip of its tool buttons, or nullptr
//   cliPage    the velmora-cli page name, or nullptr
//   cliExample an example selection for velmora-cli --help ("" for none)
//
// VELMORA_CONTROLS(X): one X(...) per control, in the order the window lays them out
// in each place (panel, tool bars, menus, pop-up menu):
//   X(name, command, place, rulesAfter, caption, hint, shortcut)
//   name       the ui::Control enumerator, also the control's object name
//   command    the ui::Command it starts (None for boxes, lists and the window)
//   place      Place: where the control is
//   rulesAfter separators after it in its tool bar or menu (0, 1 or 2)
//   caption    button and menu-item caption, or nullptr (tool buttons show the picture)
//   hint       tooltip, or nullptr (tool buttons take the command's toolHint)
//   shortcut   menu-item key in QKeySequence's portable text ("Ctrl+P", "F1"), or ""

#include <optional>

#include "core/settings/Settings.h"

// clang-format off
#define VELMORA_COMMANDS(X) \
    X(DriverWins,         Page,          DriverWins,         All,       SearchBox::Driver,  "driver-wins",         "Display Driver Wins Only",          "driver-wins",    "\"Senna Ayrton\"") \
    X(DriverPodiums,      Page,          DriverPodiums,      All,       SearchBox::Driver,  "driver-podiums",      "Display all Driver Podiums",        "driver-podiums", "\"Senna Ayrton\"") \
    X(DriverCareer,       Page,          DriverCareer,       All,       SearchBox::Driver,  "career",              "Display Driver Career",             "career",         "\"Schumacher Michael\"") \
    X(TeamWins,           Page,          TeamWins,           All,       SearchBox::Team,    "team-wins",           "Display Team Wins Only",            "team-wins",      "Ferrari") \
    X(TeamPodiums,        Page,          TeamPodiums,        All,       SearchBox::Team,    "team-podiums",        "Display all Team Podiums",          "team-podiums",   "McLaren") \
    X(Team12,             Page,          Team12,             All,       SearchBox::Team,    "team-1-2",            "Display all Team 1-2 Results",      "team-1-2",       "Williams") \
    X(Team123,            Page,          Team123,            All,       SearchBox::Team,    "team-1-2-3",          "Display all Team 1-2-3 Results",    "team-1-2-3",     "Ferrari") \
    X(EngineWins,         Page,          EngineWins,         All,       SearchBox::Engine,  "engine-wins",         "Display Engine Wins Only",          "engine-wins",    "Honda") \
    X(EnginePodiums,      Page,          EnginePodiums,      All,       SearchBox::Engine,  "engine-podiums",      "Display all Engine Podiums",        "engine-podiums", "Renault") \
    X(Engine12,           Page,          Engine12,           All,       SearchBox::Engine,  "engine-1-2",          "Display all Engine 1-2 Results",    "engine-1-2",     "Mercedes") \
    X(Engine123,          Page,          Engine123,          All,       SearchBox::Engine,  "engine-1-2-3",        "Display all Engine 1-2-3 Results",  "engine-1-2-3",   "Ferrari") \
    X(CircuitResults,     Page,          CircuitResults,     All,       SearchBox::Circuit, "circuit",             "Display Circuit Results",           "circuit",        "Monza") \
    X(VenueResults,       Page,          VenueResults,       All,       SearchBox::Venue,   "venue",               "Display Venue Results",             "venue",          "Italy") \
    X(SeasonResults,      Page,          SeasonResults,      PanelOnly, SearchBox::Season,  "season",              "Display Season Results",            "season",         "1976") \
    X(FirstSeason,        Page,          FirstSeason,        All,       std::nullopt,       nullptr,               nullptr,                             "season-first",   "") \
    X(LastSeason,         Page,          LastSeason,         All,       std::nullopt,       nullptr,               nullptr,                             "season-last",    "") \
    X(SeasonUp,           SeasonStep,    None,               Never,     SearchBox::Season,  nullptr,               nullptr,                             nullptr,          "") \
    X(SeasonDown,         SeasonStep,    None,               Never,     SearchBox::Season,  nullptr,               nullptr,                             nullptr,          "") \
    X(AllRaces,           Page,          AllRaces,           NotMenu,   std::nullopt,       "all-races",           "Display All Race Results",          "all-races",      "") \
    X(RaceWinTables,      Page,          RaceWinTables,      NotMenu,   std::nullopt,       "win-tables",          "Display Race Win Tables",           "win-tables",     "") \
    X(ChampionshipTables, Page,          ChampionshipTables, NotMenu,   std::nullopt,       "championship-tables", "Display Championship Tables",       "championships",  "") \
    X(Specials,           Page,          Specials,           NotMenu,   std::nullopt,       "specials",            "Display Special Race Results",      "specials",       "") \
    X(Calendar,           UnflaggedPage, None,               Never,     std::nullopt,       "calendar",            "Display Current Season Calendar",   "calendar",       "") \
    X(OpeningScreen,      Page,          OpeningByHelp,      All,       std::nullopt,       nullptr,               nullptr,                             "opening",        "") \
    X(ResultHelp,         Action,        None,               Never,     std::nullopt,       "help",                "Display Help screen",               nullptr,          "") \
    X(Print,              Action,        None,               Never,     std::nullopt,       "print",               "Print View Screen",                 nullptr,          "") \
    X(Copy,               Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(Preferences,        Action,        None,               Never,     std::nullopt,       "preferences",         "Adjust Program Settings",           nullptr,          "") \
    X(UpdateEditor,       Action,        None,               Never,     std::nullopt,       "update",              "Update the Database",               nullptr,          "") \
    X(ImportResults,      Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(CheckForNewResults, Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(Reload,             Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(Exit,               Action,        None,               Never,     std::nullopt,       "quit",                "Quit the program",                  nullptr,          "") \
    X(UpdateHelp,         Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(Contact,            Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(About,              Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(KnownProblems,      Action,        None,               Never,     std::nullopt,       nullptr,               nullptr,                             nullptr,          "") \
    X(CircuitWinners,     Page,          CircuitWinners,     All,       SearchBox::Circuit, nullptr,               nullptr,                             "circuit-winners", "\"Monte Carlo\"") \
    X(VenueWinners,       Page,          VenueWinners,       All,       SearchBox::Venue,   nullptr,               nullptr,                             "venue-winners",  "Monaco") \
    X(SeasonWinners,      Page,          SeasonWinners,      All,       SearchBox::Season,  nullptr,               nullptr,                             "season-winners", "1988")

// The rows are grouped by place and keep layout order within each place. One command can be
// started by several controls: DriverWins has Button2 on the panel, ToolButton4 and ToolButton37
// on the two tool bars, and MenuDriverWins in the search menu. Calendar's only tool button,
// ToolButton63, is on LargeTools. ToolButton28's rulesAfter of 2 puts two separators after it. The
// Box, List and Window rows start no command and have no caption, hint or shortcut. Ctrl+P is
// given to both MenuPrint and PopupPrint.
#define VELMORA_CONTROLS(X) \
    X(Button2,                DriverWins,         Panel,      0, "Wins Only",               "Display Driver Wins",                                      "") \
    X(Button3,                DriverPodiums,      Panel,      0, "Podiums",                 "Display Driver Podiums",                                   "") \
    X(Button18,               DriverCareer,       Panel,      0, "Career",                  "Display Driver Career",                                    "") \
    X(Button4,                TeamWins,           Panel,      0, "Wins Only",               "Display Team Wins",                                        "") \
    X(Button5,                TeamPodiums,        Panel,      0, "Podiums",                 "Display Team Podiums",                                     "") \
    X(Button12,               Team12,             Panel,      0, "1-2 Places",              "Display Team 1-2 Results",                                 "") \
    X(Button13,               Team123,            Panel,      0, "1-2-3 Places",            "Display Team 1-2-3 Results",                               "") \
    X(Button6,                EngineWins,         Panel,      0, "Wins Only",               "Display Engine Wins",                                      "") \
    X(Button7,                EnginePodiums,      Panel,      0, "Podiums",                 "Display Engine Podiums",                                   "") \
    X(Button14,               Engine12,           Panel,      0, "1-2 PLaces",              "Display Engine 1-2 Results",                               "") \
    X(Button15,               Engine123,          Panel,      0, "1-2-3 Places",            "Display Engine 1-2-3 Results",                             "") \
    X(Button8,                CircuitResults,     Panel,      0, "Results",                 "Display All Circuit Results",                              "") \
    X(Button9,                VenueResults,       Panel,      0, "Results",                 "Display All Venue Results",                                "") \
    X(Button10,               SeasonResults,      Panel,      0, "Results",                 "Display All Season Results",                               "") \
    X(Button23,               CircuitWinners,     Panel,      0, "Winners",                 "Display the Drivers, Teams and Engines that Won at the Circuit", "") \
    X(Button24,               VenueWinners,       Panel,      0, "Winners",                 "Display the Drivers, Teams and Engines that Won at the Venue", "") \
    X(Button25,               SeasonWinners,      Panel,      0, "Winners",                 "Display the Drivers, Teams and Engines that Won in the Season", "") \
    X(Button21,               FirstSeason,        Panel,      0, "First - ",                "Display First Season Results",                             "") \
    X(Button22,               LastSeason,         Panel,      0, "Last -",                  "Display Last Season Results",                              "") \
    X(SpinButton1Up,          SeasonUp,           Panel,      0, nullptr,                   "Next season",                                              "") \
    X(SpinButton1Down,        SeasonDown,         Panel,      0, nullptr,                   "Previous season",                                          "") \
    X(Button11,               AllRaces,           Panel,      0, "All Races",               "Display All Championship Results",                         "") \
    X(Button16,               RaceWinTables,      Panel,      0, "Race Win Tables",         "Display Race Win Tables for Driver, Team and Engine",      "") \
    X(Button17,               ChampionshipTables, Panel,      0, "Championship Tables",     "Display Driver and Constructors Championship Win Tables",  "") \
    X(Button20,               Specials,           Panel,      0, "Specials",                "Display Fastest, Slowest etc.",                            "") \
    X(Button19,               OpeningScreen,      Panel,      0, "Help",                    nullptr,                                                    "") \
    X(ToolButton1,            Exit,               SmallTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton29,           Print,              SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton31,           Preferences,        SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton61,           UpdateEditor,       SmallTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton4,            DriverWins,         SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton3,            DriverPodiums,      SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton5,            DriverCareer,       SmallTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton7,            TeamWins,           SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton8,            TeamPodiums,        SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton9,            Team12,             SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton10,           Team123,            SmallTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton12,           EngineWins,         SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton13,           EnginePodiums,      SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton14,           Engine12,           SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton15,           Engine123,          SmallTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton17,           CircuitResults,     SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton19,           VenueResults,       SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton21,           SeasonResults,      SmallTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton23,           AllRaces,           SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton24,           Specials,           SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton25,           RaceWinTables,      SmallTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton26,           ChampionshipTables, SmallTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton28,           ResultHelp,         SmallTools, 2, nullptr,                   nullptr,                                                    "") \
    X(ToolButton32,           Exit,               LargeTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton34,           Print,              LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton35,           Preferences,        LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton62,           UpdateEditor,       LargeTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton37,           DriverWins,         LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton38,           DriverPodiums,      LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton39,           DriverCareer,       LargeTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton41,           TeamWins,           LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton42,           TeamPodiums,        LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton43,           Team12,             LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton44,           Team123,            LargeTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton46,           EngineWins,         LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton47,           EnginePodiums,      LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton48,           Engine12,           LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton49,           Engine123,          LargeTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton51,           CircuitResults,     LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton52,           VenueResults,       LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton53,           SeasonResults,      LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton63,           Calendar,           LargeTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton55,           AllRaces,           LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton56,           Specials,           LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton57,           RaceWinTables,      LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(ToolButton58,           ChampionshipTables, LargeTools, 1, nullptr,                   nullptr,                                                    "") \
    X(ToolButton60,           ResultHelp,         LargeTools, 0, nullptr,                   nullptr,                                                    "") \
    X(MenuPrint,              Print,              FileMenu,   0, "&Print",                  nullptr,                                                    "Ctrl+P") \
    X(MenuPreferences,        Preferences,        FileMenu,   1, "Preferences",             nullptr,                                                    "Ctrl+T") \
    X(MenuImportResults,      ImportResults,      FileMenu,   0, "&Import Results...",      nullptr,                                                    "") \
    X(MenuCheckForNewResults, CheckForNewResults, FileMenu,   0, "Check for &New Results",  nullptr,                                                    "") \
    X(MenuReload,             Reload,             FileMenu,   0, "&Reload",                 nullptr,                                                    "F5") \
    X(MenuUpdateDatabase,     UpdateEditor,       FileMenu,   1, "&Update Database",        nullptr,                                                    "Ctrl+D") \
    X(MenuExit,               Exit,               FileMenu,   0, "E&xit",                   nullptr,                                                    "Ctrl+Q") \
    X(MenuDriverWins,         DriverWins,         SearchMenu, 0, "Driver Wins",             nullptr,                                                    "") \
    X(MenuDriverPodiums,      DriverPodiums,      SearchMenu, 0, "Driver Podiums",          nullptr,                                                    "") \
    X(MenuDriverCareer,       DriverCareer,       SearchMenu, 1, "Driver Career",           nullptr,                                                    "") \
    X(MenuTeamWins,           TeamWins,           SearchMenu, 0, "Team Wins",               nullptr,                                                    "") \
    X(MenuTeamPodiums,        TeamPodiums,        SearchMenu, 0, "Team Podiums",            nullptr,                                                    "") \
    X(MenuTeam12,             Team12,             SearchMenu, 0, "Team 1-2",                nullptr,                                                    "") \
    X(MenuTeam123,            Team123,            SearchMenu, 1, "Team 1-2-3",              nullptr,                                                    "") \
    X(MenuEngineWins,         EngineWins,         SearchMenu, 0, "Engine Wins",             nullptr,                                                    "") \
    X(MenuEnginePodiums,      EnginePodiums,      SearchMenu, 0, "Engine Podiums",          nullptr,                                                    "") \
    X(MenuEngine12,           Engine12,           SearchMenu, 0, "Engine 1-2",              nullptr,                                                    "") \
    X(MenuEngine123,          Engine123,          SearchMenu, 1, "Engine 1-2-3",            nullptr,                                                    "") \
    X(MenuCircuits,           CircuitResults,     SearchMenu, 0, "Circuits",                nullptr,                                                    "") \
    X(MenuVenues,             VenueResults,       SearchMenu, 0, "Venues",                  nullptr,                                                    "") \
    X(MenuFirstSeason,        FirstSeason,        SearchMenu, 0, "First Season",            nullptr,                                                    "") \
    X(MenuLastSeason,         LastSeason,         SearchMenu, 1, "Last Season",             nullptr,                                                    "") \
    X(MenuAllRaces,           AllRaces,           SearchMenu, 0, "All Championship Races",  nullptr,                                                    "") \
    X(MenuSpecials,           Specials,           SearchMenu, 0, "Championship Specials",   nullptr,                                                    "") \
    X(MenuRaceWinTables,      RaceWinTables,      SearchMenu, 0, "Race Win Tables",         nullptr,                                                    "") \
    X(MenuChampionshipTables, ChampionshipTables, SearchMenu, 1, "Championship Win Tables", nullptr,                                                    "") \
    X(MenuCalendar,           Calendar,           SearchMenu, 0, "Current Season Calendar", nullptr,                                                    "") \
    X(MenuHelp,               ResultHelp,         HelpMenu,   0, "&Help",                   nullptr,                                                    "F1") \
    X(MenuUpdates,            UpdateHelp,         HelpMenu,   0, "&Updates",                nullptr,                                                    "Ctrl+U") \
    X(MenuContact,            Contact,            HelpMenu,   1, "Contact Me",              nullptr,                                                    "") \
    X(MenuAbout,              About,              HelpMenu,   1, "&About",                  nullptr,                                                    "Ctrl+A") \
    X(MenuBugs,               KnownProblems,      HelpMenu,   0, "&Bugs!",                  nullptr,                                                    "Ctrl+B") \
    X(PopupPrint,             Print,              PopupMenu,  0, "Print",                   nullptr,                                                    "Ctrl+P") \
    X(PopupCopy,              Copy,               PopupMenu,  0, "Copy",                    nullptr,                                                    "Ctrl+C") \
    X(ComboBox1,              None,               Box,        0, nullptr,                   nullptr,                                                    "") \
    X(ComboBox2,              None,               Box,        0, nullptr,                   nullptr,                                                    "") \
    X(ComboBox3,              None,               Box,        0, nullptr,                   nullptr,                                                    "") \
    X(ComboBox4,              None,               Box,        0, nullptr,                   nullptr,                                                    "") \
    X(ComboBox5,              None,               Box,        0, nullptr,                   nullptr,                                                    "") \
    X(ComboBox6,              None,               Box,        0, nullptr,                   nullptr,                                                    "") \
    X(ListBox2,               None,               List,       0, nullptr,                   nullptr,                                                    "") \
    X(ListBox3,               None,               List,       0, nullptr,                   nullptr,                                                    "") \
    X(ListBox4,               None,               List,       0, nullptr,                   nullptr,                                                    "") \
    X(ListBox5,               None,               List,       0, nullptr,                   nullptr,                                                    "") \
    X(ListBox6,               None,               List,       0, nullptr,                   nullptr,                                                    "") \
    X(ListBox7,               None,               List,       0, nullptr,                   nullptr,                                                    "") \
    X(Window,                 None,               Window,     0, nullptr,                   nullptr,                                                    "")
// clang-format on
