// The main window's logic: which control starts which command, the view flags each
// leaves, the drop-down change handling, the list shortcuts and the other windows.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/settings/IniFile.h"
#include "core/ui/MainModel.h"
#include "support/ProgramStart.h"

namespace velmora {
namespace {

using ui::Control;
using ui::MainModel;
using ui::ViewArea;
using ui::ViewFlag;
using velmora::SearchBox;

// Stands in for the main window's host. Each override appends a fixed name to calls in call order,
// so tests can compare the exact sequence of windows opened. A few overrides also keep data or
// change settings, as a real window would.
class RecordingHost : public ui::MainWindowHost {
public:
    std::vector<std::string> calls;
    // Holds the text of the latest print request. It is replaced rather than appended to, so a
    // test clears it before a second print to tell the two printouts apart.
    std::vector<std::string> printed;
    std::function<void()> preferences; // what the preferences window does
    // The name is recorded before the hook runs, so calls ends with "preferences" even when the
    // hook changes settings. With no hook set, the preferences window changes nothing.
    void runPreferences() override {
        calls.push_back("preferences");
        if (preferences) preferences();
    }
    void runPrintSetup(const std::vector<std::string>& text) override {
        calls.push_back("print");
        printed = text;
    }
    void runUpdateEditor() override { calls.push_back("update editor"); }
    void showResultHelp() override { calls.push_back("result help"); }
    void showUpdateHelp() override { calls.push_back("update help"); }
    void showAbout() override { calls.push_back("about"); }
    void showKnownProblems() override { calls.push_back("bugs"); }
    // Logs the pointer state instead of one shared name, so a command that sets busy twice or
    // never returns to idle gives a different sequence.
    void setBusy(bool busy) override { calls.push_back(busy ? "busy" : "idle"); }
    // Writes fixed bounds into the settings it is given and reports success. The exit test finds
    // the 20 of these bounds in the INI text as "Left=20", which ties the stored file to this
    // call.
    bool storeGeometry(Settings& settings) override {
        calls.push_back("geometry");
        settings.form1 = {20, 30, 1000, 700};
        return true;
    }
    void endProgram() override { calls.push_back("end"); }
};

// An update file with the first `races` races of 2018 and no championship records.
std::string partial2018(int races) {
    // Each non-empty line counts as one race. A trailing CR is stripped first, so CR LF and LF
    // files give the same text, and each kept line is written back with CR LF.
    std::istringstream in(testing::readSourceFile("examples/update-2018-2026.txt"));
    std::string line, out;
    // The counter advances only on kept lines, so blank lines do not use up the count. The loop
    // also stops when the file ends, which can give fewer races than asked for.
    for (int i = 0; i < races && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        out += line + "\r\n";
        ++i;
    }
    // The two marker lines are appended after the races whatever their number, including zero.
    return out + "***\r\n+++\r\n";
}

// Builds a fresh embedded start-up and model before each test. Tests that need an update call
// start again, which replaces everything the previous model wrote.
class MainModelTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(const std::string& update = {}) {
        // A new file system drops files from an earlier start, such as the INI and the title count
        // files, so one case cannot see writes made by the one before.
        files = testing::MemoryFileSystem();
        result = testing::startEmbedded(files, update);
        ASSERT_TRUE(result.ok);
        settings = result.settings;
        // The store works on the same in-memory files the start-up used, so the model's INI writes
        // appear in files.files under "/velmora/Velmora.INI".
        ini = std::make_unique<IniFileStore>(files);
        ui::MainModelEnvironment env;
        env.messages = &messages;
        env.files = &files;
        env.ini = ini.get();
        env.clock = &clock;
        env.shell = &shell;
        env.clipboard = &clipboard;
        env.host = &host;
        // The model is given the fixture's settings member. The preferences and exit tests rely on
        // the model seeing their changes to that member and writing the selections back into it.
        model = std::make_unique<MainModel>(*result.db, settings, result.boxes, env);
    }

    // Known selections in every box; the season box last (its change leaves no flag).
    void selectKnown() {
        // Names are typed surname first, as the driver list holds them; titles then show them
        // first name first.
        model->typeText(SearchBox::Driver, "Senna Ayrton");
        model->typeText(SearchBox::Team, "Ferrari");
        model->typeText(SearchBox::Engine, "Honda");
        model->typeText(SearchBox::Circuit, "Monza");
        model->typeText(SearchBox::Venue, "Italy");
        // indexOf gives -1 if 1976 were missing from the season list, which would select nothing
        // here rather than fail at this point.
        model->selectItem(SearchBox::Season, indexOf(SearchBox::Season, "1976"));
    }

