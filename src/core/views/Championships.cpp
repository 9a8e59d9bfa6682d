// The championship tables: the champion of every season, drivers and constructors,
// and the number of titles of each champion; also the two title count files.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "core/data/ChampionshipRecord.h"
#include "core/data/TextFile.h"
#include "core/text/Characters.h"
#include "core/views/Views.h"

namespace velmora {

namespace {

// Measures in characters through characterCount rather than in bytes, so names with multi-byte
// characters line up; text already at the width or wider is returned unchanged.
std::string alignRight(std::string text, size_t width) {
    size_t used = characterCount(text);
    if (used < width) text.insert(0, width - used, ' ');
    return text;
}

// The whole field must be the number: "", "12a", " 12" and "+12" all fail, because from_chars
// skips no spaces and takes no plus sign.
bool readWhole(std::string_view text, long long& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool readDecimal(std::string_view text, double& value) {
    if (text.empty()) return false;
    // The fixed format rejects exponents, and the isfinite check turns away any infinity or NaN
    // that parses.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// A value with one decimal and thousands grouping, in the user's characters.
std::string oneDecimal(double value, const NumberFormat& numbers) {
    char buffer[64];
    // Halves round away from zero, as the points were always shown.
    std::snprintf(buffer, sizeof buffer, "%.1f", std::round(std::fabs(value) * 10.0) / 10.0);
    std::string digits(buffer);
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string grouped;
    // A separator goes before each digit that has a multiple of three digits after it, so
    // "1234567" becomes "1,234,567" with ',' as the grouping character.
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += numbers.grouping;
        grouped += whole[i];
    }
    std::string text = grouped + numbers.decimal + digits.substr(point + 1);
    // A negative value that rounds to zero, such as -0.04 shown as "0.0", gets no minus sign.
    if (value < 0 && text.find_first_not_of("0.,") != std::string::npos) text.insert(0, "-");
    return text;
}

// A whole-number column ("%5d"); text that is not a whole number is shown as it stands.
std::string countColumn(const std::string& field, size_t width) {
    long long value = 0;
    // Two examples: "7" at width 5 gives "    7", and "n/a" gives "  n/a".
    if (readWhole(field, value)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%*lld", static_cast<int>(width), value);
        return buffer;
    }
    return alignRight(field, width);
}

// The points column: "%7d" for a whole number of points, else one decimal ("%7.1n").
std::string pointsColumn(const std::string& field, const NumberFormat& numbers) {
    double value = 0;
    if (!readDecimal(field, value)) return alignRight(field, 7);
    // "95" and "95.0" both give "     95", while "95.5" goes through oneDecimal. The 1e15 bound
    // keeps the cast to long long in range.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%7lld", static_cast<long long>(value));
        return buffer;
    }
    return alignRight(oneDecimal(value, numbers), 7);
}

// "  season champion " cut or padded to 28 characters, then wins, races and points.
std::string championRow(const ChampionshipRecord& title, const NumberFormat& numbers) {
    // The name part is always exactly 28 characters, so the wins, races and points columns start
    // at the same place on every row under the heading.
    std::string row(leadingCharacters(padtowidth("  " + title.season() + " " + title.champion() + " ", 28), 28));
    row += countColumn(title.wins(), 5);
    row += countColumn(title.races(), 5);
    row += pointsColumn(title.points(), numbers);
    return row;
}

const char* const kColumnHeading = "                              Wins Races  Pts ";

// Title counts: "count|name" (see winCountKey) for every distinct champion, in ascending order.
std::vector<std::string> titleCounts(const StringList& champions, const ChampionshipFields& fields) {
    // Each line is parsed once. A name's titles are counted over all records with sameName, and
    // the key width comes from the total number of records, so every key in one file has the same
    // width.
    std::vector<ChampionshipRecord> records;
    records.reserve(champions.size());
    for (const std::string& line : champions) records.emplace_back(line, fields);

    StringList names(StringList::Mode::SortedUnique);
    for (size_t k = records.size(); k-- > 0;) names.add(records[k].champion());

    StringList entries(StringList::Mode::Sorted);
    const int digits = winCountDigits(static_cast<int>(records.size()));
    for (const std::string& name : names) {
        int titles = 0;
        for (const ChampionshipRecord& record : records)
            if (sameName(record.champion(), name)) ++titles;
        entries.add(winCountKey(titles, digits) + "|" + name);
    }
    return entries.lines();
}

// Success rows, most titles first: " name-cut-to-19 titles".
void appendSuccessRows(std::vector<std::string>& rows, const std::vector<std::string>& entries) {
    // Entries are in ascending order, so walking them backward puts the most titles first. The
    // name is padded to 20 and then cut to 19, so every count starts in the same column.
    for (size_t k = entries.size(); k-- > 0;) {
        const std::string& entry = entries[k];
        size_t bar = entry.find('|');
        int titles = std::atoi(entry.substr(0, bar).c_str());
        std::string name = entry.substr(bar + 1);
        char count[16];
        std::snprintf(count, sizeof count, "%4d", titles);
        rows.push_back(" " + std::string(leadingCharacters(padtowidth(name, 20), 19)) + count);
    }
}

} // namespace

ChampionshipTables championshipTables(const Database& db, const ViewSettings& settings) {
    ChampionshipTables tables;
    const NumberFormat& numbers = settings.numbers;

    tables.drivers = {"Driver Championships", "", kColumnHeading, ""};
    // Both tables list the records from the last one to the first.
    for (size_t k = db.DriverChampList.size(); k-- > 0;)
        tables.drivers.push_back(championRow(DriverChampionship(db.DriverChampList[k]), numbers));

    tables.constructors = {"Constructor Championships", "", kColumnHeading, ""};
    for (size_t k = db.TeamChampList.size(); k-- > 0;)
        tables.constructors.push_back(championRow(TeamChampionship(db.TeamChampList[k]), numbers));
    tables.constructors.push_back("");
    tables.constructors.push_back("No constructor's championship prior to 1958.");

    // The success table is built from these same entries, so it always agrees with the two title
    // count files.
    tables.driverChampsFile = titleCounts(db.DriverChampList, kDriverChampionshipFields);
    tables.teamChampsFile = titleCounts(db.TeamChampList, kTeamChampionshipFields);

    tables.success = {"Championship Success", "", "Driver", ""};
    appendSuccessRows(tables.success, tables.driverChampsFile);
    tables.success.insert(tables.success.end(), {" ", "Constructor", ""});
    appendSuccessRows(tables.success, tables.teamChampsFile);
    return tables;
}

bool writeTitleCountFiles(FileSystem& files, const std::string& programDir, const ChampionshipTables& tables,
                          std::string* error) {
    std::string dir = programDir;
    // An empty directory leaves bare file names; otherwise a '/' is added unless the path already
    // ends in a separator.
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    // Both files are attempted; the first failure is the one reported.
    std::string driverReason, teamReason;
    bool driversOk =
        files.writeListFile(dir + "DriverChamps.txt", joinLinesCrlf(tables.driverChampsFile), &driverReason);
    bool teamsOk = files.writeListFile(dir + "TeamChamps.txt", joinLinesCrlf(tables.teamChampsFile), &teamReason);
    // On success `error` is left as it was, and a null pointer is allowed.
    if (error) {
        if (!driversOk)
            *error = "DriverChamps.txt: " + driverReason;
        else if (!teamsOk)
            *error = "TeamChamps.txt: " + teamReason;
    }
    return driversOk && teamsOk;
}

} // namespace velmora
