#pragma once
// The main window (TForm1): menus, the two tool bars, the control panel with the
// drop-down boxes and buttons, and the view area with the opening screen, the result
// page (plain and coloured) and the two table panels. Every command goes to the core's
// window model; this class only shows what the model decides and hands each user
// action on, naming the control that started it.

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Startup.h"
#include "core/ui/MainModel.h"
#include "core/views/Page.h"
#include "gui/platform/AppContext.h"

class QAction;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;

namespace velmora::gui {

class AboutWindow;
class PreferencesWindow;
class PrintSetupWindow;
class SplashWindow;
class MainWindowBinding;
class MainWindowKeys;

// The other nine windows, created after the main window and handed to it.
struct SecondaryWindows {
    // Each call gives the window, made on the first call.
    std::function<AboutWindow*()> about;             // TForm2
    std::function<PreferencesWindow*()> preferences; // TForm3
    std::function<PrintSetupWindow*()> printSetup;   // TForm4
    SplashWindow* splash = nullptr;                  // TForm5, made at start
    std::function<QWidget*()> preferencesHelp;       // TForm6
    std::function<QWidget*()> resultHelp;            // TForm7
    std::function<QWidget*()> knownProblems;         // TForm8
    std::function<QWidget*()> updateHelp;            // TForm9
    std::function<QDialog*()> updateEditor;          // TForm10
    // The preferences window's client size for this screen (kept until it is made).
    std::function<void(int, int)> sizePreferences;
};

// What the window reaches outside itself besides AppContext.
struct MainWindowServices {
    AppContext* context = nullptr; // settings, settings file, message boxes, printer, clipboard, shell
    FileSystem* files = nullptr;
    const Clock* clock = nullptr;
    std::string currentDir; // the program's current directory at start
    // The start-up's settings location and data steps done ahead of time (may be empty:
    // the start-up does them).
    std::function<std::optional<PreparedLocation>()> preparedLocation;
    std::function<PreparedStartup()> prepared;
    // The monitor's size in pixels; 0 takes the size of the screen that holds the window.
    int screenWidth = 0, screenHeight = 0;
    // The program's start: the window's controls are made once the start-up has put up
    // the splash window (while the window manager maps it), not when the window is.
    bool buildWhenStarting = false;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Makes the window's controls unless they are made (the constructor makes them
    // unless MainWindowServices::buildWhenStarting).
    void ensureBuilt();
    // Runs `step` once the controls are made (at once if they are).
    void whenBuilt(std::function<void()> step);

    void setWindows(const SecondaryWindows& windows);
    const SecondaryWindows& windows() const { return windows_; }

    // The start-up, run by the first show (or directly by tests). Returns false after a
    // fatal data error, when the program must end without saving.
    bool runStartupOnce();
    // The program's start: the start-up (with the splash window, when it is on, the
    // first thing on screen), then the main window shown with its boxes filled. False
    // after a fatal data error, with nothing shown.
    bool startAndShow();
    bool startupDone() const { return startupDone_; }
    bool startupFailed() const { return startupFailed_; }
    // Milliseconds the start-up took (0 before it ran).
    qint64 startupMilliseconds() const { return startupMs_; }

    // ---- what the binding shows the model's state with
    void showArea(ui::ViewArea area, ui::Focus focus);
    // The page boxes; a box not on show is filled when showArea next shows it, from
    // the lines it keeps meanwhile (shared with the model, not copied).
    void setPlainPage(const ui::PageLines<std::string>& lines);     // Memo2
    void setColouredPage(const ui::PageLines<ColouredLine>& lines); // RichEdit1
    void setTable(int list, const std::vector<std::string>& rows);  // ListBox2 to ListBox7
    void setOpeningText(const std::vector<std::string>& lines);     // Memo1
    void setHelpStrip(const QString& text);                         // Panel9
    void setPrintText(const std::vector<std::string>& lines);       // Memo3, made by the first call
    void setResultFont(const QFont& font);
    void setResultsBackground(const QColor& colour); // RichEdit1
    void setListColours(ui::TableList list, const QColor& background, const QColor& text);
    void showToolBar(bool small);
    void setBoxItems(int box, const std::vector<std::string>& items);  // ComboBox1 to ComboBox6
    void setBoxSelection(int box, int index, const std::string& text); // without running anything
    void setSeasonCaptions(const std::string& first, const std::string& last);
    void enableColouredResults();
    // The race, standings and leaders commands: usable, or greyed out with the hint to
    // import a release.
    void setReleaseCommandsEnabled(bool enabled);
    // Long lines of the result boxes wrapped at the box's width, or scrolled to.
    void setResultsWrapped(bool wrapped);
    void scrollResultsToTop();
    // FORM1: the window's place and size and the widths of the four resizable lists.
    void applyGeometry(const Settings& settings);
    void setListWidths(int lb2, int lb3, int lb5, int lb6);
    void applyLabelPositions(int label4Left, int label5Left); // -1: follow the list widths
    // The window's place and size and the list widths for the save on Exit; returns
    // whether the window is in the normal state (the place and size are stored only then).
    bool storeGeometry(Settings& settings) const;
    bool isNormalWindowState() const;
    // The status area: a note that stays until replaced (empty clears it), and a
    // passing one.
    void setBoxNote(const QString& text);
    void showStatusNote(const QString& text, int milliseconds);

