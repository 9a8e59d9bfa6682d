// The pages read from the local copy of an F1DB release: every figure checked against
// SQL written independently of the program's (F1DB's own views, window functions, F1DB's
// own totals), on small databases cut from a release and, when it stands beside the
// repository, on the whole release of 21 August 2026; the page layout with its CSV and
// JSON; keeping and opening the local copy; velmora-cli's race, standings and leaders.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "core/import/Release.h"
#include "core/platform/Platform.h"
#include "core/release/LocalCopy.h"
#include "core/release/ReleaseQueries.h"
#include "core/views/ReleasePages.h"
#include "core/views/Views.h"
#include "support/CliRun.h"
#include "support/Fakes.h"
#include "support/ProgramStart.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using namespace velmora::release;
namespace support = velmora::testing;

std::string sourcePath(const std::string& relative) { return std::string(VELMORA_SOURCE_DIR) + "/" + relative; }

std::unique_ptr<LocalCopy> openCut(const std::string& name) {
    std::string error;
    // Failure is recorded with the reason and a null copy is returned, so callers follow with
    // ASSERT_TRUE.
    auto copy = openReleaseFile(sourcePath("tests/data/f1db/" + name), &error);
    EXPECT_TRUE(copy) << error;
    return copy;
}

// The whole release, unpacked in memory once; null when it is not beside the repository.
LocalCopy* fullRelease() {
    // The static lambda runs once per test process, so the large zip is unpacked only once. An
    // empty read is taken as the zip being absent and leaves the pointer null. Otherwise the zip's
    // database image is opened in memory.
    static std::unique_ptr<LocalCopy> copy = [] {
        const std::string zip = support::readSourceFile("../shared/data/f1db/f1db-sqlite.zip");
        if (zip.empty()) return std::unique_ptr<LocalCopy>();
        return std::make_unique<LocalCopy>(sqlite::Database::fromImage(import::databaseFromZip(zip)));
    }();
    return copy.get();
}
// GTEST_SKIP returns from the test body, so the macro must come before anything that uses the
// release.
#define NEED_FULL_RELEASE()                                                                                            \
    if (!fullRelease()) GTEST_SKIP() << "../shared/data/f1db/f1db-sqlite.zip is not beside the repository"

// name -> figure, from an independent query whose rows are (name, figure).
std::map<std::string, std::string> figures(const LocalCopy& copy, const std::string& sql, int season = 0) {
    // Results are keyed by the first column, so a name that repeats keeps the last row's figure.
    // `?1` is bound only when the text uses it. These queries read season 0 as all seasons.
    std::map<std::string, std::string> out;
    sqlite::Statement q(copy.db(), sql);
    // One bind serves every `?1` in the text, since SQLite treats each `?1` as the same parameter.
    if (sql.find("?1") != std::string::npos) q.bind(1, std::int64_t{season});
    while (q.step()) out[q.text(0)] = q.text(1);
    return out;
}

ReleaseTable onlyTable(const PageOrMessage& result) {
    // Every page checked this way has one section. A message gives an empty table, so later size
    // asserts fail instead of reading a page that is not there.
    EXPECT_TRUE(result.page) << result.message;
    if (!result.page) return {};
    EXPECT_EQ(result.page->sections.size(), 1u);
    return result.page->sections.front().table;
}

size_t columnOf(const ReleaseTable& table, const std::string& name) {
    for (size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].name == name) return c;
    // Falls back to column 0 after the failure so callers can still index a row.
    ADD_FAILURE() << "no column " << name;
    return 0;
}

// A blank cell counts as 0, so an empty points cell compares equal to a figure of zero.
double asNumber(const std::string& text) { return text.empty() ? 0 : std::stod(text); }

// Every row's figure equals the independent one, every one there is listed once, and
// every row's place is one more than the number of rows with a greater figure.
void expectRanking(const ReleaseTable& table, const std::string& figureColumn,
                   const std::map<std::string, std::string>& expected) {
    // Column 0 holds the place and column 1 the name. The place follows competition ranking: with
    // figures 9, 7, 7 the places are 1, 2, 2, because two rows beat each 7.
    const size_t f = columnOf(table, figureColumn);
    ASSERT_EQ(table.rows.size(), expected.size());
    for (const auto& row : table.rows) {
        auto it = expected.find(row[1]);
        ASSERT_NE(it, expected.end()) << row[1];
        EXPECT_DOUBLE_EQ(asNumber(row[f]), asNumber(it->second)) << row[1] << " " << figureColumn;
        int greater = 0;
        for (const auto& other : table.rows) greater += asNumber(other[f]) > asNumber(row[f]) ? 1 : 0;
        EXPECT_EQ(row[0], std::to_string(greater + 1)) << row[1];
    }
}

// ---------------------------------------------------------------- independent SQL
// Over F1DB's views; a start is a result that is not DNS, DNQ, DNPQ, DNP or EX.
const char* const kStarters = "position_text NOT IN ('DNS', 'DNQ', 'DNPQ', 'DNP', 'EX')";

// `column` is the id column of race_result for this kind of entrant, and `table` the table holding
// that entrant's id and name.
struct Who {
    Ranked ranked;
    const char* column;
    const char* table;
};
const Who kWho[] = {{Ranked::Drivers, "driver_id", "driver"},
                    {Ranked::Constructors, "constructor_id", "constructor"},
                    {Ranked::Engines, "engine_manufacturer_id", "engine_manufacturer"}};

