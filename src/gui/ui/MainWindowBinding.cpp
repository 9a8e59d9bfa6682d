/*
 * Connects the main window to the core's window model. runStartup runs the start-up, sending its
 * progress to the splash window, and then builds the model from the data and settings it returns.
 * After that, each action on a control, box or list goes to the model, and afterCommand shows the
 * area and box note the model's state asks for. render compares the model's state with a copy of
 * what was last shown and passes only the changed parts to the window; the model calls it back on
 * every change. The binding also opens the other windows, imports results from a file or from a
 * download on a worker thread, and reloads the data. Until model_ exists, every user handler
 * returns at once.
 */
#include "gui/ui/MainWindowBinding.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "core/ui/BoxNote.h"
#ifdef VELMORA_HAVE_IMPORT
#include "core/import/Download.h"
#include "core/import/ImportSession.h"
#include "core/import/Release.h"
#endif
#include "core/ui/Controls.h"
#ifdef VELMORA_HAVE_RELEASE_PAGES
#include "core/release/ReleaseQueries.h"
#endif
#include "gui/help/AboutWindow.h"
#include "gui/help/SplashWindow.h"
#include "gui/output/PrintSetupWindow.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"
#include "gui/settings/PreferencesWindow.h"
#include "gui/ui/MainWindow.h"

