// The SQL behind the pages of the local F1DB copy, and the tables they are laid out from.

#include "core/release/ReleaseQueries.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <tuple>

#include <ctime>

#include "core/import/F1db.h"
#include "core/text/Characters.h"
#include "core/text/Routines.h"

namespace velmora::release {

namespace {

using sqlite::Statement;

// Whether a race result is a start: its place is none of F1DB's texts for not starting
// (did not start, qualify, pre-qualify or practise; excluded).
bool isStart(const std::string& placeText) {
    // "DNS" or "DNQ" is no start, while a place such as "1", "DNF" or "NC" is one.
    return placeText != "DNS" && placeText != "DNQ" && placeText != "DNPQ" && placeText != "DNP" && placeText != "EX";
}

// What a page says when the release's database fails it part-way.
std::string unreadableRelease(const sqlite::Error& e) {
    return std::string("The imported release cannot be read: ") + e.what();
}

std::string number(std::int64_t value) { return std::to_string(value); }

// A NULL cell reads as an empty string, so the fallbacks in classification can test for empty.
std::string cellText(const Statement& row, int column) { return row.isNull(column) ? std::string() : row.text(column); }

// "Sunday December 12th 2021" from F1DB's "2021-12-12".
std::string dateText(const std::string& isoDate) {
    // The text is returned unchanged when it is shorter than "YYYY-MM-DD" or the date is not
    // valid. Otherwise the year is appended after what longdatetext gives for the day.
    if (isoDate.size() < 10) return isoDate;
    const Date date{std::stoi(isoDate.substr(0, 4)), std::stoi(isoDate.substr(5, 2)), std::stoi(isoDate.substr(8, 2))};
    if (!isValidDate(date.year, date.month, date.day)) return isoDate;
    return longdatetext(date, 23) + " " + std::to_string(date.year);
}

// One race, with its venue and circuit already passed through copy.name.
struct RaceRow {
    std::int64_t id = 0;
    int year = 0, round = 0;
    std::string date, officialName, grandPrix, venue, circuit;
    std::int64_t laps = 0;
};

std::optional<RaceRow> findRace(const LocalCopy& copy, int year, int round) {
    // A year and a round select at most one race, and the joins bring in its grand prix and
    // circuit.
    Statement q(copy.db(), "SELECT r.id, r.date, r.official_name, gp.full_name, gp.id, gp.name, c.id, c.name, r.laps "
                           "FROM race r JOIN grand_prix gp ON gp.id = r.grand_prix_id "
                           "JOIN circuit c ON c.id = r.circuit_id WHERE r.year = ?1 AND r.round = ?2");
    q.bind(1, std::int64_t{year}).bind(2, std::int64_t{round});
    if (!q.step()) return std::nullopt;
    RaceRow race;
    race.id = q.integer(0);
    race.year = year;
    race.round = round;
    race.date = q.text(1);
    race.officialName = q.text(2);
    race.grandPrix = q.text(3);
    // A venue is named by the grand prix's id, with the circuit's id as the extra argument that
    // NameFor takes for venues.
    race.venue = copy.name(NameKind::Venue, q.text(4), q.text(5), q.text(6));
    race.circuit = copy.name(NameKind::Circuit, q.text(6), q.text(7));
    race.laps = q.integer(8);
    return race;
}

// "Max Verstappen (Red Bull Racing)"
std::string carNote(const LocalCopy& copy, const Statement& q, int first) {
    // Reads four columns from `first`: driver id, driver name, team id and team name.
    return copy.name(NameKind::Driver, q.text(first), q.text(first + 1)) + " (" +
           copy.name(NameKind::Team, q.text(first + 2), q.text(first + 3)) + ")";
}

// One session's classification (F1DB's RACE_RESULT or SPRINT_RACE_RESULT rows).
ReleaseTable classification(const LocalCopy& copy, std::int64_t raceId, const char* type) {
    ReleaseTable table;
    // Each column gets a heading, a width and a flag; the flag is set only on the numeric columns.
    table.columns = {{"Pos", 3, false}, {"Driver", 22, false},          {"Team", 18, false}, {"Engine", 14, false},
                     {"Laps", 4, true}, {"Time/Gap/Reason", 15, false}, {"Grid", 4, true},   {"Points", 6, true}};
    Statement q(copy.db(), "SELECT x.position_text, x.driver_id, d.name, x.constructor_id, c.name, "
                           "x.engine_manufacturer_id, e.name, x.race_laps, x.race_time, x.race_gap, "
                           "x.race_reason_retired, x.race_points, x.race_grid_position_text, x.position_display_order "
                           "FROM race_data x JOIN driver d ON d.id = x.driver_id "
                           "JOIN constructor c ON c.id = x.constructor_id "
                           "JOIN engine_manufacturer e ON e.id = x.engine_manufacturer_id "
                           "WHERE x.race_id = ?1 AND x.type = ?2 ORDER BY x.position_display_order");
    q.bind(1, raceId).bind(2, std::string_view(type));
    while (q.step()) {
        // The cell shows the reason retired if there is one, else the gap, else the time. A
        // winner's row shows its time, a finisher behind shows its gap, and a retirement shows its
        // reason.
        std::string timing = cellText(q, 10); // why a car stopped, classified or not
        if (timing.empty()) timing = cellText(q, 9);
        if (timing.empty()) timing = cellText(q, 8);
        // NULL laps and NULL points give empty cells; points are formatted by pointsText.
        table.rows.push_back({q.text(0), copy.name(NameKind::Driver, q.text(1), q.text(2)),
                              copy.name(NameKind::Team, q.text(3), q.text(4)),
                              copy.name(NameKind::Engine, q.text(5), q.text(6)),
                              q.isNull(7) ? std::string() : number(q.integer(7)), timing, cellText(q, 12),
                              q.isNull(11) ? std::string() : pointsText(q.real(11))});
    }
    return table;
}

} // namespace

PageOrMessage racePage(const LocalCopy& copy, int year, int round) {
    PageOrMessage out;
    // A database failure at any step becomes the page's message instead of an exception.
    try {
        const std::optional<RaceRow> race = findRace(copy, year, round);
        // An unknown round and a round without race results each give a message instead of a page.
        if (!race) {
            out.message =
                "The imported release has no round " + std::to_string(round) + " in " + std::to_string(year) + ".";
            return out;
        }
        ReleasePage page;
        // Three title lines: the season, grand prix and round; the official name; then the date,
        // venue, circuit and laps.
        page.title = {
            std::to_string(year) + " " + race->grandPrix + ", round " + std::to_string(round), race->officialName,
            dateText(race->date) + ", " + race->venue + ", " + race->circuit + ", " + number(race->laps) + " laps"};
        ReleaseSection raceSection{"Race", classification(copy, race->id, "RACE_RESULT"), {}};
        // A race with no RACE_RESULT rows, such as one still to be run, gets a message instead of
        // an empty table.
        if (raceSection.table.rows.empty()) {
            out.message = "The imported release has no results for " + std::to_string(year) + " " + race->grandPrix +
                          " (round " + std::to_string(round) + ") yet.";
            return out;
        }
        {
            // Pole comes from the pole flag in the race classification, and each flagged row adds
            // its own note.
            Statement q(copy.db(), "SELECT x.driver_id, d.name, x.constructor_id, c.name "
                                   "FROM race_data x JOIN driver d ON d.id = x.driver_id "
                                   "JOIN constructor c ON c.id = x.constructor_id "
                                   "WHERE x.race_id = ?1 AND x.type = 'RACE_RESULT' AND x.race_pole_position = 1");
            q.bind(1, race->id);
            while (q.step()) {
                raceSection.notes.push_back("Pole position: " + carNote(copy, q, 0));
            }
        }
        {
            // The fastest lap comes from the FASTEST_LAP rows placed first. The time text and the
            // lap number are each added only when present.
            Statement q(copy.db(), "SELECT f.driver_id, d.name, f.constructor_id, c.name, f.fastest_lap_lap, "
                                   "f.fastest_lap_time FROM race_data f JOIN driver d ON d.id = f.driver_id "
                                   "JOIN constructor c ON c.id = f.constructor_id "
                                   "WHERE f.race_id = ?1 AND f.type = 'FASTEST_LAP' AND f.position_number = 1");
            q.bind(1, race->id);
            while (q.step()) {
                std::string note = "Fastest lap:   " + carNote(copy, q, 0);
                if (!q.isNull(5)) note += " " + q.text(5);
                if (!q.isNull(4)) note += " on lap " + number(q.integer(4));
                raceSection.notes.push_back(note);
            }
        }
        page.sections.push_back(std::move(raceSection));
        ReleaseSection sprint{"Sprint", classification(copy, race->id, "SPRINT_RACE_RESULT"), {}};
        // The sprint section appears only for races that have a sprint classification.
        if (!sprint.table.rows.empty()) page.sections.push_back(std::move(sprint));
        out.page = std::move(page);
    } catch (const sqlite::Error& e) {
        out.message = unreadableRelease(e);
    }
    return out;
}

PageOrMessage standingsPage(const LocalCopy& copy, int year, std::optional<int> afterRound, bool constructors) {
    PageOrMessage out;
    // One of two fixed table names. It is joined into the SQL text below, since a table name
    // cannot be bound.
    const std::string table = constructors ? "race_constructor_standing" : "race_driver_standing";
    try {
        // The rounds of the season that have standings, in order.
        struct Round {
            int round;
            std::int64_t id;
            std::string label, grandPrix;
        };
        std::vector<Round> rounds;
        {
            // Only rounds whose race has standings rows are listed, in round order. The grand
            // prix's abbreviation becomes a column heading and its full name goes into the title.
            Statement q(copy.db(), "SELECT r.round, r.id, gp.abbreviation, gp.full_name FROM race r "
                                   "JOIN grand_prix gp ON gp.id = r.grand_prix_id WHERE r.year = ?1 "
                                   "AND EXISTS (SELECT 1 FROM " +
                                       table + " s WHERE s.race_id = r.id) ORDER BY r.round");
            q.bind(1, std::int64_t{year});
            while (q.step()) rounds.push_back({static_cast<int>(q.integer(0)), q.integer(1), q.text(2), q.text(3)});
        }
        const std::string whose = constructors ? "constructors'" : "drivers'";
        if (rounds.empty()) {
            out.message = "The imported release has no " + whose + " standings for " + std::to_string(year) + ".";
            return out;
        }
        // Without afterRound, the last round with standings is used.
        const int after = afterRound.value_or(rounds.back().round);
        auto last = std::find_if(rounds.begin(), rounds.end(), [after](const Round& r) { return r.round == after; });
        // A round without standings gives a message that names the rounds that have them, e.g.
        // "(rounds 1 to 22)".
        if (last == rounds.end()) {
            out.message = "The imported release has no " + whose + " standings after round " + std::to_string(after) +
                          " of " + std::to_string(year) + " (rounds " + std::to_string(rounds.front().round) + " to " +
                          std::to_string(rounds.back().round) + ").";
            return out;
        }
        // Rounds after the chosen one are dropped, so rounds.back() is now that round: after round
        // 5 of rounds 1 to 22, rounds 1 to 5 remain.
        rounds.erase(last + 1, rounds.end());

        // The points each driver (team and engine) scored in each round: race and sprint.
        const std::string key = constructors ? "x.constructor_id || '|' || x.engine_manufacturer_id" : "x.driver_id";
        std::map<std::pair<std::string, int>, double> scored;
        {
            // Race and sprint points are summed per key and round, and COALESCE counts a NULL as
            // 0.
            Statement q(copy.db(), "SELECT " + key +
                                       ", r.round, SUM(COALESCE(x.race_points, 0)) FROM race_data x "
                                       "JOIN race r ON r.id = x.race_id WHERE r.year = ?1 AND r.round <= ?2 "
                                       "AND x.type IN ('RACE_RESULT', 'SPRINT_RACE_RESULT') GROUP BY 1, 2");
            q.bind(1, std::int64_t{year}).bind(2, std::int64_t{after});
            while (q.step()) scored[{q.text(0), static_cast<int>(q.integer(1))}] = q.real(2);
        }

        ReleasePage page;
        page.title = {std::to_string(year) + " " + (constructors ? "Constructors'" : "Drivers'") +
                          " Championship after round " + std::to_string(after) + " (" + rounds.back().grandPrix + ")",
                      "Points in each round: race and sprint."};
        ReleaseSection section;
        // The columns are Pos, then Team and Engine or Driver, then Points, then one narrow column
        // for each kept round.
        section.table.columns = {{"Pos", 3, false}};
        if (constructors)
            section.table.columns.insert(section.table.columns.end(), {{"Team", 18, false}, {"Engine", 14, false}});
        else
            section.table.columns.push_back({"Driver", 22, false});
        section.table.columns.push_back({"Points", 6, true});
        for (const Round& r : rounds) section.table.columns.push_back({r.label, 4, true});

        const std::string sql =
            constructors
                ? "SELECT s.position_text, s.constructor_id, c.name, s.engine_manufacturer_id, e.name, s.points "
                  "FROM race_constructor_standing s JOIN constructor c ON c.id = s.constructor_id "
                  "JOIN engine_manufacturer e ON e.id = s.engine_manufacturer_id "
                  "WHERE s.race_id = ?1 ORDER BY s.position_display_order"
                : "SELECT s.position_text, s.driver_id, d.name, s.points FROM race_driver_standing s "
                  "JOIN driver d ON d.id = s.driver_id WHERE s.race_id = ?1 ORDER BY s.position_display_order";
        Statement q(copy.db(), sql);
        // The rows come from the standings after the last kept round, in F1DB's display order.
        q.bind(1, rounds.back().id);
        while (q.step()) {
            std::vector<std::string> row = {q.text(0)};
            std::string id;
            if (constructors) {
                row.push_back(copy.name(NameKind::Team, q.text(1), q.text(2)));
                row.push_back(copy.name(NameKind::Engine, q.text(3), q.text(4)));
                id = q.text(1) + "|" + q.text(3);
            } else {
                row.push_back(copy.name(NameKind::Driver, q.text(1), q.text(2)));
                id = q.text(1);
            }
            // The Points column is the standings total. Each round column shows that round's own
            // points, left blank when the entry scored nothing or has no result there.
            row.push_back(pointsText(q.real(constructors ? 5 : 3)));
            for (const Round& r : rounds) {
                auto it = scored.find({id, r.round});
                row.push_back(it == scored.end() || it->second == 0 ? std::string() : pointsText(it->second));
            }
            section.table.rows.push_back(std::move(row));
        }
        page.sections.push_back(std::move(section));
        out.page = std::move(page);
    } catch (const sqlite::Error& e) {
        out.message = unreadableRelease(e);
    }
    return out;
}

namespace {

// One driver's, team's or engine's figures over the races counted. The streak ends hold race
// labels, filled in for the win-streak board.
struct Ranked_ {
    std::string id, name;
    std::int64_t starts = 0, wins = 0, podiums = 0, poles = 0, fastestLaps = 0;
    double points = 0;
    // The longest run of wins: its length, first and last race.
    std::int64_t streak = 0;
    std::string streakFrom, streakTo;
};

// The race_data column, the table its names come from, the name kind, the noun for the title and
// the column heading for what is ranked.
struct Entity {
    const char* column;
    const char* table;
    NameKind kind;
    const char* noun;
    const char* heading;
};

Entity entityOf(Ranked ranked) {
    // Drivers, and any value outside the enum, share the driver entity.
    switch (ranked) {
    case Ranked::Constructors: return {"constructor_id", "constructor", NameKind::Team, "constructors", "Team"};
    case Ranked::Engines:
        return {"engine_manufacturer_id", "engine_manufacturer", NameKind::Engine, "engines", "Engine"};
    case Ranked::Drivers: break;
    }
    return {"driver_id", "driver", NameKind::Driver, "drivers", "Driver"};
}

} // namespace

PageOrMessage leadersPage(const LocalCopy& copy, Leaderboard board, Ranked ranked, int season, int top) {
    PageOrMessage out;
    const Entity entity = entityOf(ranked);
    const std::string col = std::string("x.") + entity.column;
    try {
        std::int64_t firstYear = 0, lastYear = 0;
        {
            // A season of 0 means every season, since "?1 = 0" then lets every year through. Only
            // years with race classification rows count, and the first and last of them give the
            // title's span.
            Statement q(copy.db(),
                        "SELECT MIN(r.year), MAX(r.year) FROM race r WHERE EXISTS (SELECT 1 FROM race_data x "
                        "WHERE x.race_id = r.id AND x.type = 'RACE_RESULT') AND (?1 = 0 OR r.year = ?1)");
            q.bind(1, std::int64_t{season});
            // firstYear stays 0 when no year qualifies.
            if (q.step() && !q.isNull(0)) firstYear = q.integer(0), lastYear = q.integer(1);
        }
        if (firstYear == 0) {
            out.message = season ? "The imported release has no race results for " + std::to_string(season) + "."
                                 : std::string("The imported release has no race results.");
            return out;
        }

        // One pass over the race and sprint results in race order, counted here: what
        // grouping them in SQL would sort first. A driver's figures count races (a shared
        // drive's two cars once); a team's podiums count its cars' places.
        const std::string yearFilter = season ? " JOIN race r ON r.id = x.race_id AND r.year = ?1" : "";
        // Rows are ordered by race_id, so each entity's rows for one race come together, and the
        // streak follows race_id order.
        Statement q(copy.db(), "SELECT " + col +
                                   ", x.race_id, x.type = 'RACE_RESULT', x.position_number, x.position_text, "
                                   "x.race_pole_position, x.race_fastest_lap, x.race_points FROM race_data x" +
                                   yearFilter +
                                   " WHERE x.type IN ('RACE_RESULT', 'SPRINT_RACE_RESULT') ORDER BY x.race_id");
        if (season) q.bind(1, std::int64_t{season});
        // One entity's running figures. The flags gather over its rows in the current race, such
        // as a team's two cars or a driver's shared drive, and endRace folds them into the figures
        // once.
        struct Tally {
            Ranked_ figures;
            std::int64_t race = -1; // the race being counted
            bool started = false, won = false, podium = false, pole = false, fastest = false;
            unsigned places = 0; // podium places of its cars in the race, one bit each
            std::int64_t run = 0, runFrom = 0, bestFrom = 0, bestTo = 0;
            void endRace(bool byPlaces) {
                // A race of -1 means none has been seen yet, so there is nothing to fold.
                if (race < 0) return;
                Ranked_& f = figures;
                f.starts += started;
                f.wins += won;
                f.poles += pole;
                f.fastestLaps += fastest;
                // Teams and engines count each podium place they take, drivers at most one per
                // race. For a team whose cars came first and third, bits 1 and 3 (0b1010) give 2.
                f.podiums += byPlaces ? std::popcount(places) : podium;
                // Only started races move the streak, so a race not started neither extends nor
                // breaks a run. A run of 1 marks where the run begins, and only a strictly longer
                // run replaces the best, so the earliest of equal runs is kept.
                if (started) {
                    run = won ? run + 1 : 0;
                    if (run == 1) runFrom = race;
                    if (run > f.streak) f.streak = run, bestFrom = runFrom, bestTo = race;
                }
                started = won = podium = pole = fastest = false;
                places = 0;
            }
        };
        const bool byPlaces = ranked != Ranked::Drivers;
        std::vector<Tally> tallies;
        std::map<std::string, size_t> byId;
        while (q.step()) {
            const std::string id = q.text(0);
            // try_emplace adds a tally only for a new id. The map holds that tally's index in
            // `tallies`, which keeps the ids in the order they first appear.
            auto [it, added] = byId.try_emplace(id, tallies.size());
            if (added) {
                tallies.emplace_back();
                tallies.back().figures.id = id;
            }
            // The reference is taken after emplace_back, so growing the vector does not leave it
            // dangling.
            Tally& t = tallies[it->second];
            const std::int64_t race = q.integer(1);
            // A new race id closes the previous race before this row is counted.
            if (race != t.race) {
                t.endRace(byPlaces);
                t.race = race;
            }
            // Points are added for races and sprints alike; the flags below come only from race
            // rows.
            if (!q.isNull(7)) t.figures.points += q.real(7);
            if (q.integer(2) == 0) continue; // a sprint: its points only
            // A NULL position counts as place 0, which is neither a win nor a podium.
            const std::int64_t place = q.isNull(3) ? 0 : q.integer(3);
            if (isStart(q.text(4))) t.started = true;
            if (place == 1) t.won = true;
            // Places 1 to 3 set bits 1 to 3, so the same place taken twice sets only one bit.
            if (place >= 1 && place <= 3) t.podium = true, t.places |= 1u << place;
            if (!q.isNull(5) && q.integer(5) == 1) t.pole = true;
            if (!q.isNull(6) && q.integer(6) == 1) t.fastest = true;
        }

        // The names, and the races that begin and end the longest runs.
        std::map<std::string, std::string> names;
        {
            // Reads every id's F1DB name. An id missing from this table reads as an empty name
            // through operator[].
            Statement n(copy.db(), std::string("SELECT id, name FROM ") + entity.table);
            while (n.step()) names[n.text(0)] = n.text(1);
        }
        std::map<std::int64_t, std::string> raceLabels;
        // Race labels, "year short_name", are read only for the win-streak board.
        if (board == Leaderboard::WinStreak) {
            Statement n(copy.db(), "SELECT r.id, r.year || ' ' || gp.short_name FROM race r "
                                   "JOIN grand_prix gp ON gp.id = r.grand_prix_id");
            while (n.step()) raceLabels[n.integer(0)] = n.text(1);
        }
        std::vector<Ranked_> rows;
        for (Tally& t : tallies) {
            // Each tally's last race is still open after the loop and is closed here.
            t.endRace(byPlaces);
            Ranked_& r = t.figures;
            if (r.starts == 0) continue; // entered, never started
            r.name = copy.name(entity.kind, r.id, names[r.id]);
            if (r.streak > 0) r.streakFrom = raceLabels[t.bestFrom], r.streakTo = raceLabels[t.bestTo];
            rows.push_back(std::move(r));
        }

        // The figure ranked, as a fraction (numerator, denominator) so that equal rates tie exactly.
        auto figure = [board](const Ranked_& r) -> std::pair<double, double> {
            switch (board) {
            case Leaderboard::Wins: return {double(r.wins), 1};
            case Leaderboard::Podiums: return {double(r.podiums), 1};
            case Leaderboard::Poles: return {double(r.poles), 1};
            case Leaderboard::FastestLaps: return {double(r.fastestLaps), 1};
            case Leaderboard::Starts: return {double(r.starts), 1};
            case Leaderboard::Points: return {r.points, 1};
            // The win rate is wins over starts; every row kept has at least one start.
            case Leaderboard::WinRate: return {double(r.wins), double(r.starts)};
            case Leaderboard::WinStreak: return {double(r.streak), 1};
            }
            return {0, 1};
        };
        auto compare = [&figure](const Ranked_& a, const Ranked_& b) {
            const auto fa = figure(a), fb = figure(b);
            // Cross-multiplying compares a/b with c/d without dividing: 1/3 against 2/6 gives 1×6
            // − 2×3 = 0, an exact tie.
            return fa.first * fb.second - fb.first * fa.second; // > 0: a ranks higher
        };
        // Higher figures come first, and ties are ordered by name with compareForSorting.
        std::sort(rows.begin(), rows.end(), [&](const Ranked_& a, const Ranked_& b) {
            const double c = compare(a, b);
            if (c != 0) return c > 0;
            return compareForSorting(a.name, b.name) < 0;
        });
        // sharedPlaces gets the row count and a test of whether row i ties with the row above it.
        const std::vector<int> places =
            sharedPlaces(rows.size(), [&](size_t i) { return compare(rows[i], rows[i - 1]) == 0; });

        const LeaderboardName* name = nullptr;
        // The board's entry in leaderboardNames gives the title, which is also the figure's column
        // heading on the default boards.
        for (const LeaderboardName& n : leaderboardNames())
            if (n.board == board) name = &n;
        ReleasePage page;
        const std::string span =
            season ? std::to_string(season) : std::to_string(firstYear) + " to " + std::to_string(lastYear);
        page.title = {std::string(name->title) + ": " + entity.noun + ", " + span};
        ReleaseSection section;
        ReleaseTable& t = section.table;
        t.columns = {{"Pos", 4, true}, {entity.heading, 25, false}};
        switch (board) {
        case Leaderboard::WinRate:
            t.columns.insert(t.columns.end(), {{"Win rate", 8, true}, {"Wins", 5, true}, {"Starts", 6, true}});
            break;
        case Leaderboard::WinStreak:
            t.columns.insert(t.columns.end(), {{"Wins", 5, true}, {"From", 22, false}, {"To", 22, false}});
            break;
        case Leaderboard::Starts: t.columns.push_back({"Starts", 6, true}); break;
        default: t.columns.insert(t.columns.end(), {{name->title, 14, true}, {"Starts", 6, true}});
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            // Rows are kept while their place is at most top, so the cut goes by place, not by row
            // count. A top of 0 or less keeps every row.
            if (top > 0 && places[i] > top) break;
            const Ranked_& r = rows[i];
            std::vector<std::string> row = {number(places[i]), r.name};
            switch (board) {
            case Leaderboard::WinRate: {
                char rate[32];
                // For example, 3 wins in 8 starts give "37.50%".
                std::snprintf(rate, sizeof rate, "%.2f%%", 100.0 * double(r.wins) / double(r.starts));
                row.insert(row.end(), {rate, number(r.wins), number(r.starts)});
                break;
            }
            case Leaderboard::WinStreak: row.insert(row.end(), {number(r.streak), r.streakFrom, r.streakTo}); break;
            case Leaderboard::Starts: row.push_back(number(r.starts)); break;
            case Leaderboard::Points: row.insert(row.end(), {pointsText(r.points), number(r.starts)}); break;
            // The remaining boards show their whole count beside the starts.
            default: row.insert(row.end(), {number(std::int64_t(figure(r).first)), number(r.starts)});
            }
            t.rows.push_back(std::move(row));
        }
        page.sections.push_back(std::move(section));
        out.page = std::move(page);
    } catch (const sqlite::Error& e) {
        out.message = unreadableRelease(e);
    }
    return out;
}

namespace {

// F1DB's UTC date and time ("2026-07-26", "13:00") in the user's local time zone.
std::optional<DateTime> localStart(const std::string& date, const std::string& time) {
    // Only the exact forms "YYYY-MM-DD" and "HH:MM" are read. Anything else, including the empty
    // time given for a race with none, yields no start.
    if (date.size() != 10 || time.size() != 5) return std::nullopt;
    std::tm utc{};
    utc.tm_year = std::stoi(date.substr(0, 4)) - 1900;
    utc.tm_mon = std::stoi(date.substr(5, 2)) - 1;
    utc.tm_mday = std::stoi(date.substr(8, 2));
    utc.tm_hour = std::stoi(time.substr(0, 2));
    utc.tm_min = std::stoi(time.substr(3, 2));
    // timegm reads the fields as UTC, and localtime_r gives the same moment in the local zone,
    // with seconds set to 0.
    const std::time_t when = timegm(&utc);
    std::tm local{};
    if (when == static_cast<std::time_t>(-1) || !localtime_r(&when, &local)) return std::nullopt;
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, 0};
}

} // namespace

