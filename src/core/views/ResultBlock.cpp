// The block of lines that shows one race: header, the three places, the comment and
// the empty separator; and the coloured rendition of a list of such blocks.

#include <charconv>
#include <string>
#include <vector>

#include "core/data/RaceRecord.h"
#include "core/text/Characters.h"
#include "core/views/ColouredWriter.h"
#include "core/views/Views.h"

namespace velmora {

namespace {

constexpr double kKmPerMile = 1.609344;

// A decimal number written with a full stop, whatever the user's regional settings.
// The data are checked at start-up; an unreadable number reads as 0.
double readNumber(const std::string& text) {
    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    if (first < last && *first == '+') ++first;
    auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc()) return 0.0;
    return value;
}

// Appends the number with three decimals and thousands grouping ("%.3n").
void appendNumber(std::string& out, double value, const NumberFormat& numbers) {
    char digits[400];
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    if (result.ec != std::errc()) {
        out += "0";
        out += numbers.decimal;
        out += "000";
        return;
    }
    const char* p = digits;
    const char* end = result.ptr;
    if (p < end && *p == '-') {
        out += '-';
        ++p;
    }
    const char* point = p;
    while (point < end && *point != '.') ++point;
    size_t whole = static_cast<size_t>(point - p);
    for (size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) out += numbers.grouping;
        out += p[i];
    }
    out += numbers.decimal;
    if (point < end) out.append(point + 1, end);
}

