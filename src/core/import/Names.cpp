// The program's names for F1DB's ids.

#include "core/import/Names.h"

#include <string_view>

#include "core/data/Database.h"
#include "core/data/RaceRecord.h"
#include "core/text/Characters.h"
#include "core/update/UpdateRecords.h"

namespace velmora::import {

namespace {

// The text in ASCII: accented Latin letters without their accents, capitals kept.
std::string asciiName(std::string_view text) {
    // decodeCharacter gives the byte length of the character at pos. Single bytes are copied as
    // they are. A longer character is folded to its base and dropped when that base is empty or
    // not ASCII. A capital is restored when folding the case changes the character, so "É" becomes
    // "E" when its base is "e".
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        size_t length = 1;
        decodeCharacter(text, pos, length);
        const std::string_view character = text.substr(pos, length);
        pos += length;
        if (length == 1) {
            out += character;
            continue;
        }
        std::string base = foldToBase(character);
        if (base.empty() || static_cast<unsigned char>(base[0]) >= 0x80) continue;
        if (foldCase(character) != character && base[0] >= 'a' && base[0] <= 'z')
            base[0] = static_cast<char>(base[0] - 'a' + 'A');
        out += base;
    }
    return out;
}

// Titles and circuits whose names in the program's data follow a convention F1DB's
// names do not show: the venue of a race run under another title than its country's,
// and a circuit known by another spelling of its place.
struct FixedName {
    const char* id;
    const char* name;
};
constexpr FixedName kFixedVenues[] = {
    {"70th-anniversary", "70th Anniversary (GB)"},
    {"eifel", "Eifel (GER)"},
    {"barcelona-catalunya", "Barcelona (Spain)"},
    {"sakhir", "Sakhir (Bahrain)"},
};
constexpr FixedName kFixedCircuits[] = {
    {"lusail", "Losail"},
};

// A linear search that returns nullptr when the id is not in the table.
const char* fixedName(const FixedName* begin, const FixedName* end, const std::string& id) {
    for (const FixedName* f = begin; f != end; ++f)
        if (id == f->id) return f->name;
    return nullptr;
}

// An empty string when the id is missing, so callers treat unknown ids as empty names.
std::string lookup(const std::map<std::string, std::string>& map, const std::string& id) {
    auto it = map.find(id);
    return it == map.end() ? std::string() : it->second;
}

// Names learnt from the program's own races come first; otherwise the release's name is used, in
// ASCII.
std::string learnt(const std::map<std::string, std::string>& learnt, const std::map<std::string, std::string>& names,
                   const std::string& id) {
    if (auto it = learnt.find(id); it != learnt.end()) return it->second;
    return asciiName(lookup(names, id));
}

} // namespace

Names::Names(const Release& release, const Database& db) : release_(release) { learn(db); }

// A learnt name wins. Otherwise the release's first and last names are used, or the last name
// alone when there is no first name.
std::string Names::driver(const std::string& id) const {
    if (auto it = drivers_.find(id); it != drivers_.end()) return it->second;
    std::string last = lookup(release_.driverLastNames, id);
    // "Junior" is not part of the name the program shows ("Carlos Sainz").
    for (const char* suffix : {" Jr.", " Jr", " Sr."})
        if (last.size() > std::string_view(suffix).size() && last.ends_with(suffix))
            last.resize(last.size() - std::string_view(suffix).size());
    const std::string first = lookup(release_.driverFirstNames, id);
    return asciiName(first.empty() ? last : first + " " + last);
}

std::string Names::team(const std::string& id) const { return learnt(teams_, release_.constructorNames, id); }

std::string Names::engine(const std::string& id) const { return learnt(engines_, release_.engineNames, id); }

std::string Names::circuit(const std::string& id) const {
    if (auto it = circuits_.find(id); it != circuits_.end()) return it->second;
    if (const char* fixed = fixedName(std::begin(kFixedCircuits), std::end(kFixedCircuits), id)) return fixed;
    return asciiName(lookup(release_.circuitNames, id));
}

// Looks the venue up in order: the name learnt for the grand prix, the fixed table, then one built
// from the title and the country. For the country, the program's own name learnt for it is
// preferred.
std::string Names::venue(const std::string& grandPrix, const std::string& circuit) const {
    if (auto it = venues_.find(grandPrix); it != venues_.end()) return it->second;
    if (const char* fixed = fixedName(std::begin(kFixedVenues), std::end(kFixedVenues), grandPrix)) return fixed;
    const std::string title = asciiName(lookup(release_.grandPrixNames, grandPrix));
    const std::string countryId = lookup(release_.grandPrixCountries, grandPrix);
    const std::string country = asciiName(lookup(release_.countryNames, countryId));
    auto national = countryVenues_.find(countryId);
    const std::string countryVenue = national != countryVenues_.end() ? national->second : country;
    // A national race, or one named after its city, goes under the country's name;
    // any other title under the title with its country.
    if (title.empty() || title == country) return countryVenue;
    // A title equal to the circuit's name or place is treated like a national title.
    if (title == asciiName(lookup(release_.circuitNames, circuit)) ||
        title == asciiName(lookup(release_.circuitPlaces, circuit)))
        return countryVenue;
    // For example, title "T" with country venue "C" gives "T (C)", and the title alone when no
    // country is known.
    return countryVenue.empty() ? title : title + " (" + countryVenue + ")";
}

// Pairs each program race with the release race of the same date key and learns the circuit,
// venue, team, engine and driver names by id. A later-numbered race overwrites what an earlier one
// taught.
void Names::learn(const Database& db) {
    std::map<int, const ReleaseRace*> byDate;
    for (const auto& race : release_.races) byDate[race.localDate] = &race;
    for (int n = 1; n <= db.RaceCount; ++n) {
        const SharedFields& f = db.race(n);
        const RaceRecord record(f);
        auto it = byDate.find(dateKey(record.date()));
        if (it == byDate.end()) continue;
        const ReleaseRace& race = *it->second;
        circuits_[race.circuit] = record.circuit();
        venues_[race.grandPrix] = record.venue();
        // Only venues without a bracket are taken as a country's own name, since "Title (Country)"
        // venues are not.
        if (record.venue().find('(') == std::string::npos) {
            const std::string countryId = lookup(release_.grandPrixCountries, race.grandPrix);
            if (!countryId.empty()) countryVenues_[countryId] = record.venue();
        }
        for (int place = 0; place < kPlaceCount; ++place) {
            const ReleasePlace& p = race.places[static_cast<size_t>(place)];
            // Places without drivers in the release teach nothing, so empty record fields are not
            // learnt as names.
            if (p.drivers.empty()) continue;
            teams_[p.constructor] = record.team(place);
            engines_[p.engine] = record.engine(place);
            for (size_t k = 0; k < p.drivers.size() && k < kDriversPerCar; ++k)
                if (!record.driver(place, static_cast<int>(k)).empty())
                    drivers_[p.drivers[k]] = record.driver(place, static_cast<int>(k));
        }
    }
}

} // namespace velmora::import
