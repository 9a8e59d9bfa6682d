/*
 * Counts, over the races held at one circuit, at one venue or in one season, the wins of each
 * driver, team and engine, and lays the counts out as three ranked tables. winnersTables walks
 * every race, lets one Counter per table tally the winning car's names under a case-folded key,
 * then ranks each Counter and hands its rows to table, which gives rows with equal counts an equal
 * rank.
 */
#include "core/views/Winners.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/data/RaceRecord.h"
#include "core/text/Characters.h"
#include "core/text/Routines.h"

namespace velmora {

namespace {

struct Tally {
    std::string name; // the spelling first met
    int wins = 0;
    int shared = 0;
};

// Counts under the case-folded name, keeping the first spelling.
class Counter {
public:
    // An empty name, such as an empty driver slot of the winning car, counts nothing; names that
    // fold to the same key share one tally under the spelling met first.
    void add(const std::string& name, bool shared) {
        if (name.empty()) return;
        Tally& t = tallies_[foldCase(name)];
        if (t.name.empty()) t.name = name;
        ++(shared ? t.shared : t.wins);
    }
    // Most wins first (then most shared wins), then by name.
    std::vector<Tally> ranked() const {
        std::vector<Tally> rows;
        for (const auto& [key, tally] : tallies_) rows.push_back(tally);
        std::sort(rows.begin(), rows.end(), [](const Tally& a, const Tally& b) {
            if (a.wins != b.wins) return a.wins > b.wins;
            if (a.shared != b.shared) return a.shared > b.shared;
            return compareForSorting(a.name, b.name) < 0;
        });
        return rows;
    }

private:
    std::map<std::string, Tally> tallies_;
};

std::string rightAligned(int value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return buffer;
}

std::vector<std::string> table(const std::string& heading, const std::vector<Tally>& rows) {
    std::vector<std::string> lines = {heading, ""};
    int rank = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Tally& t = rows[i];
        // A row takes a new rank only when its wins or shared wins differ from the row above; with
        // wins 5, 3, 3, 1 and no shared wins the ranks are 1, 2, 2, 4.
        if (i == 0 || t.wins != rows[i - 1].wins || t.shared != rows[i - 1].shared) rank = static_cast<int>(i) + 1;
        std::string row = " " + rightAligned(rank, 3) + " " + padtowidth(t.name, 25) + rightAligned(t.wins, 4);
        if (t.shared > 0) row += " (+ " + std::to_string(t.shared) + " shared)";
        lines.push_back(std::move(row));
    }
    return lines;
}

// Only one to four decimal digits pass, so "1988" gives 1988, while "", "19a8" or "19880" give
// false and leave a Season search matching no race.
bool isSeason(const std::string& text, int& season) {
    if (text.empty() || text.size() > 4) return false;
    season = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        season = season * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::string winnersPlace(WinnersOf where, const std::string& selection) {
    switch (where) {
    case WinnersOf::Circuit: return "Circuit : " + selection;
    case WinnersOf::Venue: return "Venue : " + selection;
    case WinnersOf::Season: return "Season : " + selection;
    }
    return {};
}

WinTables winnersTables(const Database& db, WinnersOf where, const std::string& value) {
    Counter drivers, teams, engines;
    int season = -1;
    const bool seasonValue = isSeason(value, season);
    for (int n = 1; n <= static_cast<int>(db.RaceList.size()); ++n) {
        const RaceRecord race(db.race(n));
        bool here = false;
        switch (where) {
        case WinnersOf::Circuit: here = sameName(race.circuit(), value); break;
        case WinnersOf::Venue: here = sameName(race.venue(), value); break;
        case WinnersOf::Season: here = seasonValue && raceSeason(race.date()) == season; break;
        }
        if (!here) continue;
        // A second driver in the winning car marks the win as shared for each of its up to three
        // drivers; teams and engines always count as full wins.
        const bool shared = !race.driver(0, 1).empty();
        for (int d = 0; d < 3; ++d) drivers.add(race.driver(0, d), shared);
        teams.add(race.team(0), false);
        engines.add(race.engine(0), false);
    }
    const std::string place = " - " + winnersPlace(where, value);
    WinTables tables;
    tables.drivers = table("Driver Win List" + place, drivers.ranked());
    tables.constructors = table("Constructor Win List" + place, teams.ranked());
    tables.engines = table("Engine Win List" + place, engines.ranked());
    return tables;
}

} // namespace velmora
