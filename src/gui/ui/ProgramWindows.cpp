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

ProgramWindows::ProgramWindows(const MainWindowServices& services) {
    AppContext& context = *services.context;
    form1 = std::make_unique<MainWindow>(services);
    QWidget* owner = form1.get();
    form2 = std::make_unique<AboutWindow>(context, owner);
    form3 = std::make_unique<PreferencesWindow>(context, owner);
    form4 = std::make_unique<PrintSetupWindow>(context, owner);
    form5 = std::make_unique<SplashWindow>();
    form6 = std::make_unique<HelpWindow>(HelpKind::Preferences, context, form4.get(), owner);
    form7 = std::make_unique<HelpWindow>(HelpKind::Results, context, form4.get(), owner);
    form8 = std::make_unique<HelpWindow>(HelpKind::KnownProblems, context, form4.get(), owner);
    form9 = std::make_unique<HelpWindow>(HelpKind::Update, context, form4.get(), owner);
    // The update editor, with its many boxes, is made when it first opens.
    auto updateEditor = [this, &context, files = services.files, owner]() -> QDialog* {
        if (form10) return form10.get();
        auto editor = std::make_unique<UpdateEditorWindow>(context, *files, owner);
        MainWindow* main = form1.get();
        UpdateEditorWindow* window = editor.get();
        QObject::connect(window, &UpdateEditorWindow::opening, window, [main, window] {
            window->setDatabase(main->binding() ? main->binding()->database() : nullptr);
        });
        editor->setHelpWindow(form9.get());
        form10 = std::move(editor);
        return form10.get();
    };

    // A help window's print goes through the main window's print buffer; the print
    // set-up window may change the display font.
    form3->setHelpWindow(form6.get());
    MainWindow* main = form1.get();
    for (HelpWindow* help : {form6.get(), form7.get(), form8.get(), form9.get()}) {
        QObject::connect(help, &HelpWindow::printTextReady, main,
                         [main](const std::vector<std::string>& lines) { main->setPrintText(lines); });
        QObject::connect(help, &HelpWindow::printed, main, [main] {
            if (main->binding()) main->binding()->optionsChangedElsewhere();
        });
    }

    SecondaryWindows windows;
    windows.about = form2.get();
    windows.preferences = form3.get();
    windows.printSetup = form4.get();
    windows.splash = form5.get();
    windows.preferencesHelp = form6.get();
    windows.resultHelp = form7.get();
    windows.knownProblems = form8.get();
    windows.updateHelp = form9.get();
    windows.updateEditor = updateEditor;
    form1->setWindows(windows);
    // Users who keep their data current need to find the editor: its menu item and tool
    // buttons are shown (Ctrl+D reaches it as well).
    showUpdateDatabaseCommands(*form1);
}

ProgramWindows::~ProgramWindows() {
    // The secondary windows first: they are children of the main window.
    form10.reset();
    form9.reset();
    form8.reset();
    form7.reset();
    form6.reset();
    form5.reset();
    form4.reset();
    form3.reset();
    form2.reset();
    form1.reset();
}

} // namespace velmora::gui
