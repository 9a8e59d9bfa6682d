#pragma once
// One import as the program's front ends run it (velmora-cli's import and update-online,
// the window's "Import Results..." and "Check for New Results"): the program's data and
// update file read for the program directory, the source planned, and the plan written.

#include <memory>
#include <string>

#include "core/data/Database.h"
#include "core/import/Importer.h"

namespace velmora {
class FileSystem;
}

namespace velmora::import {

class ImportSession {
public:
    explicit ImportSession(FileSystem& files) : files_(files) {}

    // Reads the program's data (built-in tables and update file) for the program directory
    // of `currentDir`; false with the reason when they do not load as they stand.
    bool load(const std::string& currentDir, std::string& error);
    const std::string& programDir() const { return programDir_; }

    // What importing the source would add; throws ImportError with the reason.
    ImportPlan plan(const std::string& sourceBytes, const std::string& sourceName) const;
    // Writes the plan (see applyImport), also one that adds nothing, and keeps a
    // release's database as the local copy (f1db.db). False with the reason when the
    // update file was not written. A local copy that could not be kept leaves the
    // update file as written and is told in `copyProblem` (empty when it was kept, or
    // when the source was an update file).
    bool apply(const ImportPlan& plan, std::string& error, std::string& copyProblem);
    // Whether the update file existed before (the old one is then kept as a copy).
    bool hadUpdateFile() const { return !updateBytes_.empty(); }

    // The address of the release to download: `given` when not empty, else the setting
    // [IMPORT] Source= of the settings file (`settingsFile`, or when that is empty the
    // one in the program directory), else F1DB's latest release.
    std::string sourceUrl(const std::string& given, const std::string& settingsFile = {}) const;

private:
    FileSystem& files_;
    std::string programDir_, updatePath_, updateBytes_;
    std::unique_ptr<Database> db_;
};

} // namespace velmora::import
