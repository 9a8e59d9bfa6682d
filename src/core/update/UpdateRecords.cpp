/*
 * Turns the editor's race and championship entries into lines of the update file and back, and
 * lists what stops an entry from being saved. raceLine and the championship line builders compose
 * the text; raceEntryFromLine reads a race line back into a RaceEntry, with dateKey parsing its
 * dd/mm/yyyy date. raceFailures and championshipFailures return message lines, each indented by
 * two spaces; an empty list means that no check failed. trimmedDecimals and speedText give numbers
 * as fixed text without trailing zeros.
 */
#include "core/update/UpdateRecords.h"

#include <charconv>
#include <cmath>

#include "core/data/ChampionshipRecord.h"
#include "core/data/StringList.h"
#include "core/data/UpdateFile.h"
#include "core/text/Characters.h"
#include "core/update/UpdateChecks.h"

namespace velmora {

namespace {

// Pads a non-negative value with zeros to the width, so 7 at width 2 gives "07"; negative values
// and values already wider are left as they are.
std::string digits(int value, size_t width) {
    std::string text = std::to_string(value);
    if (value >= 0 && text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string pipeLine(const char* name) { return std::string("  \"|\" cannot be used in ") + name; }
bool hasPipe(const std::string& text) { return text.find('|') != std::string::npos; }

// The distance line of the race message: a text start-up cannot read is refused by name.
void checkDistance(const std::string& text, std::vector<std::string>& lines) {
    double number = 0;
    // Three checks run in order and only the first failure is reported: whether the text reads at
    // all, whether readPlainNumber accepts it, and whether it is above zero. Writing the last test
    // as !(number > 0) also refuses NaN.
    if (!update::readNumber(text, number)) {
        lines.emplace_back("  Race Distance not Numeric");
    } else if (!readPlainNumber(text, number)) {
        lines.push_back("  Race Distance \"" + text +
                        "\" must be digits with a full stop and nothing else (for example 191.118)");
    } else if (!(number > 0)) {
        lines.emplace_back("  Race Distance must be more than 0");
    }
}

// The names of the race's places as the editor's message calls them.
constexpr const char* kDriverCaptions[kPlaceCount][kDriversPerCar] = {
    {"Win Driver (1)", "Win Driver 2", "Win Driver 3"},
    {"Second Driver", "Second Driver (2)", "Second Driver (3)"},
    {"Third Driver", "Third Driver (2)", "Third Driver (3)"},
};
constexpr const char* kTeamCaptions[kPlaceCount] = {"the winner's Team", "the second place's Team",
                                                    "the third place's Team"};
constexpr const char* kEngineCaptions[kPlaceCount] = {"the winner's Engine", "the second place's Engine",
                                                      "the third place's Engine"};
constexpr const char* kPlaceWords[kPlaceCount] = {"Winning", "Second", "Third"};

} // namespace

std::string trimmedDecimals(double value, int decimals) {
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A conversion error, such as running out of buffer, gives "0".
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    // Trailing zeros are trimmed only when the text has a fraction, so "1200" keeps its zeros
    // while "127.500" becomes "127.5" and "127.000" becomes "127".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A small negative value that rounds to zero, such as -0.0001 at three decimals, would
    // otherwise read "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string speedText(double miles, double seconds) {
    // A time of zero, a negative time or NaN gives "0" instead of dividing by zero.
    if (!(seconds > 0)) return "0";
    // Miles per hour from seconds: 191.118 miles in 5400 seconds gives 191.118 / 1.5, which is
    // "127.412".
    return trimmedDecimals(miles / (seconds / 3600.0), 3);
}

std::string raceLine(const RaceEntry& race) {
    LineFields f;
    // Pads the date to dd/mm/yyyy, the form dateKey reads back: day 7, month 3 and year 2026 give
    // "07/03/2026".
    f.slot(race_field::Date) = digits(race.day, 2) + "/" + digits(race.month, 2) + "/" + digits(race.year, 4);
    f.slot(race_field::Venue) = race.venue;
    f.slot(race_field::Circuit) = race.circuit;
    f.slot(race_field::Distance) = race.distance;
    f.slot(race_field::Speed) = race.speed;
    for (size_t place = 0; place < kPlaceFields.size(); ++place) {
        const PlaceFields& fields = kPlaceFields[place];
        const RacePlace& p = race.places[place];
        for (size_t k = 0; k < p.drivers.size(); ++k) f.slot(fields.drivers[k]) = p.drivers[k];
        f.slot(fields.team) = p.team;
        f.slot(fields.engine) = p.engine;
    }
    f.slot(race_field::Comment) = race.comment;
    return joinrecord(f, race_field::Comment);
}

std::string driverChampionshipLine(const ChampionshipEntry& record) {
    return championshipLine(kDriverChampionshipFields,
                            {std::to_string(record.season), std::to_string(record.races), record.champion, record.car,
                             std::to_string(record.wins), update::plainNumber(record.points)});
}

std::string teamChampionshipLine(const ChampionshipEntry& record) {
    // The team record has no car, so an empty string holds that position and both records pass the
    // same six values to championshipLine.
    return championshipLine(kTeamChampionshipFields,
                            {std::to_string(record.season), std::to_string(record.races), record.champion,
                             std::string(), std::to_string(record.wins), update::plainNumber(record.points)});
}

int dateKey(std::string_view date) {
    int day = 0, month = 0, year = 0;
    // Anything that is not exactly dd/mm/yyyy gives 0.
    if (date.size() != 10 || date[2] != '/' || date[5] != '/') return 0;
    auto number = [&](size_t from, size_t count, int& value) {
        auto [end, ec] = std::from_chars(date.data() + from, date.data() + from + count, value);
        // from_chars must use up the whole piece, so "0a" or " 7" fails.
        return ec == std::errc() && end == date.data() + from + count;
    };
    if (!number(0, 2, day) || !number(3, 2, month) || !number(6, 4, year)) return 0;
    // The key year * 10000 + month * 100 + day orders dates as integers: "07/03/2026" gives
    // 20260307.
    return year * 10000 + month * 100 + day;
}

RaceEntry raceEntryFromLine(std::string_view line) {
    const LineFields f = splitrecord(line);
    const RaceRecord r(f);
    RaceEntry race;
    // On an unreadable date, the day, month and year keep the values a new RaceEntry has.
    if (const int key = dateKey(r.date()); key != 0) {
        // The key 20260307 splits back into 2026, 3 and 7.
        race.year = key / 10000;
        race.month = key / 100 % 100;
        race.day = key % 100;
    }
    race.venue = r.venue();
    race.circuit = r.circuit();
    race.distance = r.distance();
    race.speed = r.speed();
    for (int place = 0; place < kPlaceCount; ++place) {
        RacePlace& p = race.places[static_cast<size_t>(place)];
        for (int k = 0; k < kDriversPerCar; ++k) p.drivers[static_cast<size_t>(k)] = r.driver(place, k);
        p.team = r.team(place);
        p.engine = r.engine(place);
    }
    race.comment = r.comment();
    return race;
}

std::vector<std::string> raceFailures(const RaceEntry& race) {
    std::vector<std::string> lines;
    if (!isValidDate(race.year, race.month, race.day)) lines.emplace_back("  Invalid Date");
    for (int place = 0; place < kPlaceCount; ++place) {
        const RacePlace& p = race.places[static_cast<size_t>(place)];
        const std::string word = kPlaceWords[place];
        // Only the first driver of each place is required; the second and third may be empty.
        if (p.drivers[0].empty()) lines.push_back("  Missing " + word + " Driver");
        if (p.team.empty()) lines.push_back("  Missing " + word + " Team");
        if (p.engine.empty()) lines.push_back("  Missing " + word + " Engine");
    }
    if (race.venue.empty()) lines.emplace_back("  Missing Venue");
    if (race.circuit.empty()) lines.emplace_back("  Missing Circuit");
    checkDistance(race.distance, lines);
    // The race time is checked only when race.timed is set.
    if (race.timed) {
        double seconds = 0;
        const bool secondsOk = update::readNumber(race.time.seconds, seconds);
        if (!secondsOk) {
            lines.emplace_back("  Race Time Seconds not Numeric");
            // Unreadable seconds count as 0, so only the "not Numeric" line is added and not the
            // range line as well.
            seconds = 0;
        }
        // The range runs from 0 up to, but not including, 60: 59.999 passes and 60 fails.
        const bool secondsInRange = seconds >= 0 && seconds < 60;
        if (!secondsInRange) lines.emplace_back("  Seconds Value is not valid (0-59.999)");
        // No speed can be worked out from a race time of nothing.
        if (secondsOk && secondsInRange && race.time.hours == 0 && race.time.minutes == 0 && seconds == 0)
            lines.emplace_back("  Race Time cannot be zero");
    }
    // A "|" would end the field early and shift every later field of the record.
    if (hasPipe(race.venue)) lines.push_back(pipeLine("Venue"));
    if (hasPipe(race.circuit)) lines.push_back(pipeLine("Circuit"));
    for (int place = 0; place < kPlaceCount; ++place) {
        const RacePlace& p = race.places[static_cast<size_t>(place)];
        for (int k = 0; k < kDriversPerCar; ++k)
            if (hasPipe(p.drivers[static_cast<size_t>(k)])) lines.push_back(pipeLine(kDriverCaptions[place][k]));
        if (hasPipe(p.team)) lines.push_back(pipeLine(kTeamCaptions[place]));
        if (hasPipe(p.engine)) lines.push_back(pipeLine(kEngineCaptions[place]));
    }
    if (hasPipe(race.distance)) lines.push_back(pipeLine("Distance Miles"));
    if (race.timed && hasPipe(race.time.seconds)) lines.push_back(pipeLine("the Race Time seconds (S)"));
    if (hasPipe(race.comment)) lines.push_back(pipeLine("the comment"));
    // The length is counted by characterCount, as loadRace counts it when it cuts a long comment.
    if (const size_t length = characterCount(race.comment); length > update::kMaxCommentLength)
        lines.push_back("  Comment too long: " + std::to_string(length) + " characters, at most " +
                        std::to_string(update::kMaxCommentLength));
    return lines;
}

std::vector<std::string> championshipFailures(const ChampionshipEntry& driver, const ChampionshipEntry& team,
                                              int raceSeason) {
    std::vector<std::string> lines;
    // Both seasons must match each other and the race's season; each mismatch adds its own line.
    if (driver.season != team.season) lines.emplace_back("  Driver and Championship Season years do not match");
    if (driver.season != raceSeason)
        lines.emplace_back("  Driver Season Year does not match year in Race Data section");
    if (team.season != raceSeason)
        lines.emplace_back("  Constructor Season Year does not match year in Race Data section");
    if (driver.races != team.races) lines.emplace_back("  Number of Races in Season do not match");
    if (driver.champion.empty()) lines.emplace_back("  Championship Winning Driver not specified");
    if (driver.car.empty()) lines.emplace_back("  Driver's Constructor and Engine not specified");
    if (team.champion.empty()) lines.emplace_back("  Constructor's Team and Engine not specified");
    // A driver's wins and points count for his own team only: when the champion drove for
    // another constructor (Verstappen's 10 wins of 2021 against champion Mercedes' 9),
    // there is nothing to compare.
    const bool sameCar = compareFolded(driver.car, team.champion) == 0;
    if (sameCar && driver.wins > team.wins) lines.emplace_back("  Driver Wins cannot exceed Constructor Wins");
    if (sameCar && driver.points > team.points) lines.emplace_back("  Driver Points cannot exceed Constructor Points");
    if (hasPipe(driver.champion)) lines.push_back(pipeLine("Drivers Name"));
    if (hasPipe(driver.car)) lines.push_back(pipeLine("the driver's Team and Engine"));
    if (hasPipe(team.champion)) lines.push_back(pipeLine("the constructor's Team and Engine"));
    return lines;
}

} // namespace velmora
