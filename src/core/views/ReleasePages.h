#pragma once
// The pages answered from the kept F1DB release (race classifications, season standings,
// leaderboards): each is a title and one or more tables of named columns. One layout
// makes the page of fixed columns, plain and coloured, and the same tables are written
// as CSV or JSON for scripts.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/Platform.h"
#include "core/text/Routines.h"
#include "core/views/Page.h"

namespace velmora {

struct ReleaseColumn {
    std::string name;    // the heading, and the key in CSV and JSON
    int width = 0;       // in characters; a longer text pushes the rest of the line on
    bool number = false; // right-aligned on the page, a number in JSON
};

struct ReleaseTable {
    std::vector<ReleaseColumn> columns;
    std::vector<std::vector<std::string>> rows; // one text a column
};

struct ReleaseSection {
    std::string heading; // "Race", "Sprint" (empty: the page's one table)
    ReleaseTable table;
    std::vector<std::string> notes; // lines under the table (pole position, fastest lap)
};

struct ReleasePage {
    std::vector<std::string> title; // the lines above the tables
    std::vector<ReleaseSection> sections;
};

// A page, or the message that says why there is none ("... has no round 30 in 2021.").
struct PageOrMessage {
    std::optional<ReleasePage> page;
    std::string message;
};

// One round of a season as the kept release lists it, for the season calendar.
struct CalendarRound {
    Date date; // the race's date where it is run
    std::string venue, circuit;
    struct Session {
        std::string name; // "Qualifying", "Sprint", "Race"
        DateTime start;   // in the user's local time zone
    };
    std::vector<Session> sessions; // those with a start time, in order
};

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

// A round of a season that has a race result, with its grand prix's name.
struct ReleaseRound {
    int round = 0;
    std::string grandPrix;
};

// What the window model asks of the local copy of a release; null when there is none.
class ReleaseSource {
public:
    virtual ~ReleaseSource() = default;
    // The rounds of `season`, in order; empty when the release does not hold it.
    virtual std::vector<CalendarRound> seasonCalendar(int season) const = 0;
    // The seasons that have race results, in order, and the rounds of one that have.
    virtual std::vector<int> resultSeasons() const { return {}; }
    virtual std::vector<ReleaseRound> resultRounds(int season) const {
        (void)season;
        return {};
    }
    // The round of `season` run on `date` (the race's local date, as the program holds it).
    virtual std::optional<int> roundOn(int season, const Date& date) const {
        (void)season;
        (void)date;
        return std::nullopt;
    }
    // The pages (see core/release/ReleaseQueries.h).
    virtual PageOrMessage race(int year, int round) const = 0;
    virtual PageOrMessage standings(int year, std::optional<int> afterRound, bool constructors) const = 0;
    virtual PageOrMessage leaders(Leaderboard board, Ranked ranked, int season, int top) const = 0;
};

// The page as the result area shows it: title in red, headings in maroon, column
// headings in navy, rows in green, notes in blue; the plain lines are the same texts.
Page releasePageText(const ReleasePage& page);
// Every row of every section, the column names first; with more than one section a
// first column "Session" holds the section's heading. Lines end in CR LF.
std::string releasePageCsv(const ReleasePage& page);
// An array of objects, one a row, keyed by column name (with "Session" as for CSV).
std::string releasePageJson(const ReleasePage& page);

// Places for a list in ranking order: tiedWithPrevious(i) says that row i ranks equal
// with row i - 1, and then shares its place ("1, 2, 2, 4").
std::vector<int> sharedPlaces(size_t count, const std::function<bool(size_t)>& tiedWithPrevious);

// Points as F1DB holds them: whole numbers without decimals, halves and quarters with
// as many as they need ("0", "25", "395.5", "0.25").
std::string pointsText(double points);

} // namespace velmora