// Everyone who started a race (in the season ?1 unless it is 0), with a figure counted
// over their results: `count` is an expression over race_result rows `rr`.
std::string countSql(const Who& who, const std::string& count) {
    // Lists each entrant with at least one start in the season, and computes the figure over all
    // their race_result rows in that season, starts or not. Season 0 makes `?1 = 0` true and so
    // drops the season filter. Rows come out as (name, figure), the shape `figures` reads.
    return std::string("SELECT n.name, (SELECT ") + count +
           " FROM race_result rr JOIN race r ON r.id = rr.race_id WHERE rr." + who.column +
           " = n.id AND (?1 = 0 OR r.year = ?1)) FROM " + who.table +
           " n WHERE EXISTS (SELECT 1 FROM race_result s JOIN race r ON r.id = s.race_id WHERE s." + who.column +
           " = n.id AND s." + kStarters + " AND (?1 = 0 OR r.year = ?1))";
}

std::string independentSql(Leaderboard board, const Who& who) {
    // Podiums differ by who is ranked. A driver counts each race once even with two result rows
    // there, while a team or engine counts every car on the podium.
    const bool driver = who.ranked == Ranked::Drivers;
    switch (board) {
    case Leaderboard::Wins:
        // DISTINCT race_id means a driver with two result rows in one race, both first, still
        // counts one win.
        return countSql(who, "COUNT(DISTINCT CASE WHEN rr.position_number = 1 THEN rr.race_id END)");
    case Leaderboard::Podiums:
        return countSql(who, driver ? "COUNT(DISTINCT CASE WHEN rr.position_number <= 3 THEN rr.race_id END)"
                                    : "COUNT(CASE WHEN rr.position_number <= 3 THEN 1 END)");
    case Leaderboard::Poles: return countSql(who, "COUNT(DISTINCT CASE WHEN rr.pole_position THEN rr.race_id END)");
    case Leaderboard::FastestLaps: return countSql(who, "COUNT(DISTINCT CASE WHEN rr.fastest_lap THEN rr.race_id END)");
    case Leaderboard::Starts:
        return countSql(who, std::string("COUNT(DISTINCT CASE WHEN rr.") + kStarters + " THEN rr.race_id END)");
    case Leaderboard::Points:
        // TOTAL returns 0.0 over no rows, unlike SUM's NULL, so an entrant with no sprint results
        // still gets their race points.
        return countSql(who, std::string("TOTAL(rr.points) + (SELECT TOTAL(sp.points) FROM sprint_race_result sp "
                                         "JOIN race r2 ON r2.id = sp.race_id WHERE sp.") +
                                 who.column + " = n.id AND (?1 = 0 OR r2.year = ?1))");
    case Leaderboard::WinStreak:
        // Gaps and islands: among one's starts in order, a run of wins keeps the
        // difference of the two row numbers.
        return std::string("WITH s AS (SELECT rr.") + who.column +
               " AS who, rr.race_id, MAX(rr.position_number = 1) AS won " +
               "FROM race_result rr JOIN race r ON r.id = rr.race_id WHERE rr." + kStarters +
               " AND (?1 = 0 OR r.year = ?1) GROUP BY 1, 2), "
               "g AS (SELECT who, won, ROW_NUMBER() OVER (PARTITION BY who ORDER BY race_id) - "
               "ROW_NUMBER() OVER (PARTITION BY who, won ORDER BY race_id) AS island FROM s), "
               "runs AS (SELECT who, COUNT(*) AS n FROM g WHERE won GROUP BY who, island) "
               "SELECT n.name, COALESCE((SELECT MAX(runs.n) FROM runs WHERE runs.who = n.id), 0) FROM " +
               who.table + " n WHERE n.id IN (SELECT who FROM s)";
    // Win rate has no single SQL figure here; its own test builds it from the Wins and Starts
    // queries.
    case Leaderboard::WinRate: break;
    }
    return {};
}

// Finds the column that holds a board's figure, from the board's title. The win streak's figure
// column is "Wins". A board missing from the names gives an empty string.
const char* figureColumn(Leaderboard board) {
    for (const LeaderboardName& name : leaderboardNames())
        if (name.board == board) return board == Leaderboard::WinStreak ? "Wins" : name.title;
    return "";
}

// ---------------------------------------------------------------- leaderboards

struct Cut {
    const char* file;
    int season; // a season in it
};
const Cut kCuts[] = {{"f1db-1988-1989.db", 1988}, {"f1db-2020-2021.db", 2021}};

TEST(ReleaseLeaderboards, EveryFigureAndPlaceEqualsIndependentSqlOnCutReleases) {
    const Leaderboard boards[] = {Leaderboard::Wins,     Leaderboard::Podiums,     Leaderboard::Poles,
                                  Leaderboard::Starts,   Leaderboard::FastestLaps, Leaderboard::Points,
                                  Leaderboard::WinStreak};
    for (const Cut& cut : kCuts) {
        auto copy = openCut(cut.file);
        ASSERT_TRUE(copy);
        for (Leaderboard board : boards)
            for (const Who& who : kWho)
                for (int season : {0, cut.season}) {
                    // The win streak is checked for teams and engines only over all seasons. For a
                    // single season it is checked for drivers only.
                    if (board == Leaderboard::WinStreak && who.ranked != Ranked::Drivers && season) continue;
                    SCOPED_TRACE(std::string(cut.file) + " " + figureColumn(board) + " " + who.table + " " +
                                 std::to_string(season));
                    const PageOrMessage page = leadersPage(*copy, board, who.ranked, season);
                    expectRanking(onlyTable(page), figureColumn(board),
                                  figures(*copy, independentSql(board, who), season));
                }
    }
}

