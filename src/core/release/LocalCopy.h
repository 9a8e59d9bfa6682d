#pragma once
// The local copy of an F1DB release: the release's database kept in the program
// directory as "f1db.db" by every import, read by the pages that go beyond the first
// three places (race classifications, standings, leaderboards, the season's sessions).

#include <functional>
#include <memory>
#include <string>

#include "core/import/Sqlite.h"
#include "core/platform/Platform.h"

namespace velmora::release {

// What a name names, for the program's own spelling of it.
enum class NameKind { Driver, Team, Engine, Circuit, Venue };
// The program's name for an F1DB id, given F1DB's own name for it.
using NameFor = std::function<std::string(NameKind kind, const std::string& id, const std::string& f1dbName)>;

inline constexpr const char* kLocalCopyName = "f1db.db";

// The message of a command that needs the local copy when there is none.
inline constexpr const char* kNoLocalCopyMessage =
    "These pages read the results of an F1DB release kept in the program directory (f1db.db). "
    "Import a release first with \"Import Results...\" or \"Check for New Results\".";

// The path of the local copy in a program directory.
std::string localCopyPath(const std::string& programDir);

// Keeps `bytes` (a release's f1db.db) as the program directory's local copy: written to
// a temporary file beside it and renamed over it, so the previous copy stays whole and
// in use until the new one is in place. Returns false with a reason, the old copy as it
// was, when the write fails.
bool keepLocalCopy(FileSystem& files, const std::string& programDir, const std::string& bytes,
                   std::string* error = nullptr);

// The local copy, opened read-only.
class LocalCopy {
public:
    explicit LocalCopy(sqlite::Database db) : db_(std::move(db)) {}
    const sqlite::Database& db() const { return db_; }
    // The names shown: F1DB's own until the program's correspondence is given.
    void setNames(NameFor names) { names_ = std::move(names); }
    std::string name(NameKind kind, const std::string& id, const std::string& f1dbName) const {
        return names_ ? names_(kind, id, f1dbName) : f1dbName;
    }

private:
    sqlite::Database db_;
    NameFor names_;
};

// Opens the program directory's local copy; null, with the reason in *error (empty when
// there simply is no copy), when it is missing or is not a release the pages can read.
std::unique_ptr<LocalCopy> openLocalCopy(const std::string& programDir, std::string* error = nullptr);
// The same for a database file elsewhere (tests, benchmarks).
std::unique_ptr<LocalCopy> openReleaseFile(const std::string& path, std::string* error = nullptr);

} // namespace velmora::release
