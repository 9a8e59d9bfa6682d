#pragma once
// Binds the main window to the core: runs the start-up with the splash window, then
// holds the window model, hands it every user action and shows its state. As the
// model's host it opens the other windows.

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "core/data/Startup.h"
#include "core/ui/MainModel.h"

class QProgressDialog;
class QThread;

namespace velmora::gui {

class MainWindow;

class MainWindowBinding : public ui::MainWindowHost {
public:
    // Told, after each command a control started, how long the command ran and how long
    // until its page was on show (the measuring build prints it).
    using CommandTimer = std::function<void(const QString& control, qint64 ranMs, qint64 shownMs)>;
    void setCommandTimer(CommandTimer timer) { commandTimer_ = std::move(timer); }

    explicit MainWindowBinding(MainWindow& window);
    ~MainWindowBinding() override;

    // The start-up; false after a fatal data error (nothing saved).
    bool runStartup();

    // User actions, from the window's controls.
    void controlUsed(ui::Control control);
    void boxChosen(int n, int index);          // ComboBoxN, an entry picked from its list
    void boxTyped(int n, const QString& text); // ComboBoxN, text typed
    void listClicked(int n, int row);          // ListBoxN
    void listDoubleClicked(int n, int row);
    // Enter or double click on line `line` of the result page on show; true when the
    // line is a race's header line (the race's classification, or a status-bar note).
    bool resultLineUsed(int line);
    // A help window's print set-up may have changed the display font.
    void optionsChangedElsewhere();

    ui::MainModel* model() const { return model_.get(); }
    const Database* database() const { return db_.get(); }

    // MainWindowHost.
    void runPreferences() override;
    void runPrintSetup(const std::vector<std::string>& text) override;
    void runUpdateEditor() override;
    void runImport() override;
    void runCheckForNewResults() override;
    void reload() override;
    bool askChoices(ui::ChoiceForm& form, const std::function<void(ui::ChoiceForm&, size_t)>& changed) override;

    // Imports the file at `path` (what "Import Results..." does once a file is picked):
    // the preview, then the import and the offer to reload. Downloaded bytes go the same way.
    void importFile(const QString& path);
    void importBytes(const std::string& bytes, const std::string& name);
    // A download under way ("Check for New Results").
    bool downloading() const { return download_ != nullptr; }
    void showResultHelp() override;
    void showUpdateHelp() override;
    void showAbout() override;
    void showKnownProblems() override;
    void setBusy(bool busy) override;
    bool storeGeometry(Settings& settings) override;
    void endProgram() override;

private:
    class Progress;

    // Shows what changed in the model's state since the last showing.
    void render();
    void afterCommand(ui::Command command);
    void applyScreenLayout();
    // The local copy is closed while an import puts a new one in its place (a file that
    // is open cannot be replaced on Windows), and opened again after.
    void closeLocalCopy();
    void reopenLocalCopy();
    Settings& settings();

    MainWindow& window_;
    std::unique_ptr<Database> db_;
    // The local copy of an F1DB release in the program directory (null without one).
    std::unique_ptr<ReleaseSource> release_;
    std::unique_ptr<ui::MainModel> model_;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool rendering_ = false;
    CommandTimer commandTimer_;

    // What the window shows, to change only what the model changed.
    std::optional<ui::MainState> shown_;

    // The download of "Check for New Results", on a thread of its own so the window stays
    // in use; its progress window, and the flag that cancels it.
    QThread* download_ = nullptr;
    QProgressDialog* downloadProgress_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelDownload_;
};

} // namespace velmora::gui
