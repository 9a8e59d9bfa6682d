// The Windows side of the platform layer: LocalFileSystem through the wide-character
// Win32 file calls, and the user's folders through the known-folder API.
#ifdef _WIN32

#include "core/platform/PlatformWindows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// windows.h first: the other Win32 headers need what it defines (EXTERN_C...).
#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/platform/Platform.h"

namespace velmora {

namespace windows {

std::wstring widen(const std::string& utf8) {
    // An empty string returns at once, so the conversion is never asked for zero characters.
    // Otherwise the first call, with no output buffer, returns how many UTF-16 units the text
    // needs, and the second fills a string of exactly that size. Because the length is passed
    // explicitly, no terminating null is counted or written into the result.
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string narrow(const std::wstring& wide) {
    // The same two calls as widen, in the other direction: the size first, then the fill. For
    // CP_UTF8 the default-character arguments are passed as null.
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string localAppDataFolder() {
    // SHGetKnownFolderPath allocates the returned string with the COM task allocator, so
    // CoTaskMemFree releases it whether or not the call succeeded; freeing a null pointer does
    // nothing.
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = narrow(path);
    // Once the path is copied it is freed. Trailing backslashes or slashes are then trimmed, so
    // "...\AppData\Local\" becomes "...\AppData\Local" and callers can append a separator and a
    // name.
    CoTaskMemFree(path);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

std::vector<std::string> commandLineArguments() {
    // CommandLineToArgvW splits the wide command line by its quoting rules. Entry 0 is the program
    // itself and is skipped. The array is a single allocation released with LocalFree, and a
    // failed split gives an empty list.
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!list) return args;
    for (int i = 1; i < count; ++i) args.push_back(narrow(list[i]));
    LocalFree(list);
    return args;
}

// Only the console's output code page changes; input keeps its own.
void useUtf8Console() { SetConsoleOutputCP(CP_UTF8); }

std::string lastErrorText() {
    // The code is read first, before any other call can overwrite it.
    DWORD code = GetLastError();
    LPWSTR buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the buffer argument, hence the cast of &buffer and the LocalFree below. Language 0
    // lets the system choose.
    DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string text = n && buffer ? narrow(std::wstring(buffer, n)) : std::string();
    LocalFree(buffer);
    // Trailing newlines, returns, spaces and periods are stripped, so "Access is denied.\r\n"
    // becomes "Access is denied" and fits inside the callers' parentheses.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    // When the system gives no text, the bare code is reported instead, e.g. "Windows error 5".
    if (text.empty()) text = "Windows error " + std::to_string(code);
    return text;
}

} // namespace windows

namespace {

using windows::lastErrorText;
using windows::widen;

// Closes a Win32 handle when it goes out of scope.
class Handle {
public:
    // Takes over the handle it is given. Copying is deleted, so each handle has exactly one owner
    // that closes it.
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // Only INVALID_HANDLE_VALUE, the failure value of CreateFileW, counts as no handle.
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    // Closes at most once: the handle is reset after the first call, so the destructor does
    // nothing after an explicit close. It returns false only when CloseHandle fails, and
    // writeFileAtomic treats that as a failed write.
    bool close() {
        bool ok = true;
        if (valid()) ok = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

std::string fileName(const std::string& path) {
    // Everything after the last backslash or slash, so "C:\data\list.txt" gives "list.txt"; a path
    // with neither is returned whole. The short name goes into error messages without its folder.
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

bool LocalFileSystem::exists(const std::string& path) const {
    // A missing path and a folder both give false.
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The owner of a link is not asked on Windows yet (see FileReplace.h).
std::optional<std::string> LocalFileSystem::refusedLink(const std::string& path) const {
    (void)path;
    return std::nullopt;
}

std::optional<std::string> LocalFileSystem::notAFile(const std::string& path) const {
    // A reason comes back only when something exists at the path and cannot serve as a file. A
    // missing path and an ordinary file both give none, so the caller decides what a missing file
    // means.
    const std::wstring wide = widen(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    // This check comes before the link test, so a link to a folder, which carries both flags, is
    // reported as a folder.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return std::string("it is a folder, not a file");
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A link: does what it names exist?
        Handle target(CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        // CreateFileW without FILE_FLAG_OPEN_REPARSE_POINT follows the link, and it asks for
        // access 0 since nothing is read. Only the two not-found errors mark a link to nothing;
        // any other failure lets the path through.
        if (!target.valid() && (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND))
            return std::string("it is a link to a file that does not exist");
    }
    if (attributes & FILE_ATTRIBUTE_DEVICE) return std::string("it is not a regular file");
    return std::nullopt;
}

std::optional<std::string> LocalFileSystem::readFile(const std::string& path, std::string* error) const {
    // Read and write sharing let the file be read even while another program holds it open for
    // writing.
    Handle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        if (error) *error = "the file cannot be opened for reading (" + lastErrorText() + ")";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    // Reads 64 KiB at a time until ReadFile reports zero bytes, which is the end of the file for
    // this synchronous handle. On an error, the bytes already read are dropped.
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            if (error) *error = "a read error occurred (" + lastErrorText() + ")";
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return bytes;
}

std::optional<FileStamp> LocalFileSystem::stamp(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A missing path and a folder both give no stamp.
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    // The size joins its two 32-bit halves: high 1 and low 0 make 4294967296 bytes.
    const std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // 100-nanosecond steps since 1601.
    const std::int64_t ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime);
    // Subtracting the ticks between 1601 and the Unix epoch and multiplying by 100 gives
    // nanoseconds since the epoch. A value of 116444736000000000 ticks gives 0, and ten million
    // ticks more gives 1000000000.
    return FileStamp{size, (ticks - 116444736000000000LL) * 100};
}

bool LocalFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    const std::wstring target = widen(path);
    const std::string name = fileName(path);
    static std::mt19937_64 rng{std::random_device{}()};

    // A new temporary file beside the target, never an existing one.
    std::wstring temp;
    HANDLE created = INVALID_HANDLE_VALUE;
    // Up to 100 names of the form target.tmpN, with N below 1000000, are tried. CREATE_NEW fails
    // on a name that exists, and only that error moves on to another name; any other error stops
    // at once. The temporary file sits beside the target, on its volume, and share mode 0 keeps
    // others out of it meanwhile.
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temp = target + L".tmp" + std::to_wstring(rng() % 1000000);
        created = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    Handle file(created);
    if (!file.valid()) {
        if (error) *error = "cannot create a temporary file beside " + name + " (" + lastErrorText() + ")";
        return false;
    }
    bool written = true;
    size_t done = 0;
    while (written && done < bytes.size()) {
        // Each WriteFile gets at most 1 MiB (1048576 bytes), so 2.5 MiB takes three calls. A short
        // write counts as a failure.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD put = 0;
        written = WriteFile(file.get(), bytes.data() + done, chunk, &put, nullptr) && put == chunk;
        done += put;
    }
    // The data is flushed to disk before the file is moved into place, so the target is not
    // replaced by contents held only in the cache.
    if (written) written = FlushFileBuffers(file.get()) != 0;
    // The reason is taken now, before closing can change the last error.
    std::string writeReason = written ? std::string() : lastErrorText();
    // A failed close fails the write too. Its error is reported only if nothing failed before it,
    // so the first failure is the one named.
    if (!file.close()) {
        if (written) writeReason = lastErrorText();
        written = false;
    }
    if (!written) {
        // The temporary file is removed and the target is left as it was.
        DeleteFileW(temp.c_str());
        if (error) *error = "writing " + name + " failed (" + writeReason + ")";
        return false;
    }

    // An existing file is replaced in place, keeping its attributes and permissions;
    // a new one is moved into place.
    DWORD attributes = GetFileAttributesW(target.c_str());
    const bool existing = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    const bool readOnly = existing && (attributes & FILE_ATTRIBUTE_READONLY);
    bool replaced = false;
    // ReplaceFileW puts the temporary file in the target's place. If that fails, MoveFileExW below
    // tries a plain move over the target. A read-only target gets neither attempt.
    if (existing && !readOnly)
        replaced =
            ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
    // This is also the only path for a target that does not exist yet. MOVEFILE_WRITE_THROUGH
    // returns only after the move is on disk.
    if (!replaced && !readOnly)
        replaced = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) {
        // For a read-only target no call failed, so the reason is given in words instead of read
        // from the last error.
        std::string reason = readOnly ? std::string("the file is read-only") : lastErrorText();
        DeleteFileW(temp.c_str());
        if (error) *error = "cannot replace " + name + ": " + reason;
        return false;
    }
    return true;
}

// A copy and a list file are written like every other file: through a new temporary
// file, flushed, and moved over the old one.
bool LocalFileSystem::writeCopyAtomic(const std::string& path, const std::string& bytes, const std::string& original,
                                      std::string* error) {
    (void)original;
    return writeFileAtomic(path, bytes, error);
}

bool LocalFileSystem::writeListFile(const std::string& path, const std::string& bytes, std::string* error) {
    return writeFileAtomic(path, bytes, error);
}

// Nothing to remove here: writeFileAtomic deletes its temporary file on each failure it returns
// from.
void LocalFileSystem::removeLeftovers(const std::string& path) { (void)path; }

bool LocalFileSystem::createDirectories(const std::string& path) {
    std::error_code ec;
    // The path is built from the wide string, so its UTF-8 characters reach Windows unchanged.
    std::filesystem::path dir(widen(path));
    std::filesystem::create_directories(dir, ec);
    // create_directories also makes missing parents, and the error_code form does not throw. An
    // existing folder is no error, so is_directory decides; a file already at the path gives
    // false.
    return !ec && std::filesystem::is_directory(dir, ec);
}

std::vector<std::string> LocalFileSystem::listFiles(const std::string& dir) const {
    std::vector<std::string> names;
    // An empty dir means the current folder. A separator is added only when missing, so "C:\data"
    // and "C:\data\" both search "C:\data\*".
    std::wstring pattern = widen(dir.empty() ? std::string(".") : dir);
    if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        // Folders, including "." and "..", are skipped, and only bare names are kept, not paths.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(windows::narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorting by the bytes of the UTF-8 names makes the order independent of the order the search
    // returns.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace velmora

#endif // _WIN32
