// The block of lines for one race, under the display options, and its colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/views/Views.h"
#include "views_fixture.h"

namespace velmora {
namespace {

// Each test gets a fresh Database filled from testing::sampleRaces, so the race numbers 1 to 6
// used below, and every expected text, depend on that sample set and its order.
class ResultBlockTest : public ::testing::Test {
protected:
    void SetUp() override { testing::fillDatabase(db, testing::sampleRaces()); }

    // Renders race n into an empty vector under the given options; the default of 37 '1'
    // characters turns every display option on.
    std::vector<std::string> block(int n, const std::string& options = std::string(37, '1')) {
        ViewSettings settings;
        settings.options = options;
        std::vector<std::string> work;
        // appendResultBlock appends to work, so starting from an empty vector makes the result
        // exactly one block, ending in its empty separator line.
        appendResultBlock(work, db, n, settings);
        return work;
    }

    // The options string with the given positions (from 1) set to '0'.
    static std::string without(const std::vector<int>& positions) {
        // Positions count from 1, hence p - 1: without({6, 7}) sets characters 5 and 6 to '0',
        // which the cases below show drops the mph and kph speeds. Callers must pass positions 1
        // to 37.
        std::string options(37, '1');
        for (int p : positions) options[static_cast<size_t>(p - 1)] = '0';
        return options;
    }

