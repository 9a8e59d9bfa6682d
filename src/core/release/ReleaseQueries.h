#pragma once
// The pages answered from the local copy of an F1DB release, every figure by SQL: a
// race's full classification (and its sprint's), the championship standings after a
// round, and the leaderboards.

#include <optional>
#include <string>
#include <vector>

#include "core/release/LocalCopy.h"
#include "core/views/ReleasePages.h"

namespace velmora::release {

// A page, or the message that says why there is none ("2021 has no round 30 ...").
struct PageOrMessage {
    std::optional<ReleasePage> page;
    std::string message;
};

// The classification of round `round` of `year`: every car with its place (or why it
// was not classified), laps, time or gap, grid place and points; pole position and
// fastest lap under it; the sprint's classification below on a sprint weekend.
PageOrMessage racePage(const LocalCopy& copy, int year, int round);

// The drivers' (or constructors') standings of `year` after `afterRound` (the latest
// round with standings when not given), with the points scored in every round so far.
PageOrMessage standingsPage(const LocalCopy& copy, int year, std::optional<int> afterRound, bool constructors);

enum class Leaderboard { Wins, Podiums, Poles, FastestLaps, Starts, Points, WinRate, WinStreak };
enum class Ranked { Drivers, Constructors, Engines };

struct LeaderboardName {
    const char* word; // on the command line
    Leaderboard board;
    const char* title;
};
// The leaderboards by their command-line words: wins, podiums, poles, fastest-laps,
// starts, points, win-rate, win-streak.
const std::vector<LeaderboardName>& leaderboardNames();
std::optional<Leaderboard> leaderboardFromWord(const std::string& word);

// Every driver (team, engine) who started a race in the release (in `season` when it is
// not 0), ranked, equal figures sharing a place; with `top` > 0, the places up to `top`.
PageOrMessage leadersPage(const LocalCopy& copy, Leaderboard board, Ranked ranked, int season = 0, int top = 0);

} // namespace velmora::release
