#pragma once
// The main window's state and logic, without any window: the 27 view flags, the view
// on show, the six drop-down boxes, and every command the window's controls start.
// The desktop window shows the state and forwards the user's actions; it reads the
// state again whenever `version()` has moved (or in the change callback).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Database.h"
#include "core/data/Startup.h"
#include "core/platform/Platform.h"
#include "core/settings/Settings.h"
#include "core/ui/Controls.h"
#include "core/ui/ReleaseChoices.h"
#include "core/views/Views.h"

namespace velmora {
class IniStore;
}

namespace velmora::ui {

// The address of the program's feedback page (Help menu "Contact Me").
inline constexpr const char* kFeedbackAddress = "https://velmora.example.org/feedback";

// What fills the view area.
enum class ViewArea {
    Opening,            // Panel1: the instruction text (Memo1)
    ResultsPlain,       // the result panel with Memo2
    ResultsColoured,    // RichEdit1
    WinTables,          // Panel5: ListBox2, ListBox3, ListBox4
    ChampionshipTables, // Panel6: ListBox5, ListBox6, ListBox7
};

// The control that should take the keyboard focus after a command.
enum class Focus { Unchanged, OpeningText, ColouredResults, WinTablePanel, ChampionshipPanel };

struct BoxState {
    std::vector<std::string> items;
    int selected = -1; // -1: no entry selected (typed text that matches no entry)
    std::string text;
};

// The six table list boxes: the win tables (ListBox2 to ListBox4) and the championship
// tables (ListBox5 to ListBox7).
enum class TableList { DriverWins = 0, TeamWins, EngineWins, DriverChamps, TeamChamps, Success };
constexpr int kTableListCount = 6;
constexpr size_t index(TableList list) { return static_cast<size_t>(list); }
constexpr TableList kTableLists[kTableListCount] = {TableList::DriverWins, TableList::TeamWins,
                                                    TableList::EngineWins, TableList::DriverChamps,
                                                    TableList::TeamChamps, TableList::Success};
// The list box of a table, and the stored colour that fills it in the coloured display.
Control listControl(TableList list);
Colour listColour(TableList list);

struct ListColours {
    std::uint32_t background = colour::White;
    std::uint32_t text = colour::Black;
};

// The lines of a page, held once and shared by every copy of the state: a page of every
// race of a large update file runs to hundreds of thousands of lines, and the window keeps
// a copy of the state it last showed. Read like the vector it holds; a new page replaces
// the lines as a whole.
template <typename Line>
class PageLines {
public:
    using value_type = Line;
    using const_iterator = typename std::vector<Line>::const_iterator;

    PageLines() = default;
    PageLines(std::vector<Line> lines) : lines_(std::make_shared<const std::vector<Line>>(std::move(lines))) {}

    const std::vector<Line>& lines() const { return lines_ ? *lines_ : none(); }
    operator const std::vector<Line>&() const { return lines(); }
    // The lines themselves, for a holder that must keep them after the state has moved on.
    std::shared_ptr<const std::vector<Line>> shared() const {
        return lines_ ? lines_ : std::make_shared<const std::vector<Line>>();
    }

    const_iterator begin() const { return lines().begin(); }
    const_iterator end() const { return lines().end(); }
    size_t size() const { return lines().size(); }
    bool empty() const { return lines().empty(); }
    const Line& front() const { return lines().front(); }
    const Line& back() const { return lines().back(); }
    const Line& operator[](size_t i) const { return lines()[i]; }
    void clear() { lines_.reset(); }

    // Copies of one page are equal at once; different pages compare line by line.
    friend bool operator==(const PageLines& a, const PageLines& b) {
        return a.lines_ == b.lines_ || a.lines() == b.lines();
    }
    friend bool operator==(const PageLines& a, const std::vector<Line>& b) { return a.lines() == b; }

private:
    static const std::vector<Line>& none() {
        static const std::vector<Line> none;
        return none;
    }
    std::shared_ptr<const std::vector<Line>> lines_;
};

struct MainState {
    ViewArea area = ViewArea::Opening;
    std::string title;                           // the first line of the page on show, or the table view's name
    std::vector<std::string> opening;            // Memo1
    PageLines<std::string> plain;                // Memo2: the plain page of the last result view
    PageLines<ColouredLine> coloured;            // RichEdit1
    WinTables winTables;                         // ListBox2, ListBox3, ListBox4
    ChampionshipTables championships;            // ListBox5, ListBox6, ListBox7
    std::array<BoxState, kSearchBoxCount> boxes; // ComboBox1 to ComboBox6
    const BoxState& box(SearchBox b) const { return boxes[static_cast<size_t>(index(b))]; }
    std::string firstCaption, lastCaption; // Button21, Button22