    // An exact, case-sensitive linear search that returns the first matching index, or -1 when
    // there is none. -1 is also what a box reports as selected for unmatched text.
    int indexOf(SearchBox box, const std::string& item) const {
        const auto& items = model->state().box(box).items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return static_cast<int>(i);
        return -1;
    }

    // Returns the first row that contains the text anywhere in it. When no row does, the test is
    // marked failed and row 0 is returned; in the win tables, clicking row 0 selects nothing.
    size_t rowContaining(const std::vector<std::string>& rows, const std::string& text) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].find(text) != std::string::npos) return i;
        ADD_FAILURE() << "no row holds " << text;
        return 0;
    }

    const ui::MainState& state() const { return model->state(); }

    testing::MemoryFileSystem files;
    StartupResult result;
    Settings settings;
    std::unique_ptr<IniFileStore> ini;
    testing::RecordingMessages messages;
    testing::FixedClock clock;
    testing::RecordingShell shell;
    testing::RecordingClipboard clipboard;
    RecordingHost host;
    // Declared last, so it is destroyed first, while the objects its environment points to still
    // exist.
    std::unique_ptr<MainModel> model;
};

// The start-up state before any control is used: the opening screen on show, web links allowed, no
// update merged, and DriverWins as the one recorded view.
TEST_F(MainModelTest, StateAfterStartUp) {
    EXPECT_EQ(state().area, ViewArea::Opening);
    EXPECT_TRUE(model->flag(ViewFlag::WebLinks));
    EXPECT_FALSE(model->flag(ViewFlag::UpdateMerged));
    EXPECT_TRUE(model->flag(ViewFlag::OpeningOnShow));
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::DriverWins});
    EXPECT_EQ(state().firstCaption, "First - 1950");
    EXPECT_EQ(state().lastCaption, "Last - 2017");
    EXPECT_EQ(state().opening, result.db->openingText);
    // boxes[5] is the season box, the same place SearchBox::Season takes in settings.search. Its
    // list starts at 1950, as the First caption says.
    EXPECT_EQ(state().boxes[5].items.front(), "1950");
    EXPECT_EQ(state().boxes[0].selected, 0);
    // The driver box starts on its first entry, and its text equals that entry.
    EXPECT_EQ(state().boxes[0].text, state().boxes[0].items[0]);
}

