/*
 * Keeps a vector of lines in arrival order or in compareSorted order, which ranks by compareFolded
 * first and breaks ties by exact text. add places each line by binary search, with a fast path for
 * a line beyond the last one, and setMode re-runs add over the held lines.
 */
#include "core/data/StringList.h"

#include <algorithm>

#include "core/text/Characters.h"

namespace velmora {

int compareFolded(std::string_view a, std::string_view b) { return compareWithoutCase(a, b); }

int compareSorted(std::string_view a, std::string_view b) { return compareForSorting(a, b); }

void StringList::setMode(Mode mode) {
    mode_ = mode;
    if (mode == Mode::Unsorted) return;
    std::vector<std::string> old = std::move(items_);
    items_.clear();
    for (auto& line : old) add(std::move(line));
}

bool StringList::add(std::string line) {
    if (mode_ == Mode::Unsorted) {
        items_.push_back(std::move(line));
        return true;
    }
    // Fast path: lines often arrive in order.
    if (items_.empty() || compareSorted(items_.back(), line) < 0) {
        // Because the order is folded first, any held line folded-equal to one past the back would
        // sit between the back and it, so only the back needs the duplicate test.
        if (mode_ == Mode::SortedUnique && !items_.empty() && compareFolded(items_.back(), line) == 0) return false;
        items_.push_back(std::move(line));
        return true;
    }
    if (mode_ == Mode::SortedUnique) {
        auto it = std::lower_bound(items_.begin(), items_.end(), line,
                                   [](const std::string& a, const std::string& b) { return compareFolded(a, b) < 0; });
        if (it != items_.end() && compareFolded(*it, line) == 0) return false;
        items_.insert(it, std::move(line));
        return true;
    }
    // upper_bound puts a line after the lines it equals exactly, so equal lines keep their order
    // of arrival.
    auto it = std::upper_bound(items_.begin(), items_.end(), line,
                               [](const std::string& a, const std::string& b) { return compareSorted(a, b) < 0; });
    items_.insert(it, std::move(line));
    return true;
}

int StringList::indexOf(std::string_view text) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text) return static_cast<int>(i);
    return -1;
}

} // namespace velmora
