/*
 * Works out each race's facts, as sentences in the comment writer's fact-table wording, by walking
 * the release's races in order and keeping running counts of wins and podiums by driver, team and
 * engine. Because the counts are cumulative, every milestone, record or first is judged against
 * the races before it. The constructor stores one list of fact texts per race, in the same order
 * as release.races, and collects the names of sole winners. comment() later parses a race's list
 * back into kinds and hands it to the comment writer.
 */
#include "core/import/Comments.h"

#include <map>

#include "core/import/CommentWriter.h"

namespace velmora::import {

namespace {

// A driver's milestones are every tenth win and every 25th, so 10, 20, 25, 30, 40, 50 and so on.
bool driverMilestone(int wins) { return wins % 10 == 0 || wins % 25 == 0; }
bool makerMilestone(int wins) { return wins % 50 == 0; }

// Whole years between two "YYYY-MM-DD" dates.
int yearsBetween(const std::string& from, const std::string& to) {
    if (from.size() < 10 || to.size() < 10) return 0;
    int years = std::stoi(to.substr(0, 4)) - std::stoi(from.substr(0, 4));
    if (to.substr(5, 5) < from.substr(5, 5)) --years;
    return years;
}

} // namespace

RaceFacts::RaceFacts(const Release& release, NameOf driver, NameOf team, NameOf engine) {
    std::map<std::string, int> driverWins, teamWins, engineWins, podiums;
    std::map<std::string, std::string> winnerNames; // for the record of wins: id -> name
    int youngestDays = 0;
    bool anyWinner = false;
    facts_.reserve(release.races.size());
    for (const auto& race : release.races) {
        std::vector<std::string> f;
        // places is a fixed array of three, so places[0] always exists, but its drivers list is
        // empty when no winner was read.
        const ReleasePlace& first = race.places[0];
        const bool shared = first.drivers.size() > 1;
        // Every win counts for the team and engine, and for each driver of a shared car.
        if (!first.drivers.empty()) {
            for (size_t k = 1; k < first.drivers.size(); ++k) ++driverWins[first.drivers[k]];
            const int teamCount = ++teamWins[first.constructor];
            const int engineCount = ++engineWins[first.engine];
            if (!shared) {
                const std::string T = team(first.constructor), E = engine(first.engine);
                const std::string& id = first.drivers[0];
                const std::string W = driver(id);
                winners_.insert(W);
                const int wins = ++driverWins[id];
                if (wins == 1)
                    f.push_back("first win for " + W);
                else if (driverMilestone(wins))
                    f.push_back(comments::ordinalNumber(wins) + " win for " + W);
                if (teamCount == 1)
                    f.push_back("first win for the team " + T);
                else if (makerMilestone(teamCount))
                    f.push_back(comments::ordinalNumber(teamCount) + " win for the team " + T);
                if (E != T) {
                    if (engineCount == 1)
                        f.push_back("first win for " + E + " engines");
                    else if (makerMilestone(engineCount))
                        f.push_back(comments::ordinalNumber(engineCount) + " win for " + E + " engines");
                }
                // A new record of wins: more than any other driver so far.
                std::string best;
                // Takes the highest win count of any other driver so far. The fact is told only on
                // the win that first takes this driver one past it: with the best at 7, the 8th
                // win is told, but a 9th is not.
                int bestWins = 0;
                for (const auto& [other, count] : driverWins)
                    if (other != id && count > bestWins) bestWins = count, best = other;
                if (wins == bestWins + 1 && bestWins > 0)
                    f.push_back(W + " now holds the record for most wins (" + std::to_string(wins) + "), passing " +
                                driver(best) + " (" + std::to_string(bestWins) + ")");
                // The youngest winner so far, in days.
                auto birth = release.driverBirthDates.find(id);
                if (birth != release.driverBirthDates.end() && birth->second.size() == 10) {
                    // Both dates are turned into yyyymmdd numbers and subtracted, so race
                    // 2025-03-16 and birth 2006-08-25 give 20250316 - 20060825 = 189491. The first
                    // winner with a known birth date only sets the smallest value; a later winner
                    // with a smaller value is told as the youngest.
                    const int age = localDateKey(race.date, "", 0) - std::stoi(birth->second.substr(0, 4)) * 10000 -
                                    std::stoi(birth->second.substr(5, 2)) * 100 - std::stoi(birth->second.substr(8, 2));
                    if (anyWinner && age < youngestDays)
                        f.push_back("youngest winner so far, aged " +
                                    std::to_string(yearsBetween(birth->second, race.date)));
                    if (!anyWinner || age < youngestDays) youngestDays = age;
                    anyWinner = true;
                }
            }
        }
        for (size_t place = 0; place < race.places.size(); ++place)
            for (const auto& id : race.places[place].drivers)
                if (++podiums[id] == 1 && !(place == 0 && !shared && driverWins[id] == 1))
                    f.push_back("first podium for " + driver(id));
        // The winner started first (from pole, or first on a grid a sprint set), or low down.
        const bool fromPole = race.winnerGrid == 1 || (race.winnerGrid == 0 && race.winnerPole);
        if (!first.drivers.empty() && fromPole)
            f.push_back("won from pole position");
        else if (race.winnerGrid >= 6)
            f.push_back("won from " + comments::ordinalNumber(race.winnerGrid) + " on the grid");
        // The pole sitter is named only when the winner did not start from pole; otherwise "won
        // from pole position" already tells it.
        if (!fromPole && !race.poleDriver.empty()) f.push_back("pole position: " + driver(race.poleDriver));
        if (!race.fastestLapDriver.empty()) f.push_back("fastest lap: " + driver(race.fastestLapDriver));
        // scheduledLaps is 0 for a race run to full distance, so only a race with, say, 68 of 70
        // laps is told.
        if (race.scheduledLaps > race.laps && race.laps > 0)
            f.push_back("race shortened: " + std::to_string(race.laps) + " of " + std::to_string(race.scheduledLaps) +
                        " scheduled laps");
        // A champion is found only for a finished season, so a deciding race in a season without a
        // champion entry tells nothing.
        if (race.driversDecider)
            if (auto c = release.driverChampions.find(race.year); c != release.driverChampions.end())
                f.push_back(driver(c->second.id) + " made sure of the drivers' title at this race");
        if (race.constructorsDecider)
            if (auto c = release.teamChampions.find(race.year); c != release.teamChampions.end())
                f.push_back(team(c->second.id) + " made sure of the constructors' title at this race");
        if (!first.drivers.empty() && !shared) {
            auto nationality = release.driverNationalities.find(first.drivers[0]);
            // Compares the winner's nationality country id with the circuit's country id.
            if (nationality != release.driverNationalities.end() && nationality->second == race.country)
                f.push_back("home win for " + driver(first.drivers[0]));
        }
        facts_.push_back(std::move(f));
    }
}

// Parses each stored fact text back into a Fact; parseFact throws std::invalid_argument for a text
// it does not know. Returns an empty string when worthComment judges the facts to be only routine.
std::string RaceFacts::comment(size_t index, int number, const std::string& record) const {
    comments::RaceForComment race;
    race.number = number;
    race.record = record;
    for (const auto& text : facts_[index]) race.facts.push_back(comments::parseFact(text));
    if (!comments::worthComment(race, winners_)) return std::string();
    return comments::comment(race, winners_);
}

} // namespace velmora::import
