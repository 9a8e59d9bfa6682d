#pragma once
// Importing newer results into "update.txt": from an F1DB release (zip or database) or
// from another Velmora update file. The import plans first (what would be added, shown
// to the user or printed by a dry run) and writes only when told to, through the
// program's one file-replace path, keeping the file as it was as a copy beside it.
//
// What is added: every race with results after the last race the program holds, and
// the championship records of every finished season the update file lacks. Lines
// already in the file stay byte for byte; nothing is removed or reordered.

#include <string>
#include <vector>

#include "core/update/UpdateRecords.h"

namespace velmora {

struct Database;
class FileSystem;

namespace import {

struct ImportPlan {
    std::string sourceName; // the file's name, as the preview names it
    std::string sourceKind; // "F1DB release" or "update file"
    std::vector<RaceEntry> races;
    // From a release: the facts found for each race (in the fact tables' words), which
    // its comment tells.
    std::vector<std::vector<std::string>> raceFacts;
    std::vector<ChampionshipEntry> driverChampionships;
    std::vector<ChampionshipEntry> teamChampionships;
    // From a release: its database file, kept as the program directory's local copy by
    // every import of it (also when it adds no record).
    std::string releaseDatabase;
    bool empty() const { return races.empty() && driverChampionships.empty() && teamChampionships.empty(); }
};

// The update file's copy as it was before the last import.
inline constexpr const char* kBeforeImportFileName = "UpdateBeforeImport.txt";

// What importing `sourceBytes` (named `sourceName`) into the program whose start-up data
// are `db` and whose update file holds `updateBytes` (empty when there is none) would add.
// Throws ImportError with the reason when the source cannot be imported.
ImportPlan planImport(const Database& db, const std::string& updateBytes, const std::string& sourceBytes,
                      const std::string& sourceName);

// The preview: the races with date, venue and winner, and the championship records.
std::vector<std::string> previewLines(const ImportPlan& plan);
// Said when a plan adds nothing.
std::string nothingToAddText(const ImportPlan& plan);

// The update file's bytes with the plan's records added to their sections.
std::string updateBytesWithPlan(const std::string& updateBytes, const ImportPlan& plan);

// Writes the plan into the update file `updatePath` (whose bytes were `updateBytes`),
// keeping the old file as kBeforeImportFileName in `programDir`. False with the reason in
// `error` when nothing was written.
bool applyImport(FileSystem& files, const std::string& programDir, const std::string& updatePath,
                 const std::string& updateBytes, const ImportPlan& plan, std::string& error);

} // namespace import
} // namespace velmora
