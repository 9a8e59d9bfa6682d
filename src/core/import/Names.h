#pragma once
// The program's names for F1DB's ids (drivers, teams, engines, circuits, venues): learnt
// from the races both the program's data and a release hold, and for the rest made from
// F1DB's names by the program's conventions. The importer writes new races with them and
// the pages read from the local copy show them, so both name a driver the same way.

#include <map>
#include <string>

#include "core/import/F1db.h"

namespace velmora {

struct Database;

namespace import {

class Names {
public:
    // `release` must outlive the names.
    Names(const Release& release, const Database& db);

    std::string driver(const std::string& id) const;
    std::string team(const std::string& id) const;
    std::string engine(const std::string& id) const;
    std::string circuit(const std::string& id) const;
    // The venue of a race of the grand prix `grandPrix` run at `circuit`.
    std::string venue(const std::string& grandPrix, const std::string& circuit) const;

private:
    void learn(const Database& db);

    const Release& release_;
    std::map<std::string, std::string> drivers_, teams_, engines_, circuits_, venues_, countryVenues_;
};

} // namespace import
} // namespace velmora
