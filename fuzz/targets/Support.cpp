/*
 * Helpers shared by the fuzz targets. fuzzFailure prints the broken rule to stderr and ends the
 * process with abort. splitProgramFiles cuts one input at the ini and more markers into the
 * update, settings and further-instructions texts.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

namespace velmora::fuzz {

void fuzzFailure(const std::string& what) {
    std::fprintf(stderr, "\nbroken rule: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

ProgramFiles splitProgramFiles(std::string_view input) {
    ProgramFiles files;
    std::string_view rest = input;
    size_t ini = rest.find(kIniMarker);
    size_t more = rest.find(kMoreMarker);
    // The settings part exists only when its marker comes before any more marker; otherwise
    // everything up to the more marker is update text, and an ini marker after it stays inside the
    // more text.
    if (ini != std::string_view::npos && (more == std::string_view::npos || ini < more)) {
        files.update = std::string(rest.substr(0, ini));
        rest = rest.substr(ini + kIniMarker.size());
        files.hasIni = true;
        // The more marker is searched again because rest now starts past the ini marker, so the
        // earlier offset no longer fits.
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
