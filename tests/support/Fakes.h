#pragma once
// The one set of fakes of the platform interfaces: files in memory, recording message
// boxes with scripted answers, a recording printer, clipboard and shell, and a fixed
// clock. Shared by the core tests, the window tests and the benchmark, so nothing here
// needs GoogleTest or Qt.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/Platform.h"

namespace velmora::testing {

// Files held in memory. A write fails into a folder listed in `readOnlyDirs` ("permission
// denied"), and with `writeError` to a path in `failingWrites` or anywhere while
// `failWrites` is set. A read of a path in `unreadable` fails ("access denied").
class MemoryFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> readOnlyDirs;
    std::set<std::string> failingWrites;
    bool failWrites = false;
    std::string writeError = "there is not enough space on the disk";
    std::set<std::string> unreadable;
    std::vector<std::string> writes; // paths written, in order
    std::vector<std::string> createdDirs;

    std::map<std::string, std::string> nonFiles; // path -> what stands there instead of a file
    mutable std::int64_t ticks = 0;
    mutable std::map<std::string, std::pair<std::int64_t, std::string>> written; // path -> tick, bytes then

    bool exists(const std::string& path) const override { return files.count(path) > 0; }
    // Each write is a tick of a clock of the fake's own; a file changed in `files`
    // directly counts as written when it is next looked at.
    std::optional<FileStamp> stamp(const std::string& path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        auto& seen = written[path];
        if (seen.first == 0 || seen.second != it->second) seen = {++ticks, it->second};
        return FileStamp{it->second.size(), seen.first};
    }
    std::optional<std::string> notAFile(const std::string& path) const override {
        auto it = nonFiles.find(path);
        if (it == nonFiles.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr) const override {
        if (unreadable.count(path)) {
            if (error) *error = "access denied";
            return std::nullopt;
        }
        auto it = files.find(path);
        if (it == files.end()) {
            if (error) *error = "no such file";
            return std::nullopt;
        }
        return it->second;
    }
    bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr) override {
        for (const auto& dir : readOnlyDirs)
            if (path.rfind(dir, 0) == 0) {
                if (error) *error = "permission denied";
                return false;
            }
        if (failWrites || failingWrites.count(path)) {
            if (error) *error = writeError;
            return false;
        }
        files[path] = bytes;
        written[path] = {++ticks, bytes};
        writes.push_back(path);
        return true;
    }
    bool createDirectories(const std::string& path) override {
        createdDirs.push_back(path);
        return true;
    }
    // The names directly in `dir` (which ends in its separator), sorted.
    std::vector<std::string> listFiles(const std::string& dir) const override {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : files)
            if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
                path.find_first_of("/\\", dir.size()) == std::string::npos)
                names.push_back(path.substr(dir.size()));
        return names;
    }
};

struct RecordedMessage {
    MessageKind kind;
    std::string text;
    Buttons buttons;
};

// Records every box and answers from `answers` in order; once they are used up, `unscripted`
// gives the answer: `defaultAnswer` when it is set, otherwise Yes to a question, Cancel to a
// box with only a Cancel button and OK to anything else.
class RecordingMessages : public MessageBoxes {
public:
    std::vector<RecordedMessage> shown;
    std::deque<Button> answers;
    std::optional<Button> defaultAnswer;

    Button show(MessageKind kind, const std::string& text, Buttons buttons = Buttons::Ok) override {
        shown.push_back({kind, text, buttons});
        if (!answers.empty()) {
            Button b = answers.front();
            answers.pop_front();
            return b;
        }
        return unscripted(shown.back());
    }
    // The text of the latest box, empty when none was shown.
    std::string last() const { return shown.empty() ? std::string() : shown.back().text; }

protected:
    virtual Button unscripted(const RecordedMessage& box) {
        if (defaultAnswer) return *defaultAnswer;
        switch (box.buttons) {
        case Buttons::YesNo: return Button::Yes;
        case Buttons::Cancel: return Button::Cancel;
        default: return Button::Ok;
        }
    }
};

struct PrintJob {
    Orientation orientation = Orientation::Landscape;
    PrintFont font;
    std::vector<std::string> lines;
    bool ended = false;
    bool aborted = false;
};

// Records every job line by line; `installed` false is a system without a printer,
// `failBegin` a printer that refuses the job.
class RecordingPrinter : public Printer {
public:
    bool available() const override { return installed; }
    std::string name() const override { return "Recording printer"; }
    bool begin(Orientation orientation, const PrintFont& font, std::string* error = nullptr) override {
        if (failBegin) {
            if (error) *error = "the printer is switched off";
            return false;
        }
        jobs.push_back({orientation, font, {}, false, false});
        return true;
    }
    void printLine(const std::string& line) override {
        if (!jobs.empty()) jobs.back().lines.push_back(line);
    }
    bool end() override {
        if (jobs.empty()) return false;
        jobs.back().ended = true;
        return true;
    }
    void abort() override {
        if (!jobs.empty()) jobs.back().aborted = true;
    }
    bool installed = true;
    bool failBegin = false;
    std::vector<PrintJob> jobs;
};

class RecordingClipboard : public Clipboard {
public:
    void setText(const std::string& value) override {
        text = value;
        ++calls;
    }
    std::string text;
    int calls = 0;
};

class RecordingShell : public Shell {
public:
    int open(const std::string& address, const std::string&, const std::string&, ShowMode) override {
        opened.push_back(address);
        return 42;
    }
    std::vector<std::string> opened;
};

class FixedClock : public Clock {
public:
    FixedClock() = default;
    explicit FixedClock(const DateTime& at) : when(at) {}
    DateTime when{2026, 12, 11, 14, 30, 0};
    DateTime now() const override { return when; }
};

} // namespace velmora::testing
