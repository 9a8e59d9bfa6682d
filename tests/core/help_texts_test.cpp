// The fixed texts of the help and about windows, and the example update files that the
// update help shows: they must hold the program's exact captions and must be real,
// well-formed update files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/help/HelpTexts.h"
#include "core/text/Routines.h"

using namespace velmora;

namespace {

// Opens the path under VELMORA_SOURCE_DIR in binary mode and returns its lines without line
// endings. A file that cannot be opened adds a non-fatal failure naming the path, and the function
// returns an empty vector.
std::vector<std::string> readLines(const std::string& relative) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of CRLF files. Without this strip a line such as
        // "2015|...\r" would never equal an expected record or match a prefix.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The function-local static reads the embedded race file once per test process. Every later call
// returns the same vector by reference.
const std::vector<std::string>& embeddedRaces() {
    static const auto races = readLines("src/core/data/embedded/races-1950-2017.txt");
    return races;
}

// Keeps the embedded races whose season, derived from field 1, equals the argument, in file order.
// Fields are indexed from 1 here: expectSameRace walks fields 1 to 20 and finds the comment at 21.
std::vector<std::string> embeddedSeason(int season) {
    std::vector<std::string> out;
    for (const auto& r : embeddedRaces())
        if (raceSeason(splitrecord(r)[1]) == season) out.push_back(r);
    return out;
}

// Returns the first line of the named embedded file that starts with the season followed by "|".
// The trailing pipe makes "2015" match only a first field that is exactly 2015. It returns an
// empty string when no line matches, so callers that need a record must check for that.
std::string embeddedRecord(const std::string& file, const std::string& season) {
    for (const auto& l : readLines("src/core/data/embedded/" + file))
        if (l.rfind(season + "|", 0) == 0) return l;
    return {};
}

// Counts pipes plus one, so a line with no pipe, an empty line or "***" counts as 1. For example,
// "2015|19|Mercedes-Mercedes|16|703" has four pipes and gives 5.
int fieldCount(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), '|')) + 1; }

// Matches a substring of any line, not a whole line. A caption embedded in a longer sentence
// therefore passes.
bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Drops the colours so the plain-text helpers can search coloured paragraphs.
std::vector<std::string> texts(const std::vector<ColouredParagraph>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

// An update-file race line equals the embedded record of its date, except that its
// distance and speed are written with exactly two decimals, and its comment.
void expectSameRace(const std::string& exampleLine, const std::string& embedded) {
    // Tags every failure below with the example line, so a bad field can be traced to its record.
    SCOPED_TRACE(exampleLine);
    // An update line holds 20 fields plus the comment, and the embedded record holds only the 20.
    // The ASSERTs return early on a mismatch, before fields 1 to 20 are indexed.
    ASSERT_EQ(fieldCount(exampleLine), 21);
    ASSERT_EQ(fieldCount(embedded), 20);
    const LineFields ex = splitrecord(exampleLine);
    const LineFields em = splitrecord(embedded);
    // regex_match must cover the whole field: digits, a point, then exactly two digits, so "305.1"
    // and "305.066" both fail.
    static const std::regex twoDecimals(R"(\d+\.\d\d)");
    for (int f = 1; f <= 20; ++f) {
        // Fields 4 and 10 are the distance and the speed. The tolerance of 0.005 is the most that
        // rounding to two decimals can move a value, and 1e-9 absorbs floating error. For example,
        // embedded 305.066 written as "305.07" differs by 0.004 and passes.
        if (f == 4 || f == 10) {
            EXPECT_TRUE(std::regex_match(ex[f], twoDecimals)) << "field " << f << ": " << ex[f];
            EXPECT_LE(std::fabs(std::atof(ex[f].c_str()) - std::atof(em[f].c_str())), 0.005 + 1e-9) << "field " << f;
        } else {
            // Every other field must be byte-identical to the embedded record.
            EXPECT_EQ(ex[f], em[f]) << "field " << f;
        }
    }
}

// The sizes must agree before the pairwise walk. Lines are compared by position, so races in a
// different order fail even if the sets are the same.
void expectSameRaces(const std::vector<std::string>& example, const std::vector<std::string>& embedded) {
    ASSERT_EQ(example.size(), embedded.size());
    for (size_t i = 0; i < example.size(); ++i) expectSameRace(example[i], embedded[i]);
}

} // namespace