std::vector<CalendarRound> seasonRounds(const LocalCopy& copy, int season) {
    std::vector<CalendarRound> rounds;
    try {
        // The session columns are the race's date and time at 0 and 1, qualifying at 7 and 8, and
        // the sprint at 9 and 10. localDateKey gets the race date, its time (empty when NULL) and
        // the circuit's longitude at 6.
        Statement q(copy.db(), "SELECT r.date, COALESCE(r.time, ''), gp.id, gp.name, c.id, c.name, c.longitude, "
                               "r.qualifying_date, r.qualifying_time, r.sprint_race_date, r.sprint_race_time "
                               "FROM race r JOIN grand_prix gp ON gp.id = r.grand_prix_id "
                               "JOIN circuit c ON c.id = r.circuit_id WHERE r.year = ?1 ORDER BY r.round");
        q.bind(1, std::int64_t{season});
        while (q.step()) {
            CalendarRound round;
            const int key = import::localDateKey(q.text(0), q.text(1), q.real(6));
            // The key packs a date as YYYYMMDD, so 20211212 unpacks to 2021, 12, 12.
            round.date = {key / 10000, key / 100 % 100, key % 100};
            round.venue = copy.name(NameKind::Venue, q.text(2), q.text(3), q.text(4));
            round.circuit = copy.name(NameKind::Circuit, q.text(4), q.text(5));
            const std::pair<const char*, std::pair<int, int>> sessions[] = {
                {"Qualifying", {7, 8}}, {"Sprint", {9, 10}}, {"Race", {0, 1}}};
            for (const auto& [name, columns] : sessions) {
                // A session is listed only when its date and time are both present and can be
                // read.
                if (q.isNull(columns.first) || q.isNull(columns.second)) continue;
                if (auto start = localStart(q.text(columns.first), q.text(columns.second)))
                    round.sessions.push_back({name, *start});
            }
            // In the order they are run (a sprint may come before or after qualifying).
            std::stable_sort(round.sessions.begin(), round.sessions.end(), [](const auto& a, const auto& b) {
                const DateTime &x = a.start, &y = b.start;
                return std::tie(x.year, x.month, x.day, x.hour, x.minute) <
                       std::tie(y.year, y.month, y.day, y.hour, y.minute);
            });
            rounds.push_back(std::move(round));
        }
    } catch (const sqlite::Error&) {
        // A database failure returns no rounds at all, dropping any already read.
        return {};
    }
    return rounds;
}

