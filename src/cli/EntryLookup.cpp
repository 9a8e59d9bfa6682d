#include "cli/EntryLookup.h"

#include <array>

#include "core/data/Database.h"

namespace velmora::cli {

namespace {

// Folded forms of U+00C0 to U+017F (Latin-1 letters and Latin Extended-A), in order;
// an empty text keeps the character as it is (the multiplication and division signs).
constexpr std::array<const char*, 0x180 - 0xC0> kLatinFolds = {
    // U+00C0 .. U+00FF
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100 .. U+017F
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Every word of `wanted` (folded, blank-separated) occurs in `name` (folded).
bool holdsEveryWord(const std::string& name, const std::string& wanted) {
    size_t start = 0;
    while (start < wanted.size()) {
        size_t end = wanted.find(' ', start);
        if (end == std::string::npos) end = wanted.size();
        if (name.find(wanted.substr(start, end - start)) == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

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
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    auto put = [&](std::string_view piece) {
        if (pendingBlank && !out.empty()) out += ' ';
        pendingBlank = false;
        out += piece;
    };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isBlank(text[i])) {
            pendingBlank = true;
            ++i;
        } else if (c < 0x80) {
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
            put(std::string_view(&lower, 1));
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // A two-byte UTF-8 character: fold the Latin letters, keep the rest.
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            const char* folded = code >= 0xC0 && code < 0x180 ? kLatinFolds[code - 0xC0] : "";
            put(*folded ? std::string_view(folded) : text.substr(i, 2));
            i += 2;
        } else {
            put(text.substr(i, 1));
            ++i;
        }
    }
    return out;
}

EntryMatch findEntry(const std::vector<std::string>& entries, std::string_view wanted, EntryRules rules) {
    // 1. As the box lists it.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == wanted) return decide({static_cast<int>(i)});

    const std::string folded = foldForMatching(wanted);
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
    if (!found.empty() || !rules.parts) return decide(std::move(found));

    // 3. By parts.
    for (size_t i = 0; i < entries.size(); ++i)
        if (holdsEveryWord(names[i], folded)) found.push_back(static_cast<int>(i));
    return decide(std::move(found));
}

} // namespace velmora::cli
