/*
 * Builds the Database at start-up and on reload: embedded tables load, an update file merges when
 * its first season follows the last embedded one, the lists are checked, then seasons, split
 * races, names and win counts, the season table and record races are derived in that order while
 * the opening text grows. dataSteps holds that sequence. runStartup uses a PreparedStartup made
 * ahead when it is usable and matches the program directory and update path, replaying its
 * recorded statuses and handling the exports at the recorded point; otherwise it runs dataSteps
 * with live progress and messages. searchBoxes turns the lists into drop-down items.
 */
#include "core/data/Startup.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "core/data/ChampionshipRecord.h"
#include "core/data/RaceDataUnit.h"
#include "core/data/RaceRecord.h"
#include "core/data/TextFile.h"
#include "core/data/UpdateFile.h"
#include "core/settings/IniFile.h"
#include "core/text/Characters.h"

namespace velmora {

namespace {

// Progress may be null, as reloadData passes it, and the status is then dropped.
void report(StartupProgress* progress, const char* text, int percent) {
    if (progress) progress->status(text, percent);
}

// Pads on the left with blanks up to width and never cuts: 976 at width 10 gives seven blanks and
// then 976, so the counts on the opening screen line up.
std::string rightAligned(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return digits;
}

// Assigns rather than appends, so it discards any earlier lines and must come before the steps
// that append their counts.
void openingHead(std::vector<std::string>& text) {
    text = {
        "VELMORA " VELMORA_VERSION_TEXT,
        "====================================================",
        "",
        "Contains the 1-2-3 positions for all the World Championship Races.",
        "",
        "  Note: Although F1 rules were formulated in 1947 and the first races under their specifications were "
        "held in 1948, these were not World Championship races. The first World Championship race held to F1 "
        "specifications was Silverstone in the UK, in 1950. The original rules were that the engine size be "
        "limited to 1.5 litres for those with a compressor (supercharger or turbocharger) or 4.5 litres for "
        "normally aspirated engines. The early rules with not concerned with safety issues, which first made "
        "their appearance during 1961 when, for example, helmets and overalls were made obligatory!",
        "",
        "  The 1952 and 1953 Seasons were run under Formula 2 Rules and Regulations, but are considered by many "
        "as being included in the Formula 1 World Championship data, and that policy is followed herein.",
        "",
        "Race data analysis :",
        "",
    };
}

void openingInstructions(std::vector<std::string>& text, const std::vector<std::string>* more) {
    const char* lines[] = {
        "",
        "----------------------------------------------------------------",
        "",
        "  To interrogate the database, select a driver in the drop-down box in the 'Driver' settings panel on "
        "the right-hand side, and click on the button 'Wins Only' to display the 1-2-3 result of all the races "
        "that the driver won. To display all the podiums that driver achieved, click the button 'Podiums'. To "
        "display a career summary for the driver, click the button 'Career'. When you select a new driver, the "
        "display automatically shows the last selection for that driver.",
        "",
        "  Similar buttons in the 'Teams' and 'Engines' settings panels will perform the same function for the "
        "team or engine selected in the relevant drop-down box. Instead of a career button, there are buttons "
        "which will allow you to list all those race results where the team or engine finished in the top two "
        "places, or the top three places. In the early days, teams often entered 3 or more cars in a race.",
        "",
        "  In the 'Circuits' and 'Venues' settings panel, simply select the circuit or venue to display all the "
        "1-2-3 results at the chosen location.",
        "",
        "  In the 'Season' settings panel, choose the season year to display the 1-2-3 results for that year. "
        "The buttons marked 'First' and 'Last' will display the results of the first and last seasons "
        "respectively. The up and down arrows allow you move later (up) or earlier (down) through successive "
        "seasons.",
        "",
        "  In the 'Championship' setting panel, click the button 'All Races' to display the 1-2-3 result of "
        "every race in the data base period. Click the 'Race Win Tables' to display the table of wins for the "
        "drivers, the teams, and the engines for the whole database. Click the button 'Championship Tables' to "
        "display the driver and constructor championship winners for the whole database. Click the 'Specials' "
        "button to display some race results of special interest.",
        "",
        "  With the Race Win Tables displayed, double clicking a driver name in the Driver Win table will "
        "transfer that name to the driver search drop-down box so that you can then quickly view data for the "
        "driver. Double clicking a team in the Team Win table, or an engine in the Engine Win table, will do the "
        "same thing.",
        "",
        "  The settings in the search drop-down boxes are retained on program closure and reloaded when the "
        "program is next launched.",
        "",
        "  Race results are displayed with the first line carrying the Championship race number (e.g. #833) and "
        "the season race number (e.g. 2010-13)in square brackets, followed by the day and date, the circuit and "
        "venue, and the race distance in miles and kilometres. Each of the first three finishers is displayed by "
        "driver name and team-engine, with the winner's speed shown in mph and kph. If a comment has been "
        "entered for that race, it will displayed underneath the results. Please note that distances and speeds "
        "may be subject to rounding errors during conversion between units and record sources and are "
        "therefore only approximate.",
        "",
        "  You can set some Preferences for the application by selecting \"File\" > \"Preferences\". This opens "
        "a new window in which you can change the amount of data that is displayed, and the colours of the "
        "display screens.",
    };
    // The fixed lines follow the count lines; extra lines, when given, come after one blank line,
    // and the version line always closes the text.
    for (const char* line : lines) text.emplace_back(line);
    if (more) {
        text.emplace_back("");
        for (const auto& line : *more) text.push_back(line);
    }
    text.emplace_back("");
    text.emplace_back("  Velmora " VELMORA_VERSION_TEXT
                      " - race data compiled from F1DB (CC BY 4.0). Enjoy the racing history!");
}

// Races whose season cannot be read each get a box of their own up to this many; the
// rest are counted in one more box, so that a file of many bad lines stays usable.
constexpr int kDataErrorBoxes = 5;

// The message for race n: its race number and, for a race of the update file, the line
// of that file it came from (the file's race lines come first, one per race).
std::string dataErrorText(const Database& db, size_t n) {
    std::string text = "Data error in race result file line " + std::to_string(n);
    if (db.embeddedRaceCount > 0 && n > static_cast<size_t>(db.embeddedRaceCount))
        text += " (line " + std::to_string(n - static_cast<size_t>(db.embeddedRaceCount)) + " of " + UpdateFile::kName +
                ")";
    return text;
}

std::string moreDataErrorsText(int more) {
    // Covers the races beyond the first kDataErrorBoxes; more = 1 gives "1 more race".
    return "Data error in race result file: " + std::to_string(more) + " more race" + (more == 1 ? "" : "s") +
           " whose season cannot be read (only the first " + std::to_string(kDataErrorBoxes) +
           " are shown one by one).";
}

// The warning for a file beside the program that is there but cannot be read.
std::string unreadableFileText(const std::string& path, const std::string& why, const char* without) {
    return "The file " + path + " cannot be read (" + why + ").\n\nVelmora carries on " + without + ".";
}
constexpr const char* kWithoutUpdates = "with its built-in data";
constexpr const char* kWithoutMore = "without the extra instructions";

// Seasons step. Returns false after a fatal data error.
bool seasonsStep(Database& db, MessageBoxes& messages) {
    // Seasons go in as decimal text, so repeated seasons collapse to one entry each.
    StringList seasons(StringList::Mode::SortedUnique);
    int bad = 0;
    for (size_t n = 0; n < db.RaceList.size(); ++n) {
        const std::string& record = db.RaceList[n];
        // The season is read from the date, the record's first field, up to the first '|'.
        std::string_view date(record);
        date = date.substr(0, date.find('|'));
        int season = raceSeason(date);
        if (season < 0) {
            // Every unreadable race counts toward bad, but only the first kDataErrorBoxes get a
            // box of their own; the scan still covers all races.
            if (++bad <= kDataErrorBoxes) messages.show(MessageKind::Warning, dataErrorText(db, n + 1));
            continue;
        }
        seasons.add(std::to_string(season));
    }
    if (bad > kDataErrorBoxes) messages.show(MessageKind::Warning, moreDataErrorsText(bad - kDataErrorBoxes));
    // Any unreadable season is fatal once its boxes are shown; an empty race list also fails here,
    // without a message.
    if (bad > 0) return false;
    if (seasons.empty()) return false;
    // These lines are appended before the missing-year check, so a run that fails that check
    // already has them in its opening text but stops.
    db.openingText.push_back("  Years covered : " + seasons.front() + " to " + seasons.back());
    if (db.updateMerged) db.openingText.emplace_back("        Update file with partial season results included.");
    db.FirstSeason = std::stoi(seasons.front());
    db.LastSeason = std::stoi(seasons.back());
    // RaceCount fixes the range 1 to RaceCount that the later steps and Database::race use, so it
    // must be set before those steps run.
    db.RaceCount = static_cast<int>(db.RaceList.size());
    db.firstButtonCaption = "First - " + seasons.front();
    db.lastButtonCaption = "Last - " + seasons.back();
    db.SeasonList.clear();
    for (const auto& s : seasons) db.SeasonList.add(s);
    // For example, seasons 1950 to 1960 span 11 years; if only 10 distinct seasons were read, a
    // year in between has no race and start-up stops.
    int seasonCount = db.LastSeason - db.FirstSeason + 1;
    db.openingText.emplace_back("");
    db.openingText.push_back(rightAligned(seasonCount, 10) + " Seasons.");
    // Seasons are compared as numbers: "999" and "1000" both count, whatever their text order.
    if (static_cast<int>(seasons.size()) != seasonCount) {
        messages.show(MessageKind::Warning, "Data error in race result file, missing year");
        return false;
    }
    db.openingText.push_back(rightAligned(db.RaceCount, 10) + " Races.");
    return true;
}

// Adds lines to a list, passing over at once a line added before: a SortedUnique list
// refuses it anyway (it holds that line or one equal to it but for case), after a
// search that costs more than the look-up here. The names of every race go through it.
class ListAdder {
public:
    // added_ holds exact text, so a spelling that differs only by case passes it and reaches the
    // list, which then decides; lists in other modes take every line.
    explicit ListAdder(StringList& list) : list_(list) {}
    void add(const std::string& line) {
        if (list_.mode() == StringList::Mode::SortedUnique && !added_.insert(line).second) return;
        list_.add(line);
    }

private:
    StringList& list_;
    std::unordered_set<std::string> added_;
};

// Index place*2 counts drives in that place alone and place*2+1 drives shared with another driver:
// 0 and 1 are first place, 2 and 3 second, 4 and 5 third.
struct PlaceCounts {
    std::array<int, 6> c{}; // sole/shared wins, seconds, thirds
};

// Needs RaceCount from seasonsStep and the split races from splitRaces. One pass over the races
// fills local lists (stored driver names, podium names, winning teams and engines) and the count
// maps; the Database's name lists, win lists and exports are then built from them.
void namesAndCounts(Database& db, StartupProgress* progress, std::vector<ExportFile>* exports) {
    db.DriverList.clear();
    db.DriverList.setMode(StringList::Mode::SortedUnique);
    db.TeamList.clear();
    db.EngineList.clear();
    db.CircuitList.clear();
    db.VenueList.clear();

    StringList drivers(StringList::Mode::SortedUnique);
    StringList winners(StringList::Mode::SortedUnique), winningEngines(StringList::Mode::SortedUnique);
    StringList podiumDrivers(StringList::Mode::SortedUnique);
    // Counts are kept by the case-folded name, so that every spelling of a name the
    // lists hold once ("lewis hamilton" and "Lewis Hamilton") counts for it.
    std::unordered_map<std::string, PlaceCounts> counts;
    std::unordered_map<std::string, int> teamWins, engineWins;

    ListAdder driverNames(drivers), teamNames(db.TeamList), engineNames(db.EngineList), circuitNames(db.CircuitList),
        venueNames(db.VenueList), podiumNames(podiumDrivers), winnerNames(winners), winningEngineNames(winningEngines);
    for (int n = 1; n <= db.RaceCount; ++n) {
        const RaceRecord race(db.race(n));
        for (int place = 0; place < kPlaceCount; ++place) {
            // All three driver slots are added, including the empty ones of an unshared car; those
            // blanks are removed from the lists further down.
            for (int k = 0; k < kDriversPerCar; ++k) driverNames.add(race.driver(place, k));
            teamNames.add(race.team(place));
            engineNames.add(race.engine(place));
        }
        circuitNames.add(race.circuit());
        venueNames.add(race.venue());

        for (int place = 0; place < kPlaceCount; ++place) {
            const std::string& first = race.driver(place, 0);
            const std::string& second = race.driver(place, 1);
            const std::string& third = race.driver(place, 2);
            podiumNames.add(first);
            if (!second.empty()) podiumNames.add(second);
            if (!third.empty()) podiumNames.add(third);
            // The first driver counts as sole when the second slot is empty and as shared
            // otherwise; for example, a shared second place adds to index 3 for each of its
            // drivers.
            counts[foldCase(first)].c[static_cast<size_t>(place * 2 + (second.empty() ? 0 : 1))]++;
            if (!second.empty()) counts[foldCase(second)].c[static_cast<size_t>(place * 2 + 1)]++;
            // A third driver who repeats the second's name, ignoring case, is not counted twice
            // for the same car.
            if (!third.empty() && !sameName(third, second))
                counts[foldCase(third)].c[static_cast<size_t>(place * 2 + 1)]++;
        }
        // Only the winning car's team and engine enter the win lists and the win counts.
        winnerNames.add(race.team(0));
        winningEngineNames.add(race.engine(0));
        teamWins[foldCase(race.team(0))]++;
        engineWins[foldCase(race.engine(0))]++;
    }
    // Blank names from empty slots and fields are dropped so that neither the drop-down boxes nor
    // the driver count show them; only entries at the front of each list are checked.
    for (StringList* list : {&drivers, &db.TeamList, &db.EngineList, &db.CircuitList, &db.VenueList})
        while (!list->empty() && list->front().empty()) list->eraseFront();

    db.openingText.push_back(rightAligned(static_cast<long long>(drivers.size()), 10) + " Drivers.");
    report(progress, "Setting up drivers...", 30);

    // Each entry is the display form, a '|', then the stored form, which driverDisplay and
    // driverStored split again; because the display form leads, it sets the sort.
    for (const auto& name : drivers) db.DriverList.add(displayForm(name) + "|" + name);

    // The exports are taken after the blanks are stripped and DriverList is built, and they must
    // be complete before exportsReady runs.
    if (exports) {
        exports->push_back({"Drivers.TXT", db.DriverList.lines()});
        exports->push_back({"teams.TXT", db.TeamList.lines()});
        exports->push_back({"engines.TXT", db.EngineList.lines()});
        exports->push_back({"circuits.TXT", db.CircuitList.lines()});
        exports->push_back({"venues.TXT", db.VenueList.lines()});
    }

    // Every key of this run uses this one width, derived from the race count.
    const int digits = winCountDigits(db.RaceCount);
    db.DriverWinList.clear();
    for (const auto& name : podiumDrivers) {
        if (name.empty()) continue;
        // Looked up by the case-folded name, the way the counts were stored, so every spelling of
        // a podium name reads the same counts.
        const auto& c = counts[foldCase(name)].c;
        std::string key;
        key.reserve(static_cast<size_t>(6 * digits + 1) + name.size());
        // At width 4, the counts 3, 1, 0, 2, 5, 0 give the key 000300010000000200050000, which is
        // followed by '|' and the name.
        for (int value : c) key += winCountKey(value, digits);
        db.DriverWinList.add(key + "|" + name);
    }
    if (exports) exports->push_back({"DriverWins.TXT", db.DriverWinList.lines()});

    report(progress, "Setting up teams...", 40);
    db.TeamWinList.clear();
    // Each winning team gets "count|team", with the count padded to the same width as the driver
    // keys.
    for (const auto& team : winners) db.TeamWinList.add(winCountKey(teamWins[foldCase(team)], digits) + "|" + team);
    if (exports) exports->push_back({"TeamWins.TXT", db.TeamWinList.lines()});

    report(progress, "Setting up engines...", 50);
    db.EngineWinList.clear();
    for (const auto& engine : winningEngines)
        db.EngineWinList.add(winCountKey(engineWins[foldCase(engine)], digits) + "|" + engine);
    if (exports) exports->push_back({"EngineWins.TXT", db.EngineWinList.lines()});

    // These count lines follow the driver count that was appended earlier.
    db.openingText.push_back(rightAligned(static_cast<long long>(db.TeamList.size()), 10) + " Teams.");
    db.openingText.push_back(rightAligned(static_cast<long long>(db.EngineList.size()), 10) + " Engines.");
    db.openingText.push_back(rightAligned(static_cast<long long>(db.CircuitList.size()), 10) + " Circuits.");
    db.openingText.push_back(rightAligned(static_cast<long long>(db.VenueList.size()), 10) + " Venues.");
}

// Entry n pairs race n with its season and its number within that season, restarting at 1 whenever
// a race's season differs from the one before it. This relies on date order keeping each season's
// races together: seven races of one season get 1 to 7, and the next race gets 1 again.
void seasonTable(Database& db) {
    db.RaceSeasonTable.assign(static_cast<size_t>(db.RaceCount) + 1, RaceSeasonEntry{});
    int current = -1;
    int number = 0;
    for (int n = 1; n <= db.RaceCount; ++n) {
        // seasonsStep has already stopped start-up for any race whose season does not read.
        int season = raceSeason(RaceRecord(db.race(n)).date());
        if (season != current) {
            number = 0;
            current = season;
        }
        ++number;
        db.RaceSeasonTable[static_cast<size_t>(n)] = {season, number};
    }
}

void statistics(Database& db) {
    // Shortest and slowest start at 1000, so only values below 1000 can set them; the comparisons
    // are strict, so a tie keeps the earlier race.
    double longest = 0, shortest = 1000, fastest = 0, slowest = 1000;
    db.LongestRace = db.ShortestRace = db.FastestRace = db.SlowestRace = 0;
    for (int n = 1; n <= db.RaceCount; ++n) {
        const RaceRecord race(db.race(n));
        double distance = 0, speed = 0;
        // A field that does not read as a number takes no part in its record.
        if (readPlainNumber(race.distance(), distance)) {
            // Races at a circuit named Indianapolis, in any case, are left out of the longest race
            // only.
            if (distance > longest && !sameName(race.circuit(), "Indianapolis")) {
                longest = distance;
                db.LongestRace = n;
            }
            if (distance < shortest) {
                shortest = distance;
                db.ShortestRace = n;
            }
        }
        if (readPlainNumber(race.speed(), speed)) {
            if (speed > fastest) {
                fastest = speed;
                db.FastestRace = n;
            }
            if (speed < slowest) {
                slowest = speed;
                db.SlowestRace = n;
            }
        }
    }
    // These two are fixed race numbers rather than values derived from the records; the youngest
    // one depends only on whether LastSeason reaches 2016.
    db.YoungestWinnerRace = db.LastSeason >= 2016 ? 940 : 799;
    db.OldestWinnerRace = 11;
}

} // namespace

// Merges only when the file's first race falls in the season right after the last race already in
// RaceList: if the embedded races end in season Y, the file must start in Y+1; otherwise nothing
// is added and the call returns false. It must follow fillEmbeddedTables.
bool mergeUpdateFile(Database& db, const UpdateFile& file) {
    if (file.races.empty()) return false;
    std::string_view firstDate(file.races.front());
    firstDate = firstDate.substr(0, firstDate.find('|'));
    int firstSeason = raceSeason(firstDate);
    // The first 10 characters of the last record are its dd/mm/yyyy date.
    int lastEmbedded = db.RaceList.empty() ? -1 : raceSeason(std::string_view(db.RaceList.back()).substr(0, 10));
    // A file whose first line carries no readable season (one that begins with "***",
    // say) is ignored like a file of another season.
    if (firstSeason < 0 || lastEmbedded < 0 || firstSeason != lastEmbedded + 1) return false;

    for (const auto& line : file.races) {
        LineFields f = splitrecord(line);
        // Field 21 moves into CommentList so that RaceList and CommentList stay parallel, with one
        // comment per race.
        db.RaceList.add(joinrecord(f, race_field::Count)); // the comment has a list of its own
        db.CommentList.add(f[race_field::Comment]);
    }
    // Championship lines are rejoined at their kind's field count; because the lists are
    // SortedUnique, they refuse lines they already hold.
    for (const auto& line : file.driverChamps)
        db.DriverChampList.add(joinrecord(splitrecord(line), kDriverChampionshipFields.count));
    for (const auto& line : file.teamChamps)
        db.TeamChampList.add(joinrecord(splitrecord(line), kTeamChampionshipFields.count));
    return true;
}

bool mergeUpdateLines(Database& db, const std::vector<std::string>& lines) {
    return mergeUpdateFile(db, updateFileFromLines(lines));
}

// An empty result means every check passed; each failed check appends its own message. The
// championship check requires the drivers' list to hold exactly eight entries more than the
// constructors' list.
std::string integrityReport(const Database& db) {
    std::string report;
    if (db.RaceList.empty()) report += "System Error : No Race Result data file found.\n";
    if (db.DriverChampList.empty()) report += "\nSystem Error : No Driver Championship data file found.\n";
    if (db.TeamChampList.empty()) report += "\nSystem Error : No Team Championship data file found.\n";
    if (static_cast<long>(db.DriverChampList.size()) - static_cast<long>(db.TeamChampList.size()) != 8)
        report += "\nSystem Error : Missing Driver or Team Championship entry.\n";
    if (db.CommentList.size() != db.RaceList.size())
        report += "System Error : The number of comments does not match the number of races.\n\n"
                  "This is usually the result of adding race results and not comments during an update.\n";
    return report;
}

// Runs the derivation steps, in the same order as dataSteps, on lists that are already filled,
// without the integrity check, the opening head or the instructions. It returns false only when
// seasonsStep does.
bool deriveLists(Database& db, MessageBoxes& messages, StartupProgress* progress,
                 std::vector<ExportFile>* exportFiles) {
    if (!seasonsStep(db, messages)) return false;
    db.splitRaces();
    namesAndCounts(db, progress, exportFiles);
    seasonTable(db);
    statistics(db);
    return true;
}

namespace {

// The data steps of the start-up, from the built-in tables to the statistics, for the
// program directory `programDir` (its update file at `updatePath`). `exportsReady` runs
// once the export files' contents are in `exports`. Returns false after a fatal data
// error, whose message has been shown.
bool dataSteps(Database& db, FileSystem& files, MessageBoxes& messages, StartupProgress* progress,
               const std::string& programDir, const std::string& updatePath, std::vector<ExportFile>& exports,
               const std::function<void()>& exportsReady) {
    // fillEmbeddedTables appends the races, so RaceList is emptied first.
    db.RaceList.clear();
    fillEmbeddedTables(db);
    // Recorded before the update merge, so that dataErrorText can tell embedded races from races
    // of the update file.
    db.embeddedRaceCount = static_cast<int>(db.RaceList.size());
    if (!db.RaceList.empty()) db.embeddedLastSeason = raceSeason(std::string_view(db.RaceList.back()).substr(0, 10));

    // The update file.
    if (files.exists(updatePath)) {
        report(progress, "Analysing Updater File", 10);
        std::string error;
        // A file that cannot be read is reported and passed over; a readable file of the wrong
        // season is passed over silently, leaving updateMerged false.
        if (auto bytes = files.readFile(updatePath, &error))
            db.updateMerged = mergeUpdateFile(db, readUpdateFile(*bytes));
        else
            messages.show(MessageKind::Warning, unreadableFileText(updatePath, error, kWithoutUpdates));
    } else if (auto what = files.notAFile(updatePath)) {
        // When nothing usable exists at the path but notAFile gives a reason, that reason is shown
        // and start-up continues with the built-in data.
        messages.show(MessageKind::Warning, unreadableFileText(updatePath, *what, kWithoutUpdates));
    }

    report(progress, "Setting up data lists...", 20);
    // Checked after the merge so that the merged lists are judged; any problem found here is
    // fatal.
    std::string problems = integrityReport(db);
    if (!problems.empty()) {
        messages.show(MessageKind::Warning, "Checking data integrity...\n\n" + problems +
                                                "\n\nMissing or incomplete Data files, cannot continue.");
        return false;
    }

    // The head goes in before seasonsStep so that the season and count lines follow it.
    openingHead(db.openingText);
    if (!seasonsStep(db, messages)) return false;
    db.splitRaces();
    namesAndCounts(db, progress, &exports);
    // Fires as soon as namesAndCounts has filled exports; runStartup writes the files at this
    // point, and prepareDataFor records how many statuses came before it.
    exportsReady();

    report(progress, "Doing instructions...", 60);
    std::vector<std::string> more;
    bool haveMore = false;
    // Searched for by name in the program directory, without regard to case.
    const std::string morePath = findFileIgnoringCase(files, programDir, "moreinstructions.txt");
    if (files.exists(morePath)) {
        std::string error;
        if (auto bytes = files.readFile(morePath, &error)) {
            more = splitLines(decodeText(*bytes));
            haveMore = true;
        } else {
            messages.show(MessageKind::Warning, unreadableFileText(morePath, error, kWithoutMore));
        }
    } else if (auto what = files.notAFile(morePath)) {
        messages.show(MessageKind::Warning, unreadableFileText(morePath, *what, kWithoutMore));
    }
    // The extra lines are passed only when the file was actually read.
    openingInstructions(db.openingText, haveMore ? &more : nullptr);

    report(progress, "Doing seasons...", 70);
    // Both steps read the split races and the RaceCount set above; statistics also reads
    // LastSeason.
    seasonTable(db);
    report(progress, "Calculating statistics...", 80);
    statistics(db);
    return true;
}

// Keeps what the steps ahead of time report, to be shown when they are taken.
class RecordedProgress : public StartupProgress {
public:
    explicit RecordedProgress(PreparedStartup& prepared) : prepared_(prepared) {}
    // Each status is kept with its percent, in call order, for runStartup to replay.
    void status(const std::string& text, int percent) override { prepared_.statuses.emplace_back(text, percent); }

private:
    PreparedStartup& prepared_;
};

// Any message makes the steps ahead of time unusable: start-up does them again itself,
// with the message in its place.
class RecordedMessages : public MessageBoxes {
public:
    // Every box answers Ok without being shown, and the flag makes the prepared result unusable.
    Button show(MessageKind, const std::string&, Buttons) override {
        shown = true;
        return Button::Ok;
    }
    bool shown = false;
};

// Writes the export files into `dir`; returns those that could not be written, each
// with the reason.
std::vector<std::string> writeExportFiles(FileSystem& files, const std::string& dir,
                                          const std::vector<ExportFile>& exports) {
    std::vector<std::string> failed;
    for (const auto& file : exports) {
        std::string error;
        // Each list is written joined with CR LF; one failure does not stop the remaining files.
        if (!files.writeListFile(dir + file.name, joinLinesCrlf(file.lines), &error))
            failed.push_back(file.name + " (" + error + ")");
    }
    return failed;
}

void warnExportFailures(MessageBoxes& messages, const std::string& dir, const std::vector<std::string>& failed) {
    if (failed.empty()) return;
    // All failures go into a single warning box, one per line.
    std::string text = "These lists could not be written to " + dir + ":\n";
    for (const auto& f : failed) text += "\n    " + f;
    messages.show(MessageKind::Warning, text);
}

// Runs the data steps with recording progress and messages, so nothing reaches the screen.
// exportsAt becomes the number of statuses reported before the export contents were ready. The
// Database is handed over only when every step succeeded without a message; otherwise db stays
// empty and runStartup does the work itself.
PreparedStartup prepareDataFor(FileSystem& files, const std::string& programDir) {
    PreparedStartup prepared;
    prepared.programDir = programDir;
    prepared.updatePath = findFileIgnoringCase(files, prepared.programDir, UpdateFile::kName);
    auto db = std::make_unique<Database>();
    RecordedProgress progress(prepared);
    RecordedMessages messages;
    const bool ok = dataSteps(*db, files, messages, &progress, prepared.programDir, prepared.updatePath,
                              prepared.exports, [&prepared] { prepared.exportsAt = prepared.statuses.size(); });
    prepared.usable = ok && !messages.shown;
    if (prepared.usable) prepared.db = std::move(db);
    return prepared;
}

} // namespace

PreparedStartup prepareStartupData(FileSystem& files, const std::string& currentDir) {
    // Prepares the data for the directory that programDirectoryFor gives, without resolving the
    // settings location or writing the exports.
    return prepareDataFor(files, programDirectoryFor(currentDir));
}

PreparedStartup prepareStartup(FileSystem& files, IniStore& ini, const Clock& clock, const std::string& currentDir,
                               const std::function<void(const PreparedLocation&)>& located) {
    // The location is resolved and the launch recorded first, then handed to located before the
    // slower data steps begin.
    PreparedLocation where{currentDir, resolveSettingsLocation(currentDir, ini, files, clock)};
    where.launchRecorded = recordLaunch(ini, where.location.settingsFile, clock);
    if (located) located(where);
    PreparedStartup prepared = prepareDataFor(files, where.location.programDir);
    // Exports are written ahead only for usable data; their failures are kept, since no box can be
    // shown yet, and runStartup reports them at the replay point.
    if (prepared.usable) {
        prepared.exportFailures = writeExportFiles(files, prepared.programDir, prepared.exports);
        prepared.exportsWritten = true;
    }
    return prepared;
}

StartupResult runStartup(const StartupEnvironment& env) {
    StartupResult result;
    FileSystem& files = *env.files;
    IniStore& ini = *env.ini;
    MessageBoxes& messages = *env.messages;
    StartupProgress* progress = env.progress;

    // Settings location, write test and the first reading of the options.
    std::optional<PreparedLocation> ahead;
    if (env.preparedLocation) ahead = env.preparedLocation();
    // A location prepared for a different current directory is discarded and resolved again.
    if (ahead && ahead->currentDir != env.currentDir) ahead.reset();
    const SettingsLocation where =
        ahead ? ahead->location : resolveSettingsLocation(env.currentDir, ini, files, *env.clock);
    Settings& settings = result.settings;
    settings.programDir = where.programDir;
    settings.settingsFile = where.settingsFile;
    settings.usingFallback = where.usingFallback;
    settings.options = readOptionsOnly(ini, settings.settingsFile);
    const std::string updatePath = findFileIgnoringCase(files, settings.programDir, UpdateFile::kName);
    // Temporary files that a save cut short by a crash left behind.
    files.removeLeftovers(settings.programDir);
    files.removeLeftovers(settings.settingsFile);
    files.removeLeftovers(updatePath);

    if (progress) progress->begin(settings.showSplash());
    report(progress, "Setting up application...", 0);

    // When the prepared location already recorded this launch, Written keeps it from being
    // recorded a second time.
    readStartupSettings(ini, settings, env.screenWidth, env.screenHeight, *env.clock, nullptr,
                        ahead && ahead->launchRecorded ? LastLaunch::Written : LastLaunch::Write);
    if (progress) progress->settingsRead(settings);

    report(progress, "Arranging Data Lists...", 10);
    report(progress, "Reading Data...", 20);
    std::vector<ExportFile> exports;
    auto writeExports = [&] {
        warnExportFailures(messages, settings.programDir, writeExportFiles(files, settings.programDir, exports));
    };
    std::unique_ptr<Database> db;
    PreparedStartup prepared;
    if (env.prepared) prepared = env.prepared();
    // Prepared data is used only when it was made for the same program directory and the same
    // update file path; otherwise the steps run here with live progress and messages.
    if (prepared.usable && prepared.db && prepared.programDir == settings.programDir &&
        prepared.updatePath == updatePath) {
        // Done ahead for this program directory: what the steps reported is shown in
        // its order, the export files written where they were ready.
        db = std::move(prepared.db);
        exports = std::move(prepared.exports);
        // The index runs one past the last status so that exports ready after the final status are
        // still handled. With an update file, five statuses come before the exports, so exportsAt
        // is 5: statuses 0 to 4 are reported, the exports are handled, then statuses 5 to 7
        // follow.
        for (size_t i = 0; i <= prepared.statuses.size(); ++i) {
            if (i == prepared.exportsAt) {
                if (prepared.exportsWritten)
                    warnExportFailures(messages, settings.programDir, prepared.exportFailures);
                else
                    writeExports();
            }
            if (i < prepared.statuses.size())
                report(progress, prepared.statuses[i].first.c_str(), prepared.statuses[i].second);
        }
    } else {
        db = std::make_unique<Database>();
        // On a fatal data error the result is returned with no Database; its message has already
        // been shown.
        if (!dataSteps(*db, files, messages, progress, settings.programDir, updatePath, exports, writeExports))
            return result;
    }
    report(progress, "Populating search lists...", 90);

    // The boxes are filled after the splash option and before end(), from whichever Database was
    // taken or built above.
    result.boxes = searchBoxes(*db, settings);

    if (progress && progress->doNotShowAgain()) settings.setOption(Option::Splash, false);
    if (progress) progress->end();

    result.db = std::move(db);
    result.ok = true;
    return result;
}

// Box 0 shows the display form of each DriverList entry and the other boxes show their entries as
// they stand; each box's selection comes from its saved search setting, checked against its item
// count by savedSearchIndex.
SearchBoxes searchBoxes(const Database& db, const Settings& settings) {
    SearchBoxes boxes;
    const StringList* lists[kSearchBoxCount] = {&db.DriverList,  &db.TeamList,  &db.EngineList,
                                                &db.CircuitList, &db.VenueList, &db.SeasonList};
    for (int b = 0; b < kSearchBoxCount; ++b) {
        auto& items = boxes.items[static_cast<size_t>(b)];
        for (size_t i = 0; i < lists[b]->size(); ++i) items.push_back(b == 0 ? db.driverDisplay(i) : (*lists[b])[i]);
        boxes.selected[static_cast<size_t>(b)] =
            savedSearchIndex(settings.search[static_cast<size_t>(b)], static_cast<int>(items.size()));
    }
    return boxes;
}

// Rebuilds the whole Database from the files with no progress, writing the exports when they are
// ready. On failure the result holds no Database, and the caller's settings are not copied into
// it.
StartupResult reloadData(FileSystem& files, MessageBoxes& messages, const Settings& settings) {
    StartupResult result;
    auto db = std::make_unique<Database>();
    const std::string updatePath = findFileIgnoringCase(files, settings.programDir, UpdateFile::kName);
    std::vector<ExportFile> exports;
    auto writeExports = [&] {
        warnExportFailures(messages, settings.programDir, writeExportFiles(files, settings.programDir, exports));
    };
    if (!dataSteps(*db, files, messages, nullptr, settings.programDir, updatePath, exports, writeExports))
        return result;
    result.settings = settings;
    result.boxes = searchBoxes(*db, settings);
    result.db = std::move(db);
    result.ok = true;
    return result;
}

} // namespace velmora
