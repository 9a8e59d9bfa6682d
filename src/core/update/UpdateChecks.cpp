/*
 * Turns the update editor's inputs into race and championship records, runs the record checks,
 * composes the lines that are written, and matches typed driver, team and engine names against
 * known lists. Each text input passes through field or driverField before it enters a record:
 * blank becomes empty, line breaks become spaces, and the text is trimmed, with drivers also put
 * in stored form. The checks and line writers of velmora then work on those records. settleNames
 * rewrites the inputs in place, so records built after it carry the list spellings. The number
 * readers accept only plain decimal text, whatever the locale.
 */
#include "core/update/UpdateChecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/data/ChampionshipRecord.h"
#include "core/data/Database.h"
#include "core/data/StringList.h"
#include "core/data/UpdateFile.h"
#include "core/text/Routines.h"

namespace velmora::update {

namespace {

// Only spaces and tabs are dropped; line breaks stay.
std::string_view trimView(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A single-line input never carries a line break into a record.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// The blank test comes first, so a lone " " from a box becomes an empty field; driverField also
// converts the name to its stored form.
std::string field(const std::string& text) { return isBlank(text) ? std::string() : trimmed(oneLine(text)); }
std::string driverField(const std::string& text) {
    return isBlank(text) ? std::string() : storedName(trimmed(oneLine(text)));
}

// The inputs written into the records, with the names the user knows them by.
struct NamedCombo {
    Combo box;
    const char* caption;
    // Selects the NameLists list a typed name is checked against; Other inputs are trimmed but not
    // checked.
    enum { Driver, Team, Engine, Other } list;
};
// The order of these entries is the order in which unknown names are listed in the question.
constexpr NamedCombo kRaceCombos[] = {
    {Combo::ComboBox10, "Venue", NamedCombo::Other},
    {Combo::ComboBox11, "Circuit", NamedCombo::Other},
    {Combo::ComboBox1, "Win Driver (1)", NamedCombo::Driver},
    {Combo::ComboBox2, "Win Driver 2", NamedCombo::Driver},
    {Combo::ComboBox3, "Win Driver 3", NamedCombo::Driver},
    {Combo::ComboBox12, "the winner's Team", NamedCombo::Team},
    {Combo::ComboBox13, "the winner's Engine", NamedCombo::Engine},
    {Combo::ComboBox4, "Second Driver", NamedCombo::Driver},
    {Combo::ComboBox5, "Second Driver (2)", NamedCombo::Driver},
    {Combo::ComboBox6, "Second Driver (3)", NamedCombo::Driver},
    {Combo::ComboBox14, "the second place's Team", NamedCombo::Team},
    {Combo::ComboBox15, "the second place's Engine", NamedCombo::Engine},
    {Combo::ComboBox7, "Third Driver", NamedCombo::Driver},
    {Combo::ComboBox8, "Third Driver (2)", NamedCombo::Driver},
    {Combo::ComboBox9, "Third Driver (3)", NamedCombo::Driver},
    {Combo::ComboBox16, "the third place's Team", NamedCombo::Team},
    {Combo::ComboBox17, "the third place's Engine", NamedCombo::Engine},
};
constexpr NamedCombo kChampionshipCombos[] = {
    {Combo::ComboBox18, "Drivers Name", NamedCombo::Driver},
};

} // namespace

bool isBlank(const std::string& text) { return text.empty() || text == " "; }

bool readNumber(std::string_view text, double& value) {
    text = trimView(text);
    // A leading '+' is removed because std::from_chars does not accept one; a lone "+" then counts
    // as empty and fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Only digits, a sign, a point and an exponent: no "inf", "nan" or hexadecimal.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // All of the text must be consumed, so "1-2" passes the character filter but fails here.
    // Out-of-range input fails too. On any failure `value` is left unchanged.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// "12.5" fails because parsing stops at the point; a value outside int range fails too. On failure
// `value` is left unchanged.
bool readInteger(std::string_view text, int& value) {
    text = trimView(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

std::string plainNumber(double value) {
    char buffer[400];
    // Fixed format without a precision gives the shortest text that reads back as the same value.
    // The 400-byte buffer holds the longest finite double in fixed form; if conversion fails, "0"
    // is returned.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string threeDecimals(double value) {
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.000");
}

std::string trimmed(std::string_view text) { return std::string(trimView(text)); }

// Splits on CR, LF or CR LF, drops empty lines and joins the rest with one blank; e.g.
// "a\r\n\r\nb" yields "a b", and an all-empty memo yields "".
std::string commentField(std::string_view memoText) {
    std::string result;
    size_t start = 0;
    while (start <= memoText.size()) {
        size_t end = memoText.find_first_of("\r\n", start);
        std::string_view line =
            memoText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty()) {
            if (!result.empty()) result += ' ';
            result.append(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        // A CR directly followed by LF counts as one break.
        if (memoText[end] == '\r' && start < memoText.size() && memoText[start] == '\n') ++start;
    }
    return result;
}

std::string displayName(const std::string& stored) {
    // An empty stored name shows as one blank, which isBlank treats as empty, so it comes back as
    // an empty field.
    if (stored.empty()) return " ";
    return displayForm(stored);
}

std::string storedName(const std::string& display) { return storedForm(display); }

// ---------------------------------------------------------------- records

RaceEntry raceEntry(const Inputs& in) {
    RaceEntry race;
    race.day = in[Spin::SpinEdit2];
    race.month = in[Spin::SpinEdit3];
    race.year = in[Spin::SpinEdit4];
    race.venue = field(in[Combo::ComboBox10]);
    race.circuit = field(in[Combo::ComboBox11]);
    race.distance = in[Edit::Edit1];
    race.speed = in[Edit::Edit2];
    // Each place fills its drivers, team and engine from the boxes kPlaceBoxes names for it, with
    // the drivers in stored form.
    for (size_t place = 0; place < kPlaceBoxes.size(); ++place) {
        const PlaceBoxes& boxes = kPlaceBoxes[place];
        RacePlace& p = race.places[place];
        for (size_t k = 0; k < boxes.drivers.size(); ++k) p.drivers[k] = driverField(in[boxes.drivers[k]]);
        p.team = field(in[boxes.team]);
        p.engine = field(in[boxes.engine]);
    }
    race.comment = commentField(in.memo);
    race.timed = true;
    // Hours, minutes and seconds, the same boxes raceSpeed uses.
    race.time = {in[Spin::SpinEdit15], in[Spin::SpinEdit16], in[Edit::Edit5]};
    return race;
}

ChampionshipEntry driverChampionship(const Inputs& in) {
    // Fields are filled by position; the team entry below puts an empty string where the driver
    // entry puts Edit4's text.
    return {
        in[Spin::SpinEdit1], in[Spin::SpinEdit6], driverField(in[Combo::ComboBox18]), trimmed(oneLine(in[Edit::Edit4])),
        in[Spin::SpinEdit7], in.driverPoints};
}

ChampionshipEntry teamChampionship(const Inputs& in) {
    return {in[Spin::SpinEdit5], in[Spin::SpinEdit9],  trimmed(oneLine(in[Edit::Edit3])),
            std::string(),       in[Spin::SpinEdit10], in.teamPoints};
}

// ---------------------------------------------------------------- checks

std::vector<std::string> raceFailures(const Inputs& in) { return velmora::raceFailures(raceEntry(in)); }

std::vector<std::string> championshipFailures(const Inputs& in) {
    // The championship checks also take the race's year box.
    return velmora::championshipFailures(driverChampionship(in), teamChampionship(in), in[Spin::SpinEdit4]);
}

std::string failuresMessage(const std::string& section, const std::vector<std::string>& lines) {
    std::string message = "Invalid or Missing Data!\n\nSome of the data in the section '" + section +
                          "' are invalid or missing.\n\nThis means a data record cannot be compiled.\n\n";
    for (const auto& line : lines) message += line + "\n";
    return message;
}

// An unreadable time or distance leaves 0. E.g. 1 h 30 min 0 s gives 1.5 hours, and 180 miles over
// that gives "120.000".
std::string raceSpeed(const Inputs& in) {
    double seconds = 0, distance = 0;
    readNumber(in[Edit::Edit5], seconds);
    readPlainNumber(in[Edit::Edit1], distance);
    const double hours = in[Spin::SpinEdit15] + in[Spin::SpinEdit16] / 60.0 + seconds / 3600.0;
    return threeDecimals(distance / hours);
}

std::string composeRaceLine(const Inputs& in) { return raceLine(raceEntry(in)); }
std::string composeDriverChampLine(const Inputs& in) { return driverChampionshipLine(driverChampionship(in)); }
std::string composeTeamChampLine(const Inputs& in) { return teamChampionshipLine(teamChampionship(in)); }

// ---------------------------------------------------------------- names

namespace {

// Only ASCII letters are lowered; other bytes are kept as they are.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The words of a name in the other order ("Kimi Raikkonen" and "Raikkonen Kimi").
std::string otherOrder(const std::string& name) {
    // A one-word name is returned unchanged; otherwise a name already in stored form gets its
    // display form, and any other gets its stored form.
    const size_t blank = name.find(' ');
    if (blank == std::string::npos) return name;
    return storedForm(name) == name ? displayForm(name) : storedForm(name);
}

// Levenshtein distance kept in one row: `diagonal` holds the previous row's value at j-1, and
// `above` saves row[j] before it is overwritten. E.g. "kimi" and "kimy" are 1 apart.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

const std::vector<std::string>* listOf(const NamedCombo& input, const NameLists& lists) {
    switch (input.list) {
    case NamedCombo::Driver: return &lists.drivers;
    case NamedCombo::Team: return &lists.teams;
    case NamedCombo::Engine: return &lists.engines;
    case NamedCombo::Other: break;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> closestNames(const std::string& name, const std::vector<std::string>& list, size_t count) {
    const std::string folded = lowerAscii(trimmed(name));
    const std::string swapped = lowerAscii(otherOrder(trimmed(name)));
    // The allowed distance grows with the length: 2 for up to 8 letters, 5 for 15.
    const size_t nearEnough = std::max<size_t>(2, folded.size() / 3);
    std::vector<std::pair<size_t, std::string>> near;
    for (const auto& entry : list) {
        const std::string e = lowerAscii(entry);
        // The distance is the smaller of the two word orders, so a name with its words swapped is
        // still found.
        const size_t d = std::min(editDistance(folded, e), editDistance(swapped, e));
        if (d <= nearEnough) near.emplace_back(d, entry);
    }
    // stable_sort keeps the list's own order among equal distances; a count of 0 gives an empty
    // result.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> result;
    for (size_t i = 0; i < near.size() && i < count; ++i) result.push_back(near[i].second);
    return result;
}

std::vector<NewName> settleNames(Inputs& in, bool race, bool championship, const NameLists& lists) {
    std::vector<NewName> unknown;
    auto settle = [&](const NamedCombo& input) {
        std::string& text = in[input.box];
        if (isBlank(text)) return;
        text = trimmed(text);
        const std::vector<std::string>* list = listOf(input, lists);
        // Text of several blanks is not isBlank but trims to empty, and is stored trimmed without
        // a check.
        if (!list || text.empty()) return;
        for (const auto& entry : *list)
            if (compareFolded(entry, text) == 0) {
                text = entry;
                return;
            }
        // The unknown name carries up to three suggestions, the default count of closestNames.
        unknown.push_back(NewName{input.box, input.caption, text, closestNames(text, *list)});
    };
    if (race)
        for (const auto& input : kRaceCombos) settle(input);
    if (championship)
        for (const auto& input : kChampionshipCombos) settle(input);
    return unknown;
}

std::string newNamesQuestion(const std::vector<NewName>& names) {
    // The wording is singular for exactly one name and plural otherwise; any suggestions follow
    // each name, separated by commas.
    std::string text =
        names.size() == 1 ? "This name is not in the lists yet:\n\n" : "These names are not in the lists yet:\n\n";
    for (const auto& n : names) {
        text += "  " + n.caption + ": \"" + n.name + "\"";
        if (!n.closest.empty()) {
            text += " (closest known: ";
            for (size_t i = 0; i < n.closest.size(); ++i) text += (i ? ", " : "") + n.closest[i];
            text += ")";
        }
        text += "\n";
    }
    text += names.size() == 1 ? "\nIs it a new name? Yes saves it as it stands; No returns to the editor so that "
                                "you can pick a name from the list."
                              : "\nAre they new names? Yes saves them as they stand; No returns to the editor so "
                                "that you can pick names from the lists.";
    return text;
}

} // namespace velmora::update
