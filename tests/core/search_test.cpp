// The fourteen searches: selection rules, titles, summary line and its place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/views/Views.h"
#include "support/ProgramStart.h"
#include "views_fixture.h"

namespace velmora {
namespace {

class SearchTest : public ::testing::Test {
protected:
    // Fresh sample races per test, so the race numbers expected below follow that sample's order.
    void SetUp() override { testing::fillDatabase(db, testing::sampleRaces()); }

    // The race numbers of the blocks on a page, from their headers.
    static std::vector<int> races(const Page& page) {
        // std::stoi stops at the first non-digit, so a header "[#12 1960-3]" gives 12.
        std::vector<int> numbers;
        for (const auto& line : page.plain)
            if (line.rfind("[#", 0) == 0) numbers.push_back(std::stoi(line.substr(2)));
        return numbers;
    }

    // Every search goes through the fixture's settings, which tests change before calling run.
    Page run(SearchCommand command, const std::string& value) { return searchPage(db, command, value, settings); }

    Database db;
    ViewSettings settings;
};

TEST_F(SearchTest, SelectionRules) {
    using C = SearchCommand;
    struct Case {
        C command;
        std::string value;
        std::vector<int> races;
    };
    // Names match regardless of case but otherwise exactly, a trailing blank finding nothing; a
    // podium race is listed once even when the team holds two places; Team12 needs the first two
    // places and Team123 all three with that name.
    std::vector<Case> cases = {
        {C::DriverWins, "Nino Farina", {1}},
        {C::DriverWins, "Jose Froilan Gonzalez", {4}}, // third driver of a shared win
        {C::DriverWins, "Juan Manuel Fangio", {4}},
        {C::DriverPodiums, "Nino Farina", {1, 3, 4}},
        {C::DriverPodiums, "Jose Froilan Gonzalez", {3, 4}},
        {C::DriverPodiums, "nino farina", {1, 3, 4}}, // the same name whatever its case
        {C::DriverPodiums, "Nino Farina ", {}},       // but no other text
        {C::VenueResults, "GERMANY", {6}},
        {C::TeamWins, "Ferrari", {3, 4, 6}},
        {C::TeamPodiums, "Ferrari", {3, 4, 6}}, // race 3: first and second, listed once
        {C::TeamPodiums, "Deidt", {2}},
        {C::EngineWins, "Ferrari", {3, 4, 6}}, // works team found by the engine too
        {C::EnginePodiums, "Climax", {5, 6}},
        {C::CircuitResults, "Zandvoort", {3}},
        {C::VenueResults, "Germany", {6}},
        {C::SeasonResults, "1953", {3, 4}},
        {C::SeasonResults, "1951", {}},
        {C::AllRaces, "", {1, 2, 3, 4, 5, 6}},
        {C::Team12, "Ferrari", {3}},
        {C::Team123, "Ferrari", {}}, // race 6: first and third Ferrari, second Cooper
        {C::Team12, "Cooper", {5}},
        {C::Team123, "Alfa Romeo", {1}},
        {C::Engine12, "Offenhauser", {2}},
        {C::Engine123, "Offenhauser", {2}},
        {C::Engine123, "Ferrari", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(searchTitle(c.command, c.value));
        Page page = run(c.command, c.value);
        EXPECT_EQ(races(page), c.races);
        // The page count is the number of blocks, so it must equal the races found.
        EXPECT_EQ(page.count, static_cast<int>(c.races.size()));
    }
}

// Driver searches say "for driver"; team and engine wins and podiums use "Team :" or "Engine :";
// the 1-2 and 1-2-3 titles give a team without "Team :" but an engine with "Engine :".
TEST_F(SearchTest, Titles) {
    using C = SearchCommand;
    EXPECT_EQ(searchTitle(C::DriverWins, "Ayrton Senna"), "Displaying race wins only for driver Ayrton Senna");
    EXPECT_EQ(searchTitle(C::DriverPodiums, "Ayrton Senna"), "Displaying all podium finishes for driver Ayrton Senna");
    EXPECT_EQ(searchTitle(C::TeamWins, "Ferrari"), "Displaying race wins only for Team : Ferrari");
    EXPECT_EQ(searchTitle(C::TeamPodiums, "Ferrari"), "Displaying all podium finishes for Team : Ferrari");
    EXPECT_EQ(searchTitle(C::EngineWins, "Honda"), "Displaying race wins only for Engine : Honda");
    EXPECT_EQ(searchTitle(C::EnginePodiums, "Honda"), "Displaying all podium finishes for Engine : Honda");
    EXPECT_EQ(searchTitle(C::CircuitResults, "Monza"), "Displaying Results for Circuit : Monza");
    EXPECT_EQ(searchTitle(C::VenueResults, "Italy"), "Displaying Results for Venue : Italy");
    EXPECT_EQ(searchTitle(C::SeasonResults, "1976"), "Displaying Results for Season : 1976");
    EXPECT_EQ(searchTitle(C::AllRaces, ""), "Displaying all race results");
    EXPECT_EQ(searchTitle(C::Team12, "McLaren"), "Displaying 1-2 results for McLaren");
    EXPECT_EQ(searchTitle(C::Team123, "McLaren"), "Displaying 1-2-3 results for McLaren");
    EXPECT_EQ(searchTitle(C::Engine12, "Honda"), "Displaying 1-2 results for Engine : Honda");
    EXPECT_EQ(searchTitle(C::Engine123, "Honda"), "Displaying 1-2-3 results for Engine : Honda");
}

TEST_F(SearchTest, SummaryLine) {
    // Zero, one and many take three wordings; larger counts get no thousands grouping, as 1149
    // shows.
    EXPECT_EQ(summaryLine(0), "No matching results found.");
    EXPECT_EQ(summaryLine(1), "There was one matching result.");
    EXPECT_EQ(summaryLine(2), "There were 2 matching results.");
    EXPECT_EQ(summaryLine(1149), "There were 1149 matching results.");
}

TEST_F(SearchTest, PageLayout) {
    // A search page is the title, the summary, an empty line, then each matching race's block
    // exactly as appendResultBlock writes it, in race order.
    Page page = run(SearchCommand::SeasonResults, "1953");
    std::vector<std::string> work;
    appendResultBlock(work, db, 3, settings);
    appendResultBlock(work, db, 4, settings);
    std::vector<std::string> expected = {"Displaying Results for Season : 1953", "There were 2 matching results.", ""};
    expected.insert(expected.end(), work.begin(), work.end());
    EXPECT_EQ(page.plain, expected);

    // Coloured: the same lines, title red, summary blue, then the blocks' colours.
    ASSERT_EQ(page.coloured.size(), page.plain.size());
    for (size_t i = 0; i < page.plain.size(); ++i) EXPECT_EQ(page.coloured[i].text, page.plain[i]);
    EXPECT_EQ(page.coloured[0].colour, colour::Red);
    EXPECT_EQ(page.coloured[1].colour, colour::Blue);
    // The empty line under the summary is coloured red like the title.
    EXPECT_EQ(page.coloured[2].colour, colour::Red);
    auto blocks = colourBlocks(work);
    // The lines after the first three equal colourBlocks of the same blocks, so the page uses the
    // block colouring unchanged.
    EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), page.coloured.begin() + 3));
}

