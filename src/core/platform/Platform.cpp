/*
 * Supplies the standard-library file system and clock, and the FileSystem defaults that are built
 * on readFile and writeCopyAtomic. Reads go through readFile; readFileUpTo checks the limit first
 * against the size the file system reports, then again against the bytes actually read. Every
 * write is handed to replaceFile, with options chosen for the kind of file: a plain rewrite, a
 * list that is neither flushed nor written through links, or a copy narrowed to the original's
 * permissions. Under _WIN32 only the shared parts and the clock and folder helpers are compiled
 * here.
 */
#include "core/platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/platform/FileReplace.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace velmora {

namespace {

// A count of bytes with its thousands marked: "16,777,216".
std::string groupedNumber(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // Commas are inserted from the right, so the positions still to the left stay valid: for
    // 16777216 (8 digits), i=8 inserts at 5 giving "16777,216", i=5 inserts at 2 giving
    // "16,777,216", and i=2 ends the loop.
    for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

} // namespace

std::string tooLargeText(std::uint64_t size, std::uint64_t maxBytes) {
    return "it holds " + groupedNumber(size) + " bytes, more than the " + groupedNumber(maxBytes) +
           " bytes Velmora reads from it";
}

std::optional<std::string> FileSystem::readFileUpTo(const std::string& path, std::uint64_t maxBytes, std::string* error,
                                                    bool* tooLarge) const {
    if (tooLarge) *tooLarge = false;
    // This generic version learns the size only after the whole file has been read, so a huge file
    // is still loaded once before it is refused.
    auto bytes = readFile(path, error);
    if (bytes && bytes->size() > maxBytes) {
        if (tooLarge) *tooLarge = true;
        if (error) *error = tooLargeText(bytes->size(), maxBytes);
        return std::nullopt;
    }
    return bytes;
}

// The size is looked at before anything is read, so that a huge file is refused at once.
std::optional<std::string> LocalFileSystem::readFileUpTo(const std::string& path, std::uint64_t maxBytes,
                                                         std::string* error, bool* tooLarge) const {
    if (tooLarge) *tooLarge = false;
    std::error_code ec;
    // The bytes are taken as UTF-8 through u8string. When the size cannot be read (a missing file,
    // say), ec is set, the check is skipped and readFile reports the failure.
    const std::uintmax_t size = fs::file_size(fs::path(std::u8string(path.begin(), path.end())), ec);
    if (!ec && size > maxBytes) {
        if (tooLarge) *tooLarge = true;
        if (error) *error = tooLargeText(size, maxBytes);
        return std::nullopt;
    }
    // The file may have grown since: the read checks again.
    return FileSystem::readFileUpTo(path, maxBytes, error, tooLarge);
}

bool FileSystem::copyFile(const std::string& from, const std::string& to, std::string* error) {
    auto bytes = readFile(from, error);
    if (!bytes) return false;
    // The whole source is held in memory; passing `from` as the original keeps the copy no wider
    // in permissions than the source.
    return writeCopyAtomic(to, *bytes, from, error);
}

// The Windows build has its own LocalFileSystem (PlatformWindows.cpp): wide-character
// paths from the program's UTF-8 text, and the Win32 file calls.
#ifndef _WIN32

bool LocalFileSystem::exists(const std::string& path) const {
    std::error_code ec;
    // is_regular_file follows links, so a link to a file counts; any error counts as absent.
    return fs::is_regular_file(fs::path(path), ec);
}

std::optional<std::string> LocalFileSystem::notAFile(const std::string& path) const {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(fs::path(path), ec);
    if (ec || link.type() == fs::file_type::not_found) return std::nullopt;
    const fs::file_status target = fs::status(fs::path(path), ec);
    // symlink_status describes the link itself and status describes its end, so a link whose end
    // fails or is missing is reported before the switch looks at the target type.
    if (link.type() == fs::file_type::symlink && (ec || target.type() == fs::file_type::not_found))
        return std::string("it is a link to a file that does not exist");
    switch (target.type()) {
    case fs::file_type::regular: return std::nullopt;
    case fs::file_type::directory: return std::string("it is a folder, not a file");
    default: return std::string("it is not a regular file");
    }
}

std::optional<std::string> LocalFileSystem::refusedLink(const std::string& path) const {
    std::string reason;
    if (!velmora::refusedLink(path, &reason)) return std::nullopt;
    return reason;
}

std::optional<std::string> LocalFileSystem::readFile(const std::string& path, std::string* error) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = std::string("the file cannot be opened for reading");
        return std::nullopt;
    }
    // Read in one piece into a string of the file's size where the size is known (a regular
    // file), so that the bytes are held once; otherwise (a pipe, say) chunk by chunk.
    std::string bytes;
    // A pipe cannot seek: tellg gives -1 and the stream fails, so the one-piece read is skipped.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        // Trims the string when the file shrank between the size query and the read.
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.eof()) in.clear();
    }
    // Clears the failbit left by a failed seek or a short read, so the chunk loop can still read a
    // pipe or any bytes the file gained.
    in.clear(in.rdstate() & ~std::ios::failbit);
    char chunk[65536];
    while (in && !in.eof()) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        if (error) *error = std::string("a read error occurred");
        return std::nullopt;
    }
    return bytes;
}

std::optional<FileStamp> LocalFileSystem::stamp(const std::string& path) const {
    struct stat status {};
    // stat follows links; a folder or device gives nullopt. The time becomes nanoseconds, e.g. 2 s
    // and 5 ns give 2000000005.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

bool LocalFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    return replaceFile(path, bytes, {}, error);
}

bool LocalFileSystem::writeListFile(const std::string& path, const std::string& bytes, std::string* error) {
    // Made afresh at every run: no link in the list's place is followed.
    ReplaceOptions options;
    options.flushToDisk = false;
    options.links = LinkPolicy::Never;
    return replaceFile(path, bytes, options, error);
}

bool LocalFileSystem::writeCopyAtomic(const std::string& path, const std::string& bytes, const std::string& original,
                                      std::string* error) {
    ReplaceOptions options;
    options.permissionsOf = original;
    return replaceFile(path, bytes, options, error);
}

void LocalFileSystem::removeLeftovers(const std::string& path) { removeLeftoverTemporaries(path); }

bool LocalFileSystem::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
    // create_directories reports no error for a folder that already exists, so is_directory
    // decides: an existing folder succeeds and a file in the way fails.
    return !ec && fs::is_directory(fs::path(path), ec);
}

std::vector<std::string> LocalFileSystem::listFiles(const std::string& dir) const {
    std::vector<std::string> names;
    std::error_code ec;
    // An empty name lists the current folder. An iteration error ends the loop and returns the
    // names found so far.
    for (fs::directory_iterator it(fs::path(dir.empty() ? "." : dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Entries whose type cannot be read are skipped.
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

#endif // !_WIN32

std::string currentDirectory(std::string* error) {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    if (ec || here.empty()) {
        if (error) *error = "the current folder no longer exists (it may have been deleted or moved)";
        return {};
    }
    const std::u8string text = here.u8string(); // UTF-8 also where the system's paths are wide
    return std::string(text.begin(), text.end());
}

std::string executableDirectory() {
#ifdef __linux__
    std::error_code ec;
    // On Linux /proc/self/exe links to the running program's file; its parent is the folder.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return {};
    const std::u8string text = program.parent_path().u8string();
    return std::string(text.begin(), text.end());
#else
    return {};
#endif
}

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    // tm_year counts years from 1900 and tm_mon months from 0, so both are shifted to calendar
    // numbers.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace velmora
