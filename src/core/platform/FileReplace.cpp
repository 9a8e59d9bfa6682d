#include "core/platform/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <chrono>
#include <fstream>
#include <process.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#endif

namespace fs = std::filesystem;

namespace velmora {

namespace {

constexpr const char* kSuffix = ".velmora-tmp";
constexpr size_t kRandomLength = 6;

std::mt19937_64& generator() {
    static std::mt19937_64 random{std::random_device{}()};
    return random;
}

long long processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<long long>(getpid());
#endif
}

std::string temporaryName(const std::string& fileName) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = fileName + "." + std::to_string(processId()) + "-";
    for (size_t i = 0; i < kRandomLength; ++i) name += kLetters[generator()() % (sizeof kLetters - 1)];
    return name + kSuffix;
}

// The process id written in a temporary file name, or -1 when the name is none.
long long processOf(const std::string& name) {
    const std::string suffix = kSuffix;
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string stem = name.substr(0, name.size() - suffix.size()); // "<file>.<pid>-<random>"
    const size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0) return -1;
    const std::string tail = stem.substr(dot + 1);
    const size_t dash = tail.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 18 || tail.size() - dash - 1 != kRandomLength) return -1;
    long long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (tail[i] < '0' || tail[i] > '9') return -1;
        pid = pid * 10 + (tail[i] - '0');
    }
    for (size_t i = dash + 1; i < tail.size(); ++i) {
        char c = tail[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return -1;
    }
    return pid;
}

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

#ifndef _WIN32

std::string fileNameOf(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    return name.empty() ? path : name;
}

std::string folderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string systemReason(int code) {
    switch (code) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "permission denied";
    default: return std::strerror(code);
    }
}

struct Target {
    std::string path; // the file itself, at the end of any links
    bool exists = false;
    bool throughLink = false; // reached through at least one link
    struct stat status {};
};

// Follows the links that `path` names, as far as a name that is no link (or no file yet),
// following only the user's own links (none with LinkPolicy::Never) and only to a file of
// the user's own.
bool resolveTarget(const std::string& path, LinkPolicy links, Target& target, std::string* error) {
    std::string current = path;
    const uid_t me = geteuid();
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) return fail(error, "cannot reach " + fileNameOf(path) + ": " + systemReason(errno));
            target.path = current;
            target.exists = false;
            return true;
        }
        if (S_ISLNK(status.st_mode) && status.st_uid != me)
            return fail(error, current + " is a symbolic link made by another user: it is not followed, and nothing "
                                         "was written through it");
        if (!S_ISLNK(status.st_mode) || links == LinkPolicy::Never) {
            if (S_ISLNK(status.st_mode)) {
                // The user's own link stands in the file's place: the file replaces it.
                target.path = current;
                target.exists = false;
                return true;
            }
            if (target.throughLink && status.st_uid != me)
                return fail(error, path + " is a symbolic link to " + current +
                                       ", a file of another user: it is not followed, and nothing was written "
                                       "through it");
            target.path = current;
            target.exists = true;
            target.status = status;
            return true;
        }
        std::string link(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        ssize_t length = readlink(current.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size())
            return fail(error, "cannot follow the link " + fileNameOf(current));
        link.resize(static_cast<size_t>(length));
        current = link.front() == '/' ? link : (fs::path(current).parent_path() / link).string();
        target.throughLink = true;
    }
    return fail(error, fileNameOf(path) + " is a chain of links that does not end");
}

bool writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool readAllFrom(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

void flushFolder(const std::string& folder) {
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

// Creates a new file exclusively beside `target` under a name made by `nameFor`, never
// through a name already taken (by a file or a planted link). Returns the descriptor, or
// -1 with errno set.
int createBeside(const std::string& folder, const std::string& shown, std::string (*nameFor)(const std::string&),
                 mode_t mode, std::string& made) {
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = (fs::path(folder) / nameFor(shown)).string();
        fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) break;
    }
    return fd;
}

