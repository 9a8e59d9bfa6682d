#include "core/platform/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <chrono>
#include <fstream>
#include <process.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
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
    struct stat status {};
};

// Follows the links that `path` names, as far as a name that is no link (or no file yet).
bool resolveTarget(const std::string& path, Target& target, std::string* error) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) return fail(error, "cannot reach " + fileNameOf(path) + ": " + systemReason(errno));
            target.path = current;
            target.exists = false;
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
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

#endif

} // namespace

bool isTemporaryFileName(const std::string& name) { return processOf(name) >= 0; }

std::string nextTemporaryName(const std::string& fileName) { return temporaryName(fileName); }

void seedTemporaryNames(std::uint64_t seed) { generator().seed(seed); }

#ifndef _WIN32

bool replaceFile(const std::string& path, const std::string& bytes, const ReplaceOptions& options, std::string* error) {
    const std::string& permissionsOf = options.permissionsOf;
    Target target;
    if (!resolveTarget(path, target, error)) return false;
    const std::string shown = fileNameOf(target.path);

    if (target.exists) {
        if (!S_ISREG(target.status.st_mode)) return fail(error, shown + " is not a file");
        // A file nobody may write to was made read-only on purpose, and stays as it is
        // even for a user the system would let replace it.
        if ((target.status.st_mode & 0222) == 0) return fail(error, shown + " is read-only");
        if (access(target.path.c_str(), W_OK) != 0)
            return fail(error, shown + " is read-only for you (" + systemReason(errno) + ")");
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
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = (fs::path(folder) / temporaryName(shown)).string();
        // Exclusive creation: a name already taken, by a file or a planted link, is
        // never opened. Until its permissions are set the file is private.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, setMode ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) break;
    }
    if (fd < 0) return fail(error, "cannot create a temporary file beside " + shown + ": " + systemReason(errno));

    auto abandon = [&](const std::string& reason) {
        int code = errno;
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return fail(error, reason + systemReason(code));
    };
    if (!writeAll(fd, bytes)) return abandon("writing " + shown + " failed: ");
    if (target.exists) {
        // The owner stays where the system allows it (a user may keep the group).
        if (fchown(fd, target.status.st_uid, target.status.st_gid) != 0) {
            [[maybe_unused]] int ignored = fchown(fd, static_cast<uid_t>(-1), target.status.st_gid);
        }
    }
    if (setMode && fchmod(fd, mode) != 0) return abandon("cannot set the permissions of " + shown + ": ");
    if (options.flushToDisk && fsync(fd) != 0) return abandon("writing " + shown + " to disk failed: ");
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return abandon("writing " + shown + " failed: ");
    if (rename(temp.c_str(), target.path.c_str()) != 0) return abandon("cannot replace " + shown + ": ");

    if (!options.flushToDisk) return true;
    // The rename itself reaches the disk with the folder.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

int removeLeftoverTemporaries(const std::string& path) {
    std::error_code ec;
    std::string folder = path;
    if (!fs::is_directory(fs::path(path), ec)) {
        Target target;
        if (!resolveTarget(path, target, nullptr)) return 0;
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
