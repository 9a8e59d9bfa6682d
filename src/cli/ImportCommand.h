#pragma once
// velmora-cli's commands that bring newer results into "update.txt": import FILE and
// update-online. Without the importer in the build they say so.

#include <string>
#include <vector>

namespace velmora::cli {

// Is args[0] one of the import commands?
bool isImportCommand(const std::vector<std::string>& args);
// Runs it for the program directory `dir`; the exit status.
int runImportCommand(const std::vector<std::string>& args, const std::string& dir, bool dryRun, const std::string& url);

} // namespace velmora::cli
