// The layout of the pages answered from the kept F1DB release, and their CSV and JSON.

#include "core/views/ReleasePages.h"

#include <cmath>
#include <cstdio>

#include "core/settings/Colour.h"
#include "core/text/Characters.h"

namespace velmora {

namespace {

// Builds one line of fixed columns. Each cell gets a leading blank. Number columns pad on the left
// and text columns on the right, up to the width as characterCount counts it. A longer cell is not
// cut and pushes later cells on. Trailing blanks are dropped, so widths 3 (number) and 5 holding
// "7" and "Ham" give "   7 Ham".
std::string rowLine(const std::vector<ReleaseColumn>& columns, const std::vector<std::string>& cells) {
    std::string line;
    for (size_t c = 0; c < columns.size(); ++c) {
        // A row shorter than the columns reads as empty cells; the bound temporary lives to the
        // end of this pass.
        const std::string& cell = c < cells.size() ? cells[c] : std::string();
        const size_t width = static_cast<size_t>(columns[c].width);
        const size_t length = characterCount(cell);
        line += ' ';
        if (columns[c].number && length < width) line.append(width - length, ' ');
        line += cell;
        if (!columns[c].number && length < width) line.append(width - length, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// More than one section adds the Session column to CSV and JSON; a single section leaves it out
// even when it has a heading.
bool withSessions(const ReleasePage& page) { return page.sections.size() > 1; }

// Quotes only a field holding a comma, double quote, CR or LF, doubling each inner quote, so say
// "hi" becomes "say ""hi""".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
                out += buffer;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out + "\"";
}

// A number as JSON takes it: digits with an optional sign, fraction and percent sign
// dropped; anything else (an empty cell, "DNF") stays a string or null.
std::string jsonValue(const std::string& text, bool number) {
    if (!number) return jsonString(text);
    if (text.empty()) return "null";
    std::string digits = text;
    // One trailing percent sign is dropped, so "62.5%" is written as 62.5; a cell of only "%"
    // stays a string.
    if (digits.back() == '%') digits.pop_back();
    bool seenDigit = false, seenPoint = false, ok = !digits.empty();
    // Digits, at most one full stop and a leading minus are allowed; anything else, such as a
    // grouping comma, keeps the cell a string.
    for (size_t i = 0; i < digits.size() && ok; ++i) {
        const char ch = digits[i];
        if (ch >= '0' && ch <= '9')
            seenDigit = true;
        else if (ch == '.' && !seenPoint)
            seenPoint = true;
        else if (!(ch == '-' && i == 0))
            ok = false;
    }
    return ok && seenDigit ? digits : jsonString(text);
}

} // namespace

// Each line goes to both renditions with the same text, keeping them equal in count and order.
// Column headings pass through rowLine like the rows, so they line up. A blank precedes the notes
// only when there are some, and every section ends with one.
Page releasePageText(const ReleasePage& page) {
    Page out;
    auto line = [&out](const std::string& text, std::uint32_t colour) {
        out.plain.push_back(text);
        out.coloured.push_back({text, colour});
    };
    for (const std::string& title : page.title) line(title, colour::Red);
    line("", colour::Red);
    for (const ReleaseSection& section : page.sections) {
        if (!section.heading.empty()) {
            line(section.heading, colour::Maroon);
            line("", colour::Maroon);
        }
        std::vector<std::string> headings;
        for (const ReleaseColumn& column : section.table.columns) headings.push_back(column.name);
        line(rowLine(section.table.columns, headings), colour::Navy);
        for (const auto& row : section.table.rows) line(rowLine(section.table.columns, row), colour::Green);
        if (!section.notes.empty()) line("", colour::Blue);
        for (const std::string& note : section.notes) line(note, colour::Blue);
        line("", colour::Blue);
    }
    return out;
}

// The heading line comes only from the first section's columns and is written once; each section's
// rows follow, written by their own columns. No sections give an empty string.
std::string releasePageCsv(const ReleasePage& page) {
    std::string out;
    const bool sessions = withSessions(page);
    bool headed = false;
    for (const ReleaseSection& section : page.sections) {
        if (!headed) {
            std::string head = sessions ? "Session" : "";
            for (size_t c = 0; c < section.table.columns.size(); ++c) {
                // With sessions this gives "Session,Pos,Driver" and rows like "Race,1,Hamilton";
                // without, the first field has no comma before it.
                if (sessions || c > 0) head += ',';
                head += csvField(section.table.columns[c].name);
            }
            out += head + "\r\n";
            headed = true;
        }
        for (const auto& row : section.table.rows) {
            std::string line = sessions ? csvField(section.heading) : "";
            for (size_t c = 0; c < section.table.columns.size(); ++c) {
                if (sessions || c > 0) line += ',';
                line += csvField(c < row.size() ? row[c] : std::string());
            }
            out += line + "\r\n";
        }
    }
    return out;
}

// Rows of all sections become one flat array, one object a line, indented two blanks. An empty
// page gives "[]" and a newline; otherwise "]" closes on its own line.
std::string releasePageJson(const ReleasePage& page) {
    const bool sessions = withSessions(page);
    std::string out = "[";
    bool first = true;
    for (const ReleaseSection& section : page.sections) {
        for (const auto& row : section.table.rows) {
            out += first ? "\n  {" : ",\n  {";
            first = false;
            bool firstField = true;
            if (sessions) {
                out += "\"Session\": " + jsonString(section.heading);
                firstField = false;
            }
            for (size_t c = 0; c < section.table.columns.size(); ++c) {
                if (!firstField) out += ", ";
                firstField = false;
                const ReleaseColumn& column = section.table.columns[c];
                out +=
                    jsonString(column.name) + ": " + jsonValue(c < row.size() ? row[c] : std::string(), column.number);
            }
            out += "}";
        }
    }
    out += first ? "]\n" : "\n]\n";
    return out;
}

// A tie copies the previous place, which may itself be copied, so ties at rows 1 and 2 of four
// give 1, 1, 1, 4. Row 0 is never asked about.
std::vector<int> sharedPlaces(size_t count, const std::function<bool(size_t)>& tiedWithPrevious) {
    std::vector<int> places(count);
    for (size_t i = 0; i < count; ++i)
        places[i] = i > 0 && tiedWithPrevious(i) ? places[i - 1] : static_cast<int>(i) + 1;
    return places;
}

// Prints two decimals, then strips trailing zeros and a bare full stop. The strip stops at the
// full stop, so 100 gives "100.00", then "100", and 395.5 gives "395.5". Finer values are rounded
// to hundredths.
std::string pointsText(double points) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", points);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Built once, on the first call; leaderboardFromWord tries the words in this order.
const std::vector<LeaderboardName>& leaderboardNames() {
    static const std::vector<LeaderboardName> names = {
        {"wins", Leaderboard::Wins, "Wins"},
        {"podiums", Leaderboard::Podiums, "Podiums"},
        {"poles", Leaderboard::Poles, "Pole positions"},
        {"fastest-laps", Leaderboard::FastestLaps, "Fastest laps"},
        {"starts", Leaderboard::Starts, "Starts"},
        {"points", Leaderboard::Points, "Points"},
        {"win-rate", Leaderboard::WinRate, "Win rate"},
        {"win-streak", Leaderboard::WinStreak, "Most wins in a row"},
    };
    return names;
}

// Exact, case-sensitive match; an unknown word gives nullopt.
std::optional<Leaderboard> leaderboardFromWord(const std::string& word) {
    for (const LeaderboardName& name : leaderboardNames())
        if (word == name.word) return name.board;
    return std::nullopt;
}

} // namespace velmora
