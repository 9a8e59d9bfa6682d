#pragma once
// The records of the update file as values with named fields: a race with its three
// places, and a championship of either kind. The update editor maps its form onto them,
// the importer builds them from a release; both check them here (with the editor's
// message lines) and write their update-file line here, so a record is checked and
// written one way whoever makes it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/RaceRecord.h"

namespace velmora {

// One of the first three places: the drivers who shared the car (the second and third
// empty unless the drive was shared), its team and its engine.
struct RacePlace {
    std::array<std::string, kDriversPerCar> drivers;
    std::string team;
    std::string engine;
};

// The winner's race time: hours, minutes and the seconds as text with a full stop.
struct RaceTime {
    int hours = 0;
    int minutes = 0;
    std::string seconds;
};

struct RaceEntry {
    int day = 0, month = 0, year = 0;
    std::string venue;
    std::string circuit;
    std::string distance; // miles, digits with a full stop
    std::string speed;    // the winner's average in miles per hour, as written
    std::array<RacePlace, kPlaceCount> places;
    std::string comment;
    // The winner's time, from which the speed is worked out; checked when `timed`.
    bool timed = false;
    RaceTime time;
};

// The two kinds of championship record: the drivers' names the champion's car
// ("Team-Engine"); the constructors' champion is the "Team-Engine" itself.
struct ChampionshipEntry {
    int season = 0;
    int races = 0;
    std::string champion;
    std::string car; // drivers' championship only
    int wins = 0;
    double points = 0;
};

// The update-file lines: 21 fields for a race (the comment last), 6 for a drivers'
// championship, 5 for a constructors' championship.
std::string raceLine(const RaceEntry& race);
std::string driverChampionshipLine(const ChampionshipEntry& record);
std::string teamChampionshipLine(const ChampionshipEntry& record);

// A race line read back into its fields (day, month and year 0 when the date does not read).
RaceEntry raceEntryFromLine(std::string_view line);
// "dd/mm/yyyy" as a number yyyymmdd that sorts as the dates do; 0 when it does not read.
int dateKey(std::string_view date);
inline int dateKey(const RaceEntry& race) { return race.year * 10000 + race.month * 100 + race.day; }

// The failed checks of a race and of a season's pair of championship records, one
// message line each, in the order the update editor's messages give them. `raceSeason`
// is the season of the race the championship records go with.
std::vector<std::string> raceFailures(const RaceEntry& race);
std::vector<std::string> championshipFailures(const ChampionshipEntry& driver, const ChampionshipEntry& team,
                                              int raceSeason);

// The speed in miles per hour for a distance in miles over a time in seconds, with
// three decimals at most and no trailing zeros ("128.046", "109.99").
std::string speedText(double miles, double seconds);
// A number with at most `decimals` decimals, without trailing zeros or a bare point.
std::string trimmedDecimals(double value, int decimals);

} // namespace velmora