TEST_F(SearchTest, NoMatch) {
    Page page = run(SearchCommand::DriverWins, "Nobody Atall");
    // With no match the page stops after the empty line; the coloured page has the same three
    // lines.
    EXPECT_EQ(page.plain, (std::vector<std::string>{"Displaying race wins only for driver Nobody Atall",
                                                    "No matching results found.", ""}));
    EXPECT_EQ(page.coloured.size(), 3u);
    EXPECT_EQ(page.count, 0);
}

// A page built in one rendition is that rendition of the page built in both, the
// coloured one too when it takes the blocks over instead of copying them (a comment line
// and its separator, the colour a 1-2 summary takes from the blocks, no match at all).
TEST_F(SearchTest, OneRenditionIsThatOfBoth) {
    // All options on puts the comment lines into the blocks, one of the cases the coloured-only
    // page must get right.
    settings.options = std::string(kOptionsLength, '1'); // the race comments too
    const std::vector<std::pair<SearchCommand, std::string>> searches = {
        {SearchCommand::AllRaces, ""},
        {SearchCommand::Team12, "Cooper"},
        {SearchCommand::DriverPodiums, "Nino Farina"},
        {SearchCommand::SeasonResults, "1951"},
    };
    for (const auto& [command, value] : searches) {
        SCOPED_TRACE(searchTitle(command, value));
        // Each search runs three times with only the renditions changed; Both is the reference the
        // single renditions are compared against.
        settings.renditions = Renditions::Both;
        const Page both = run(command, value);
        settings.renditions = Renditions::PlainOnly;
        const Page plain = run(command, value);
        settings.renditions = Renditions::ColouredOnly;
        const Page coloured = run(command, value);
        EXPECT_EQ(plain.plain, both.plain);
        // A rendition not asked for stays empty, while the count is the same in every rendition.
        EXPECT_TRUE(plain.coloured.empty());
        EXPECT_EQ(coloured.coloured, both.coloured);
        EXPECT_TRUE(coloured.plain.empty());
        EXPECT_EQ(plain.count, both.count);
        EXPECT_EQ(coloured.count, both.count);
    }
}

