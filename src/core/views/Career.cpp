// The driver career summary: podium counts, the first and last finish in each of the
// three places as result blocks, the titles, every podium by date, and the teams.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/data/ChampionshipRecord.h"
#include "core/data/RaceRecord.h"
#include "core/text/Characters.h"
#include "core/views/Views.h"

namespace velmora {

namespace {

// Every line goes to both the plain and the coloured page, so the two stay the same length and can
// be shown side by side line for line.
struct PageWriter {
    Page& page;
    void line(std::string text, std::uint32_t colour) {
        // The copy into `plain` has to come before the move into `coloured`; in the other order
        // the plain page would get a moved-from string.
        page.plain.push_back(text);
        page.coloured.push_back({std::move(text), colour});
    }
    // Race n's result block, on both pages with the block colours.
    void block(const Database& db, int n, const ViewSettings& settings) {
        // The block is built once in a scratch list so that the plain page gets the lines as they
        // stand and the coloured page gets the same lines coloured by colourBlocks.
        std::vector<std::string> work;
        appendResultBlock(work, db, n, settings);
        page.plain.insert(page.plain.end(), work.begin(), work.end());
        std::vector<ColouredLine> coloured = colourBlocks(work);
        page.coloured.insert(page.coloured.end(), coloured.begin(), coloured.end());
    }
};

// Right-aligns to at least four characters, so 7 gives "   7"; a wider number is not cut.
std::string fourWide(int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4d", value);
    return buffer;
}

// The five phrases for one place: no finishes at all, one or several sole finishes, and one or
// several shared finishes when there are no sole ones.
struct CountWords {
    const char* none;
    const char* one;
    const char* many;
    const char* sharedOne;
    const char* sharedMany;
};

// "    " and the sole and shared counts of one place in words.
std::string countLine(int sole, int shared, const CountWords& words) {
    std::string text = "    ";
    // Sole finishes take the main phrase and shared ones follow in brackets; shared ones take the
    // main phrase only when there are no sole ones. For example, sole 3 and shared 2 give "
    // 3 wins (plus    2 shared)", and sole 0 and shared 1 give "       1 shared win".
    if (sole + shared == 0) text += words.none;
    if (sole == 1) text += fourWide(sole) + words.one;
    if (sole > 1) text += fourWide(sole) + words.many;
    if (sole == 0 && shared == 1) text += fourWide(shared) + words.sharedOne;
    if (sole == 0 && shared > 1) text += fourWide(shared) + words.sharedMany;
    if (sole > 0 && shared > 0) text += " (plus " + fourWide(shared) + " shared)";
    return text;
}

// The six counts of a driver's DriverWinList key, all 0 when the driver has none.
std::array<int, 6> winCounts(const Database& db, const std::string& name) {
    // Only the first entry whose part after the first '|' matches the name counts; an entry with
    // no bar is skipped.
    std::array<int, 6> counts{};
    for (const std::string& entry : db.DriverWinList) {
        size_t bar = entry.find('|');
        if (bar == std::string::npos || !sameName(std::string_view(entry).substr(bar + 1), name)) continue;
        counts = driverWinCounts(entry);
        break;
    }
    return counts;
}

// The driver fields of the three places, and each place's team field.

} // namespace

Page careerPage(const Database& db, const std::string& storedName, const ViewSettings& settings) {
    Page page;
    PageWriter out{page};
    const std::string& name = storedName;

    // One pass: the races of each place, in date order.
    std::array<std::vector<int>, 3> finishes;
    // A team is added at every podium it gave the driver, so repeats are left to the list's
    // SortedUnique mode.
    StringList teams(StringList::Mode::SortedUnique);
    if (!name.empty()) {
        // Races are walked from 1 upward, so each place's list is in race-number order and front()
        // and back() are the first and last finish. A shared car counts for the driver through
        // hasDriver.
        for (int n = 1; n <= db.RaceCount; ++n) {
            const RaceRecord race(db.race(n));
            for (int place = 0; place < kPlaceCount; ++place) {
                if (race.hasDriver(place, name)) {
                    finishes[static_cast<size_t>(place)].push_back(n);
                    teams.add(race.team(place));
                }
            }
        }
    }

    // Laid out as sole and shared pairs, c[2p] and c[2p+1] for place p. They come from
    // DriverWinList and not from the pass above.
    std::array<int, 6> c = winCounts(db, name);
    out.line("Career summary for " + name, colour::Red);
    out.line("", colour::Red);
    out.line(countLine(c[0], c[1], {"No Wins", " win", " wins", " shared win", " shared wins"}), colour::Red);
    out.line(countLine(c[2], c[3],
                       {"No second places", " second place", " second places", " shared second place",
                        " shared second places"}),
             colour::Red);
    out.line(
        countLine(c[4], c[5],
                  {"No third places", " third place", " third places", " shared third place", " shared third places"}),
        colour::Red);
    out.line("", colour::Red);

    // A first finish is the first podium when it comes before the first finish of
    // every other kind the driver has.
    auto firstPodium = [&](size_t place) {
        // Callers must make sure that this place has at least one finish. With wins at races 40
        // and 90 and a second place at race 25, the first win is not the first podium, because 25
        // <= 40.
        int race = finishes[place].front();
        for (size_t other = 0; other < 3; ++other)
            if (other != place && !finishes[other].empty() && finishes[other].front() <= race) return false;
        return true;
    };
    struct PlaceWords {
        const char* only;
        const char* first;
        const char* last;
        std::uint32_t firstColour;
    };
    const PlaceWords placeWords[3] = {{"Only win", "First win", "Last win:", colour::Red},
                                      {"Only 2nd place", "First 2nd place", "Last 2nd place:", colour::Blue},
                                      {"Only 3rd place", "First 3rd place", "Last 3rd place:", colour::Blue}};
    for (size_t place = 0; place < 3; ++place) {
        const auto& races = finishes[place];
        if (races.empty()) continue;
        const PlaceWords& words = placeWords[place];
        // With one race in the list, only the "Only" block is shown; otherwise the first and last
        // blocks both appear.
        bool single = races.front() == races.back();
        std::string heading = single ? words.only : words.first;
        if (firstPodium(place)) heading += " (first podium)";
        heading += ":";
        out.line(heading, words.firstColour);
        out.line("", words.firstColour);
        out.block(db, races.front(), settings);
        if (!single) {
            out.line(words.last, colour::Blue);
            out.line("", colour::Blue);
            out.block(db, races.back(), settings);
        }
    }

    bool champion = false;
    for (const std::string& record : db.DriverChampList) {
        const DriverChampionship title(record);
        if (name.empty() || !sameName(title.champion(), name)) continue;
        // The heading is written once, before the first title found; with an empty name no title
        // matches.
        if (!champion) {
            out.line("", colour::Blue);
            out.line("World Champion:", colour::Blue);
            out.line("", colour::Blue);
            champion = true;
        }
        // The comparison is on the text, so only exactly "0" or "1" takes the singular.
        std::string won = (title.wins() == "0" || title.wins() == "1") ? " win from " : " wins from ";
        out.line("   " + title.season() + " " + title.points() + " pts, " + title.wins() + won + title.races() +
                     " races.",
                 colour::Blue);
    }
    out.line("", colour::Blue);

    struct ListWords {
        const char* none;
        const char* heading;
        std::uint32_t colour;
    };
    const ListWords listWords[3] = {{"No wins.", "All race wins:", colour::Blue},
                                    {"No second places.", "All second places:", colour::Maroon},
                                    {"No third places.", "All third places:", colour::Purple}};
    for (size_t place = 0; place < 3; ++place) {
        const ListWords& words = listWords[place];
        // Whether the list or its "No ..." line appears is decided by the DriverWinList counts,
        // while the rows come from the races found in the pass above.
        if (c[place * 2] + c[place * 2 + 1] < 1) {
            out.line(words.none, words.colour);
            out.line("", words.colour);
            continue;
        }
        out.line(words.heading, words.colour);
        out.line("", words.colour);
        for (int n : finishes[place]) {
            const RaceRecord race(db.race(n));
            out.line("   " + race.date() + " " + race.circuit() + ", " + race.venue() + " driving for " +
                         race.team(static_cast<int>(place)),
                     words.colour);
        }
        out.line("", words.colour);
    }

    out.line("Teams Raced with (for which he achieved a podium finish):", colour::Purple);
    out.line("", colour::Purple);
    for (const std::string& team : teams) out.line("   " + team, colour::Purple);
    return page;
}

} // namespace velmora