// ---------------------------------------------------------------- memo texts

TEST(HelpTexts, MemoTextsAreParagraphsEachFollowedByOneEmptyLineThenTheClosingNotice) {
    // Each case pairs a memo text with the title expected as its first line.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* title;
    };
    const Case cases[] = {
        {"preferences", preferencesHelpText(), "Velmora Preferences"},
        {"result", resultHelpText(), "Velmora : Search Result Window"},
        {"known problems", knownProblemsText(), "Velmora : Current Bugs in and Future Plans for Version 4.1.09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& l = c.lines;
        // Five lines is the smallest valid shape: title, empty line, paragraph, empty line,
        // closing notice.
        ASSERT_GE(l.size(), 5u);
        EXPECT_EQ(l.front(), c.title);
        EXPECT_EQ(l.back(), kHelpClosingNotice);
        // The lines alternate between text and empty and end on the notice, so the count is odd.
        // For example, 7 lines are title, "", paragraph, "", paragraph, "", notice.
        EXPECT_EQ(l.size() % 2, 1u);
        // The loop stops before the last line, which is the notice. Even indices must hold text
        // and odd indices must be empty, so two paragraphs never touch and no double blank
        // appears.
        for (size_t i = 0; i + 1 < l.size(); ++i) {
            if (i % 2 == 0)
                EXPECT_FALSE(l[i].empty()) << "line " << i;
            else
                EXPECT_TRUE(l[i].empty()) << "line " << i;
        }
        // The text is searched for the substring "http" in any line.
        EXPECT_FALSE(contains(l, "http")) << "no web address in a help text";
    }
}

