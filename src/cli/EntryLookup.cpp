/*
 * Looks up a name given on the command line among drop-down entries in up to three passes: the
 * exact text, then the whole folded name, and for drivers also the forenames-first form from
 * storedForm, then, when rules.parts allows it, every folded word as a substring. Each pass's hits
 * go to decide, which turns one hit into Found, several into Ambiguous and none into NotFound.
 */
#include "cli/EntryLookup.h"

#include "core/data/Database.h"
#include "core/text/Characters.h"

namespace velmora::cli {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Every word of `wanted` (folded, blank-separated) occurs in `name` (folded).
bool holdsEveryWord(const std::string& name, const std::string& wanted) {
    // Words are split at single blanks, which works because wanted comes from foldForMatching; an
    // empty wanted counts as held. Example: "schum mich" is found in "schumacher michael".
    size_t start = 0;
    while (start < wanted.size()) {
        size_t end = wanted.find(' ', start);
        if (end == std::string::npos) end = wanted.size();
        if (name.find(wanted.substr(start, end - start)) == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

// The default EntryMatch is NotFound with index -1, and an empty list leaves it that way.
EntryMatch decide(std::vector<int> found) {
    EntryMatch match;
    if (found.size() == 1) {
        match.outcome = EntryMatch::Outcome::Found;
        match.index = found.front();
    } else if (!found.empty()) {
        match.outcome = EntryMatch::Outcome::Ambiguous;
        match.matches = std::move(found);
    }
    return match;
}

} // namespace

std::string foldForMatching(std::string_view text) {
    const std::string folded = foldToBase(text);
    std::string out;
    out.reserve(folded.size());
    bool pendingBlank = false;
    for (char c : folded) {
        if (isBlank(c)) {
            pendingBlank = true;
            continue;
        }
        // A blank is written only before a later non-blank and never at the start, so leading,
        // trailing and repeated blanks vanish.
        if (pendingBlank && !out.empty()) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

EntryMatch findEntry(const std::vector<std::string>& entries, std::string_view wanted, EntryRules rules) {
    // 1. As the box lists it.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == wanted) return decide({static_cast<int>(i)});

    const std::string folded = foldForMatching(wanted);
    // A name that folds to nothing can match only in the exact pass above.
    if (folded.empty()) return {};
    std::vector<std::string> names(entries.size()), forenamesFirst;
    for (size_t i = 0; i < entries.size(); ++i) names[i] = foldForMatching(entries[i]);
    if (rules.driverNames) {
        forenamesFirst.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) forenamesFirst[i] = foldForMatching(storedForm(entries[i]));
    }

    // 2. The whole name, in either order for drivers.
    std::vector<int> found;
    for (size_t i = 0; i < entries.size(); ++i)
        if (names[i] == folded || (rules.driverNames && forenamesFirst[i] == folded))
            found.push_back(static_cast<int>(i));
    // Pass 3 runs only when pass 2 found nothing, so found is still empty and collects part
    // matches alone.
    if (!found.empty() || !rules.parts) return decide(std::move(found));

    // 3. By parts.
    for (size_t i = 0; i < entries.size(); ++i)
        if (holdsEveryWord(names[i], folded)) found.push_back(static_cast<int>(i));
    return decide(std::move(found));
}

} // namespace velmora::cli
