// The season race calendar: the calendars held, the message for a season without
// one, results matched by position, the results line columns and the closing count.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/views/Views.h"
#include "tables_fixture.h"

using namespace velmora;

namespace {

// The update file cut to its first `races` race lines, with empty title sections.
std::string partialUpdate(size_t races) {
    std::string full = tables_testing::updateFile2018to2026();
    std::string text;
    size_t pos = 0;
    for (size_t i = 0; i < races; ++i) {
        size_t end = full.find("\r\n", pos);
        text += full.substr(pos, end - pos) + "\r\n";
        pos = end + 2;
    }
    return text + "***\r\n+++\r\n";
}

size_t countColour(const CalendarPage& page, std::uint32_t c) {
    size_t n = 0;
    for (const auto& line : page.coloured)
        if (line.colour == c && !line.text.empty()) ++n;
    return n;
}

// The calendar page at the fixed clock of data whose last season is `season`; a failure
// unless the data are there and the page shows that season's calendar.
CalendarPage lastSeasonCalendar(const Database* db, int season) {
    if (!db) {
        ADD_FAILURE() << "the start-up failed";
        return {};
    }
    EXPECT_EQ(db->LastSeason, season);
    CalendarPage page = calendarPage(*db, tables_testing::fixedClock());
    EXPECT_TRUE(page.exists);
    if (page.coloured.empty())
        ADD_FAILURE() << "an empty calendar page";
    else
        EXPECT_EQ(page.coloured[0].text, "   " + std::to_string(season) + " Race Calendar");
    return page;
}

} // namespace

TEST(Calendar, TablesHeld) {
    std::vector<std::string> season2018 = buildCalendar(2018);
    ASSERT_EQ(season2018.size(), 21u);
    EXPECT_EQ(season2018.front(), "20180325|Australia|Melbourne");
    EXPECT_EQ(season2018[8], "20180701|Austria|A1 Ring");
    EXPECT_EQ(season2018.back(), "20181125|Abu Dhabi|Yas Marina");
    std::vector<std::string> season2025 = buildCalendar(2025);
    ASSERT_EQ(season2025.size(), 24u);
    EXPECT_EQ(season2025.front(), "20250316|Australia|Melbourne");
    EXPECT_EQ(season2025.back(), "20251207|Abu Dhabi|Yas Marina");
    // 2026 after the mid-season changes: the Bahrain race at Sepang, the Spanish one at Madrid.
    std::vector<std::string> season2026 = buildCalendar(2026);
    ASSERT_EQ(season2026.size(), 23u);
    EXPECT_EQ(season2026.front(), "20260308|Australia|Melbourne");
    EXPECT_EQ(season2026[6], "20260614|Barcelona (Spain)|Montmelo");
    EXPECT_EQ(season2026[13], "20260913|Spain|Madrid");
    EXPECT_EQ(season2026[15], "20261004|Bahrain|Sepang");
    EXPECT_EQ(season2026.back(), "20261206|Abu Dhabi|Yas Marina");
    EXPECT_TRUE(buildCalendar(2017).empty());
    EXPECT_TRUE(buildCalendar(2027).empty());
    // Every season from 2018 has its table, and every line of it belongs to that season.
    const std::map<int, size_t> rounds = {{2018, 21}, {2019, 21}, {2020, 17}, {2021, 22}, {2022, 22},
                                          {2023, 22}, {2024, 24}, {2025, 24}, {2026, 23}};
    for (const auto& [season, count] : rounds) {
        std::vector<std::string> table = buildCalendar(season);
        EXPECT_EQ(table.size(), count) << season;
        for (const auto& line : table) {
            EXPECT_EQ(line.substr(0, 4), std::to_string(season)) << line;
            EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 2) << line;
            EXPECT_EQ(splitrecord(line)[1].size(), 8u) << line;
        }
    }
}

// The Las Vegas Grands Prix run on Saturday evening, local time: the calendar tables and
// the example update file give the local date, a Saturday.
TEST(Calendar, LasVegasRunsOnSaturdayLocalTime) {
    std::vector<std::string> calendarDates;
    for (int season = 2023; season <= 2026; ++season)
        for (const auto& line : buildCalendar(season))
            if (splitrecord(line)[3] == "Las Vegas") calendarDates.push_back(line.substr(0, 8));
    EXPECT_EQ(calendarDates, (std::vector<std::string>{"20231118", "20241123", "20251122", "20261121"}));

    std::vector<std::string> raceDates;
    const std::string file = tables_testing::updateFile2018to2026();
    for (size_t pos = 0; pos < file.size();) {
        size_t end = file.find("\r\n", pos);
        if (end == std::string::npos) end = file.size();
        const std::string line = file.substr(pos, end - pos);
        pos = end + 2;
        if (line.find("|Las Vegas|") == std::string::npos) continue;
        raceDates.push_back(line.substr(0, 10));
        Date d = raceDate(line.substr(0, 10));
        EXPECT_EQ(dayOfWeek(d), 7) << line; // Saturday
    }
    EXPECT_EQ(raceDates, (std::vector<std::string>{"18/11/2023", "23/11/2024", "22/11/2025"}));
}

