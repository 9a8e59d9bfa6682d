// Users' own names in the pages: accented names typed into update.txt line up in the
// columns and are cut by characters; a name spelt with other capitals is the same name
// for counts and searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/TextFile.h"
#include "core/text/Characters.h"
#include "core/ui/MainModel.h"
#include "core/views/Views.h"
#include "support/ProgramStart.h"
#include "views_fixture.h"

using namespace velmora;

namespace {

// Five races of 2018 with accented names (one race with the winner typed in lower
// case), and championship records whose names reach past the tables' cuts.
const std::vector<std::string> kAccentedUpdate = {
    "25/03/2018|Australia|Melbourne|191.118|Sebastian Vettel|||Ferrari|Ferrari|128.046|Lewis Hamilton|||Mercedes|"
    "Mercedes|Kimi Räikkönen|||Ferrari|Ferrari|",
    "08/04/2018|Bahrain|Sakhir|191.53|Sebastian Vettel|||Ferrari|Ferrari|124.867|Valtteri Bottas|||Mercedes|Mercedes|"
    "Lewis Hamilton|||Mercedes|Mercedes|",
    "15/04/2018|China|Shanghai|189.559|Daniel Ricciardo|||Red Bull Racing|TAG Heuer|118.962|Valtteri Bottas|||"
    "Mercedes|Mercedes|Kimi Räikkönen|||Ferrari|Ferrari|",
    "29/04/2018|Azerbaijan|Baku|190.17|lewis hamilton|||mercedes|MERCEDES|109.99|Kimi Räikkönen|||Ferrari|Ferrari|"
    "Sergio Pérez|||Force India|Mercedes|",
    "13/05/2018|Spain|Montmelo|190.826|Lewis Hamilton|||Mercedes|Mercedes|119.891|Valtteri Bottas|||Mercedes|"
    "Mercedes|Nico Hülkenberg|||Renault|Renault|",
    "***",
    "2018|5|Jean-Éric Räikkönen-Hülkenberg|Ferrari|1|66",
    "+++",
    "2018|5|Scuderia Ferrari Räikkönen|1|120",
};

const Database& accentedData() {
    static std::unique_ptr<Database> db = velmora::testing::startDatabase(joinLinesCrlf(kAccentedUpdate));
    return *db;
}

// The line of `lines` that holds `text`.
std::string lineWith(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return line;
    ADD_FAILURE() << "no line holds " << text;
    return {};
}

// The character column (from 0) at which `part` begins in `line`.
size_t columnOf(const std::string& line, const std::string& part) {
    size_t byte = line.find(part);
    if (byte == std::string::npos) {
        ADD_FAILURE() << "\"" << part << "\" is not in \"" << line << "\"";
        return 0;
    }
    return characterCount(std::string_view(line).substr(0, byte));
}

bool validUtf8(const std::string& text) { return decodeText(text) == text; }

} // namespace