void appendInt(std::string& out, int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Blanks up to a column, counted in characters.
void padTo(std::string& text, size_t width) { padToCharacters(text, width); }

constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "   1st " and the drivers of one car, padded to 42, the team and (when wanted and
// different) the engine.
std::string placeLine(const char* caption, const RaceRecord& race, int place, const ViewSettings& settings) {
    std::string line;
    line.reserve(112);
    line += caption;
    line += race.driver(place, 0);
    if (!race.driver(place, 1).empty()) {
        line += " + ";
        line += race.driver(place, 1);
    }
    if (!race.driver(place, 2).empty()) {
        line += " + ";
        line += race.driver(place, 2);
    }
    padTo(line, 42);
    const std::string& team = race.team(place);
    const std::string& engine = race.engine(place);
    line += ' ';
    line += team;
    if (settings.option(Option::Engine) && !engine.empty() && engine != team) {
        line += ' ';
        line += engine;
    }
    return line;
}

std::string headerLine(const Database& db, int n, const RaceRecord& race, const ViewSettings& settings) {
    int season = 0, number = 0;
    if (n >= 0 && static_cast<size_t>(n) < db.RaceSeasonTable.size()) {
        season = db.RaceSeasonTable[static_cast<size_t>(n)].season;
        number = db.RaceSeasonTable[static_cast<size_t>(n)].number;
    }
    std::string line;
    line.reserve(128);
    line += "[#";
    appendInt(line, n);
    line += ' ';
    appendInt(line, season);
    line += '-';
    appendInt(line, number);
    line += ']';
    padTo(line, 16);

    // The date by its fixed layout dd/mm/yyyy.
    const std::string& dateText = race.date();
    Date date = raceDate(dateText);
    if (settings.option(Option::DayOfWeek) && isValidDate(date.year, date.month, date.day)) {
        line += kDayNames[dayOfWeek(date) - 1];
        line += ' ';
    }
    if (date.day < 10) line += ' ';
    appendInt(line, date.day);
    line += ' ';
    line += (date.month >= 1 && date.month <= 12) ? kMonthAbbreviations[date.month - 1] : "???";
    line += ", ";
    line.append(dateText.size() >= 10 ? std::string_view(dateText).substr(6, 4) : std::string_view("????"));
    line += "  ";

    bool venue = settings.option(Option::Venue), circuit = settings.option(Option::Circuit);
    if (circuit) line += race.circuit();
    if (circuit && venue) line += ", ";
    if (venue) line += race.venue();
    if (venue || circuit) line += ".  ";

    double miles = readNumber(race.distance());
    bool inMiles = settings.option(Option::DistanceInMiles), inKm = settings.option(Option::DistanceInKm);
    if (inMiles && !inKm) {
        appendNumber(line, miles, settings.numbers);
        line += " miles ";
    } else if (!inMiles && inKm) {
        appendNumber(line, miles * kKmPerMile, settings.numbers);
        line += " km ";
    } else if (inMiles && inKm) {
        appendNumber(line, miles, settings.numbers);
        line += " miles [";
        appendNumber(line, miles * kKmPerMile, settings.numbers);
        line += " km]";
    }
    return line;
}

} // namespace

std::string formatNumber3(double value, const NumberFormat& numbers) {
    std::string text;
    appendNumber(text, value, numbers);
    return text;
}

void appendResultBlock(std::vector<std::string>& work, const Database& db, int n, const ViewSettings& settings) {
    if (n < 1 || n > static_cast<int>(db.RaceList.size())) return;
    const RaceRecord race(db.race(n));

    work.push_back(headerLine(db, n, race, settings));

    if (settings.option(Option::FirstPlace)) {
        std::string line = placeLine("   1st ", race, 0, settings);
        double mph = readNumber(race.speed());
        bool inMph = settings.option(Option::SpeedInMph), inKph = settings.option(Option::SpeedInKph);
        // The speed starts in column 73; a team and engine that reach that far keep one
        // blank before it.
        if ((inMph || inKph) && characterCount(line) >= 72) line += ' ';
        padTo(line, 72);
        if (inMph && !inKph) {
            appendNumber(line, mph, settings.numbers);
            line += " mph ";
        } else if (!inMph && inKph) {
            appendNumber(line, mph * kKmPerMile, settings.numbers);
            line += " kph ";
        } else if (inMph && inKph) {
            appendNumber(line, mph, settings.numbers);
            line += " mph [";
            appendNumber(line, mph * kKmPerMile, settings.numbers);
            line += " kph]";
        }
        work.push_back(std::move(line));
    }
    if (settings.option(Option::SecondPlace)) work.push_back(placeLine("   2nd ", race, 1, settings));
    if (settings.option(Option::ThirdPlace)) work.push_back(placeLine("   3rd ", race, 2, settings));

    const std::string& comment = db.comment(n);
    if (!comment.empty() && settings.option(Option::RaceComment)) work.push_back("  " + comment);
    work.emplace_back();
}

namespace detail {

namespace {

// Writes the blocks line by line in the colour of each line kind, telling the kinds
// apart by their opening characters only. `take(i)` gives line i of `work` (a copy, or
// the line itself moved out). Returns the colour in effect afterwards (`current` when
// nothing was written).
template <typename Work, typename Take>
std::uint32_t colourBlockLines(Work& work, std::vector<ColouredLine>& out, std::uint32_t current, Take take) {
    auto starts = [](const std::string& line, const char* marker) { return line.compare(0, 4, marker) == 0; };
    size_t i = 0;
    const size_t size = work.size();
    while (i < size) {
        out.push_back({take(i), colour::Maroon}); // header
        current = colour::Green;
        ++i;
        if (i >= size) break;
        const char* markers[] = {"   1", "   2", "   3"};
        bool stopped = false;
        for (int k = 0; k < 3; ++k) {
            if (starts(work[i], markers[k])) {
                out.push_back({take(i), colour::Green});
                ++i;
            }
            if (k == 2) current = colour::Navy;
            if (i >= size) {
                stopped = true;
                break;
            }
        }
        if (stopped) break;
        const bool comment = !work[i].empty();
        out.push_back({take(i), colour::Navy});
        if (comment) {
            // A comment line: the block's own separator follows it.
            if (i + 1 < size) out.push_back({take(i + 1), colour::Navy});
            i += 2;
        } else {
            i += 1;
        }
    }
    return current;
}

} // namespace

std::uint32_t writeColouredBlocks(const std::vector<std::string>& work, std::vector<ColouredLine>& out,
                                  std::uint32_t current) {
    return colourBlockLines(work, out, current, [&work](size_t i) { return work[i]; });
}

std::uint32_t moveColouredBlocks(std::vector<std::string>& work, std::vector<ColouredLine>& out,
                                 std::uint32_t current) {
    return colourBlockLines(work, out, current, [&work](size_t i) { return std::move(work[i]); });
}

} // namespace detail

std::vector<ColouredLine> colourBlocks(const std::vector<std::string>& work) {
    std::vector<ColouredLine> out;
    out.reserve(work.size());
    detail::writeColouredBlocks(work, out, colour::Blue);
    return out;
}

std::optional<int> raceOfHeaderLine(std::string_view line) {
    // "[#" n " " season "-" number "]", every number in digits.
    if (line.substr(0, 2) != "[#") return std::nullopt;
    size_t at = 2;
    auto digits = [&](char after) -> std::optional<int> {
        const size_t from = at;
        int value = 0;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - from < 9)
            value = value * 10 + (line[at++] - '0');
        if (at == from || at >= line.size() || line[at] != after) return std::nullopt;
        ++at;
        return value;
    };
    const std::optional<int> n = digits(' ');
    if (!n || !digits('-') || !digits(']')) return std::nullopt;
    return n;
}

} // namespace velmora
