// The record splitter, padding, names and dates.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/data/TextFile.h"
#include "core/text/Routines.h"
#include "support/Fakes.h"

using namespace velmora;

TEST(Splitter, FillsFiftySlotsLeftToRight) {
    // Slot k holds field k, counted from 1; slots past the last field are empty.
    LineFields f = splitrecord("a||c");
    EXPECT_EQ(f[1], "a");
    EXPECT_EQ(f[2], "");
    EXPECT_EQ(f[3], "c");
    for (int k = 4; k <= 50; ++k) EXPECT_EQ(f[k], "");

    std::string sixty;
    for (int k = 1; k <= 60; ++k) sixty += "f" + std::to_string(k) + (k < 60 ? "|" : "");
    LineFields g = splitrecord(sixty);
    // Fields past the fiftieth are dropped: slot 51 is empty even though the line has sixty
    // fields.
    EXPECT_EQ(g[50], "f50");
    EXPECT_EQ(g[51], "");

    LineFields h = splitrecord(std::string(20, 'x') + std::string(20, '|'));
    // Twenty bars after the text give twenty empty fields, so slot 21 is empty.
    EXPECT_EQ(h[21], "");
    LineFields e = splitrecord("");
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(e[k], "");
    // No trimming.
    EXPECT_EQ(splitrecord(" a |b")[1], " a ");
}

// Shared fields read as the split line does, slot for slot, and a text that recurs
// across records (or within one) is held once.
TEST(Splitter, SharedFieldsHoldEachTextOnce) {
    SharedFields::Pool pool;
    const std::string first = "01/01/2018|Australia|Melbourne||Sebastian Vettel|Ferrari|Ferrari";
    const std::string second = "15/01/2018|Bahrain|Sakhir||Lewis Hamilton|Mercedes|Mercedes|Grosjean Romain";
    const SharedFields a(splitrecord(first), pool);
    const SharedFields b(splitrecord(second), pool);
    // Checked from slot 0 to one past the last slot, so both edges read as a split line does.
    for (const auto& [line, shared] : {std::pair{first, &a}, std::pair{second, &b}}) {
        const LineFields split = splitrecord(line);
        for (int k = 0; k <= LineFields::kSlots + 1; ++k) EXPECT_EQ((*shared)[k], split[k]) << line << " slot " << k;
    }
    EXPECT_EQ(&a[6], &a[7]); // "Ferrari", team and engine
    EXPECT_EQ(&a[4], &b[4]); // the empty field
    // Six distinct texts in each record: the dates, places, circuits, drivers and teams; the
    // shared empty field and "Ferrari" are stored once each, giving 12.
    EXPECT_EQ(pool.size(), 12u);
    // Joining the first eight fields with bars gives back the original line.
    EXPECT_EQ(joinrecord(b, 8), second);
}

TEST(TextHelpers, PaddingAndNames) {
    // Pads with spaces on the right and never cuts a longer text.
    EXPECT_EQ(padtowidth("abc", 6), "abc   ");
    EXPECT_EQ(padtowidth("abcdef", 3), "abcdef");
    // The second argument picks the form: 1 the full name, 2 three letters; days are numbered from
    // Sunday as 1.
    EXPECT_EQ(monthname(9, 2), "Sep");
    EXPECT_EQ(monthname(12, 1), "December");
    EXPECT_EQ(dayname(1, 1), "Sunday");
    EXPECT_EQ(dayname(5, 2), "Thu");
    EXPECT_THROW(monthname(13, 1), std::logic_error);
    EXPECT_THROW(dayname(0, 1), std::logic_error);
    // With both month and style out of range, the message names the style.
    try {
        monthname(13, 3);
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error in style");
    }
}

TEST(TextHelpers, LongDateText) {
    // The ordinal follows the day: 21st, 22nd and 3rd, but 11th.
    EXPECT_EQ(longdatetext({2018, 3, 21}, 23), "Wednesday March 21st");
    EXPECT_EQ(longdatetext({2018, 7, 22}, 23), "Sunday July 22nd");
    EXPECT_EQ(longdatetext({2018, 11, 11}, 23), "Sunday November 11th");
    EXPECT_EQ(longdatetext({2018, 3, 25}, 23), "Sunday March 25th");
    EXPECT_EQ(longdatetext({2018, 6, 3}, 23), "Sunday June 3rd");
    EXPECT_EQ(dayOfWeek({1950, 5, 13}), 7); // Saturday
}

TEST(TextHelpers, CompactDate) {
    velmora::testing::FixedClock clock;
    // A yyyymmdd text becomes that date.
    DateTime d = compactdate("20181125", clock);
    EXPECT_EQ(d.year, 2018);
    EXPECT_EQ(d.month, 11);
    EXPECT_EQ(d.day, 25);
    // An impossible day or month, a non-digit or a short text gives the clock's current time
    // instead of failing; these expected values are the default FixedClock's year and hour.
    for (const char* bad : {"20180230", "20181301", "2018x125", "2018"}) {
        DateTime now = compactdate(bad, clock);
        EXPECT_EQ(now.year, 2026) << bad;
        EXPECT_EQ(now.hour, 14) << bad;
    }
}

TEST(TextHelpers, RaceDateFields) {
    EXPECT_EQ(raceSeason("13/05/1950"), 1950);
    // Four characters are read from index 6, so "1/3/2018" gives 18.
    EXPECT_EQ(raceSeason("1/3/2018"), 18);
    // A separator line or a non-digit in the year gives -1.
    EXPECT_EQ(raceSeason("***"), -1);
    EXPECT_EQ(raceSeason("13/05/19x0"), -1);
    EXPECT_EQ(raceDate("07/06/1953"), (Date{1953, 6, 7}));
}

TEST(TextFiles, EncodingsAndLineEnds) {
    EXPECT_EQ(decodeText("\xEF\xBB\xBFK\xC3\xA4mi"), "K\xC3\xA4mi");         // UTF-8 with a mark
    EXPECT_EQ(decodeText("K\xC3\xA4mi"), "K\xC3\xA4mi");                     // valid UTF-8
    EXPECT_EQ(decodeText("K\xE4mi"), "K\xC3\xA4mi");                         // Windows-1252
    EXPECT_EQ(decodeText(std::string("\xFF\xFEK\0\xE4\0", 6)), "K\xC3\xA4"); // UTF-16 LE
    // Marked as UTF-8 but with malformed bytes: the good characters stay, each bad byte
    // becomes U+FFFD, so no broken character reaches a page.
    EXPECT_EQ(decodeText("\xEF\xBB\xBFK\xC3\xA4mi \xFF|\xC3"), "K\xC3\xA4mi \xEF\xBF\xBD|\xEF\xBF\xBD");
    // CR LF and bare LF both end a line; the final line end adds no empty line, but a blank line
    // before it stays.
    EXPECT_EQ(splitLines("a\r\nb\nc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    // Every line gets CR LF, the last one included, so splitLines reads the text back as the same
    // two lines.
    EXPECT_EQ(joinLinesCrlf({"a", ""}), "a\r\n\r\n");
}
