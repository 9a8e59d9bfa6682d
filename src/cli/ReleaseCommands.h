#pragma once
// velmora-cli's pages read from the local copy of an F1DB release: race YEAR ROUND,
// standings YEAR, leaders WHAT. Without the local copy (or in a build without SQLite)
// they say what to do instead.

#include <optional>
#include <string>
#include <vector>

#include "core/views/Page.h"

namespace velmora {
struct Database;
}

namespace velmora::cli {

struct ReleaseArguments {
    std::optional<int> after;  // --after ROUND
    std::optional<int> season; // --season YEAR
    std::optional<int> top;    // --top N
    bool constructors = false; // --constructors
    bool engines = false;      // --engines
    std::string format;        // --format: "", "csv" or "json"
    // The option that was given, for "goes with" messages; empty when none was.
    std::string firstGiven;
};

// Is args[0] one of these pages?
bool isReleaseCommand(const std::vector<std::string>& args);

struct ReleaseOutput {
    int status = 0;                     // the exit status
    std::string error;                  // said on the error stream (status 1)
    std::string text;                   // CSV or JSON, written as is
    std::vector<std::string> lines;     // the page, or its print or copy text
    std::vector<ColouredLine> coloured; // the coloured page
};

enum class ReleaseForm { Page, Print, Copy };

// The page for `args` from the local copy in `dir`; `db` is the program's own data
// (its names, and the seasons of the print and copy title block).
ReleaseOutput runReleaseCommand(const std::vector<std::string>& args, const ReleaseArguments& options,
                                const std::string& dir, const Database& db, ReleaseForm form);

} // namespace velmora::cli
