#pragma once
// What the window tests share: the program's context of tests/support (message boxes with
// scripted answers, a printer that records its jobs, the clipboard, the shell, files in
// memory) as the windows' context, and finding a window's controls by object name.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "gui/platform/AppContext.h"
#include "support/Fakes.h"
#include "support/WindowContext.h"

namespace velmora::gui::testing {

// The shared fakes (tests/support), under the names the window tests use.
using ShownMessage = velmora::testing::RecordedMessage;
using RecordingMessageBoxes = velmora::testing::RecordingMessages;
using velmora::testing::MemoryFileSystem;
using velmora::testing::PrintJob;
using velmora::testing::RecordingClipboard;
using velmora::testing::RecordingPrinter;
using velmora::testing::RecordingShell;

// The program's context in memory (tests/support) wired into an AppContext for the
// windows, with a PDF printer device the test can read.
struct GuiFixture : velmora::testing::ProgramContext<> {
    GuiFixture() {
        context.choosePdfFile = [this] { return pdfPath; };
        context.pdfPrinter = [this](const std::string& path) -> std::unique_ptr<Printer> {
            pdfRequests.push_back(path);
            auto device = std::make_unique<ForwardingPrinter>(pdfPrinter);
            return device;
        };
    }

    // The settings file's text ("" when it was never written).
    std::string iniText() const {
        auto it = files.files.find(settings.settingsFile);
        return it == files.files.end() ? std::string() : it->second;
    }
    // One stored integer, or `def` when the file does not hold it.
    int stored(const std::string& section, const std::string& key, int def = -9999) {
        IniFileStore reader(files);
        reader.open(settings.settingsFile);
        const int value = reader.readInteger(section, key, def);
        reader.close();
        return value;
    }
    void store(const std::string& section, const std::string& key, int value) {
        IniFileStore writer(files);
        writer.open(settings.settingsFile);
        writer.writeInteger(section, key, value);
        writer.close();
    }

    // The PDF printer device forwards to a recording printer the test can read.
    class ForwardingPrinter : public Printer {
    public:
        explicit ForwardingPrinter(RecordingPrinter& target) : target_(target) {}
        bool available() const override { return true; }
        std::string name() const override { return "PDF"; }
        bool begin(Orientation o, const PrintFont& f, std::string* e = nullptr) override {
            return target_.begin(o, f, e);
        }
        void printLine(const std::string& line) override { target_.printLine(line); }
        bool end() override { return target_.end(); }
        void abort() override { target_.abort(); }

    private:
        RecordingPrinter& target_;
    };

    RecordingPrinter pdfPrinter; // what the "PDF file" received
    std::string pdfPath;         // the file name the user gives (empty: none)
    std::vector<std::string> pdfRequests;
    AppContext context = velmora::testing::windowContext(*this);
};

// A control of `window` by object name; fails the test when it is missing.
template <typename T>
T* control(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("control %s not found", name);
    return found;
}

// Runs `action` once the next modal window is up (for windows shown with exec()).
template <typename F>
void whenModal(F action) {
    QMetaObject::invokeMethod(
        qApp,
        [action] {
            QWidget* modal = QApplication::activeModalWidget();
            action(modal);
        },
        Qt::QueuedConnection);
}

} // namespace velmora::gui::testing
