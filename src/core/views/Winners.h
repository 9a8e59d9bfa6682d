#pragma once
// Who won most at a circuit, at a venue or in a season: the drivers, teams and engines
// that won its races, ranked by wins, laid out as the race win tables are. Winners with
// the same wins share a place ("  2", "  2", "  4"), listed among themselves by name.

#include <string>
#include <vector>

#include "core/data/Database.h"
#include "core/views/Views.h"

namespace velmora {

enum class WinnersOf { Circuit, Venue, Season };

// What the tables' headings name: "Circuit : Monte Carlo", "Venue : Monaco", "Season : 1988".
std::string winnersPlace(WinnersOf where, const std::string& selection);

// The three tables, each a heading ("Driver Win List - Circuit : Monte Carlo"), an empty
// line and the rows " rank name wins" of the race win tables (a driver's wins shared with
// team-mates in one car follow as "(+ n shared)"); shown, printed and copied as the race
// win tables are. `value` is the circuit, the venue, or the season year as text, as the
// search boxes hold them.
WinTables winnersTables(const Database& db, WinnersOf where, const std::string& value);

} // namespace velmora