TEST(ReleaseLeaderboards, WinRateIsWinsOverStartsAndEqualRatesShareAPlace) {
    auto copy = openCut("f1db-2020-2021.db");
    ASSERT_TRUE(copy);
    // Columns 2, 3 and 4 are the rate, the wins and the starts. With 10 wins in 22 starts the rate
    // is 100 × 10 / 22 = 45.4545…, printed as "45.45%".
    const ReleaseTable table = onlyTable(leadersPage(*copy, Leaderboard::WinRate, Ranked::Drivers));
    const auto wins = figures(*copy, independentSql(Leaderboard::Wins, kWho[0]));
    const auto starts = figures(*copy, independentSql(Leaderboard::Starts, kWho[0]));
    // Every starter is listed, winners or not, so the row count equals the number of starters.
    ASSERT_EQ(table.rows.size(), starts.size());
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        EXPECT_EQ(row[3], wins.at(row[1]));
        EXPECT_EQ(row[4], starts.at(row[1]));
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.2f%%", 100.0 * asNumber(row[3]) / asNumber(row[4]));
        EXPECT_EQ(row[2], rate);
        if (i > 0) {
            const auto& prev = table.rows[i - 1];
            // Rates are compared by cross-multiplying, so equal fractions such as 1/2 and 2/4 (1 ×
            // 4 = 2 × 2) are found equal without division.
            const bool equal = asNumber(row[3]) * asNumber(prev[4]) == asNumber(prev[3]) * asNumber(row[4]);
            EXPECT_EQ(row[0] == prev[0], equal) << row[1] << " after " << prev[1];
        }
    }
    // Everyone without a win shares the last place.
    EXPECT_EQ(table.rows.back()[3], "0");
}

TEST(ReleaseLeaderboards, TopKeepsThePlacesUpToItWithEveryoneSharingTheLast) {
    auto copy = openCut("f1db-1988-1989.db");
    ASSERT_TRUE(copy);
    const ReleaseTable all = onlyTable(leadersPage(*copy, Leaderboard::Poles, Ranked::Drivers));
    // Top keeps every row whose place is at most `top`. With places 1, 2, 3, 3, 5, for instance, a
    // top of 3 keeps four rows. The kept rows must be the full table's first rows, unchanged.
    for (int top : {1, 3, 4, 10}) {
        const ReleaseTable cut = onlyTable(leadersPage(*copy, Leaderboard::Poles, Ranked::Drivers, 0, top));
        size_t expected = 0;
        while (expected < all.rows.size() && std::stoi(all.rows[expected][0]) <= top) ++expected;
        EXPECT_EQ(cut.rows.size(), expected) << top;
        // The cast to long is the signed difference the iterator arithmetic takes.
        EXPECT_EQ(std::vector(all.rows.begin(), all.rows.begin() + long(expected)), cut.rows);
    }
}

TEST(ReleaseLeaderboards, ASeasonWithoutRacesIsAMessage) {
    auto copy = openCut("f1db-2020-2021.db");
    ASSERT_TRUE(copy);
    // 1995 is outside the cut, so a message comes back instead of an empty table.
    const PageOrMessage page = leadersPage(*copy, Leaderboard::Wins, Ranked::Drivers, 1995);
    EXPECT_FALSE(page.page);
    EXPECT_EQ(page.message, "The imported release has no race results for 1995.");
}

// ---------------------------------------------------------------- standings

TEST(ReleaseStandings, AfterTheLastRoundTheyAreTheSeasonsStandingsAndTheRoundsAddUp) {
    auto copy = openCut("f1db-2020-2021.db");
    ASSERT_TRUE(copy);
    for (bool constructors : {false, true}) {
        SCOPED_TRACE(constructors ? "constructors" : "drivers");
        // Without a round, the standings are after the season's last race and must match F1DB's
        // season standings in the same order. Rows start with place and name. The Points column is
        // found by name because the constructors' table has an extra column before it. One column
        // per round follows Points.
        const ReleaseTable table = onlyTable(standingsPage(*copy, 2021, std::nullopt, constructors));
        const std::string sql =
            constructors
                ? "SELECT s.position_text, c.name, s.points FROM season_constructor_standing s "
                  "JOIN constructor c ON c.id = s.constructor_id WHERE s.year = 2021 ORDER BY s.position_display_order"
                : "SELECT s.position_text, d.name, s.points FROM season_driver_standing s "
                  "JOIN driver d ON d.id = s.driver_id WHERE s.year = 2021 ORDER BY s.position_display_order";
        sqlite::Statement q(copy->db(), sql);
        const size_t points = columnOf(table, "Points");
        size_t i = 0;
        for (; q.step(); ++i) {
            ASSERT_LT(i, table.rows.size());
            const auto& row = table.rows[i];
            EXPECT_EQ(row[0], q.text(0));
            EXPECT_EQ(row[1], q.text(1));
            EXPECT_DOUBLE_EQ(asNumber(row[points]), q.real(2));
            // No score was dropped in 2021: the rounds' points make the total.
            double sum = 0;
            for (size_t c = points + 1; c < row.size(); ++c) sum += asNumber(row[c]);
            EXPECT_DOUBLE_EQ(sum, asNumber(row[points])) << row[1];
        }
        // Equal counts here mean the page has no rows beyond the independent query's.
        EXPECT_EQ(i, table.rows.size());
        EXPECT_EQ(table.columns.size(), points + 1 + 22); // 22 rounds
    }
}

