#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

namespace velmora::fuzz {

void fuzzFailure(const std::string& what) {
    std::fprintf(stderr, "\nbroken rule: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

ProgramFiles splitProgramFiles(std::string_view input) {
    ProgramFiles files;
    std::string_view rest = input;
    size_t ini = rest.find(kIniMarker);
    size_t more = rest.find(kMoreMarker);
    if (ini != std::string_view::npos && (more == std::string_view::npos || ini < more)) {
        files.update = std::string(rest.substr(0, ini));
        rest = rest.substr(ini + kIniMarker.size());
        files.hasIni = true;
        more = rest.find(kMoreMarker);
        files.ini = std::string(rest.substr(0, more));
    } else {
        files.update = std::string(rest.substr(0, more));
    }
    if (more != std::string_view::npos) {
        files.hasMore = true;
        files.more = std::string(rest.substr(more + kMoreMarker.size()));
    }
    return files;
}

} // namespace velmora::fuzz