    // Runs the named control as if the user had used it (tests and the screenshot run).
    void trigger(ui::Control control);
    // Ends the program after Exit.
    void endByExit();
    bool exitedByCommand() const { return exited_; }

    QListWidget* listBox(int n) const; // 1 to 7
    QComboBox* comboBox(int n) const;  // 1 to 6
    MainWindowBinding* binding() const { return binding_.get(); }
    const MainWindowServices& services() const { return services_; }

signals:
    // The start-up finished (ok) or failed.
    void startupFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MainWindowBinding;

    void buildMenus();
    void buildToolBars();
    void buildControlPanel();
    void buildViewArea();
    void buildPopupMenu();
    QPushButton* addButton(QWidget* parent, ui::Control control);
    QComboBox* addCombo(QWidget* parent, const char* name, bool editable);
    QAction* addMenuItem(QMenu* menu, ui::Control control);
    void connectBox(int n, QComboBox* box);
    void used(ui::Control control);
    void sizeSplitters();
    void fillPlainPage(const std::vector<std::string>& lines);
    void fillColouredPage(const std::vector<ColouredLine>& lines);

    MainWindowServices services_;
    SecondaryWindows windows_;
    std::unique_ptr<MainWindowBinding> binding_;
    MainWindowKeys* keys_ = nullptr;
    QLabel* boxNote_ = nullptr;

    // Menus and tool bars.
    QMenu* popupMenu_ = nullptr; // PopupMenu1
    QToolBar* toolBar1_ = nullptr;
    QToolBar* toolBar2_ = nullptr;

    // Control panel.
    QWidget* panel4_ = nullptr;
    std::array<QComboBox*, kSearchBoxCount> combos_{}; // by SearchBox
    QPushButton* button21_ = nullptr;                  // First -
    QPushButton* button22_ = nullptr;                  // Last -
    QWidget* centralArea_ = nullptr;

    // View area.
    QWidget* viewArea_ = nullptr;
    QWidget* panel1_ = nullptr; // opening screen
    QPlainTextEdit* memo1_ = nullptr;
    QLabel* panel9_ = nullptr;
    QWidget* panel3_ = nullptr; // result panel
    QLabel* panel3Caption_ = nullptr;
    QListWidget* listBox1_ = nullptr;
    QPlainTextEdit* memo2_ = nullptr;
    QPlainTextEdit* richEdit1_ = nullptr;
    QSplitter* panel5_ = nullptr; // win tables
    QWidget* panel6_ = nullptr;   // championship tables
    QWidget* panel7_ = nullptr;
    QSplitter* panel6Lists_ = nullptr;
    std::array<QLabel*, 5> labels_{};
    std::array<QListWidget*, 1 + ui::kTableListCount> lists_{}; // ListBox1, then the table lists by TableList
    QPlainTextEdit* memo3_ = nullptr;
    // The pages for the boxes not on show, until they are shown.
    std::optional<ui::PageLines<std::string>> pendingPlain_;
    std::optional<ui::PageLines<ColouredLine>> pendingColoured_;
    int label4Left_ = -1, label5Left_ = -1;         // fixed by a screen layout, else follow the widths
    std::array<int, 4> widths_{420, 293, 400, 400}; // ListBox2, ListBox3, ListBox5, ListBox6

    bool built_ = false;
    std::vector<std::function<void()>> whenBuilt_;
    bool startupDone_ = false;
    bool startupRunning_ = false;
    bool startupFailed_ = false;
    bool exited_ = false;
    qint64 startupMs_ = 0;
};

} // namespace velmora::gui
