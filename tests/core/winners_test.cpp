// Who won most at a circuit, at a venue or in a season: ranked by wins, ties sharing a
// place, rows laid out as in the race win tables.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/views/Winners.h"
#include "views_fixture.h"

namespace velmora {
namespace {

// Builds the expected layout of a table row: the rank right-aligned in a 5-character start, the
// name padded or cut to 25 characters, the wins right-aligned in 4, then any note. row(1,
// "Ferrari", 2) gives "   1 Ferrari", then 18 spaces, then "   2".
std::string row(int rank, const std::string& name, int wins, const std::string& more = "") {
    char start[8];
    std::snprintf(start, sizeof start, " %3d ", rank);
    char count[8];
    std::snprintf(count, sizeof count, "%4d", wins);
    std::string padded = name;
    padded.resize(25, ' ');
    return start + padded + count + more;
}

TEST(Winners, SharedDrivesAndTiesShareAPlace) {
    Database db;
    testing::fillDatabase(db, testing::sampleRaces());
    // In 1953 Ascari won Zandvoort alone and three drivers shared Rheims, both times in Ferraris
    // with Ferrari engines. Ascari has one outright win, the three who shared tie at place 2 in
    // name order, and Ferrari counts both races.
    const WinTables season1953 = winnersTables(db, WinnersOf::Season, "1953");
    EXPECT_EQ(season1953.drivers, (std::vector<std::string>{
                                      "Driver Win List - Season : 1953",
                                      "",
                                      row(1, "Alberto Ascari", 1),
                                      row(2, "Jose Froilan Gonzalez", 0, " (+ 1 shared)"),
                                      row(2, "Juan Manuel Fangio", 0, " (+ 1 shared)"),
                                      row(2, "Luigi Fagioli", 0, " (+ 1 shared)"),
                                  }));
    EXPECT_EQ(season1953.constructors,
              (std::vector<std::string>{"Constructor Win List - Season : 1953", "", row(1, "Ferrari", 2)}));
    EXPECT_EQ(season1953.engines,
              (std::vector<std::string>{"Engine Win List - Season : 1953", "", row(1, "Ferrari", 2)}));

    // Equal wins: the same place, listed by name.
    const WinTables season1959 = winnersTables(db, WinnersOf::Season, "1959");
    // Brabham won in Argentina and Brooks in Germany, one win each, so both take place 1 and their
    // rows follow name order.
    EXPECT_EQ(season1959.drivers[2], row(1, "Jack Brabham", 1));
    EXPECT_EQ(season1959.drivers[3], row(1, "Tony Brooks", 1));
    EXPECT_EQ(season1959.constructors[2], row(1, "Cooper", 1));
    EXPECT_EQ(season1959.constructors[3], row(1, "Ferrari", 1));
}

TEST(Winners, CircuitAndVenueWithoutRegardToCase) {
    Database db;
    std::vector<testing::FixtureRace> races = testing::sampleRaces();
    // Two more Silverstone wins for Brabham in a Cooper with a Climax engine, and an Aintree win
    // that falls under the same venue, Great Britain.
    for (const char* record :
         {"14/07/1960|Great Britain|Silverstone|225|Jack Brabham|||Cooper|Climax|108.69|John Surtees|||Lotus|Climax|"
          "Innes Ireland|||Lotus|Climax",
          "16/07/1961|Great Britain|Silverstone|225|Jack Brabham|||Cooper|Climax|108.69|John Surtees|||Lotus|Climax|"
          "Innes Ireland|||Lotus|Climax",
          "13/07/1962|Great Britain|Aintree|225|Wolfgang von Trips|||Ferrari|Ferrari|83.91|Phil Hill|||Ferrari|"
          "Ferrari|Richie Ginther|||Ferrari|Ferrari"})
        races.push_back({record, ""});
    testing::fillDatabase(db, races);
    // The lowercase name still finds the Silverstone races, and the heading shows the text as
    // given. Farina won there in 1950 with Alfa Romeo, and Brabham in 1960 and 1961 with Climax.
    const WinTables circuit = winnersTables(db, WinnersOf::Circuit, "silverstone");
    EXPECT_EQ(circuit.drivers, (std::vector<std::string>{"Driver Win List - Circuit : silverstone", "",
                                                         row(1, "Jack Brabham", 2), row(2, "Nino Farina", 1)}));
    EXPECT_EQ(circuit.engines, (std::vector<std::string>{"Engine Win List - Circuit : silverstone", "",
                                                         row(1, "Climax", 2), row(2, "Alfa Romeo", 1)}));
    // Great Britain covers all four British races: Cooper twice, then Alfa Romeo and Ferrari once
    // each, tied at place 2 in name order.
    const WinTables venue = winnersTables(db, WinnersOf::Venue, "Great Britain");
    EXPECT_EQ(venue.constructors,
              (std::vector<std::string>{"Constructor Win List - Venue : Great Britain", "", row(1, "Cooper", 2),
                                        row(2, "Alfa Romeo", 1), row(2, "Ferrari", 1)}));
    // A season with no races leaves only the heading and the blank line.
    const WinTables none = winnersTables(db, WinnersOf::Season, "2099");
    EXPECT_EQ(none.drivers, (std::vector<std::string>{"Driver Win List - Season : 2099", ""}));
}

} // namespace
} // namespace velmora