TEST_F(MainModelTest, CommandsFlagsAndTitles) {
    struct Case {
        Control control;
        std::vector<ViewFlag> flags;
        std::string title;
        // Defaults to ResultsPlain, so only the rows for the tables and the opening screen name an
        // area.
        ViewArea area = ViewArea::ResultsPlain;
    };
    const std::string seasonTitle = "Displaying Results for Season : ";
    // Rows with empty flags are controls that show a view but record none. Button21 and
    // MenuLastSeason jump to 1950 and 2017, and the spin buttons move one season from the selected
    // 1976, to 1977 or 1975.
    std::vector<Case> cases = {
        {Control::Button2, {ViewFlag::DriverWins}, "Displaying race wins only for driver Ayrton Senna"},
        {Control::ToolButton4, {ViewFlag::DriverWins}, "Displaying race wins only for driver Ayrton Senna"},
        {Control::ToolButton37, {ViewFlag::DriverWins}, "Displaying race wins only for driver Ayrton Senna"},
        {Control::MenuDriverWins, {ViewFlag::DriverWins}, "Displaying race wins only for driver Ayrton Senna"},
        {Control::Button3, {ViewFlag::DriverPodiums}, "Displaying all podium finishes for driver Ayrton Senna"},
        {Control::Button18, {ViewFlag::DriverCareer}, "Career summary for Ayrton Senna"},
        {Control::MenuDriverCareer, {ViewFlag::DriverCareer}, "Career summary for Ayrton Senna"},
        {Control::Button4, {ViewFlag::TeamWins}, "Displaying race wins only for Team : Ferrari"},
        {Control::ToolButton42, {ViewFlag::TeamPodiums}, "Displaying all podium finishes for Team : Ferrari"},
        {Control::MenuTeam12, {ViewFlag::Team12}, "Displaying 1-2 results for Ferrari"},
        {Control::Button13, {ViewFlag::Team123}, "Displaying 1-2-3 results for Ferrari"},
        {Control::Button6, {ViewFlag::EngineWins}, "Displaying race wins only for Engine : Honda"},
        {Control::ToolButton13, {ViewFlag::EnginePodiums}, "Displaying all podium finishes for Engine : Honda"},
        {Control::Button14, {ViewFlag::Engine12}, "Displaying 1-2 results for Engine : Honda"},
        {Control::ToolButton49, {ViewFlag::Engine123}, "Displaying 1-2-3 results for Engine : Honda"},
        {Control::Button8, {ViewFlag::CircuitResults}, "Displaying Results for Circuit : Monza"},
        {Control::MenuVenues, {ViewFlag::VenueResults}, "Displaying Results for Venue : Italy"},
        {Control::Button10, {ViewFlag::SeasonResults}, seasonTitle + "1976"},
        {Control::ToolButton21, {}, seasonTitle + "1976"},
        {Control::ToolButton53, {}, seasonTitle + "1976"},
        {Control::Button21, {}, seasonTitle + "1950"},
        {Control::MenuLastSeason, {}, seasonTitle + "2017"},
        {Control::SpinButton1Up, {ViewFlag::SeasonResults}, seasonTitle + "1977"},
        {Control::SpinButton1Down, {ViewFlag::SeasonResults}, seasonTitle + "1975"},
        {Control::Button11, {ViewFlag::AllRaces}, "Displaying all race results"},
        {Control::ToolButton55, {ViewFlag::AllRaces}, "Displaying all race results"},
        {Control::MenuAllRaces, {}, "Displaying all race results"},
        {Control::Button20, {ViewFlag::Specials}, "Special Races"},
        {Control::MenuSpecials, {}, "Special Races"},
        {Control::Button16, {ViewFlag::RaceWinTables}, "Race Win Tables", ViewArea::WinTables},
        {Control::ToolButton57, {ViewFlag::RaceWinTables}, "Race Win Tables", ViewArea::WinTables},
        {Control::MenuRaceWinTables, {}, "Race Win Tables", ViewArea::WinTables},
        {Control::Button17, {ViewFlag::ChampionshipTables}, "Championship Tables", ViewArea::ChampionshipTables},
        {Control::MenuChampionshipTables, {}, "Championship Tables", ViewArea::ChampionshipTables},
        {Control::Button19, {ViewFlag::OpeningByHelp}, "", ViewArea::Opening},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ui::controlName(c.control));
        // Restarting for each row keeps the flags, selections and files of one control from
        // leaking into the next.
        start();
        selectKnown();
        model->trigger(c.control);
        // The whole vector is compared, so a row also fails if a control records an extra flag.
        EXPECT_EQ(model->setViewFlags(), c.flags);
        EXPECT_EQ(state().title, c.title);
        EXPECT_EQ(state().area, c.area);
        // OpeningOnShow must be set exactly when the opening screen is on show, which in this
        // table happens only for Button19.
        EXPECT_EQ(model->flag(ViewFlag::OpeningOnShow), c.area == ViewArea::Opening);
        // All selections are known entries, so no row may raise a message box.
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(MainModelTest, EveryStarterRunsItsCommand) {
    // Every control listed for a command leads back to that command.
    for (int c = 0; c <= static_cast<int>(ui::Command::KnownProblems); ++c) {
        // The loop covers command values from zero through KnownProblems and casts each one back
        // to a Command.
        auto command = static_cast<ui::Command>(c);
        for (Control control : ui::startersOf(command)) EXPECT_EQ(ui::commandOf(control), command);
        // A command with no starter could not be reached from the window, so an empty list fails.
        EXPECT_FALSE(ui::startersOf(command).empty());
    }
    // Each flag must survive a round trip through its command: viewFlagOf(commandOfFlag(f)) gives
    // f back.
    for (ViewFlag flag : ui::viewFlags()) EXPECT_EQ(ui::viewFlagOf(ui::commandOfFlag(flag)), flag);
    // panelControlOfFlag picks a single control per flag, here Button11 rather than ToolButton55
    // or MenuAllRaces, which show the same All Races view.
    EXPECT_EQ(ui::panelControlOfFlag(ViewFlag::AllRaces), Control::Button11);
    EXPECT_EQ(ui::panelControlOfFlag(ViewFlag::DriverCareer), Control::Button18);
    EXPECT_EQ(ui::panelControlOfFlag(ViewFlag::LastSeason), Control::Button22);
}

// A change in a box reruns the view last shown for that box. The title follows the new name and
// the recorded flag is kept.
TEST_F(MainModelTest, ChangeHandlingRepeatsTheLastViewOfTheBox) {
    selectKnown();
    model->trigger(Control::Button13); // Team 1-2-3
    model->typeText(SearchBox::Team, "McLaren");
    EXPECT_EQ(state().title, "Displaying 1-2-3 results for McLaren");
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::Team123});

    // After a season view in between, a team change gives team wins, not the 1-2-3 view used
    // before.
    model->trigger(Control::Button10); // a season view, then a constructor: team wins
    model->typeText(SearchBox::Team, "Williams");
    EXPECT_EQ(state().title, "Displaying race wins only for Team : Williams");
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::TeamWins});

    model->trigger(Control::Button18); // career follows a new driver
    model->typeText(SearchBox::Driver, "Prost Alain");
    EXPECT_EQ(state().title, "Career summary for Alain Prost");

    // The circuit box ignores the recorded view: its change shows circuit results even though
    // career was the last command.
    model->typeText(SearchBox::Circuit, "Spa"); // a circuit always shows its results
    EXPECT_EQ(state().title, "Displaying Results for Circuit : Spa");
    // Selecting a season shows that season's results and clears the recorded flags, unlike
    // Button10, which records SeasonResults.
    model->selectItem(SearchBox::Season, indexOf(SearchBox::Season, "1988")); // the season box records no flag
    EXPECT_EQ(state().title, "Displaying Results for Season : 1988");
    EXPECT_TRUE(model->setViewFlags().empty());
}