TEST(HelpTexts, HelpTextsNameTheProgramsRealCaptions) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> required;
    };
    // The quotation marks are part of each required string, so every caption must appear quoted
    // exactly as written. Unquoted items such as Team, Ctrl+P and F1 need only appear somewhere.
    const Case cases[] = {
        {"preferences",
         preferencesHelpText(),
         {"\"Header & Footer Data\"",
          "\"Drivers & Engines\"",
          "\"Race Distance\"",
          "\"Winning Race Speed\"",
          "\"Colours...\"",
          "\"Colours (if check box checked in \"Program\" panel\"",
          "\"Coloured Text\"",
          "\"Program\"",
          "\"Save & Close\"",
          "\"Cancel\"",
          "\"Print\"",
          "\"Show Day of Week\"",
          "\"Show Venue\"",
          "\"Show Circuit\"",
          "\"Show Race Comment\"",
          "\"Show Winning Driver(s)\"",
          "\"Show Second Place Driver(s)\"",
          "\"Show Third Place Drivers\"",
          "\"Show Car Engines\"",
          "\"In Miles\"",
          "\"In Kilometres\"",
          "\"Both miles and kilometres\"",
          "\"Do not display Race Distance\"",
          "\"In Miles Per Hour\"",
          "\"In Kilometres per Hour\"",
          "\"Both MPH and KPH\"",
          "\"Do not display Race Speed\"",
          "\"Large Tool Buttons\"",
          "\"Small Tool Buttons\"",
          "\"Font Courier New 10pt\"",
          "\"Font Arial 10pt\"",
          "\"Show Opening Splash Screen\"",
          "\"Search Results Window\"",
          "\"Engine Championship Window\"",
          "\"R\", \"G\" and \"B\"",
          "Velmora.INI in the program's folder (or the per-user data folder when that folder cannot be written)"}},
        {"result",
         resultHelpText(),
         {"\"Wins Only\"",
          "\"Podiums\"",
          "\"Driver\"",
          "\"Constructors\"",
          "\"Engines\"",
          "Team",
          "Engine",
          "\"Career\"",
          "\"Team 1-2\"",
          "\"Team 1-2-3\"",
          "\"Engine 1-2\"",
          "\"Engine 1-2-3\"",
          "\"Circuits\"",
          "\"Venues\"",
          "\"Season\"",
          "\"First - \"",
          "\"Last - \"",
          "\"Results\"",
          "\"Championship\"",
          "\"All Races\"",
          "\"Specials\"",
          "\"Race Win Tables\"",
          "\"Championship Tables\"",
          "\"Search\"",
          "\"File\"",
          "\"Preferences\"",
          "\"Print View Screen\"",
          "\"Quit the program\"",
          "\"Current Season Calendar\"",
          "\"Data copied to clipboard.\"",
          "Ctrl+P",
          "Ctrl+C",
          "F1"}},
        {"known problems", knownProblemsText(), {"1. ", "2. ", "3. ", "4. ", "5. ", "\"About\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each missing caption is reported separately with its text, and the loop goes on to the
        // rest.
        for (const auto& r : c.required) EXPECT_TRUE(contains(c.lines, r)) << "missing: " << r;
        EXPECT_TRUE(contains(c.lines, "Velmora"));
    }
}

// The constants are C strings, so EXPECT_STREQ compares their contents rather than their
// addresses. Only hints 2 and 5 of kUpdateHelpButtonHints are pinned, each to its exact wording.
TEST(HelpTexts, WindowTitlesAndFixedMessages) {
    EXPECT_STREQ(kResultHelpTitle, "Velmora : Search Result Help");
    EXPECT_STREQ(kKnownProblemsTitle, "Velmora : Current Bugs");
    EXPECT_STREQ(kPreferencesHelpTitle, "Preferences Help");
    EXPECT_STREQ(kKnownProblemsPrintRefusal, "Get Stuffed!\n\nI am NOT going to permit you to print my bugs!!");
    EXPECT_STREQ(kUpdateHelpButtonHints[2], "Restores the Help file after vierwing an example file");
    EXPECT_STREQ(kUpdateHelpButtonHints[5],
                 "Shows an example update file with a completed season and a partially completed season");
}

// ---------------------------------------------------------------- update help

TEST(UpdateHelp, ParagraphsComeInOrderWithTheirColours) {
    const auto t = updateHelpText();
    ASSERT_FALSE(t.empty());
    // Every paragraph of the update help must use one of these four colours. Black, used in the
    // example boxes, is not allowed here.
    const std::set<std::uint32_t> allowed{colour::Blue, colour::Red, colour::Maroon, colour::Navy};
    for (const auto& l : t) EXPECT_TRUE(allowed.count(l.colour)) << l.text;

    EXPECT_EQ(t.front().colour, colour::Blue);
    EXPECT_NE(t.front().text.find("Velmora"), std::string::npos);

    // Returns the index of the first line equal to the text. When none matches, it records a
    // non-fatal failure and returns t.size() as a sentinel, which sorts after every real index.
    auto find = [&](const std::string& text) -> size_t {
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].text == text) return i;
        ADD_FAILURE() << "missing line: " << text;
        return t.size();
    };
    // Matches by prefix because the IMPORTANT line carries more text, which must include both
    // "***" and "+++" (checked below).
    auto startingWith = [&](const std::string& prefix) -> size_t {
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].text.rfind(prefix, 0) == 0) return i;
        ADD_FAILURE() << "no line starts with: " << prefix;
        return t.size();
    };

    const size_t del = find("Deleting a Record from the Updater File");
    const size_t race = find("Race Data Section.");
    const size_t champ = find("Driver and Championship Win Sections");
    const size_t important = startingWith("IMPORTANT:");
    const size_t manual = find("Manual Editting of the Update File using Notepad.");
    const size_t raceFields = find("The Race data elements are separated by the pipes and are as follows:");
    const size_t driverFields =
        find("Race data elements MUST be separated from Driver Championship data by a line of three asterisks: ***");
    const size_t teamFields = find("Constructor's Championship data elements MUST be separated from Driver "
                                   "Championship data by a line of three plus signs: +++");
    const size_t typicalRace =
        find("A typical Race Data Line (if this wraps round, you may want to temporarily maximise this window):");
    const size_t typicalDriver = find("A typical Driver Championship Data Line:");
    const size_t typicalTeam = find("A typical Constructor's Championship Data Line:");
    const size_t note = find("Note the special construction of team name using the team and engine name used in "
                             "these last two examples.");
    ASSERT_LT(note, t.size());
    // is_sorted on the indices requires the headings to appear in this listed order. Equal indices
    // would also pass, but each heading text is distinct.
    const std::vector<size_t> order{del,          race,       champ,       important,     manual,      raceFields,
                                    driverFields, teamFields, typicalRace, typicalDriver, typicalTeam, note};
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    EXPECT_EQ(t[del].colour, colour::Red);
    EXPECT_EQ(t[important].colour, colour::Red);
    EXPECT_EQ(t[race].colour, colour::Navy);
    EXPECT_EQ(t[champ].colour, colour::Navy);
    EXPECT_EQ(t[manual].colour, colour::Maroon);
    EXPECT_EQ(t[typicalRace].colour, colour::Navy);
    // The introduction between the delete paragraphs and the race inputs is maroon.
    EXPECT_EQ(t[race - 2].colour, colour::Maroon);

    // Race Data Section: its ten inputs directly below it, then exactly two empty lines.
    for (size_t i = race + 1; i <= race + 10; ++i) {
        EXPECT_FALSE(t[i].text.empty()) << i;
        EXPECT_EQ(t[i].colour, colour::Navy);
    }
    EXPECT_TRUE(t[race + 11].text.empty() && t[race + 12].text.empty());
    EXPECT_FALSE(t[race + 13].text.empty());

    // IMPORTANT: followed by exactly four empty lines.
    for (size_t i = important + 1; i <= important + 4; ++i) EXPECT_TRUE(t[i].text.empty());
    EXPECT_FALSE(t[important + 5].text.empty());
    EXPECT_NE(t[important].text.find("***"), std::string::npos);
    EXPECT_NE(t[important].text.find("+++"), std::string::npos);

    // The numbered field lists follow their introductions directly: 21, 6 and 5 fields.
    auto expectNumbered = [&](size_t intro, int count) {
        for (int k = 1; k <= count; ++k)
            EXPECT_EQ(t[intro + k].text.rfind(std::to_string(k) + ". ", 0), 0u) << t[intro + k].text;
        EXPECT_TRUE(t[intro + count + 1].text.empty());
    };
    expectNumbered(raceFields, 21);
    expectNumbered(driverFields, 6);
    expectNumbered(teamFields, 5);

    // The typical lines: a real 2015 race, the 2015 champions.
    const std::string typical = t[typicalRace + 1].text;
    const auto example2 = updateExampleFile(2);
    EXPECT_NE(std::find(example2.begin(), example2.end(), typical), example2.end()) << typical;
    // The typical driver line must equal the embedded 2015 driver-champion record exactly.
    EXPECT_EQ(t[typicalDriver + 1].text, embeddedRecord("driver-champions-1950-2017.txt", "2015"));
    // The typical constructor line is pinned as a literal here rather than read from the embedded
    // file.
    EXPECT_EQ(t[typicalTeam + 1].text, "2015|19|Mercedes-Mercedes|16|703");
    EXPECT_EQ(t[typicalTeam + 1].colour, colour::Navy);

    const auto lines = texts(t);
    // Each name is checked as a substring of any help line, including the quoted pipe character.
    for (const char* name : {"update.txt", "UpdateBackUp.txt", "UpdateBeforeDelete.txt", "Delete", "\"|\""})
        EXPECT_TRUE(contains(lines, name)) << name;
}

