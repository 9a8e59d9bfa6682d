#pragma once
// The small shared helpers: the record splitter, right padding, English month and
// day names, the long date text, compact dates, and the shell "open" call.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/platform/Platform.h"

namespace velmora {

// Fifty text slots numbered 1 to 50, filled by splitrecord with the fields of one
// line. Slots beyond the line's last field are empty; a 51st field is never stored.
class LineFields {
public:
    static constexpr int kSlots = 50;
    // Slot k (1 to 50); any other number, and a slot never filled, reads as empty text.
    const std::string& operator[](int k) const {
        return (k >= 1 && static_cast<size_t>(k) <= slots_.size()) ? slots_[static_cast<size_t>(k - 1)] : empty();
    }
    // Slot k (1 to 50) to be filled.
    std::string& slot(int k) {
        if (k < 1 || k > kSlots) throw std::out_of_range("no field slot " + std::to_string(k));
        if (static_cast<size_t>(k) > slots_.size()) slots_.resize(static_cast<size_t>(k));
        return slots_[static_cast<size_t>(k - 1)];
    }
    // Room for `count` slots, so that filling them allocates once.
    void reserve(size_t count) { slots_.reserve(count); }
    // The slots filled (the empty slots beyond them read as empty text).
    int size() const { return static_cast<int>(slots_.size()); }

private:
    static const std::string& empty() {
        static const std::string none;
        return none;
    }
    // Only the slots filled are held: the start-up keeps every race split, so a record of
    // 20 fields takes 20 strings, not 50.
    std::vector<std::string> slots_;
};

// A split record whose field texts are held in a pool shared with other records: the
// start-up keeps every race split, and names, teams and engines recur from race to race.
// Read like LineFields; the pool must outlive it.
class SharedFields {
public:
    using Pool = std::unordered_set<std::string>;
    SharedFields(LineFields fields, Pool& pool);

    const std::string& operator[](int k) const {
        return (k >= 1 && static_cast<size_t>(k) <= slots_.size()) ? *slots_[static_cast<size_t>(k - 1)] : empty();
    }

private:
    static const std::string& empty() {
        static const std::string none;
        return none;
    }
    std::vector<const std::string*> slots_;
};

// Cuts a line at every "|" into fields 1 to 50, strictly left to right, empty fields
// included. The line is taken as it stands: no trimming, no unquoting.
LineFields splitrecord(std::string_view line);
// Fields 1 to `count` joined with "|": the opposite of splitrecord.
std::string joinrecord(const LineFields& fields, int count);
std::string joinrecord(const SharedFields& fields, int count);

// The text followed by blanks up to `width` characters (not bytes: "ö" is one);
// longer text is never cut.
std::string padtowidth(std::string text, int width);

// Name styles: 1 = full name, 2 = first three letters.
// A number or style out of range is a programming error (std::logic_error carrying
// "Error in month number", "Error in day number" or "Error in style").
std::string monthname(int month, int style);
std::string dayname(int day, int style); // 1 = Sunday ... 7 = Saturday

struct Date {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

bool isValidDate(int year, int month, int day);
// Day of the week, 1 = Sunday to 7 = Saturday.
int dayOfWeek(const Date& date);
// The date in `style`; the program uses style 23 only: "Sunday March 25th".
std::string longdatetext(const Date& date, int style);
// Ordinal suffix of a day of the month ("st", "nd", "rd", "th").
std::string ordinalSuffix(int day);

// The date written as yyyymmdd in the first eight characters of `text`; when they do
// not form a valid date, the current date and time from `clock` instead.
DateTime compactdate(std::string_view text, const Clock& clock);

// A race date "dd/mm/yyyy" read by character position; nullopt-like {0,0,0} when the
// characters are not digits.
Date raceDate(std::string_view field);
// The season of a race date: the whole number in characters 7 to 10, or -1 when they
// do not read as one.
int raceSeason(std::string_view field);

// Asks the shell to open a web page address (texts of at most 79 characters each).
int shellopen(Shell& shell, const std::string& address, const std::string& parameters, const std::string& directory,
              ShowMode mode);

} // namespace velmora
