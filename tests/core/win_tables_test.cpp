// The race win tables: row layout, ranking, the driver rows without wins, and the
// published win records on the real data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/views/Views.h"
#include "tables_fixture.h"

using namespace velmora;

namespace {

Database handFilled() {
    Database db;
    db.DriverWinList.setMode(StringList::Mode::Sorted);
    for (const char* entry : {"000000000001000000000000|Podium Only", "000000020000000000000000|Shared Pair",
                              "000100000000000000000000|One Win", "000300010000000000000000|Alexandra Maria Fernandes",
                              "000300010002000000000000|A Very Long Driver Name Indeed"})
        db.DriverWinList.add(entry);
    for (const char* entry : {"0002|Cooper", "0016|Ferrari", "0002|Brabham"}) db.TeamWinList.add(entry);
    for (const char* entry : {"0040|Climax", "0016|Ferrari"}) db.EngineWinList.add(entry);
    return db;
}

// The name a table row shows, as the list boxes read it back: characters 6 to 30, trimmed.
std::string rowName(const std::string& row) {
    std::string name = row.substr(5, 25);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

} // namespace

TEST(WinTables, RowsRanksAndNotes) {
    WinTables tables = winTables(handFilled());
    const std::vector<std::string> drivers = {
        "Driver Win List",
        "",
        "   1 A Very Long Driver Name Indeed   3 (+ 1 shared)",
        "   2 Alexandra Maria Fernandes   3 (+ 1 shared)",
        "   3 One Win                     1",
        "   4 Shared Pair                 0 (+ 2 shared)",
        "",
        "Note: Drivers with the same number of wins are",
        "then ordered by the number of 2nds and 3rds.",
        "",
    };
    EXPECT_EQ(tables.drivers, drivers);
    // Equal wins: the later name first, ranks still consecutive.
    const std::vector<std::string> constructors = {"Constructor Win List", "", "   1 Ferrari                    16",
                                                   "   2 Cooper                      2",
                                                   "   3 Brabham                     2"};
    EXPECT_EQ(tables.constructors, constructors);
    const std::vector<std::string> engines = {"Engine Win List", "", "   1 Climax                     40",
                                              "   2 Ferrari                    16"};
    EXPECT_EQ(tables.engines, engines);
    EXPECT_EQ(rowName(tables.drivers[3]), "Alexandra Maria Fernandes");
    EXPECT_EQ(rowName(tables.constructors[3]), "Cooper");
}

TEST(WinTables, EmptyListsGiveHeadingsOnly) {
    WinTables tables = winTables(Database{});
    EXPECT_EQ(tables.drivers.size(), 6u);
    EXPECT_EQ(tables.constructors, (std::vector<std::string>{"Constructor Win List", ""}));
    EXPECT_EQ(tables.engines, (std::vector<std::string>{"Engine Win List", ""}));
}

// The published records on the embedded data (through 2017) and with the shipped update
// file (through 2026).
TEST(WinTables, PublishedRecords) {
    using Table = std::vector<std::string> WinTables::*;
    struct Row {
        Table table;
        size_t at;
        const char* text;
    };
    struct Case {
        const char* through;
        const Database* db;
        std::vector<Row> rows;
    } cases[] = {
        {"2017",
         tables_testing::embeddedData(),
         {{&WinTables::drivers, 2, "   1 Michael Schumacher         91"},
          {&WinTables::drivers, 3, "   2 Lewis Hamilton             62"},
          {&WinTables::constructors, 2, "   1 Ferrari                   229"},
          {&WinTables::constructors, 3, "   2 McLaren                   182"},
          // Ferrari engines also won in another team's car (Toro Rosso, Monza 2008).
          {&WinTables::engines, 2, "   1 Ferrari                   230"}}},
        {"2026",
         tables_testing::updatedData(),
         {{&WinTables::drivers, 2, "   1 Lewis Hamilton            106"},
          {&WinTables::drivers, 3, "   2 Michael Schumacher         91"},
          {&WinTables::drivers, 4, "   3 Max Verstappen             71"},
          {&WinTables::constructors, 2, "   1 Ferrari                   250"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.through);
        ASSERT_NE(c.db, nullptr);
        WinTables tables = winTables(*c.db);
        for (const Row& row : c.rows) {
            const std::vector<std::string>& table = tables.*row.table;
            ASSERT_LT(row.at, table.size());
            EXPECT_EQ(table[row.at], row.text);
        }
        // Every row of the driver table has a win; shared winners show their shared count.
        bool sawShared = false;
        for (size_t i = 2; i + 4 < tables.drivers.size(); ++i) {
            const std::string& row = tables.drivers[i];
            std::string rank = std::to_string(i - 1);
            EXPECT_EQ(row.substr(0, 5), " " + std::string(3 - rank.size(), ' ') + rank + " ");
            if (row.find(" shared)") != std::string::npos) sawShared = true;
        }
        EXPECT_TRUE(sawShared);
    }
}

// A season of 10,002 races in the update file: 10,000 wins for one driver, team and
// engine, two for another. The counts keep their order and show in full.
TEST(WinTables, CountsOfTenThousandAndMore) {
    std::string update;
    for (int n = 0; n < 10002; ++n) {
        const bool max = n >= 10000;
        update += std::string("01/06/2018|Nowhere|Circuit|190.5|") + (max ? "Max Verstappen" : "Lewis Hamilton") +
                  "|||" + (max ? "Red Bull Racing|TAG Heuer" : "Mercedes|Mercedes") +
                  "|120.2|Valtteri Bottas|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|\r\n";
    }
    update += "***\r\n+++\r\n";
    const std::unique_ptr<Database> db = velmora::testing::startDatabase(update);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->RaceCount, 976 + 10002);

    const WinTables tables = winTables(*db);
    EXPECT_EQ(tables.drivers[2], "   1 Lewis Hamilton           10062");
    EXPECT_EQ(tables.drivers[3], "   2 Michael Schumacher         91");
    EXPECT_EQ(tables.constructors[2], "   1 Mercedes                 10076");
    EXPECT_EQ(tables.constructors[3], "   2 Ferrari                   229");
    EXPECT_EQ(tables.engines[2], "   1 Mercedes                 10162");

    // Second places of 10,000 and more count in the career too.
    const Page career = careerPage(*db, "Valtteri Bottas", ViewSettings{});
    ASSERT_GT(career.plain.size(), 4u);
    EXPECT_EQ(career.plain[2], "       3 wins");
    EXPECT_EQ(career.plain[3], "    10010 second places");
}
