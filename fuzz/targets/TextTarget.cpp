// The record splitter and the decoding of users' text files.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "core/data/TextFile.h"
#include "core/text/Routines.h"

namespace velmora::fuzz {

namespace {

// Only the first 400 lines go through checkRecord and the embedded-line comparison; the line
// counts are compared for every line.
constexpr size_t kLinesChecked = 400;

// Checks splitrecord against the line itself: fields 1 to kept hold the bar-separated pieces, and
// later slots and slots 0 and kSlots+1 stay empty. Example: "a|b" has one bar, so kept is 2 and
// the two fields must join back to "a|b".
void checkRecord(const std::string& line) {
    const LineFields fields = splitrecord(line);
    const size_t bars = static_cast<size_t>(std::count(line.begin(), line.end(), '|'));
    const int kept = static_cast<int>(std::min<size_t>(bars + 1, LineFields::kSlots));
    std::string joined;
    for (int k = 1; k <= kept; ++k) {
        if (k > 1) joined += '|';
        joined += fields[k];
        require(fields[k].find('|') == std::string::npos, "a field holds a separator");
    }
    for (int k = kept + 1; k <= LineFields::kSlots; ++k) require(fields[k].empty(), "a field past the last is filled");
    require(fields[0].empty() && fields[LineFields::kSlots + 1].empty(), "a slot out of range is filled");
    // With kSlots or more bars, whatever lies past the last kept field is dropped, so the joined
    // fields need only be a prefix followed by a bar.
    if (bars < LineFields::kSlots)
        require(joined == line, "the fields do not join to the line");
    else
        require(line.compare(0, joined.size(), joined) == 0 && line[joined.size()] == '|',
                "fields 1 to 50 are not the start of the line");

    // The date helpers on the first field, as the views use them.
    const Date date = raceDate(fields[1]);
    (void)raceSeason(fields[1]);
    // The weekday and long-date checks run only on dates that isValidDate accepts.
    if (isValidDate(date.year, date.month, date.day)) {
        const int day = dayOfWeek(date);
        require(day >= 1 && day <= 7, "a day of the week outside 1 to 7");
        require(!longdatetext(date, 23).empty(), "an empty long date");
    }
    // padtowidth may add to the line but must keep the line as its start.
    const std::string padded = padtowidth(line, 42);
    require(padded.compare(0, line.size(), line) == 0, "padding changed the text");
}

} // namespace

void textTarget(std::string_view input) {
    const std::string text = decodeText(input);
    require(isUtf8(text), "decoded text is not UTF-8");
    // The second decoding must change nothing, unless the result starts with the UTF-8 byte-order
    // mark, where this check is skipped.
    if (text.compare(0, 3, "\xEF\xBB\xBF") != 0) require(decodeText(text) == text, "decoding twice changes the text");

    const std::vector<std::string> lines = splitLines(text);
    for (const auto& line : lines)
        require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line break");
    // Joining with CR LF and splitting again must give the same lines back.
    require(splitLines(joinLinesCrlf(lines)) == lines, "lines joined with CR LF do not split back");
    const auto views = embeddedLines(text);
    require(views.size() == lines.size(), "embedded lines differ from file lines");
    for (size_t i = 0; i < lines.size() && i < kLinesChecked; ++i) {
        require(views[i] == lines[i], "embedded lines differ from file lines");
        checkRecord(lines[i]);
    }
}

} // namespace velmora::fuzz
