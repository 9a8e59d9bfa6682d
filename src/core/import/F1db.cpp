/*
 * Reads an F1DB SQLite database into a Release. The schema is first checked against the list of
 * needed tables and columns, so a foreign database is refused with the missing table or column
 * named. After that come the lookup tables of names, the races that have race results, the rows
 * for the top three, pole and fastest lap (attached to their race through an id-to-index map), and
 * each season's champions. Local race dates are worked out from the UTC date, the start time and
 * the circuit's longitude, using exact day-count conversions of the Gregorian calendar.
 */
#include "core/import/F1db.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/import/Release.h"
#include "core/text/Routines.h"

namespace velmora::import {

namespace {

// The tables and columns read, by table.
struct NeededTable {
    const char* table;
    std::vector<const char*> columns;
};
// checkSchema refuses any database that lacks one of these tables, or one of the columns listed
// for it.
const std::vector<NeededTable>& neededTables() {
    static const std::vector<NeededTable> tables = {
        {"race",
         {"id", "year", "round", "date", "time", "grand_prix_id", "circuit_id", "laps", "distance", "scheduled_laps",
          "drivers_championship_decider", "constructors_championship_decider"}},
        {"race_data",
         {"race_id", "type", "position_display_order", "position_number", "driver_id", "constructor_id",
          "engine_manufacturer_id", "race_time_millis", "race_grid_position_number", "race_pole_position",
          "race_fastest_lap"}},
        {"driver", {"id", "name", "first_name", "last_name", "date_of_birth", "nationality_country_id"}},
        {"constructor", {"id", "name"}},
        {"engine_manufacturer", {"id", "name"}},
        {"circuit", {"id", "name", "place_name", "longitude", "country_id"}},
        {"grand_prix", {"id", "name", "country_id"}},
        {"country", {"id", "name"}},
        {"season_driver_standing", {"year", "driver_id", "points", "championship_won"}},
        {"season_constructor_standing",
         {"year", "constructor_id", "engine_manufacturer_id", "points", "championship_won"}},
    };
    return tables;
}

// Stops at the first missing table or column, so the message names only that one.
void checkSchema(const sqlite::Database& db) {
    const auto tables = db.tables();
    if (tables.empty()) throw ImportError("The database is empty: it holds no table at all.");
    for (const auto& needed : neededTables()) {
        if (std::find(tables.begin(), tables.end(), needed.table) == tables.end())
            throw ImportError(std::string("The database is not an F1DB release of a known schema: it has no table \"") +
                              needed.table + "\".");
        const auto columns = db.columns(needed.table);
        for (const char* column : needed.columns)
            if (std::find(columns.begin(), columns.end(), column) == columns.end())
                throw ImportError(std::string("The database is not an F1DB release of a known schema: its table \"") +
                                  needed.table + "\" has no column \"" + column + "\".");
    }
}

// Fills `names` from the first two columns; a repeated id keeps the value of its last row.
void readNames(const sqlite::Database& db, const char* sql, std::map<std::string, std::string>& names) {
    sqlite::Statement s(db, sql);
    while (s.step()) names[s.text(0)] = s.text(1);
}

// Counts days from 1970-01-01 in the proleptic Gregorian calendar. The year is taken to start in
// March, so the leap day falls at its end. For example, 2000-03-01 gives era 5, yoe 0, doy 0 and 5
// * 146097 - 719468 = 11017.
int daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, returning the date as yyyymmdd: 11017 gives 20000301.
int civilKey(int days) {
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const int doe = days - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int y = yoe + era * 400;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
    return y * 10000 + m * 100 + d;
}

// from_chars leaves value untouched on failure, so text that is not a number gives 0.
int number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// A date that is not 10 characters gives 0; a time that is not "HH:MM" leaves the UTC date
// unchanged. For example, 20:00 UTC at longitude 60 gives 1200 + 240 = 1440 minutes, which is the
// next day. At 01:00 and longitude -80 it gives 60 - 320 = -260, which is the day before.
int localDateKey(const std::string& utcDate, const std::string& utcTime, double longitude) {
    if (utcDate.size() != 10) return 0;
    const int y = number(utcDate.substr(0, 4)), m = number(utcDate.substr(5, 2)), d = number(utcDate.substr(8, 2));
    if (utcTime.size() != 5) return y * 10000 + m * 100 + d;
    const int minutes = number(utcTime.substr(0, 2)) * 60 + number(utcTime.substr(3, 2));
    // Four minutes of local time for every degree east.
    const int local = minutes + static_cast<int>(std::lround(longitude * 4));
    // For longitudes within ±180 the shift is at most 720 minutes, so moving by a single day is
    // enough.
    const int dayShift = local < 0 ? -1 : (local >= 24 * 60 ? 1 : 0);
    return civilKey(daysFromCivil(y, m, d) + dayShift);
}

// sqlite errors raised while reading are rethrown as ImportError carrying their text.
Release readRelease(const sqlite::Database& db) {
    try {
        checkSchema(db);
        Release release;
        {
            sqlite::Statement s(db, "SELECT id, name, first_name, last_name, date_of_birth, "
                                    "nationality_country_id FROM driver");
            while (s.step()) {
                const std::string id = s.text(0);
                release.driverNames[id] = s.text(1);
                release.driverFirstNames[id] = s.text(2);
                release.driverLastNames[id] = s.text(3);
                release.driverBirthDates[id] = s.text(4);
                release.driverNationalities[id] = s.text(5);
            }
        }
        readNames(db, "SELECT id, name FROM constructor", release.constructorNames);
        readNames(db, "SELECT id, name FROM engine_manufacturer", release.engineNames);
        readNames(db, "SELECT id, name FROM circuit", release.circuitNames);
        readNames(db, "SELECT id, place_name FROM circuit", release.circuitPlaces);
        readNames(db, "SELECT id, name FROM grand_prix", release.grandPrixNames);
        readNames(db, "SELECT id, coalesce(country_id, '') FROM grand_prix", release.grandPrixCountries);
        readNames(db, "SELECT id, name FROM country", release.countryNames);

        // Maps F1DB's race id to the race's index in release.races, so that race_data rows can be
        // attached to their race.
        std::map<std::int64_t, size_t> raceIndex;
        {
            // The LEFT JOIN keeps a race whose circuit row is missing, giving it longitude 0 and
            // an empty country. Only races with at least one RACE_RESULT row are read, in year and
            // round order.
            sqlite::Statement s(db, "SELECT r.id, r.year, r.round, r.date, coalesce(r.time, ''), r.grand_prix_id, "
                                    "r.circuit_id, coalesce(c.longitude, 0), r.distance, r.laps, "
                                    "coalesce(r.scheduled_laps, 0), r.drivers_championship_decider, "
                                    "r.constructors_championship_decider, coalesce(c.country_id, '') "
                                    "FROM race r LEFT JOIN circuit c ON c.id = r.circuit_id "
                                    "WHERE EXISTS (SELECT 1 FROM race_data d WHERE d.race_id = r.id "
                                    "AND d.type = 'RACE_RESULT') ORDER BY r.year, r.round");
            while (s.step()) {
                ReleaseRace race;
                race.year = static_cast<int>(s.integer(1));
                race.round = static_cast<int>(s.integer(2));
                race.date = s.text(3);
                race.time = s.text(4);
                race.grandPrix = s.text(5);
                race.circuit = s.text(6);
                race.longitude = s.real(7);
                race.distanceKm = s.real(8);
                race.laps = static_cast<int>(s.integer(9));
                race.scheduledLaps = static_cast<int>(s.integer(10));
                race.driversDecider = s.integer(11) != 0;
                race.constructorsDecider = s.integer(12) != 0;
                race.country = s.text(13);
                race.localDate = localDateKey(race.date, race.time, race.longitude);
                raceIndex[s.integer(0)] = release.races.size();
                release.races.push_back(std::move(race));
            }
        }
        {
            // Besides the top three, rows for the pole sitter and the fastest lap are read even
            // when that driver finished lower. Rows come grouped by race and in display order
            // within each race.
            sqlite::Statement s(db,
                                "SELECT race_id, position_number, driver_id, constructor_id, engine_manufacturer_id, "
                                "coalesce(race_time_millis, 0), coalesce(race_grid_position_number, 0), "
                                "coalesce(race_pole_position, 0), coalesce(race_fastest_lap, 0) FROM race_data "
                                "WHERE type = 'RACE_RESULT' AND (position_number BETWEEN 1 AND 3 "
                                "OR race_pole_position = 1 OR race_fastest_lap = 1) "
                                "ORDER BY race_id, position_display_order");
            while (s.step()) {
                auto it = raceIndex.find(s.integer(0));
                if (it == raceIndex.end()) continue;
                ReleaseRace& race = release.races[it->second];
                // If more than one row carries the flag, the first row in display order is kept.
                if (s.integer(7) != 0 && race.poleDriver.empty()) race.poleDriver = s.text(2);
                if (s.integer(8) != 0 && race.fastestLapDriver.empty()) race.fastestLapDriver = s.text(2);
                // A row with no position number becomes 0, so a row kept only for pole or fastest
                // lap is skipped here.
                const int position = s.isNull(1) ? 0 : static_cast<int>(s.integer(1));
                if (position < 1 || position > 3) continue;
                ReleasePlace& place = race.places[static_cast<size_t>(position - 1)];
                place.drivers.push_back(s.text(2));
                // A shared place takes its constructor and engine from its first driver row.
                if (place.constructor.empty()) {
                    place.constructor = s.text(3);
                    place.engine = s.text(4);
                }
                // The winner's time, grid place and pole flag come only from the first row in
                // first place.
                if (position == 1 && place.drivers.size() == 1) {
                    race.winnerMillis = s.integer(5);
                    race.winnerGrid = static_cast<int>(s.integer(6));
                    race.winnerPole = s.integer(7) != 0;
                }
            }
        }
        {
            // emplace does not overwrite, so if a year has more than one champion row, the first
            // in display order is kept.
            sqlite::Statement s(db, "SELECT year, driver_id, points FROM season_driver_standing "
                                    "WHERE championship_won = 1 ORDER BY year, position_display_order");
            while (s.step())
                release.driverChampions.emplace(static_cast<int>(s.integer(0)),
                                                ReleaseChampion{s.text(1), std::string(), s.real(2)});
        }
        {
            sqlite::Statement s(db, "SELECT year, constructor_id, engine_manufacturer_id, points "
                                    "FROM season_constructor_standing WHERE championship_won = 1 "
                                    "ORDER BY year, position_display_order");
            while (s.step())
                release.teamChampions.emplace(static_cast<int>(s.integer(0)),
                                              ReleaseChampion{s.text(1), s.text(2), s.real(3)});
        }
        // A database with the right schema but no race results is refused.
        if (release.races.empty()) throw ImportError("The database holds no race with results.");
        return release;
    } catch (const sqlite::Error& e) {
        throw ImportError(std::string("The database cannot be read: ") + e.what() + ".");
    }
}

} // namespace velmora::import
