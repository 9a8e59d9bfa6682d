#pragma once
// The content of an F1DB release that an import needs, read from its SQLite database in
// F1DB's own schema: every race that has race results, with its first three places and
// the winner's time and grid place, the names of everyone in them, and each finished
// season's champions. A database lacking a table or column read here is refused by name.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/import/Sqlite.h"

namespace velmora::import {

struct ReleasePlace {
    std::vector<std::string> drivers; // driver ids; more than one when the drive was shared
    std::string constructor;          // constructor id
    std::string engine;               // engine manufacturer id
};

struct ReleaseRace {
    int year = 0, round = 0;
    std::string date;               // "YYYY-MM-DD", UTC
    std::string time;               // "HH:MM", UTC; empty when F1DB has none
    std::string grandPrix, circuit; // ids
    double longitude = 0;
    double distanceKm = 0;
    int laps = 0;
    int scheduledLaps = 0; // 0 when the race ran its full distance
    bool driversDecider = false;
    bool constructorsDecider = false;
    std::string country;                      // the circuit's country id
    std::string poleDriver, fastestLapDriver; // driver ids; empty when unknown
    std::array<ReleasePlace, 3> places;
    std::int64_t winnerMillis = 0; // 0 when unknown
    int winnerGrid = 0;            // 0 when unknown
    bool winnerPole = false;
    // The race's local date as a number yyyymmdd (see localDateKey).
    int localDate = 0;
};

struct ReleaseChampion {
    std::string id;     // driver id, or constructor id
    std::string engine; // constructors' champion only: engine manufacturer id
    double points = 0;
};

struct Release {
    std::vector<ReleaseRace> races;                         // with race results, in date order
    std::map<std::string, std::string> driverNames;         // id -> "First Last" as F1DB writes it
    std::map<std::string, std::string> driverFirstNames;    // id -> first name
    std::map<std::string, std::string> driverLastNames;     // id -> last name
    std::map<std::string, std::string> driverBirthDates;    // id -> "YYYY-MM-DD"
    std::map<std::string, std::string> driverNationalities; // id -> country id
    std::map<std::string, std::string> constructorNames, engineNames, circuitNames, circuitPlaces;
    std::map<std::string, std::string> grandPrixNames, grandPrixCountries, countryNames;
    std::map<int, ReleaseChampion> driverChampions, teamChampions; // finished seasons only
};

// Reads the release; throws ImportError when the database is not one in F1DB's schema.
Release readRelease(const sqlite::Database& db);

// The local date of a race as yyyymmdd: F1DB's UTC date moved by the start time and the
// circuit's longitude (an hour for every 15 degrees) when the start time is known.
int localDateKey(const std::string& utcDate, const std::string& utcTime, double longitude);

} // namespace velmora::import
