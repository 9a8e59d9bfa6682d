#pragma once
// Rewriting a file on the local file system without losing it or what the user set on
// it. The new contents go into a temporary file created exclusively beside the file
// (never through a link planted under that name), flushed to disk, and renamed over the
// file; the folder is flushed after the rename. The rewritten file keeps the old file's
// owner, group, permissions, ACL and other extended attributes. When the new file cannot
// carry all of them (another user's file the user may write, a group or an attribute the
// user cannot set), or the file has more than one name (hard links), the file is written
// in place instead, after a safety copy of its old contents has been made beside it; the
// copy is removed once the new contents are on the disk, and kept (named in the error)
// when they could not be written and the old ones not put back. A file the user made
// read-only is not replaced.
//
// Symbolic links: a link is followed only when it belongs to the user running the
// program (what the kernel asks of links in shared sticky folders, here asked
// everywhere), and only to a file of that user; the file at its end is rewritten and the
// link stays. A link of another user, or one that leads to another user's file, is
// refused with a message that names it, and nothing is written through it. Files the
// program makes afresh at every run follow no link at all (LinkPolicy::Never).
//
// The safety copies of in-place writes are named "<file name>.<process id>-<six letters or
// digits>.velmora-safe" and are never removed by the program when left behind.
//
// The temporary files are named "<file name>.<process id>-<six letters or digits>.velmora-tmp";
// one left behind by a program that was killed while saving is removed by
// removeLeftoverTemporaries at the next start.

#include <cstdint>
#include <string>

namespace velmora {

enum class LinkPolicy {
    // Follow a link of the user's own to a file of the user's own.
    FollowOwn,
    // Follow no link: a link of the user's own in the file's place is replaced by the file
    // (its target is left alone), one of another user is refused.
    Never,
};

struct ReplaceOptions {
    // A file created new gets the permissions of this file when it names one (a copy of
    // a private file is private too), the default permissions otherwise; a file that
    // exists keeps its own, narrowed to those of this file when given.
    std::string permissionsOf;
    // Whether the new contents and the rename reach the disk before the call returns.
    // Files the program writes and never reads back may skip the wait.
    bool flushToDisk = true;
    LinkPolicy links = LinkPolicy::FollowOwn;
};

// Writes `bytes` to `path` as described above. Returns false with a reason and leaves
// the old file as it was when anything fails.
bool replaceFile(const std::string& path, const std::string& bytes, const ReplaceOptions& options = {},
                 std::string* error = nullptr);

// Whether `path` is a link that replaceFile refuses to follow (a link of another user, or
// one to another user's file), with the reason, which names the link, in *reason. Always
// false on Windows, where the owner of a link is not asked yet.
bool refusedLink(const std::string& path, std::string* reason = nullptr);

// Removes this program's temporary files left behind by a process that no longer runs:
// in `path` when it is a folder, else in the folder that holds the file `path` names (at
// the end of its links). Returns how many were removed.
int removeLeftoverTemporaries(const std::string& path);

// Whether a name is one of this program's temporary file names (not the safety copies).
bool isTemporaryFileName(const std::string& name);

// A temporary file name for the file named `fileName`, as replaceFile makes the next one.
std::string nextTemporaryName(const std::string& fileName);
// Tests only: makes the random part of the temporary names start again from `seed`.
void seedTemporaryNames(std::uint64_t seed);

} // namespace velmora