std::vector<int> LocalCopySource::resultSeasons() const {
    std::vector<int> seasons;
    try {
        // Only years that have a race classification are listed, in ascending order; a database
        // failure gives an empty list.
        Statement q(copy_->db(), "SELECT DISTINCT r.year FROM race r WHERE EXISTS (SELECT 1 FROM race_data x "
                                 "WHERE x.race_id = r.id AND x.type = 'RACE_RESULT') ORDER BY r.year");
        while (q.step()) seasons.push_back(static_cast<int>(q.integer(0)));
    } catch (const sqlite::Error&) {
        return {};
    }
    return seasons;
}

std::vector<ReleaseRound> LocalCopySource::resultRounds(int season) const {
    std::vector<ReleaseRound> rounds;
    try {
        // Only the season's rounds with race results are listed, in round order with the grand
        // prix's full name; a database failure gives an empty list.
        Statement q(copy_->db(),
                    "SELECT r.round, gp.full_name FROM race r JOIN grand_prix gp ON gp.id = r.grand_prix_id "
                    "WHERE r.year = ?1 AND EXISTS (SELECT 1 FROM race_data x WHERE x.race_id = r.id "
                    "AND x.type = 'RACE_RESULT') ORDER BY r.round");
        q.bind(1, std::int64_t{season});
        while (q.step()) rounds.push_back({static_cast<int>(q.integer(0)), q.text(1)});
    } catch (const sqlite::Error&) {
        return {};
    }
    return rounds;
}

std::optional<int> LocalCopySource::roundOn(int season, const Date& date) const {
    // The local date of each race, as the importer writes it into update.txt.
    try {
        Statement q(copy_->db(), "SELECT r.round, r.date, COALESCE(r.time, ''), c.longitude FROM race r "
                                 "JOIN circuit c ON c.id = r.circuit_id WHERE r.year = ?1 ORDER BY r.round");
        q.bind(1, std::int64_t{season});
        // The date is packed the same way localDateKey's result is unpacked in seasonRounds, so
        // 2021-12-12 becomes 20211212 and the two compare as integers.
        const int wanted = date.year * 10000 + date.month * 100 + date.day;
        // The first round, in round order, whose local date matches is returned. No match, or a
        // database failure, gives nullopt.
        while (q.step())
            if (import::localDateKey(q.text(1), q.text(2), q.real(3)) == wanted) return static_cast<int>(q.integer(0));
    } catch (const sqlite::Error&) {}
    return std::nullopt;
}

} // namespace velmora::release
