#pragma once
// How velmora-cli finds the drop-down box entry a person names on the command line.
//
// In order, the first rule that finds anything decides:
//   1. the entry exactly as the box lists it;
//   2. the whole name without regard to case or accents (drivers also forenames first,
//      "Lewis Hamilton" as well as "Hamilton Lewis");
//   3. when parts are allowed: every word given is part of the entry ("hamilton",
//      "schum mich"), again without regard to case or accents.
// A rule that finds several entries makes the name ambiguous; the entries it found
// are reported so the person can choose.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

struct EntryMatch {
    enum class Outcome { Found, NotFound, Ambiguous };
    Outcome outcome = Outcome::NotFound;
    int index = -1;           // the entry found (Found)
    std::vector<int> matches; // the entries that fit (Ambiguous), in box order
};

struct EntryRules {
    bool driverNames = false; // entries are drivers in display form (surname first)
    bool parts = true;        // rule 3 applies
};

EntryMatch findEntry(const std::vector<std::string>& entries, std::string_view wanted, EntryRules rules);

// The text folded for comparison: letters in lower case, Latin letters without their
// accents ("Räikkönen" -> "raikkonen", "ß" -> "ss"), runs of blanks as one blank and
// no blanks at either end. Other characters stay as they are.
std::string foldForMatching(std::string_view text);

} // namespace velmora::cli
