// The driver career summary: the count lines, the first and last finishes with the
// first-podium note, the titles, the lists by place, the teams, and the colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/views/Views.h"
#include "tables_fixture.h"

using namespace velmora;

namespace {

// A race record: date, venue, circuit, then for each place its drivers and team.
std::string race(const std::string& date, const std::string& venue, const std::string& circuit,
                 std::initializer_list<std::string> first, const std::string& team1,
                 std::initializer_list<std::string> second, const std::string& team2,
                 std::initializer_list<std::string> third, const std::string& team3) {
    // Copies the names into a vector and resizes it to three, so a place given one name still
    // yields three driver fields, the missing ones empty: {"Alain Prost", "Jean Alesi"} becomes
    // "Alain Prost|Jean Alesi|". More than three names would be cut to the first three.
    auto drivers = [](std::initializer_list<std::string> names) {
        std::vector<std::string> d(names);
        d.resize(3);
        return d[0] + "|" + d[1] + "|" + d[2];
    };
    // Writes the fixed record layout: date, venue, circuit, "190", the first place's three
    // drivers, its team twice, "120", the second place's three drivers and team twice, then the
    // third place's drivers and team twice with no number field before them.
    return date + "|" + venue + "|" + circuit + "|190|" + drivers(first) + "|" + team1 + "|" + team1 + "|120|" +
           drivers(second) + "|" + team2 + "|" + team2 + "|" + drivers(third) + "|" + team3 + "|" + team3;
}

// Each test gets a fresh database of four races over 1990 and 1991 plus two title records, with
// the derived lists built from them before the test body runs.
class CareerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The races are picked to cover each case: race 3 has Prost and Alesi sharing first place,
        // and Senna's team there is written "mclaren" so that the team list must merge names that
        // differ only in case.
        const std::string records[] = {
            race("01/03/1990", "Alpha", "Circuit A", {"Ayrton Senna"}, "McLaren", {"Alain Prost"}, "Ferrari",
                 {"Nigel Mansell"}, "Williams"),
            race("15/03/1990", "Beta", "Circuit B", {"Alain Prost"}, "Ferrari", {"Ayrton Senna"}, "McLaren",
                 {"Gerhard Berger"}, "McLaren"),
            race("01/04/1990", "Gamma", "Circuit C", {"Alain Prost", "Jean Alesi"}, "Ferrari", {"Nigel Mansell"},
                 "Williams", {"Ayrton Senna"}, "mclaren"),
            race("20/04/1991", "Delta", "Circuit D", {"Alain Prost"}, "Ferrari", {"Gerhard Berger"}, "McLaren",
                 {"Ayrton Senna"}, "McLaren"),
        };
        // One empty comment is added for each race, so the comment list grows in step with the
        // race list.
        for (const auto& r : records) {
            db.RaceList.add(r);
            db.CommentList.add("");
        }
        // Fields are season, races, champion, car, wins and points; "1990|3|Alain
        // Prost|Ferrari|2|30" becomes the title line "1990 30 pts, 2 wins from 3 races.".
        db.DriverChampList.add("1990|3|Alain Prost|Ferrari|2|30");
        db.DriverChampList.add("1991|1|Alain Prost|Ferrari|1|10");
        // The career page reads the derived lists, so a failed derivation stops the test here,
        // with the last recorded message as the reason.
        tables_testing::RecordingMessages messages;
        ASSERT_TRUE(deriveLists(db, messages, nullptr, nullptr)) << messages.last();
    }

    // Builds the result block for race n with default settings, so that expected pages reuse the
    // block layout instead of spelling it out. Races count from 1 in the order they were added:
    // block(2) is the Beta race.
    std::vector<std::string> block(int n) const {
        std::vector<std::string> work;
        appendResultBlock(work, db, n, ViewSettings{});
        return work;
    }

    Database db;
};

// Appends one list of lines to the end of another; used to assemble the expected page.
void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

} // namespace

