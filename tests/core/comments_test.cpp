// The race comment files written by tools/comments/generate_comments.py: the embedded
// comment table and the example update file for 2018 to 2026.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kSourceDir = VELMORA_SOURCE_DIR;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits a file of CRLF lines; every line, the last one included, must end in CRLF and
// no line may hold a lone CR or LF.
std::vector<std::string> crlfLines(const std::string& path) {
    const std::string data = readBytes(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        const std::size_t end = data.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << path << ": text after the last CRLF";
            break;
        }
        lines.push_back(data.substr(start, end - start));
        start = end + 2;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << path << ": line " << i + 1;
    return lines;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// A comment as the lists can hold it: no separator, printable ASCII only, at most 889 characters.
void expectValidComment(const std::string& text, const std::string& where) {
    EXPECT_EQ(text.find('|'), std::string::npos) << where;
    EXPECT_LE(text.size(), 889u) << where;
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }))
        << where << ": " << text;
}

} // namespace

TEST(RaceComments, EmbeddedTableHasOneValidCommentPerRace) {
    const std::vector<std::string> comments = crlfLines(kSourceDir + "/src/core/data/embedded/comments-1950-2017.txt");
    ASSERT_EQ(comments.size(), 976u);
    int withText = 0;
    for (std::size_t i = 0; i < comments.size(); ++i) {
        expectValidComment(comments[i], "race " + std::to_string(i + 1));
        if (!comments[i].empty()) ++withText;
    }
    EXPECT_EQ(withText, 494);
    EXPECT_FALSE(comments.front().empty()); // the first championship race
}

TEST(RaceComments, ExampleUpdateFileOnlyFillsTheCommentField) {
    const std::vector<std::string> lines = crlfLines(kSourceDir + "/examples/update-2018-2026.txt");
    const std::vector<std::string> plain = crlfLines(kSourceDir + "/tools/comments/update-2018-2026-nocomments.txt");
    // The races of 2018 to 2025 and the first eleven of 2026; champions up to 2025.
    const std::size_t races = 173 + 11, drivers = 8, teams = 8;
    ASSERT_EQ(lines.size(), races + 1 + drivers + 1 + teams);
    ASSERT_EQ(plain.size(), lines.size());

    int withText = 0;
    for (std::size_t i = 0; i < races; ++i) {
        const std::vector<std::string> f = fields(lines[i]);
        ASSERT_EQ(f.size(), 21u) << "race line " << i + 1;
        // Fields 1 to 20 and their separators are those of the file without comments.
        EXPECT_EQ(lines[i].substr(0, plain[i].size()), plain[i]) << "race line " << i + 1;
        EXPECT_EQ(plain[i].back(), '|');
        expectValidComment(f[20], "race line " + std::to_string(i + 1));
        if (!f[20].empty()) ++withText;
    }
    EXPECT_GT(withText, 0);

    EXPECT_EQ(lines[races], "***");
    for (std::size_t i = races + 1; i <= races + drivers; ++i) EXPECT_EQ(fields(lines[i]).size(), 6u) << lines[i];
    EXPECT_EQ(lines[races + drivers + 1], "+++");
    for (std::size_t i = races + drivers + 2; i < lines.size(); ++i) EXPECT_EQ(fields(lines[i]).size(), 5u) << lines[i];
    for (std::size_t i = races; i < lines.size(); ++i) EXPECT_EQ(lines[i], plain[i]);
}

namespace {

// Every race's comment, race 1 first: the embedded table, then field 21 of the update file.
std::vector<std::string> allComments() {
    std::vector<std::string> comments = crlfLines(kSourceDir + "/src/core/data/embedded/comments-1950-2017.txt");
    for (const std::string& line : crlfLines(kSourceDir + "/examples/update-2018-2026.txt")) {
        const std::vector<std::string> f = fields(line);
        if (f.size() == 21) comments.push_back(f[20]);
    }
    return comments;
}

} // namespace

TEST(RaceComments, FamousRacesTellTheirEvents) {
    const std::vector<std::string> comments = allComments();
    ASSERT_EQ(comments.size(), 1160u);
    // Every race of the notable table has a comment.
    std::vector<std::string> notable;
    {
        std::istringstream in(readBytes(kSourceDir + "/tools/comments/notable-race-facts.tsv"));
        for (std::string line; std::getline(in, line);) notable.push_back(line);
    }
    ASSERT_GT(notable.size(), 50u);
    for (std::size_t i = 1; i < notable.size(); ++i) {
        const int race = std::stoi(notable[i].substr(0, notable[i].find('\t')));
        ASSERT_GE(race, 1);
        ASSERT_LE(race, 1160);
        EXPECT_FALSE(comments[static_cast<std::size_t>(race - 1)].empty()) << "race " << race;
    }
    const struct {
        int race;
        const char* says;
    } cases[] = {
        {1, "King George VI"},
        {551, "Roland Ratzenberger lost his life in qualifying, and Ayrton Senna lost his in the race."},
        {404, "half a point"},
        {940, "the first win for engines badged TAG Heuer"},
        {1000, "the World Championship's 1000th race"},
        {1149, "Lando Norris champion"},
    };
    for (const auto& c : cases)
        EXPECT_NE(comments[static_cast<std::size_t>(c.race - 1)].find(c.says), std::string::npos)
            << "race " << c.race << ": " << comments[static_cast<std::size_t>(c.race - 1)];
}

TEST(RaceComments, PlainWordingThroughout) {
    // Titles are clinched or sealed, not "made sure of"; an engine under another maker's badge
    // never gets "power" of its own; and the winner is never left as a dangling "he"
    // at the start of a comment.
    const char* rebadged[] = {"TAG Heuer", "BWT Mercedes", "RBPT", "Red Bull Ford"};
    const std::vector<std::string> comments = allComments();
    for (std::size_t i = 0; i < comments.size(); ++i) {
        const std::string& c = comments[i];
        const std::string where = "race " + std::to_string(i + 1) + ": " + c;
        EXPECT_EQ(c.find("made sure"), std::string::npos) << where;
        EXPECT_NE(c.rfind("He ", 0), 0u) << where;
        for (const char* badge : rebadged) EXPECT_EQ(c.find(std::string(badge) + " power"), std::string::npos) << where;
    }
}