// ---------------------------------------------------------------- example update files

TEST(UpdateExamples, EachFileHasTheUpdateFileLayout) {
    // Each shape gives an example file's selector, its race-line count, and whether it ends with
    // championship records.
    struct Shape {
        int which, races;
        bool championships;
    };
    for (const Shape s : {Shape{1, 14, false}, Shape{2, 19, true}, Shape{3, 33, true}}) {
        SCOPED_TRACE(s.which);
        const auto f = updateExampleFile(s.which);
        // Without championships the file is the races plus "***" and "+++", which adds 2 lines.
        // With championships each separator is followed by one record, which adds 4. Example 2
        // therefore has 19 + 4 = 23 lines.
        ASSERT_EQ(f.size(), static_cast<size_t>(s.races + (s.championships ? 4 : 2)));
        // Fields 1 to 20 each followed by "|", then the comment.
        for (int i = 0; i < s.races; ++i) EXPECT_EQ(fieldCount(f[i]), 21) << f[i];
        // Walks the lines after the races in order: "***", the driver record (6 fields), "+++",
        // then the constructor record (5 fields).
        size_t at = static_cast<size_t>(s.races);
        EXPECT_EQ(f[at++], "***");
        if (s.championships) {
            EXPECT_EQ(fieldCount(f[at++]), 6);
        }
        EXPECT_EQ(f[at++], "+++");
        if (s.championships) {
            EXPECT_EQ(fieldCount(f[at++]), 5);
        }
    }
    // Selectors outside 1 to 3 give an empty file.
    EXPECT_TRUE(updateExampleFile(0).empty());
    EXPECT_TRUE(updateExampleFile(4).empty());
}

