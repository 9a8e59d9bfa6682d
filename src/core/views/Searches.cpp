// The fourteen searches: each selects races by one rule and shows them as one page,
// title, summary line and the result block of every race found, in date order.

#include <iterator>
#include <string>
#include <vector>

#include "core/data/RaceRecord.h"
#include "core/text/Characters.h"
#include "core/views/ColouredWriter.h"
#include "core/views/Views.h"

namespace velmora {

namespace {

// Does the team (or the engine) of any of the first `places` places equal `value`?
bool anyTeam(const RaceRecord& race, int places, const std::string& value) {
    // Places count from 0, so 3 covers first to third; sameName decides each match.
    for (int place = 0; place < places; ++place)
        if (sameName(race.team(place), value)) return true;
    return false;
}
bool anyEngine(const RaceRecord& race, int places, const std::string& value) {
    for (int place = 0; place < places; ++place)
        if (sameName(race.engine(place), value)) return true;
    return false;
}
// Do the teams (or the engines) of all of the first `places` places equal `value`?
bool allTeams(const RaceRecord& race, int places, const std::string& value) {
    // Every place must match, so a 1-2 needs the first two places to share the name; a count of 0
    // would give true.
    for (int place = 0; place < places; ++place)
        if (!sameName(race.team(place), value)) return false;
    return true;
}
bool allEngines(const RaceRecord& race, int places, const std::string& value) {
    for (int place = 0; place < places; ++place)
        if (!sameName(race.engine(place), value)) return false;
    return true;
}

// Accepts only plain digits, at most nine, so the int cannot overflow. Empty text, a sign, blanks
// or a longer text give -1, which selects no race; "1998" gives 1998.
int seasonNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// AllRaces ignores the selection; a value outside the enum gives an empty title.
std::string searchTitle(SearchCommand command, const std::string& selection) {
    switch (command) {
    case SearchCommand::DriverWins: return "Displaying race wins only for driver " + selection;
    case SearchCommand::DriverPodiums: return "Displaying all podium finishes for driver " + selection;
    case SearchCommand::TeamWins: return "Displaying race wins only for Team : " + selection;
    case SearchCommand::TeamPodiums: return "Displaying all podium finishes for Team : " + selection;
    case SearchCommand::EngineWins: return "Displaying race wins only for Engine : " + selection;
    case SearchCommand::EnginePodiums: return "Displaying all podium finishes for Engine : " + selection;
    case SearchCommand::CircuitResults: return "Displaying Results for Circuit : " + selection;
    case SearchCommand::VenueResults: return "Displaying Results for Venue : " + selection;
    case SearchCommand::SeasonResults: return "Displaying Results for Season : " + selection;
    case SearchCommand::AllRaces: return "Displaying all race results";
    case SearchCommand::Team12: return "Displaying 1-2 results for " + selection;
    case SearchCommand::Team123: return "Displaying 1-2-3 results for " + selection;
    case SearchCommand::Engine12: return "Displaying 1-2 results for Engine : " + selection;
    case SearchCommand::Engine123: return "Displaying 1-2-3 results for Engine : " + selection;
    }
    return {};
}

// 0, 1 and 7 give the three forms, the last being "There were 7 matching results.".
std::string summaryLine(int count) {
    if (count == 0) return "No matching results found.";
    if (count == 1) return "There was one matching result.";
    return "There were " + std::to_string(count) + " matching results.";
}

// Tests races 1 to RaceList.size() in order, counting each match and appending its result block to
// one work list. Both renditions are then built from that list, so the coloured page is written
// first while the lines are still there.
Page searchPage(const Database& db, SearchCommand command, const std::string& value, const ViewSettings& settings) {
    // Parsed once before the loop; -1 marks text that is not a season.
    const int season = command == SearchCommand::SeasonResults ? seasonNumber(value) : -1;
    auto selected = [&](int n, const RaceRecord& race) {
        switch (command) {
        case SearchCommand::DriverWins: return race.hasDriver(0, value);
        case SearchCommand::DriverPodiums:
            return race.hasDriver(0, value) || race.hasDriver(1, value) || race.hasDriver(2, value);
        case SearchCommand::TeamWins: return sameName(race.team(0), value);
        case SearchCommand::TeamPodiums: return anyTeam(race, 3, value);
        case SearchCommand::EngineWins: return sameName(race.engine(0), value);
        case SearchCommand::EnginePodiums: return anyEngine(race, 3, value);
        case SearchCommand::CircuitResults: return sameName(race.circuit(), value);
        case SearchCommand::VenueResults: return sameName(race.venue(), value);
        case SearchCommand::SeasonResults:
            // RaceSeasonTable is indexed by the race number itself; a race beyond its end is not
            // selected.
            return season >= 0 && static_cast<size_t>(n) < db.RaceSeasonTable.size() &&
                   db.RaceSeasonTable[static_cast<size_t>(n)].season == season;
        case SearchCommand::AllRaces: return true;
        case SearchCommand::Team12: return allTeams(race, 2, value);
        case SearchCommand::Team123: return allTeams(race, 3, value);
        case SearchCommand::Engine12: return allEngines(race, 2, value);
        case SearchCommand::Engine123: return allEngines(race, 3, value);
        }
        return false;
    };

    Page page;
    std::vector<std::string> work;
    const int races = static_cast<int>(db.RaceList.size());
    for (int n = 1; n <= races; ++n) {
        if (!selected(n, RaceRecord(db.race(n)))) continue;
        ++page.count;
        appendResultBlock(work, db, n, settings);
    }

    const std::string title = searchTitle(command, value);
    const std::string summary = summaryLine(page.count);
    // PlainOnly skips the coloured page and ColouredOnly the plain one; any other setting builds
    // both.
    const bool plain = settings.renditions != Renditions::ColouredOnly;
    const bool coloured = settings.renditions != Renditions::PlainOnly;

    if (coloured) {
        // The coloured page first: it copies the blocks (or takes them over when there
        // is no plain page), the plain page then takes them over.
        page.coloured.reserve(work.size() + 3);
        // Title and blank go first in red. The summary is inserted later at index 1, so the
        // coloured page reads title, summary, blank, blocks.
        page.coloured.push_back({title, colour::Red});
        page.coloured.push_back({std::string(), colour::Red});
        // The returned colour is red when no race matched, and otherwise green or navy, depending
        // on how far the last block went.
        const std::uint32_t current = plain ? detail::writeColouredBlocks(work, page.coloured, colour::Red)
                                            : detail::moveColouredBlocks(work, page.coloured, colour::Red);
        switch (command) {
        case SearchCommand::AllRaces: break; // no summary in the coloured page
        // With no match the summary therefore stays red; the insert shifts every line after the
        // title.
        case SearchCommand::Team12:
        case SearchCommand::Team123:
        case SearchCommand::Engine12:
        case SearchCommand::Engine123:
            // These take the colour left in effect by the blocks.
            page.coloured.insert(page.coloured.begin() + 1, ColouredLine{summary, current});
            break;
        default: page.coloured.insert(page.coloured.begin() + 1, ColouredLine{summary, colour::Blue}); break;
        }
    }
    // Coloured only: the plain lines stay empty.
    if (!plain) return page;

    page.plain.reserve(work.size() + 5);
    page.plain.push_back(title);
    // All races has no summary at the top: title, blank, blocks.
    if (command != SearchCommand::AllRaces) page.plain.push_back(summary);
    page.plain.emplace_back();
    // The work lines are still whole here, because with a plain page the coloured one only copied
    // them.
    page.plain.insert(page.plain.end(), std::make_move_iterator(work.begin()), std::make_move_iterator(work.end()));
    if (command == SearchCommand::AllRaces) {
        // All races closes with its summary; with no race at all it follows the title's
        // empty line directly.
        if (page.count > 0) page.plain.emplace_back();
        page.plain.push_back(summary);
    }
    return page;
}

} // namespace velmora
