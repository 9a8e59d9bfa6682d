// Keeping and opening the local copy of an F1DB release.

#include "core/release/LocalCopy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/import/F1db.h"
#include "core/import/Names.h"

namespace velmora::release {

std::unique_ptr<LocalCopy> openReleaseFile(const std::string& path, std::string* error) {
    // The error is cleared first, so a missing file returns null with an empty error, which is the
    // "no copy" case.
    if (error) error->clear();
    std::error_code ec;
    // The path goes through u8string, so its bytes are taken as UTF-8 and not as the narrow code
    // page.
    if (!std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end())), ec)) return nullptr;
    try {
        sqlite::Database db = sqlite::Database::openReadOnly(path);
        // The tables the pages read; a file without them is not a release they can use.
        const std::vector<std::string> tables = db.tables();
        // Each of the nine tables must be present, and the error names the first one missing.
        for (const char* needed : {"race", "race_data", "driver", "constructor", "engine_manufacturer", "circuit",
                                   "grand_prix", "race_driver_standing", "race_constructor_standing"}) {
            if (std::find(tables.begin(), tables.end(), needed) == tables.end()) {
                if (error) *error = path + " is not an F1DB release: it has no table \"" + needed + "\"";
                return nullptr;
            }
        }
        return std::make_unique<LocalCopy>(std::move(db));
    } catch (const sqlite::Error& e) {
        if (error) *error = path + " cannot be read: " + e.what();
        return nullptr;
    }
}

void useProgramNames(LocalCopy& copy, const Database& db) {
    struct Learnt {
        bool tried = false;
        import::Release release;
        std::unique_ptr<import::Names> names;
    };
    // The state lives in a shared_ptr because the lambda is copied into a std::function. `tried`
    // is set before the attempt, so a release the importer cannot read is tried once, not on every
    // name.
    auto learnt = std::make_shared<Learnt>();
    // Raw pointers are captured: the release belongs to `copy`, and `db` must outlive it.
    const sqlite::Database* release = &copy.db();
    const Database* program = &db;
    copy.setNames([learnt, release, program](NameKind kind, const std::string& id, const std::string& f1dbName,
                                             const std::string& circuit) -> std::string {
        if (!learnt->tried) {
            learnt->tried = true;
            try {
                learnt->release = import::readRelease(*release);
                learnt->names = std::make_unique<import::Names>(learnt->release, *program);
            } catch (const std::exception&) {
                learnt->names.reset(); // a release the importer cannot read keeps F1DB's names
            }
        }
        if (!learnt->names) return f1dbName;
        std::string name;
        switch (kind) {
        case NameKind::Driver: name = learnt->names->driver(id); break;
        case NameKind::Team: name = learnt->names->team(id); break;
        case NameKind::Engine: name = learnt->names->engine(id); break;
        case NameKind::Circuit: name = learnt->names->circuit(id); break;
        case NameKind::Venue: name = learnt->names->venue(id, circuit); break;
        }
        // An empty program name falls back to F1DB's own.
        return name.empty() ? f1dbName : name;
    });
}

std::unique_ptr<LocalCopy> openLocalCopy(const std::string& programDir, std::string* error) {
    return openReleaseFile(localCopyPath(programDir), error);
}

} // namespace velmora::release
