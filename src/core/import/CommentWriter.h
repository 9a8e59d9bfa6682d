#pragma once
// The wording of the race comments: the one home of the sentences that tell a race's
// facts (a first or milestone win, a team's or engine's milestone, the grid place, pole
// and fastest lap, a home win, a shared drive, a shortened race, a title made sure of,
// first podiums, a record of wins). The importer words the races it adds with it, and
// the build-time generator of the shipped comments (tools/comments) words every
// shipped race through the small program velmora-comment-writer built on it.
//
// A race's facts are given in the words of the fact tables ("first win for Kimi
// Antonelli", "won from pole position", "race shortened: 68 of 70 scheduled laps"),
// parsed here into kinds. The choice among phrasings is made by a checksum of the race
// number, so the wording varies from race to race but never from run to run.

#include <set>
#include <string>
#include <vector>

namespace velmora::comments {

struct Fact {
    std::string kind;              // "driver_first", "team_nth", "pole_win", ...
    std::vector<std::string> args; // the names and numbers the fact carries
};

// Parses one fact of a fact table; throws std::invalid_argument for a fact not known.
Fact parseFact(const std::string& text);
// The facts of a "; "-separated list.
std::vector<Fact> parseFacts(const std::string& text);

struct RaceForComment {
    int number = 0;     // the race's running number (it seeds the choice of phrasing)
    std::string record; // the race record (fields 1 to 20)
    std::vector<Fact> facts;
};

// Wording written by hand for a famous race, told before, after or instead of the
// sentences made from its facts; `covers` are the fact kinds it already tells.
struct OwnWording {
    std::string place; // "before", "after" or "alone"; empty: none
    std::set<std::string> covers;
    std::string text;
    std::string notableFacts; // the race's notable events, for the people they name
};

// A number as an ordinal in figures: "1st", "22nd", "113th".
std::string ordinalNumber(int n);

// The comment of a race. `laterWinners` are every driver who ever won (a first podium
// is told only for them).
std::string comment(const RaceForComment& race, const std::set<std::string>& laterWinners, const OwnWording& own = {});

// Whether a race without notable events is worth a comment: it has more than routine
// facts (pole, fastest lap, first podiums), or a later winner took his first podium.
bool worthComment(const RaceForComment& race, const std::set<std::string>& laterWinners);

} // namespace velmora::comments
