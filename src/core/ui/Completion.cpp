/*
 * Matches typed text against the entries of a typing box. completionsFor folds the typed text once
 * into words with completionWords. It keeps each entry in which offersCompletion finds every word
 * at the start of a word of the folded name. It then puts the kept entries whose name begins with
 * the first word ahead of the rest. Typed text and names both go through foldToBase, so every
 * comparison is byte for byte on folded text.
 */
#include "core/ui/Completion.h"

#include "core/text/Characters.h"

namespace velmora::ui {

namespace {

// Letters and digits join a word; any other ASCII character parts words. Bytes of
// characters beyond ASCII belong to words (they are letters of names).
bool inWord(char c) {
    // The cast makes bytes 0x80 and above test as high whatever the signedness of char, so each
    // byte of a multi-byte character counts as part of a word.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::vector<std::string> completionWords(std::string_view typed) {
    const std::string folded = foldToBase(typed);
    std::vector<std::string> words;
    size_t i = 0;
    // Each pass skips a run of separators and then takes a run of word bytes, so "ham, l" gives
    // "ham" and "l". A trailing run of separators leaves an empty run that is dropped, so text
    // made only of separators gives no words.
    while (i < folded.size()) {
        while (i < folded.size() && !inWord(folded[i])) ++i;
        size_t start = i;
        while (i < folded.size() && inWord(folded[i])) ++i;
        if (i > start) words.emplace_back(folded, start, i - start);
    }
    return words;
}

bool offersCompletion(std::string_view entry, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const std::string name = foldToBase(entry);
    for (const auto& word : words) {
        bool found = false;
        // Only positions where a word of the name starts are tried: a word byte with no word byte
        // before it. For "hamilton lewis" and the word "l", i = 0 fails on "hamilton" and i = 9
        // matches "lewis".
        for (size_t i = 0; i < name.size() && !found; ++i) {
            if (!inWord(name[i]) || (i > 0 && inWord(name[i - 1]))) continue;
            found = name.compare(i, word.size(), word) == 0;
        }
        // One missing word rejects the entry. Several typed words may match the same word of the
        // name, and their order is free.
        if (!found) return false;
    }
    return true;
}

bool beginsWithTyped(std::string_view entry, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const std::string name = foldToBase(entry);
    size_t i = 0;
    while (i < name.size() && !inWord(name[i])) ++i;
    return name.compare(i, words.front().size(), words.front()) == 0;
}

std::vector<int> completionsFor(const std::vector<std::string>& entries, std::string_view typed) {
    const std::vector<std::string> words = completionWords(typed);
    std::vector<int> first, others;
    // Two lists keep the order of entries within each group; the second group is appended after
    // the first.
    for (size_t i = 0; i < entries.size(); ++i)
        if (offersCompletion(entries[i], words))
            (beginsWithTyped(entries[i], words) ? first : others).push_back(static_cast<int>(i));
    first.insert(first.end(), others.begin(), others.end());
    return first;
}

} // namespace velmora::ui
