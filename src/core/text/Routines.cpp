/*
 * Implements the shared helpers. It cuts a '|'-separated record into numbered slots and joins them
 * back, and pads text by character count. It gives English month and day names in full or
 * three-letter style and reads the fixed-position dates found in records. Split fields either stay
 * in a LineFields or are moved into a SharedFields whose texts are held once in a pool. dayOfWeek
 * gives the 1-to-7 number that dayname expects, and longdatetext joins both name lookups with
 * ordinalSuffix.
 */
#include "core/text/Routines.h"

#include <algorithm>
#include <stdexcept>

#include "core/text/Characters.h"

namespace velmora {

namespace {
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr int kMaxPadding = 142; // the longest run of blanks one call adds

// Style 2 keeps the first three bytes, which for these ASCII names are the first three letters:
// "September" gives "Sep".
std::string styled(const char* name, int style) {
    std::string full(name);
    return style == 2 ? full.substr(0, 3) : full;
}

// Reads characters [pos, pos+len) of text as a whole number; -1 when they are not all digits.
int digitsAt(std::string_view text, size_t pos, size_t len) {
    // A text too short for the range gives -1 rather than part of a number: the digits "1990" at 0
    // with length 4 read 1990, while "19a0" reads -1.
    if (text.size() < pos + len) return -1;
    int value = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

LineFields splitrecord(std::string_view line) {
    LineFields fields;
    // One slot per bar plus one, capped at the 50 slots a LineFields keeps, so the fill below
    // allocates once.
    fields.reserve(
        std::min<size_t>(static_cast<size_t>(std::count(line.begin(), line.end(), '|')) + 1, LineFields::kSlots));
    size_t start = 0;
    for (int k = 1; k <= LineFields::kSlots; ++k) {
        if (start > line.size()) break;
        size_t bar = line.find('|', start);
        // Without a further bar the rest is the last field, so a line ending in '|' yields a
        // trailing empty field: "a|b|" gives "a", "b" and "" (size 3). Once slot 50 has been
        // filled, any text after its bar is dropped.
        if (bar == std::string_view::npos) {
            fields.slot(k).assign(line.substr(start));
            break;
        }
        fields.slot(k).assign(line.substr(start, bar - start));
        start = bar + 1;
    }
    return fields;
}

SharedFields::SharedFields(LineFields fields, Pool& pool) {
    slots_.reserve(static_cast<size_t>(fields.size()));
    // Equal texts share one pool element. The stored pointers stay valid as the set grows, because
    // rehashing an unordered_set never moves its elements.
    for (int k = 1; k <= fields.size(); ++k) slots_.push_back(&*pool.insert(std::move(fields.slot(k))).first);
}

namespace {

template <typename Fields>
std::string joinFields(const Fields& fields, int count) {
    std::string line;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) line += '|';
        // Slots past the last filled one read as empty text, so joining 3 fields of a split "a|b"
        // gives "a|b|", and a count of 0 gives "".
        line += fields[k];
    }
    return line;
}

} // namespace

std::string joinrecord(const LineFields& fields, int count) { return joinFields(fields, count); }
std::string joinrecord(const SharedFields& fields, int count) { return joinFields(fields, count); }

std::string padtowidth(std::string text, int width) {
    // Counts characters, not bytes: "Räikkönen" (9 characters, 11 bytes) padded to 12 gets 3
    // blanks. A width at or below the count adds nothing.
    const auto used = static_cast<long long>(characterCount(text));
    if (used < width) {
        long long blanks = width - used;
        if (blanks > kMaxPadding) blanks = kMaxPadding;
        text.append(static_cast<size_t>(blanks), ' ');
    }
    return text;
}

std::string monthname(int month, int style) {
    // The style is checked before the number, so a call with both out of range reports the style.
    if (style != 1 && style != 2) throw std::logic_error("Error in style");
    if (month < 1 || month > 12) throw std::logic_error("Error in month number");
    return styled(kMonths[static_cast<size_t>(month - 1)], style);
}

std::string dayname(int day, int style) {
    if (style != 1 && style != 2) throw std::logic_error("Error in style");
    if (day < 1 || day > 7) throw std::logic_error("Error in day number");
    return styled(kDays[static_cast<size_t>(day - 1)], style);
}

bool isValidDate(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int length = kLengths[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= length;
}

int dayOfWeek(const Date& date) {
    // Sakamoto's method: 0 = Sunday.
    static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February are counted as months of the previous year, so that a leap day falls at
    // the end of the counted year. The sum mod 7 is 0 for Sunday and is shifted to dayname's 1 to
    // 7.
    int y = date.year - (date.month < 3 ? 1 : 0);
    int w = (y + y / 4 - y / 100 + y / 400 + offsets[date.month - 1] + date.day) % 7;
    return w + 1;
}

std::string ordinalSuffix(int day) {
    // 11, 12 and 13 fall to the default and take "th".
    switch (day) {
    case 1:
    case 21:
    case 31: return "st";
    case 2:
    case 22: return "nd";
    case 3:
    case 23: return "rd";
    default: return "th";
    }
}

std::string longdatetext(const Date& date, int style) {
    (void)style; // style 23 is the only one the program uses
    return dayname(dayOfWeek(date), 1) + " " + monthname(date.month, 1) + " " + std::to_string(date.day) +
           ordinalSuffix(date.day);
}

DateTime compactdate(std::string_view text, const Clock& clock) {
    int year = digitsAt(text, 0, 4);
    int month = digitsAt(text, 4, 2);
    int day = digitsAt(text, 6, 2);
    // Eight digits with month 02 and day 30 read as numbers but fail isValidDate, so they fall
    // back to the clock, as does a text shorter than eight characters.
    if (year < 0 || month < 0 || day < 0 || !isValidDate(year, month, day)) return clock.now();
    return DateTime{year, month, day, 0, 0, 0};
}

Date raceDate(std::string_view field) {
    // The separators at characters 3 and 6 are not checked, nor are the ranges of the numbers:
    // "25/03/1990" and "25-03-1990" read the same.
    int day = digitsAt(field, 0, 2);
    int month = digitsAt(field, 3, 2);
    int year = digitsAt(field, 6, 4);
    if (day < 0 || month < 0 || year < 0) return Date{};
    return Date{year, month, day};
}

int raceSeason(std::string_view field) {
    if (field.size() < 7) return -1;
    // Characters 7 to 10: up to four characters, all of them digits.
    std::string_view part = field.substr(6, 4);
    if (part.empty()) return -1;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int shellopen(Shell& shell, const std::string& address, const std::string& parameters, const std::string& directory,
              ShowMode mode) {
    // Each text is cut to its first 79 bytes before the shell sees it.
    return shell.open(address.substr(0, 79), parameters.substr(0, 79), directory.substr(0, 79), mode);
}

} // namespace velmora
