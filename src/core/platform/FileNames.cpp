#include <algorithm>

#include "core/platform/Platform.h"

namespace velmora {

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::vector<std::string> FileSystem::listFiles(const std::string&) const { return {}; }

std::string findFileIgnoringCase(const FileSystem& files, const std::string& dir, const std::string& name) {
    // The directory's own spelling, also where the file system itself ignores case, so
    // that a rewrite keeps the name the user gave the file.
    std::vector<std::string> names = files.listFiles(dir);
    if (std::find(names.begin(), names.end(), name) != names.end()) return dir + name;
    std::sort(names.begin(), names.end());
    for (const auto& candidate : names)
        if (sameIgnoringCase(candidate, name)) return dir + candidate;
    return dir + name;
}

} // namespace velmora
