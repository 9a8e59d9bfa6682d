/*
 * Turns the bytes of an update file into three lists of record lines and back again, reports what
 * is wrong with their layout, and reads plain decimal numbers. Reading decodes the bytes, splits
 * them into lines and lets updateFileFromLines cut those lines at the first exact "***" and the
 * first exact "+++" after it. The separator flags it sets are what the UpdateFile line counters
 * use, so updateFileFaults can name file lines. updateFileBytes ignores those flags and always
 * writes both separators, so a file read without one is written back with it.
 */
#include "core/data/UpdateFile.h"

#include <charconv>
#include <iterator>
#include <utility>

#include "core/data/TextFile.h"

namespace velmora {

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// A separator counts only when a whole line equals it. A line such as " ***" stays a record, and
// updateFileFaults reports it.
constexpr std::string_view kStars = "***";
constexpr std::string_view kPluses = "+++";
} // namespace

UpdateFile readUpdateFile(std::string_view bytes) {
    UpdateFile file = updateFileFromLines(splitLines(decodeText(bytes)));
    // substr clamps its length, so a file shorter than the mark compares false rather than
    // throwing. Only the UTF-8 mark sets the flag.
    file.utf8Mark = bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
    return file;
}

UpdateFile readUpdateFileOwned(std::string&& bytes) {
    // Taken before the move, because bytes is left moved-from afterwards. rfind with position 0
    // tests only the prefix.
    const bool marked = bytes.rfind(kUtf8Mark, 0) == 0;
    std::vector<std::string> lines;
    {
        const std::string text = decodeTextOwned(std::move(bytes));
        lines = splitLines(text);
    } // the text goes before the records are cut out of the lines
    UpdateFile file = updateFileFromLines(std::move(lines));
    file.utf8Mark = marked;
    return file;
}

UpdateFile updateFileFromLines(std::vector<std::string> lines) {
    UpdateFile file;
    while (!lines.empty() && lines.back().empty()) lines.pop_back();

    // Both indices start at lines.size(), which stands for "not found" in the tests below.
    size_t stars = lines.size(), pluses = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == kStars) {
            stars = i;
            break;
        }
    for (size_t i = stars == lines.size() ? 0 : stars + 1; i < lines.size(); ++i)
        if (lines[i] == kPluses) {
            pluses = i;
            break;
        }
    file.hadStars = stars < lines.size();
    file.hadPluses = pluses < lines.size();

    // A missing separator leaves the section it would have opened empty.
    const size_t raceEnd = file.hadStars ? stars : pluses;
    const size_t driverBegin = file.hadStars ? stars + 1 : raceEnd;
    const size_t driverEnd = file.hadStars ? pluses : driverBegin;
    const size_t teamBegin = file.hadPluses ? pluses + 1 : lines.size();
    // at turns an index into an iterator. take moves the strings out, leaving the local lines'
    // entries empty; lines is a by-value parameter, so the caller's vector is affected only if it
    // was moved in.
    auto at = [&](size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    auto take = [](auto from, auto to) {
        return std::vector<std::string>(std::make_move_iterator(from), std::make_move_iterator(to));
    };
    // For lines a, ***, b, +++, c: stars 1 and pluses 3 give races [a], drivers [b] and teams [c].
    // For a, ***, b, c: drivers are [b, c] and teams are empty. For a, +++, c: races [a], drivers
    // empty, teams [c].
    file.races = take(at(0), at(raceEnd));
    file.driverChamps = take(at(driverBegin), at(driverEnd));
    file.teamChamps = take(at(teamBegin), lines.end());
    return file;
}

namespace {

// Only spaces and tabs are trimmed, from both ends.
std::string_view withoutBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string lineRange(int first, size_t count) {
    if (count == 0) return "no lines";
    if (count == 1) return "line " + std::to_string(first);
    return "lines " + std::to_string(first) + " to " + std::to_string(first + static_cast<int>(count) - 1);
}

std::string recordCount(size_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

} // namespace

// Faults come in a fixed order: blank-padded separators section by section, then the missing
// separators, then the length mismatch.
std::vector<std::string> updateFileFaults(const UpdateFile& file) {
    std::vector<std::string> faults;
    auto lookForSeparators = [&](const std::vector<std::string>& records, auto lineOf) {
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string_view bare = withoutBlanks(records[i]);
            // A record is skipped when trimming leaves it unchanged or leaves something other than
            // a separator. So "*** " is reported, while a second, exact "***" kept as a record is
            // not.
            if (bare.size() == records[i].size() || (bare != kStars && bare != kPluses)) continue;
            faults.push_back("line " + std::to_string(lineOf(i)) + " is \"" + records[i] +
                             "\": the separator line must be \"" + std::string(bare) +
                             "\" alone, without blanks, so it was read as a record");
        }
    };
    // The line numbers come from the UpdateFile counters, which add one line for each separator
    // that was present.
    lookForSeparators(file.races, [&](size_t i) { return file.raceLine(i); });
    lookForSeparators(file.driverChamps, [&](size_t i) { return file.driverChampLine(i); });
    lookForSeparators(file.teamChamps, [&](size_t i) { return file.teamChampLine(i); });
    if (!file.hadStars) faults.emplace_back("the line \"***\" that ends the race records is missing");
    if (!file.hadPluses) faults.emplace_back("the line \"+++\" that ends the drivers' championship records is missing");
    if (file.driverChamps.size() != file.teamChamps.size())
        faults.push_back("the drivers' championship section (" +
                         lineRange(file.driverChampLine(0), file.driverChamps.size()) + ") holds " +
                         recordCount(file.driverChamps.size()) + " and the constructors' (" +
                         lineRange(file.teamChampLine(0), file.teamChamps.size()) + ") " +
                         recordCount(file.teamChamps.size()) + "; each season needs one of each");
    return faults;
}

std::string updateFileBytes(const UpdateFile& file) {
    // A first record that itself begins with U+FEFF would be taken for the mark when the file
    // is read again and lose it: such a file gets the mark, which the reader removes once.
    const bool firstLooksMarked = !file.races.empty() && file.races.front().rfind(kUtf8Mark, 0) == 0;
    // The mark is written when the file had one, or when the first race line itself starts with
    // the mark bytes.
    std::string text = file.utf8Mark || firstLooksMarked ? std::string(kUtf8Mark) : std::string();
    auto section = [&](const std::vector<std::string>& lines) {
        for (const auto& line : lines) text.append(line).append("\r\n");
    };
    section(file.races);
    // Both separators are written whatever hadStars and hadPluses say. An UpdateFile with no
    // records gives "***\r\n+++\r\n".
    text.append(kStars).append("\r\n");
    section(file.driverChamps);
    text.append(kPluses).append("\r\n");
    section(file.teamChamps);
    return text;
}

// value is assigned only on success and is left untouched when false is returned.
bool readPlainNumber(std::string_view text, double& value) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0 || i != text.size()) return false;
    double v = 0;
    // The scan has already fixed the form; from_chars gives the value. A magnitude too large for a
    // double makes ec non-zero, and the function returns false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

} // namespace velmora