namespace velmora::gui {

namespace {

// The window an accessor gives (made on first use), or none.
template <typename Window>
Window* made(const std::function<Window*()>& accessor) {
    // An empty accessor gives null, so callers skip the window instead of calling an empty
    // std::function, which would throw std::bad_function_call.
    return accessor ? accessor() : nullptr;
}

// ListBox1 (no table), then the table lists ListBox2 to ListBox7.
constexpr ui::Control kLists[1 + ui::kTableListCount] = {
    ui::Control::Window,   ui::Control::ListBox2, ui::Control::ListBox3, ui::Control::ListBox4,
    ui::Control::ListBox5, ui::Control::ListBox6, ui::Control::ListBox7};

// Takes the decimal point and group separator of the default QLocale, so numbers the model writes
// follow the user's locale.
NumberFormat userNumberFormat() {
    const QLocale locale;
    NumberFormat format;
    format.decimal = ss(locale.decimalPoint());
    format.grouping = ss(locale.groupSeparator());
    return format;
}

// Commands after which the page on show was (re)built and goes back to its top.
bool buildsPage(ui::Command command) {
    using ui::Command;
    // The commands listed here copy, open other windows, import, exit or do nothing, so the page
    // stays where it is. Every other command counts as having built the page.
    switch (command) {
    case Command::Copy:
    case Command::ResultHelp:
    case Command::UpdateHelp:
    case Command::About:
    case Command::KnownProblems:
    case Command::Contact:
    case Command::Exit:
    case Command::UpdateEditor:
    case Command::ImportResults:
    case Command::CheckForNewResults:
    case Command::None: return false;
    default: return true;
    }
}

} // namespace

// The start-up's progress goes to the splash window; the settings, once read, to the
// main window.
class MainWindowBinding::Progress : public StartupProgress {
public:
    // Keeps a reference to the binding, so it must not outlive it; runStartup keeps it on its own
    // stack.
    Progress(MainWindowBinding& binding, SplashWindow* splash) : binding_(binding), splash_(splash) {}
    // The splash window goes up first and the main window's controls are made after it. Without a
    // splash window, ensureBuilt still runs here.
    void begin(bool visible) override {
        if (splash_) splash_->begin(visible);
        // Made while the window manager puts the splash window on screen.
        binding_.window_.ensureBuilt();
    }
    // Without a splash window, the percent is dropped, but pending events are still handled so the
    // window keeps responding during long steps.
    void status(const std::string& text, int percent) override {
        if (splash_)
            splash_->status(text, percent);
        else
            QCoreApplication::processEvents();
    }
    // Applies the title, geometry, result font, results background and tool bar size as soon as
    // the start-up reports the settings.
    void settingsRead(const Settings& settings) override {
        MainWindow& window = binding_.window_;
        window.setWindowTitle(QString::fromLatin1(startup_text::kCaption));
        window.applyGeometry(settings);
        window.setResultFont(displayFont(settings.options));
        window.setResultsBackground(toQColor(settings.colour(Colour::Results)));
        window.showToolBar(settings.smallToolBar());
    }
    // Always false when there is no splash window.
    bool doNotShowAgain() override { return splash_ && splash_->doNotShowAgain(); }
    void end() override {
        if (splash_) splash_->end();
    }

private:
    MainWindowBinding& binding_;
    SplashWindow* splash_;
};

// Holds only a reference to the window that owns it; the model and the data come later, from
// runStartup.
MainWindowBinding::MainWindowBinding(MainWindow& window) : window_(window) {}

// The progress callback reads the cancel flag on the worker thread, and wait then blocks until
// that thread has ended.
MainWindowBinding::~MainWindowBinding() {
    // A download under way is cancelled and waited for: it reports to this binding.
    if (download_) {
        if (cancelDownload_) *cancelDownload_ = true;
        download_->wait();
    }
}

// The settings live in the shared AppContext, and runStartup replaces them wholesale with the
// start-up's result.
Settings& MainWindowBinding::settings() { return *window_.services().context->settings; }

// Returns false when velmora::runStartup fails; in that case no model is made and the user
// handlers keep returning early. On success it moves in the settings and database, makes the
// model, renders once, shows the opening screen, and finally applies a screen layout for the
// monitor's width.
bool MainWindowBinding::runStartup() {
    const MainWindowServices& services = window_.services();
    AppContext& context = *services.context;

    // The size of the monitor that holds the main window, taken before anything moves it.
    screenWidth_ = services.screenWidth;
    screenHeight_ = services.screenHeight;
    // A missing or zero width or height takes the window's screen, else the primary screen, else a
    // 1920 by 1080 fallback.
    if (screenWidth_ <= 0 || screenHeight_ <= 0) {
        QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(1920, 1080);
        screenWidth_ = size.width();
        screenHeight_ = size.height();
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    // splash may be null, and Progress then works without it.
    Progress progress(*this, window_.windows().splash);
    StartupEnvironment env;
    env.currentDir = services.currentDir;
    env.files = services.files;
    env.ini = context.ini;
    env.messages = context.boxes;
    env.clock = services.clock;
    env.progress = &progress;
    env.preparedLocation = services.preparedLocation;
    env.prepared = services.prepared;
    env.screenWidth = screenWidth_;
    env.screenHeight = screenHeight_;
    env.offerBuiltInData = true; // the update editor can then correct the file
    StartupResult result = velmora::runStartup(env);
    // On failure, the splash window is closed and the cursor restored before returning; the
    // settings and db_ keep their old values.
    if (!result.ok) {
        progress.end();
        QGuiApplication::restoreOverrideCursor();
        return false;
    }

    // From here on, everything that reads the settings through AppContext sees the start-up's
    // values.
    settings() = std::move(result.settings);
    db_ = std::move(result.db);
    ui::MainModelEnvironment modelEnv;
    modelEnv.messages = context.boxes;
    modelEnv.files = services.files;
    modelEnv.ini = context.ini;
    modelEnv.clock = services.clock;
    modelEnv.shell = context.shell;
    modelEnv.clipboard = context.clipboard;
    // The model calls back into this binding as its host.
    modelEnv.host = this;
    modelEnv.numbers = userNumberFormat();
#ifdef VELMORA_HAVE_RELEASE_PAGES
    // When a local copy of a release is found in the program directory, its names are matched to
    // the loaded data and it becomes the model's release source. Otherwise release_ stays null and
    // the model gets no release.
    if (auto copy = release::openLocalCopy(settings().programDir)) {
        release::useProgramNames(*copy, *db_);
        release_ = std::make_unique<release::LocalCopySource>(std::move(copy));
    }
#endif
    modelEnv.release = release_.get();
    // The model refers to *db_ and to the settings, so both must outlive it.
    model_ = std::make_unique<ui::MainModel>(*db_, settings(), result.boxes, modelEnv);
    // Every change in the model re-renders; render's rendering_ guard stops a change made during a
    // render from entering render again.
    model_->setChangeCallback([this] { render(); });
    // This first render has no shown_ state yet, so it fills every page, list and box.
    render();
    window_.setHelpStrip(QString::fromLatin1(startup_text::kHelpStrip));
    window_.showArea(ui::ViewArea::Opening, ui::Focus::OpeningText);
    window_.enableColouredResults();
    QCoreApplication::processEvents();
    QGuiApplication::restoreOverrideCursor();
    // The screen layout comes last, so its values replace the start-up's settings for this
    // monitor.
    applyScreenLayout();
    return true;
}

void MainWindowBinding::applyScreenLayout() {
    // A monitor width that has no layout leaves the settings and the window as they are.
    const auto layout = screenLayoutFor(screenWidth_);
    if (!layout) return;
    // The layout is written into the settings, and the window then takes its geometry and label
    // positions from them.
    velmora::applyScreenLayout(*layout, settings());
    window_.applyGeometry(settings());
    window_.applyLabelPositions(layout->label4Left, layout->label5Left);
    if (const auto& sizePreferences = window_.windows().sizePreferences)
        sizePreferences(layout->form3Width, layout->form3Height);
}

// ---------------------------------------------------------------- user actions

void MainWindowBinding::controlUsed(ui::Control control) {
    // Ignored until runStartup has made the model.
    if (!model_) return; // start-up still running
    const ui::Command command = ui::commandOf(control);
    QElapsedTimer timer;
    timer.start();
    model_->trigger(control);
    // The command runs synchronously and may open modal dialogs, so model_ is checked again before
    // afterCommand reads its state.
    if (!model_) return;
    afterCommand(command);
    // With a command timer set, the control's name and the model's run time are reported. The
    // total time is also reported, measured in a zero-delay timer that fires after the events the
    // command queued, such as layout and painting, have been handled.
    if (commandTimer_) {
        const QString name = qs(ui::controlName(control));
        const qint64 ran = timer.elapsed();
        // Also the time until the page has been laid out and painted.
        QTimer::singleShot(0, &window_,
                           [report = commandTimer_, name, ran, timer] { report(name, ran, timer.elapsed()); });
    }
}

// n counts from 1, like ComboBox1 to ComboBox6, and kSearchBoxes maps it to the model's box.
// Command::None makes afterCommand show the area without scrolling to the top.
void MainWindowBinding::boxChosen(int n, int index) {
    if (!model_) return;
    model_->selectItem(kSearchBoxes[n - 1], index);
    afterCommand(ui::Command::None);
}

void MainWindowBinding::boxTyped(int n, const QString& text) {
    // The Season box takes no typed text.
    if (!model_ || kSearchBoxes[n - 1] == SearchBox::Season) return;
    model_->typeText(kSearchBoxes[n - 1], ss(text));
    afterCommand(ui::Command::None);
}

// A negative row means no row and is ignored. List 1 maps to Control::Window, since ListBox1 holds
// no table.
void MainWindowBinding::listClicked(int n, int row) {
    if (!model_ || row < 0) return;
    model_->clickRow(kLists[n - 1], static_cast<size_t>(row));
    afterCommand(ui::Command::None);
}

void MainWindowBinding::listDoubleClicked(int n, int row) {
    if (!model_ || row < 0) return;
    model_->doubleClickRow(kLists[n - 1], static_cast<size_t>(row));
    afterCommand(ui::Command::None);
}

// Returns false when the line opens no race. An empty note means the race page was built, so it is
// handled like RaceClassification and shown from its top. A non-empty note is shown for 15 seconds
// instead, and the page stays as it is.
bool MainWindowBinding::resultLineUsed(int line) {
    if (!model_ || line < 0) return false;
    const std::optional<std::string> note = model_->openRaceOnLine(static_cast<size_t>(line));
    if (!note) return false;
    if (note->empty())
        afterCommand(ui::Command::RaceClassification);
    else
        window_.showStatusNote(qs(*note), 15000);
    return true;
}

// Page-building commands show the area and scroll to the top. Command::None shows the area only.
// The other commands in buildsPage's list do neither, but the box note is refreshed after every
// command.
void MainWindowBinding::afterCommand(ui::Command command) {
    const ui::MainState& state = model_->state();
    // A typing box whose text matches no entry stops every box's change handling: say so.
    window_.setBoxNote(qs(ui::unmatchedBoxNote(state.boxes)));
    if (buildsPage(command) || command == ui::Command::None) window_.showArea(state.area, state.focus);
    if (buildsPage(command)) window_.scrollResultsToTop();
}

// ---------------------------------------------------------------- showing the state

void MainWindowBinding::render() {
    // Compares the model's state with shown_ (the state last passed to the window) and pushes only
    // the parts that differ; while shown_ is empty, the first call pushes everything. rendering_
    // stops a window update that changes the model from starting a nested render.
    if (!model_ || rendering_) return;
    rendering_ = true;
    const ui::MainState& state = model_->state();
    const bool first = !shown_.has_value();
    if (first) shown_.emplace();
    ui::MainState& shown = *shown_;
    bool pageChanged = false;

    if (first || state.opening != shown.opening) window_.setOpeningText(state.opening);
    // A change to either page marks the page as new, so it is scrolled to its top at the end.
    if (first || state.plain != shown.plain) {
        window_.setPlainPage(state.plain);
        pageChanged = true;
    }
    if (first || state.coloured != shown.coloured) {
        window_.setColouredPage(state.coloured);
        pageChanged = true;
    }
    const WinTables& wins = state.winTables;
    // Table numbers follow the list boxes: 2 to 4 are the win tables for drivers, constructors and
    // engines, and 5 to 7 are the championship tables.
    if (first || wins.drivers != shown.winTables.drivers) window_.setTable(2, wins.drivers);
    if (first || wins.constructors != shown.winTables.constructors) window_.setTable(3, wins.constructors);
    if (first || wins.engines != shown.winTables.engines) window_.setTable(4, wins.engines);
    const ChampionshipTables& champs = state.championships;
    if (first || champs.drivers != shown.championships.drivers) window_.setTable(5, champs.drivers);
    if (first || champs.constructors != shown.championships.constructors) window_.setTable(6, champs.constructors);
    if (first || champs.success != shown.championships.success) window_.setTable(7, champs.success);

    for (int b = 0; b < kSearchBoxCount; ++b) {
        const ui::BoxState& box = state.boxes[static_cast<size_t>(b)];
        ui::BoxState& was = shown.boxes[static_cast<size_t>(b)];
        if (first || box.items != was.items) window_.setBoxItems(b + 1, box.items);
        // Selection and text are pushed on every render, not only on a change, so each box matches
        // the model again after the user has edited it.
        window_.setBoxSelection(b + 1, box.selected, box.text);
    }
    if (first || state.firstCaption != shown.firstCaption || state.lastCaption != shown.lastCaption)
        window_.setSeasonCaptions(state.firstCaption, state.lastCaption);

    // The font is rebuilt at size 10 from the family name kept in the state.
    if (first || state.resultFont != shown.resultFont) window_.setResultFont(printFont(qs(state.resultFont), 10));
    if (first || state.smallToolBar != shown.smallToolBar) window_.showToolBar(state.smallToolBar);
    if (first || state.resultsBackground != shown.resultsBackground)
        window_.setResultsBackground(toQColor(state.resultsBackground));
    for (ui::TableList list : ui::kTableLists) {
        const ui::ListColours& colours = state.lists[ui::index(list)];
        const ui::ListColours& was = shown.lists[ui::index(list)];
        if (first || colours.background != was.background || colours.text != was.text)
            window_.setListColours(list, toQColor(colours.background), toQColor(colours.text));
    }
    // Long lines wrap only when the state's tableLines is off.
    if (first || state.tableLines != shown.tableLines) window_.setResultsWrapped(!state.tableLines);
    if (first || state.releaseAvailable != shown.releaseAvailable)
        window_.setReleaseCommandsEnabled(state.releaseAvailable);
    // Focus is left where it is here; only afterCommand moves it.
    if (first || state.area != shown.area) window_.showArea(state.area, ui::Focus::Unchanged);
    // Runs after the area is shown, so whichever box is on show starts at its top.
    if (pageChanged) window_.scrollResultsToTop();

    // Remember what is on show (the pages are shared, not copied).
    shown = state;
    rendering_ = false;
}

// When the options change outside the model, the result font follows them: Courier New when
// courierChosen, else Arial, at size 10. shown_ records the family, so the next render compares
// the model's font with the one now on screen.
void MainWindowBinding::optionsChangedElsewhere() {
    const std::string family = courierChosen(settings().options) ? "Courier New" : "Arial";
    window_.setResultFont(printFont(qs(family), 10));
    if (shown_) shown_->resultFont = family;
}

// ---------------------------------------------------------------- the other windows

void MainWindowBinding::runPreferences() {
    // exec is modal and returns when the preferences window closes.
    if (PreferencesWindow* preferences = made(window_.windows().preferences)) preferences->exec();
}

void MainWindowBinding::runPrintSetup(const std::vector<std::string>& text) {
    // The text goes to the window's Memo3 as well as to the print setup window.
    window_.setPrintText(text);
    if (PrintSetupWindow* setup = made(window_.windows().printSetup)) setup->run(text);
}

void MainWindowBinding::runUpdateEditor() {
    if (QDialog* dialog = made(window_.windows().updateEditor)) dialog->exec();
}

// ---------------------------------------------------------------- newer results

namespace {

constexpr const char* kNotInBuild = "Importing results is not available in this build of the program.";

// The preview of an import: what will be added, with Import and Cancel. True to import.
bool confirmImport(QWidget* parent, const std::vector<std::string>& lines) {
    // A stack dialog: the layout, text box and buttons are its children and are destroyed with it.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ImportPreview"));
    dialog.setWindowTitle(QStringLiteral("Import Results"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("ImportPreviewText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString all;
    // Every line, the last one included, ends with a newline.
    for (const auto& line : lines) all += QString::fromStdString(line) + QLatin1Char('\n');
    text->setPlainText(all);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    // Import is the default button, so Enter imports.
    QPushButton* import = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("ImportButton"));
    import->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// Shows one combo box per choice in the form. Each change writes the new index into the form and
// calls changed, so the caller can rework other choices; show then refreshes every box. Returns
// true on Show. The form keeps the last selections whether the user confirms or cancels.
bool MainWindowBinding::askChoices(ui::ChoiceForm& form, const std::function<void(ui::ChoiceForm&, size_t)>& changed) {
    QDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("ReleaseChoices"));
    dialog.setWindowTitle(qs(form.title));
    auto* layout = new QFormLayout(&dialog);
    std::vector<QComboBox*> boxes;
    // The boxes show the form as it stands.
    auto show = [&form, &boxes] {
        for (size_t i = 0; i < boxes.size() && i < form.choices.size(); ++i) {
            // Signals are blocked while a box is refilled, so show never sets off the change
            // handler.
            const QSignalBlocker quiet(boxes[i]);
            QStringList items;
            for (const auto& item : form.choices[i].items) items << qs(item);
            QStringList shown;
            for (int k = 0; k < boxes[i]->count(); ++k) shown << boxes[i]->itemText(k);
            if (shown != items) { // only the boxes whose choices changed are filled again
                boxes[i]->clear();
                boxes[i]->addItems(items);
            }
            if (boxes[i]->currentIndex() != form.choices[i].selected)
                boxes[i]->setCurrentIndex(form.choices[i].selected);
        }
    };
    for (size_t i = 0; i < form.choices.size(); ++i) {
        auto* box = new QComboBox(&dialog);
        box->setObjectName(qs(form.choices[i].name));
        box->setMaxVisibleItems(16);
        auto* label = new QLabel(qs(form.choices[i].label), &dialog);
        label->setBuddy(box);
        layout->addRow(label, box);
        boxes.push_back(box);
        // The handler captures form, changed and show by reference. These outlive it, because the
        // dialog and its connections are destroyed when this function returns.
        QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), &dialog,
                         [&form, &changed, &show, i](int index) {
                             form.choices[i].selected = index;
                             if (changed) changed(form, i);
                             show();
                         });
    }
    // All boxes start empty, so this first show fills every one.
    show();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Show"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ShowButton"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // With no choices, no box takes the focus.
    if (!boxes.empty()) boxes.front()->setFocus();
    return dialog.exec() == QDialog::Accepted;
}

// Detaches the model from the release before the source is destroyed, so the model keeps no
// pointer to it while the import's apply runs.
void MainWindowBinding::closeLocalCopy() {
    if (model_) model_->setRelease(nullptr);
    release_.reset();
}

void MainWindowBinding::reopenLocalCopy() {
    // Opens whatever local copy is now in the program directory. With no copy, or no data loaded,
    // the model gets a null release.
    release_.reset();
#ifdef VELMORA_HAVE_RELEASE_PAGES
    if (db_) {
        if (auto copy = release::openLocalCopy(settings().programDir)) {
            release::useProgramNames(*copy, *db_);
            release_ = std::make_unique<release::LocalCopySource>(std::move(copy));
        }
    }
#endif
    if (model_) model_->setRelease(release_.get());
}

void MainWindowBinding::runImport() {
    const QString path = QFileDialog::getOpenFileName(
        &window_, QStringLiteral("Import Results"), QString::fromStdString(settings().programDir),
        QStringLiteral("F1DB releases and update files (*.zip *.db *.txt);;All files (*)"));
    // A cancelled file dialog gives an empty path, and then nothing happens.
    if (!path.isEmpty()) importFile(path);
}

// A file that cannot be read shows its path and the error, and stops. The name passed on is the
// part after the last '/', or the whole path when there is none; e.g. "/tmp/release.zip" gives
// "release.zip".
void MainWindowBinding::importFile(const QString& path) {
    MessageBoxes& boxes = *window_.services().context->boxes;
    std::string error;
    auto bytes = window_.services().files->readFile(ss(path), &error);
    if (!bytes) {
        boxes.show(MessageKind::Warning, "\"" + ss(path) + "\" cannot be read: " + error, Buttons::Ok);
        return;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    importBytes(*bytes, ss(slash < 0 ? path : path.mid(slash + 1)));
}

// Loads the import session from the program directory, then plans from the bytes; an ImportError
// while planning is shown with the file name. An empty plan is still applied and then reported as
// nothing to add. Otherwise the user confirms the preview, and apply runs with the release closed.
void MainWindowBinding::importBytes(const std::string& bytes, const std::string& name) {
    MessageBoxes& boxes = *window_.services().context->boxes;
#ifdef VELMORA_HAVE_IMPORT
    import::ImportSession session(*window_.services().files);
    std::string error;
    if (!session.load(settings().programDir, error)) {
        boxes.show(MessageKind::Warning, error, Buttons::Ok);
        return;
    }
    import::ImportPlan plan;
    try {
        plan = session.plan(bytes, name);
    } catch (const import::ImportError& e) {
        boxes.show(MessageKind::Warning, name + ": " + e.what(), Buttons::Ok);
        return;
    }
    if (plan.empty()) {
        // Nothing for update.txt, but the release is still kept as the local copy.
        std::string copyProblem;
        // Closed before apply and reopened after it, whatever apply returns.
        closeLocalCopy();
        session.apply(plan, error, copyProblem);
        reopenLocalCopy();
        boxes.show(MessageKind::Information, import::nothingToAddText(plan), Buttons::Ok);
        if (!copyProblem.empty()) boxes.show(MessageKind::Warning, copyProblem, Buttons::Ok);
        return;
    }
    // Cancel here leaves the files and the release untouched.
    if (!confirmImport(&window_, import::previewLines(plan))) return;
    std::string copyProblem;
    closeLocalCopy();
    const bool applied = session.apply(plan, error, copyProblem);
    reopenLocalCopy();
    if (!applied) {
        boxes.show(MessageKind::Warning, error, Buttons::Ok);
        return;
    }
    if (!copyProblem.empty()) boxes.show(MessageKind::Warning, copyProblem, Buttons::Ok);
    // Yes rebuilds the data and the model at once; No leaves the data on show as they were.
    if (boxes.show(MessageKind::Question,
                   "The new results were added to update.txt.\n\nReload the data now to show them?",
                   Buttons::YesNo) == Button::Yes)
        reload();
#else
    (void)bytes;
    (void)name;
    boxes.show(MessageKind::Information, kNotInBuild, Buttons::Ok);
#endif
}

// Runs one download at a time on its own QThread. The thread shares the cancel flag (also held by
// the binding), the result, and a guarded pointer to the progress dialog. Progress reaches the
// dialog through queued calls on the GUI thread. The finished handler, which also runs on the GUI
// thread, clears the members and imports the bytes.
void MainWindowBinding::runCheckForNewResults() {
#ifdef VELMORA_HAVE_IMPORT
    if (download_) { // one at a time: the window under way comes forward
        if (downloadProgress_) downloadProgress_->raise();
        return;
    }
    // The setting [IMPORT] Source=, else F1DB's latest release.
    const std::string url =
        settings().importSource.empty() ? std::string(import::kDefaultSource) : settings().importSource;
    // A fresh flag for each download; the binding keeps a copy so its destructor can cancel.
    cancelDownload_ = std::make_shared<std::atomic<bool>>(false);
    auto* progress = new QProgressDialog(QStringLiteral("Downloading the latest results..."), QStringLiteral("Cancel"),
                                         0, 100, &window_);
    progress->setObjectName(QStringLiteral("DownloadProgress"));
    progress->setWindowTitle(QStringLiteral("Check for New Results"));
    progress->setWindowModality(Qt::NonModal);
    // Shown at once, and neither closed nor reset at 100%; it stays until the finished handler
    // deletes it.
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    downloadProgress_ = progress;
    auto cancel = cancelDownload_;
    QObject::connect(progress, &QProgressDialog::canceled, progress, [cancel] { *cancel = true; });
    auto result = std::make_shared<import::DownloadResult>();
    // QPointer becomes null once the dialog is deleted, so a queued progress call that arrives
    // after the finish does nothing.
    QPointer<QProgressDialog> shown(progress);
    download_ = QThread::create([url, cancel, result, shown] {
        *result = import::download(url, [cancel, shown](std::uint64_t done, std::uint64_t total) {
            // With an unknown total of 0 the bar stays at 0. Otherwise the percentage is
            // done*100/total in 64-bit arithmetic; e.g. 3 MB of 12 MB gives 25.
            if (total > 0)
                QMetaObject::invokeMethod(
                    qApp,
                    [shown, done, total] {
                        if (shown) shown->setValue(static_cast<int>(done * 100 / total));
                    },
                    Qt::QueuedConnection);
            return !*cancel;
        });
    });
    // Runs on the GUI thread, because its context object is the window.
    QObject::connect(download_, &QThread::finished, &window_, [this, result, url] {
        // deleteLater is used because the thread object is still emitting finished at this point.
        download_->deleteLater();
        download_ = nullptr;
        if (downloadProgress_) downloadProgress_->deleteLater();
        downloadProgress_ = nullptr;
        // A cancelled download ends silently and a failed one shows its error; otherwise the bytes
        // are imported under the file name taken from the URL.
        if (result->cancelled) return;
        if (!result->ok) {
            window_.services().context->boxes->show(MessageKind::Warning, result->error, Buttons::Ok);
            return;
        }
        importBytes(result->bytes, import::urlFileName(url));
    });
    download_->start();
    progress->show();
#else
    window_.services().context->boxes->show(MessageKind::Information, kNotInBuild, Buttons::Ok);
#endif
}

// Reloads the data from the files with the current settings; on failure the model and the data on
// show stay. On success it builds a new release source and a new model, then brings back what was
// on show.
void MainWindowBinding::reload() {
    if (!model_) return;
    const MainWindowServices& services = window_.services();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    StartupResult result = reloadData(*services.files, *services.context->boxes, settings());
    QGuiApplication::restoreOverrideCursor();
    if (!result.ok) return; // the message said why; the data on show stay
    // The boxes keep the entries chosen in them where the new lists hold them.
    const ui::MainState& before = model_->state();
    for (int b = 0; b < kSearchBoxCount; ++b) {
        const ui::BoxState& old = before.boxes[static_cast<size_t>(b)];
        const auto& items = result.boxes.items[static_cast<size_t>(b)];
        // A box with no selection, or with an index outside its old list, keeps the start-up's
        // choice. Otherwise its old entry is looked up by text; e.g. an entry at index 7 that is
        // now at index 9 is selected at 9.
        if (old.selected < 0 || old.selected >= static_cast<int>(old.items.size())) continue;
        const auto it = std::find(items.begin(), items.end(), old.items[static_cast<size_t>(old.selected)]);
        if (it != items.end()) result.boxes.selected[static_cast<size_t>(b)] = static_cast<int>(it - items.begin());
    }
    // Which panels were on show, read from the old model before it is replaced.
    const std::vector<ui::ViewFlag> onShow = model_->setViewFlags();
    const bool opening = model_->flag(ui::ViewFlag::OpeningOnShow);

    ui::MainModelEnvironment modelEnv = model_->environment();
    // The local copy as the import left it: the one open reads the release it opened.
    modelEnv.release = nullptr;
    release_.reset();
    auto db = std::move(result.db);
#ifdef VELMORA_HAVE_RELEASE_PAGES
    if (auto copy = release::openLocalCopy(settings().programDir)) {
        release::useProgramNames(*copy, *db);
        release_ = std::make_unique<release::LocalCopySource>(std::move(copy));
    }
#endif
    modelEnv.release = release_.get();
    auto model = std::make_unique<ui::MainModel>(*db, settings(), result.boxes, modelEnv);
    model->setChangeCallback([this] { render(); });
    // The new model replaces the old one before the old data are released, since the old model
    // refers to them.
    model_ = std::move(model);
    db_ = std::move(db);
    // Clearing shown_ makes the next render push everything from the new model.
    shown_.reset();
    render();
    // Unless the opening screen was on show, the first panel that was on show is rebuilt through
    // its control, as if the user had used it. Otherwise the opening screen is shown.
    if (!opening && !onShow.empty()) {
        controlUsed(ui::panelControlOfFlag(onShow.front()));
    } else {
        window_.showArea(ui::ViewArea::Opening, ui::Focus::OpeningText);
    }
}

void MainWindowBinding::showResultHelp() {
    // Shown non-modal and brought to the front, so it can stay open beside the main window.
    if (QWidget* help = made(window_.windows().resultHelp)) {
        help->show();
        help->raise();
        help->activateWindow();
    }
}

void MainWindowBinding::showUpdateHelp() {
    if (QWidget* help = made(window_.windows().updateHelp)) {
        help->show();
        help->raise();
        help->activateWindow();
    }
}

void MainWindowBinding::showAbout() {
    if (AboutWindow* about = made(window_.windows().about)) about->exec();
}

void MainWindowBinding::showKnownProblems() {
    // The accessor gives a QWidget; it runs modally only when it is a QDialog, and otherwise
    // nothing is shown.
    if (auto* dialog = qobject_cast<QDialog*>(made(window_.windows().knownProblems))) dialog->exec();
}

void MainWindowBinding::setBusy(bool busy) {
    // Calls must come in pairs: each true pushes a wait cursor onto Qt's override stack, and each
    // false pops one.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool MainWindowBinding::storeGeometry(Settings& settings) { return window_.storeGeometry(settings); }

void MainWindowBinding::endProgram() {
    // The settings are saved; the window closes and the event loop ends.
    window_.endByExit();
}

} // namespace velmora::gui
