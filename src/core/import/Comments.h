#pragma once
// The facts of a release's races, in the words of the comment writer's fact tables, and
// the comment of an imported race made from them: a first or milestone win (drivers:
// the 10th, 20th, 25th, 30th...; teams and engines: the 50th, 100th...), a new record of
// wins, the youngest winner so far, first podiums, a win from pole or from 6th or lower
// on the grid, the pole sitter and fastest lap, a shortened race, a title made sure of
// and a home win. Counted over every race of the release up to the race.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/import/F1db.h"

namespace velmora::import {

class RaceFacts {
public:
    using NameOf = std::function<std::string(const std::string&)>;
    // The program's names for F1DB's driver, constructor and engine manufacturer ids.
    RaceFacts(const Release& release, NameOf driver, NameOf team, NameOf engine);

    // The facts of race `index` of the release, in the fact tables' words.
    const std::vector<std::string>& facts(size_t index) const { return facts_[index]; }
    // The comment of race `index`, the program's race number `number`, whose record
    // (fields 1 to 20) is `record`; empty for a race with only routine facts.
    std::string comment(size_t index, int number, const std::string& record) const;

private:
    std::vector<std::vector<std::string>> facts_;
    std::set<std::string> winners_; // every driver who won a race of the release
};

} // namespace velmora::import