TEST(ReleaseStandings, ARoundsColumnHoldsTheRaceAndSprintPointsOfThatRound) {
    auto copy = openCut("f1db-2020-2021.db");
    ASSERT_TRUE(copy);
    // After round 14, the drivers' table has place, name and Points, then rounds 1 to 14, so the
    // last cell of a row is round 14.
    const ReleaseTable table = onlyTable(standingsPage(*copy, 2021, 14, false));
    ASSERT_EQ(table.columns.size(), 3u + 14u);
    // UNION ALL keeps a driver's race row and sprint row separate, so the sum per driver holds
    // both. A driver missing from the result scored nothing in that round.
    std::map<std::string, std::string> monza = figures(
        *copy, "SELECT d.name, TOTAL(x.points) FROM (SELECT driver_id, points FROM race_result WHERE race_id = "
               "(SELECT id FROM race WHERE year = 2021 AND round = 14) UNION ALL SELECT driver_id, points "
               "FROM sprint_race_result WHERE race_id = (SELECT id FROM race WHERE year = 2021 AND round = 14)) x "
               "JOIN driver d ON d.id = x.driver_id GROUP BY d.id");
    int checked = 0;
    for (const auto& row : table.rows) {
        auto it = monza.find(row[1]);
        const double expected = it == monza.end() ? 0 : asNumber(it->second);
        EXPECT_DOUBLE_EQ(asNumber(row.back()), expected) << row[1];
        checked += expected > 0;
    }
    // At least ten drivers must have scored in the round, so the check does not pass over a column
    // that is all zeros.
    EXPECT_GE(checked, 10);
    // Verstappen: 2 points for second in the sprint, none in the race.
    EXPECT_EQ(table.rows[0][1], "Max Verstappen");
    EXPECT_EQ(table.rows[0].back(), "2");
}

TEST(ReleaseStandings, RoundsAndSeasonsThatAreNotThereAreMessages) {
    auto copy = openCut("f1db-2020-2021.db");
    ASSERT_TRUE(copy);
    // Asking past a season's last round names the rounds that exist. A season missing from the
    // release says so for the table asked for.
    EXPECT_EQ(standingsPage(*copy, 2021, 23, false).message,
              "The imported release has no drivers' standings after round 23 of 2021 (rounds 1 to 22).");
    EXPECT_EQ(standingsPage(*copy, 2019, std::nullopt, true).message,
              "The imported release has no constructors' standings for 2019.");
}

// ---------------------------------------------------------------- race classification

TEST(ReleaseRace, ASprintWeekendShowsBothClassificationsWithPoleAndFastestLap) {
    auto copy = openCut("f1db-2020-2021.db");
    ASSERT_TRUE(copy);
    const PageOrMessage result = racePage(*copy, 2021, 14);
    ASSERT_TRUE(result.page) << result.message;
    const ReleasePage& page = *result.page;
    EXPECT_EQ(page.title.front(), "2021 Italian Grand Prix, round 14");
    ASSERT_EQ(page.sections.size(), 2u);
    const char* const views[] = {"race_result", "sprint_race_result"};
    for (size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(views[s]);
        const ReleaseTable& table = page.sections[s].table;
        // Grouping by display order gives one row per place shown. A missing number of laps
        // becomes an empty cell, and a missing grid becomes '' through COALESCE, as the page
        // writes them.
        sqlite::Statement q(copy->db(), std::string("SELECT rr.position_text, d.name, rr.laps, TOTAL(rr.points), "
                                                    "COALESCE(rr.grid_position_text, '') FROM ") +
                                            views[s] +
                                            " rr JOIN driver d ON d.id = rr.driver_id WHERE rr.race_id = "
                                            "(SELECT id FROM race WHERE year = 2021 AND round = 14) "
                                            "GROUP BY rr.position_display_order ORDER BY rr.position_display_order");
        size_t i = 0;
        for (; q.step(); ++i) {
            ASSERT_LT(i, table.rows.size());
            const auto& row = table.rows[i];
            EXPECT_EQ(row[0], q.text(0));
            EXPECT_EQ(row[1], q.text(1));
            EXPECT_EQ(row[columnOf(table, "Laps")], q.isNull(2) ? "" : q.text(2));
            EXPECT_DOUBLE_EQ(asNumber(row[columnOf(table, "Points")]), q.real(3));
            EXPECT_EQ(row[columnOf(table, "Grid")], q.text(4));
        }
        EXPECT_EQ(i, table.rows.size());
    }
    EXPECT_EQ(page.sections[0].heading, "Race");
    EXPECT_EQ(page.sections[1].heading, "Sprint");
    const auto& race = page.sections[0].table.rows;
    EXPECT_EQ(race[0][1], "Daniel Ricciardo");
    // Column 5 holds the winner's time, the others' gaps, or a retirement reason.
    EXPECT_EQ(race[0][5], "1:21:54.365");
    EXPECT_EQ(race[1][5], "+1.747");
    EXPECT_EQ(race.back()[0], "DNS"); // Tsunoda did not start, with the reason
    EXPECT_EQ(race.back()[5], "Brakes");
    EXPECT_EQ(page.sections[0].notes,
              (std::vector<std::string>{"Pole position: Max Verstappen (Red Bull)",
                                        "Fastest lap:   Daniel Ricciardo (McLaren) 1:24.812 on lap 53"}));
}