TEST_F(MainModelTest, TypedTextThatMatchesNoEntry) {
    selectKnown();
    model->trigger(Control::Button2);
    const auto page = state().plain;
    model->typeText(SearchBox::Driver, "Foo Bar");
    // An unmatched entry leaves the box with selected -1 but keeps the typed text.
    EXPECT_EQ(state().boxes[0].selected, -1);
    EXPECT_EQ(state().boxes[0].text, "Foo Bar");
    EXPECT_EQ(state().plain, page);                     // nothing ran
    model->typeText(SearchBox::Circuit, "Monte Carlo"); // another box: still nothing while the driver box has none
    EXPECT_EQ(state().title, "Displaying race wins only for driver Ayrton Senna");

    // A driver command with unmatched text raises one message naming the typed text and the list.
    // It leaves the flags and title of the last good view.
    model->trigger(Control::Button3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "\"Foo Bar\" is not in the list of drivers.");
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::DriverWins});
    EXPECT_EQ(state().title, "Displaying race wins only for driver Ayrton Senna");

    model->typeText(SearchBox::Driver, "senna ayrton"); // the list matches without regard to case
    // The match selects the list's own spelling and reruns the recorded driver wins view, which
    // restores the title.
    EXPECT_EQ(state().boxes[0].selected, indexOf(SearchBox::Driver, "Senna Ayrton"));
    EXPECT_EQ(state().title, "Displaying race wins only for driver Ayrton Senna");
}

TEST_F(MainModelTest, SeasonArrowsStopAtTheEnds) {
    model->trigger(Control::Button22); // last season
    const auto page = state().plain;
    // version counts model changes. An unchanged version shows that pressing up at the last season
    // did nothing at all, not merely that it rebuilt the same page.
    const auto version = model->version();
    model->trigger(Control::SpinButton1Up);
    EXPECT_EQ(state().plain, page);
    EXPECT_EQ(model->version(), version);
    model->trigger(Control::Button21);
    // Down at 1950 stays on 1950. The flags are empty because Button21 records none, and the arrow
    // at the end adds none.
    model->trigger(Control::SpinButton1Down);
    EXPECT_EQ(state().title, "Displaying Results for Season : 1950");
    EXPECT_TRUE(model->setViewFlags().empty());
}

