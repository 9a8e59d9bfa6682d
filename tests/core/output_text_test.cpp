// Print and copy text: the title blocks, the four layouts by what is on show, the
// closing notice, and the print set-up window's warning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output/OutputText.h"
#include "core/views/Views.h"

using namespace velmora;

namespace {

using Lines = std::vector<std::string>;

// The fixture gives each section distinct one-letter lines so that any misplaced or missing
// section shows up in the joined output. The Database covers 1950 to 2017, and those two values
// become the seasons line of every title block.
struct OutputTest : ::testing::Test {
    OutputTest() {
        db.FirstSeason = 1950;
        db.LastSeason = 2017;
        tables.drivers = {"Driver Win List", "", "   1 A"};
        tables.constructors = {"Constructor Win List", "", "   1 B"};
        tables.engines = {"Engine Win List", "", "   1 C"};
        champs.drivers = {"Driver Championships", "   D"};
        champs.constructors = {"Constructor Championships", "   E"};
        champs.success = {"Championship Success", "   F"};
    }
    // The returned source holds pointers to fixture members, so it is only usable while the
    // fixture lives. Only `area` varies between cases, and it alone decides which content the
    // output functions read.
    OutputSource source(ShownArea area) const {
        OutputSource s;
        s.area = area;
        s.opening = &opening;
        s.results = &results;
        s.winTables = &tables;
        s.championships = &champs;
        return s;
    }
    // Joins the parts in the order given. The tests use it to build the expected text as title
    // block, then content, then separators, then closing notice.
    Lines concat(std::initializer_list<Lines> parts) const {
        Lines all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    Database db;
    Lines opening = {"  Years covered : 1950 to 2017", "", "        68 Seasons."};
    Lines results = {"Displaying all race results", "There were 2 matching results.", "", "[#1 1950-1]", ""};
    WinTables tables;
    ChampionshipTables champs;
};

} // namespace

// The other tests build their expected text from outputTitle() and closingNotice(), so this is the
// one place where the exact wording is pinned.
TEST_F(OutputTest, TitleAndClosingWording) {
    const std::string title = outputTitle();
    EXPECT_EQ(title, "Velmora 4.1.09 by the Velmora developers - Formula 1 World Championship results");
    EXPECT_EQ(closingNotice(),
              "Produced by Velmora 4.1.09, the Velmora developers. Race data compiled from F1DB, CC BY 4.0.");
}

// In the print layout the title and its underline are indented by ten spaces. The underline length
// matches the title alone, not the indent. Separators around the title block and before the notice
// are a single space, while separators between tables are empty strings. The opening screen gets
// no title block at all.
TEST_F(OutputTest, PrintTextByWhatIsOnShow) {
    const std::string title = outputTitle();
    const std::string indent(10, ' ');
    const Lines block = {indent + title, indent + std::string(title.size(), '='), " ",
                         "          Data for seasons 1950 to 2017", " "};
    const std::string close = closingNotice();
    struct Case {
        ShownArea area;
        Lines expected;
    };
    const Case cases[] = {
        {ShownArea::OpeningScreen, concat({opening, {"", close}})},
        {ShownArea::Results, concat({block, results, {" ", close}})},
        {ShownArea::WinTables,
         concat({block, tables.drivers, {""}, tables.constructors, {""}, tables.engines, {"", close}})},
        {ShownArea::ChampionshipTables,
         concat({block, champs.drivers, {""}, champs.constructors, {""}, champs.success, {"", close}})},
    };
    // The area is streamed as an int so that a failing case names its area.
    for (const Case& c : cases) EXPECT_EQ(printText(db, source(c.area)), c.expected) << static_cast<int>(c.area);
}

// The copy layout has no indent, uses empty separators throughout and words the seasons line
// differently from print. With nothing on show, copyText returns an empty list, not a bare title
// or notice.
TEST_F(OutputTest, CopyTextByWhatIsOnShow) {
    const std::string title = outputTitle();
    const Lines block = {title, std::string(title.size(), '='), "", "Seasons Covered 1950 to 2017", ""};
    const std::string close = closingNotice();
    EXPECT_EQ(copyText(db, source(ShownArea::OpeningScreen)), concat({opening, {"", close}}));
    EXPECT_EQ(copyText(db, source(ShownArea::Results)), concat({block, results, {"", close}}));
    EXPECT_EQ(copyText(db, source(ShownArea::WinTables)),
              concat({block, tables.drivers, {""}, tables.constructors, {""}, tables.engines, {"", close}}));
    EXPECT_EQ(copyText(db, source(ShownArea::ChampionshipTables)),
              concat({block, champs.drivers, {""}, champs.constructors, {""}, champs.success, {"", close}}));
    // Nothing on show: nothing to copy.
    EXPECT_TRUE(copyText(db, source(ShownArea::Nothing)).empty());
}

// With every content pointer left null, the Results layout still yields the five-line title block
// plus the " " separator and the notice. That gives 5 + 2 = 7 lines, with the trailer at indexes 5
// and 6.
TEST_F(OutputTest, MissingSourcesPrintTheFrameOnly) {
    OutputSource empty;
    empty.area = ShownArea::Results;
    Lines text = printText(db, empty);
    ASSERT_EQ(text.size(), 7u);
    EXPECT_EQ(text[5], " ");
    EXPECT_EQ(text[6], closingNotice());
}

// A warning appears only when the line count is strictly above the threshold: 200 of 200 gives
// nothing, while 250 of 200 gives seven lines with 250 written into the third. A threshold of 0
// warns even for a single line.
TEST(PrintWarning, LinesAboveTheThreshold) {
    EXPECT_TRUE(printWarning(150, 200).empty());
    EXPECT_TRUE(printWarning(200, 200).empty());
    const Lines expected = {"PLEASE NOTE:",
                            "",
                            "The main search window has 250 lines of output to be printed.",
                            "",
                            "This may take some time to complete.",
                            "",
                            "If the output is very large, you may wish to change some settings on the main window."};
    EXPECT_EQ(printWarning(250, 200), expected);
    EXPECT_EQ(printWarning(1, 0).size(), 7u);
}
