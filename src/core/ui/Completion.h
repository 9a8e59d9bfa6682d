#pragma once
// Which entries of a typing box a typed part-name offers as completions. An entry is
// offered when every typed word begins a word of its name, in any order, without regard
// to case or accents: "lewis" offers "Hamilton Lewis" and "Lewis-Evans Stuart", "ham l"
// offers "Hamilton Lewis", "italy" offers "Italy" and "Emilia Romagna (Italy)". Words are
// parted by any character that is neither a letter nor a digit.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::ui {

// The typed text made ready for offersCompletion: its words, base-folded.
std::vector<std::string> completionWords(std::string_view typed);

// Does the entry hold every one of the words at the start of one of its own words?
// No words offer nothing.
bool offersCompletion(std::string_view entry, const std::vector<std::string>& words);

// Does the entry's name begin with the first typed word? Such entries are offered first.
bool beginsWithTyped(std::string_view entry, const std::vector<std::string>& words);

// The entries the typed text offers, by their positions in `entries`: those whose name
// begins with the first typed word first, each group in the order of `entries`.
std::vector<int> completionsFor(const std::vector<std::string>& entries, std::string_view typed);

} // namespace velmora::ui
