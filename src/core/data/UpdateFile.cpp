#include "core/data/UpdateFile.h"

#include <charconv>

#include "core/data/TextFile.h"

namespace velmora {

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kStars = "***";
constexpr std::string_view kPluses = "+++";
} // namespace

UpdateFile readUpdateFile(std::string_view bytes) {
    UpdateFile file = updateFileFromLines(splitLines(decodeText(bytes)));
    file.utf8Mark = bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
    return file;
}

UpdateFile updateFileFromLines(std::vector<std::string> lines) {
    UpdateFile file;
    while (!lines.empty() && lines.back().empty()) lines.pop_back();

    size_t stars = lines.size(), pluses = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == kStars) {
            stars = i;
            break;
        }
    for (size_t i = stars == lines.size() ? 0 : stars + 1; i < lines.size(); ++i)
        if (lines[i] == kPluses) {
            pluses = i;
            break;
        }
    file.hadStars = stars < lines.size();
    file.hadPluses = pluses < lines.size();

    // A missing separator leaves the section it would have opened empty.
    const size_t raceEnd = file.hadStars ? stars : pluses;
    const size_t driverBegin = file.hadStars ? stars + 1 : raceEnd;
    const size_t driverEnd = file.hadStars ? pluses : driverBegin;
    const size_t teamBegin = file.hadPluses ? pluses + 1 : lines.size();
    auto at = [&](size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    file.races.assign(at(0), at(raceEnd));
    file.driverChamps.assign(at(driverBegin), at(driverEnd));
    file.teamChamps.assign(at(teamBegin), lines.end());
    return file;
}

std::string updateFileBytes(const UpdateFile& file) {
    // A first record that itself begins with U+FEFF would be taken for the mark when the file
    // is read again and lose it: such a file gets the mark, which the reader removes once.
    const bool firstLooksMarked = !file.races.empty() && file.races.front().rfind(kUtf8Mark, 0) == 0;
    std::string text = file.utf8Mark || firstLooksMarked ? std::string(kUtf8Mark) : std::string();
    auto section = [&](const std::vector<std::string>& lines) {
        for (const auto& line : lines) text.append(line).append("\r\n");
    };
    section(file.races);
    text.append(kStars).append("\r\n");
    section(file.driverChamps);
    text.append(kPluses).append("\r\n");
    section(file.teamChamps);
    return text;
}

bool readPlainNumber(std::string_view text, double& value) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0 || i != text.size()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

} // namespace velmora
