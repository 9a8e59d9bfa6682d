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
// many fields the record holds. Only a drivers' championship names the car (0: none).
struct ChampionshipFields {
    int season, races, champion, wins, points;
    int count;
    int car;
};
inline constexpr ChampionshipFields kDriverChampionshipFields{1, 2, 3, 5, 6, 6, 4};
inline constexpr ChampionshipFields kTeamChampionshipFields{1, 2, 3, 4, 5, 5, 0};

// The fields of a championship record to be written, by name.
struct ChampionshipValues {
    std::string season, races, champion, car, wins, points;
};

// The record of one kind of championship holding `values` (the car only where that kind
// has one).
inline std::string championshipLine(const ChampionshipFields& fields, const ChampionshipValues& values) {
    LineFields f;
    f.slot(fields.season) = values.season;
    f.slot(fields.races) = values.races;
    f.slot(fields.champion) = values.champion;
    if (fields.car > 0) f.slot(fields.car) = values.car;
    f.slot(fields.wins) = values.wins;
    f.slot(fields.points) = values.points;
    return joinrecord(f, fields.count);
}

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
    const std::string& car() const { return field(kDriverChampionshipFields.car); } // "Team-Engine"
};

class TeamChampionship : public ChampionshipRecord {
public:
    explicit TeamChampionship(std::string_view line) : ChampionshipRecord(line, kTeamChampionshipFields) {}
};

} // namespace velmora
