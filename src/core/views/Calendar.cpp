// The season race calendar: the races of the current season with their dates, and
// the first three places of every race already in the data.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/EmbeddedText.h"
#include "core/data/RaceRecord.h"
#include "core/views/Views.h"

namespace velmora {

namespace {

// The calendar tables compiled into the program: one table a season, in the line form
// "yyyymmdd|country|circuit", each table ended by an empty line.
std::vector<std::vector<std::string>> calendarTables() {
    std::vector<std::vector<std::string>> tables(1);
    const std::string_view text = embedded::calendars;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            if (!tables.back().empty()) tables.emplace_back();
        } else {
            tables.back().emplace_back(line);
        }
        pos = end + 1;
    }
    if (tables.back().empty()) tables.pop_back();
    return tables;
}

} // namespace

std::vector<std::string> buildCalendar(int currentSeason) {
    // A table applies when the year of its first line is the current season.
    const std::string season = std::to_string(currentSeason);
    for (std::vector<std::string>& table : calendarTables())
        if (table.front().compare(0, 4, season) == 0) return std::move(table);
    return {};
}

namespace {

// "Qualifying Sat 15:00   Sprint Sat 11:00   Race Sun 15:00"
std::string sessionsLine(const CalendarRound& round) {
    std::string line;
    for (const CalendarRound::Session& session : round.sessions) {
        if (!line.empty()) line += "   ";
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", session.start.hour, session.start.minute);
        const Date day{session.start.year, session.start.month, session.start.day};
        line += session.name + " " + dayname(dayOfWeek(day), 2) + " " + time;
    }
    return line;
}

// The number of races held before the current season: the season's races are the last ones.
int racesBeforeSeason(const Database& db, int season) {
    int before = db.RaceCount;
    while (before > 0 && raceSeason(RaceRecord(db.race(before)).date()) == season) --before;
    return before;
}

// A round already run: its first three, each with the team, and an empty line.
void addResults(CalendarPage& page, const Database& db, int race) {
    const RaceRecord record(db.race(race));
    std::string results = padtowidth("   1st " + record.driver(0, 0) + ", " + record.team(0), 42);
    results = padtowidth(results + "2nd " + record.driver(1, 0) + ", " + record.team(1), 84);
    results += "3rd " + record.driver(2, 0) + ", " + record.team(2);
    page.coloured.push_back({"   " + results, colour::Green});
    page.coloured.push_back({"", colour::Green});
}

} // namespace

CalendarPage calendarPage(const Database& db, const Clock& clock, const std::vector<CalendarRound>& rounds) {
    if (rounds.empty()) return calendarPage(db, clock);
    CalendarPage page;
    page.exists = true;
    const int season = db.LastSeason;
    auto line = [&page](std::string text, std::uint32_t colour) { page.coloured.push_back({std::move(text), colour}); };
    line("   " + std::to_string(season) + " Race Calendar", colour::Red);
    line("", colour::Red);
    line("   Start times of qualifying, sprint and race in local time.", colour::Red);
    line("", colour::Red);

    const int before = racesBeforeSeason(db, season);
    const int inSeason = db.RaceCount - before;
    for (size_t i = 1; i <= rounds.size(); ++i) {
        const CalendarRound& round = rounds[i - 1];
        line("   " + padtowidth(longdatetext(round.date, 23), 25) + round.venue + ", " + round.circuit, colour::Maroon);
        if (!round.sessions.empty()) line("   " + sessionsLine(round), colour::Navy);
        line("", colour::Maroon);
        const int n = before + static_cast<int>(i);
        if (inSeason > 0 && n <= db.RaceCount) addResults(page, db, n);
    }
    line("   Completed " + std::to_string(inSeason) + " of " + std::to_string(rounds.size()) + " Races.", colour::Blue);
    return page;
}

CalendarPage calendarPage(const Database& db, const Clock& clock) {
    CalendarPage page;
    const int season = db.LastSeason;
    std::vector<std::string> calendar = buildCalendar(season);
    if (calendar.empty()) {
        page.message = "Calendar Data does not exist for " + std::to_string(season);
        return page;
    }
    page.exists = true;
    auto line = [&page](std::string text, std::uint32_t colour) { page.coloured.push_back({std::move(text), colour}); };

    line("   " + std::to_string(season) + " Race Calendar", colour::Red);
    line("", colour::Red);

    const int before = racesBeforeSeason(db, season);
    const int inSeason = db.RaceCount - before;

    for (size_t i = 1; i <= calendar.size(); ++i) {
        LineFields entry = splitrecord(calendar[i - 1]);
        DateTime when = compactdate(entry[1], clock);
        std::string date = longdatetext(Date{when.year, when.month, when.day}, 23);
        line("   " + padtowidth(date, 25) + entry[2] + ", " + entry[3], colour::Maroon);
        line("", colour::Maroon);

        int n = before + static_cast<int>(i);
        if (inSeason > 0 && n <= db.RaceCount) addResults(page, db, n);
    }
    line("   Completed " + std::to_string(inSeason) + " of " + std::to_string(calendar.size()) + " Races.",
         colour::Blue);
    return page;
}

} // namespace velmora
