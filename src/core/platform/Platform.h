#pragma once
// The small interfaces through which the core reaches the platform: message boxes,
// files, the clock, the shell, the clipboard and the printer. The desktop program
// supplies Qt implementations, the tests recording fakes; the file system and the
// clock also have plain standard-library implementations here in the core.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// ---------------------------------------------------------------- message boxes
enum class MessageKind { Warning, Information, Error, Question };

// Button sets (Cancel: a single Cancel button), and the button a box returns.
enum class Buttons { Ok, YesNo, OkCancel, Cancel };
enum class Button { Ok, Yes, No, Cancel };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and returns the button pressed.
    virtual Button show(MessageKind kind, const std::string& text, Buttons buttons = Buttons::Ok) = 0;
};

// ---------------------------------------------------------------- files
// What tells a file's version apart without reading it: its size and the time it was
// last written (nanoseconds since 1970; 0 where the file system keeps no time).
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};

// Whole-file text access. Every rewrite goes through a temporary file in the same
// directory that is then renamed over the old file, so an interrupted or failed
// write leaves the previous file whole. A rewritten file keeps what the user set on
// it: its owner, group, permissions, ACL and attributes, its other names, a link of
// the user's own that points to it, and a read-only mark (such a file is not replaced:
// the write fails). A link of another user is never followed (platform/FileReplace.h).
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(const std::string& path) const = 0;
    // When something other than a readable regular file stands at `path` (a folder, a
    // link to nothing, a device), what it is; nullopt when nothing is there or it is a
    // regular file.
    virtual std::optional<std::string> notAFile(const std::string& path) const {
        (void)path;
        return std::nullopt;
    }
    // Why a rewrite of `path` is refused for its links (a link of another user, or one to
    // another user's file), naming the link; nullopt when no such link stands there.
    virtual std::optional<std::string> refusedLink(const std::string& path) const {
        (void)path;
        return std::nullopt;
    }
    // The file's bytes, or nullopt with a reason in *error when it cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr) const = 0;
    // The same for a file that may hold at most `maxBytes`: a larger one is refused
    // (nullopt, *tooLarge set, the reason in *error giving both sizes), where the system
    // can tell before its bytes are read.
    virtual std::optional<std::string> readFileUpTo(const std::string& path, std::uint64_t maxBytes,
                                                    std::string* error = nullptr, bool* tooLarge = nullptr) const;
    // The size and time of the file at `path` (at the end of its links), nullopt when no
    // file is there or the file system cannot tell.
    virtual std::optional<FileStamp> stamp(const std::string& path) const {
        (void)path;
        return std::nullopt;
    }
    // Writes the bytes through a temporary file renamed over `path`.
    // Returns false (with a reason in *error) and leaves any old file untouched on failure.
    virtual bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr) = 0;
    // Writes a copy of the file `original` (its bytes, or what stands for them) as
    // writeFileAtomic does, giving the copy no wider permissions than the original has:
    // the safety copy of a private file is private.
    virtual bool writeCopyAtomic(const std::string& path, const std::string& bytes, const std::string& original,
                                 std::string* error = nullptr) {
        (void)original;
        return writeFileAtomic(path, bytes, error);
    }
    // Writes a file that the program writes and never reads back (the exported lists):
    // replaced as writeFileAtomic does, without waiting for it to reach the disk, as a
    // crash can cost nothing but a list that the next run writes again.
    virtual bool writeListFile(const std::string& path, const std::string& bytes, std::string* error = nullptr) {
        return writeFileAtomic(path, bytes, error);
    }
    // Copies a file (through a temporary file as above, with writeCopyAtomic).
    virtual bool copyFile(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Creates every missing level of the directory.
    virtual bool createDirectories(const std::string& path) = 0;
    // The names of the plain files in a directory (with or without its trailing
    // separator), sorted; empty when it cannot be listed.
    virtual std::vector<std::string> listFiles(const std::string& dir) const;
    // Removes the temporary files that a save interrupted by a crash left in the folder
    // `path` names, or beside the file it names.
    virtual void removeLeftovers(const std::string& path) { (void)path; }
};

// The reason readFileUpTo gives for a file of `size` bytes that holds more than `maxBytes`.
std::string tooLargeText(std::uint64_t size, std::uint64_t maxBytes);

// The path of the file `name` in the directory `dir` (which ends in its separator), found
// as Windows finds files: without regard to case. When several names differ only in
// case, the exact spelling wins, then the first in sorted order. Without any match the
// result is dir + name, the spelling a new file gets.
std::string findFileIgnoringCase(const FileSystem& files, const std::string& dir, const std::string& name);

// The real file system, through std::filesystem and the system's file calls
// (platform/FileReplace.h does the rewriting; on Windows, PlatformWindows.cpp).
class LocalFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) const override;
    std::optional<std::string> notAFile(const std::string& path) const override;
    std::optional<std::string> refusedLink(const std::string& path) const override;
    std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr) const override;
    std::optional<std::string> readFileUpTo(const std::string& path, std::uint64_t maxBytes,
                                            std::string* error = nullptr, bool* tooLarge = nullptr) const override;
    std::optional<FileStamp> stamp(const std::string& path) const override;
    bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr) override;
    bool writeCopyAtomic(const std::string& path, const std::string& bytes, const std::string& original,
                         std::string* error = nullptr) override;
    bool writeListFile(const std::string& path, const std::string& bytes, std::string* error = nullptr) override;
    bool createDirectories(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& dir) const override;
    void removeLeftovers(const std::string& path) override;
};

// The process's current directory, or empty text with a reason in *error when it has
// none (it was deleted after the program was started in it, say).
std::string currentDirectory(std::string* error = nullptr);

// The folder that holds the running program's file; empty where it cannot be told.
std::string executableDirectory();

// ---------------------------------------------------------------- clock
struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    DateTime now() const override; // local time
};

// ---------------------------------------------------------------- shell
enum class ShowMode { Normal, Hidden, Minimised, Maximised };

class Shell {
public:
    virtual ~Shell() = default;
    // Asks the operating system to open the address with its default action.
    // Returns the platform's result code unchanged.
    virtual int open(const std::string& address, const std::string& parameters, const std::string& directory,
                     ShowMode mode) = 0;
};

// ---------------------------------------------------------------- clipboard
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
};

// ---------------------------------------------------------------- printer
enum class Orientation { Portrait, Landscape };

struct PrintFont {
    std::string family; // "Courier New" or "Arial"
    int pointSize = 10;
};

// The default printer as a plain-text device: lines in order, pages broken by the device.
class Printer {
public:
    virtual ~Printer() = default;
    virtual bool available() const = 0;   // is any printer installed?
    virtual std::string name() const = 0; // the default printer's name
    // Starts a job; returns false with a reason when it cannot be started.
    virtual bool begin(Orientation orientation, const PrintFont& font, std::string* error = nullptr) = 0;
    virtual void printLine(const std::string& line) = 0;
    virtual bool end() = 0; // finishes the job
    // Why the last end() failed, when the device can tell (empty otherwise).
    virtual std::string endError() const { return {}; }
    virtual void abort() = 0; // abandons a running job
};

} // namespace velmora
