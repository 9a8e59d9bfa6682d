/*
 * Fills the editor's inputs from the record at a cursor and reports what in that record cannot be
 * shown. loadRace splits the race line into a RaceRecord, sets the date spins, names, distance and
 * speed, works the race time out from distance over speed, and notes the loaded values in
 * loadedTime_. The two championship loaders read their lines through DriverChampionship and
 * TeamChampionship. Each loader gathers its problems in a list and hands it to reportUnreadable,
 * which shows one warning naming the record's line in the file. Values go in through setSpin and
 * in_ directly, so loading marks no change.
 */
#include "core/update/UpdateEditor.h"

// Showing a record of the file in the editor's inputs: every field as far as it reads,
// with a message that lists what does not.

#include <cmath>

#include "core/data/ChampionshipRecord.h"
#include "core/data/Database.h"
#include "core/data/RaceRecord.h"
#include "core/text/Characters.h"
#include "core/text/Routines.h"

namespace velmora {

using namespace update;

namespace {

// Counts the fields as the separators plus one: "a|b|c" gives 3, and an empty line gives 1.
int fieldCount(const std::string& line) {
    int count = 1;
    for (char c : line)
        if (c == '|') ++count;
    return count;
}

// Notes a record longer than its `fields` fields (`last` is the last one kept, as "6th").
void noteExtraFields(const std::string& line, int fields, const char* last, std::vector<std::string>& problems) {
    // Only extra fields are reported; a record with fewer fields than expected passes here without
    // a note.
    if (fieldCount(line) > fields)
        problems.push_back("the record has more than " + std::to_string(fields) + " fields; what follows the " + last +
                           " is not shown and is left out when the record is saved");
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A championship number into its box: whole numbers as they are, a number with a
// fraction by its whole part, anything else as 0; each departure is described.
int championshipNumber(const std::string& text, const char* what, std::vector<std::string>& problems) {
    int whole = 0;
    // A whole number passes unchanged: "1985" gives 1985 with no note.
    if (readInteger(text, whole)) return whole;
    double number = 0;
    // The 2e9 bound keeps the truncating cast below within int's range: "12.5" shows 12 and "-3.7"
    // shows -3, each with a note. A larger number falls through and shows 0, like text that does
    // not read.
    if (readNumber(text, number) && std::fabs(number) < 2e9) {
        const int shown = static_cast<int>(number);
        problems.push_back(std::string("the ") + what + " " + quoted(text) + " is not a whole number; the box shows " +
                           std::to_string(shown));
        return shown;
    }
    problems.push_back(std::string("the ") + what + " " + quoted(text) + " does not read as a number; the box shows 0");
    return 0;
}

double championshipPoints(const std::string& text, std::vector<std::string>& problems) {
    double number = 0;
    // Points may hold fractions, so any text that reads as a number is kept as it is; only
    // unreadable text falls back to 0 with a note.
    if (readNumber(text, number)) return number;
    problems.push_back("the number of points " + quoted(text) + " does not read as a number; the box shows 0");
    return 0;
}

} // namespace

// ---------------------------------------------------------------- showing records

void UpdateEditor::reportUnreadable(const std::function<int()>& fileLine, const std::vector<std::string>& problems) {
    // With no problems there is no box, and the lambda that finds the file line is never called.
    if (problems.empty()) return;
    std::string message =
        "Line " + std::to_string(fileLine()) + " of " + kUpdateFileName + " cannot be shown in full:\n\n";
    for (const auto& p : problems) message += "  " + p + "\n";
    message += "\nThe record is shown as far as it reads. Check the inputs before you save it.";
    boxes_.show(MessageKind::Warning, message, Buttons::Ok);
}

UpdateFile UpdateEditor::fileWith(std::vector<std::string> races, std::vector<std::string> drivers,
                                  std::vector<std::string> teams) const {
    // Starts from read_ so that the built file keeps what reading found, such as the byte-order
    // mark and the separators, which the line lookups in the loaders need; only the three section
    // lists are replaced.
    UpdateFile file = read_;
    file.races = std::move(races);
    file.driverChamps = std::move(drivers);
    file.teamChamps = std::move(teams);
    return file;
}

void UpdateEditor::loadRace() {
    // On the add position (count + 1) or outside the list there is no record, so the inputs are
    // left as they stand.
    if (RaceCursor < 1 || RaceCursor > static_cast<int>(EditRaceList.size())) return;
    // Clearing the quick-fill marks makes every loaded value count as the user's own, so changing
    // the venue or a driver later does not overwrite it.
    quickFill_ = QuickFill{};
    const std::string& line = EditRaceList[static_cast<size_t>(RaceCursor - 1)];
    const LineFields f = splitrecord(line);
    const RaceRecord race(f);
    std::vector<std::string> problems;

    // The date, by character position.
    const std::string& date = race.date();
    int day = 0, month = 0, year = 0;
    // The pieces are taken by fixed position: "07/03/2026" gives day 7, month 3 and year 2026. The
    // size tests skip the later pieces of a short date, and a date that is not exactly 10
    // characters is reported even when its pieces read.
    const bool dayOk = readInteger(date.substr(0, 2), day);
    const bool monthOk = date.size() > 3 && readInteger(date.substr(3, 2), month);
    const bool yearOk = date.size() > 6 && readInteger(date.substr(6, 4), year);
    if (!dayOk || !monthOk || !yearOk || date.size() != 10)
        problems.push_back("the date " + quoted(date) + " does not read as dd/mm/yyyy");
    // An unreadable day or month shows 1 so that the box holds a valid value; setSpin returns
    // false when it had to clamp the value into the box's range, and that is reported.
    if (!setSpin(Spin::SpinEdit2, dayOk ? day : 1))
        problems.push_back("the day " + std::to_string(day) + " is outside 1 to 31");
    if (!setSpin(Spin::SpinEdit3, monthOk ? month : 1))
        problems.push_back("the month " + std::to_string(month) + " is outside 1 to 12");
    // An unreadable year leaves the year box as it was.
    if (yearOk && !setSpin(Spin::SpinEdit4, year))
        problems.push_back("the year " + std::to_string(year) + " is outside the years the editor offers (" +
                           std::to_string(minimum(Spin::SpinEdit4)) + " to " +
                           std::to_string(maximum(Spin::SpinEdit4)) + ")");

    in_[Combo::ComboBox10] = race.venue();
    in_[Combo::ComboBox11] = race.circuit();

    // The distance as it stands in the file (blanks around it dropped, as start-up reads
    // none), so that a record saved unchanged is written as it was.
    in_[Edit::Edit1] = trimmed(race.distance());
    double distance = 0;
    // The numeric distance serves only the race time below; the box keeps the text.
    const bool distanceOk = readNumber(race.distance(), distance);
    if (!distanceOk) problems.push_back("the distance " + quoted(race.distance()) + " does not read as a number");

    // Each place fills its three driver boxes, its team box and its engine box from kPlaceBoxes,
    // so the box numbers follow the record's place order.
    for (int place = 0; place < kPlaceCount; ++place) {
        const PlaceBoxes& boxes = kPlaceBoxes[static_cast<size_t>(place)];
        for (int k = 0; k < kDriversPerCar; ++k)
            in_[boxes.drivers[static_cast<size_t>(k)]] = displayName(race.driver(place, k));
        in_[boxes.team] = race.team(place);
        in_[boxes.engine] = race.engine(place);
    }

    // The speed as stored, and the race time worked out from distance and speed. A time
    // the H box cannot hold (absurd distances or speeds) is shown as unreadable.
    in_[Edit::Edit2] = race.speed();
    double speed = 0;
    const bool speedOk = readNumber(race.speed(), speed);
    // The race time in hours is distance over speed, and -1 marks a time that cannot be worked
    // out. For example, 191.118 miles at 127.412 gives 1.5 hours, shown as 1 h and 30 min.
    const double hours = (distanceOk && speedOk && speed > 0) ? distance / speed : -1;
    const int maxHours = maximum(Spin::SpinEdit15);
    // Below maxHours + 1 the whole hours fit the H box; only the minute carry below can push them
    // one past it.
    if (hours >= 0 && hours < maxHours + 1) {
        int h = static_cast<int>(hours);
        const double minutes = (hours - h) * 60;
        int m = static_cast<int>(minutes);
        const double seconds = (minutes - m) * 60;
        std::string secondsText = threeDecimals(seconds);
        double shownSeconds = 0;
        // Seconds such as 59.9996 round to 60 at three decimals, which the seconds check would
        // refuse. They become 0 and one minute is carried; 59 minutes then wrap to 0 and one hour
        // is added.
        if (readNumber(secondsText, shownSeconds) && shownSeconds >= 60) {
            // Rounded up to a whole minute: carry it, so that the time saves again.
            secondsText = threeDecimals(0);
            if (++m == 60) {
                m = 0;
                ++h;
            }
        }
        // This can fail only when the carry lifts the hours past maxHours.
        if (!setSpin(Spin::SpinEdit15, h))
            problems.push_back("the race time of " + std::to_string(h) + " hours is longer than the H box allows");
        setSpin(Spin::SpinEdit16, m);
        in_[Edit::Edit5] = secondsText;
    } else {
        // With no usable time the H, M and S boxes are cleared, and the message names the first
        // cause it finds: the speed, then the distance, then a time too long for the box.
        setSpin(Spin::SpinEdit15, 0);
        setSpin(Spin::SpinEdit16, 0);
        in_[Edit::Edit5].clear();
        if (!speedOk)
            problems.push_back("the speed " + quoted(race.speed()) +
                               " does not read as a number, so the race time cannot be worked out");
        else if (speed <= 0)
            problems.push_back("the speed " + quoted(race.speed()) +
                               " is not above zero, so the race time cannot be worked out");
        else if (!distanceOk)
            problems.push_back("without a distance the race time cannot be worked out");
        else
            problems.push_back("the distance " + quoted(race.distance()) + " at the speed " + quoted(race.speed()) +
                               " gives a race time longer than the H box allows, so it cannot be shown");
    }

    // Recorded after the carry and the clamping, so it holds the values exactly as the boxes show
    // them; speedToWrite compares against these.
    loadedTime_ = LoadedTime{true,         in_[Edit::Edit1],      in_[Edit::Edit5],
                             race.speed(), in_[Spin::SpinEdit15], in_[Spin::SpinEdit16]};
    in_.memo = race.comment();
    // A comment far longer than any real one (a file edited by hand) is shown cut to the
    // longest a comment may be: the comment box stays quick, and the file keeps the whole
    // comment unless the race is saved.
    if (const size_t length = characterCount(in_.memo); length > update::kMaxCommentLength) {
        in_.memo = std::string(leadingCharacters(in_.memo, update::kMaxCommentLength));
        problems.push_back("the comment holds " + std::to_string(length) + " characters, more than the " +
                           std::to_string(update::kMaxCommentLength) + " a comment may hold: only its first " +
                           std::to_string(update::kMaxCommentLength) +
                           " are shown, and saving the race keeps only those");
    }
    // A race record has 21 fields; anything after the 21st would be dropped on saving, so it is
    // reported.
    noteExtraFields(line, 21, "21st", problems);
    reportUnreadable(
        [&] {
            return fileWith(EditRaceList, EditDriverChampList, EditTeamChampList)
                .raceLine(static_cast<size_t>(RaceCursor - 1));
        },
        problems);
}

void UpdateEditor::loadDriverChampionship() {
    // Has no bounds check of its own; loadChampionship calls it only when the cursor lies within
    // the list.
    const std::string& line = EditDriverChampList[static_cast<size_t>(DriverChampCursor - 1)];
    const DriverChampionship title(line);
    std::vector<std::string> problems;
    // Notes for fractions or unreadable text come from championshipNumber; setSpin's clamp result
    // is not reported here.
    setSpin(Spin::SpinEdit1, championshipNumber(title.season(), "season", problems));
    setSpin(Spin::SpinEdit6, championshipNumber(title.races(), "number of races", problems));
    in_[Combo::ComboBox18] = displayName(title.champion());
    in_[Edit::Edit4] = title.car();
    setSpin(Spin::SpinEdit7, championshipNumber(title.wins(), "number of wins", problems));
    in_.driverPoints = championshipPoints(title.points(), problems);
    noteExtraFields(line, kDriverChampionshipFields.count, "6th", problems);
    reportUnreadable(
        [&] {
            return fileWith(EditRaceList, EditDriverChampList, EditTeamChampList)
                .driverChampLine(static_cast<size_t>(DriverChampCursor - 1));
        },
        problems);
}

void UpdateEditor::loadTeamChampionship() {
    const std::string& line = EditTeamChampList[static_cast<size_t>(TeamChampCursor - 1)];
    const TeamChampionship title(line);
    std::vector<std::string> problems;
    setSpin(Spin::SpinEdit5, championshipNumber(title.season(), "season", problems));
    setSpin(Spin::SpinEdit9, championshipNumber(title.races(), "number of races", problems));
    // The constructor's name goes into Edit3 as stored, without passing through displayName.
    in_[Edit::Edit3] = title.champion();
    setSpin(Spin::SpinEdit10, championshipNumber(title.wins(), "number of wins", problems));
    in_.teamPoints = championshipPoints(title.points(), problems);
    noteExtraFields(line, kTeamChampionshipFields.count, "5th", problems);
    reportUnreadable(
        [&] {
            return fileWith(EditRaceList, EditDriverChampList, EditTeamChampList)
                .teamChampLine(static_cast<size_t>(TeamChampCursor - 1));
        },
        problems);
}

void UpdateEditor::loadChampionship() {
    // The two sections load independently: a cursor on its add position leaves that section's
    // inputs as they are.
    if (DriverChampCursor >= 1 && DriverChampCursor <= static_cast<int>(EditDriverChampList.size()))
        loadDriverChampionship();
    if (TeamChampCursor >= 1 && TeamChampCursor <= static_cast<int>(EditTeamChampList.size())) loadTeamChampionship();
}

} // namespace velmora