TEST_F(MainModelTest, WinTableShortcuts) {
    model->trigger(Control::Button16);
    // tables is a reference into the current state. Later steps call state() again after each
    // trigger instead of reusing it.
    const auto& tables = state().winTables;
    model->doubleClickRow(Control::ListBox2, rowContaining(tables.drivers, "Juan Manuel Fangio"));
    // The row text is first name first; the driver box gets the list's surname-first form.
    EXPECT_EQ(state().boxes[0].text, "Fangio Juan Manuel");
    EXPECT_EQ(state().title, "Displaying race wins only for driver Juan Manuel Fangio");
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::DriverWins});

    model->trigger(Control::Button16);
    // The surrounding spaces match Lotus only as a separate word in the row.
    model->doubleClickRow(Control::ListBox3, rowContaining(state().winTables.constructors, " Lotus "));
    EXPECT_EQ(state().title, "Displaying race wins only for Team : Lotus");

    model->trigger(Control::MenuRaceWinTables);
    // The engine list answers clickRow, unlike the driver and constructor lists, which answer a
    // double-click.
    model->clickRow(Control::ListBox4, rowContaining(state().winTables.engines, " Honda "));
    EXPECT_EQ(state().title, "Displaying race wins only for Engine : Honda");

    // Headings and empty rows select nothing.
    model->trigger(Control::Button16);
    // This version must be unchanged after the clicks on rows 0 and 1 and the double-click on the
    // engine list.
    const auto version = model->version();
    model->doubleClickRow(Control::ListBox2, 0);
    model->doubleClickRow(Control::ListBox2, 1);
    model->clickRow(Control::ListBox4, 0);
    model->doubleClickRow(Control::ListBox4, 3); // the engine list answers a single click only
    EXPECT_EQ(model->version(), version);
    EXPECT_EQ(state().area, ViewArea::WinTables);
}

// Championship shortcuts fill the boxes but run no view. The area stays on the tables and the flag
// stays ChampionshipTables, while version still rises because the boxes changed.
TEST_F(MainModelTest, ChampionshipShortcutsSelectWithoutRunning) {
    model->trigger(Control::Button17);
    const auto version = model->version();
    const auto& tables = state().championships;
    // The entry "Cooper-Climax" is split at the hyphen into team Cooper and engine Climax.
    model->doubleClickRow(Control::ListBox6, rowContaining(tables.constructors, "Cooper-Climax"));
    EXPECT_EQ(state().boxes[1].text, "Cooper");
    EXPECT_EQ(state().boxes[2].text, "Climax");
    EXPECT_EQ(state().area, ViewArea::ChampionshipTables);
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::ChampionshipTables});
    EXPECT_GT(model->version(), version);

    // A row holding Ferrari without a hyphenated engine fills both the team box and the engine box
    // with Ferrari.
    model->doubleClickRow(Control::ListBox6, rowContaining(tables.constructors, " Ferrari "));
    EXPECT_EQ(state().boxes[1].text, "Ferrari");
    EXPECT_EQ(state().boxes[2].text, "Ferrari");

    model->doubleClickRow(Control::ListBox5, rowContaining(tables.drivers, "Jack Brabham"));
    EXPECT_EQ(state().boxes[0].text, "Brabham Jack");

    // The success list holds both drivers and constructors. A driver row sets the driver box, and
    // a team-engine row sets the team and engine boxes.
    model->doubleClickRow(Control::ListBox7, rowContaining(tables.success, "Michael Schumacher"));
    EXPECT_EQ(state().boxes[0].text, "Schumacher Michael");
    model->doubleClickRow(Control::ListBox7, rowContaining(tables.success, " Lotus-Ford"));
    EXPECT_EQ(state().boxes[1].text, "Lotus");
    EXPECT_EQ(state().boxes[2].text, "Ford");
    EXPECT_EQ(state().area, ViewArea::ChampionshipTables);

    // The title count files are written with the tables.
    EXPECT_TRUE(files.files.count("/velmora/DriverChamps.txt"));
    EXPECT_TRUE(files.files.count("/velmora/TeamChamps.txt"));
}

