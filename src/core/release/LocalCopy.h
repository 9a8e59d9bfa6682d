#pragma once
// The local copy of an F1DB release (core/data/LocalCopyFile.h), opened read-only for
// the pages that go beyond the first three places (race classifications, standings,
// leaderboards, the season's sessions).

#include <functional>
#include <memory>
#include <string>

#include "core/data/LocalCopyFile.h"
#include "core/import/Sqlite.h"
#include "core/platform/Platform.h"

namespace velmora {
struct Database;
}

namespace velmora::release {

// What a name names, for the program's own spelling of it.
enum class NameKind { Driver, Team, Engine, Circuit, Venue };
// The program's name for an F1DB id, given F1DB's own name for it; for a venue (whose id
// is the grand prix's) `circuit` is the id of the circuit the race is run at.
using NameFor = std::function<std::string(NameKind kind, const std::string& id, const std::string& f1dbName,
                                          const std::string& circuit)>;

// The local copy, opened read-only.
class LocalCopy {
public:
    explicit LocalCopy(sqlite::Database db) : db_(std::move(db)) {}
    const sqlite::Database& db() const { return db_; }
    // The names shown: F1DB's own until the program's correspondence is given.
    void setNames(NameFor names) { names_ = std::move(names); }
    std::string name(NameKind kind, const std::string& id, const std::string& f1dbName,
                     const std::string& circuit = {}) const {
        return names_ ? names_(kind, id, f1dbName, circuit) : f1dbName;
    }

private:
    sqlite::Database db_;
    NameFor names_;
};

// Shows the program's own names on the pages of `copy`: the correspondence the importer
// writes new races with (core/import/Names.h), learnt from the program's data `db` (which
// must outlive the copy) and the release, on the first name asked for.
void useProgramNames(LocalCopy& copy, const Database& db);

// Opens the program directory's local copy; null, with the reason in *error (empty when
// there simply is no copy), when it is missing or is not a release the pages can read.
std::unique_ptr<LocalCopy> openLocalCopy(const std::string& programDir, std::string* error = nullptr);
// The same for a database file elsewhere (tests, benchmarks).
std::unique_ptr<LocalCopy> openReleaseFile(const std::string& path, std::string* error = nullptr);

} // namespace velmora::release
