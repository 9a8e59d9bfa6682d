/*
 * Turns one race's record and its list of facts into a short English comment of one to a few
 * sentences. parseFacts and parseFact match each fact phrase against an ordered regex table and
 * produce a kind with its captured arguments. comment() splits the pipe-separated record into a
 * Race and runs a Writer over the facts, leaving out those the caller's own wording already
 * covers. It then replaces the HE/HIM markers through settlePronouns, using the other people that
 * personNames finds. Every choice between wordings is keyed by a CRC-32 of the race number and a
 * key, so the same race always gets the same text. worthComment tells whether a race has anything
 * beyond podium, pole and fastest-lap facts worth writing about.
 */
#include "core/import/CommentWriter.h"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <utility>

#include <zlib.h>

namespace velmora::comments {

namespace {

// Engines named after a sponsor or a new owner while another maker built them: a win with
// them is a win "for engines badged X", never "with X power".
const std::set<std::string> kRebadged = {"TAG", "TAG Heuer", "BWT Mercedes", "RBPT", "Honda RBPT", "Red Bull Ford"};

// The winner as a later subject or object, settled once the comment is whole.
const std::string HE = "\x01";
// Both markers are single control bytes, so settlePronouns can find them one character at a time
// while copying the text.
const std::string HIM = "\x02";

// compose(true) is kept when its text is at most this many characters; otherwise compose(false) is
// used, and its length is not checked again.
constexpr size_t kSoftLength = 250; // optional details are dropped beyond this

using Options = std::vector<std::string>;

// Picks among count variants by taking the CRC-32 of "race/key" modulo count. For race 5 and key
// "grid" the seed is "5/grid". The same race and key always give the same index, while different
// keys in one race vary independently. count must be above zero.
size_t pickIndex(int race, const std::string& key, size_t count) {
    const std::string seed = std::to_string(race) + "/" + key;
    const uLong h = crc32(0L, reinterpret_cast<const Bytef*>(seed.data()), static_cast<uInt>(seed.size()));
    return static_cast<size_t>(h % count);
}

// Indexed by the number itself, so entries 0 to 10 spell those numbers; num() and ordinal() fall
// back to digits above 10.
const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
const char* const kOrdinalWords[] = {"zeroth", "first",   "second", "third", "fourth", "fifth",
                                     "sixth",  "seventh", "eighth", "ninth", "tenth"};

// num(7) gives "seven"; num(12) gives "12", and so does any negative value as digits.
std::string num(int n) { return n >= 0 && n <= 10 ? kWords[n] : std::to_string(n); }

// ordinal(3) gives "third"; ordinal(14) goes through ordinalNumber and gives "14th".
std::string ordinal(int n) { return n >= 0 && n <= 10 ? kOrdinalWords[n] : ordinalNumber(n); }

std::string poss(const std::string& name) { return name + "'s"; }
// False for team names ending in "." or "s", whose "'s" possessive would read badly; callers then
// drop the option that uses poss(team).
bool teamPossOk(const std::string& team) { return !(team.ends_with(".") || team.ends_with("s")); }

// {"A","B","C"} gives "A, B and C", with no comma before "and"; one item is returned unchanged and
// an empty list gives "".
std::string joinAnd(const std::vector<std::string>& items) {
    if (items.size() <= 1) return items.empty() ? std::string() : items[0];
    std::string text;
    for (size_t i = 0; i + 1 < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text + " and " + items.back();
}

// Only an ASCII lowercase first letter is changed; any other first character is left as it is.
std::string cap(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Keeps empty fields: "a||b" split on "|" gives {"a","","b"}, and an empty text gives one empty
// part.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return parts;
}

// Splits on spaces, tabs and newlines and drops empty pieces, so runs of blanks give no empty
// words.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        size_t j = i;
        while (j < text.size() && !(text[j] == ' ' || text[j] == '\t' || text[j] == '\n')) ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Strips a trailing " (Old)" or " (New)" and then puts "the" before the listed names, so
// "Nurburgring (Old)" becomes "the Nurburgring".
std::string circuitPlace(const std::string& circuit) {
    std::string place = circuit;
    for (const char* suffix : {" (Old)", " (New)"})
        if (place.ends_with(suffix)) place.resize(place.size() - std::string_view(suffix).size());
    for (const char* the : {"Nurburgring", "A1 Ring", "Osterreichring", "Hungaroring", "Avus"})
        if (place == the) return "the " + place;
    return place;
}

// The venue as a country name for "at home in ...", or none.
std::optional<std::string> countryOf(const std::string& venue) {
    // Venues with parentheses, or names in this list, give no country, and the "at home in ..."
    // wording is then dropped from the choice.
    if (contains(venue, "(") || venue == "Europe" || venue == "Pacific" || venue == "San Marino" ||
        venue == "Luxembourg")
        return std::nullopt;
    if (venue == "United States" || venue == "Netherlands") return "the " + venue;
    return venue;
}

// The fields of one record that the writer needs, with the parsed facts; number is the race number
// used to seed every wording choice.
struct Race {
    int number = 0;
    int year = 0;
    std::string date, venue, circuit, winner, team, engine;
    std::vector<std::string> cowinners;
    bool indy = false;
    std::vector<Fact> facts;
};

// The record's fields, split on "|", are: 0 date, 1 venue, 2 circuit, 4 winner, 5 and 6
// co-winners, 7 team and 8 engine. The list is padded to 20 entries so that missing trailing
// fields read as empty instead of out of range.
Race raceOf(const RaceForComment& in) {
    Race r;
    std::vector<std::string> fields = split(in.record, "|");
    fields.resize(std::max<size_t>(fields.size(), 20));
    r.number = in.number;
    r.date = fields[0];
    // Takes the four characters at offset 6 of the date, so "21.05.1950" gives 1950; a date
    // shorter than 10 characters gives year 0.
    r.year = r.date.size() >= 10 ? std::stoi(r.date.substr(6, 4)) : 0;
    r.venue = fields[1];
    r.circuit = fields[2];
    r.winner = fields[4];
    for (size_t k = 5; k < 7; ++k)
        if (!fields[k].empty()) r.cowinners.push_back(fields[k]);
    r.team = fields[7];
    r.engine = fields[8];
    // Indianapolis races up to 1960 change the wording: "the entrant" before team names, no "Grand
    // Prix", no car phrase and "World Championship" wins.
    r.indy = r.circuit == "Indianapolis" && r.year <= 1960;
    r.facts = in.facts;
    return r;
}

// A clause with its form: "cl" when the winner is its subject, "cls" when something else is.
struct Clause {
    std::string text, form;
    bool operator==(const Clause&) const = default;
};

// Each milestone comes in two shapes: verbs can extend the lead sentence, and alone is used when
// it has to stand as a sentence of its own.
struct Deed {
    std::vector<std::string> verbs; // joined after the winner
    std::string alone;              // as a sentence of its own
};

// Writes the generated part of one comment. Facts are grouped by kind in f_; r_ and laterWinners_
// are references, so the race and the set must outlive the Writer, which comment() uses at once.
class Writer {
public:
    Writer(const Race& race, const std::set<std::string>& laterWinners, const std::set<std::string>& skip)
        : r_(race), n_(race.number), laterWinners_(laterWinners) {
        // Facts whose kind is in skip never reach f_, so the writer behaves as if those facts were
        // absent; several facts of one kind keep their order.
        for (const auto& fact : race.facts)
            if (!skip.contains(fact.kind)) f_[fact.kind].push_back(fact.args);
    }

    // The first pass may add the pole phrase and the first-podium item; the second pass leaves
    // them out.
    std::string comment() {
        std::string text = compose(true);
        if (text.size() > kSoftLength) text = compose(false);
        return text;
    }

private:
    // one() reads the first fact of a kind through map::at, which throws when the kind is absent,
    // so callers check has() first.
    bool has(const std::string& kind) const { return f_.contains(kind); }
    const std::vector<std::string>& one(const std::string& kind) const { return f_.at(kind)[0]; }
    const std::vector<std::vector<std::string>>* all(const std::string& kind) const {
        auto it = f_.find(kind);
        return it == f_.end() ? nullptr : &it->second;
    }

    // Drops the empty options and then picks among those present. Which options exist therefore
    // changes the pick: with three options and one empty, the index is the CRC modulo 2.
    template <typename T>
    T choose(const std::string& key, const std::vector<std::optional<T>>& options) const {
        std::vector<T> present;
        for (const auto& o : options)
            if (o) present.push_back(*o);
        return present[pickIndex(n_, key, present.size())];
    }
    std::string choose(const std::string& key, const std::vector<std::optional<std::string>>& options) const {
        return choose<std::string>(key, options);
    }
    // All the options, starting from the one choose() would take.
    std::vector<std::string> rotate(const std::string& key,
                                    const std::vector<std::optional<std::string>>& options) const {
        std::vector<std::string> present;
        for (const auto& o : options)
            if (o) present.push_back(*o);
        const std::string& chosen = present[pickIndex(n_, key, present.size())];
        // The start is the first occurrence of the chosen text. With present {A,B,C} and a pick of
        // 1, the result is {B,C,A}. compose later walks this order to find a variant whose first
        // word is not already in the sentence.
        const size_t first = static_cast<size_t>(std::find(present.begin(), present.end(), chosen) - present.begin());
        std::vector<std::string> out(present.begin() + static_cast<std::ptrdiff_t>(first), present.end());
        out.insert(out.end(), present.begin(), present.begin() + static_cast<std::ptrdiff_t>(first));
        return out;
    }

    // The winner's car, for sentences about an engine maker.
    std::string car() const {
        // Empty for Indianapolis, or when the team and engine names are equal. A name with a space
        // gives ", driving for T"; a one-word name gives ", in a T", or "an" when it starts with
        // an uppercase A, E, I, O or U.
        const std::string& team = r_.team;
        if (r_.indy || team == r_.engine) return "";
        if (contains(team, " ")) return ", driving for " + team;
        const bool vowel = !team.empty() && std::string("AEIOU").find(team[0]) != std::string::npos;
        return std::string(", in ") + (vowel ? "an" : "a") + " " + team;
    }
    std::string entrant(const std::string& team) const { return r_.indy ? "the entrant " + team : team; }
    // Rebadged makers read "engines badged X"; any other reads "X engines".
    std::string engines(const std::string& e) const {
        return kRebadged.contains(e) ? "engines badged " + e : e + " engines";
    }

    // -- the win itself

    bool hasDriverLead() const {
        return has("driver_only") || has("driver_first") || has("driver_last") || has("driver_nth");
    }

    // The fact kinds are tried in order only, first, last and nth, so a race with several of them
    // uses the first one found. The "cls" wording for nth starts with the winner's possessive,
    // which is why no deed verb can be joined to it.
    Clause driverLead() const {
        const std::string& W = r_.winner;
        // At Indianapolis the win is called a World Championship win instead of a Grand Prix win.
        const std::string wc = r_.indy ? "World Championship " : "";
        const std::string gp = r_.indy ? "" : "Grand Prix ";
        using O = std::optional<Clause>;
        if (has("driver_only"))
            return choose<Clause>(
                "only",
                {O({W + " scored his only " + wc + "win", "cl"}),
                 O({W + " took the only " + wc + "win of his career", "cl"}),
                 !r_.indy ? O({W + " won for the one and only time", "cl"}) : std::nullopt,
                 r_.indy ? O({W + " won the Indianapolis 500, his only World Championship win", "cl"}) : std::nullopt});
        if (has("driver_first"))
            return choose<Clause>("first", {O({W + " won for the first time", "cl"}),
                                            O({W + " took his first " + gp + wc + "win", "cl"}),
                                            O({W + " scored his maiden " + wc + "win", "cl"})});
        if (has("driver_last")) {
            // driver_last's argument is the driver's total win count: "3" gives "won for the third
            // and last time".
            const int total = std::stoi(one("driver_last")[0]);
            return choose<Clause>("last", {O({W + " won for the " + ordinal(total) + " and last time", "cl"}),
                                           O({W + " took the last of his " + num(total) + " wins", "cl"}),
                                           O({W + " scored the last of his " + num(total) + " wins", "cl"})});
        }
        const int k = std::stoi(one("driver_nth")[0]);
        return choose<Clause>("nth",
                              {O({W + " won for the " + ordinal(k) + " time", "cl"}),
                               O({W + " took his " + ordinal(k) + " win", "cl"}),
                               O({W + " scored the " + ordinal(k) + " win of his career", "cl"}),
                               O({poss(W) + " " + ordinal(k) + " win came at " + circuitPlace(r_.circuit), "cls"})});
    }

    // Team and engine milestones: (verb phrases after the winner, noun phrase after "The win
    // was also").
    std::vector<std::pair<std::vector<std::string>, std::string>> teamBits() const {
        using O = std::optional<std::string>;
        // The bits keep a fixed order: first-win facts, then team_nth, engine_nth and team_last.
        // teamLead checks the kinds in the same order, so compose can drop the first bit once
        // teamLead has told it.
        std::vector<std::pair<std::vector<std::string>, std::string>> bits;
        const auto* tf = all("team_first");
        const auto* ef = all("engine_first");
        // A first win for both team and engine becomes one bit naming both, not two separate bits.
        if (tf && ef) {
            const std::string T = entrant((*tf)[0][0]), E = (*ef)[0][0];
            // Rebadged engines get one fixed wording instead of a rotated choice.
            if (kRebadged.contains(E)) {
                bits.push_back({{"gave " + T + " its first win, the first too for " + engines(E)},
                                "the first both for " + T + " and for " + engines(E)});
            } else {
                bits.push_back({rotate("tfef", {O("gave both " + T + " and " + engines(E) + " their first win"),
                                                O("scored the first win for " + T + " and for " + engines(E))}),
                                "the first for " + T + " and for " + engines(E)});
            }
        } else if (tf) {
            const std::string T = entrant((*tf)[0][0]);
            bits.push_back({rotate("tf", {O("gave " + T + " its first win"), O("scored the first win for " + T),
                                          O("brought " + T + " its first win")}),
                            "the first for " + T});
        } else if (ef) {
            const std::string E = (*ef)[0][0];
            bits.push_back(
                {rotate("ef", {O("scored the first win for " + engines(E)),
                               !kRebadged.contains(E) ? O("gave " + engines(E) + " their first win") : std::nullopt}),
                 "the first for " + engines(E)});
        }
        // team_nth arguments are [count, team]; each such fact adds its own bit.
        if (const auto* tn = all("team_nth"))
            for (const auto& args : *tn) {
                const int k = std::stoi(args[0]);
                const std::string T = entrant(args[1]);
                bits.push_back({rotate("tn", {O("gave " + T + " its " + ordinal(k) + " win"),
                                              O("brought up win number " + std::to_string(k) + " for " + T)}),
                                "the " + ordinal(k) + " for " + T});
            }
        if (const auto* en = all("engine_nth"))
            for (const auto& args : *en) {
                const int k = std::stoi(args[0]);
                const std::string& E = args[1];
                bits.push_back(
                    {rotate("en", {O("scored the " + ordinal(k) + " win for " + engines(E)),
                                   !kRebadged.contains(E) ? O("gave " + engines(E) + " their " + ordinal(k) + " win")
                                                          : std::nullopt}),
                     "the " + ordinal(k) + " for " + engines(E)});
            }
        if (const auto* tl = all("team_last"))
            for (const auto& args : *tl) {
                const int k = std::stoi(args[0]);
                const std::string T = entrant(args[1]);
                bits.push_back({rotate("tl", {O("gave " + T + " the last of its " + num(k) + " wins"),
                                              O("scored the last of the " + num(k) + " wins of " + T)}),
                                "the last of the " + num(k) + " wins of " + T});
            }
        return bits;
    }

    // The lead clause when only team or engine facts exist; it tells the first team bit.
    Clause teamLead() const {
        // Only called when teamBits() is not empty and no driver fact leads, so one of these kinds
        // exists; team_last is therefore the case left when all the others are absent.
        const std::string& W = r_.winner;
        using O = std::optional<Clause>;
        if (has("team_first")) {
            const std::string T = entrant(one("team_first")[0]);
            if (has("engine_first")) {
                const std::string E = one("engine_first")[0];
                if (kRebadged.contains(E))
                    return {W + " gave " + T + " its first win, the first too for " + engines(E), "cl"};
                return choose<Clause>(
                    "tflead", {O({W + " gave both " + T + " and " + engines(E) + " their first win", "cl"}),
                               O({"the first win for " + T + ", and for " + engines(E) + ", went to " + W, "cls"})});
            }
            return choose<Clause>(
                "tlead", {O({W + " gave " + T + " its first win", "cl"}),
                          !r_.indy ? O({T + " won for the first time, with " + W + " driving", "cls"}) : std::nullopt,
                          O({"the first win for " + T + " went to " + W, "cls"}),
                          O({W + " scored the first win for " + T, "cl"})});
        }
        if (has("engine_first")) {
            const std::string E = one("engine_first")[0];
            return choose<Clause>("elead", {!kRebadged.contains(E)
                                                ? O({W + " gave " + engines(E) + " their first win" + car(), "cl"})
                                                : std::nullopt,
                                            O({W + " scored the first win for " + engines(E) + car(), "cl"}),
                                            O({"the first win for " + engines(E) + " went to " + W + car(), "cls"})});
        }
        if (has("team_nth")) {
            const int k = std::stoi(one("team_nth")[0]);
            const std::string& T = one("team_nth")[1];
            return choose<Clause>(
                "tnlead",
                {O({W + " gave " + T + " its " + ordinal(k) + " win", "cl"}),
                 O({W + " brought up win number " + std::to_string(k) + " for " + T, "cl"}),
                 teamPossOk(T) ? O({poss(T) + " " + ordinal(k) + " win went to " + W, "cls"}) : std::nullopt});
        }
        if (has("engine_nth")) {
            const int k = std::stoi(one("engine_nth")[0]);
            const std::string& E = one("engine_nth")[1];
            return choose<Clause>("enlead",
                                  {!kRebadged.contains(E)
                                       ? O({W + " gave " + engines(E) + " their " + ordinal(k) + " win" + car(), "cl"})
                                       : std::nullopt,
                                   O({W + " scored the " + ordinal(k) + " win for " + engines(E) + car(), "cl"})});
        }
        const int k = std::stoi(one("team_last")[0]);
        const std::string T = entrant(one("team_last")[1]);
        return choose<Clause>("tllead", {O({W + " gave " + T + " the last of its " + num(k) + " wins", "cl"}),
                                         O({"the last of the " + num(k) + " wins of " + T + " went to " + W, "cls"})});
    }

    // -- how the win came about

    bool hatTrick() const {
        // Needs a pole win plus a fastest lap set by the winner or by one of the co-winners; only
        // the first fastest-lap fact is checked.
        const auto* fl = all("fastest");
        if (!has("pole_win") || !fl) return false;
        const std::string& who = (*fl)[0][0];
        return who == r_.winner || std::find(r_.cowinners.begin(), r_.cowinners.end(), who) != r_.cowinners.end();
    }

    // Gives up to three phrases in a fixed order: grid, home and shared drive. compose uses at
    // most two of them, and the "on home ground" variant is offered only when a lead clause
    // exists.
    std::vector<std::string> adverbials(bool withLead) const {
        using O = std::optional<std::string>;
        std::vector<std::string> out;
        if (has("grid")) {
            const std::string g = ordinal(std::stoi(one("grid")[0]));
            out.push_back(choose("grid", {O("from " + g + " on the grid"), O("after starting " + g),
                                          O("from " + g + " place on the grid")}));
        }
        if (has("home")) {
            // When countryOf gives nothing, the "at home in" option is removed and choose picks
            // among the remaining four.
            const auto country = countryOf(r_.venue);
            out.push_back(choose("home", {country ? O("at home in " + *country) : std::nullopt, O("on home soil"),
                                          O("in front of his home crowd"), O("before his home fans"),
                                          withLead ? O("on home ground") : std::nullopt}));
        }
        if (has("shared_win")) {
            std::vector<std::string> others;
            // The shared-win argument lists every driver of the car separated by " / ", the winner
            // among them; he is removed so that only his partners are named.
            for (const auto& name : split(one("shared_win")[0], " / "))
                if (name != r_.winner) others.push_back(name);
            const std::string o = joinAnd(others);
            out.push_back(choose("sharedw", {O("in a car shared with " + o), O("sharing the drive with " + o)}));
        }
        return out;
    }

    std::optional<std::string> polePhrase() const {
        using O = std::optional<std::string>;
        if (hatTrick())
            return choose("hat",
                          {O("from pole position and with the fastest lap"), O("from pole and with the fastest lap")});
        if (has("pole_win")) return choose("pole", {O("from pole position"), O("from pole")});
        return std::nullopt;
    }

    // -- what else the winner did

    Deed youngPhrases() const {
        using O = std::optional<std::string>;
        // join follows the winner's clause; alone carries HE, which settlePronouns later turns
        // into "he" or a name.
        const std::string& age = one("youngest")[0];
        const std::string join = choose("young", {O("became, at " + age + ", the youngest winner so far"),
                                                  O("at " + age + " became the youngest winner yet")});
        const std::string alone = choose("youngs", {O("at " + age + ", " + HE + " was the youngest winner so far"),
                                                    O(HE + " was, at " + age + ", the youngest winner to date")});
        return {{join}, alone};
    }

    // The drivers' and constructors' champions settled here (empty: none). A constructor
    // named like the winner is called "the ... team".
    std::pair<std::string, std::string> titles() const {
        // Reads the first title_d and title_c facts. When the constructor's name equals one word
        // of the winner's name, it becomes "the ... team": winner "X Y" with constructor "Y" gives
        // "the Y team".
        const auto* d = all("title_d");
        const auto* c = all("title_c");
        std::string C = c ? (*c)[0][0] : std::string();
        if (!C.empty()) {
            const auto w = words(r_.winner);
            if (std::find(w.begin(), w.end(), C) != w.end()) C = "the " + C + " team";
        }
        return {d ? (*d)[0][0] : std::string(), C};
    }

    // Compares the raw title_c argument with the race's team, not the "the ... team" form that
    // titles() may produce.
    bool ownTeamTitle() const {
        const auto* c = all("title_c");
        return c && (*c)[0][0] == r_.team;
    }

    // Each call site passes its own key, so the verb changes independently wherever it appears.
    std::string clinched(const std::string& key) const {
        using O = std::optional<std::string>;
        return choose(key, {O("clinched"), O("sealed"), O("secured"), O("wrapped up")});
    }

    Deed ownTitlePhrases() const {
        using O = std::optional<std::string>;
        const auto [D, C] = titles();
        std::string rest;
        // rest names the constructors' champion too: joined to the winner's own team when it took
        // the title, otherwise as another team.
        if (ownTeamTitle())
            rest = choose("trest", {O(", with " + C + " taking the constructors' title"),
                                    O(" as " + C + " took the constructors' title")});
        else if (!C.empty())
            rest = ", while the constructors' title went to " + C;
        // "became champion" and "made champion" are offered only when no constructors' part
        // follows.
        const std::string join =
            choose("tj", {O(clinched("tjv") + " the drivers' title"), O(clinched("tjv") + " the championship"),
                          rest.empty() ? O("became champion") : std::nullopt}) +
            rest;
        const std::string alone = choose("ta", {O(HE + " " + clinched("tav") + " the drivers' title"),
                                                rest.empty() ? O("the win made " + HIM + " champion") : std::nullopt,
                                                O("with it " + HE + " " + clinched("tav") + " the championship")}) +
                                  rest;
        return {{join}, alone};
    }

    // -- the rest of the day

    std::string recordItem(bool attached, const std::string& main = "") const {
        using O = std::optional<std::string>;
        // record arguments are [holder, his count, previous holder, previous count].
        const auto& a = one("record");
        const std::string &who = a[0], &k = a[1], &prev = a[2], &pk = a[3];
        // When someone other than the winner now holds the record, one fixed sentence is used
        // whether or not it is attached to the lead.
        if (who != r_.winner)
            return who + " now held the record for most wins (" + k + "), passing " + prev + " (" + pk + ")";
        // Attached after an nth or last win; the "taking the record" wording is dropped when the
        // main clause already says " took ", so that verb is not used twice.
        if (attached && (has("driver_nth") || has("driver_last")))
            return choose("recordatt",
                          {!contains(main, " took ")
                               ? O("taking the record for most wins from " + prev + " (" + pk + ")")
                               : std::nullopt,
                           O("which put him ahead of " + poss(prev) + " " + pk + " as the driver with the most wins")});
        // Attached after any other lead; the HE marker here can turn into the winner's name if
        // another person was named closer before it.
        if (attached)
            return choose(
                "recordatt",
                {O("which gave him the record for most wins, " + k + " against " + poss(prev) + " " + pk),
                 O("and with " + k + " wins " + HE + " passed " + poss(prev) + " " + pk + " to hold the record"),
                 O("taking the record for most wins from " + prev + " (" + pk + ")")});
        return choose("record",
                      {O(who + " took the record for most wins, passing " + prev + " (" + pk + ") with " + k),
                       O("with his " + ordinal(std::stoi(k)) + " win " + who + " passed " + poss(prev) + " " + pk +
                         " to hold the record"),
                       O(who + " became the driver with the most wins, " + k + ", passing " + prev + " (" + pk + ")")});
    }

    std::string shortenedItem(bool first) const {
        using O = std::optional<std::string>;
        // shortened arguments are [laps run, laps scheduled].
        const int laps = std::stoi(one("shortened")[0]), sched = std::stoi(one("shortened")[1]);
        const std::string& W = r_.winner;
        const std::string L = std::to_string(laps), S = std::to_string(sched);
        std::vector<O> opts;
        if (first) {
            // As the first item the text must name the winner. One lap short is checked before a
            // single lap, so 1 of 2 laps takes the one-lap-short wording.
            if (sched - laps == 1)
                opts = {O(W + " won over " + L + " laps, one fewer than the " + S + " scheduled"),
                        O(W + " won a race cut by one lap, to " + L + " of the scheduled " + S),
                        !r_.indy ? O(W + " won a Grand Prix shortened by one lap, to " + L + " of " + S + " laps")
                                 : std::nullopt};
            else if (laps == 1)
                opts = {O(W + " won with just one of the " + S + " scheduled laps run")};
            else if (laps * 2 < sched)
                opts = {O(W + " won after just " + num(laps) + " of the " + S + " scheduled laps"),
                        O(W + " won a race cut short after " + num(laps) + " of the " + S + " scheduled laps")};
            else
                opts = {O(W + " won a race cut short after " + L + " of the " + S + " scheduled laps"),
                        O(W + " won over a distance cut to " + L + " of the scheduled " + S + " laps")};
        } else if (sched - laps == 1) {
            // Not first: the winner has been named already, so only the distance is stated,
            // starting with the one-lap-short case.
            opts = {O("the distance was cut by one lap, to " + L + " of the scheduled " + S),
                    O("the race ran " + L + " laps, one fewer than scheduled"),
                    O("the race ended one lap short of the scheduled " + S)};
        } else if (laps == 1) {
            opts = {O("only one of the " + S + " scheduled laps was run"),
                    O("just one lap of the scheduled " + S + " was run")};
        } else {
            // The last option depends on the Indianapolis flag; the others hold for any race.
            opts = {O("the race ended after " + L + " of the " + S + " scheduled laps"),
                    O("only " + L + " of the " + S + " scheduled laps were run"),
                    O("the distance was cut to " + L + " of the scheduled " + S + " laps"),
                    r_.indy ? O("the Indianapolis 500 ended after " + L + " of its " + S + " laps")
                            : O("the Grand Prix was cut short after " + L + " of " + S + " laps")};
        }
        // Under half distance the first-item branch writes laps in words: 5 of 12 gives 10 < 12
        // and "after just five of the 12 scheduled laps".
        std::string text = choose("short", opts);
        // Half points are appended to whichever shortened wording was chosen.
        if (has("half"))
            text += choose("half", {O(", and half points were awarded"), O(", so only half points were awarded"),
                                    O("; half points were awarded")});
        return text;
    }

    // Every driver of a shared second or third place car; podiumItem leaves these out.
    std::vector<std::string> sharedNames() const {
        std::vector<std::string> names;
        for (const char* kind : {"shared_2", "shared_3"})
            if (const auto* list = all(kind))
                for (const auto& args : *list)
                    for (const auto& name : split(args[0], " / ")) names.push_back(name);
        return names;
    }

    // Only the first fact of each shared kind is used. Both present give one combined clause;
    // otherwise the single place is named.
    std::string sharedPlacesItem(bool first) const {
        using O = std::optional<std::string>;
        const auto* s2 = all("shared_2");
        const auto* s3 = all("shared_3");
        const std::string n2 = s2 ? joinAnd(split((*s2)[0][0], " / ")) : std::string();
        const std::string n3 = s3 ? joinAnd(split((*s3)[0][0], " / ")) : std::string();
        std::string text;
        if (!n2.empty() && !n3.empty()) {
            text = choose("sh23", {O(n2 + " shared second place, " + n3 + " third"),
                                   O("second place went to " + n2 + " in a shared car, third to " + n3)});
        } else {
            const std::string names = !n2.empty() ? n2 : n3;
            const std::string place = !n2.empty() ? "second" : "third";
            text = choose("sh",
                          {O(names + " shared the " + place + "-placed car"), O(names + " shared " + place + " place"),
                           O(place + " place went to " + names + ", who shared a car")});
        }
        // When this item opens the comment, a chosen frame puts the winner's name in front of it.
        if (first) {
            const std::string form = choose("shfirst", {O("%s won; %s"), O("%s won, and %s"), O("%s won, while %s")});
            text = format2(form, r_.winner, text);
        }
        return text;
    }

    // Fills the first "%s" with a and the second with b: "%s won; %s" with "W" and "T" gives "W
    // won; T". form must hold two "%s".
    static std::string format2(const std::string& form, const std::string& a, const std::string& b) {
        const size_t first = form.find("%s");
        const size_t second = form.find("%s", first + 2);
        return form.substr(0, first) + a + form.substr(first + 2, second - first - 2) + b + form.substr(second + 2);
    }

    // The titles settled here other than the winner's own.
    std::string titleItem(bool first) const {
        using O = std::optional<std::string>;
        // The winner's own drivers' title is cleared here because ownTitlePhrases already tells it
        // among the deeds.
        const std::string& W = r_.winner;
        auto [D, C] = titles();
        if (D == W) D.clear();
        std::string text;
        // Four cases: both titles, the drivers' title only, the constructors' title won by the
        // winner's team, and the constructors' title won by another team.
        if (!D.empty() && !C.empty())
            text =
                choose("both", {O(D + " " + clinched("bv") + " the drivers' title and " + C + " the constructors'"),
                                O("both titles were settled: the drivers' for " + D + ", the constructors' for " + C),
                                O("the drivers' title went to " + D + " and the constructors' title to " + C)});
        else if (!D.empty())
            text =
                choose("td", {O(D + " " + clinched("tdv") + " the drivers' title"), O(D + " was confirmed as champion"),
                              O("the drivers' title was settled in favour of " + D), O(D + " became champion")});
        else if (ownTeamTitle())
            text = choose("tc", {O(C + " " + clinched("tcv") + " the constructors' title"),
                                 !first ? O("the win sealed the constructors' title for " + C) : std::nullopt});
        else
            text = choose("tc2", {O(C + " " + clinched("tcv") + " the constructors' title"),
                                  O("the constructors' title went to " + C)});
        if (first) {
            // Without another drivers' champion and with the winner's team taking the
            // constructors' title, the "while" frame is not offered.
            if (!D.empty() || !ownTeamTitle())
                text =
                    format2(choose("tfirst", {O("%s won, and %s"), O("%s won, while %s"), O("%s won as %s")}), W, text);
            else
                text = format2(choose("tfirst2", {O("%s won, and %s"), O("%s won as %s")}), W, text);
        }
        return text;
    }

    // Names only first podiums by drivers in laterWinners who did not share a second or third
    // place car. None, or more than two, gives nothing.
    std::optional<std::string> podiumItem(bool first) const {
        using O = std::optional<std::string>;
        const auto shared = sharedNames();
        std::vector<std::string> names;
        if (const auto* podiums = all("podium"))
            for (const auto& args : *podiums)
                if (laterWinners_.contains(args[0]) && std::find(shared.begin(), shared.end(), args[0]) == shared.end())
                    names.push_back(args[0]);
        if (names.empty() || names.size() > 2) return std::nullopt;
        std::string text;
        if (names.size() == 1) {
            const std::string& P = names[0];
            text = choose("pod", {O(P + " took his first podium"), O(P + " finished on the podium for the first time"),
                                  O(P + " stood on the podium for the first time")});
        } else {
            text = joinAnd(names) + " both took their first podium";
        }
        // Opening the comment, the winner's name and "won" come first: "W won, and P took his
        // first podium".
        if (first) text = r_.winner + choose("podfirst", {O(" won, and "), O(" won; "), O(" won, while ")}) + text;
        return text;
    }

    std::string dsqItem() const {
        // The disqualified driver, its only argument, is named in one fixed sentence that also
        // explains the missing second place.
        return one("dsq")[0] + " finished second on the road but was disqualified, and second place "
                               "was not awarded; the next two classified finishers are listed in its place";
    }

    // -- assembly

    std::string compose(bool budget) const {
        using O = std::optional<std::string>;
        // The lead clause is chosen in order: a driver milestone; a team or engine milestone,
        // which uses up the first team bit; "W won" with the first adverbial when adverbials or a
        // youngest-winner fact exist; plain "W won" when the winner took the drivers' title.
        const std::string& W = r_.winner;
        const auto [D, C] = titles();
        auto bits = teamBits();
        const bool withLead = hasDriverLead() || !bits.empty();
        std::vector<std::string> adv = adverbials(withLead);
        std::optional<Clause> lead;
        if (hasDriverLead()) {
            lead = driverLead();
        } else if (!bits.empty()) {
            lead = teamLead();
            bits.erase(bits.begin());
        } else if (!adv.empty() || has("youngest")) {
            std::string first;
            if (!adv.empty()) {
                first = adv.front();
                adv.erase(adv.begin());
            }
            std::string text = W + " won " + first;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            // After "at home", "from" or "after" no circuit is added; for other phrases, about
            // half the races append " at <circuit>". With no adverbial at all, the trailing blank
            // is trimmed and the text is just "W won".
            if (first.starts_with("at home") || first.starts_with("from") || first.starts_with("after")) {
            } else if (!first.empty() && pickIndex(n_, "homeat", 2) == 0) {
                text += " at " + circuitPlace(r_.circuit);
            }
            lead = Clause{text, "cl"};
        } else if (D == W && !D.empty()) {
            lead = Clause{W + " won", "cl"};
        }
        // In the budget pass, two races in three on average add the pole phrase, and only when a
        // lead exists and fewer than two adverbials are waiting.
        if (lead && budget && pickIndex(n_, "usepole", 3) != 2 && adv.size() < 2)
            if (auto pole = polePhrase()) adv.push_back(*pole);

        std::vector<Deed> deeds;
        // Deeds run in a fixed order: the youngest-winner deed first, then the remaining team
        // bits, then the winner's own title last.
        for (const auto& [verbs, noun] : bits) deeds.push_back({verbs, "the win was also " + noun});
        if (has("youngest")) deeds.insert(deeds.begin(), youngPhrases());
        if (!D.empty() && D == W) deeds.push_back(ownTitlePhrases());

        std::vector<std::string> sentences;
        bool recordDone = false;
        if (lead) {
            std::string main = lead->text;
            // A bare "W won" takes its adverbial after a blank ("W won from pole"); any longer
            // lead takes a comma ("W won for the first time, from third on the grid"). At most two
            // adverbials are used.
            for (size_t i = 0; i < adv.size() && i < 2; ++i) main += (main.ends_with(" won") ? " " : ", ") + adv[i];
            if (lead->form == "cl" && !deeds.empty()) {
                const std::vector<std::string> verbs = deeds.front().verbs;
                deeds.erase(deeds.begin());
                const auto used = words(main);
                std::string verb = verbs[0];
                // Takes the first variant whose first word does not already appear in the
                // sentence, so "gave" is not repeated; if every variant clashes, the first one is
                // kept.
                for (const auto& v : verbs) {
                    const auto first = words(v);
                    if (!first.empty() && std::find(used.begin(), used.end(), first[0]) == used.end()) {
                        verb = v;
                        break;
                    }
                }
                // Uses ", and" when the sentence already has a comma or an "and", so a single
                // "and" does not end up joining three parts.
                main += (contains(main, ",") || contains(main, " and ") ? ", and " : " and ") + verb;
            }
            // The record is attached only while the sentence is shorter than 110 characters;
            // otherwise it becomes a separate item below.
            if (has("record") && main.size() < 110) {
                main += ", " + recordItem(true, main);
                recordDone = true;
            }
            sentences.push_back(main);
            for (const auto& deed : deeds) sentences.push_back(deed.alone);
        }

        std::vector<std::string> items;
        if (has("record") && !recordDone) items.push_back(recordItem(false));
        // True while nothing has been written, meaning the next item opens the comment and must
        // name the winner itself.
        auto firstItem = [&] { return sentences.empty() && items.empty(); };
        if (has("dsq")) items.push_back(dsqItem());
        // A shortened race mentions half points inside its own item, so the bare half-points item
        // is used only when the race was not shortened.
        if (has("shortened"))
            items.push_back(shortenedItem(firstItem()));
        else if (has("half"))
            items.emplace_back("half points were awarded");
        if (has("shared_2") || has("shared_3")) items.push_back(sharedPlacesItem(firstItem()));
        if ((!D.empty() || !C.empty()) && D != W) items.push_back(titleItem(firstItem()));
        if (budget)
            if (auto podium = podiumItem(firstItem())) items.push_back(*podium);

        // With no lead sentence, the first item becomes the opening sentence.
        if (sentences.empty() && !items.empty()) {
            sentences.push_back(items.front());
            items.erase(items.begin());
        }
        // The first two remaining items share one sentence; any further items are joined with "; "
        // into a third.
        if (!items.empty()) {
            std::string second = items[0];
            if (items.size() > 1) second += choose("join", {O("; "), O("; "), O(", and ")}) + items[1];
            sentences.push_back(second);
            if (items.size() > 2) {
                std::string rest;
                for (size_t i = 2; i < items.size(); ++i) rest += (i > 2 ? "; " : "") + items[i];
                sentences.push_back(rest);
            }
        }
        std::string text;
        for (const auto& s : sentences) {
            if (!text.empty()) text += " ";
            // Each sentence gets a capital first letter and a full stop, unless it already ends
            // with one.
            text += cap(s) + (s.ends_with(".") ? "" : ".");
        }
        return text;
    }

    const Race& r_;
    int n_;
    const std::set<std::string>& laterWinners_;
    // Fact kind to the argument lists of its facts, in the order they came, without the skipped
    // kinds.
    std::map<std::string, std::vector<std::vector<std::string>>> f_;
};

// Everyone but the winner whom a comment of this race may name.
std::set<std::string> personNames(const Race& race, const std::string& notableText) {
    // Collects co-winners, the people in fact arguments, and runs of capitalised words in the
    // caller's notable text. The winner is removed, and phrases containing "Championship", "Grand
    // Prix" or "King" are dropped because the regex also matches them.
    std::set<std::string> names(race.cowinners.begin(), race.cowinners.end());
    for (const auto& fact : race.facts) {
        const std::string& kind = fact.kind;
        if (kind == "podium" || kind == "title_d" || kind == "dsq" || kind == "pole" || kind == "fastest") {
            names.insert(fact.args[0]);
        } else if (kind == "shared_win" || kind == "shared_2" || kind == "shared_3") {
            for (const auto& n : split(fact.args[0], " / ")) names.insert(n);
        } else if (kind == "record") {
            names.insert(fact.args[0]);
            names.insert(fact.args[2]);
        }
    }
    static const std::regex person("[A-Z][a-z]+(?: (?:von |de )?[A-Z][A-Za-z'-]+)+");
    for (auto it = std::sregex_iterator(notableText.begin(), notableText.end(), person); it != std::sregex_iterator();
         ++it)
        names.insert(it->str());
    names.erase(race.winner);
    std::set<std::string> out;
    for (const auto& n : names)
        if (!contains(n, "Championship") && !contains(n, "Grand Prix") && !contains(n, "King")) out.insert(n);
    return out;
}

// Position of the last occurrence of part, or -1, so "not seen" compares lower than any real
// position.
long lastIndex(const std::string& text, const std::string& part) {
    const size_t at = text.rfind(part);
    return at == std::string::npos ? -1 : static_cast<long>(at);
}

// Each HE and HIM becomes "he"/"him" while the winner is the last person named, otherwise
// his surname (his full name when another person named shares it).
std::string settlePronouns(const std::string& text, const Race& race, const std::set<std::string>& others) {
    // own is the winner's surname, or his full name when another named person has the same
    // surname. marks holds the other people's full names and their surnames, except any that equal
    // the winner's surname.
    const std::string& winner = race.winner;
    const auto winnerWords = words(winner);
    const std::string surname = winnerWords.empty() ? winner : winnerWords.back();
    std::set<std::string> otherSurnames;
    for (const auto& o : others) {
        const auto w = words(o);
        if (!w.empty()) otherSurnames.insert(w.back());
    }
    const std::string own = otherSurnames.contains(surname) ? winner : surname;
    std::vector<std::string> marks(others.begin(), others.end());
    for (const auto& s : otherSurnames)
        if (s != surname) marks.push_back(s);
    std::string out;
    long lastSelf = -1;
    for (char ch : text) {
        if (ch != HE[0] && ch != HIM[0]) {
            out += ch;
            continue;
        }
        // The winner counts as last named if his name, the name form used, or an earlier pronoun
        // for him sits at or after every other person's name. With nobody named at all, both sides
        // are -1 and the pronoun is used.
        const long seenSelf = std::max({lastIndex(out, winner), lastIndex(out, own), lastSelf});
        long seenOther = -1;
        for (const auto& m : marks) seenOther = std::max(seenOther, lastIndex(out, m));
        // For example, in "W won; P took his first podium. <HE> ...", P comes after W, so the
        // marker becomes W's surname instead of "he".
        std::string word = seenSelf >= seenOther ? (ch == HE[0] ? "he" : "him") : own;
        // Capitalised only at the very start or right after ". "; other sentence breaks are not
        // recognised.
        if (out.empty() || out.ends_with(". ")) word = cap(word);
        // Recording the position makes the inserted word count as a mention of the winner for any
        // later marker.
        lastSelf = static_cast<long>(out.size());
        out += word;
    }
    return out;
}

struct Pattern {
    const char* kind;
    std::regex regex;
};

// Built once on first use. The order matters, since parseFact takes the first pattern that matches
// the whole text: "first win for the team X" and "first win for X engines" would also match
// driver_first's "first win for (.+)", so the team and engine patterns must come before it.
const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> list = [] {
        const std::pair<const char*, const char*> table[] = {
            {"team_first", "first win for the team (.+)"},
            {"engine_first", "first win for (.+) engines"},
            {"driver_first", "first win for (.+)"},
            {"driver_only", "the only win of (.+)"},
            {"team_last", "last of the (\\d+) wins of the team (.+)"},
            {"driver_last", "last of the (\\d+) wins of (.+)"},
            {"team_nth", "(\\d+)(?:st|nd|rd|th) win for the team (.+)"},
            {"engine_nth", "(\\d+)(?:st|nd|rd|th) win for (.+) engines"},
            {"driver_nth", "(\\d+)(?:st|nd|rd|th) win for (.+)"},
            {"record", "(.+) now holds the record for most wins \\((\\d+)\\), passing (.+) \\((\\d+)\\)"},
            {"youngest", "youngest winner so far, aged (\\d+)"},
            {"shared_win", "shared win: (.+)"},
            {"shared_2", "shared second place: (.+)"},
            {"shared_3", "shared third place: (.+)"},
            {"podium", "first podium for (.+)"},
            {"pole_win", "won from pole position"},
            {"grid", "won from (\\d+)(?:st|nd|rd|th) on the grid"},
            {"pole", "pole position: (.+)"},
            {"fastest", "fastest lap: (.+)"},
            {"shortened", "race shortened: (\\d+) of (\\d+) scheduled laps"},
            {"half", "half points awarded"},
            {"title_d", "(.+) made sure of the drivers' title at this race"},
            {"title_c", "(.+) made sure of the constructors' title at this race"},
            {"home", "home win for (.+)"},
            {"dsq", "(.+) finished second on the road but was disqualified"},
            {"not_awarded", "second place was not awarded, so the record lists the next classified finishers"},
        };
        std::vector<Pattern> out;
        for (const auto& [kind, regex] : table) out.push_back({kind, std::regex(regex)});
        return out;
    }();
    return list;
}

} // namespace

// Numbers whose last two digits are 10 to 20 take "th": 11th, 12th, 13th, 112th; otherwise the
// last digit decides, so 21 gives 21st and 23 gives 23rd.
std::string ordinalNumber(int n) {
    std::string suffix = "th";
    if (!(n % 100 >= 10 && n % 100 <= 20)) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

// Returns the first pattern's kind with its capture groups as arguments, in order; a text that
// matches no pattern throws std::invalid_argument.
Fact parseFact(const std::string& text) {
    for (const auto& p : patterns()) {
        std::smatch m;
        if (std::regex_match(text, m, p.regex)) {
            Fact fact{p.kind, {}};
            for (size_t i = 1; i < m.size(); ++i) fact.args.push_back(m[i].str());
            return fact;
        }
    }
    throw std::invalid_argument("unknown fact: " + text);
}

// Splits on ";", trims spaces (not tabs) from both ends and skips empty parts; one unknown part
// makes the whole call throw.
std::vector<Fact> parseFacts(const std::string& text) {
    std::vector<Fact> facts;
    for (std::string part : split(text, ";")) {
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (!part.empty()) facts.push_back(parseFact(part));
    }
    return facts;
}

// own.place decides the assembly: empty gives only the generated text; "alone" gives only
// own.text; "before" puts own.text first; any other value puts it after. Facts in own.covers are
// skipped by the Writer, so they are not told twice.
std::string comment(const RaceForComment& in, const std::set<std::string>& laterWinners, const OwnWording& own) {
    const Race race = raceOf(in);
    std::string text;
    std::set<std::string> others;
    if (!own.place.empty()) {
        const std::string made =
            own.place == "alone" ? std::string() : Writer(race, laterWinners, own.covers).comment();
        const std::string first = own.place == "before" ? own.text : made;
        const std::string second = own.place == "before" ? made : own.text;
        // Joins the two parts with one blank, leaving out whichever is empty.
        text = first.empty() ? second : (second.empty() ? first : first + " " + second);
        others = personNames(race, own.notableFacts);
    } else {
        text = Writer(race, laterWinners, {}).comment();
        others = personNames(race, "");
    }
    // Pronouns are settled over the joined text, so names in own.text also count when deciding
    // between "he" and a name.
    return settlePronouns(text, race, others);
}

// Any fact outside podium, pole, pole_win and fastest is enough on its own; a podium counts only
// when its driver is in laterWinners, matching the podiums that podiumItem can mention.
bool worthComment(const RaceForComment& race, const std::set<std::string>& laterWinners) {
    for (const auto& fact : race.facts) {
        if (fact.kind != "podium" && fact.kind != "pole" && fact.kind != "pole_win" && fact.kind != "fastest")
            return true;
        if (fact.kind == "podium" && laterWinners.contains(fact.args[0])) return true;
    }
    return false;
}

} // namespace velmora::comments