// A change of preferences reruns the recorded view in the new rendition.
TEST_F(MainModelTest, PreferencesReRunTheViewOnShow) {
    // settings.options holds one character per option, and index 16 is the one changed here.
    host.preferences = [&] { settings.options[16] = '0'; }; // coloured text
    selectKnown();
    model->trigger(Control::MenuDriverPodiums);
    model->trigger(Control::MenuPreferences);
    EXPECT_EQ(state().area, ViewArea::ResultsColoured);
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::DriverPodiums});
    EXPECT_EQ(host.calls.back(), "preferences");
    // Options and colours were saved.
    const std::string stored = "Options=" + std::string(16, '1') + "0" + std::string(20, '1');
    // The changed options are already in the INI after the preferences window closes.
    EXPECT_NE(files.files["/velmora/Velmora.INI"].find(stored), std::string::npos);

    // Win tables from the menu are left as they are; from the button they are rebuilt.
    model->trigger(Control::MenuRaceWinTables);
    // MenuRaceWinTables records no flag, so the display change that follows reruns nothing.
    host.preferences = [&] { settings.options[16] = '1'; };
    model->trigger(Control::ToolButton31);
    EXPECT_EQ(state().area, ViewArea::WinTables);
    // The area and the first list's White background stay as the menu left them, and the flags
    // stay empty.
    EXPECT_EQ(state().lists[0].background, colour::White);
    EXPECT_TRUE(model->setViewFlags().empty());
    model->trigger(Control::Button16);
    // After Button16 records RaceWinTables, the same kind of display change rebuilds the tables
    // and keeps that flag.
    model->trigger(Control::ToolButton35);
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::RaceWinTables});
}

TEST_F(MainModelTest, PreferencesAfterFirstSeasonAndAfterSeasonUp) {
    host.preferences = [&] { settings.options[0] = '0'; }; // no day of the week
    model->trigger(Control::Button21);
    const auto before = state().plain;
    model->trigger(Control::MenuPreferences);
    EXPECT_EQ(state().plain, before); // unchanged: First leaves no view flag

    // Up from 1950 records SeasonResults for 1951 while options[0] is still '0', so this page is
    // built without day names.
    model->trigger(Control::SpinButton1Up);
    // The hook is changed only after the page is built, so the next preferences run turns the day
    // names back on and rebuilds the page.
    host.preferences = [&] { settings.options[0] = '1'; };
    const auto withoutDay = state().plain;
    model->trigger(Control::MenuPreferences);
    EXPECT_NE(state().plain, withoutDay); // rebuilt with the day names
    EXPECT_EQ(state().title, "Displaying Results for Season : 1951");
    EXPECT_NE(state().plain[3].find("Sunday"), std::string::npos);
}

TEST_F(MainModelTest, PrintFromTheOpeningScreenThenDriverWins) {
    model->trigger(Control::MenuPrint);
    ASSERT_FALSE(host.printed.empty());
    // The opening text reaches the print window line for line, starting with its first line.
    EXPECT_EQ(host.printed[0], result.db->openingText[0]);
    // Printing closed with flag 4 set: Driver wins runs again.
    EXPECT_EQ(state().area, ViewArea::ResultsPlain);
    // rfind with position 0 checks only that the title starts with this prefix, whatever driver
    // the start-up selected.
    EXPECT_EQ(state().title.rfind("Displaying race wins only for driver ", 0), 0u);

    model->trigger(Control::Button11);
    // Cleared so that the search below checks only the All Races printout.
    host.printed.clear();
    model->trigger(Control::PopupPrint);
    EXPECT_EQ(state().title, "Displaying all race results");
    // 976 is the result count with the embedded data alone; the update-based test expects 981.
    EXPECT_NE(std::find(host.printed.begin(), host.printed.end(), "There were 976 matching results."),
              host.printed.end());
}

TEST_F(MainModelTest, CopyContactAndTheOtherWindows) {
    model->trigger(Control::Button16);
    // Copies the win tables on show, whose text includes the "Driver Win List" heading, and
    // confirms with a message.
    model->trigger(Control::PopupCopy);
    EXPECT_NE(clipboard.text.find("Driver Win List"), std::string::npos);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Data copied to clipboard.");

    model->trigger(Control::MenuContact);
    // With web links allowed, as at start-up, contact opens kFeedbackAddress through the shell
    // once.
    EXPECT_EQ(shell.opened, std::vector<std::string>{ui::kFeedbackAddress});

    // MenuHelp and ToolButton60 both open the result help, so it appears twice; the calls follow
    // the order of the triggers.
    for (Control c : {Control::MenuHelp, Control::ToolButton60, Control::MenuUpdates, Control::MenuAbout,
                      Control::MenuBugs, Control::MenuUpdateDatabase})
        model->trigger(c);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"result help", "result help", "update help", "about", "bugs",
                                                    "update editor"}));
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::RaceWinTables}); // none of them touched the flags
}