// Prost wins races 2 and 4 alone and shares race 3, so the count line reads 2 wins plus 1 shared.
// His second place in race 1 is his earliest podium, which is why that heading carries the
// first-podium note.
TEST_F(CareerTest, WholePageOfAChampion) {
    Page page = careerPage(db, "Alain Prost", ViewSettings{});
    std::vector<std::string> expected = {"Career summary for Alain Prost",
                                         "",
                                         "       2 wins (plus    1 shared)",
                                         "       1 second place",
                                         "    No third places",
                                         "",
                                         "First win:",
                                         ""};
    // The first win is race 2 and the last is race 4; the shared win of race 3 is neither.
    append(expected, block(2));
    append(expected, {"Last win:", ""});
    append(expected, block(4));
    append(expected, {"Only 2nd place (first podium):", ""});
    append(expected, block(1));
    // The wins list names all three races, the shared one included, while the count line above
    // kept it apart.
    append(expected, {"",
                      "World Champion:",
                      "",
                      "   1990 30 pts, 2 wins from 3 races.",
                      "   1991 10 pts, 1 win from 1 races.",
                      "",
                      "All race wins:",
                      "",
                      "   15/03/1990 Circuit B, Beta driving for Ferrari",
                      "   01/04/1990 Circuit C, Gamma driving for Ferrari",
                      "   20/04/1991 Circuit D, Delta driving for Ferrari",
                      "",
                      "All second places:",
                      "",
                      "   01/03/1990 Circuit A, Alpha driving for Ferrari",
                      "",
                      "No third places.",
                      "",
                      "Teams Raced with (for which he achieved a podium finish):",
                      "",
                      "   Ferrari"});
    EXPECT_EQ(page.plain, expected);

    // The coloured lines mirror the plain lines one for one; only the colours are added.
    ASSERT_EQ(page.coloured.size(), page.plain.size());
    for (size_t i = 0; i < page.plain.size(); ++i) EXPECT_EQ(page.coloured[i].text, page.plain[i]) << i;
    // Returns the colour of the first line with exactly this text, or White when no line has it,
    // so a missing line shows up as a wrong colour. Only unique, non-empty texts are looked up.
    auto colourOf = [&](const std::string& text) {
        for (const auto& line : page.coloured)
            if (line.text == text) return line.colour;
        return colour::White;
    };
    // Here the first heading is red, the later headings and the wins list are blue, second places
    // are maroon, and the third-place and team lines are purple.
    EXPECT_EQ(colourOf("Career summary for Alain Prost"), colour::Red);
    EXPECT_EQ(colourOf("First win:"), colour::Red);
    EXPECT_EQ(colourOf("Last win:"), colour::Blue);
    EXPECT_EQ(colourOf("Only 2nd place (first podium):"), colour::Blue);
    EXPECT_EQ(colourOf("World Champion:"), colour::Blue);
    EXPECT_EQ(colourOf("   15/03/1990 Circuit B, Beta driving for Ferrari"), colour::Blue);
    EXPECT_EQ(colourOf("   01/03/1990 Circuit A, Alpha driving for Ferrari"), colour::Maroon);
    EXPECT_EQ(colourOf("No third places."), colour::Purple);
    EXPECT_EQ(colourOf("   Ferrari"), colour::Purple);
    // The blocks keep their own colours: the header of the first win's block is maroon.
    EXPECT_EQ(page.coloured[8].text, block(2)[0]);
    EXPECT_EQ(page.coloured[8].colour, colour::Maroon);
    EXPECT_EQ(page.coloured[9].colour, colour::Green);
}

// Each case gives the count lines and the headings expected for one driver. The first-podium note
// goes on whichever place came earliest: Mansell's third in race 1 comes before his second in race
// 3.
TEST_F(CareerTest, CountLinesAndFirstPodiumNote) {
    struct Case {
        const char* driver;
        std::vector<std::string> counts; // lines 3 to 5
        std::vector<std::string> headings;
    };
    // Senna has two thirds (races 3 and 4), so he gets First and Last 3rd place headings. His win
    // in race 1 is his first podium. Alesi's one podium is a shared win, counted as "1 shared
    // win".
    const Case cases[] = {
        {"Jean Alesi",
         {"       1 shared win", "    No second places", "    No third places"},
         {"Only win (first podium):"}},
        {"Nigel Mansell",
         {"    No Wins", "       1 second place", "       1 third place"},
         {"Only 2nd place:", "Only 3rd place (first podium):"}},
        {"Ayrton Senna",
         {"       1 win", "       1 second place", "       2 third places"},
         {"Only win (first podium):", "Only 2nd place:", "First 3rd place:", "Last 3rd place:"}},
        {"Gerhard Berger",
         {"    No Wins", "       1 second place", "       1 third place"},
         {"Only 2nd place:", "Only 3rd place (first podium):"}},
    };
    for (const Case& c : cases) {
        Page page = careerPage(db, c.driver, ViewSettings{});
        // Guards the slice of indices 2 to 4 below, which needs at least five lines.
        ASSERT_GE(page.plain.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(page.plain.begin() + 2, page.plain.begin() + 5), c.counts) << c.driver;
        std::vector<std::string> headings;
        for (const auto& line : page.plain)
            if (line.rfind("Only ", 0) == 0 || line.rfind("First ", 0) == 0 || line.rfind("Last ", 0) == 0)
                headings.push_back(line);
        EXPECT_EQ(headings, c.headings) << c.driver;
        // None of these drivers has a title record, so no champion section may appear.
        EXPECT_EQ(std::count(page.plain.begin(), page.plain.end(), "World Champion:"), 0) << c.driver;
    }
}