    // Display settings, applied at start and after the preferences window closes.
    std::string resultFont = "Courier New";          // both result boxes, 10 points
    bool smallToolBar = true;                        // ToolBar1 shown, else ToolBar2
    std::uint32_t resultsBackground = colour::White; // RichEdit1 (Memo2 is always white)
    std::array<ListColours, kTableListCount> lists;  // ListBox2 to ListBox7, by TableList

    Focus focus = Focus::Unchanged;
    bool calendarOnShow = false; // RichEdit1 holds the season calendar
    // A local copy of an F1DB release is open: the race, standings and leaders commands
    // can be used (else greyed out, with releaseHint() as their hint).
    bool releaseAvailable = false;
    // The page on show is a release page's table: its lines are not wrapped.
    bool tableLines = false;
};

// The windows and platform services the main window opens. Modal windows return when
// they have closed. Every method has a harmless default.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // The preferences window (modal); it edits the in-memory settings itself.
    virtual void runPreferences() {}
    // The print set-up window (modal) with the print text; it may change option
    // positions 13 and 15.
    virtual void runPrintSetup(const std::vector<std::string>& text) { (void)text; }
    virtual void runUpdateEditor() {}
    // Newer results: imported from a file the user picks, or downloaded; then the data
    // read again and the window refreshed.
    virtual void runImport() {}
    virtual void runCheckForNewResults() {}
    virtual void reload() {}
    // The choosing window of a release page (modal): shows `form`, calls `changed` with
    // the form and the choice's index after the user changed a choice (and shows the form
    // again); true when the user asked for the page.
    virtual bool askChoices(ChoiceForm& form, const std::function<void(ChoiceForm&, size_t)>& changed) {
        (void)form;
        (void)changed;
        return false;
    }
    virtual void showResultHelp() {}
    virtual void showUpdateHelp() {}
    virtual void showAbout() {}
    virtual void showKnownProblems() {}
    virtual void setBusy(bool busy) { (void)busy; }
    // Exit: the window's geometry goes into the settings; returns whether the window
    // is in the normal state (neither minimised nor maximised).
    virtual bool storeGeometry(Settings& settings) {
        (void)settings;
        return true;
    }
    virtual void endProgram() {}
};

struct MainModelEnvironment {
    MessageBoxes* messages = nullptr; // required
    FileSystem* files = nullptr;      // championship title files; none written when null
    IniStore* ini = nullptr;          // save points; nothing saved when null
    const Clock* clock = nullptr;     // the calendar; a system clock when null
    Shell* shell = nullptr;           // Contact Me
    Clipboard* clipboard = nullptr;   // Copy
    MainWindowHost* host = nullptr;   // the other windows
    NumberFormat numbers;             // the user's decimal and grouping characters
    // The local copy of an F1DB release (the calendar's rounds and session times, the
    // race, standings and leaders pages); none when null.
    const ReleaseSource* release = nullptr;
    // The rendition a search page is built in: the one on show when unset (the window);
    // velmora-cli names the one it prints. The other is made when it is needed.
    std::optional<Renditions> renditions;
};

class MainModel {
public:
    // The state at the end of start-up: the opening screen on show, view flags 3 and 4
    // set, the boxes filled and selected.
    MainModel(const Database& db, Settings& settings, const SearchBoxes& boxes, MainModelEnvironment env);

    const MainState& state() const { return state_; }
    // Moves on every change of the state.
    std::uint64_t version() const { return version_; }
    void setChangeCallback(std::function<void()> callback) { onChange_ = std::move(callback); }

    bool flag(ViewFlag f) const {
        const int n = number(f);
        return n >= 1 && n <= kViewFlagCount && flags_[static_cast<size_t>(n)];
    }
    // The view flags 4 to 27 that are set.
    std::vector<ViewFlag> setViewFlags() const;