// A second model shares the data, settings and boxes but gets only messages and shell in its
// environment. allowHyperlink is cleared before it is built, and contact then opens nothing.
TEST_F(MainModelTest, ContactDoesNothingWithoutWebLinks) {
    settings.allowHyperlink = false;
    ui::MainModelEnvironment env;
    env.messages = &messages;
    env.shell = &shell;
    MainModel quiet(*result.db, settings, result.boxes, env);
    quiet.trigger(Control::MenuContact);
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(MainModelTest, ExitStoresTheSelections) {
    selectKnown();
    // Atlantis matches no venue, so the venue box holds -1 and that is the value stored.
    model->typeText(SearchBox::Venue, "Atlantis");
    // Stores the selections in settings.search by box index, then calls the host for geometry and
    // to end the program, in that order.
    model->trigger(Control::ToolButton1);
    EXPECT_EQ(settings.search[0], indexOf(SearchBox::Driver, "Senna Ayrton"));
    EXPECT_EQ(settings.search[4], -1);
    EXPECT_EQ(settings.search[5], indexOf(SearchBox::Season, "1976"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"geometry", "end"}));
    // The INI text is searched rather than compared, since the other keys written at exit are not
    // fixed here.
    const std::string& ini = files.files["/velmora/Velmora.INI"];
    EXPECT_NE(ini.find("Venue=-1"), std::string::npos);
    EXPECT_NE(ini.find("Left=20"), std::string::npos);
}

TEST_F(MainModelTest, CalendarOfTheCurrentSeason) {
    model->trigger(Control::MenuCalendar);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The data ends at 2017 and has no calendar for it, so a message names that year and the
    // opening screen stays.
    EXPECT_EQ(messages.shown[0].text, "Calendar Data does not exist for 2017");
    EXPECT_EQ(state().area, ViewArea::Opening);

    // With five 2018 races merged, the calendar has 21 races, five of them completed.
    start(partial2018(5));
    model->trigger(Control::Button2);
    const auto plain = state().plain;
    // The calendar goes to the coloured area while the plain display is set, and it records no
    // flag, so DriverWins from Button2 stays.
    model->trigger(Control::ToolButton63);
    EXPECT_EQ(state().area, ViewArea::ResultsColoured);
    EXPECT_TRUE(state().calendarOnShow);
    EXPECT_EQ(state().plain, plain); // the plain page keeps the last view
    EXPECT_EQ(model->setViewFlags(), std::vector<ViewFlag>{ViewFlag::DriverWins});
    EXPECT_EQ(state().coloured.back().text, "   Completed 5 of 21 Races.");
    // What is on show is what gets copied.
    model->trigger(Control::PopupCopy);
    EXPECT_NE(clipboard.text.find("Completed 5 of 21 Races."), std::string::npos);
}

// All Races is wrapped in a busy pointer: one busy before and one idle after, with no other host
// calls.
TEST_F(MainModelTest, AllRacesShowsTheBusyPointer) {
    model->trigger(Control::Button11);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"busy", "idle"}));
}

// The window keeps a copy of the state it last showed: a copy holds the pages of the
// state it was made from, not copies of their lines, and a new page replaces them.
TEST_F(MainModelTest, CopiesOfTheStateShareThePages) {
    // Button11's page has over 1000 lines, large enough that copying it line by line would cost.
    model->trigger(Control::Button11);
    const ui::MainState shown = state();
    ASSERT_GT(shown.plain.size(), 1000u);
    // Equal addresses of lines() prove that the copy and the model's state use one line store for
    // each rendition.
    EXPECT_EQ(&shown.plain.lines(), &state().plain.lines());
    EXPECT_EQ(&shown.coloured.lines(), &state().coloured.lines());
    EXPECT_EQ(shown.plain, state().plain);

    model->trigger(Control::Button22); // the last season: a page of its own
    // The new page has its own store; the copy's store is untouched, so the later command did not
    // change what the copy shows.
    EXPECT_NE(&shown.plain.lines(), &state().plain.lines());
    EXPECT_NE(shown.plain, state().plain);
    EXPECT_EQ(shown.plain.front(), "Displaying all race results"); // the copy keeps what it showed
}

