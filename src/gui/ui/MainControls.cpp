#include "gui/ui/MainControls.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace velmora::gui {

namespace {

using C = ui::Control;

// Tool buttons: hint and picture. Menu items: caption and shortcut. Buttons: caption and
// hint. Season arrows: hint.
const std::vector<ControlSpec>& specs() {
    static const std::vector<ControlSpec> table = {
        {C::ToolButton1, nullptr, "Quit the program", ToolIcon::Quit, {}},
        {C::ToolButton29, nullptr, "Print View Screen", ToolIcon::Print, {}},
        {C::ToolButton31, nullptr, "Adjust Program Settings", ToolIcon::Preferences, {}},
        {C::ToolButton61, nullptr, "Update the Database", ToolIcon::Update, {}},
        {C::ToolButton4, nullptr, "Display Driver Wins Only", ToolIcon::DriverWins, {}},
        {C::ToolButton3, nullptr, "Display all Driver Podiums", ToolIcon::DriverPodiums, {}},
        {C::ToolButton5, nullptr, "Display Driver Career", ToolIcon::Career, {}},
        {C::ToolButton7, nullptr, "Display Team Wins Only", ToolIcon::TeamWins, {}},
        {C::ToolButton8, nullptr, "Display all Team Podiums", ToolIcon::TeamPodiums, {}},
        {C::ToolButton9, nullptr, "Display all Team 1-2 Results", ToolIcon::Team12, {}},
        {C::ToolButton10, nullptr, "Display all Team 1-2-3 Results", ToolIcon::Team123, {}},
        {C::ToolButton12, nullptr, "Display Engine Wins Only", ToolIcon::EngineWins, {}},
        {C::ToolButton13, nullptr, "Display all Engine Podiums", ToolIcon::EnginePodiums, {}},
        {C::ToolButton14, nullptr, "Display all Engine 1-2 Results", ToolIcon::Engine12, {}},
        {C::ToolButton15, nullptr, "Display all Engine 1-2-3 Results", ToolIcon::Engine123, {}},
        {C::ToolButton17, nullptr, "Display Circuit Results", ToolIcon::Circuit, {}},
        {C::ToolButton19, nullptr, "Display Venue Results", ToolIcon::Venue, {}},
        {C::ToolButton21, nullptr, "Display Season Results", ToolIcon::Season, {}},
        {C::ToolButton23, nullptr, "Display All Race Results", ToolIcon::AllRaces, {}},
        {C::ToolButton24, nullptr, "Display Special Race Results", ToolIcon::Specials, {}},
        {C::ToolButton25, nullptr, "Display Race Win Tables", ToolIcon::WinTables, {}},
        {C::ToolButton26, nullptr, "Display Championship Tables", ToolIcon::ChampionshipTables, {}},
        {C::ToolButton28, nullptr, "Display Help screen", ToolIcon::Help, {}},
        {C::ToolButton32, nullptr, "Quit the program", ToolIcon::Quit, {}},
        {C::ToolButton34, nullptr, "Print View Screen", ToolIcon::Print, {}},
        {C::ToolButton35, nullptr, "Adjust Program Settings", ToolIcon::Preferences, {}},
        {C::ToolButton62, nullptr, "Update the Database", ToolIcon::Update, {}},
        {C::ToolButton37, nullptr, "Display Driver Wins Only", ToolIcon::DriverWins, {}},
        {C::ToolButton38, nullptr, "Display all Driver Podiums", ToolIcon::DriverPodiums, {}},
        {C::ToolButton39, nullptr, "Display Driver Career", ToolIcon::Career, {}},
        {C::ToolButton41, nullptr, "Display Team Wins Only", ToolIcon::TeamWins, {}},
        {C::ToolButton42, nullptr, "Display all Team Podiums", ToolIcon::TeamPodiums, {}},
        {C::ToolButton43, nullptr, "Display all Team 1-2 Results", ToolIcon::Team12, {}},
        {C::ToolButton44, nullptr, "Display all Team 1-2-3 Results", ToolIcon::Team123, {}},
        {C::ToolButton46, nullptr, "Display Engine Wins Only", ToolIcon::EngineWins, {}},
        {C::ToolButton47, nullptr, "Display all Engine Podiums", ToolIcon::EnginePodiums, {}},
        {C::ToolButton48, nullptr, "Display all Engine 1-2 Results", ToolIcon::Engine12, {}},
        {C::ToolButton49, nullptr, "Display all Engine 1-2-3 Results", ToolIcon::Engine123, {}},
        {C::ToolButton51, nullptr, "Display Circuit Results", ToolIcon::Circuit, {}},
        {C::ToolButton52, nullptr, "Display Venue Results", ToolIcon::Venue, {}},
        {C::ToolButton53, nullptr, "Display Season Results", ToolIcon::Season, {}},
        {C::ToolButton63, nullptr, "Display Current Season Calendar", ToolIcon::Calendar, {}},
        {C::ToolButton55, nullptr, "Display All Race Results", ToolIcon::AllRaces, {}},
        {C::ToolButton56, nullptr, "Display Special Race Results", ToolIcon::Specials, {}},
        {C::ToolButton57, nullptr, "Display Race Win Tables", ToolIcon::WinTables, {}},
        {C::ToolButton58, nullptr, "Display Championship Tables", ToolIcon::ChampionshipTables, {}},
        {C::ToolButton60, nullptr, "Display Help screen", ToolIcon::Help, {}},
        {C::MenuPrint, "&Print", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_P},
        {C::MenuPreferences, "Preferences", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_T},
        {C::MenuUpdateDatabase, "&Update Database", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_D},
        {C::MenuImportResults, "&Import Results...", nullptr, ToolIcon::Help, {}},
        {C::MenuCheckForNewResults, "Check for &New Results", nullptr, ToolIcon::Help, {}},
        {C::MenuReload, "&Reload", nullptr, ToolIcon::Help, Qt::Key_F5},
        {C::MenuExit, "E&xit", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_Q},
        {C::MenuDriverWins, "Driver Wins", nullptr, ToolIcon::Help, {}},
        {C::MenuDriverPodiums, "Driver Podiums", nullptr, ToolIcon::Help, {}},
        {C::MenuDriverCareer, "Driver Career", nullptr, ToolIcon::Help, {}},
        {C::MenuTeamWins, "Team Wins", nullptr, ToolIcon::Help, {}},
        {C::MenuTeamPodiums, "Team Podiums", nullptr, ToolIcon::Help, {}},
        {C::MenuTeam12, "Team 1-2", nullptr, ToolIcon::Help, {}},
        {C::MenuTeam123, "Team 1-2-3", nullptr, ToolIcon::Help, {}},
        {C::MenuEngineWins, "Engine Wins", nullptr, ToolIcon::Help, {}},
        {C::MenuEnginePodiums, "Engine Podiums", nullptr, ToolIcon::Help, {}},
        {C::MenuEngine12, "Engine 1-2", nullptr, ToolIcon::Help, {}},
        {C::MenuEngine123, "Engine 1-2-3", nullptr, ToolIcon::Help, {}},
        {C::MenuCircuits, "Circuits", nullptr, ToolIcon::Help, {}},
        {C::MenuVenues, "Venues", nullptr, ToolIcon::Help, {}},
        {C::MenuFirstSeason, "First Season", nullptr, ToolIcon::Help, {}},
        {C::MenuLastSeason, "Last Season", nullptr, ToolIcon::Help, {}},
        {C::MenuAllRaces, "All Championship Races", nullptr, ToolIcon::Help, {}},
        {C::MenuSpecials, "Championship Specials", nullptr, ToolIcon::Help, {}},
        {C::MenuRaceWinTables, "Race Win Tables", nullptr, ToolIcon::Help, {}},
        {C::MenuChampionshipTables, "Championship Win Tables", nullptr, ToolIcon::Help, {}},
        {C::MenuCalendar, "Current Season Calendar", nullptr, ToolIcon::Help, {}},
        {C::MenuHelp, "&Help", nullptr, ToolIcon::Help, Qt::Key_F1},
        {C::MenuUpdates, "&Updates", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_U},
        {C::MenuContact, "Contact Me", nullptr, ToolIcon::Help, {}},
        {C::MenuAbout, "&About", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_A},
        {C::MenuBugs, "&Bugs!", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_B},
        {C::PopupPrint, "Print", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_P},
        {C::PopupCopy, "Copy", nullptr, ToolIcon::Help, Qt::CTRL | Qt::Key_C},
        {C::Button2, "Wins Only", "Display Driver Wins", ToolIcon::Help, {}},
        {C::Button3, "Podiums", "Display Driver Podiums", ToolIcon::Help, {}},
        {C::Button18, "Career", "Display Driver Career", ToolIcon::Help, {}},
        {C::Button4, "Wins Only", "Display Team Wins", ToolIcon::Help, {}},
        {C::Button5, "Podiums", "Display Team Podiums", ToolIcon::Help, {}},
        {C::Button12, "1-2 Places", "Display Team 1-2 Results", ToolIcon::Help, {}},
        {C::Button13, "1-2-3 Places", "Display Team 1-2-3 Results", ToolIcon::Help, {}},
        {C::Button6, "Wins Only", "Display Engine Wins", ToolIcon::Help, {}},
        {C::Button7, "Podiums", "Display Engine Podiums", ToolIcon::Help, {}},
        {C::Button14, "1-2 PLaces", "Display Engine 1-2 Results", ToolIcon::Help, {}},
        {C::Button15, "1-2-3 Places", "Display Engine 1-2-3 Results", ToolIcon::Help, {}},
        {C::Button8, "Results", "Display All Circuit Results", ToolIcon::Help, {}},
        {C::Button9, "Results", "Display All Venue Results", ToolIcon::Help, {}},
        {C::Button10, "Results", "Display All Season Results", ToolIcon::Help, {}},
        {C::Button21, "First - ", "Display First Season Results", ToolIcon::Help, {}},
        {C::Button22, "Last -", "Display Last Season Results", ToolIcon::Help, {}},
        {C::Button11, "All Races", "Display All Championship Results", ToolIcon::Help, {}},
        {C::Button16, "Race Win Tables", "Display Race Win Tables for Driver, Team and Engine", ToolIcon::Help, {}},
        {C::Button17,
         "Championship Tables",
         "Display Driver and Constructors Championship Win Tables",
         ToolIcon::Help,
         {}},
        {C::Button20, "Specials", "Display Fastest, Slowest etc.", ToolIcon::Help, {}},
        {C::Button19, "Help", nullptr, ToolIcon::Help, {}},
        {C::SpinButton1Up, nullptr, "Next season", ToolIcon::Help, {}},
        {C::SpinButton1Down, nullptr, "Previous season", ToolIcon::Help, {}},
    };
    return table;
}

} // namespace

const ControlSpec& controlSpec(ui::Control control) {
    static const std::map<ui::Control, const ControlSpec*> byControl = [] {
        std::map<ui::Control, const ControlSpec*> map;
        for (const ControlSpec& spec : specs()) map[spec.control] = &spec;
        return map;
    }();
    auto it = byControl.find(control);
    if (it == byControl.end()) throw std::logic_error("no main-window control " + ui::controlName(control));
    return *it->second;
}

QString controlObjectName(ui::Control control) { return QString::fromStdString(ui::controlName(control)); }

} // namespace velmora::gui