TEST_F(SearchTest, OneTwoSummaryKeepsTheBlocksColour) {
    // A 1-2 search with matches gives its summary navy, the block body colour; with no match it is
    // red, and other searches keep blue.
    Page found = run(SearchCommand::Team12, "Cooper");
    EXPECT_EQ(found.coloured[1].text, "There was one matching result.");
    EXPECT_EQ(found.coloured[1].colour, colour::Navy);
    Page none = run(SearchCommand::Engine123, "Ferrari");
    EXPECT_EQ(none.coloured[1].colour, colour::Red);
    EXPECT_EQ(run(SearchCommand::TeamWins, "Cooper").coloured[1].colour, colour::Blue);
}

TEST_F(SearchTest, AllRacesSummaryComesLast) {
    // AllRaces moves the summary to the end: title, empty line, blocks, empty line, summary.
    Page page = run(SearchCommand::AllRaces, "");
    EXPECT_EQ(page.count, 6);
    EXPECT_EQ(page.plain[0], "Displaying all race results");
    EXPECT_EQ(page.plain[1], "");
    EXPECT_EQ(page.plain[2].substr(0, 4), "[#1 ");
    ASSERT_GE(page.plain.size(), 3u);
    EXPECT_EQ(page.plain.back(), "There were 6 matching results.");
    EXPECT_EQ(page.plain[page.plain.size() - 2], "");
    // The last block's separator and the empty line before the summary make two empty lines in a
    // row.
    EXPECT_EQ(page.plain[page.plain.size() - 3], ""); // the last block's own separator
    // The coloured page has no summary line.
    EXPECT_EQ(page.coloured.size(), page.plain.size() - 2);
    for (const auto& line : page.coloured) EXPECT_NE(line.text, "There were 6 matching results.");

    Database empty;
    testing::fillDatabase(empty, {});
    Page none = searchPage(empty, SearchCommand::AllRaces, "", settings);
    // With no races the plain page is title, empty line and summary, and the coloured page only
    // the first two.
    EXPECT_EQ(none.plain, (std::vector<std::string>{"Displaying all race results", "", "No matching results found."}));
    EXPECT_EQ(none.coloured.size(), 2u);
}

TEST_F(SearchTest, OptionsReachTheBlocks) {
    // options[8] is position 9, the first-place line; the count still counts races, not lines.
    settings.options[8] = '0'; // no first-place line
    Page page = run(SearchCommand::DriverWins, "Nino Farina");
    for (const auto& line : page.plain) EXPECT_NE(line.rfind("   1st", 0), 0u);
    EXPECT_EQ(page.count, 1);
}

} // namespace
} // namespace velmora

// ---------------------------------------------------------------- the embedded data

namespace velmora {
namespace {

TEST(SearchRealData, PublishedCounts) {
    // The start-up from the embedded data is shared across tests, so its database is read, not
    // changed.
    const auto& start = testing::embeddedStartup();
    ASSERT_TRUE(start.ok);
    const Database& db = *start.db;
    ViewSettings settings;
    using C = SearchCommand;
    struct Case {
        C command;
        std::string value;
        int count;
    };
    std::vector<Case> cases = {
        {C::DriverWins, "Michael Schumacher", 91},
        {C::DriverWins, "Ayrton Senna", 41},
        {C::DriverPodiums, "Ayrton Senna", 80},
        {C::DriverWins, "Luigi Fagioli", 1}, // a shared win only
        {C::TeamWins, "Ferrari", 229},
        {C::Team12, "Ferrari", 83},
        {C::Team123, "Ferrari", 8},
        {C::Engine12, "Honda", 29},
        {C::CircuitResults, "Monza", 67},
        {C::VenueResults, "Italy", 69},
        {C::SeasonResults, "1976", 16},
        {C::AllRaces, "", 976},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(searchTitle(c.command, c.value));
        Page page = searchPage(db, c.command, c.value, settings);
        EXPECT_EQ(page.count, c.count);
        const std::string summary = summaryLine(c.count);
        // AllRaces puts its summary last, every other search right after the title.
        EXPECT_EQ(c.command == C::AllRaces ? page.plain.back() : page.plain[1], summary);
    }
}

} // namespace
} // namespace velmora
