// The completions a typed part-name offers in the typing boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/Completion.h"

using namespace velmora::ui;

namespace {

// Turns the indices completionsFor returns into entry text, so each case can state its expectation
// as names in the order offered. The test runs a table of typed strings against a driver list and
// a venue list. The cases show matching from the start of any word of a name, several typed words
// each matching some word in any order, case and accents ignored, names that start with the text
// ranked first, and nothing offered for empty, blank or hyphen-only input.
std::vector<std::string> offered(const std::vector<std::string>& entries, const std::string& typed) {
    std::vector<std::string> names;
    for (int i : completionsFor(entries, typed)) names.push_back(entries[static_cast<size_t>(i)]);
    return names;
}

} // namespace

TEST(Completion, AnyWordOfANameInBoxOrder) {
    const std::vector<std::string> drivers = {"Hamilton Lewis", "Lewis-Evans Stuart", "Perez Sergio",   "Pérez Sergio",
                                              "Raikkonen Kimi", "Schumacher Michael", "Schumacher Ralf"};
    const std::vector<std::string> venues = {"Abu Dhabi", "Australia", "Austria", "Emilia Romagna (Italy)", "Italy"};
    struct Case {
        const std::vector<std::string>* entries;
        std::string typed;
        std::vector<std::string> expected;
    };
    // In "(ital" the parenthesis still lets Italy match, and Italy again comes before the name
    // that merely contains the word.
    const std::vector<Case> cases = {
        {&drivers, "hamil", {"Hamilton Lewis"}},
        // Names that begin with the text come first.
        {&drivers, "lewis", {"Lewis-Evans Stuart", "Hamilton Lewis"}},
        {&drivers, "LEWIS", {"Lewis-Evans Stuart", "Hamilton Lewis"}},
        {&drivers, "evans", {"Lewis-Evans Stuart"}},
        {&drivers, "ham l", {"Hamilton Lewis"}},
        {&drivers, "lewis hamilton", {"Hamilton Lewis"}},
        {&drivers, "Hamilton Lewis", {"Hamilton Lewis"}},
        {&drivers, "  hamilton  ", {"Hamilton Lewis"}},
        {&drivers, "schum", {"Schumacher Michael", "Schumacher Ralf"}},
        {&drivers, "michael schu", {"Schumacher Michael"}},
        // A word is matched from its start only.
        {&drivers, "ewis", {}},
        {&drivers, "umacher", {}},
        // Case and accents do not count.
        {&drivers, "perez", {"Perez Sergio", "Pérez Sergio"}},
        {&drivers, "PÉREZ", {"Perez Sergio", "Pérez Sergio"}},
        {&drivers, "räikk", {"Raikkonen Kimi"}},
        {&venues, "a", {"Abu Dhabi", "Australia", "Austria"}},
        {&venues, "austra", {"Australia"}},
        {&venues, "italy", {"Italy", "Emilia Romagna (Italy)"}},
        {&venues, "(ital", {"Italy", "Emilia Romagna (Italy)"}},
        {&venues, "", {}},
        {&venues, "  ", {}},
        {&venues, "-", {}},
        {&venues, "zz", {}},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags any failure with the typed text, since every case shares one
        // EXPECT_EQ.
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        EXPECT_EQ(offered(*c.entries, c.typed), c.expected);
    }
}