TEST(Calendar, NoCalendarForTheEmbeddedData) {
    const Database* db = tables_testing::embeddedData();
    ASSERT_NE(db, nullptr);
    CalendarPage page = calendarPage(*db, tables_testing::fixedClock());
    EXPECT_FALSE(page.exists);
    EXPECT_EQ(page.message, "Calendar Data does not exist for 2017");
    EXPECT_TRUE(page.coloured.empty());
}

TEST(Calendar, FiveRacesOf2018) {
    auto db = tables_testing::startDatabase(partialUpdate(5));
    const CalendarPage page = lastSeasonCalendar(db.get(), 2018);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(page.message.empty());
    ASSERT_GE(page.coloured.size(), 6u);
    EXPECT_EQ(page.coloured[0], (ColouredLine{"   2018 Race Calendar", colour::Red}));
    EXPECT_EQ(page.coloured[1].text, "");
    EXPECT_EQ(page.coloured[2], (ColouredLine{"   Sunday March 25th        Australia, Melbourne", colour::Maroon}));
    EXPECT_EQ(page.coloured[3].text, "");
    EXPECT_EQ(page.coloured[4],
              (ColouredLine{"      1st Sebastian Vettel, Ferrari          2nd Lewis Hamilton, Mercedes              "
                            "3rd Kimi Raikkonen, Ferrari",
                            colour::Green}));
    EXPECT_EQ(page.coloured[5].text, "");
    EXPECT_EQ(countColour(page, colour::Maroon), 21u);
    EXPECT_EQ(countColour(page, colour::Green), 5u);
    EXPECT_EQ(page.coloured.back(), (ColouredLine{"   Completed 5 of 21 Races.", colour::Blue}));
    // The sixth calendar race has no results line after it.
    EXPECT_EQ(page.coloured[2 + 5 * 4].text.substr(0, 20), "   Sunday May 27th  ");
    EXPECT_EQ(page.coloured[2 + 5 * 4 + 2].colour, colour::Maroon);
}

TEST(Calendar, WholeSeasonFromTheUpdateFile) {
    // The shipped file up to the end of 2025, without the 2026 races.
    std::string full = tables_testing::updateFile2018to2026();
    size_t cut = full.find("08/03/2026|");
    ASSERT_NE(cut, std::string::npos);
    auto db = tables_testing::startDatabase(full.substr(0, cut) + full.substr(full.find("***\r\n")));
    const CalendarPage page = lastSeasonCalendar(db.get(), 2025);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(countColour(page, colour::Green), 24u);
    EXPECT_EQ(page.coloured.back().text, "   Completed 24 of 24 Races.");
    // The last race of the data sits under the last calendar line.
    const auto& last = page.coloured[page.coloured.size() - 3];
    EXPECT_EQ(last.text.substr(0, 30), "      1st Max Verstappen, Red ");
}

TEST(Calendar, PartSeasonFromTheShippedUpdateFile) {
    const CalendarPage page = lastSeasonCalendar(tables_testing::updatedData(), 2026);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(countColour(page, colour::Maroon), 23u);
    EXPECT_EQ(countColour(page, colour::Green), 11u);
    EXPECT_EQ(page.coloured.back(), (ColouredLine{"   Completed 11 of 23 Races.", colour::Blue}));
    // The eleventh race (Hungary) has its results; the twelfth (Netherlands) has none.
    EXPECT_EQ(page.coloured[2 + 10 * 4].text.substr(0, 48), "   Sunday July 26th         Hungary, Hungaroring");
    EXPECT_EQ(page.coloured[2 + 10 * 4 + 2].text.substr(0, 24), "      1st Lando Norris, ");
    EXPECT_EQ(page.coloured[2 + 11 * 4].text, "   Sunday August 23rd       Netherlands, Zandvoort");
    EXPECT_EQ(page.coloured[2 + 11 * 4 + 2].colour, colour::Maroon);
    // The Bahrain Grand Prix of 2026 runs at Sepang.
    EXPECT_EQ(page.coloured[2 + 11 * 4 + 4 * 2].text, "   Sunday October 4th       Bahrain, Sepang");
}

TEST(Calendar, MoreRacesThanCalendarLinesAndLongNames) {
    std::vector<std::string> records = tables_testing::numberedRaces(20, 2017);
    for (int i = 0; i < 22; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/2018", i + 1, 3);
        std::string winner = i == 0 ? "Maximilian Alexander Fitzgerald-Worthington" : "Driver One";
        records.push_back(tables_testing::simpleRace(date, "Venue", "Circuit", winner, "Team A", "Driver Two", "Team B",
                                                     "Driver Three", "Team C"));
    }
    Database db;
    ASSERT_TRUE(tables_testing::deriveFrom(db, records));
    CalendarPage page = calendarPage(db, tables_testing::fixedClock());
    ASSERT_TRUE(page.exists);
    EXPECT_EQ(countColour(page, colour::Green), 21u);
    EXPECT_EQ(page.coloured.back().text, "   Completed 22 of 21 Races.");
    // Past column 42 the second place follows directly.
    EXPECT_EQ(page.coloured[4].text,
              "      1st Maximilian Alexander Fitzgerald-Worthington, Team A2nd Driver Two, Team B    "
              "3rd Driver Three, Team C");
}
