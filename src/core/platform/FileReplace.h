#pragma once
// Rewriting a file on the local file system without losing it or what the user set on
// it. The new contents go into a temporary file created exclusively beside the file
// (never through a link planted under that name), flushed to disk, and renamed over the
// file; the folder is flushed after the rename. The rewritten file keeps the old file's
// permissions (and, where allowed, its owner); a symbolic link is rewritten at its
// target and stays a link. A file the user made read-only is not replaced.
//
// The temporary files are named "<file name>.<process id>-<six letters or digits>.velmora-tmp";
// one left behind by a program that was killed while saving is removed by
// removeLeftoverTemporaries at the next start.

#include <cstdint>
#include <string>

namespace velmora {

struct ReplaceOptions {
    // A file created new gets the permissions of this file when it names one (a copy of
    // a private file is private too), the default permissions otherwise; a file that
    // exists keeps its own, narrowed to those of this file when given.
    std::string permissionsOf;
    // Whether the new contents and the rename reach the disk before the call returns.
    // Files the program writes and never reads back may skip the wait.
    bool flushToDisk = true;
};

// Writes `bytes` to `path` as described above. Returns false with a reason and leaves
// the old file as it was when anything fails.
bool replaceFile(const std::string& path, const std::string& bytes, const ReplaceOptions& options = {},
                 std::string* error = nullptr);

// Removes this program's temporary files left behind by a process that no longer runs:
// in `path` when it is a folder, else in the folder that holds the file `path` names (at
// the end of its links). Returns how many were removed.
int removeLeftoverTemporaries(const std::string& path);

// Whether a name is one of this program's temporary file names.
bool isTemporaryFileName(const std::string& name);

// A temporary file name for the file named `fileName`, as replaceFile makes the next one.
std::string nextTemporaryName(const std::string& fileName);
// Tests only: makes the random part of the temporary names start again from `seed`.
void seedTemporaryNames(std::uint64_t seed);

} // namespace velmora
