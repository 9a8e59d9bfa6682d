// Text measured by characters and names compared without regard to case or accents.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/data/StringList.h"
#include "core/text/Characters.h"
#include "core/text/Routines.h"

using namespace velmora;

namespace {

// The list order the program had for ASCII text: letters folded to lower case byte by
// byte, then the exact bytes. ASCII lists must keep it.
int asciiOrder(const std::string& a, const std::string& b) {
    auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int x = fold(static_cast<unsigned char>(a[i])), y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

TEST(Characters, CountCutAndPadByCharacters) {
    struct Case {
        std::string text;
        size_t characters;
    };
    for (const Case& c : std::vector<Case>{{"", 0},
                                           {"Hunt", 4},
                                           {"Kimi Räikkönen", 14},
                                           {"Jean-Éric Vergne", 16},
                                           {"Đặng", 4},             // three-byte letter
                                           {"\xF0\x9F\x8F\x81", 1}, // four-byte character
                                           {"a\xFF"
                                            "b",
                                            3}}) // a stray byte is one character
        EXPECT_EQ(characterCount(c.text), c.characters) << c.text;

    // Cutting never splits a character: "ö" is two bytes, and a cut after it keeps both.
    EXPECT_EQ(leadingCharacters("Räikkönen", 2), "Rä");
    EXPECT_EQ(leadingCharacters("Räikkönen", 6), "Räikkö");
    EXPECT_EQ(leadingCharacters("Räikkönen", 50), "Räikkönen");
    EXPECT_EQ(characterRange("   1 Räikkönen  x", 6, 14), "Räikkönen");
    EXPECT_EQ(characterRange("abc", 5, 9), "");

    // padtowidth counts characters: the column after the name is the same for every name.
    EXPECT_EQ(padtowidth("Kimi Räikkönen", 20), "Kimi Räikkönen      ");
    EXPECT_EQ(characterCount(padtowidth("Sergio Pérez", 25)), 25u);
    EXPECT_EQ(padtowidth("Räikkönen", 5), "Räikkönen"); // never cut
    std::string text = "Pérez";
    padToCharacters(text, 8);
    EXPECT_EQ(text, "Pérez   ");
}

// One encoder and one validator serve the file decoding, the foldings and the fuzz checks:
// each character reads back as itself, a stray byte stays the byte it was, and every
// malformed form is refused.
TEST(Characters, EncodeAndValidateUtf8) {
    struct Encoded {
        char32_t cp;
        std::string bytes;
    };
    for (const Encoded& c : std::vector<Encoded>{{U'K', "K"},
                                                 {0x7F, "\x7F"},
                                                 {0x80, "\xC2\x80"},
                                                 {U'ä', "\xC3\xA4"},
                                                 {0x7FF, "\xDF\xBF"},
                                                 {0x800, "\xE0\xA0\x80"},
                                                 {0xFFFD, "\xEF\xBF\xBD"},
                                                 {0x10000, "\xF0\x90\x80\x80"},
                                                 {0x1F3C1, "\xF0\x9F\x8F\x81"},
                                                 {0x10FFFF, "\xF4\x8F\xBF\xBF"}}) {
        std::string out = "x";
        appendCharacter(out, c.cp);
        EXPECT_EQ(out, "x" + c.bytes) << static_cast<unsigned>(c.cp);
        EXPECT_TRUE(isUtf8(c.bytes)) << static_cast<unsigned>(c.cp);
        size_t length = 0;
        EXPECT_EQ(decodeCharacter(c.bytes, 0, length), c.cp);
        EXPECT_EQ(length, c.bytes.size());
    }

    // A stray byte is read as 0xDC00 plus the byte and written back as that byte.
    size_t length = 0;
    const char32_t stray = decodeCharacter("\xFF", 0, length);
    EXPECT_TRUE(isStrayByte(stray));
    EXPECT_EQ(length, 1u);
    std::string out;
    appendCharacter(out, stray);
    EXPECT_EQ(out, "\xFF");

    EXPECT_TRUE(isUtf8(""));
    EXPECT_TRUE(isUtf8("Kimi R\xC3\xA4ikk\xC3\xB6nen"));
    for (const char* bad : {"\x80",             // a continuation byte first
                            "\xC3",             // cut two-byte form
                            "a\xE0\xA0",        // cut three-byte form
                            "\xC3\x28",         // a lead without its continuation
                            "\xC0\x80",         // overlong NUL
                            "\xE0\x80\xAF",     // overlong three-byte form
                            "\xF0\x80\x80\xAF", // overlong four-byte form
                            "\xED\xA0\x80",     // a surrogate
                            "\xF4\x90\x80\x80", // past U+10FFFF
                            "\xF8\x88\x80\x80", // five-byte lead
                            "ok\xFF"})
        EXPECT_FALSE(isUtf8(bad)) << bad;
}

TEST(Characters, NamesAreEqualWithoutRegardToCase) {
    struct Case {
        const char *a, *b;
        bool same;
    };
    for (const Case& c : std::vector<Case>{{"European (GER)", "European (Ger)", true},
                                           {"lewis hamilton", "Lewis Hamilton", true},
                                           {"PÉREZ", "Pérez", true},
                                           {"ŁUKASZ ŻÓŁW", "łukasz żółw", true},
                                           {"Ÿ", "ÿ", true},
                                           {"ÀÉÎÕÜÇÑ", "àéîõüçñ", true},
                                           {"ΑΘΗΝΑ", "αθηνα", true},
                                           {"Pérez", "Perez", false}, // accents make another name
                                           {"Hulkenberg", "Hülkenberg", false},
                                           {"Hunt", "Hunt ", false},
                                           {"", "", true}})
        EXPECT_EQ(sameName(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(foldCase("Sergio PÉREZ"), "sergio pérez");
    // The base folding that name matching uses drops the accents too; a stray byte stays.
    EXPECT_EQ(foldToBase("Sergio PÉREZ"), "sergio perez");
    EXPECT_EQ(foldToBase("Kimi RÄIKKÖNEN, Straße, Øverland"), "kimi raikkonen, strasse, overland");
    EXPECT_EQ(foldToBase("Ab\xff"), "ab\xff");
}

TEST(Characters, SortedListsFoldAccentsToTheirBaseLetter) {
    StringList names(StringList::Mode::SortedUnique);
    for (const char* name :
         {"Pryce Tom", "Pérez Sergio", "Hunt James", "Hülkenberg Nico", "Perez Sergio", "PÉREZ SERGIO", "Hakkinen Mika",
          "Øverland Åse", "Ostberg Ola", "Zanardi Alex", "Straße Otto", "Strasse Otto"})
        names.add(name);
    // "PÉREZ SERGIO" equals "Pérez Sergio" but for case, so the first spelling stays;
    // "Perez Sergio" (no accent) is a name of its own, next to it.
    EXPECT_EQ(names.lines(), (std::vector<std::string>{"Hakkinen Mika", "Hülkenberg Nico", "Hunt James", "Ostberg Ola",
                                                       "Øverland Åse", "Perez Sergio", "Pérez Sergio", "Pryce Tom",
                                                       "Strasse Otto", "Straße Otto", "Zanardi Alex"}));

    // The order gives 0 only to equal texts, and equal-but-for-case texts stay together.
    EXPECT_LT(compareForSorting("Pérez", "Pryce"), 0);
    EXPECT_LT(compareForSorting("Hülkenberg", "Hunt"), 0);
    EXPECT_EQ(compareWithoutCase("PÉREZ", "pérez"), 0);
    EXPECT_NE(compareForSorting("PÉREZ", "Pérez"), 0);
    EXPECT_NE(compareWithoutCase("Perez", "Pérez"), 0);
}

TEST(Characters, AsciiTextKeepsItsOrder) {
    // Random ASCII names from a small alphabet (so that many share prefixes and differ
    // only in case) sort exactly as before.
    std::mt19937 random(12345);
    const std::string alphabet = "aAbBzZ (-)|09_";
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) {
        std::string t;
        for (int k = static_cast<int>(random() % 6); k > 0; --k) t += alphabet[random() % alphabet.size()];
        texts.push_back(t);
    }
    auto lower = [](std::string t) {
        for (char& c : t)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return t;
    };
    for (const auto& a : texts)
        for (const auto& b : texts) {
            ASSERT_EQ(sign(compareForSorting(a, b)), asciiOrder(a, b)) << a << " / " << b;
            ASSERT_EQ(compareWithoutCase(a, b) == 0, lower(a) == lower(b)) << a << " / " << b;
        }
}