    // Shared through block(); tests needing other race data build their own Database.
    Database db;
};

// With every option on, a block is the header (number, season and round, weekday and date, circuit
// and country, miles with km in brackets), three place lines of which only the first carries the
// speed, the race comment indented by two blanks, and a closing empty line.
TEST_F(ResultBlockTest, FirstRaceWithEveryOptionOn) {
    std::vector<std::string> expected = {
        "[#1 1950-1]     Saturday 13 May, 1950  Silverstone, Great Britain.  202.230 miles [325.458 km]",
        "   1st Nino Farina                         Alfa Romeo                   90.950 mph [146.370 kph]",
        "   2nd Luigi Fagioli                       Alfa Romeo",
        "   3rd Reg Parnell                         Alfa Romeo",
        "  First race of the World Championship.",
        "",
    };
    EXPECT_EQ(block(1), expected);
}

TEST_F(ResultBlockTest, ColumnsOfThePlaceLines) {
    // Race 5 has short names, so its first-place line shows the fixed columns: drivers padded to
    // 42 characters, one blank, the team, and the speed from the 73rd character on.
    auto lines = block(5);
    // Team after the drivers padded to 42 and one blank, speed from column 73.
    EXPECT_EQ(lines[1].substr(42, 14), " Cooper Climax");
    // The last non-blank in the first 42 characters is the end of the driver text, so the padding
    // is blanks only.
    EXPECT_EQ(lines[1].substr(0, 42).find_last_not_of(' '), std::string("   1st Jack Brabham").size() - 1);
    EXPECT_EQ(lines[1].substr(72), "77.500 mph [124.724 kph]");
    // A place line without a speed ends right after the team, with no trailing blanks.
    EXPECT_EQ(lines[2], "   2nd Bruce McLaren                       Cooper Climax");
    // Header: numbers padded to 16.
    EXPECT_EQ(lines[0].substr(0, 16), "[#5 1959-1]     ");
}

TEST_F(ResultBlockTest, OneDigitDayAndRunningNumberRestart) {
    auto lines = block(3);
    // A one-digit day is padded with a blank ("Sunday  7 Jun"), so the date keeps its width.
    EXPECT_EQ(lines[0], "[#3 1953-1]     Sunday  7 Jun, 1953  Zandvoort, Netherlands.  234.487 miles [377.370 km]");
    // The number after the season is the round within that season: race 4 is round 2 of 1953, and
    // race 5 restarts the count, making race 6 round 2 of 1959.
    EXPECT_EQ(block(4)[0].substr(0, 16), "[#4 1953-2]     ");
    EXPECT_EQ(block(6)[0].substr(0, 16), "[#6 1959-2]     ");
    // The joined names here run to 45 characters, past 42, so no padding is added and one blank
    // parts them from the team.
    EXPECT_EQ(lines[3], "   3rd Felice Bonetto + Jose Froilan Gonzalez Maserati");
}

TEST_F(ResultBlockTest, FiveHundredMilesAndGroupedThousands) {
    // 500 miles gives 804.672 km, the miles figure times 1.609344, both to three decimals.
    EXPECT_NE(block(2)[0].find("  Indianapolis, United States.  500.000 miles [804.672 km]"), std::string::npos);
    // Distances of a thousand or more get grouping commas in both units.
    EXPECT_NE(block(5)[0].find("1,234.568 miles [1,986.844 km]"), std::string::npos);
}

TEST_F(ResultBlockTest, LongSharedDriveIsNotCut) {
    auto line = block(4)[1];
    const std::string drivers = "   1st Luigi Fagioli + Juan Manuel Fangio + Jose Froilan Gonzalez";
    // Guards the premise: with drivers shorter than 42 characters the case would only test
    // ordinary padding.
    ASSERT_GT(drivers.size(), 42u);
    // Past column 72 already, so one blank parts the team from the speed.
    EXPECT_EQ(line, drivers + " Ferrari" + " 110.977 mph [178.600 kph]");
}

// A team and engine that reach column 72 keep one blank before the speed; shorter ones
// are padded to column 72 as ever, and without a speed nothing is added.
TEST_F(ResultBlockTest, LongTeamAndEngineKeepABlankBeforeTheSpeed) {
    struct Case {
        std::string team, engine, options, expected;
    };
    const std::string all(37, '1');
    std::string lead = "   1st Johnnie Parsons";
    // lead is the first-place prefix padded to 42, where the team field begins after one blank.
    lead.resize(42, ' ');
    const std::string speed = "124.002 mph [199.562 kph]";
    // Worked count for the first case: 42 + 1 + 17 + 1 + 11 = 72 characters, so one blank is added
    // before the speed; a 71-character text is padded to 72 with one blank, so the expected text
    // looks the same.
    const std::vector<Case> cases = {
        // 1950 Indianapolis as the team was entered: exactly 72 characters.
        {"Kurtis Kraft Inc.", "Offenhauser", all, lead + " Kurtis Kraft Inc. Offenhauser " + speed},
        {"Red Bull Racing", "Red Bull Ford", all, lead + " Red Bull Racing Red Bull Ford " + speed},
        {"Red Bull Racing", "Red Bull Ford Power", all, lead + " Red Bull Racing Red Bull Ford Power " + speed},
        // 71 characters: padded to column 72, as before.
        {"Kurtis Kraft Inc", "Offenhauser", all, lead + " Kurtis Kraft Inc Offenhauser " + speed},
        // Counted in characters, not bytes: 71 characters, 73 bytes.
        {"Kurtis Kraft Éç.", "Offenhauser", all, lead + " Kurtis Kraft Éç. Offenhauser " + speed},
        // Speeds off: the line ends with the engine.
        {"Red Bull Racing", "Red Bull Ford Power", without({6, 7}), lead + " Red Bull Racing Red Bull Ford Power"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team + " " + c.engine);
        Database custom;
        // A one-race record, pipe-separated: date, country, circuit, distance, then for each place
        // a driver, two empty fields, team and engine, with the speed after the first place; only
        // the winner's team and engine vary.
        testing::fillDatabase(
            custom, {{"30/05/1950|United States|Indianapolis|500|Johnnie Parsons|||" + c.team + "|" + c.engine +
                          "|124.002|Bill Holland|||Deidt|Offenhauser|Mauri Rose|||Deidt|"
                          "Offenhauser",
                      ""}});
        ViewSettings settings;
        settings.options = c.options;
        std::vector<std::string> work;
        appendResultBlock(work, custom, 1, settings);
        // Stops before work[1] is read if the block came out without a first-place line.
        ASSERT_GE(work.size(), 2u);
        EXPECT_EQ(work[1], c.expected);
    }
}

TEST_F(ResultBlockTest, EngineBesideTeam) {
    // The engine follows the team after one blank; the two trailing blanks are the padding toward
    // column 72.
    EXPECT_EQ(block(2)[1].substr(42, 27), " Kurtis Kraft Offenhauser  ");
    EXPECT_EQ(block(3)[1].substr(42, 9), " Ferrari "); // same name shown once
    // Position 12 off drops the engine, so "Cooper Climax" becomes "Cooper".
    EXPECT_EQ(block(5, without({12}))[2], "   2nd Bruce McLaren                       Cooper");
}

// The cases map positions to parts: 1 the weekday, 2 the circuit, 3 the country, 4 miles, 5 km, 6
// mph, 7 kph; with one unit gone the other loses its brackets and keeps a trailing blank.
TEST_F(ResultBlockTest, OptionCombinations) {
    struct Case {
        std::vector<int> off;
        std::string header;    // expected header line
        std::string firstTail; // expected first-place line from column 73 on
    };
    const std::string lead = "[#1 1950-1]     ";
    std::vector<Case> cases = {
        {{1},
         lead + "13 May, 1950  Silverstone, Great Britain.  202.230 miles [325.458 km]",
         "90.950 mph [146.370 kph]"},
        {{2}, lead + "Saturday 13 May, 1950  Silverstone.  202.230 miles [325.458 km]", "90.950 mph [146.370 kph]"},
        {{3}, lead + "Saturday 13 May, 1950  Great Britain.  202.230 miles [325.458 km]", "90.950 mph [146.370 kph]"},
        {{2, 3}, lead + "Saturday 13 May, 1950  202.230 miles [325.458 km]", "90.950 mph [146.370 kph]"},
        {{5}, lead + "Saturday 13 May, 1950  Silverstone, Great Britain.  202.230 miles ", "90.950 mph [146.370 kph]"},
        {{4}, lead + "Saturday 13 May, 1950  Silverstone, Great Britain.  325.458 km ", "90.950 mph [146.370 kph]"},
        {{4, 5}, lead + "Saturday 13 May, 1950  Silverstone, Great Britain.  ", "90.950 mph [146.370 kph]"},
        {{2, 3, 4, 5, 6, 7}, lead + "Saturday 13 May, 1950  ", ""},
        {{7}, lead + "Saturday 13 May, 1950  Silverstone, Great Britain.  202.230 miles [325.458 km]", "90.950 mph "},
        {{6}, lead + "Saturday 13 May, 1950  Silverstone, Great Britain.  202.230 miles [325.458 km]", "146.370 kph "},
    };
    for (const auto& c : cases) {
        std::string options = without(c.off);
        SCOPED_TRACE(options);
        auto lines = block(1, options);
        EXPECT_EQ(lines[0], c.header);
        // The first-place line is at least 72 characters even with both speeds off: the {2, 3, 4,
        // 5, 6, 7} case expects an empty tail, so padding to 72 stays though nothing follows it.
        ASSERT_GE(lines[1].size(), 72u);
        EXPECT_EQ(lines[1].substr(72), c.firstTail);
    }
}

TEST_F(ResultBlockTest, LineKindsFollowTheOptions) {
    // Every combination of the place, comment and engine positions, on a race with a
    // comment and one without; the coloured rendition keeps the lines in order.
    for (int n : {1, 2}) {
        // Four bits give 16 combinations: bit 0 drives options[7], the comment, and bits 1 to 3
        // drive options[8] to options[10], the three places.
        for (int mask = 0; mask < 16; ++mask) {
            std::string options(37, '1');
            options[7] = (mask & 1) ? '1' : '0';  // comment
            options[8] = (mask & 2) ? '1' : '0';  // 1st
            options[9] = (mask & 4) ? '1' : '0';  // 2nd
            options[10] = (mask & 8) ? '1' : '0'; // 3rd
            SCOPED_TRACE(options + " race " + std::to_string(n));
            auto lines = block(n, options);
            std::vector<std::string> kinds;
            // The first six characters tell each line's kind; the empty separator is taken whole.
            for (const auto& line : lines) kinds.push_back(line.substr(0, std::min<size_t>(line.size(), 6)));
            std::vector<std::string> expected = {"[#" + std::to_string(n) + " 19"};
            if (mask & 2) expected.push_back("   1st");
            if (mask & 4) expected.push_back("   2nd");
            if (mask & 8) expected.push_back("   3rd");
            // Only race 1 has a comment in the sample, so race 2 never gets a comment line even
            // with the option on; the comment follows the places.
            if ((mask & 1) && n == 1) expected.push_back("  Firs");
            expected.push_back("");
            EXPECT_EQ(kinds, expected);

            auto coloured = colourBlocks(lines);
            ASSERT_EQ(coloured.size(), lines.size());
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_EQ(coloured[i].text, lines[i]);
                // The colour depends on the text alone: the block's first line maroon, lines
                // starting with three blanks (the places) green, all others, comment and separator
                // included, navy.
                std::uint32_t want = i == 0                               ? colour::Maroon
                                     : lines[i].compare(0, 3, "   ") == 0 ? colour::Green
                                                                          : colour::Navy;
                EXPECT_EQ(coloured[i].colour, want) << i;
            }
        }
    }
}

TEST_F(ResultBlockTest, ColouredWriterOverSeveralBlocks) {
    ViewSettings settings;
    std::vector<std::string> work;
    // Six blocks in one vector under default settings, so colourBlocks must find headers at any
    // index, not only the first.
    for (int n = 1; n <= 6; ++n) appendResultBlock(work, db, n, settings);
    auto coloured = colourBlocks(work);
    ASSERT_EQ(coloured.size(), work.size());
    int headers = 0;
    for (size_t i = 0; i < work.size(); ++i) {
        EXPECT_EQ(coloured[i].text, work[i]);
        // rfind with position 0 is a starts-with test.
        if (work[i].rfind("[#", 0) == 0) {
            ++headers;
            EXPECT_EQ(coloured[i].colour, colour::Maroon);
        }
    }
    EXPECT_EQ(headers, 6);
    // An empty input gives an empty result.
    EXPECT_TRUE(colourBlocks({}).empty());
}

TEST(FormatNumber3, UsesTheUsersCharacters) {
    // NumberFormat takes the decimal separator first, then the grouping one: 1234.5678 becomes
    // "1.234,568".
    NumberFormat german{",", "."};
    EXPECT_EQ(formatNumber3(1234.5678, german), "1.234,568");
    EXPECT_EQ(formatNumber3(1234567.0, NumberFormat{}), "1,234,567.000");
    // Rounding to three decimals carries into the integer part and its grouping: 999.9996 becomes
    // "1,000.000".
    EXPECT_EQ(formatNumber3(999.9996, NumberFormat{}), "1,000.000");
    EXPECT_EQ(formatNumber3(0.5, NumberFormat{}), "0.500");
    // An empty decimal separator leaves the digits run together: 202.23 becomes "202 230".
    EXPECT_EQ(formatNumber3(202.23, NumberFormat{" ", ""}), "202 230");
}

} // namespace
} // namespace velmora
