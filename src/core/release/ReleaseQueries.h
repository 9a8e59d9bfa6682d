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

// The classification of round `round` of `year`: every car with its place (or why it
// was not classified), laps, time or gap, grid place and points; pole position and
// fastest lap under it; the sprint's classification below on a sprint weekend.
PageOrMessage racePage(const LocalCopy& copy, int year, int round);

// The drivers' (or constructors') standings of `year` after `afterRound` (the latest
// round with standings when not given), with the points scored in every round so far.
PageOrMessage standingsPage(const LocalCopy& copy, int year, std::optional<int> afterRound, bool constructors);

using velmora::Leaderboard;
using velmora::leaderboardFromWord;
using velmora::LeaderboardName;
using velmora::leaderboardNames;
using velmora::Ranked;

// Every driver (team, engine) who started a race in the release (in `season` when it is
// not 0), ranked, equal figures sharing a place; with `top` > 0, the places up to `top`.
PageOrMessage leadersPage(const LocalCopy& copy, Leaderboard board, Ranked ranked, int season = 0, int top = 0);

// The rounds of `season` with the race's date where it is run and the start times of
// qualifying, sprint and race in the user's local time zone, in the order they are run; empty when the release does
// not hold the season (or cannot be read).
std::vector<CalendarRound> seasonRounds(const LocalCopy& copy, int season);

// The local copy as the window model asks for it.
class LocalCopySource : public ReleaseSource {
public:
    explicit LocalCopySource(std::unique_ptr<LocalCopy> copy) : copy_(std::move(copy)) {}
    std::vector<CalendarRound> seasonCalendar(int season) const override { return seasonRounds(*copy_, season); }
    std::vector<int> resultSeasons() const override;
    std::vector<ReleaseRound> resultRounds(int season) const override;
    std::optional<int> roundOn(int season, const Date& date) const override;
    PageOrMessage race(int year, int round) const override { return racePage(*copy_, year, round); }
    PageOrMessage standings(int year, std::optional<int> afterRound, bool constructors) const override {
        return standingsPage(*copy_, year, afterRound, constructors);
    }
    PageOrMessage leaders(Leaderboard board, Ranked ranked, int season, int top) const override {
        return leadersPage(*copy_, board, ranked, season, top);
    }
    const LocalCopy& copy() const { return *copy_; }

private:
    std::unique_ptr<LocalCopy> copy_;
};

} // namespace velmora::release