TEST(ReleaseRace, ARaceWithoutSprintHasOneClassificationAndGapsInLaps) {
    auto copy = openCut("f1db-2020-2021.db");
    ASSERT_TRUE(copy);
    const PageOrMessage result = racePage(*copy, 2021, 22);
    ASSERT_TRUE(result.page) << result.message;
    ASSERT_EQ(result.page->sections.size(), 1u);
    const auto& rows = result.page->sections[0].table.rows;
    EXPECT_EQ(rows[11][5], "+1 lap");       // Ricciardo, twelfth
    EXPECT_EQ(rows[14][0], "15");           // Perez, classified though he stopped
    EXPECT_EQ(rows[14][5], "Oil pressure"); // with the reason
}

TEST(ReleaseRace, RoundsWithoutResultsAndRoundsNotThereAreMessages) {
    // The 2026 cut has round 12 on the calendar with no results, has no round 24, and has results
    // for round 11.
    auto copy = openCut("f1db-2026.db");
    ASSERT_TRUE(copy);
    EXPECT_EQ(racePage(*copy, 2026, 12).message,
              "The imported release has no results for 2026 Dutch Grand Prix (round 12) yet.");
    EXPECT_EQ(racePage(*copy, 2026, 24).message, "The imported release has no round 24 in 2026.");
    EXPECT_TRUE(racePage(*copy, 2026, 11).page);
}

// ---------------------------------------------------------------- the whole release

TEST(ReleaseFigures, PublishedCareerFiguresAndThe2021Standings) {
    NEED_FULL_RELEASE();
    LocalCopy& copy = *fullRelease();
    // A missing name fails the test and returns eight empty cells, so the [2] and [0] reads that
    // follow stay in range.
    auto row = [](const ReleaseTable& table, const std::string& name) {
        for (const auto& r : table.rows)
            if (r[1] == name) return r;
        ADD_FAILURE() << name;
        return std::vector<std::string>(8);
    };
    const ReleaseTable wins = onlyTable(leadersPage(copy, Leaderboard::Wins, Ranked::Drivers));
    const ReleaseTable poles = onlyTable(leadersPage(copy, Leaderboard::Poles, Ranked::Drivers));
    EXPECT_EQ(row(wins, "Lewis Hamilton")[2], "106");
    EXPECT_EQ(row(wins, "Lewis Hamilton")[0], "1");
    EXPECT_EQ(row(wins, "Michael Schumacher")[2], "91");
    EXPECT_EQ(row(poles, "Michael Schumacher")[2], "68");
    EXPECT_EQ(row(poles, "Ayrton Senna")[2], "65");
    EXPECT_EQ(row(wins, "Ayrton Senna")[2], "41");

    // Hamilton's wins through 2025: the seasons' leaderboards added up.
    int through2025 = 0;
    for (int season = 2007; season <= 2025; ++season) {
        const ReleaseTable t = onlyTable(leadersPage(copy, Leaderboard::Wins, Ranked::Drivers, season));
        for (const auto& r : t.rows)
            if (r[1] == "Lewis Hamilton") through2025 += std::stoi(r[2]);
    }
    EXPECT_EQ(through2025, 105);

    const ReleaseTable standings = onlyTable(standingsPage(copy, 2021, 22, false));
    EXPECT_EQ(standings.rows[0][1], "Max Verstappen");
    EXPECT_EQ(standings.rows[0][2], "395.5");
    EXPECT_EQ(standings.rows[1][1], "Lewis Hamilton");
    EXPECT_EQ(standings.rows[1][2], "387.5");
    // Standings after the last round, 22, must be the same rows as standings with no round given.
    EXPECT_EQ(onlyTable(standingsPage(copy, 2021, std::nullopt, false)).rows, standings.rows);

    // With top 1 a single row remains: place, name, length of the streak, and the first and last
    // race of the run.
    const ReleaseTable streak = onlyTable(leadersPage(copy, Leaderboard::WinStreak, Ranked::Drivers, 0, 1));
    ASSERT_EQ(streak.rows.size(), 1u);
    EXPECT_EQ(streak.rows[0],
              (std::vector<std::string>{"1", "Max Verstappen", "10", "2023 Miami GP", "2023 Italian GP"}));
}

TEST(ReleaseFigures, DriversCareerFiguresEqualF1dbsOwnTotals) {
    NEED_FULL_RELEASE();
    LocalCopy& copy = *fullRelease();
    // F1DB's release counts every driver's wins, podiums, poles, fastest laps, starts and
    // points itself (its own podium count takes a shared drive's two cars twice).
    const std::pair<Leaderboard, const char*> totals[] = {{Leaderboard::Wins, "total_race_wins"},
                                                          {Leaderboard::Poles, "total_pole_positions"},
                                                          {Leaderboard::FastestLaps, "total_fastest_laps"},
                                                          {Leaderboard::Starts, "total_race_starts"},
                                                          {Leaderboard::Points, "total_points"}};
    for (const auto& [board, column] : totals) {
        SCOPED_TRACE(column);
        const ReleaseTable table = onlyTable(leadersPage(copy, board, Ranked::Drivers));
        expectRanking(
            table, figureColumn(board),
            figures(copy, std::string("SELECT name, ") + column + " FROM driver WHERE total_race_starts > 0"));
    }
}

