#pragma once
// A race record read by name: the date, venue, circuit, distance and winning speed, and
// for each of the first three places the drivers who shared the car, the team and the
// engine. The record's field numbers live here and nowhere else.

#include <array>
#include <string>

#include "core/text/Characters.h"
#include "core/text/Routines.h"

namespace velmora {

// The places of a race record, counted from 0 (first place) to 2 (third place).
constexpr int kPlaceCount = 3;
constexpr int kDriversPerCar = 3;

// The fields of one place: the drivers of the car (the second and third are empty
// unless the drive was shared), its team and its engine.
struct PlaceFields {
    std::array<int, kDriversPerCar> drivers;
    int team;
    int engine;
};

// The one table of the places' fields (race record fields 5 to 20, speed in field 10).
inline constexpr std::array<PlaceFields, kPlaceCount> kPlaceFields{{
    {{5, 6, 7}, 8, 9},
    {{11, 12, 13}, 14, 15},
    {{16, 17, 18}, 19, 20},
}};

namespace race_field {
constexpr int Date = 1;  // "dd/mm/yyyy"
constexpr int Venue = 2; // country or event title
constexpr int Circuit = 3;
constexpr int Distance = 4; // miles, decimal text with a point
constexpr int Speed = 10;   // the winner's average in miles per hour
constexpr int Comment = 21; // only in update-file race records
constexpr int Count = 20;   // the fields of a race record in the program's lists (no comment)
} // namespace race_field

// A view of a split race record; the fields must outlive it.
class RaceRecord {
public:
    explicit RaceRecord(const LineFields& fields) : line_(&fields) {}
    explicit RaceRecord(const SharedFields& fields) : shared_(&fields) {}

    const std::string& date() const { return f(race_field::Date); }
    const std::string& venue() const { return f(race_field::Venue); }
    const std::string& circuit() const { return f(race_field::Circuit); }
    const std::string& distance() const { return f(race_field::Distance); }
    const std::string& speed() const { return f(race_field::Speed); }
    const std::string& comment() const { return f(race_field::Comment); } // update-file records only

    // Driver k (0 to 2) of the car in `place` (0 to 2).
    const std::string& driver(int place, int k) const { return f(fields(place).drivers[static_cast<size_t>(k)]); }
    const std::string& team(int place) const { return f(fields(place).team); }
    const std::string& engine(int place) const { return f(fields(place).engine); }
    // One of the drivers of the car in `place` is `name`, the same name without regard to case.
    bool hasDriver(int place, const std::string& name) const {
        for (int field : fields(place).drivers)
            if (sameName(f(field), name)) return true;
        return false;
    }

private:
    static const PlaceFields& fields(int place) { return kPlaceFields[static_cast<size_t>(place)]; }
    const std::string& f(int k) const { return line_ ? (*line_)[k] : (*shared_)[k]; }
    const LineFields* line_ = nullptr;
    const SharedFields* shared_ = nullptr;
};

} // namespace velmora
