/*
 * Runs the editing form for the update file, which holds race records, drivers' championship
 * records and constructors' championship records as three lists of lines split by "***" and "+++"
 * lines. Setters store each input in `in_` and raise the race or championship change flag. Cursors
 * stand on a stored record, or on the add position one past the end. A save composes lines from
 * the inputs, checks that the file still matches the bytes read (size, then an FNV-1a hash),
 * writes it atomically and then moves on. `open` must run first: it refreshes the backup copy,
 * reads the file, sets the year range and cursors, fills the combo lists and shows the add states.
 */
#include "core/update/UpdateEditor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/Database.h"
#include "core/data/RaceRecord.h"
#include "core/data/StringList.h"
#include "core/settings/Settings.h"
#include "core/text/Characters.h"
#include "core/text/Routines.h"

namespace velmora {

using namespace update;

// The font is Arial when the Courier option is off and Courier New otherwise, always at 10 points.
// With the plain-text option off, the memo uses the results colour with blue text; with it on,
// black on white.
CommentMemoStyle commentMemoStyle(const Settings& settings) {
    CommentMemoStyle style;
    style.family = optionOff(settings.options, Option::Courier) ? "Arial" : "Courier New";
    style.pointSize = 10;
    if (optionOff(settings.options, Option::PlainText)) {
        style.background = settings.colour(Colour::Results);
        style.text = colour::Blue;
    } else {
        style.background = colour::White;
        style.text = colour::Black;
    }
    return style;
}

namespace {

// Decides which change flag an input raises. ComboBox18 is the only championship combo. The edits
// and spins named here (the date and time spins among them) are race inputs, and every other edit
// and spin is a championship input.
bool isRaceInput(Combo c) { return c != Combo::ComboBox18; }
bool isRaceInput(Edit e) { return e == Edit::Edit1 || e == Edit::Edit2 || e == Edit::Edit5; }
bool isRaceInput(Spin s) {
    return s == Spin::SpinEdit2 || s == Spin::SpinEdit3 || s == Spin::SpinEdit4 || s == Spin::SpinEdit15 ||
           s == Spin::SpinEdit16;
}

// FNV-1a over the file's bytes: tells a changed file from the one read.
std::uint64_t contentHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        // The byte is XORed in before the multiply, the order that makes this the 1a variant.
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The place (0 to 2) whose first driver box this is, or -1.
int placeOf(Combo driver) {
    // Only the first driver box of each place is matched, so text typed into any other driver box
    // of a place never starts `fillFromDriver`.
    for (size_t place = 0; place < kPlaceBoxes.size(); ++place)
        if (kPlaceBoxes[place].drivers[0] == driver) return static_cast<int>(place);
    return -1;
}

} // namespace

// The constructor sets fixed ranges for the date and time spins. The year runs from the first
// loaded season to the one after the last, and `open` widens the year's upper end later.
UpdateEditor::UpdateEditor(const Database& db, FileSystem& files, MessageBoxes& boxes, std::string programDir)
    : db_(db), files_(files), boxes_(boxes), programDir_(std::move(programDir)) {
    // `ranges_` is indexed by the spin's enum value, so each spin that is clamped needs its entry
    // set here or in `open`.
    auto range = [&](Spin s, int min, int max) { ranges_[static_cast<size_t>(s)] = Range{min, max}; };
    range(Spin::SpinEdit2, 1, 31); // day
    range(Spin::SpinEdit3, 1, 12); // month
    range(Spin::SpinEdit4, db.FirstSeason, db.LastSeason + 1);
    range(Spin::SpinEdit15, 0, 59); // hours
    range(Spin::SpinEdit16, 0, 59); // minutes
    // A fresh form starts on day 1, month 1 of the season after the last loaded one, with both
    // time spins at 1. Each value lies inside the range just set.
    in_[Spin::SpinEdit2] = 1;
    in_[Spin::SpinEdit3] = 1;
    in_[Spin::SpinEdit4] = db.LastSeason + 1;
    in_[Spin::SpinEdit15] = 1;
    in_[Spin::SpinEdit16] = 1;
}

// ---------------------------------------------------------------- the controls

bool UpdateEditor::enabled(Command c) const {
    // Save is enabled only while something has changed. Delete is enabled only while a cursor
    // stands on a stored record, and every other command is always enabled.
    if (c == Command::Button2) return FormChanged;
    if (c == Command::Button4) return deleteEnabled_;
    return true;
}

// The list is chosen by the combo's enum number. Numbers 9 or below and 18 get drivers, 10 venues,
// 11 circuits, and 12, 14 and 16 teams. Every other number, for example 13, gets engines.
const std::vector<std::string>& UpdateEditor::items(Combo c) const {
    const int n = static_cast<int>(c);
    if (n <= 9 || n == 18) return driverItems_;
    if (n == 10) return venueItems_;
    if (n == 11) return circuitItems_;
    if (n == 12 || n == 14 || n == 16) return teamItems_;
    return engineItems_;
}

void UpdateEditor::setText(Combo c, std::string value) {
    in_[c] = std::move(value);
    (isRaceInput(c) ? raceChanged_ : championshipChanged_) = true;
    FormChanged = true;

    // What the user types into a filled box is his own from then on.
    if (c == Combo::ComboBox11) quickFill_.circuit = false;
    // If this combo is the team or engine box of a place, its quick-fill mark is dropped, so a
    // later driver change will not clear the user's text.
    for (size_t place = 0; place < kPlaceBoxes.size(); ++place) {
        if (c == kPlaceBoxes[place].team) quickFill_.team[place] = false;
        if (c == kPlaceBoxes[place].engine) quickFill_.engine[place] = false;
    }

    // The venue and driver fills run after the new text is stored, so they see it.
    if (c == Combo::ComboBox10) fillFromVenue();
    const int place = placeOf(c);
    if (place >= 0) fillFromDriver(static_cast<size_t>(place));
}

// Matching is on trimmed text and case-folded whole names. Blank text never matches, so emptying a
// box fills nothing.
bool UpdateEditor::namesEntry(const std::vector<std::string>& items, const std::string& text) {
    const std::string wanted = trimmed(text);
    if (wanted.empty()) return false;
    for (const auto& item : items)
        if (compareFolded(item, wanted) == 0) return true;
    return false;
}

void UpdateEditor::fillFromDriver(size_t place) {
    // A driver named in full for a place brings the team and engine he drove for in the
    // last race of the season so far, when that place's team and engine are still empty.
    // What the last driver filled goes with him; what the user typed stays.
    const PlaceBoxes& boxes = kPlaceBoxes[place];
    // Values the previous driver filled are cleared first. This lets the blank check below pass,
    // so a newly chosen driver can fill the place again.
    if (quickFill_.team[place]) in_[boxes.team].clear();
    if (quickFill_.engine[place]) in_[boxes.engine].clear();
    quickFill_.team[place] = quickFill_.engine[place] = false;
    const Combo c = boxes.drivers[0];
    // Nothing is filled while the user's own text sits in the team or engine box, or while the
    // driver text is not a whole name from the list.
    if (!isBlank(in_[boxes.team]) || !isBlank(in_[boxes.engine]) || !namesEntry(driverItems_, in_[c])) return;
    const std::string driver = storedName(trimmed(in_[c]));
    const int season = in_[Spin::SpinEdit4];
    // Only records before the cursor are searched, capped at the list size. For example, cursor 5
    // searches races 4 down to 1, and cursor 1 or 0 searches none.
    const size_t before = std::min(EditRaceList.size(), static_cast<size_t>(std::max(RaceCursor - 1, 0)));
    // The search walks backwards, so the latest matching race of the season wins. Records of other
    // seasons are skipped without ending the search.
    for (size_t i = before; i-- > 0;) {
        const LineFields f = splitrecord(EditRaceList[i]);
        const RaceRecord race(f);
        if (raceSeason(race.date()) != season) continue;
        // Only the first driver named for each place in a record is compared.
        for (int p = 0; p < kPlaceCount; ++p)
            if (compareFolded(race.driver(p, 0), driver) == 0) {
                in_[boxes.team] = race.team(p);
                in_[boxes.engine] = race.engine(p);
                quickFill_.team[place] = quickFill_.engine[place] = true;
                return;
            }
    }
}

void UpdateEditor::fillFromVenue() {
    // A new race at a venue raced before is usually on the same circuit over the same
    // distance: a venue named in full (typed whole or chosen from its list) fills both
    // from the latest race there while they are empty. What an earlier venue filled
    // goes with it; what the user typed stays.
    if (quickFill_.circuit) in_[Combo::ComboBox11].clear();
    if (quickFill_.distance) in_[Edit::Edit1].clear();
    quickFill_.circuit = quickFill_.distance = false;
    // The fill happens only on the add position. Editing a stored race never fills its circuit or
    // distance.
    if (RaceCursor != static_cast<int>(EditRaceList.size()) + 1) return;
    // The circuit must be blank, while the distance must be exactly empty: even spaces typed there
    // block the fill.
    if (!isBlank(in_[Combo::ComboBox11]) || !in_[Edit::Edit1].empty()) return;
    if (!namesEntry(venueItems_, in_[Combo::ComboBox10])) return;
    const std::string venue = trimmed(in_[Combo::ComboBox10]);
    auto fill = [&](const std::string& record) {
        const LineFields f = splitrecord(record);
        const RaceRecord race(f);
        if (compareFolded(race.venue(), venue) != 0) return false;
        in_[Combo::ComboBox11] = race.circuit();
        in_[Edit::Edit1] = trimmed(race.distance());
        quickFill_.circuit = quickFill_.distance = true;
        return true;
    };
    // The update file's own races are searched first, newest first, and the program's loaded races
    // only after them. A race at the venue in the update file therefore wins.
    for (size_t i = EditRaceList.size(); i-- > 0;)
        if (fill(EditRaceList[i])) return;
    for (size_t i = db_.RaceList.size(); i-- > 0;)
        if (fill(db_.RaceList[i])) return;
}

void UpdateEditor::setText(Edit e, std::string value) {
    in_[e] = std::move(value);
    // Typing a distance makes it the user's own, so a later venue change will not clear it.
    if (e == Edit::Edit1) quickFill_.distance = false;
    // Every input marks a change, the seconds box and the two team-and-engine boxes
    // included: a correction made only there must not be lost without a question. The
    // hidden speed box is no input.
    if (e == Edit::Edit2) return;
    (isRaceInput(e) ? raceChanged_ : championshipChanged_) = true;
    FormChanged = true;
}

// The comment memo counts as a race input.
void UpdateEditor::setMemo(std::string value) {
    in_.memo = std::move(value);
    raceChanged_ = FormChanged = true;
}

// Answers whether an edit putting `inserted` characters in place of `replaced` may go in. A
// refusal shows a warning and leaves the text as it was.
bool UpdateEditor::acceptCommentInsertion(size_t inserted, size_t replaced) {
    const size_t now = characterCount(in_.memo);
    // Taking the minimum keeps the unsigned subtraction from wrapping when more is replaced than
    // the memo holds. For example, 10 characters now, 3 replaced and 5 inserted gives 12.
    const size_t after = now - std::min(replaced, now) + inserted;
    // An edit that does not grow the text always passes, so an overlong comment can still be
    // shortened.
    if (inserted <= replaced || after <= update::kMaxCommentLength) return true;
    boxes_.show(MessageKind::Warning,
                "The comment would hold " + std::to_string(after) + " characters, more than the " +
                    std::to_string(update::kMaxCommentLength) + " a comment may hold: the text was not put in.",
                Buttons::Ok);
    return false;
}

// The value goes through `setSpin`, so out-of-range values are clamped. The change flag is raised
// even when clamping kept the value the same.
void UpdateEditor::setValue(Spin s, int value) {
    setSpin(s, value);
    (isRaceInput(s) ? raceChanged_ : championshipChanged_) = true;
    FormChanged = true;
}

void UpdateEditor::setPoints(Points p, double value) {
    in_[p] = value;
    championshipChanged_ = FormChanged = true;
}

// The tick boxes select which section Save and Delete act on: box 1 the race, the other the
// championship. Ticking does not count as a change.
void UpdateEditor::setChecked(Check c, bool on) { (c == Check::CheckBox1 ? checkBox1_ : checkBox2_) = on; }

// Returns true only when Cancel may close the form. Save and Delete re-check their own conditions,
// so a press that slips past a greyed button does nothing.
bool UpdateEditor::press(Command c) {
    switch (c) {
    case Command::Button1: return cancel();
    case Command::Button2:
        if (FormChanged) save();
        return false;
    case Command::Button4:
        if (deleteEnabled_) deleteRecords();
        return false;
    case Command::SpeedButton1: moveRace(1); return false;
    case Command::SpeedButton2: moveRace(-1); return false;
    case Command::SpeedButton3: moveChampionship(1); return false;
    case Command::SpeedButton4: moveChampionship(-1); return false;
    }
    return false;
}

// Clamps into the spin's range and reports whether the value was kept as given. For example, month
// 14 stores 12 and returns false.
bool UpdateEditor::setSpin(Spin s, int value) {
    const Range& r = ranges_[static_cast<size_t>(s)];
    const int kept = value < r.min ? r.min : (value > r.max ? r.max : value);
    in_[s] = kept;
    return kept == value;
}

// ---------------------------------------------------------------- opening and reading

int UpdateEditor::startingSeason() const {
    // With races present, a new race continues the last record's season. A record whose date
    // yields no positive season falls back to the last loaded season.
    if (!EditRaceList.empty()) {
        const int season = raceSeason(splitrecord(EditRaceList.back())[race_field::Date]);
        if (season > 0) return season;
        return db_.LastSeason;
    }
    // With no races, the form starts on the season after the embedded data's last season when that
    // is positive, otherwise after the loaded last season.
    return (db_.embeddedLastSeason > 0 ? db_.embeddedLastSeason : db_.LastSeason) + 1;
}

void UpdateEditor::open() {
    const std::string path = updateFilePath();
    if (files_.exists(path)) {
        std::string error;
        const std::string backUp = programDir_ + kBackUpFileName;
        // The backup is refreshed only from a file read whole, and only when `keepBackUp` does not
        // find a copy that is newer or already identical.
        if (auto bytes = files_.readFile(path, &error); bytes && !keepBackUp(backUp, path, *bytes)) {
            // A failed backup only warns: the editor still opens the file as it is.
            if (!files_.writeCopyAtomic(backUp, *bytes, path, &error)) {
                boxes_.show(MessageKind::Warning,
                            std::string("The safety copy \"") + kBackUpFileName + "\" could not be written:\n\n  " +
                                error +
                                "\n\nThe update file itself is unchanged, but there is no copy of it as "
                                "it is now to go back to.",
                            Buttons::Ok);
            }
        }
        // An unreadable file is reported by getdata.
    }

    getdata();

    // The year box offers every loaded season and the next one, so that a new season can
    // be begun whether or not the file already holds races.
    const int start = startingSeason();
    Range& year = ranges_[static_cast<size_t>(Spin::SpinEdit4)];
    year.min = db_.FirstSeason;
    // The maximum also covers a starting season beyond the loaded range. For example, with last
    // loaded season 2020 and races in the file up to 2022, the year may go up to 2022.
    year.max = std::max(db_.LastSeason + 1, start);
    setSpin(Spin::SpinEdit4, start);

    // Every section opens on its add position.
    RaceCursor = static_cast<int>(EditRaceList.size()) + 1;
    DriverChampCursor = static_cast<int>(EditDriverChampList.size()) + 1;
    TeamChampCursor = static_cast<int>(EditTeamChampList.size()) + 1;

    checkBox1_ = checkBox2_ = false;
    status_.clear();
    in_[Edit::Edit5].clear();
    // `dolists` clears every input except the day, month and year spins, so the season just set
    // survives into `showAddStates`.
    dolists();
    showAddStates();
}

void UpdateEditor::getdata() {
    // All lists and read state are emptied before reading. A failed read therefore shows no
    // records, and `readFailed_` then blocks every write.
    EditRaceList.clear();
    EditDriverChampList.clear();
    EditTeamChampList.clear();
    read_ = UpdateFile{};
    readFailed_ = false;

    const std::string path = updateFilePath();
    std::string error;
    std::optional<std::string> bytes;
    // The file is first recorded as absent. A later read that succeeds replaces this, so a file
    // that never existed is known as such by `changedSinceRead`.
    noteFileAsRead(nullptr);
    if (files_.exists(path)) {
        bytes = files_.readFileUpTo(path, UpdateFile::kMaxBytes, &error);
    } else if (auto what = files_.notAFile(path)) {
        error = *what;
    } else {
        return; // no file yet: the first save creates it
    }
    if (!bytes) {
        readFailed_ = true;
        boxes_.show(MessageKind::Warning,
                    std::string("The update file \"") + kUpdateFileName + "\" cannot be read:\n\n  " + error +
                        "\n\nThe editor shows none of its records and will not change the file. Close the "
                        "editor, make the file readable and open the editor again.",
                    Buttons::Ok);
        return;
    }
    // The records are read as start-up reads them (a Windows-1252 file becomes UTF-8),
    // so that names typed here and names already in the file are written in one encoding.
    noteFileAsRead(&*bytes);
    read_ = readUpdateFileOwned(std::move(*bytes));
    EditRaceList = read_.races;
    EditDriverChampList = read_.driverChamps;
    EditTeamChampList = read_.teamChamps;

    // Missing separator lines only warn. The records are still loaded as the message describes,
    // and the next write adds both lines.
    if (!read_.hadStars || !read_.hadPluses) {
        std::string message = std::string("The update file \"") + kUpdateFileName + "\" is incomplete:\n\n";
        if (!read_.hadStars) message += "  the line \"***\" that ends the race records is missing\n";
        if (!read_.hadPluses) message += "  the line \"+++\" that ends the drivers' championship records is missing\n";
        message += "\n";
        if (!read_.hadStars && !read_.hadPluses)
            message += "Every line of the file is taken as a race record, and both championship sections as empty.";
        else if (!read_.hadStars)
            message += "The lines before \"+++\" are taken as race records, and the drivers' championship section "
                       "as empty.";
        else
            message += "The lines after \"***\" are taken as drivers' championship records, and the "
                       "constructors' championship section as empty.";
        message += "\n\nSaving or deleting writes the file with both separator lines.";
        boxes_.show(MessageKind::Warning, message, Buttons::Ok);
    }
}

void UpdateEditor::fillLists() {
    driverItems_.clear();
    // Each driver entry is cut at its first '|'. An entry without '|' is taken whole, since `find`
    // then gives npos.
    for (const auto& entry : db_.DriverList) driverItems_.push_back(entry.substr(0, entry.find('|')));
    venueItems_ = db_.VenueList.lines();
    circuitItems_ = db_.CircuitList.lines();
    teamItems_ = db_.TeamList.lines();
    engineItems_ = db_.EngineList.lines();
}

void UpdateEditor::clearRaceInputs() {
    // Resetting the loaded time makes `speedToWrite` compute the speed afresh. Resetting the
    // quick-fill marks means nothing counts as filled, so nothing is cleared by the next driver or
    // venue.
    loadedTime_ = LoadedTime{};
    quickFill_ = QuickFill{};
    for (Combo c : kCombos)
        if (isRaceInput(c)) in_[c].clear();
    in_[Edit::Edit1].clear();
    in_[Edit::Edit2].clear();
    in_[Edit::Edit5].clear();
    // The time spins go back to 1 as in the constructor. The day, month and year spins are left
    // alone so the season carries on.
    setSpin(Spin::SpinEdit15, 1);
    setSpin(Spin::SpinEdit16, 1);
    in_.memo.clear();
}

void UpdateEditor::clearChampionshipInputs() {
    in_[Combo::ComboBox18].clear();
    in_[Edit::Edit3].clear();
    in_[Edit::Edit4].clear();
    for (Spin s :
         {Spin::SpinEdit1, Spin::SpinEdit5, Spin::SpinEdit6, Spin::SpinEdit7, Spin::SpinEdit9, Spin::SpinEdit10})
        setSpin(s, 0);
    in_.driverPoints = in_.teamPoints = 0;
}

void UpdateEditor::dolists() {
    // The lists are filled before the inputs are cleared.
    fillLists();
    clearRaceInputs();
    clearChampionshipInputs();
}

// ---------------------------------------------------------------- navigation

namespace {
// Keeps a cursor within 1 .. count + 1; true when it stands on the add position.
bool clampCursor(int& cursor, size_t count) {
    // The add position is one past the last record. For example, with 3 records a cursor of 0
    // becomes 1 and a cursor of 7 becomes 4, which returns true.
    const int last = static_cast<int>(count) + 1;
    if (cursor < 1) cursor = 1;
    if (cursor > last) cursor = last;
    return cursor == last;
}
} // namespace

void UpdateEditor::placeRace() {
    if (clampCursor(RaceCursor, EditRaceList.size())) {
        label1_ = "Adding Race " + std::to_string(RaceCursor);
        clearRaceInputs();
        deleteEnabled_ = false;
    } else {
        label1_ = "Editting Race " + std::to_string(RaceCursor);
        deleteEnabled_ = true;
        loadRace();
    }
    // Only the race flag is reset: a pending championship change still keeps the form marked as
    // changed.
    raceChanged_ = false;
    FormChanged = championshipChanged_;
}

void UpdateEditor::placeChampionship() {
    // The two cursors move together but are kept within their own lists; the
    // constructors' part has the last word on the label and on Delete.
    if (clampCursor(DriverChampCursor, EditDriverChampList.size())) {
        label40_ = "Adding Championship " + std::to_string(DriverChampCursor);
        in_[Combo::ComboBox18].clear();
        in_[Edit::Edit4].clear();
        for (Spin s : {Spin::SpinEdit1, Spin::SpinEdit6, Spin::SpinEdit7}) setSpin(s, 0);
        in_.driverPoints = 0;
        deleteEnabled_ = false;
    } else {
        label40_ = "Editting Championship " + std::to_string(DriverChampCursor);
        deleteEnabled_ = true;
        loadDriverChampionship();
    }
    if (clampCursor(TeamChampCursor, EditTeamChampList.size())) {
        label40_ = "Adding Championship " + std::to_string(TeamChampCursor);
        in_[Edit::Edit3].clear();
        for (Spin s : {Spin::SpinEdit5, Spin::SpinEdit9, Spin::SpinEdit10}) setSpin(s, 0);
        in_.teamPoints = 0;
        deleteEnabled_ = false;
    } else {
        label40_ = "Editting Championship " + std::to_string(TeamChampCursor);
        deleteEnabled_ = true;
        loadTeamChampionship();
    }
    // As in `placeRace`, only this section's flag is reset, and the race section's pending change
    // survives in `FormChanged`.
    championshipChanged_ = false;
    FormChanged = raceChanged_;
}

bool UpdateEditor::askToDiscard(bool changed) {
    // An unchanged section moves without a question.
    if (!changed) return true;
    return boxes_.show(MessageKind::Warning, update_text::kMoveQuestion, Buttons::YesNo) == Button::Yes;
}

bool UpdateEditor::moveRace(int step) {
    if (!askToDiscard(raceChanged_)) return false;
    // The cursor moves only after the user agrees to discard. `placeRace` then clamps it, so
    // stepping past either end stays on the first record or the add position.
    RaceCursor += step;
    status_.clear();
    placeRace();
    return true;
}

bool UpdateEditor::moveChampionship(int step) {
    if (!askToDiscard(championshipChanged_)) return false;
    // Both cursors move by the same step, and each is clamped to its own list. After the step they
    // may therefore stand on different records when the lists differ in length.
    DriverChampCursor += step;
    TeamChampCursor += step;
    status_.clear();
    placeChampionship();
    return true;
}

bool UpdateEditor::goToRace(std::string_view where) {
    const std::string text = trimmed(where);
    const int count = static_cast<int>(EditRaceList.size());
    int target = 0;
    int number = 0;
    // Only text made of digits alone is taken as a race number, and the add position (count + 1)
    // may be reached this way. Text such as "3a" falls through to the date reading.
    if (readInteger(text, number) && text.find_first_not_of("0123456789") == std::string::npos) {
        if (number < 1 || number > count + 1) {
            boxes_.show(MessageKind::Warning,
                        count == 0 ? "There is no race " + text + ": " + kUpdateFileName + " holds no race yet."
                                   : "There is no race " + text + ": " + kUpdateFileName + " holds races 1 to " +
                                         std::to_string(count) + ".",
                        Buttons::Ok);
            return false;
        }
        target = number;
    } else {
        // A date: day, month and year separated by "/" (or "." or "-").
        int d = 0, m = 0, y = 0;
        // Text is split at each separator. For example, "25/03/2018" gives parts "25", "03" and
        // "2018" with part at 2. A third separator makes part 3 and stops, so that text and
        // "25/03" are both refused below.
        std::string parts[3];
        int part = 0;
        for (char c : text) {
            if (c == '/' || c == '.' || c == '-') {
                if (++part > 2) break;
            } else {
                parts[part] += c;
            }
        }
        if (part != 2 || !readInteger(parts[0], d) || !readInteger(parts[1], m) || !readInteger(parts[2], y)) {
            boxes_.show(MessageKind::Warning,
                        "Type a race number (1 to " + std::to_string(count + 1) +
                            ") or a race date such as 25/03/2018 to go to that race.",
                        Buttons::Ok);
            return false;
        }
        // When two races share a date, the first one in the file is chosen.
        for (int i = 0; i < count && target == 0; ++i) {
            const Date date = raceDate(splitrecord(EditRaceList[static_cast<size_t>(i)])[race_field::Date]);
            if (date.day == d && date.month == m && date.year == y) target = i + 1;
        }
        if (target == 0) {
            boxes_.show(MessageKind::Warning, "No race of " + std::string(kUpdateFileName) + " is dated " + text + ".",
                        Buttons::Ok);
            return false;
        }
    }
    // The discard question comes only after a target is found, so mistyped text never asks it.
    if (!askToDiscard(raceChanged_)) return false;
    RaceCursor = target;
    status_.clear();
    placeRace();
    return true;
}

void UpdateEditor::showAddStates() {
    placeRace();
    placeChampionship();
}

// ---------------------------------------------------------------- saving and deleting

bool UpdateEditor::refuseUnreadable() {
    if (!readFailed_) return false;
    boxes_.show(MessageKind::Warning,
                std::string("The update file \"") + kUpdateFileName +
                    "\" could not be read when the editor opened, so it is not changed. Close the editor, make "
                    "the file readable and open the editor again.",
                Buttons::Ok);
    return true;
}

std::string UpdateEditor::savedStatus(bool race, bool championship) const {
    std::string text;
    if (race) {
        // Must run after the record is in the list and before the cursor moves, since it reads the
        // record at the cursor.
        const size_t at = static_cast<size_t>(RaceCursor - 1);
        const int season = raceSeason(splitrecord(EditRaceList[at])[race_field::Date]);
        int number = 0;
        // The race's number within its season counts records from the start up to the cursor with
        // the same season. For example, seasons 2019, 2019, 2020, 2020 with the cursor on 4 give
        // "Race 2 of 2020".
        for (size_t i = 0; i <= at; ++i)
            if (raceSeason(splitrecord(EditRaceList[i])[race_field::Date]) == season) ++number;
        text = "Race " + std::to_string(number) + " of " + std::to_string(season);
    }
    if (championship) {
        const std::string season = std::to_string(in_[Spin::SpinEdit1]);
        text += race ? " and the " + season + " championship" : "Championship of " + season;
    }
    return text + " saved" + update_text::kSavedShowsAfterRestart;
}

void UpdateEditor::save() {
    if (refuseUnreadable()) return;
    if (!checkBox1_ && !checkBox2_) {
        boxes_.show(MessageKind::Warning, "You must select which of the data it is you are saving.", Buttons::Ok);
        return;
    }
    // The composed lines are emptied first, so a section that is not ticked stays empty and
    // `place` leaves its list as it was.
    composedRace.clear();
    composedDriverChamp.clear();
    composedTeamChamp.clear();
    const bool race = checkBox1_, championship = checkBox2_;

    if (race) {
        const int day = in_[Spin::SpinEdit2], month = in_[Spin::SpinEdit3], year = in_[Spin::SpinEdit4];
        // Only a valid date is checked for its weekday. Any other date is left for `raceFailures`
        // to report.
        if (isValidDate(year, month, day)) {
            const int weekday = dayOfWeek(Date{year, month, day});
            if (weekday != 1) {
                const Button answer =
                    boxes_.show(MessageKind::Information,
                                "The date you have entered is " + dayname(weekday, 1) +
                                    ", not a Sunday.\n\nClick OK to continue, or Cancel to abort the save.",
                                Buttons::OkCancel);
                if (answer != Button::Ok) return;
            }
        }
        const auto failures = raceFailures(in_);
        if (!failures.empty()) {
            boxes_.show(MessageKind::Warning, failuresMessage("Race Data", failures), Buttons::Ok);
            return;
        }
    }
    if (championship) {
        const auto failures = championshipFailures(in_);
        if (!failures.empty()) {
            boxes_.show(MessageKind::Warning, failuresMessage("Championship Data", failures), Buttons::Ok);
            return;
        }
    }

    // Names as the lists spell them; a name no list holds is saved only when the user
    // says it is a new one.
    const NameLists lists{driverItems_, teamItems_, engineItems_};
    // `settleNames` may rewrite names in `in_` to the lists' spelling before the lines are
    // composed. Answering anything but Yes to the new-names question stops the save.
    const auto newNames = settleNames(in_, race, championship, lists);
    if (!newNames.empty() &&
        boxes_.show(MessageKind::Question, newNamesQuestion(newNames), Buttons::YesNo) != Button::Yes)
        return;

    if (race) {
        // The speed is settled into its input before the race line is composed from the inputs.
        in_[Edit::Edit2] = speedToWrite();
        composedRace = composeRaceLine(in_);
    }
    if (championship) {
        composedDriverChamp = composeDriverChampLine(in_);
        composedTeamChamp = composeTeamChampLine(in_);
    }
    // These are worked out before the write, because a successful write changes the list sizes.
    const bool raceWasAdded = race && RaceCursor == static_cast<int>(EditRaceList.size()) + 1;
    const bool championshipWasAdded =
        championship && DriverChampCursor == static_cast<int>(EditDriverChampList.size()) + 1;
    if (!reconstructupdatefile()) return; // the inputs and ticks stay for another try

    status_ = savedStatus(race, championship);
    checkBox1_ = checkBox2_ = false;
    // A record just added is in the file: the section moves on to a new record, keeping
    // the season, so the next race (or season) is typed into empty inputs and cannot
    // replace the one saved. A corrected record stays on show as it now is.
    if (race) {
        // After an add, the race section moves to the next add position with day and month reset
        // to 1 and the year kept.
        if (raceWasAdded) {
            ++RaceCursor;
            setSpin(Spin::SpinEdit2, 1);
            setSpin(Spin::SpinEdit3, 1);
        }
        placeRace();
    }
    if (championship) {
        if (championshipWasAdded) {
            // Both championship cursors go to the add positions of their own lists, so they line
            // up again even when they had drifted apart.
            DriverChampCursor = static_cast<int>(EditDriverChampList.size()) + 1;
            TeamChampCursor = static_cast<int>(EditTeamChampList.size()) + 1;
        }
        placeChampionship();
    }
}

// The speed read with a record is kept when the distance, seconds, hours and minutes are still as
// loaded and that speed reads as a positive number. Re-saving an untouched time then writes the
// same speed. Otherwise `raceSpeed` computes a new one from the inputs.
std::string UpdateEditor::speedToWrite() const {
    const LoadedTime& t = loadedTime_;
    if (t.active && t.distance == in_[Edit::Edit1] && t.seconds == in_[Edit::Edit5] &&
        t.hours == in_[Spin::SpinEdit15] && t.minutes == in_[Spin::SpinEdit16]) {
        double speed = 0;
        if (readPlainNumber(t.speed, speed) && speed > 0) return t.speed;
    }
    return raceSpeed(in_);
}

bool UpdateEditor::writeUpdateFile(const UpdateFile& file) {
    std::string error;
    const std::string bytes = updateFileBytes(file);
    if (!files_.writeFileAtomic(updateFilePath(), bytes, &error)) {
        boxes_.show(MessageKind::Warning,
                    std::string("The update file \"") + kUpdateFileName + "\" could not be written:\n\n  " + error +
                        "\n\nThe file is as it was before, and what you entered is still in the window. Check that "
                        "the file is not read-only, that its folder can be written and that the disk has room, "
                        "then try again.",
                    Buttons::Ok);
        return false;
    }
    // Every written file holds both separator lines. Noting the written bytes means the editor's
    // own save is not later taken as an outside change.
    read_.hadStars = read_.hadPluses = true;
    noteFileAsRead(&bytes);
    return true;
}

void UpdateEditor::noteFileAsRead(const std::string* bytes) {
    readExisted_ = bytes != nullptr;
    // With no file, the hash is 0 and there is no stamp, and `readExisted_` alone tells that case
    // apart.
    readHash_ = bytes ? contentHash(*bytes) : 0;
    readStamp_ = bytes ? files_.stamp(updateFilePath()) : std::nullopt;
}

bool UpdateEditor::changedSinceRead() const {
    const std::string path = updateFilePath();
    // A missing file counts as changed if it existed when read, or if the path is now something
    // other than a file.
    if (!files_.exists(path)) return readExisted_ || files_.notAFile(path).has_value();
    // A file that has appeared since an absent read counts as changed.
    if (!readExisted_) return true;
    // Another size tells at once. Otherwise the bytes decide, also under the same time (a
    // clock coarser than two saves); a new time over the same bytes loses nothing.
    const auto now = files_.stamp(path);
    if (now && readStamp_ && now->size != readStamp_->size) return true;
    const auto bytes = files_.readFile(path);
    // A file that can no longer be read is not the one read.
    return !bytes || contentHash(*bytes) != readHash_;
}

bool UpdateEditor::confirmUnchanged(const char* action) {
    // When the file has changed, this always returns false, even after a reload, so the user has
    // to save or delete again. Any action other than "Saving" is named "delete" in the message.
    if (!changedSinceRead()) return true;
    const Button answer = boxes_.show(
        MessageKind::Question,
        std::string("The update file \"") + kUpdateFileName +
            "\" has been changed since the editor read it, by another update editor or another program. " + action +
            " now would undo that change, so nothing has been written.\n\nReload the file as it now is? What you "
            "have entered stays in the window; " +
            (std::string(action) == "Saving" ? "save" : "delete") + " again to write it into the reloaded file.",
        Buttons::YesNo);
    if (answer == Button::Yes) reload();
    return false;
}

bool UpdateEditor::keepBackUp(const std::string& backUp, const std::string& path, const std::string& bytes) const {
    // A missing backup returns false, so `open` writes one. A backup newer than the file, or
    // holding the same bytes, is kept.
    if (!files_.exists(backUp)) return false;
    const auto copy = files_.stamp(backUp);
    const auto file = files_.stamp(path);
    if (copy && file && copy->modified > file->modified) return true;
    // A copy that already holds the file needs no rewrite.
    const auto held = files_.readFile(backUp);
    return held && *held == bytes;
}

void UpdateEditor::reload() {
    // The records on show are remembered by their full text before `getdata` replaces the lists,
    // so they can be found again in the new lists.
    const bool addingRace = RaceCursor == static_cast<int>(EditRaceList.size()) + 1;
    // The championship counts as adding only when both cursors stand on their add positions.
    const bool addingChampionship = TeamChampCursor == static_cast<int>(EditTeamChampList.size()) + 1 &&
                                    DriverChampCursor == static_cast<int>(EditDriverChampList.size()) + 1;
    auto recordAt = [](const std::vector<std::string>& list, int cursor) {
        return cursor >= 1 && cursor <= static_cast<int>(list.size()) ? list[static_cast<size_t>(cursor - 1)]
                                                                      : std::string();
    };
    const std::string race = recordAt(EditRaceList, RaceCursor);
    const std::string driverChamp = recordAt(EditDriverChampList, DriverChampCursor);
    const std::string teamChamp = recordAt(EditTeamChampList, TeamChampCursor);

    getdata();

    // The record on show, found again; the add position when it is gone.
    auto findAgain = [](const std::vector<std::string>& list, const std::string& record, bool& lost) {
        // Records are found again by exact text. The first equal line wins, and a record edited
        // elsewhere is lost and becomes the add position.
        const auto at = std::find(list.begin(), list.end(), record);
        if (at == list.end()) {
            lost = true;
            return static_cast<int>(list.size()) + 1;
        }
        return static_cast<int>(at - list.begin()) + 1;
    };
    bool lost = false;
    RaceCursor = addingRace ? static_cast<int>(EditRaceList.size()) + 1 : findAgain(EditRaceList, race, lost);
    if (addingChampionship) {
        DriverChampCursor = static_cast<int>(EditDriverChampList.size()) + 1;
        TeamChampCursor = static_cast<int>(EditTeamChampList.size()) + 1;
    } else {
        DriverChampCursor = findAgain(EditDriverChampList, driverChamp, lost);
        TeamChampCursor = findAgain(EditTeamChampList, teamChamp, lost);
    }
    const bool raceAdd = RaceCursor == static_cast<int>(EditRaceList.size()) + 1;
    // As in `placeChampionship`, the constructors' cursor decides the championship label.
    const bool championshipAdd = TeamChampCursor == static_cast<int>(EditTeamChampList.size()) + 1;
    label1_ = (raceAdd ? "Adding Race " : "Editting Race ") + std::to_string(RaceCursor);
    label40_ = (championshipAdd ? "Adding Championship " : "Editting Championship ") + std::to_string(TeamChampCursor);
    // Delete stays enabled while either section stands on a stored record. The inputs are not
    // reloaded, so what the user typed stays in the window.
    deleteEnabled_ = !raceAdd || !championshipAdd;
    status_ =
        std::string(kUpdateFileName) + " reloaded" +
        (lost ? ": the record you were editing was changed there, so your entries now stand as a new record" : "");
}

namespace {
void place(std::vector<std::string>& list, int cursor, const std::string& record) {
    // An empty line is a section that was not saved. The cursor on the add position appends, a
    // cursor on a stored record replaces it, and any other cursor changes nothing.
    if (record.empty()) return;
    if (cursor == static_cast<int>(list.size()) + 1)
        list.push_back(record);
    else if (cursor >= 1 && cursor <= static_cast<int>(list.size()))
        list[static_cast<size_t>(cursor - 1)] = record;
}
} // namespace

bool UpdateEditor::reconstructupdatefile() {
    if (!confirmUnchanged("Saving")) return false;
    // Work is done on copies, so a refused or failed write leaves the editor's lists as they were.
    std::vector<std::string> races = EditRaceList, drivers = EditDriverChampList, teams = EditTeamChampList;
    place(races, RaceCursor, composedRace);
    place(drivers, DriverChampCursor, composedDriverChamp);
    place(teams, TeamChampCursor, composedTeamChamp);
    if (!writeUpdateFile(fileWith(races, drivers, teams))) return false;
    EditRaceList = std::move(races);
    EditDriverChampList = std::move(drivers);
    EditTeamChampList = std::move(teams);
    return true;
}

void UpdateEditor::deleteRecords() {
    if (refuseUnreadable()) return;
    if (!checkBox1_ && !checkBox2_) {
        boxes_.show(MessageKind::Warning, "You must select which of the data it is you want to delete.", Buttons::Ok);
        return;
    }
    const Button answer = boxes_.show(
        MessageKind::Warning,
        "Deletion is permanent, and non-undoable. The entire record in the selected check box section(s) will be "
        "deleted. Please make absolutely sure you really wish to delete the data. If you do go ahead and delete, but "
        "then realise you made a mistake, remember that the update routine does make a copy of the original update "
        "file (if there was one) which you can use after deleting the new update file by renaming the back up one.  "
        "Cancel this dialog and click the Help button for more information.",
        Buttons::OkCancel);
    if (answer != Button::Ok) return;
    // The file is checked for outside changes only after the user agrees to delete, so a refusal
    // costs no file read.
    if (!confirmUnchanged("Deleting")) return;

    std::string error;
    // The safety copy is built from the lists as last read or written. If it cannot be written,
    // nothing is deleted.
    if (!files_.writeCopyAtomic(programDir_ + kBeforeDeleteFileName,
                                updateFileBytes(fileWith(EditRaceList, EditDriverChampList, EditTeamChampList)),
                                updateFilePath(), &error)) {
        boxes_.show(MessageKind::Warning,
                    std::string("The safety copy \"") + kBeforeDeleteFileName + "\" could not be written:\n\n  " +
                        error + "\n\nNothing has been deleted.",
                    Buttons::Ok);
        return;
    }

    std::vector<std::string> races = EditRaceList, drivers = EditDriverChampList, teams = EditTeamChampList;
    auto remove = [](std::vector<std::string>& list, int cursor) {
        // A cursor on the add position removes nothing from its list.
        if (cursor >= 1 && cursor <= static_cast<int>(list.size())) list.erase(list.begin() + (cursor - 1));
    };
    if (checkBox1_) remove(races, RaceCursor);
    if (checkBox2_) {
        remove(drivers, DriverChampCursor);
        remove(teams, TeamChampCursor);
    }
    if (!writeUpdateFile(fileWith(races, drivers, teams))) return;

    // The lists are read back from the file just written, so they match its bytes.
    getdata();
    RaceCursor = static_cast<int>(EditRaceList.size()) + 1;
    DriverChampCursor = static_cast<int>(EditDriverChampList.size()) + 1;
    TeamChampCursor = static_cast<int>(EditTeamChampList.size()) + 1;
    // With no race left, a new race is one of the season after the program's own data.
    if (EditRaceList.empty()) setSpin(Spin::SpinEdit4, startingSeason());
    checkBox1_ = checkBox2_ = false;
    status_.clear();
    // The flags are cleared before `dolists` and `showAddStates`, so the form shows as unchanged
    // afterwards.
    raceChanged_ = championshipChanged_ = false;
    dolists();
    showAddStates();
}

bool UpdateEditor::cancel() {
    // Returns true when the form may close, either because nothing changed or because the user
    // agreed to drop the changes.
    if (!FormChanged) return true;
    return boxes_.show(MessageKind::Warning, update_text::kCancelQuestion, Buttons::YesNo) == Button::Yes;
}

} // namespace velmora