TEST(UpdateExamples, RacesAndChampionsAreTheRealResultsOf2015And2016) {
    const auto season2015 = embeddedSeason(2015);
    auto season2016 = embeddedSeason(2016);
    // The embedded 2015 season must hold exactly 19 races, and 2016 at least 14. The resize keeps
    // 2016's first 14 in file order, which is the partial season that example 1 holds.
    ASSERT_EQ(season2015.size(), 19u);
    ASSERT_GE(season2016.size(), 14u);
    season2016.resize(14);

    const auto f1 = updateExampleFile(1);
    const auto f2 = updateExampleFile(2);
    const auto f3 = updateExampleFile(3);
    // Example 1's first 14 lines must match 2016 and example 2's first 19 must match 2015, each
    // under the two-decimal rule.
    expectSameRaces({f1.begin(), f1.begin() + 14}, season2016);
    expectSameRaces({f2.begin(), f2.begin() + 19}, season2015);
    // Example 3 is example 2's season followed by example 1's partial season.
    std::vector<std::string> both(f2.begin(), f2.begin() + 19);
    both.insert(both.end(), f1.begin(), f1.begin() + 14);
    // Example 3's 33 race lines must be byte-for-byte 2015's 19 lines from example 2 followed by
    // 2016's 14 lines from example 1.
    EXPECT_EQ(std::vector<std::string>(f3.begin(), f3.begin() + 33), both);

    const std::string driver2015 = embeddedRecord("driver-champions-1950-2017.txt", "2015");
    const std::string team2015 = embeddedRecord("constructor-champions-1958-2017.txt", "2015");
    ASSERT_FALSE(driver2015.empty());
    // Both full files end with driver record, "+++", constructor record. So size-3 is the driver
    // line and size-1 is the constructor line; in example 2's 23 lines those are indices 20 and
    // 22.
    for (const auto* f : {&f2, &f3}) {
        EXPECT_EQ((*f)[f->size() - 3], driver2015);
        EXPECT_EQ((*f)[f->size() - 1], team2015);
    }

    // Some races carry a comment, and no comment can break the record.
    int comments = 0;
    // Only race lines have 21 fields; "***", "+++" and the championship records have 1, 6 or 5. A
    // comment is counted when field 21 is non-empty, and the count must fall between 1 and 32.
    for (const auto& r : f3) {
        if (fieldCount(r) == 21 && !splitrecord(r)[21].empty()) ++comments;
    }
    EXPECT_GT(comments, 0);
    EXPECT_LT(comments, 33);
}