#ifdef __linux__
// The names of a file's extended attributes, from a listxattr-like call; empty where the
// file system has none, nullopt when they cannot be read.
template <typename List>
std::optional<std::vector<std::string>> attributeNames(List list) {
    for (int tries = 0; tries < 5; ++tries) {
        ssize_t size = list(nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return std::vector<std::string>{};
            return std::nullopt;
        }
        std::string buffer(static_cast<size_t>(size), '\0');
        if (size > 0) size = list(buffer.data(), buffer.size());
        if (size < 0) {
            if (errno == ERANGE) continue; // it grew meanwhile
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (size_t at = 0; at < static_cast<size_t>(size);) {
            size_t end = buffer.find('\0', at);
            if (end == std::string::npos) end = static_cast<size_t>(size);
            if (end > at) names.push_back(buffer.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
    return std::nullopt;
}

// One attribute's value from a getxattr-like call, nullopt when it cannot be read.
template <typename Get>
std::optional<std::string> attributeValue(Get get) {
    for (int tries = 0; tries < 5; ++tries) {
        ssize_t size = get(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        if (size > 0) size = get(value.data(), value.size());
        if (size < 0) {
            if (errno == ERANGE) continue;
            return std::nullopt;
        }
        value.resize(static_cast<size_t>(size));
        return value;
    }
    return std::nullopt;
}
#endif

// Gives the new file `fd` the extended attributes of the file `from` (its POSIX ACL,
// system.posix_acl_access, among them), and takes away those it has that the old file
// had not (a folder's default ACL). False when any of them cannot be read or set.
bool copyAttributes(const std::string& from, int fd) {
#ifdef __linux__
    const auto old = attributeNames([&](char* b, size_t n) { return llistxattr(from.c_str(), b, n); });
    const auto now = attributeNames([&](char* b, size_t n) { return flistxattr(fd, b, n); });
    if (!old || !now) return false;
    for (const std::string& name : *now)
        if (std::find(old->begin(), old->end(), name) == old->end() && fremovexattr(fd, name.c_str()) != 0)
            return false;
    for (const std::string& name : *old) {
        const auto value =
            attributeValue([&](void* b, size_t n) { return lgetxattr(from.c_str(), name.c_str(), b, n); });
        if (!value) return false;
        // An attribute the new file already has as it should (a security label) is left
        // alone: setting it may need a right the user does not have.
        const auto present = attributeValue([&](void* b, size_t n) { return fgetxattr(fd, name.c_str(), b, n); });
        if (present && *present == *value) continue;
        if (fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0) return false;
    }
#else
    (void)from;
    (void)fd;
#endif
    return true;
}

std::string safetyName(const std::string& fileName) {
    std::string name = temporaryName(fileName);
    return name.substr(0, name.size() - std::strlen(kSuffix)) + ".velmora-safe";
}

// Writes the file in place, keeping everything that is set on it (owner, group, ACL,
// attributes, its other names): first a safety copy of its old contents beside it, then
// the new contents over the old, then the copy goes. When the new contents cannot be
// written, the old ones are put back; should that fail too, the safety copy stays and the
// error names it.
bool writeInPlace(const Target& target, const std::string& bytes, std::string* error) {
    const std::string shown = fileNameOf(target.path);
    const std::string folder = folderOf(target.path);
    int in = open(target.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    std::string old;
    if (in < 0 || !readAllFrom(in, old)) {
        const int code = errno;
        if (in >= 0) close(in);
        return fail(error, "cannot read " + shown + " to make a safety copy of it: " + systemReason(code));
    }
    close(in);

    std::string safety;
    int copy = createBeside(folder, shown, safetyName, 0600, safety);
    if (copy < 0) return fail(error, "cannot make a safety copy beside " + shown + ": " + systemReason(errno));
    if (!writeAll(copy, old) || fsync(copy) != 0) {
        const int code = errno;
        close(copy);
        unlink(safety.c_str());
        return fail(error, "cannot make a safety copy beside " + shown + ": " + systemReason(code));
    }
    if (close(copy) != 0) {
        const int code = errno;
        unlink(safety.c_str());
        return fail(error, "cannot make a safety copy beside " + shown + ": " + systemReason(code));
    }
    flushFolder(folder);

    int out = open(target.path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat now {};
    if (out < 0 || fstat(out, &now) != 0 || now.st_dev != target.status.st_dev || now.st_ino != target.status.st_ino) {
        const int code = out < 0 ? errno : EAGAIN;
        if (out >= 0) close(out);
        unlink(safety.c_str());
        if (code == EAGAIN) return fail(error, shown + " was replaced by another file while it was being saved");
        return fail(error, "cannot open " + shown + " for writing: " + systemReason(code));
    }
    auto put = [out](const std::string& contents) {
        return lseek(out, 0, SEEK_SET) == 0 && writeAll(out, contents) &&
               ftruncate(out, static_cast<off_t>(contents.size())) == 0 && fsync(out) == 0;
    };
    if (!put(bytes)) {
        const int code = errno;
        const bool restored = put(old);
        close(out);
        if (!restored)
            return fail(error,
                        "writing " + shown + " failed: " + systemReason(code) + "; its old contents are in " + safety);
        unlink(safety.c_str());
        return fail(error, "writing " + shown + " failed: " + systemReason(code));
    }
    if (close(out) != 0) {
        const int code = errno;
        return fail(error,
                    "writing " + shown + " failed: " + systemReason(code) + "; its old contents are in " + safety);
    }
    unlink(safety.c_str());
    flushFolder(folder);
    return true;
}

#endif

} // namespace

bool isTemporaryFileName(const std::string& name) { return processOf(name) >= 0; }

std::string nextTemporaryName(const std::string& fileName) { return temporaryName(fileName); }

void seedTemporaryNames(std::uint64_t seed) { generator().seed(seed); }

#ifndef _WIN32

bool refusedLink(const std::string& path, std::string* reason) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return false;
    Target target;
    return !resolveTarget(path, LinkPolicy::FollowOwn, target, reason);
}

bool replaceFile(const std::string& path, const std::string& bytes, const ReplaceOptions& options, std::string* error) {
    const std::string& permissionsOf = options.permissionsOf;
    Target target;
    if (!resolveTarget(path, options.links, target, error)) return false;
    const std::string shown = fileNameOf(target.path);

    if (target.exists) {
        if (!S_ISREG(target.status.st_mode)) return fail(error, shown + " is not a file");
        // A file nobody may write to was made read-only on purpose, and stays as it is
        // even for a user the system would let replace it.
        if ((target.status.st_mode & 0222) == 0) return fail(error, shown + " is read-only");
        if (access(target.path.c_str(), W_OK) != 0)
            return fail(error, shown + " is read-only for you (" + systemReason(errno) + ")");
        // A new file would split the names of a file that has several.
        if (target.status.st_nlink > 1) return writeInPlace(target, bytes, error);
    }

    bool setMode = false;
    mode_t mode = 0;
    struct stat like {};
    const bool haveLike = !permissionsOf.empty() && stat(permissionsOf.c_str(), &like) == 0;
    if (target.exists) {
        mode = target.status.st_mode & 07777;
        if (haveLike) mode &= (like.st_mode & 0777) | 07000;
        setMode = true;
    } else if (haveLike) {
        mode = like.st_mode & 0777;
        setMode = true;
    }

    const std::string folder = folderOf(target.path);
    std::string temp;
    // Until its permissions are set the new file is private.
    int fd = createBeside(folder, shown, temporaryName, setMode ? 0600 : 0666, temp);
    if (fd < 0) return fail(error, "cannot create a temporary file beside " + shown + ": " + systemReason(errno));

    auto abandon = [&](const std::string& reason) {
        int code = errno;
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return fail(error, reason + systemReason(code));
    };
    if (!writeAll(fd, bytes)) return abandon("writing " + shown + " failed: ");
    if (target.exists) {
        // The owner, the group and the attributes go onto the new file; where the system
        // does not let the user set one of them, the old file is written in place.
        if (fchown(fd, target.status.st_uid, target.status.st_gid) != 0 || !copyAttributes(target.path, fd)) {
            close(fd);
            unlink(temp.c_str());
            return writeInPlace(target, bytes, error);
        }
    }
    if (setMode && fchmod(fd, mode) != 0) return abandon("cannot set the permissions of " + shown + ": ");
    if (options.flushToDisk && fsync(fd) != 0) return abandon("writing " + shown + " to disk failed: ");
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return abandon("writing " + shown + " failed: ");
    if (rename(temp.c_str(), target.path.c_str()) != 0) return abandon("cannot replace " + shown + ": ");

    // The rename itself reaches the disk with the folder.
    if (options.flushToDisk) flushFolder(folder);
    return true;
}

int removeLeftoverTemporaries(const std::string& path) {
    std::error_code ec;
    std::string folder = path;
    if (!fs::is_directory(fs::path(path), ec)) {
        Target target;
        if (!resolveTarget(path, LinkPolicy::FollowOwn, target, nullptr)) return 0;
        folder = folderOf(target.path);
    }
    int removed = 0;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long long pid = processOf(name);
        if (pid < 0 || pid == processId()) continue;
        // A process that still runs may be saving right now.
        if (pid > 0 && pid <= 0x7FFFFFFF && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        std::error_code statusError;
        fs::file_status status = it->symlink_status(statusError);
        if (statusError || !(fs::is_regular_file(status) || fs::is_symlink(status))) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

#else // Windows: the same steps through the standard library.

bool refusedLink(const std::string&, std::string*) { return false; }

bool replaceFile(const std::string& path, const std::string& bytes, const ReplaceOptions& options, std::string* error) {
    (void)options;
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    const std::string shown = target.filename().string();
    fs::file_status status = fs::status(target, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) return fail(error, shown + " is not a file");
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
            return fail(error, shown + " is read-only");
    }
    fs::path temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target.parent_path() / temporaryName(shown);
        if (!fs::exists(fs::symlink_status(temp, ec))) break;
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail(error, "cannot create a temporary file beside " + shown);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return fail(error, "writing " + shown + " failed (is the disk full?)");
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail(error, "cannot replace " + shown + ": " + ec.message());
    }
    return true;
}

int removeLeftoverTemporaries(const std::string& path) {
    std::error_code ec;
    fs::path folder(path);
    if (!fs::is_directory(folder, ec)) folder = folder.parent_path();
    if (folder.empty()) folder = ".";
    int removed = 0;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long long pid = processOf(it->path().filename().string());
        if (pid < 0 || pid == processId()) continue;
        // Without a cheap test for a running process, only files of a past hour go.
        std::error_code timeError;
        auto written = fs::last_write_time(it->path(), timeError);
        if (timeError || now - written < std::chrono::hours(1)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

#endif

} // namespace velmora