// A search page is held in the rendition on show only. The print and copy text are
// still made from the plain page, and a change of display that runs no command again
// (the menu's All Races records no view) shows the page in the other rendition.
TEST_F(MainModelTest, SearchPagesAreHeldInTheRenditionOnShow) {
    start(partial2018(5)); // with a calendar of the current season
    model->trigger(Control::Button11);
    ASSERT_EQ(state().area, ViewArea::ResultsPlain);
    // In plain mode the coloured page is left empty rather than built alongside the plain one.
    EXPECT_TRUE(state().coloured.empty());
    const std::vector<std::string> plainPage = state().plain;
    // Print and copy text are captured now, to compare after the display switches to coloured.
    const std::vector<std::string> printed = model->printTextOnShow();
    const std::vector<std::string> copied = model->copyTextOnShow();
    // 981 is five more than the 976 results without the update, one for each race partial2018(5)
    // adds.
    EXPECT_NE(std::find(printed.begin(), printed.end(), "There were 981 matching results."), printed.end());

    host.preferences = [&] { settings.options[16] = '0'; }; // coloured text
    // The switch empties the plain page and fills the coloured one; print and copy text must stay
    // identical across it.
    model->trigger(Control::MenuPreferences);               // runs All Races again
    ASSERT_EQ(state().area, ViewArea::ResultsColoured);
    EXPECT_TRUE(state().plain.empty());
    ASSERT_FALSE(state().coloured.empty());
    const std::vector<ColouredLine> colouredPage = state().coloured;
    EXPECT_EQ(model->printTextOnShow(), printed);
    EXPECT_EQ(model->copyTextOnShow(), copied);

    // MenuAllRaces shows All Races but records no flag, so the display switches that follow rerun
    // nothing and only show the held page in the other rendition.
    model->trigger(Control::MenuAllRaces);
    EXPECT_TRUE(model->setViewFlags().empty());
    host.preferences = [&] { settings.options[16] = '1'; }; // plain text
    model->trigger(Control::MenuPreferences);
    ASSERT_EQ(state().area, ViewArea::ResultsPlain);
    // The plain page equals the one Button11 built, and switching back gives the same coloured
    // page as before.
    EXPECT_EQ(state().plain, plainPage);
    EXPECT_EQ(state().title, "Displaying all race results");
    host.preferences = [&] { settings.options[16] = '0'; };
    model->trigger(Control::MenuPreferences);
    EXPECT_EQ(state().coloured, colouredPage);

    // The calendar goes to the coloured box: a change to the coloured display that leaves
    // it on show does not put the plain display's last search there instead.
    host.preferences = [&] { settings.options[16] = '1'; };
    // Plain display, then MenuAllRaces, leaves the coloured page empty, so the calendar shown next
    // is the only coloured content.
    model->trigger(Control::MenuPreferences);
    model->trigger(Control::MenuAllRaces);
    ASSERT_TRUE(state().coloured.empty());
    model->trigger(Control::MenuCalendar);
    ASSERT_TRUE(state().calendarOnShow);
    const std::vector<ColouredLine> calendar = state().coloured;
    host.preferences = [&] { settings.options[16] = '0'; };
    // Switching to coloured while the calendar is on show keeps the calendar, and the last plain
    // search stays in the plain page.
    model->trigger(Control::MenuPreferences);
    EXPECT_TRUE(state().calendarOnShow);
    EXPECT_EQ(state().coloured, calendar);
    EXPECT_EQ(state().plain, plainPage);
}

TEST_F(MainModelTest, RowNameColumns) {
    // The name starts at the sixth character, after the five-character rank column "   1 ", and
    // the trailing count is dropped.
    EXPECT_EQ(ui::winTableName("   1 Michael Schumacher         91"), "Michael Schumacher");
    // The same column cut applies to any text, so the heading loses its first five characters:
    // "Drive" goes, leaving "r Win List".
    EXPECT_EQ(ui::winTableName("Driver Win List"), "r Win List");
    EXPECT_EQ(ui::winTableName(""), "");
    // Championship rows carry a seven-character year column, "  2017 ", before the name; the
    // columns after the name are dropped.
    EXPECT_EQ(ui::championRowName("  2017 Lewis Hamilton          9   20  363.0"), "Lewis Hamilton");
}

} // namespace
} // namespace velmora