    // A button, tool button or menu item was used.
    void trigger(Control control);
    // Runs a command as started by `control` (which may be any control, or Window).
    void run(Command command, Control control);

    // The user picked item `index` of box `box` from its list.
    void selectItem(SearchBox box, int index);
    // The user typed into a box (ComboBox1 to ComboBox5): the text selects the entry it
    // equals, or leaves no entry selected.
    void typeText(SearchBox box, const std::string& text);
    // The drop-down change handling for a box.
    void boxChanged(SearchBox box);

    // A row of a table list was clicked or double-clicked.
    void clickRow(Control list, size_t row);
    void doubleClickRow(Control list, size_t row);

    // After the preferences window closed: apply the settings, re-run the view on
    // show, save the options and colours.
    void afterPreferencesClosed();
    // After the print set-up window closed.
    void afterPrintSetupClosed();

    // The local copy of a release now open (null: none, or closed while an import
    // replaces it); the release commands follow it.
    void setRelease(const ReleaseSource* release);
    // Shows a release page for the choices, as its choosing window does when accepted.
    void showReleasePage(Command command, const ReleaseChoices& choices);
    const ReleaseChoices& releaseChoices() const { return releaseChoices_; }
    // Enter or double click on line `line` of the result page on show: a race's header
    // line opens the race's classification from the local copy. Nothing when the line is
    // no race's header line; else what the status bar says (empty when the race is shown).
    std::optional<std::string> openRaceOnLine(size_t line);

    // The print or copy text of what is on show.
    std::vector<std::string> printTextOnShow() const;
    std::vector<std::string> copyTextOnShow() const;

    // The selections that Exit stores (item index per box, -1 without a selection).
    std::array<int, kSearchBoxCount> selections() const;

    const Database& database() const { return db_; }
    // What the model was made with (a model made again over reloaded data takes it over).
    const MainModelEnvironment& environment() const { return env_; }
    const Settings& settings() const { return settings_; }

private:
    ViewSettings viewSettings() const;
    void falsebuttons();
    void setFlag(ViewFlag f, bool on) { flags_[static_cast<size_t>(number(f))] = on; }
    void changed();
    bool requireSelection(SearchBox box);
    void beginCommand(Command command, Control control);
    void showPage(Page page, bool focusColoured);
    void search(SearchCommand command, Command cmd, Control control, std::optional<SearchBox> box);
    void seasonResults(Control control);
    void stepSeason(int delta);
    void firstOrLastSeason(bool first, Control control);
    void career(Control control);
    void specials(Control control);
    void winTablesView(Control control);
    void winnersView(Command command, Control control);
    void championshipsView(Control control);
    void calendar();
    void releasePage(Command command, Control control);
    void openingScreen(Control control);
    void print();
    void copy();
    void exitProgram();
    void contact();
    void applyDisplaySettings();
    void applyListColours(ViewArea area);
    bool selectText(SearchBox box, const std::string& text);
    BoxState& boxState(SearchBox box) { return state_.boxes[static_cast<size_t>(index(box))]; }
    OutputSource outputSource(std::vector<std::string>& scratch) const;
    // A search page's rendition that was not built, made now.
    void completePage();
    void warn(const std::string& text);

    const Database& db_;
    Settings& settings_;
    MainModelEnvironment env_;
    MainState state_;
    std::array<bool, kViewFlagCount + 1> flags_{}; // indexed by flag number; 0 unused
    std::uint64_t version_ = 0;
    ReleaseChoices releaseChoices_;
    // The search page on show is built in one rendition only (a page of every race of a
    // large update file is large); this makes it again for the one owed, when it is
    // needed (the print and copy text, a change of display).
    std::function<Page(Renditions)> remake_;
    bool plainOwed_ = false, colouredOwed_ = false;
    std::function<void()> onChange_;
};

// The hint of a release command's controls while there is no local copy.
const char* releaseHint();

// The name column of a win-table row (characters 6 to 30), trimmed.
std::string winTableName(const std::string& row);
// Characters 8 to 28 of a championship row, trimmed.
std::string championRowName(const std::string& row);

} // namespace velmora::ui