// ---------------------------------------------------------------- season calendar

// Runs `body` with the local time zone set to `zone`, then puts the old one back.
void inTimeZone(const char* zone, const std::function<void()>& body) {
    const char* old = std::getenv("TZ");
    // The old value is copied into a string before setenv, which may replace what getenv pointed
    // to. tzset after each change makes local-time conversions use the new zone. An ASSERT inside
    // `body` returns only from `body`, so the zone is still put back.
    const std::string saved = old ? old : "";
    setenv("TZ", zone, 1);
    tzset();
    body();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ReleaseCalendar, TheSeasonsRoundsWithSessionTimesInTheLocalZoneAndTheRacesRunWithTheirWinners) {
    const Database* db = support::updatedData();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->LastSeason, 2026);
    auto copy = openCut("f1db-2026.db");
    ASSERT_TRUE(copy);
    // Independently: the UTC start of each round's sessions as F1DB lists them.
    sqlite::Statement q(copy->db(), "SELECT round, qualifying_date || ' ' || qualifying_time, "
                                    "sprint_race_date || ' ' || sprint_race_time, date || ' ' || time "
                                    "FROM race WHERE year = 2026 AND round IN (2, 21) ORDER BY round");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text(1), "2026-03-14 07:00"); // China, a sprint weekend
    EXPECT_EQ(q.text(2), "2026-03-14 03:00");
    EXPECT_EQ(q.text(3), "2026-03-15 07:00");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text(1), "2026-11-21 04:00"); // Las Vegas: Friday and Saturday evening there
    EXPECT_EQ(q.text(3), "2026-11-22 04:00");

    // Tokyo is nine hours ahead of UTC, so the sprint at 03:00 UTC shows as Saturday 12:00, and
    // qualifying and the race at 07:00 show as 16:00. Las Vegas' 04:00 UTC sessions show as 13:00.
    inTimeZone("Asia/Tokyo", [&] {
        const std::vector<CalendarRound> rounds = seasonRounds(*copy, 2026);
        ASSERT_EQ(rounds.size(), 23u);
        // The clock is fixed, so the count of completed races and the result lines do not depend
        // on when the test runs.
        const CalendarPage page = calendarPage(*db, support::FixedClock({2026, 8, 1, 12, 0, 0}), rounds);
        ASSERT_TRUE(page.exists);
        std::vector<std::string> lines;
        for (const auto& line : page.coloured) lines.push_back(line.text);
        const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text); };
        auto china = at("   Sunday March 15th        China, Shanghai");
        ASSERT_NE(china, lines.end());
        EXPECT_EQ(china[1], "   Sprint Sat 12:00   Qualifying Sat 16:00   Race Sun 16:00");
        // Only the start of the winner's line is compared, which keeps the check to the place and
        // the first letters of the name.
        EXPECT_EQ(china[3].substr(0, 22), "      1st Kimi Antonel");
        auto vegas = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Saturday November 21st") != std::string::npos;
        });
        ASSERT_NE(vegas, lines.end());
        EXPECT_EQ(vegas[1], "   Qualifying Sat 13:00   Race Sun 13:00");
        EXPECT_EQ(lines.back(), "   Completed 11 of 23 Races.");
        // Results lines for the eleven races run, none after.
        EXPECT_EQ(std::count_if(page.coloured.begin(), page.coloured.end(),
                                [](const ColouredLine& l) { return l.text.rfind("      1st ", 0) == 0; }),
                  11);
    });
    inTimeZone("UTC", [&] {
        const std::vector<CalendarRound> rounds = seasonRounds(*copy, 2026);
        ASSERT_EQ(rounds.size(), 23u);
        // In UTC the China round's sprint at 03:00 comes before qualifying at 07:00, and it is
        // listed as that round's first session.
        EXPECT_EQ(rounds[1].sessions.front().start.hour, 3);
        EXPECT_EQ(rounds[1].sessions.front().name, "Sprint");
    });
    // The cut holds no 2025 rounds, so the list is empty.
    EXPECT_TRUE(seasonRounds(*copy, 2025).empty());
}

// ---------------------------------------------------------------- layout, CSV, JSON