TEST(AccentedNames, ColumnsLineUpInEveryPage) {
    const Database& db = accentedData();
    ASSERT_EQ(db.RaceCount, 981);
    ViewSettings settings;

    // Season page (and so the print text made from it): the team starts in column 43
    // whatever the driver's name, the winner's speed in column 73.
    Page season = searchPage(db, SearchCommand::SeasonResults, "2018", settings);
    EXPECT_EQ(columnOf(lineWith(season.plain, "3rd Kimi Räikkönen"), "Ferrari"), 43u);
    EXPECT_EQ(columnOf(lineWith(season.plain, "3rd Sergio Pérez"), "Force India"), 43u);
    EXPECT_EQ(columnOf(lineWith(season.plain, "3rd Nico Hülkenberg"), "Renault"), 43u);
    EXPECT_EQ(columnOf(lineWith(season.plain, "2nd Valtteri Bottas"), "Mercedes"), 43u);
    OutputSource source;
    source.area = ShownArea::Results;
    source.results = &season.plain;
    EXPECT_EQ(columnOf(lineWith(printText(db, source), "3rd Kimi Räikkönen"), "Ferrari"), 43u);

    // Career page: the blocks are the same result blocks.
    Page career = careerPage(db, "Kimi Räikkönen", settings);
    EXPECT_EQ(columnOf(lineWith(career.plain, "2nd Kimi Räikkönen"), "Ferrari"), 43u);
    EXPECT_EQ(columnOf(lineWith(career.plain, "3rd Sergio Pérez"), "Force India"), 43u);

    // Win tables: the count column is the same for an accented name.
    WinTables tables = winTables(db);
    const std::string plain = lineWith(tables.drivers, "Daniel Ricciardo");
    EXPECT_EQ(characterCount(lineWith(tables.drivers, "Ayrton Senna")), characterCount(plain));

    // Calendar: second and third place columns at 42 and 84 characters after the indent.
    velmora::testing::FixedClock clock;
    CalendarPage calendar = calendarPage(db, clock);
    ASSERT_TRUE(calendar.exists);
    std::vector<std::string> calendarLines;
    for (const auto& line : calendar.coloured) calendarLines.push_back(line.text);
    const std::string baku = lineWith(calendarLines, "2nd Kimi Räikkönen");
    EXPECT_EQ(columnOf(baku, "2nd Kimi"), 3u + 42u);
    EXPECT_EQ(columnOf(baku, "3rd Sergio Pérez"), 3u + 84u);
}

TEST(AccentedNames, ChampionshipTablesCutByCharacters) {
    const Database& db = accentedData();
    ChampionshipTables tables = championshipTables(db, ViewSettings{});

    // Rows are cut to 28 characters before the counts, and never inside a character.
    const std::string driver = lineWith(tables.drivers, "2018 ");
    EXPECT_EQ(driver, "  2018 Jean-Éric Räikkönen-H    1    5     66");
    const std::string team = lineWith(tables.constructors, "2018 ");
    EXPECT_EQ(team, "  2018 Scuderia Ferrari Räik    1    5    120");
    // Championship success: the name padded to 20 and cut to 19 characters.
    EXPECT_EQ(lineWith(tables.success, "Jean-Éric"), " Jean-Éric Räikkönen   1");
    EXPECT_EQ(lineWith(tables.success, "Scuderia"), " Scuderia Ferrari Rä   1");
    for (const auto* list : {&tables.drivers, &tables.constructors, &tables.success})
        for (const auto& row : *list) EXPECT_TRUE(validUtf8(row)) << row;
}

TEST(AccentedNames, SortedListsPlaceAccentedNamesByTheirLetters) {
    const Database& db = accentedData();
    auto position = [&](const std::string& display) {
        for (size_t i = 0; i < db.DriverList.size(); ++i)
            if (db.driverDisplay(i) == display) return static_cast<long>(i);
        ADD_FAILURE() << display << " is not listed";
        return -1L;
    };
    EXPECT_LT(position("Pérez Sergio"), position("Pryce Tom"));
    EXPECT_GT(position("Pérez Sergio"), position("Patrese Riccardo"));
    EXPECT_LT(position("Hülkenberg Nico"), position("Hunt James"));
    EXPECT_GT(position("Räikkönen Kimi"), position("Raikkonen Kimi"));
    EXPECT_LT(position("Räikkönen Kimi"), position("Regazzoni Clay"));
}

TEST(NameIdentity, TheVenueSearchFindsEveryEuropeanRaceAtTheNurburgring) {
    const Database* db = velmora::testing::embeddedData();
    ASSERT_NE(db, nullptr);
    // The list holds "European (GER)" once; the nine races of 1999 to 2007 spell it
    // "European (Ger)".
    ASSERT_NE(db->VenueList.indexOf("European (GER)"), -1);
    EXPECT_EQ(db->VenueList.indexOf("European (Ger)"), -1);
    Page page = searchPage(*db, SearchCommand::VenueResults, "European (GER)", ViewSettings{});
    EXPECT_EQ(page.count, 12);
    EXPECT_EQ(page.plain[1], "There were 12 matching results.");
    // Each race shows its own spelling.
    EXPECT_NE(lineWith(page.plain, "[#644 1999-14]").find("European (Ger)."), std::string::npos);
    EXPECT_NE(lineWith(page.plain, "[#403 1984-15]").find("European (GER)."), std::string::npos);
}

