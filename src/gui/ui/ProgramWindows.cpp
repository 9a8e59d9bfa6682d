/*
 * Owns the main window (form1) and the splash window (form5), both made at once, and eight
 * secondary windows that form2, form3, form4 and form6 to form10 build on first request. The
 * constructor hands the main window a SecondaryWindows set of callbacks, so the main window
 * reaches each window through these accessors and never builds one itself. All four help windows
 * come from one builder that wires their printing to the main window. The destructor releases the
 * windows in a fixed order, ending with the main window.
 */
#include "gui/ui/ProgramWindows.h"

#include "gui/update/UpdateCommands.h"

#include <QDialog>

#include "gui/help/AboutWindow.h"
#include "gui/help/HelpWindow.h"
#include "gui/help/SplashWindow.h"
#include "gui/output/PrintSetupWindow.h"
#include "gui/platform/Fonts.h"
#include "gui/settings/PreferencesWindow.h"
#include "gui/ui/MainWindowBinding.h"
#include "gui/update/UpdateEditorWindow.h"

namespace velmora::gui {

ProgramWindows::ProgramWindows(const MainWindowServices& services) : services_(services) {
    form1 = std::make_unique<MainWindow>(services);
    form5 = std::make_unique<SplashWindow>();

    SecondaryWindows windows;
    windows.about = [this] { return form2(); };
    windows.preferences = [this] { return form3(); };
    windows.printSetup = [this] { return form4(); };
    windows.splash = form5.get();
    windows.preferencesHelp = [this] { return form6(); };
    windows.resultHelp = [this] { return form7(); };
    windows.knownProblems = [this] { return form8(); };
    windows.updateHelp = [this] { return form9(); };
    windows.updateEditor = [this] { return form10(); };
    // Before the preferences window exists, the size is kept in preferencesSize_ and applied when
    // form3 first builds the window; after that it goes straight to the window.
    windows.sizePreferences = [this](int width, int height) {
        if (form3_)
            form3_->setClientSize(width, height);
        else
            preferencesSize_ = QSize(width, height);
    };
    form1->setWindows(windows);
    // Users who keep their data current need to find the editor: its menu item and tool
    // buttons are shown (Ctrl+D reaches it as well).
    form1->whenBuilt([this] { showUpdateDatabaseCommands(*form1); });
}

ProgramWindows::~ProgramWindows() {
    // The secondary windows first: they are children of the main window.
    form10_.reset();
    form9_.reset();
    form8_.reset();
    form7_.reset();
    form6_.reset();
    form5.reset();
    form4_.reset();
    form3_.reset();
    form2_.reset();
    form1.reset();
}

// Reports whether window n has been built yet, without building it as the accessors would; numbers
// outside 1 to 10 give false.
bool ProgramWindows::made(int form) const {
    switch (form) {
    case 1: return form1 != nullptr;
    case 2: return form2_ != nullptr;
    case 3: return form3_ != nullptr;
    case 4: return form4_ != nullptr;
    case 5: return form5 != nullptr;
    case 6: return form6_ != nullptr;
    case 7: return form7_ != nullptr;
    case 8: return form8_ != nullptr;
    case 9: return form9_ != nullptr;
    case 10: return form10_ != nullptr;
    default: return false;
    }
}

AboutWindow* ProgramWindows::form2() {
    if (!form2_) form2_ = std::make_unique<AboutWindow>(*services_.context, form1.get());
    return form2_.get();
}

PreferencesWindow* ProgramWindows::form3() {
    if (!form3_) {
        auto preferences = std::make_unique<PreferencesWindow>(*services_.context, form1.get());
        if (preferencesSize_) preferences->setClientSize(preferencesSize_->width(), preferencesSize_->height());
        // Building the preferences window also builds its help window, form6, if that does not
        // exist yet.
        preferences->setHelpWindow(form6());
        form3_ = std::move(preferences);
    }
    return form3_.get();
}

PrintSetupWindow* ProgramWindows::form4() {
    if (!form4_) form4_ = std::make_unique<PrintSetupWindow>(*services_.context, form1.get());
    return form4_.get();
}

HelpWindow* ProgramWindows::help(std::unique_ptr<HelpWindow>& slot, HelpKind kind) {
    // slot is one of form6_ to form9_; an existing window is returned unchanged, so each kind is
    // built once.
    if (slot) return slot.get();
    // Every help window gets the print set-up window (form4, built here if needed) and has the
    // main window as its parent.
    auto window = std::make_unique<HelpWindow>(kind, *services_.context, form4(), form1.get());
    // A help window's print goes through the main window's print buffer; the print
    // set-up window may change the display font.
    MainWindow* main = form1.get();
    QObject::connect(window.get(), &HelpWindow::printTextReady, main,
                     [main](const std::vector<std::string>& lines) { main->setPrintText(lines); });
    QObject::connect(window.get(), &HelpWindow::printed, main, [main] {
        // When the main window has no binding, the notice is dropped.
        if (main->binding()) main->binding()->optionsChangedElsewhere();
    });
    slot = std::move(window);
    return slot.get();
}

HelpWindow* ProgramWindows::form6() { return help(form6_, HelpKind::Preferences); }
HelpWindow* ProgramWindows::form7() { return help(form7_, HelpKind::Results); }
HelpWindow* ProgramWindows::form8() { return help(form8_, HelpKind::KnownProblems); }
HelpWindow* ProgramWindows::form9() { return help(form9_, HelpKind::Update); }

QDialog* ProgramWindows::form10() {
    if (form10_) return form10_.get();
    MainWindow* main = form1.get();
    auto editor = std::make_unique<UpdateEditorWindow>(*services_.context, *services_.files, main);
    UpdateEditorWindow* window = editor.get();
    // The database is read on each opening signal rather than once at build time, so the editor
    // gets whatever the binding holds at that moment, or null when there is no binding.
    QObject::connect(window, &UpdateEditorWindow::opening, window,
                     [main, window] { window->setDatabase(main->binding() ? main->binding()->database() : nullptr); });
    editor->setHelpWindow(form9());
    form10_ = std::move(editor);
    return form10_.get();
}

} // namespace velmora::gui
