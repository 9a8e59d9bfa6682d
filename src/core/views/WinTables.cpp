// The race win tables: drivers, constructors and engines ranked by wins, built from
// the win lists that start-up counted.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/views/Views.h"

namespace velmora {

namespace {

// The number is right-aligned in `width` columns with spaces; a number wider than that is printed
// in full and pushes the rest of the row to the right.
std::string rightAligned(int value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return buffer;
}

// " rank name-padded-to-25 count": the row layout shared by the three tables.
std::string rowStart(size_t rank, const std::string& name, int wins) {
    std::string row = " ";
    row += rightAligned(static_cast<int>(rank), 3);
    row += ' ';
    row += padtowidth(name, 25);
    row += rightAligned(wins, 4);
    return row;
}

// Rows of a "count|name" list, most wins first.
void appendCountRows(std::vector<std::string>& rows, const StringList& list) {
    const size_t n = list.size();
    // The list is read from its end, so its last entry becomes rank 1: with three entries, k = 2
    // gives rank 1 and k = 0 gives rank 3. Every entry gets its own row and its own rank, ties
    // included.
    for (size_t k = n; k-- > 0;) {
        const std::string& entry = list[k];
        size_t bar = entry.find('|');
        // An entry with no '|' gives an empty name but still a row.
        std::string name = bar == std::string::npos ? std::string() : entry.substr(bar + 1);
        int wins = winCount(entry);
        rows.push_back(rowStart(n - k, name, wins));
    }
}

} // namespace

WinTables winTables(const Database& db) {
    WinTables tables;

    tables.drivers = {"Driver Win List", ""};
    const StringList& drivers = db.DriverWinList;
    const size_t n = drivers.size();
    // Ranked from the end as the other two tables are; a driver skipped below for having no wins
    // still uses up a rank number.
    for (size_t k = n; k-- > 0;) {
        const std::string& entry = drivers[k];
        const std::array<int, 6> counts = driverWinCounts(entry);
        int sole = counts[0];
        int shared = counts[1];
        if (sole + shared <= 0) continue;
        size_t bar = entry.find('|');
        std::string name = bar == std::string::npos ? std::string() : entry.substr(bar + 1);
        std::string row = rowStart(n - k, name, sole);
        // Only sole wins go in the wins column and decide nothing here; shared wins are only shown
        // after it.
        if (shared > 0) row += " (+ " + std::to_string(shared) + " shared)";
        tables.drivers.push_back(std::move(row));
    }
    tables.drivers.insert(tables.drivers.end(), {"", "Note: Drivers with the same number of wins are",
                                                 "then ordered by the number of 2nds and 3rds.", ""});

    tables.constructors = {"Constructor Win List", ""};
    appendCountRows(tables.constructors, db.TeamWinList);

    tables.engines = {"Engine Win List", ""};
    appendCountRows(tables.engines, db.EngineWinList);
    return tables;
}

} // namespace velmora