TEST(NameIdentity, ALowerCaseWinnerCountsForTheDriver) {
    const Database& db = accentedData();
    const Database* plain = velmora::testing::embeddedData();
    ASSERT_NE(plain, nullptr);
    auto driverKey = [](const Database& d, const std::string& name) {
        for (const auto& entry : d.DriverWinList)
            if (entry.substr(entry.find('|') + 1) == name) return entry.substr(0, 24);
        return std::string("none");
    };
    // Lewis Hamilton had 62 wins, 32 seconds and 23 thirds to 2017; 2018 adds two wins
    // (one typed "lewis hamilton"), a second and a third.
    EXPECT_EQ(driverKey(*plain, "Lewis Hamilton"), "006200000032000000230000");
    EXPECT_EQ(driverKey(db, "Lewis Hamilton"), "006400000033000000240000");
    EXPECT_EQ(driverKey(db, "lewis hamilton"), "none"); // no entry of its own
    // The drop-down lists him once, in the spelling met first.
    int listed = 0;
    for (size_t i = 0; i < db.DriverList.size(); ++i)
        if (sameName(db.driverStored(i), "Lewis Hamilton")) ++listed;
    EXPECT_EQ(listed, 1);

    // The searches and the career find the race; the page shows the record's spelling.
    Page wins = searchPage(db, SearchCommand::DriverWins, "Lewis Hamilton", ViewSettings{});
    EXPECT_EQ(wins.count, 64);
    EXPECT_NE(lineWith(wins.plain, "[#980 2018-4]"), "");
    EXPECT_NE(lineWith(wins.plain, "   1st lewis hamilton"), "");
    Page career = careerPage(db, "Lewis Hamilton", ViewSettings{});
    EXPECT_EQ(career.plain[2], "      64 wins");
    EXPECT_NE(lineWith(career.plain, "29/04/2018 Baku, Azerbaijan driving for mercedes"), "");

    // The team and engine typed in other capitals count for Mercedes (two 2018 wins).
    auto countOf = [](const StringList& list, const std::string& name) {
        for (const auto& entry : list)
            if (entry.substr(entry.find('|') + 1) == name) return entry.substr(0, 4);
        return std::string("none");
    };
    EXPECT_EQ(std::stoi(countOf(db.TeamWinList, "Mercedes")), std::stoi(countOf(plain->TeamWinList, "Mercedes")) + 2);
    EXPECT_EQ(countOf(db.TeamWinList, "mercedes"), "none");
    EXPECT_EQ(std::stoi(countOf(db.EngineWinList, "Mercedes")),
              std::stoi(countOf(plain->EngineWinList, "Mercedes")) + 2);
    EXPECT_EQ(searchPage(db, SearchCommand::TeamWins, "Mercedes", ViewSettings{}).count,
              searchPage(*plain, SearchCommand::TeamWins, "Mercedes", ViewSettings{}).count + 2);
}

TEST(NameIdentity, ChampionshipTitlesCountEverySpelling) {
    Database db;
    velmora::testing::fillDatabase(db, {},
                                   {"1990|16|Ayrton Senna|McLaren-Honda|6|78",
                                    "1991|16|AYRTON SENNA|McLaren-Honda|7|96",
                                    "1992|16|Nigel Mansell|Williams-Renault|9|108"},
                                   {"1990|16|McLaren-Honda|6|121", "1991|16|mclaren-honda|8|139"});
    ChampionshipTables tables = championshipTables(db, ViewSettings{});
    // One entry per champion, the spelling met first walking from the latest season.
    EXPECT_EQ(tables.driverChampsFile, (std::vector<std::string>{"0001|Nigel Mansell", "0002|AYRTON SENNA"}));
    EXPECT_EQ(tables.teamChampsFile, (std::vector<std::string>{"0002|mclaren-honda"}));
}
