/*
 * Plans and writes imports of newer results into the update file. planImport gathers what the
 * program already holds: races by date key, the last race and season, and the championship seasons
 * of the update file. It then hands the source to planFromRelease or planFromUpdateFile by its
 * kind. Both build race and championship entries, check each race, and return an ImportPlan
 * without writing anything. previewLines and nothingToAddText turn a plan into text. applyImport
 * renders the plan through updateBytesWithPlan, which either splices new lines after each
 * section's last record or rewrites the whole file, and it writes a copy of the old file before
 * replacing it.
 */
#include "core/import/Importer.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/data/ChampionshipRecord.h"
#include "core/data/Database.h"
#include "core/data/UpdateFile.h"
#include "core/import/Comments.h"
#include "core/import/F1db.h"
#include "core/import/Names.h"
#include "core/import/Release.h"
#include "core/platform/Platform.h"
#include "core/text/Characters.h"
#include "core/text/Routines.h"

namespace velmora::import {

namespace {

// Converts release distances to miles. For example, 305.0 km / 1.609344 gives 189.518 miles once
// kept to 3 decimals.
constexpr double kKilometresPerMile = 1.609344;

// ---------------------------------------------------------------- what the program holds

struct Held {
    // A date key is year * 10000 + month * 100 + day, as the splits in planFromRelease show, so
    // keys compare in date order.
    int lastRace = 0;   // date key of the program's last race
    int lastSeason = 0; // its season
    // Championship records of seasons up to this one come with the program and are never added.
    int embeddedLastSeason = 0;
    std::set<int> driverSeasons, teamSeasons; // championship seasons of the update file
    // Used to check that a race of an update file dated on or before lastRace is the race the
    // program holds.
    std::map<int, std::string> raceLines;     // date key -> race record (20 fields)
};

// Walks races 1 to RaceCount. For example, a last race of 20231126 gives lastSeason 2023. With no
// races, lastRace and lastSeason stay 0, so every source race counts as new.
Held heldBy(const Database& db, const UpdateFile& update) {
    Held held;
    for (int n = 1; n <= db.RaceCount; ++n) {
        const int key = dateKey(RaceRecord(db.race(n)).date());
        held.raceLines[key] = joinrecord(db.race(n), race_field::Count);
        held.lastRace = std::max(held.lastRace, key);
    }
    held.lastSeason = held.lastRace / 10000;
    held.embeddedLastSeason = db.embeddedLastSeason;
    // Seasons are read with atoi, so a season field that is not a number counts as season 0.
    for (const auto& line : update.driverChamps)
        held.driverSeasons.insert(std::atoi(DriverChampionship(line).season().c_str()));
    for (const auto& line : update.teamChamps)
        held.teamSeasons.insert(std::atoi(TeamChampionship(line).season().c_str()));
    return held;
}

std::string dateText(int key) {
    char buffer[16];
    // Day first: key 20240302 prints as "02/03/2024".
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", key % 100, key / 100 % 100, key / 10000);
    return buffer;
}

// Every failure of the race goes into one ImportError, so a single bad race stops the whole plan.
void checkRecord(const RaceEntry& race) {
    const auto failures = raceFailures(race);
    if (failures.empty()) return;
    std::string text = "The race of " + dateText(dateKey(race)) + " cannot be made into a record:\n";
    for (const auto& line : failures) text += line + "\n";
    throw ImportError(text);
}

// ---------------------------------------------------------------- from an F1DB release

ImportPlan planFromRelease(const Release& release, const Database& db, const Held& held) {
    ImportPlan plan;
    plan.sourceKind = "F1DB release";
    const Names names(release, db);
    const RaceFacts facts(
        release, [&](const std::string& id) { return names.driver(id); },
        [&](const std::string& id) { return names.team(id); }, [&](const std::string& id) { return names.engine(id); });
    // New races are numbered on from the program's count. The pre-increment below gives the first
    // new race RaceCount + 1.
    int number = db.RaceCount;
    for (size_t i = 0; i < release.races.size(); ++i) {
        const ReleaseRace& r = release.races[i];
        // Release races on or before the last held race are skipped without being compared with
        // the held ones.
        if (r.localDate <= held.lastRace) continue;
        // A race without drivers in every one of the first three places is left out rather than
        // added with empty places.
        if (r.places[0].drivers.empty() || r.places[1].drivers.empty() || r.places[2].drivers.empty()) continue;
        RaceEntry race;
        race.year = r.localDate / 10000;
        race.month = r.localDate / 100 % 100;
        race.day = r.localDate % 100;
        race.venue = names.venue(r.grandPrix, r.circuit);
        race.circuit = names.circuit(r.circuit);
        const double miles = r.distanceKm / kKilometresPerMile;
        race.distance = trimmedDecimals(miles, 3);
        // The speed is worked from the distance as written (3 decimals), so speed and distance
        // agree. The winner's time is converted from milliseconds to seconds.
        race.speed = speedText(std::stod(race.distance), static_cast<double>(r.winnerMillis) / 1000.0);
        for (size_t place = 0; place < 3; ++place) {
            const ReleasePlace& p = r.places[place];
            // At most kDriversPerCar drivers are kept per place; further shared drivers are
            // dropped.
            for (size_t k = 0; k < p.drivers.size() && k < kDriversPerCar; ++k)
                race.places[place].drivers[k] = names.driver(p.drivers[k]);
            race.places[place].team = names.team(p.constructor);
            race.places[place].engine = names.engine(p.engine);
        }
        // The comment is built from the record as it will be written (raceLine, split and rejoined
        // to race_field::Count fields), with this race's number.
        race.comment = facts.comment(i, ++number, joinrecord(splitrecord(raceLine(race)), race_field::Count));
        checkRecord(race);
        plan.races.push_back(std::move(race));
        plan.raceFacts.push_back(facts.facts(i));
    }

    // Championship records of the finished seasons after the program's own data.
    std::map<int, int> racesInSeason;
    // Counts every release race of each season, including races the program already holds, so
    // races in the record is the season's full count.
    for (const auto& r : release.races) ++racesInSeason[r.year];
    for (const auto& [season, champion] : release.driverChampions) {
        // Seasons the program's data carry are skipped, and so are seasons with a driver champion
        // but no constructor champion in the release.
        if (season <= held.embeddedLastSeason) continue;
        auto team = release.teamChampions.find(season);
        if (team == release.teamChampions.end()) continue;
        // The champion's car: the team and engine he scored most of his results with.
        std::map<std::pair<std::string, std::string>, int> cars;
        int driverWins = 0, teamWins = 0;
        for (const auto& r : release.races) {
            if (r.year != season) continue;
            // Every place the champion stands in counts for that car, not only wins.
            for (const auto& p : r.places)
                if (std::find(p.drivers.begin(), p.drivers.end(), champion.id) != p.drivers.end())
                    ++cars[{p.constructor, p.engine}];
            const ReleasePlace& winner = r.places[0];
            if (std::find(winner.drivers.begin(), winner.drivers.end(), champion.id) != winner.drivers.end())
                ++driverWins;
            // A constructor win needs both the champion team's constructor and its engine to match
            // the winning car.
            if (winner.constructor == team->second.id && winner.engine == team->second.engine) ++teamWins;
        }
        std::pair<std::string, std::string> car;
        int most = -1;
        // The strict > keeps the first of tied cars in map order, which sorts by constructor id,
        // then engine id.
        for (const auto& [c, count] : cars)
            if (count > most) most = count, car = c;
        ChampionshipEntry driver{season,
                                 racesInSeason[season],
                                 names.driver(champion.id),
                                 names.team(car.first) + "-" + names.engine(car.second),
                                 driverWins,
                                 champion.points};
        ChampionshipEntry constructor{season,
                                      racesInSeason[season],
                                      names.team(team->second.id) + "-" + names.engine(team->second.engine),
                                      std::string(),
                                      teamWins,
                                      team->second.points};
        // The two lists are checked separately. A season whose driver record is already in the
        // update file can still get its constructor record.
        if (!held.driverSeasons.contains(season)) plan.driverChampionships.push_back(driver);
        if (!held.teamSeasons.contains(season)) plan.teamChampionships.push_back(constructor);
    }
    return plan;
}

// ---------------------------------------------------------------- from an update file

ImportPlan planFromUpdateFile(const std::string& bytes, const Held& held) {
    ImportPlan plan;
    plan.sourceKind = "update file";
    // Records are read as the update file reader splits them. A source with no record of any kind
    // is refused as neither format.
    const UpdateFile source = readUpdateFile(bytes);
    if (source.races.empty() && source.driverChamps.empty() && source.teamChamps.empty())
        throw ImportError("The file is neither an F1DB release nor an update file: it holds no record.");
    int previous = 0;
    for (size_t i = 0; i < source.races.size(); ++i) {
        const LineFields f = splitrecord(source.races[i]);
        RaceEntry race = raceEntryFromLine(source.races[i]);
        const int key = dateKey(race);
        // A date key of 0, or an empty field at index race_field::Count, marks a line that is not
        // a race record. The message quotes at most its first 60 characters.
        if (key == 0 || f[race_field::Count].empty())
            throw ImportError("Line " + std::to_string(source.raceLine(i)) +
                              " of the file is not a race record of an update file (\"" +
                              source.races[i].substr(0, 60) + "\"); nothing was imported.");
        // Dates must rise strictly, so two races on one day are refused as well. Any refusal
        // throws, so nothing from the file is planned.
        if (key <= previous)
            throw ImportError("The file's races are not in date order (line " + std::to_string(source.raceLine(i)) +
                              ", " + dateText(key) + "); nothing was imported.");
        previous = key;
        // Overlapping races must match the held race of the same date, compared by sameName on the
        // joined lines. Matching races are skipped, not added again.
        if (key <= held.lastRace) {
            // A race the program already holds must be the same race.
            auto same = held.raceLines.find(key);
            const std::string line = joinrecord(f, race_field::Count);
            if (same == held.raceLines.end() || !sameName(same->second, line))
                throw ImportError("The file's race of " + dateText(key) + " (" + race.venue +
                                  ") is not the race your results hold for that day, and your races run to " +
                                  dateText(held.lastRace) +
                                  ": the two overlap with different races. Nothing was imported.");
            continue;
        }
        // The first new race may be at most one season past the last held one. With results ending
        // in 2023, a first new race in 2024 is accepted and one in 2025 is refused.
        if (plan.races.empty() && race.year > held.lastSeason + 1)
            throw ImportError("The file's first new race is of " + std::to_string(race.year) +
                              ", but your results end in " + std::to_string(held.lastSeason) +
                              ": the season between is missing. Nothing was imported.");
        checkRecord(race);
        plan.races.push_back(std::move(race));
    }
    // Reads championship lines at the field positions for drivers or constructors. Only drivers'
    // records carry a car.
    auto readChampionships = [&](const std::vector<std::string>& lines, bool drivers,
                                 std::vector<ChampionshipEntry>& out) {
        for (const auto& line : lines) {
            const LineFields f = splitrecord(line);
            const ChampionshipFields& fields = drivers ? kDriverChampionshipFields : kTeamChampionshipFields;
            ChampionshipEntry entry;
            entry.season = std::atoi(f[fields.season].c_str());
            entry.races = std::atoi(f[fields.races].c_str());
            entry.champion = f[fields.champion];
            if (drivers) entry.car = f[fields.car];
            entry.wins = std::atoi(f[fields.wins].c_str());
            double points = 0;
            readPlainNumber(f[fields.points], points);
            entry.points = points;
            // Records without a champion are dropped, along with seasons the program already has.
            if (entry.season <= held.embeddedLastSeason || entry.champion.empty())
                continue; // the program's own seasons come with it
            if ((drivers ? held.driverSeasons : held.teamSeasons).contains(entry.season)) continue;
            out.push_back(std::move(entry));
        }
    };
    readChampionships(source.driverChamps, true, plan.driverChampionships);
    readChampionships(source.teamChamps, false, plan.teamChampionships);
    return plan;
}

// ---------------------------------------------------------------- writing

// The file's line ending: the first one it has, CR LF when it has none.
std::string lineEnd(std::string_view bytes) {
    const size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) return "\r\n";
    return lf > 0 && bytes[lf - 1] == '\r' ? "\r\n" : "\n";
}

// An ASCII line has the same bytes in any 8-bit encoding, so it can be spliced into a file that is
// not UTF-8.
bool asciiOnly(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

ImportPlan planImport(const Database& db, const std::string& updateBytes, const std::string& sourceBytes,
                      const std::string& sourceName) {
    // What is held is read from the program's data and the current update file before the source
    // is looked at.
    const UpdateFile update = readUpdateFile(updateBytes);
    const Held held = heldBy(db, update);
    ImportPlan plan;
    // An empty source is refused before its kind is detected.
    if (sourceBytes.empty()) throw ImportError("The file is empty.");
    if (sourceKind(sourceBytes) == SourceKind::UpdateFile) {
        plan = planFromUpdateFile(sourceBytes, held);
    } else {
        std::string database = releaseDatabaseBytes(sourceBytes);
        const sqlite::Database release = openRelease(database);
        plan = planFromRelease(readRelease(release), db, held);
        // Kept so that apply can store the release as the local copy, even when the plan adds
        // nothing.
        plan.releaseDatabase = std::move(database);
    }
    plan.sourceName = sourceName;
    return plan;
}

std::vector<std::string> previewLines(const ImportPlan& plan) {
    std::vector<std::string> lines;
    if (plan.empty()) {
        lines.push_back(nothingToAddText(plan));
        return lines;
    }
    lines.push_back("From the " + plan.sourceKind + " \"" + plan.sourceName + "\":");
    if (!plan.races.empty()) {
        // Singular for one race, plural otherwise.
        lines.push_back(plan.races.size() == 1 ? "1 race to add:"
                                               : std::to_string(plan.races.size()) + " races to add:");
        for (const auto& race : plan.races)
            lines.push_back("  " + dateText(dateKey(race)) + "  " + padtowidth(race.venue, 22) + " " +
                            race.places[0].drivers[0] + " (" + race.places[0].team + ")");
    }
    if (!plan.driverChampionships.empty()) {
        lines.push_back("Drivers' championships to add:");
        for (const auto& c : plan.driverChampionships)
            lines.push_back("  " + std::to_string(c.season) + "  " + c.champion + " (" + c.car + "), " +
                            std::to_string(c.wins) + " wins, " + trimmedDecimals(c.points, 2) + " points");
    }
    if (!plan.teamChampionships.empty()) {
        lines.push_back("Constructors' championships to add:");
        for (const auto& c : plan.teamChampionships)
            lines.push_back("  " + std::to_string(c.season) + "  " + c.champion + ", " + std::to_string(c.wins) +
                            " wins, " + trimmedDecimals(c.points, 2) + " points");
    }
    return lines;
}

std::string nothingToAddText(const ImportPlan& plan) {
    return "Nothing to add: your results already hold every race and championship of the " + plan.sourceKind + " \"" +
           plan.sourceName + "\".";
}

std::string updateBytesWithPlan(const std::string& updateBytes, const ImportPlan& plan) {
    std::vector<std::string> races, drivers, teams;
    for (const auto& race : plan.races) races.push_back(raceLine(race));
    for (const auto& c : plan.driverChampionships) drivers.push_back(driverChampionshipLine(c));
    for (const auto& c : plan.teamChampionships) teams.push_back(teamChampionshipLine(c));

    const UpdateFile current = readUpdateFile(updateBytes);
    // True only when every new line is ASCII, and it stays true when there are no new lines.
    bool added = true;
    for (const auto& line : races) added = added && asciiOnly(line);
    for (const auto& line : drivers) added = added && asciiOnly(line);
    for (const auto& line : teams) added = added && asciiOnly(line);
    // A byte order mark FF FE or FE FF marks the file as UTF-16, whose bytes new lines cannot be
    // spliced into.
    const bool utf16 = updateBytes.size() >= 2 && ((updateBytes[0] == '\xff' && updateBytes[1] == '\xfe') ||
                                                   (updateBytes[0] == '\xfe' && updateBytes[1] == '\xff'));
    // Splicing needs bytes that are not UTF-16 and either ASCII new lines or a file that is
    // already UTF-8.
    const bool plainBytes = !utf16 && (added || isUtf8(updateBytes));
    // Splicing also needs both section markers. Without a file, markers or suitable bytes, the
    // whole file is rebuilt from the parsed records plus the new ones.
    if (updateBytes.empty() || !plainBytes || !current.hadStars || !current.hadPluses) {
        // No file yet, or one whose bytes cannot take the new lines as they stand: the
        // whole file is written as the update editor writes it.
        UpdateFile file = current;
        file.races.insert(file.races.end(), races.begin(), races.end());
        file.driverChamps.insert(file.driverChamps.end(), drivers.begin(), drivers.end());
        file.teamChamps.insert(file.teamChamps.end(), teams.begin(), teams.end());
        return updateFileBytes(file);
    }

    // Splice the new lines into the file's own bytes: each section's new lines after its
    // last record, every byte of the old lines kept.
    const std::string end = lineEnd(updateBytes);
    struct Line {
        std::string_view text; // without its line end
        std::string_view whole;
    };
    std::vector<Line> lines;
    // Each line keeps its whole bytes, line end included, so the output copies old lines
    // unchanged. A last line without LF is kept as it is.
    for (size_t pos = 0; pos < updateBytes.size();) {
        size_t lf = updateBytes.find('\n', pos);
        const size_t stop = lf == std::string::npos ? updateBytes.size() : lf + 1;
        std::string_view whole(updateBytes.data() + pos, stop - pos);
        std::string_view text = whole;
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back({text, whole});
        pos = stop;
    }
    auto isBlankLine = [](std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; };
    // A UTF-8 byte order mark is ignored only when comparing with the markers; its bytes stay in
    // the line.
    auto stripMark = [](std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text; };
    size_t stars = lines.size(), pluses = lines.size();
    // Races sit before the first "***", drivers' championships between it and the first "+++"
    // after it, and constructors' championships after that. A marker not found leaves its index at
    // lines.size().
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view t = stripMark(lines[i].text);
        if (stars == lines.size() && t == "***")
            stars = i;
        else if (stars != lines.size() && pluses == lines.size() && t == "+++")
            pluses = i;
    }
    // Insert after the last non-blank line before `limit` (at `from` when there is none).
    std::map<size_t, std::vector<std::string>*> inserts; // insert after line index (or before 0: SIZE_MAX)
    auto place = [&](size_t from, size_t limit, std::vector<std::string>& add) {
        if (add.empty()) return;
        size_t at = limit;
        while (at > from && isBlankLine(lines[at - 1].text)) --at;
        inserts[at] = &add; // before line `at`
    };
    place(0, stars, races);
    place(stars + 1, pluses, drivers);
    place(pluses + 1, lines.size(), teams);
    std::string out;
    out.reserve(updateBytes.size() + 256 * (races.size() + drivers.size() + teams.size()));
    // The loop runs to lines.size() inclusive, so lines inserted after the last line, such as
    // constructors' championships, are written too.
    for (size_t i = 0; i <= lines.size(); ++i) {
        if (auto it = inserts.find(i); it != inserts.end()) {
            // When the line before had no line end (a last line without LF), one is added first so
            // the new line does not join it.
            if (!out.empty() && out.back() != '\n') out += end;
            for (const auto& line : *it->second) out += line + end;
        }
        if (i < lines.size()) out += lines[i].whole;
    }
    return out;
}

bool applyImport(FileSystem& files, const std::string& programDir, const std::string& updatePath,
                 const std::string& updateBytes, const ImportPlan& plan, std::string& error) {
    // An empty plan writes nothing, not even the safety copy.
    if (plan.empty()) return true;
    const std::string bytes = updateBytesWithPlan(updateBytes, plan);
    // The safety copy is written only when there was an old file, and it is written before the
    // update file, so a failed copy leaves the update file untouched.
    if (!updateBytes.empty()) {
        std::string copyError;
        if (!files.writeCopyAtomic(programDir + kBeforeImportFileName, updateBytes, updatePath, &copyError)) {
            error = std::string("The safety copy \"") + kBeforeImportFileName +
                    "\" could not be written: " + copyError + ". Nothing was imported.";
            return false;
        }
    }
    std::string writeError;
    // When this write fails the old file stands as it was, as the message says. A safety copy
    // written just before is left in place.
    if (!files.writeFileAtomic(updatePath, bytes, &writeError)) {
        error = std::string("The update file \"") + UpdateFile::kName + "\" could not be written: " + writeError +
                ". It is as it was before; nothing was imported.";
        return false;
    }
    return true;
}

} // namespace velmora::import
