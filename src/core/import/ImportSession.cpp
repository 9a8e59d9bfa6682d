/*
 * Runs one import from start to finish. load reads the start-up data and the update file for the
 * program directory and keeps them. plan turns a source's bytes into an ImportPlan against that
 * data, and apply writes the plan and keeps a release's database as the local copy. load must
 * succeed before plan is called, because plan dereferences db_, which load sets only on success.
 * sourceUrl picks the download address from the argument, then the settings file, then the
 * built-in default.
 */
#include "core/import/ImportSession.h"

#include "core/data/LocalCopyFile.h"
#include "core/data/Startup.h"
#include "core/import/Download.h"
#include "core/platform/Platform.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsTable.h"

namespace velmora::import {

bool ImportSession::load(const std::string& currentDir, std::string& error) {
    PreparedStartup prepared = prepareStartupData(files_, currentDir);
    // Set before the usability check, so programDir() names the directory even when load returns
    // false.
    programDir_ = prepared.programDir;
    if (!prepared.usable || !prepared.db) {
        error = "The program's data do not load as they stand (the program says why when it starts); nothing was "
                "imported.";
        return false;
    }
    updatePath_ = prepared.updatePath;
    // Cleared so that a missing update file leaves the bytes empty, which hadUpdateFile and
    // applyImport read as "no file yet".
    updateBytes_.clear();
    if (files_.exists(updatePath_)) {
        std::string reason;
        auto bytes = files_.readFile(updatePath_, &reason);
        if (!bytes) {
            error = "\"" + updatePath_ + "\" cannot be read: " + reason;
            return false;
        }
        updateBytes_ = std::move(*bytes);
    }
    // The database is taken only after every read has succeeded, so a load that fails sets no new
    // database.
    db_ = std::move(prepared.db);
    return true;
}

ImportPlan ImportSession::plan(const std::string& sourceBytes, const std::string& sourceName) const {
    return planImport(*db_, updateBytes_, sourceBytes, sourceName);
}

bool ImportSession::apply(const ImportPlan& plan, std::string& error, std::string& copyProblem) {
    copyProblem.clear();
    if (!applyImport(files_, programDir_, updatePath_, updateBytes_, plan, error)) return false;
    // A plan from an update file has no release database, so there is nothing more to keep. A
    // release's database is kept even when its plan adds nothing, since applyImport returns true
    // for an empty plan.
    if (plan.releaseDatabase.empty()) return true;
    std::string reason;
    // A failed copy does not fail apply: the update file is already written, so the reason goes to
    // copyProblem and apply still returns true.
    if (!keepLocalCopy(files_, programDir_, plan.releaseDatabase, &reason))
        copyProblem = std::string("The release's database could not be kept as ") + kLocalCopyName + ": " + reason +
                      ". " + (plan.empty() ? "" : "The new results are in update.txt; ") +
                      "the race, standings and leaders pages read the copy kept before, if there is one.";
    return true;
}

std::string ImportSession::sourceUrl(const std::string& given, const std::string& settingsFile) const {
    if (!given.empty()) return given;
    IniFileStore ini(files_);
    const std::string path =
        settingsFile.empty() ? findFileIgnoringCase(files_, programDir_, "Velmora.INI") : settingsFile;
    if (files_.exists(path) && ini.open(path)) {
        const SettingKey& source = settingKey("IMPORT", "Source");
        const std::string configured = ini.readString(source.section, source.key, "");
        ini.close();
        // An empty Source= setting falls through to kDefaultSource, just as a missing one does.
        if (!configured.empty()) return configured;
    }
    return kDefaultSource;
}

} // namespace velmora::import
