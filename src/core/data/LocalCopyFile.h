#pragma once
// The file of the local copy of an F1DB release: the release's database kept in the
// program directory as "f1db.db" by every import, read (read-only) by the pages that go
// beyond the first three places. Keeping it needs no SQLite, so the importer and both
// front ends can do it whatever the build holds.

#include <string>

#include "core/platform/Platform.h"

namespace velmora {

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

} // namespace velmora