// Senna drove McLaren in races 1, 2 and 4 and "mclaren" in race 3, yet the team list holds one
// entry. The last three lines are the team heading, a blank and that entry.
TEST_F(CareerTest, TeamsWithoutRepeatsIgnoringCase) {
    Page page = careerPage(db, "Ayrton Senna", ViewSettings{});
    // McLaren and mclaren are one team, written as first met.
    std::vector<std::string> tail(page.plain.end() - 3, page.plain.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Teams Raced with (for which he achieved a podium finish):", "",
                                              "   McLaren"}));
}

// A name with no podium still gets the full skeleton: capitalised "No Wins" in the counts, two
// blanks where the first and last sections would be, the three empty list notes and the team
// heading with no teams.
TEST_F(CareerTest, DriverWithoutPodium) {
    Page page = careerPage(db, "Nobody Here", ViewSettings{});
    const std::vector<std::string> expected = {"Career summary for Nobody Here",
                                               "",
                                               "    No Wins",
                                               "    No second places",
                                               "    No third places",
                                               "",
                                               "",
                                               "No wins.",
                                               "",
                                               "No second places.",
                                               "",
                                               "No third places.",
                                               "",
                                               "Teams Raced with (for which he achieved a podium finish):",
                                               ""};
    // The fixture's records carry empty driver fields wherever a place had fewer than three
    // drivers. An empty name must therefore give a page of the same length as one for an unknown
    // driver.
    EXPECT_EQ(page.plain, expected);
    // An empty name matches no empty driver field.
    Page empty = careerPage(db, "", ViewSettings{});
    EXPECT_EQ(empty.plain.size(), expected.size());
}

// Checks the page against the embedded data. Schumacher's first win heading has no note because
// his first podium was a third place, which gets the note instead.
TEST(CareerRealData, ChampionsOfTheEmbeddedData) {
    const Database* db = tables_testing::embeddedData();
    ASSERT_NE(db, nullptr);
    Page schumacher = careerPage(*db, "Michael Schumacher", ViewSettings{});
    EXPECT_EQ(schumacher.plain[2], "      91 wins");
    EXPECT_EQ(schumacher.plain[3], "      43 second places");
    EXPECT_EQ(schumacher.plain[4], "      21 third places");
    EXPECT_EQ(schumacher.plain[6], "First win:");
    EXPECT_NE(std::find(schumacher.plain.begin(), schumacher.plain.end(), "First 3rd place (first podium):"),
              schumacher.plain.end());
    EXPECT_NE(std::find(schumacher.plain.begin(), schumacher.plain.end(), "   1994 92 pts, 8 wins from 16 races."),
              schumacher.plain.end());

    Page fangio = careerPage(*db, "Juan Manuel Fangio", ViewSettings{});
    EXPECT_EQ(fangio.plain[2], "      22 wins (plus    2 shared)");
    EXPECT_EQ(fangio.plain[6], "First win (first podium):");
    // Counts title lines from the 1950s by their leading "   195" and the " pts, " they contain.
    int titles = 0;
    for (const auto& line : fangio.plain)
        if (line.rfind("   195", 0) == 0 && line.find(" pts, ") != std::string::npos) ++titles;
    // The wins list names the shared wins too: 24 races.
    auto list = std::find(fangio.plain.begin(), fangio.plain.end(), "All race wins:");
    ASSERT_NE(list, fangio.plain.end());
    // The list starts two lines after its heading, past the blank line, and runs to the next empty
    // line; 22 solo wins plus 2 shared give 24.
    auto end = std::find(list + 2, fangio.plain.end(), "");
    EXPECT_EQ(end - (list + 2), 24);
    EXPECT_EQ(titles, 5);
}