TEST(UpdateExamples, ExampleBoxShowsHeadingFileNotesAndAnEarlySharedDrive) {
    const char* headings[] = {
        "Example of a Partially Completed Update File.",
        "Example of a Fully Completed Update File.",
        "Example of an Update File containing a completed Season and a Partially Completed Season.",
    };
    for (int which = 1; which <= 3; ++which) {
        SCOPED_TRACE(which);
        const auto box = updateExampleText(which);
        const auto file = updateExampleFile(which);
        // The box holds the heading and one blank (2), the file lines, three blanks, then 7 lines:
        // the note, a blank, four explanation lines and a blank. The shared-drive line comes last
        // (1). For example 1 that is 2 + 16 + 3 + 7 + 1 = 29.
        ASSERT_EQ(box.size(), 2 + file.size() + 3 + 7 + 1);
        EXPECT_EQ(box[0].text, headings[which - 1]);
        EXPECT_EQ(box[0].colour, colour::Red);
        EXPECT_TRUE(box[1].text.empty());
        for (size_t i = 0; i < file.size(); ++i) {
            EXPECT_EQ(box[2 + i].text, file[i]);
            EXPECT_EQ(box[2 + i].colour, colour::Blue);
        }
        size_t at = 2 + file.size();
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(box[at++].text.empty());
        EXPECT_EQ(box[at].text, "You may want to maximise this screen to see the data lines as separate lines. I "
                                "have made it horizontally scrollable to help.");
        EXPECT_EQ(box[at++].colour, colour::Black);
        EXPECT_TRUE(box[at++].text.empty());
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(box[at].text.empty());
            EXPECT_EQ(box[at++].colour, colour::Black);
        }
        // The size check comes first because compare throws out_of_range when its start position
        // passes the string's end. The last explanation line must end with the 30-character
        // phrase.
        EXPECT_TRUE(box[at - 1].text.size() >= 30 &&
                    box[at - 1].text.compare(box[at - 1].text.size() - 30, 30, "a single driver, appears thus:") == 0)
            << box[at - 1].text;
        EXPECT_TRUE(box[at++].text.empty());
        EXPECT_EQ(box[at].text, sharedDriveExampleLine());
        EXPECT_EQ(box[at].colour, colour::Blue);
    }
    // Selector 0 gives an empty box, as with the example files.
    EXPECT_TRUE(updateExampleText(0).empty());

    // The early race: first and second places shared by two drivers, third not.
    const std::string early = sharedDriveExampleLine();
    const LineFields f = splitrecord(early);
    EXPECT_LT(raceSeason(f[1]), 1961);
    EXPECT_TRUE(!f[6].empty() && f[7].empty());
    EXPECT_TRUE(!f[12].empty() && f[13].empty());
    EXPECT_TRUE(f[17].empty() && f[18].empty());
    // Finds the embedded race whose first field equals the early line's. That record must exist,
    // and the early line must then match it under the same two-decimal rule as the example files.
    const auto& races = embeddedRaces();
    const auto real =
        std::find_if(races.begin(), races.end(), [&](const std::string& r) { return splitrecord(r)[1] == f[1]; });
    ASSERT_NE(real, races.end());
    expectSameRace(early, *real);
}

// ---------------------------------------------------------------- about window

