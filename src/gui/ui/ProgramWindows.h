#pragma once
// The program's ten windows: the main window (TForm1) and the splash window (TForm5)
// are made at start; the about window, preferences, print set-up, the four help windows
// and the update editor are made when first wanted, through their accessors. Each keeps
// its place in its FORMn section: read when it shows, saved when it closes, so a window
// never opened in a run leaves its stored place as it was. They live for the whole run.

#include <memory>
#include <optional>

#include <QSize>

#include "gui/ui/MainWindow.h"

class QDialog;

namespace velmora::gui {

class HelpWindow;
class PreferencesWindow;
enum class HelpKind;

class ProgramWindows {
public:
    // Creates the main window and the splash window. `services.context` must stay alive
    // as long as the windows do.
    explicit ProgramWindows(const MainWindowServices& services);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    std::unique_ptr<MainWindow> form1;
    std::unique_ptr<SplashWindow> form5;

    // The secondary windows, each made on its first call.
    AboutWindow* form2();
    PreferencesWindow* form3();
    PrintSetupWindow* form4();
    HelpWindow* form6(); // preferences help
    HelpWindow* form7(); // search result help
    HelpWindow* form8(); // known problems
    HelpWindow* form9(); // update help
    QDialog* form10();   // the update editor

    // Which of them have been made so far.
    bool made(int form) const;

private:
    HelpWindow* help(std::unique_ptr<HelpWindow>& slot, HelpKind kind);

    const MainWindowServices services_;
    std::unique_ptr<AboutWindow> form2_;
    std::unique_ptr<PreferencesWindow> form3_;
    std::unique_ptr<PrintSetupWindow> form4_;
    std::unique_ptr<HelpWindow> form6_, form7_, form8_, form9_;
    std::unique_ptr<QDialog> form10_;
    // The preferences window's size for this screen, kept until the window is made.
    std::optional<QSize> preferencesSize_;
};

} // namespace velmora::gui
