/*
 * Builds the per-race field cache that Database::race reads, and provides the text helpers behind
 * the win lists and the driver names. Win counts become zero-padded keys that sort as text in
 * count order, and driverWinCounts and winCount read the numbers back out of those keys. Driver
 * names move between a stored form and a display form, and each DriverList entry carries both
 * forms around a '|', which driverStored and driverDisplay split apart.
 */
#include "core/data/Database.h"

namespace velmora {

// Index n-1 of raceFields_ matches RaceList entry n-1, so this must run again whenever RaceList
// changes; each call starts a new pool.
void Database::splitRaces() {
    raceFields_.clear();
    fieldPool_ = std::make_shared<SharedFields::Pool>();
    raceFields_.reserve(RaceList.size());
    for (const auto& line : RaceList) raceFields_.emplace_back(splitrecord(line), *fieldPool_);
}

int winCountDigits(int raceCount) {
    int digits = 1;
    // Counts the powers of ten up to raceCount: 976 gives 3, which is raised to the floor of 4,
    // and 12345 gives 5.
    for (long long limit = 10; limit <= raceCount; limit *= 10) ++digits;
    return digits < 4 ? 4 : digits;
}

std::string winCountKey(int count, int digits) {
    std::string text = std::to_string(count);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text;
}

namespace {
// The whole number in text[pos, pos + len); a character that is not a digit ends it.
int digitsAt(std::string_view text, size_t pos, size_t len) {
    long long value = 0;
    for (size_t i = pos; i < pos + len && i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 2000000000) break;
    }
    return static_cast<int>(value);
}
} // namespace

std::array<int, 6> driverWinCounts(std::string_view entry) {
    std::array<int, 6> counts{};
    const size_t bar = entry.find('|');
    const size_t key = bar == std::string_view::npos ? entry.size() : bar;
    const size_t width = key / 6;
    // The key before '|' holds six counts of equal width, so its length divided by six is that
    // width: a 24-character key is read four digits at a time, and a key of under six characters
    // leaves every count at 0.
    for (size_t k = 0; k < 6 && width > 0; ++k) counts[k] = digitsAt(entry, k * width, width);
    return counts;
}

int winCount(std::string_view entry) {
    const size_t bar = entry.find('|');
    return digitsAt(entry, 0, bar == std::string_view::npos ? entry.size() : bar);
}

std::string displayForm(const std::string& stored) {
    size_t blank = stored.rfind(' ');
    if (blank == std::string::npos) return stored;
    return stored.substr(blank + 1) + " " + stored.substr(0, blank);
}

std::string storedForm(const std::string& display) {
    size_t blank = display.find(' ');
    if (blank == std::string::npos) return display;
    return display.substr(blank + 1) + " " + display.substr(0, blank);
}

std::string Database::driverStored(size_t i) const {
    const std::string& entry = DriverList[i];
    size_t bar = entry.find('|');
    return bar == std::string::npos ? entry : entry.substr(bar + 1);
}

std::string Database::driverDisplay(size_t i) const {
    const std::string& entry = DriverList[i];
    return entry.substr(0, entry.find('|'));
}

} // namespace velmora