TEST(AboutWindow, LabelsCreditAndVersionHistory) {
    const AboutText a = aboutText();
    EXPECT_EQ(a.windowTitle, "About Velmora");
    EXPECT_EQ(a.programName, "Velmora 4.1.09");
    EXPECT_EQ(a.versionLabel, " Version 4.1.09 ");
    EXPECT_EQ(a.dateLabel, " November 2016 ");
    EXPECT_EQ(a.credit, "Race data compiled from F1DB, CC BY 4.0");
    EXPECT_EQ(a.panelHint, "Click the image to go to my personal Web-Site");
    EXPECT_EQ(a.pictureHint, "Click this image to go to my personal Web-Site");
    // The title line says the program is free software, under which licence, and by whom.
    EXPECT_NE(a.titleLine.find("Free software"), std::string::npos);
    EXPECT_NE(a.titleLine.find("GNU GPL 3 or later"), std::string::npos);
    EXPECT_NE(a.titleLine.find("Velmora project"), std::string::npos);

    const auto& h = a.history;
    // There are 13 history entries of three lines each (heading, text, blank), giving 39 lines.
    // Five closing lines follow at indices 39 to 43.
    ASSERT_EQ(h.size(), 13u * 3 + 5);
    EXPECT_EQ(h[0].text, "Ver 4.1.09 - April 2018");
    // A heading is "Ver", one digit, a point, one digit, a point, two digits, a dash, a
    // capitalised month and a four-digit year.
    static const std::regex heading(R"(Ver \d\.\d\.\d\d - [A-Z][a-z]+ \d{4})");
    for (size_t e = 0; e < 13; ++e) {
        SCOPED_TRACE(e);
        EXPECT_TRUE(std::regex_match(h[e * 3].text, heading)) << h[e * 3].text;
        EXPECT_EQ(h[e * 3].colour, colour::Maroon);
        EXPECT_FALSE(h[e * 3 + 1].text.empty());
        EXPECT_EQ(h[e * 3 + 1].colour, colour::Navy);
        EXPECT_TRUE(h[e * 3 + 2].text.empty());
        EXPECT_EQ(h[e * 3 + 1].text.find("http"), std::string::npos);
    }
    // Newest first: the version numbers fall from entry to entry.
    for (size_t e = 1; e < 13; ++e) EXPECT_GT(h[(e - 1) * 3].text.substr(4, 6), h[e * 3].text.substr(4, 6));

    // The closing block starts right after the 13 × 3 entry lines.
    const size_t tail = 39;
    EXPECT_EQ(h[tail].text, std::string(63, '='));
    EXPECT_EQ(h[tail].colour, colour::Navy);
    EXPECT_TRUE(h[tail + 1].text.empty());
    EXPECT_EQ(h[tail + 2].text, "Version History Notes:");
    EXPECT_EQ(h[tail + 2].colour, colour::Red);
    EXPECT_TRUE(h[tail + 3].text.empty());
    EXPECT_EQ(h[tail + 4].colour, colour::Red);
    // The final Red note must mention each of these version numbers.
    for (const char* step : {"3.1.01", "3.1.02", "3.1.08", "3.2.01", "3.2.06", "4.1.01"})
        EXPECT_NE(h[tail + 4].text.find(step), std::string::npos) << step;
}

TEST(HelpTexts, DataRangeAndFeedbackAreTrueOfThisProgram) {
    // The update help names the range the shipped update file reaches; the known problems
    // promise no web page that does not exist.
    EXPECT_TRUE(contains(texts(updateHelpText()), "brings the data to 2026"));
    // The known-problems text is searched line by line with the same substring matching as the
    // caption checks.
    const std::vector<std::string> problems = knownProblemsText();
    EXPECT_TRUE(contains(problems, "placeholders until it has a real one"));
    EXPECT_FALSE(contains(problems, "send your report from there"));
    EXPECT_FALSE(contains(problems, "web site from the About window"));
}
