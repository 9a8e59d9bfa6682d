/*
 * Holds the main window's state and carries out its commands. run dispatches each Command; a page
 * command clears the view flags and records its own through beginCommand, builds a page from the
 * database and hands it to showPage or the table fields. changed then raises the version and fires
 * onChange_. Box edits go through selectText, selectItem and typeText; once every box except the
 * season box has an entry, boxChanged reruns the flagged commands of the changed box. A search
 * page may be built in one rendition only, and the other is owed until remake_ builds it for
 * completePage or outputSource. The host services in env_ may be absent and are tested before use.
 */
#include "core/ui/MainModel.h"

#include <algorithm>

#include "core/data/ChampionshipRecord.h"
#include "core/data/LocalCopyFile.h"
#include "core/data/RaceRecord.h"
#include "core/settings/IniFile.h"
#include "core/text/Characters.h"
#include "core/text/Routines.h"
#include "core/views/Winners.h"

namespace velmora::ui {

namespace {

// Plural nouns for the messages of requireSelection, indexed by index(box) in SearchBox order.
const char* const kBoxNouns[kSearchBoxCount] = {"drivers", "constructors", "engines", "circuits", "venues", "seasons"};

// Only spaces are trimmed, at both ends; a row of spaces only gives an empty string.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Characters `from` to `to` (counted from 1) of a row, as far as the row reaches.
std::string columns(const std::string& row, size_t from, size_t to) {
    return std::string(characterRange(row, from, to));
}

// The combo box of each search box, indexed by index(box). boxChanged passes it as the starting
// control, so records applies that control's rule.
constexpr Control kCombos[kSearchBoxCount] = {Control::ComboBox1, Control::ComboBox2, Control::ComboBox3,
                                              Control::ComboBox4, Control::ComboBox5, Control::ComboBox6};

} // namespace

Control listControl(TableList list) {
    constexpr Control controls[kTableListCount] = {Control::ListBox2, Control::ListBox3, Control::ListBox4,
                                                   Control::ListBox5, Control::ListBox6, Control::ListBox7};
    return controls[index(list)];
}

Colour listColour(TableList list) {
    constexpr Colour colours[kTableListCount] = {Colour::DriverWins,   Colour::TeamWins,   Colour::EngineWins,
                                                 Colour::DriverChamps, Colour::TeamChamps, Colour::EngineChamps};
    return colours[index(list)];
}

// Win table rows keep the name in characters 6 to 30 and champion rows in 8 to 28. Both are
// trimmed of padding so that they can be looked up in the boxes.
std::string winTableName(const std::string& row) { return trimmed(columns(row, 6, 30)); }
std::string championRowName(const std::string& row) { return trimmed(columns(row, 8, 28)); }

MainModel::MainModel(const Database& db, Settings& settings, const SearchBoxes& boxes, MainModelEnvironment env)
    : db_(db), settings_(settings), env_(env) {
    // A stored selection is kept only if it is in range; otherwise the first entry is taken, or
    // none (-1) for an empty list. With 3 items and a stored 5, the box selects 0 and shows
    // items[0].
    for (int b = 0; b < kSearchBoxCount; ++b) {
        BoxState& box = state_.boxes[static_cast<size_t>(b)];
        box.items = boxes.items[static_cast<size_t>(b)];
        int selected = boxes.selected[static_cast<size_t>(b)];
        box.selected = (selected >= 0 && selected < static_cast<int>(box.items.size())) ? selected : -1;
        if (box.selected < 0 && !box.items.empty()) box.selected = 0;
        box.text = box.selected >= 0 ? box.items[static_cast<size_t>(box.selected)] : std::string();
    }
    state_.opening = db.openingText;
    state_.firstCaption = db.firstButtonCaption;
    state_.lastCaption = db.lastButtonCaption;
    // The model starts on the opening screen with DriverWins as the default view, so the first
    // full set of box entries reruns driver wins.
    state_.area = ViewArea::Opening;
    state_.title = "";
    setFlag(ViewFlag::WebLinks, settings.allowHyperlink);
    setFlag(ViewFlag::UpdateMerged, db.updateMerged);
    setFlag(ViewFlag::OpeningOnShow, true);
    setFlag(ViewFlag::DriverWins, true);
    state_.releaseAvailable = env_.release != nullptr;
    // The result font, the toolbar size and the list colours come from settings before any page is
    // shown.
    applyDisplaySettings();
}

ViewSettings MainModel::viewSettings() const {
    ViewSettings view;
    view.options = settings_.options;
    view.numbers = env_.numbers;
    return view;
}

std::vector<ViewFlag> MainModel::setViewFlags() const {
    std::vector<ViewFlag> set;
    for (ViewFlag f : viewFlags())
        if (flag(f)) set.push_back(f);
    return set;
}

// Clears flags 4 to 27 only; WebLinks, UpdateMerged and OpeningOnShow keep their values.
void MainModel::falsebuttons() {
    for (ViewFlag f : viewFlags()) setFlag(f, false);
}

void MainModel::changed() {
    // The counter rises on every call; the callback, if one is set, runs after the counter has
    // risen.
    ++version_;
    if (onChange_) onChange_();
}

void MainModel::warn(const std::string& text) {
    if (env_.messages) env_.messages->show(MessageKind::Warning, text, Buttons::Ok);
}

std::array<int, kSearchBoxCount> MainModel::selections() const {
    std::array<int, kSearchBoxCount> out{};
    for (size_t b = 0; b < out.size(); ++b) out[b] = state_.boxes[b].selected;
    return out;
}

// ---------------------------------------------------------------- commands

void MainModel::trigger(Control control) {
    // Boxes, lists and the window map to None and start nothing here.
    Command command = commandOf(control);
    if (command != Command::None) run(command, control);
}

void MainModel::run(Command command, Control control) {
    switch (command) {
    case Command::DriverWins: search(SearchCommand::DriverWins, command, control, SearchBox::Driver); break;
    case Command::DriverPodiums: search(SearchCommand::DriverPodiums, command, control, SearchBox::Driver); break;
    case Command::DriverCareer: career(control); break;
    case Command::TeamWins: search(SearchCommand::TeamWins, command, control, SearchBox::Team); break;
    case Command::TeamPodiums: search(SearchCommand::TeamPodiums, command, control, SearchBox::Team); break;
    case Command::Team12: search(SearchCommand::Team12, command, control, SearchBox::Team); break;
    case Command::Team123: search(SearchCommand::Team123, command, control, SearchBox::Team); break;
    case Command::EngineWins: search(SearchCommand::EngineWins, command, control, SearchBox::Engine); break;
    case Command::EnginePodiums: search(SearchCommand::EnginePodiums, command, control, SearchBox::Engine); break;
    case Command::Engine12: search(SearchCommand::Engine12, command, control, SearchBox::Engine); break;
    case Command::Engine123: search(SearchCommand::Engine123, command, control, SearchBox::Engine); break;
    case Command::CircuitResults: search(SearchCommand::CircuitResults, command, control, SearchBox::Circuit); break;
    case Command::VenueResults: search(SearchCommand::VenueResults, command, control, SearchBox::Venue); break;
    case Command::SeasonResults: seasonResults(control); break;
    case Command::FirstSeason: firstOrLastSeason(true, control); break;
    case Command::LastSeason: firstOrLastSeason(false, control); break;
    case Command::SeasonUp: stepSeason(+1); break;
    case Command::SeasonDown: stepSeason(-1); break;
    case Command::AllRaces: {
        // The all-races search runs under a busy indicator on the host, which is cleared once
        // search returns.
        if (env_.host) env_.host->setBusy(true);
        search(SearchCommand::AllRaces, command, control, std::nullopt);
        if (env_.host) env_.host->setBusy(false);
        break;
    }
    case Command::Specials: specials(control); break;
    case Command::RaceWinTables: winTablesView(control); break;
    case Command::ChampionshipTables: championshipsView(control); break;
    case Command::Calendar: calendar(); break;
    case Command::RaceClassification:
    case Command::SeasonStandings:
    case Command::Leaderboards: releasePage(command, control); break;
    case Command::OpeningScreen: openingScreen(control); break;
    case Command::ResultHelp:
        if (env_.host) env_.host->showResultHelp();
        break;
    case Command::Print: print(); break;
    case Command::Copy: copy(); break;
    case Command::Preferences:
        if (env_.host) env_.host->runPreferences();
        // Runs even without a host, so the stored settings are applied again and flagged pages are
        // rebuilt.
        afterPreferencesClosed();
        break;
    case Command::UpdateEditor:
        if (env_.host) env_.host->runUpdateEditor();
        break;
    case Command::ImportResults:
        if (env_.host) env_.host->runImport();
        break;
    case Command::CheckForNewResults:
        if (env_.host) env_.host->runCheckForNewResults();
        break;
    case Command::Reload:
        if (env_.host) env_.host->reload();
        break;
    case Command::Exit: exitProgram(); break;
    case Command::UpdateHelp:
        if (env_.host) env_.host->showUpdateHelp();
        break;
    case Command::Contact: contact(); break;
    case Command::About:
        if (env_.host) env_.host->showAbout();
        break;
    case Command::KnownProblems:
        if (env_.host) env_.host->showKnownProblems();
        break;
    case Command::CircuitWinners:
    case Command::VenueWinners:
    case Command::SeasonWinners: winnersView(command, control); break;
    case Command::None: break;
    }
}

// A search or list view needs an entry of its box. Typed text that matches no entry
// leaves none selected: the command then explains and does nothing.
bool MainModel::requireSelection(SearchBox box) {
    const BoxState& state = state_.box(box);
    if (state.selected >= 0 && state.selected < static_cast<int>(state.items.size())) return true;
    if (env_.messages) {
        // Empty text gives the message about no entry being selected. Typed text is quoted
        // instead, for example "\"xyz\" is not in the list of drivers."
        std::string text = state.text.empty()
                               ? std::string("No entry is selected in the list of ") + kBoxNouns[index(box)] + "."
                               : "\"" + state.text + "\" is not in the list of " + kBoxNouns[index(box)] + ".";
        env_.messages->show(MessageKind::Information, text, Buttons::Ok);
    }
    return false;
}

void MainModel::beginCommand(Command command, Control control) {
    // The order matters: all view flags are cleared first, then only this command's flag is set if
    // its control records it. Afterwards at most one of flags 4 to 27 is set. tableLines is on
    // only for release commands.
    falsebuttons();
    if (records(command, control)) setFlag(viewFlagOf(command), true);
    setFlag(ViewFlag::OpeningOnShow, false);
    state_.calendarOnShow = false;
    state_.tableLines = isReleaseCommand(command);
}

void MainModel::showPage(Page page, bool focusColoured) {
    // A new page drops the remake closure and the owed renditions of the last search; search sets
    // them again after this call.
    remake_ = nullptr;
    plainOwed_ = colouredOwed_ = false;
    state_.plain = std::move(page.plain);
    state_.coloured = std::move(page.coloured);
    // The title is the first plain line, else the first coloured line, else empty.
    state_.title = !state_.plain.empty()      ? state_.plain.front()
                   : !state_.coloured.empty() ? state_.coloured.front().text
                                              : std::string();
    // The area follows the colour setting on every page. Focus moves to the coloured results only
    // when asked and when that area is on show.
    state_.area = settings_.coloured() ? ViewArea::ResultsColoured : ViewArea::ResultsPlain;
    state_.focus =
        (focusColoured && state_.area == ViewArea::ResultsColoured) ? Focus::ColouredResults : Focus::Unchanged;
    changed();
}

void MainModel::search(SearchCommand command, Command cmd, Control control, std::optional<SearchBox> box) {
    // Returns before any state changes when the box has no valid entry, so the flags and the page
    // stay as they were.
    if (box && !requireSelection(*box)) return;
    beginCommand(cmd, control);
    std::string value;
    if (box == SearchBox::Driver) {
        // The driver value is the database's stored spelling for the selected index, while other
        // boxes pass the shown item as it stands.
        value = db_.driverStored(static_cast<size_t>(state_.box(SearchBox::Driver).selected));
    } else if (box) {
        const BoxState& state = state_.box(*box);
        value = state.items[static_cast<size_t>(state.selected)];
    }
    // These six commands show their page without moving focus to the coloured results; every other
    // search takes focus.
    bool keepsFocus = command == SearchCommand::DriverWins || command == SearchCommand::DriverPodiums ||
                      command == SearchCommand::Team12 || command == SearchCommand::Team123 ||
                      command == SearchCommand::Engine12 || command == SearchCommand::Engine123;
    ViewSettings view = viewSettings();
    // Unless the environment fixes the renditions, only the one that matches the current mode is
    // built.
    view.renditions = env_.renditions.value_or(settings_.coloured() ? Renditions::ColouredOnly : Renditions::PlainOnly);
    showPage(searchPage(db_, command, value, view), !keepsFocus);
    // When both renditions were built nothing is owed, and remake_ stays null from showPage.
    if (view.renditions == Renditions::Both) return;
    // For example, coloured mode builds ColouredOnly, which makes plainOwed_ true and
    // colouredOwed_ false; a later switch to plain has completePage remake the plain lines.
    plainOwed_ = view.renditions == Renditions::ColouredOnly;
    colouredOwed_ = !plainOwed_;
    // The command, value and settings are captured by value, so a remake rebuilds this same page
    // even after the boxes have moved on.
    remake_ = [this, command, value, view](Renditions renditions) {
        ViewSettings again = view;
        again.renditions = renditions;
        return searchPage(db_, command, value, again);
    };
}

void MainModel::completePage() {
    // Only the rendition for the area on show is built, and only if it is owed. When nothing is
    // owed there is no change notice.
    if (state_.area == ViewArea::ResultsPlain && plainOwed_) {
        state_.plain = remake_(Renditions::PlainOnly).plain;
        plainOwed_ = false;
    } else if (state_.area == ViewArea::ResultsColoured && colouredOwed_) {
        state_.coloured = remake_(Renditions::ColouredOnly).coloured;
        colouredOwed_ = false;
    } else {
        return;
    }
    changed();
}

void MainModel::seasonResults(Control control) {
    search(SearchCommand::SeasonResults, Command::SeasonResults, control, SearchBox::Season);
}

void MainModel::stepSeason(int delta) {
    BoxState& box = boxState(SearchBox::Season);
    // The season moves only within the list. With no selection, or a step past either end, nothing
    // happens. The page is rerun as if Button10 had started it.
    int next = box.selected + delta;
    if (box.selected < 0 || next < 0 || next >= static_cast<int>(box.items.size())) return;
    box.selected = next;
    box.text = box.items[static_cast<size_t>(next)];
    setFlag(ViewFlag::SeasonResults, true);
    seasonResults(Control::Button10);
}

void MainModel::firstOrLastSeason(bool first, Control control) {
    if (records(first ? Command::FirstSeason : Command::LastSeason, control))
        setFlag(first ? ViewFlag::FirstSeason : ViewFlag::LastSeason, true);
    // The season is picked by its year text. If no entry matches, the old selection stays and its
    // page is shown.
    const std::string year = std::to_string(first ? db_.FirstSeason : db_.LastSeason);
    selectText(SearchBox::Season, year);
    seasonResults(Control::Window);
}

void MainModel::career(Control control) {
    if (!requireSelection(SearchBox::Driver)) return;
    beginCommand(Command::DriverCareer, control);
    // As in search, the database's stored spelling of the selected driver is used, not the
    // displayed one.
    std::string stored = db_.driverStored(static_cast<size_t>(state_.box(SearchBox::Driver).selected));
    showPage(careerPage(db_, stored, viewSettings()), true);
}

void MainModel::specials(Control control) {
    beginCommand(Command::Specials, control);
    showPage(specialsPage(db_, viewSettings()), true);
}

void MainModel::applyListColours(ViewArea area) {
    bool coloured = settings_.coloured();
    // Only the three lists of the area are set: indices from DriverWins for win tables and from
    // DriverChamps for championship tables. For WinTables, index(DriverWins) to
    // index(DriverWins)+2 are set.
    size_t first = area == ViewArea::WinTables ? index(TableList::DriverWins) : index(TableList::DriverChamps);
    for (size_t i = first; i < first + 3; ++i) {
        if (coloured)
            state_.lists[i] = {settings_.colour(listColour(kTableLists[i])), colour::Blue};
        else
            state_.lists[i] = {colour::White, colour::Black};
    }
}

void MainModel::winTablesView(Control control) {
    applyListColours(ViewArea::WinTables);
    beginCommand(Command::RaceWinTables, control);
    state_.winTables = winTables(db_);
    state_.area = ViewArea::WinTables;
    state_.title = "Race Win Tables";
    state_.focus = Focus::WinTablePanel;
    changed();
}

// Who won most at the circuit, at the venue or in the season of its box: three tables
// shown, printed and copied as the race win tables are.
void MainModel::winnersView(Command command, Control control) {
    // The box comes from the command's table row. CircuitWinners and VenueWinners pick their kind
    // and every other command falls to Season.
    const SearchBox box = *commandDef(command).box;
    if (!requireSelection(box)) return;
    const WinnersOf where = command == Command::CircuitWinners ? WinnersOf::Circuit
                            : command == Command::VenueWinners ? WinnersOf::Venue
                                                               : WinnersOf::Season;
    const BoxState& selection = state_.box(box);
    const std::string value = selection.items[static_cast<size_t>(selection.selected)];
    applyListColours(ViewArea::WinTables);
    beginCommand(command, control);
    state_.winTables = winnersTables(db_, where, value);
    state_.area = ViewArea::WinTables;
    state_.title = "Winners - " + winnersPlace(where, value);
    state_.focus = Focus::WinTablePanel;
    changed();
}

void MainModel::championshipsView(Control control) {
    applyListColours(ViewArea::ChampionshipTables);
    beginCommand(Command::ChampionshipTables, control);
    state_.championships = championshipTables(db_, viewSettings());
    state_.area = ViewArea::ChampionshipTables;
    state_.title = "Championship Tables";
    state_.focus = Focus::ChampionshipPanel;
    // The tables are shown before the files are written, so a write failure only warns and the
    // page stays.
    changed();
    if (env_.files) {
        std::string error;
        if (!writeTitleCountFiles(*env_.files, settings_.programDir, state_.championships, &error))
            warn("The championship title counts could not be written to DriverChamps.txt and TeamChamps.txt:\n" +
                 error);
    }
}

void MainModel::calendar() {
    SystemClock systemClock;
    // A local SystemClock stands in when the environment gives none; the reference is used only
    // within this call.
    const Clock& clock = env_.clock ? *env_.clock : static_cast<const Clock&>(systemClock);
    // With a release source, that source's calendar of the last season is passed on.
    CalendarPage page = env_.release ? calendarPage(db_, clock, env_.release->seasonCalendar(db_.LastSeason))
                                     : calendarPage(db_, clock);
    // With no calendar the message is shown and the state is left unchanged.
    if (!page.exists) {
        if (env_.messages) env_.messages->show(MessageKind::Information, page.message, Buttons::Ok);
        return;
    }
    // The calendar goes to the coloured box only; the plain page keeps the last view (and
    // may still be owed), while the coloured page of that view is owed no more.
    state_.coloured = std::move(page.coloured);
    colouredOwed_ = false;
    state_.area = ViewArea::ResultsColoured;
    state_.title = state_.coloured.empty() ? std::string() : state_.coloured.front().text;
    // Marks the coloured lines as the calendar, so outputSource prints and copies them.
    // beginCommand, openingScreen and a switch to plain clear the mark.
    state_.calendarOnShow = true;
    state_.focus = Focus::Unchanged;
    changed();
}

// Gives the same message that is shown when no local release copy is kept.
const char* releaseHint() { return kNoLocalCopyMessage; }

void MainModel::setRelease(const ReleaseSource* release) {
    env_.release = release;
    // Only availability changes, followed by a change notice; the page on show is kept.
    state_.releaseAvailable = release != nullptr;
    changed();
}

void MainModel::releasePage(Command command, Control control) {
    (void)control;
    if (!env_.release) {
        if (env_.messages) env_.messages->show(MessageKind::Information, kNoLocalCopyMessage, Buttons::Ok);
        return;
    }
    const ReleaseSource& source = *env_.release;
    // The form starts from the choices of the last release page.
    ChoiceForm form = choiceForm(command, source, releaseChoices_);
    if (form.choices.empty()) {
        if (env_.messages)
            env_.messages->show(MessageKind::Information, "The imported F1DB release holds no race results.",
                                Buttons::Ok);
        return;
    }
    // Without a host no form can be asked, so nothing is shown, and a false answer from askChoices
    // also stops here. The callback updates the form's choices against the same source each time
    // one changes.
    if (!env_.host ||
        !env_.host->askChoices(form, [&source](ChoiceForm& f, size_t changed) { choiceChanged(f, changed, source); }))
        return;
    showReleasePage(command, chosen(form, releaseChoices_));
}

void MainModel::showReleasePage(Command command, const ReleaseChoices& choices) {
    if (!env_.release || !isReleaseCommand(command)) return;
    // The choices are stored before the page is built, so the next form starts from them even when
    // the page fails with a message.
    releaseChoices_ = choices;
    PageOrMessage result = choicePage(command, choices, *env_.release);
    if (!result.page) {
        if (env_.messages) env_.messages->show(MessageKind::Information, result.message, Buttons::Ok);
        return;
    }
    // The command runs as Window, so no view flag is recorded for a release page.
    beginCommand(command, Control::Window);
    showPage(releasePageText(*result.page), true);
}

std::optional<std::string> MainModel::openRaceOnLine(size_t line) {
    // Returns nullopt when the line is not a race header of the results on show, an explanation
    // when the race cannot be opened, and an empty string once the classification is shown.
    if (state_.area != ViewArea::ResultsPlain && state_.area != ViewArea::ResultsColoured) return std::nullopt;
    const bool plain = state_.area == ViewArea::ResultsPlain;
    if (line >= (plain ? state_.plain.size() : state_.coloured.size())) return std::nullopt;
    const std::optional<int> n = raceOfHeaderLine(plain ? state_.plain[line] : state_.coloured[line].text);
    // The race number must lie in 1..RaceCount and also index RaceSeasonTable.
    if (!n || *n < 1 || *n > db_.RaceCount || static_cast<size_t>(*n) >= db_.RaceSeasonTable.size())
        return std::nullopt;
    if (!env_.release) return std::string(kNoLocalCopyMessage);
    const Date date = raceDate(RaceRecord(db_.race(*n)).date());
    const RaceSeasonEntry& season = db_.RaceSeasonTable[static_cast<size_t>(*n)];
    // The release is asked for the round held in that season on the race's date.
    const std::optional<int> round = env_.release->roundOn(season.season, date);
    if (!round)
        return "The kept F1DB release (f1db.db) does not hold the race of " + longdatetext(date, 23) + " " +
               std::to_string(date.year) + " (" + std::to_string(season.season) + "-" + std::to_string(season.number) +
               "); import a newer release to see its full classification.";
    // The choices are copied and committed only after the release returns a page, so a failed
    // lookup leaves releaseChoices_ as it was.
    ReleaseChoices choices = releaseChoices_;
    choices.raceSeason = season.season;
    choices.raceRound = *round;
    PageOrMessage result = env_.release->race(choices.raceSeason, choices.raceRound);
    if (!result.page) return result.message;
    releaseChoices_ = choices;
    beginCommand(Command::RaceClassification, Control::Window);
    showPage(releasePageText(*result.page), true);
    return std::string();
}

void MainModel::openingScreen(Control control) {
    // Unlike beginCommand, tableLines is left as it is, and OpeningByHelp is set only when the
    // control records.
    falsebuttons();
    if (records(Command::OpeningScreen, control)) setFlag(ViewFlag::OpeningByHelp, true);
    state_.area = ViewArea::Opening;
    state_.title = "";
    state_.focus = Focus::OpeningText;
    state_.calendarOnShow = false;
    setFlag(ViewFlag::OpeningOnShow, true);
    changed();
}

// ---------------------------------------------------------------- boxes and lists

bool MainModel::selectText(SearchBox box, const std::string& text) {
    BoxState& state = boxState(box);
    // An exact match is tried first, then sameName; the box takes the list's own spelling.
    auto it = std::find(state.items.begin(), state.items.end(), text);
    // The lists hold one spelling of a name; another spelling names the same entry.
    if (it == state.items.end())
        it = std::find_if(state.items.begin(), state.items.end(),
                          [&](const std::string& item) { return sameName(item, text); });
    // With no match the box stays unchanged and no notice is sent. Unlike selectItem this never
    // calls boxChanged, so callers do that when they want the rerun.
    if (it == state.items.end()) return false;
    state.selected = static_cast<int>(it - state.items.begin());
    state.text = *it;
    changed();
    return true;
}

void MainModel::selectItem(SearchBox box, int index) {
    BoxState& state = boxState(box);
    // An index out of range is ignored without notice.
    if (index < 0 || index >= static_cast<int>(state.items.size())) return;
    state.selected = index;
    state.text = state.items[static_cast<size_t>(index)];
    changed();
    boxChanged(box);
}

void MainModel::typeText(SearchBox box, const std::string& text) {
    if (box == SearchBox::Season) return; // the season box takes no typing
    BoxState& state = boxState(box);
    // The typed text is kept even when it matches nothing, so requireSelection can quote it while
    // selected is -1.
    state.text = text;
    auto it = std::find(state.items.begin(), state.items.end(), text);
    if (it == state.items.end()) {
        // The list's own matching ignores case: take the first entry equal but for case.
        it = std::find_if(state.items.begin(), state.items.end(),
                          [&](const std::string& item) { return sameName(item, text); });
    }
    state.selected = it == state.items.end() ? -1 : static_cast<int>(it - state.items.begin());
    changed();
    boxChanged(box);
}

void MainModel::boxChanged(SearchBox box) {
    // Does nothing until every box except the season box has an entry.
    for (SearchBox b : kSearchBoxes)
        if (b != SearchBox::Season && state_.box(b).selected < 0) return;
    setFlag(ViewFlag::OpeningOnShow, false);
    state_.plain.clear();
    plainOwed_ = false;
    // Each group falls back to its first flag when none of its views is flagged, so the rerun
    // below has a view to show; the driver group counts DriverCareer too.
    if (!flag(ViewFlag::DriverWins) && !flag(ViewFlag::DriverPodiums) && !flag(ViewFlag::DriverCareer))
        setFlag(ViewFlag::DriverWins, true);
    if (!flag(ViewFlag::TeamWins) && !flag(ViewFlag::TeamPodiums) && !flag(ViewFlag::Team12) &&
        !flag(ViewFlag::Team123))
        setFlag(ViewFlag::TeamWins, true);
    if (!flag(ViewFlag::EngineWins) && !flag(ViewFlag::EnginePodiums) && !flag(ViewFlag::Engine12) &&
        !flag(ViewFlag::Engine123))
        setFlag(ViewFlag::EngineWins, true);
    // Commands run with the box's combo control. The flags are read again before each run, since
    // every run clears and resets them in beginCommand.
    Control control = kCombos[index(box)];
    switch (box) {
    case SearchBox::Driver:
        if (flag(ViewFlag::DriverWins)) run(Command::DriverWins, control);
        if (flag(ViewFlag::DriverPodiums)) run(Command::DriverPodiums, control);
        if (flag(ViewFlag::DriverCareer)) run(Command::DriverCareer, control);
        break;
    case SearchBox::Team:
        if (flag(ViewFlag::TeamWins)) run(Command::TeamWins, control);
        if (flag(ViewFlag::TeamPodiums)) run(Command::TeamPodiums, control);
        if (flag(ViewFlag::Team12)) run(Command::Team12, control);
        if (flag(ViewFlag::Team123)) run(Command::Team123, control);
        break;
    case SearchBox::Engine:
        if (flag(ViewFlag::EngineWins)) run(Command::EngineWins, control);
        if (flag(ViewFlag::EnginePodiums)) run(Command::EnginePodiums, control);
        if (flag(ViewFlag::Engine12)) run(Command::Engine12, control);
        if (flag(ViewFlag::Engine123)) run(Command::Engine123, control);
        break;
    case SearchBox::Circuit: run(Command::CircuitResults, control); break;
    case SearchBox::Venue: run(Command::VenueResults, control); break;
    case SearchBox::Season: run(Command::SeasonResults, control); break;
    default: break;
    }
}

void MainModel::clickRow(Control list, size_t row) {
    // Only the engine win table reacts to a single click: the row's name selects the engine and
    // reruns its pages if it matches.
    if (list != Control::ListBox4) return;
    const auto& rows = state_.winTables.engines;
    if (row >= rows.size()) return;
    if (selectText(SearchBox::Engine, winTableName(rows[row]))) boxChanged(SearchBox::Engine);
}

void MainModel::doubleClickRow(Control list, size_t row) {
    // A row out of range gives empty text, which the cases below skip.
    auto rowText = [&](const std::vector<std::string>& rows) { return row < rows.size() ? rows[row] : std::string(); };
    auto selectConstructor = [&](const std::string& text) {
        // A name with a dash is split at the first dash into team and engine, so "Alpha-Beta"
        // gives team "Alpha" and engine "Beta"; without a dash the whole name goes to both boxes.
        size_t dash = text.find('-');
        if (dash == std::string::npos) {
            selectText(SearchBox::Team, text);
            selectText(SearchBox::Engine, text);
        } else {
            selectText(SearchBox::Team, text.substr(0, dash));
            selectText(SearchBox::Engine, text.substr(dash + 1));
        }
    };
    switch (list) {
    case Control::ListBox2: {
        std::string name = winTableName(rowText(state_.winTables.drivers));
        // Win table double-clicks select and rerun the pages, while the championship lists below
        // only select.
        if (!name.empty() && selectText(SearchBox::Driver, displayForm(name))) boxChanged(SearchBox::Driver);
        break;
    }
    case Control::ListBox3: {
        std::string name = winTableName(rowText(state_.winTables.constructors));
        if (!name.empty() && selectText(SearchBox::Team, name)) boxChanged(SearchBox::Team);
        break;
    }
    case Control::ListBox5: {
        std::string name = championRowName(rowText(state_.championships.drivers));
        if (!name.empty()) selectText(SearchBox::Driver, displayForm(name));
        break;
    }
    case Control::ListBox6: {
        std::string name = championRowName(rowText(state_.championships.constructors));
        if (!name.empty()) selectConstructor(name);
        break;
    }
    case Control::ListBox7: {
        // Success rows keep the name in characters 1 to 19. It is tried as a driver champion
        // first, then as a team champion, and the first match selects and returns.
        std::string name = trimmed(columns(rowText(state_.championships.success), 1, 19));
        if (name.empty()) break;
        for (const auto& line : db_.DriverChampList)
            if (sameName(DriverChampionship(line).champion(), name)) {
                selectText(SearchBox::Driver, displayForm(name));
                return;
            }
        for (const auto& line : db_.TeamChampList)
            if (sameName(TeamChampionship(line).champion(), name)) {
                selectConstructor(name);
                return;
            }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- other windows

void MainModel::applyDisplaySettings() {
    state_.resultFont = settings_.courier() ? "Courier New" : "Arial";
    state_.smallToolBar = settings_.smallToolBar();
    state_.resultsBackground = settings_.colour(Colour::Results);
    // Plain mode shows the tables black on white whatever colours are stored.
    bool coloured = settings_.coloured();
    // Each table list gets either its stored colour on blue or white on black.
    for (TableList list : kTableLists)
        state_.lists[index(list)] = coloured ? ListColours{settings_.colour(listColour(list)), colour::Blue}
                                             : ListColours{colour::White, colour::Black};
}

void MainModel::afterPreferencesClosed() {
    // The results area follows the colour setting, and a calendar does not survive a switch to
    // plain.
    if (state_.area == ViewArea::ResultsPlain || state_.area == ViewArea::ResultsColoured) {
        state_.area = settings_.coloured() ? ViewArea::ResultsColoured : ViewArea::ResultsPlain;
        if (state_.area == ViewArea::ResultsPlain) state_.calendarOnShow = false;
    }
    applyDisplaySettings();
    changed();
    // Every set view flag reruns its command through its panel control, rebuilding the page with
    // the new settings.
    for (ViewFlag f : viewFlags())
        if (flag(f)) run(commandOfFlag(f), panelControlOfFlag(f));
    // A search page no command re-ran shows in the rendition now chosen.
    completePage();
    // Saving comes after the rerun; a failure only warns.
    if (env_.ini) {
        std::string error;
        if (!savePreferences(*env_.ini, settings_, &error)) warn("The preferences could not be saved:\n" + error);
    }
}

// The source points into this model or into scratch, so scratch must outlive its use;
// printTextOnShow and copyTextOnShow keep scratch on their own stack. The calendar check runs
// last, so a calendar on show wins over an owed plain page.
OutputSource MainModel::outputSource(std::vector<std::string>& scratch) const {
    OutputSource source;
    source.opening = &state_.opening;
    source.results = &state_.plain.lines();
    if (plainOwed_) {
        scratch = remake_(Renditions::PlainOnly).plain;
        source.results = &scratch;
    }
    source.winTables = &state_.winTables;
    source.championships = &state_.championships;
    switch (state_.area) {
    case ViewArea::Opening: source.area = ShownArea::OpeningScreen; break;
    case ViewArea::ResultsPlain:
    case ViewArea::ResultsColoured: source.area = ShownArea::Results; break;
    case ViewArea::WinTables: source.area = ShownArea::WinTables; break;
    case ViewArea::ChampionshipTables: source.area = ShownArea::ChampionshipTables; break;
    }
    if (state_.calendarOnShow) {
        // The calendar on show is what gets printed and copied.
        scratch.clear();
        for (const auto& line : state_.coloured) scratch.push_back(line.text);
        source.results = &scratch;
    }
    return source;
}

std::vector<std::string> MainModel::printTextOnShow() const {
    std::vector<std::string> scratch;
    return printText(db_, outputSource(scratch));
}

std::vector<std::string> MainModel::copyTextOnShow() const {
    std::vector<std::string> scratch;
    return copyText(db_, outputSource(scratch));
}

void MainModel::print() {
    std::vector<std::string> text = printTextOnShow();
    if (env_.host) env_.host->runPrintSetup(text);
    afterPrintSetupClosed();
}

void MainModel::afterPrintSetupClosed() {
    // Only the font is taken again from settings here. Options are saved, then a flagged driver
    // wins or podiums page is rerun with Button2 or Button3.
    state_.resultFont = settings_.courier() ? "Courier New" : "Arial";
    changed();
    if (env_.ini) {
        std::string error;
        if (!saveOptions(*env_.ini, settings_, &error)) warn("The options could not be saved:\n" + error);
    }
    if (flag(ViewFlag::DriverWins))
        run(Command::DriverWins, Control::Button2);
    else if (flag(ViewFlag::DriverPodiums))
        run(Command::DriverPodiums, Control::Button3);
}

void MainModel::copy() {
    std::vector<std::string> lines = copyTextOnShow();
    std::string text;
    // Lines are joined with "\n" between them and no newline at the end.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\n";
        text += lines[i];
    }
    if (env_.clipboard) env_.clipboard->setText(text);
    if (env_.messages) env_.messages->show(MessageKind::Information, "Data copied to clipboard.", Buttons::Ok);
}

void MainModel::exitProgram() {
    // The box selections go into settings before geometry and saving. Without a host the window
    // counts as normal, and endProgram runs even if saving failed.
    settings_.search = selections();
    bool normal = env_.host ? env_.host->storeGeometry(settings_) : true;
    if (env_.ini) {
        std::string error;
        if (!saveOnExit(*env_.ini, settings_, normal, &error)) warn("The settings could not be saved:\n" + error);
    }
    if (env_.host) env_.host->endProgram();
}

void MainModel::contact() {
    // Nothing happens unless web links are allowed and a shell is given.
    if (!flag(ViewFlag::WebLinks) || !env_.shell) return;
    shellopen(*env_.shell, kFeedbackAddress, "", "", ShowMode::Normal);
}

} // namespace velmora::ui
