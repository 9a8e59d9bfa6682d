#pragma once
// A championship record read by name. A drivers' championship record is
// "season|races|champion|car|wins|points" (the car as "Team-Engine"), a constructors'
// championship record "season|races|champion|wins|points". The records' field numbers
// live here and nowhere else.

#include <string>
#include <string_view>

#include "core/text/Routines.h"

namespace velmora {

// Where the fields of one kind of championship record stand (counted from 1), and how
// many fields the record holds.
struct ChampionshipFields {
    int season, races, champion, wins, points;
    int count;
};
inline constexpr ChampionshipFields kDriverChampionshipFields{1, 2, 3, 5, 6, 6};
inline constexpr int kDriverChampionshipCar = 4;
inline constexpr ChampionshipFields kTeamChampionshipFields{1, 2, 3, 4, 5, 5};

// One championship record split into its fields, read by name. The fields are text as
// the record holds them.
class ChampionshipRecord {
public:
    ChampionshipRecord(std::string_view line, const ChampionshipFields& fields)
        : f_(splitrecord(line)), fields_(fields) {}

    const std::string& season() const { return f_[fields_.season]; }
    const std::string& races() const { return f_[fields_.races]; }
    const std::string& champion() const { return f_[fields_.champion]; } // driver or constructor
    const std::string& wins() const { return f_[fields_.wins]; }
    const std::string& points() const { return f_[fields_.points]; }

protected:
    const std::string& field(int k) const { return f_[k]; }

private:
    LineFields f_;
    ChampionshipFields fields_;
};

class DriverChampionship : public ChampionshipRecord {
public:
    explicit DriverChampionship(std::string_view line) : ChampionshipRecord(line, kDriverChampionshipFields) {}
    const std::string& car() const { return field(kDriverChampionshipCar); } // "Team-Engine"
};

class TeamChampionship : public ChampionshipRecord {
public:
    explicit TeamChampionship(std::string_view line) : ChampionshipRecord(line, kTeamChampionshipFields) {}
};

} // namespace velmora