TEST(ReleasePageLayout, FixedColumnsPlainAndColouredCsvAndJson) {
    ReleasePage page;
    page.title = {"Title"};
    ReleaseTable table;
    // Each column is a name, a width and a flag. Here only Points has the flag set, and it is laid
    // out right-aligned.
    table.columns = {{"Pos", 3, false}, {"Name", 8, false}, {"Points", 6, true}};
    table.rows = {{"1", "Pérez", "25"}, {"DNF", "A, \"B\"", ""}, {"10", "Longer name", "0.5"}};
    page.sections.push_back({"Race", table, {"Pole position: Pérez"}});
    page.sections.push_back({"Sprint", {table.columns, {{"1", "Pérez", "8"}}}, {}});

    const Page text = releasePageText(page);
    // Width counts characters, not bytes. "Pérez" is five characters and gets three spaces to fill
    // its eight, then one separating space and four in front of "25" to fill six. "Longer name"
    // overruns its width and is neither cut nor padded. The DNF row's blank points leave no
    // trailing spaces. Each section is its heading, a blank line, the header, the rows, a blank
    // line, then any notes followed by a blank line.
    EXPECT_EQ(text.plain,
              (std::vector<std::string>{"Title", "", "Race", "", " Pos Name     Points", " 1   Pérez        25",
                                        " DNF A, \"B\"", " 10  Longer name    0.5", "", "Pole position: Pérez", "",
                                        "Sprint", "", " Pos Name     Points", " 1   Pérez         8", ""}));
    ASSERT_EQ(text.coloured.size(), text.plain.size());
    for (size_t i = 0; i < text.plain.size(); ++i) EXPECT_EQ(text.coloured[i].text, text.plain[i]);
    // The title is red, the column header navy and a result row green.
    EXPECT_EQ(text.coloured[0].colour, colour::Red);
    EXPECT_EQ(text.coloured[4].colour, colour::Navy);
    EXPECT_EQ(text.coloured[5].colour, colour::Green);

    // With more than one section, a Session column names each row's section. Lines end in CRLF. A
    // cell holding a comma or quote is quoted with its quotes doubled, and a blank cell stays
    // empty.
    EXPECT_EQ(releasePageCsv(page), "Session,Pos,Name,Points\r\nRace,1,Pérez,25\r\nRace,DNF,\"A, \"\"B\"\"\",\r\n"
                                    "Race,10,Longer name,0.5\r\nSprint,1,Pérez,8\r\n");
    // The Points column is written as numbers and its blank cell as null, while the other columns
    // stay strings.
    EXPECT_EQ(releasePageJson(page),
              "[\n  {\"Session\": \"Race\", \"Pos\": \"1\", \"Name\": \"Pérez\", \"Points\": 25},\n"
              "  {\"Session\": \"Race\", \"Pos\": \"DNF\", \"Name\": \"A, \\\"B\\\"\", \"Points\": null},\n"
              "  {\"Session\": \"Race\", \"Pos\": \"10\", \"Name\": \"Longer name\", \"Points\": 0.5},\n"
              "  {\"Session\": \"Sprint\", \"Pos\": \"1\", \"Name\": \"Pérez\", \"Points\": 8}\n]\n");
    page.sections.pop_back();
    // With one section left, the Session column is dropped.
    EXPECT_EQ(releasePageCsv(page).substr(0, 17), "Pos,Name,Points\r\n");
}

TEST(ReleasePageLayout, SharedPlacesAndPoints) {
    const std::vector<int> values = {9, 7, 7, 7, 5, 5, 1};
    // The predicate says whether item i equals the item before it, and it reads `values[i - 1]`,
    // so it must only be asked from the second item on. Example: 9, 7, 7, 7, 5, 5, 1 gives 1, 2,
    // 2, 2, 5, 5, 7, since each new figure's place is its position counted from 1.
    EXPECT_EQ(sharedPlaces(values.size(), [&](size_t i) { return values[i] == values[i - 1]; }),
              (std::vector<int>{1, 2, 2, 2, 5, 5, 7}));
    // Whole points print with no decimals, and fractions with only the digits they need.
    EXPECT_EQ(pointsText(0), "0");
    EXPECT_EQ(pointsText(25), "25");
    EXPECT_EQ(pointsText(395.5), "395.5");
    EXPECT_EQ(pointsText(0.25), "0.25");
}

// ---------------------------------------------------------------- the local copy

class LocalCopyFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random suffix gives each test its own folder under the system's temporary directory.
        dir = fs::temp_directory_path() / ("velmora-release-test-" + std::to_string(random()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Removal reports through the error code, so a folder that cannot be removed does not
        // throw from TearDown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    static std::string cutBytes(const std::string& name) { return support::readSourceFile("tests/data/f1db/" + name); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(LocalCopyFolder, KeepingAReleaseReplacesTheCopyWhileTheOpenOneReadsOn) {
    std::string error;
    // An empty folder gives no copy and no error, so the absence of a copy is not treated as a
    // failure.
    EXPECT_FALSE(openLocalCopy(dir.string(), &error));
    EXPECT_EQ(error, ""); // simply none: the pages say to import a release

    LocalFileSystem files;
    ASSERT_TRUE(keepLocalCopy(files, dir.string(), cutBytes("f1db-1988-1989.db"), &error)) << error;
    auto first = openLocalCopy(dir.string(), &error);
    ASSERT_TRUE(first) << error;
    ASSERT_TRUE(keepLocalCopy(files, dir.string(), cutBytes("f1db-2020-2021.db"), &error)) << error;
    EXPECT_EQ(names(), (std::vector<std::string>{"f1db.db"})); // no temporary file left
    // The copy opened before reads the release it opened; a new opening reads the new one.
    EXPECT_TRUE(racePage(*first, 1988, 1).page);
    auto second = openLocalCopy(dir.string(), &error);
    ASSERT_TRUE(second) << error;
    EXPECT_FALSE(racePage(*second, 1988, 1).page);
    EXPECT_TRUE(racePage(*second, 2021, 1).page);
}

TEST_F(LocalCopyFolder, AFailedKeepLeavesThePreviousCopyWhole) {
    LocalFileSystem files;
    std::string error;
    const std::string before = cutBytes("f1db-2026.db");
    ASSERT_TRUE(keepLocalCopy(files, dir.string(), before, &error)) << error;
    // The new copy cannot be written into a folder that is gone.
    EXPECT_FALSE(keepLocalCopy(files, (dir / "gone").string(), cutBytes("f1db-2020-2021.db"), &error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(dir / "f1db.db", std::ios::binary);
    std::ostringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), before);
}

TEST_F(LocalCopyFolder, AFileThatIsNotAReleaseIsRefusedWithTheReason) {
    // A text file in place of the database must be refused when opened, with a reason that says it
    // cannot be read.
    std::ofstream(dir / "f1db.db") << "not a database at all, but long enough to look like a file of some size";
    std::string error;
    EXPECT_FALSE(openLocalCopy(dir.string(), &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// ---------------------------------------------------------------- velmora-cli

using velmora::testing::CliRun;

class ReleaseCli : public LocalCopyFolder {
protected:
    CliRun run(const std::vector<std::string>& args) {
        // Runs the built velmora-cli with the fixture's folder, collecting standard error in a
        // file inside it.
        return velmora::testing::runCli(VELMORA_CLI_PATH, dir, args, dir / "stderr.txt");
    }
};

TEST_F(ReleaseCli, WithoutTheLocalCopyTheCommandsSayToImportARelease) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"race", "2021", "22"}, {"standings", "2021"}, {"leaders", "wins", "--top", "3"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("\"Import Results...\""), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ReleaseCli, PagesCsvJsonPrintAndCopy) {
    // The cut is written straight in as the kept file, without an import.
    std::ofstream(dir / "f1db.db", std::ios::binary) << cutBytes("f1db-2020-2021.db");
    CliRun r = run({"race", "2021", "14"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "2021 Italian Grand Prix, round 14");
    EXPECT_NE(r.out.find("\nSprint\n"), std::string::npos);

    r = run({"standings", "2021", "--after", "10", "--constructors", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The header ends with '\r' because lines end in CRLF and the cut is taken up to '\n'. The
    // constructors' table has a Team and an Engine column, then one column per round up to round
    // 10.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Pos,Team,Engine,Points,BHR,EMR,PRT,ESP,MCO,AZE,FRA,STE,AUT,GBR\r");

    r = run({"leaders", "wins", "--season", "2021", "--top", "2", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // In JSON the place and the figures are numbers, and the names are strings.
    EXPECT_EQ(r.out, "[\n  {\"Pos\": 1, \"Driver\": \"Max Verstappen\", \"Wins\": 10, \"Starts\": 22},\n"
                     "  {\"Pos\": 2, \"Driver\": \"Lewis Hamilton\", \"Wins\": 8, \"Starts\": 22}\n]\n");

    r = run({"copy", "leaders", "poles", "--engines"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Copy output starts with the same title block the program gives its own results, followed by
    // the page.
    EXPECT_NE(r.out.find("Seasons Covered"), std::string::npos);
    EXPECT_NE(r.out.find("Pole positions: engines, 2020 to 2021"), std::string::npos);
}

// The pages name drivers, teams, engines, circuits and venues as the program's own
// results do (F1DB writes "Red Bull", "Sergio Pérez", "Lusail", "Carlos Sainz Jr.").
TEST_F(ReleaseCli, AnImportedReleaseIsKeptAndItsPagesUseTheProgramsNames) {
    // Importing the zip keeps its database as f1db.db in the folder. Every page after that names
    // entrants and places as the program does.
    CliRun r = run({"import", sourcePath("tests/import/data/f1db-sqlite.zip")});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(dir / "f1db.db"));
    const struct {
        const char* year;
        const char* round;
        std::vector<std::string> shown, notShown;
    } cases[] = {
        {"2021",
         "22",
         {" 1   Max Verstappen         Red Bull Racing    Honda ", " 3   Carlos Sainz           Ferrari ",
          "Pole position: Max Verstappen (Red Bull Racing)"},
         {"Red Bull  ", "Sainz Jr"}},
        {"2021", "6", {" 1   Sergio Perez           Red Bull Racing    Honda "}, {"P\xC3\xA9rez"}},
        {"2024", "23", {"Qatar, Losail, 57 laps", "Red Bull Racing    Honda RBPT"}, {"Lusail"}},
    };
    // Each case lists texts the race page must contain and texts it must not contain.
    for (const auto& c : cases) {
        r = run({"race", c.year, c.round});
        ASSERT_EQ(r.status, 0) << r.err;
        for (const auto& text : c.shown) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
        for (const auto& text : c.notShown) EXPECT_EQ(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    }
    // The leaderboards and standings name them the same way.
    r = run({"leaders", "wins", "--constructors", "--season", "2021", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(",Red Bull Racing,"), std::string::npos) << r.out;
}

TEST_F(ReleaseCli, WrongWordsAndOptionsAreRefusedWithAReason) {
    std::ofstream(dir / "f1db.db", std::ios::binary) << cutBytes("f1db-2020-2021.db");
    // Each wrong argument must exit with status 1 and give a reason on standard error containing
    // the text listed with it.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"race", "2021"}, "race takes a season and a round"},
        {{"race", "2021", "last"}, "as numbers"},
        {{"race", "2021", "30"}, "no round 30 in 2021"},
        {{"leaders", "laps"}, "no leaderboard \"laps\""},
        {{"leaders", "wins", "--constructors", "--engines"}, "not both"},
        {{"standings", "2021", "--top", "3"}, "--top goes with leaders"},
        {{"opening", "--season", "2021"}, "--season goes with race, standings or leaders"},
        {{"leaders", "wins", "--format", "xml"}, "--format takes csv or json"},
        {{"leaders", "wins", "--top", "ten"}, "--top takes a number"},
    };
    for (const auto& [args, message] : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

} // namespace
