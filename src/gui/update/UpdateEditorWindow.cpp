/*
 * Builds and runs the modal update editor dialog. Widgets are made from the updateControls()
 * tables and filed by their typed controls, and each change the user makes is written to an
 * UpdateEditor. After each change, refresh() copies the editor's whole state back into the
 * widgets, and the refreshing_ flag stops those copies from feeding back through the widgets'
 * change signals. showEvent opens the editor on the database given through setDatabase, making a
 * new editor only for a new database or when there is none. Cancel, Save, Delete, Escape, Ctrl+S
 * and the close box all go through press(), whose answer decides whether the window closes.
 */
#include "gui/update/UpdateEditorWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

#include "core/data/Database.h"
#include "core/update/UpdateEditor.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"
#include "gui/platform/WindowPlacement.h"
#include "gui/update/UpdateControls.h"

namespace velmora::gui {

namespace {

using namespace velmora::update;

// The standard dialog font: "MS Sans Serif" with 11-pixel characters, or a sans serif
// like it where that family is missing.
QFont dialogFont() {
    // The families are tried in order and the first one installed is used; the style hint covers a
    // system with none of them.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// nameOf turns a typed control into its Qt object name; slot turns it into the index of its widget
// in the combos_, spins_, points_ and edits_ arrays.
template <typename Control>
QString nameOf(Control c) {
    return QString::fromStdString(objectName(c));
}
template <typename Control>
size_t slot(Control c) {
    return static_cast<size_t>(c);
}

// The comment box: a paste or a drop that would make the comment longer than a comment
// may be is put to the editor first, which refuses it with a message.
class CommentBox : public QPlainTextEdit {
public:
    CommentBox(QWidget* parent, std::function<bool(size_t inserted, size_t replaced)> accept)
        : QPlainTextEdit(parent), accept_(std::move(accept)) {}

protected:
    // The incoming text and the selection it would replace are measured before the insert, and a
    // refusal drops the whole paste or drop. A source without text, or a box without a callback,
    // goes straight to the base class.
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText() && accept_ &&
            !accept_(characters(source->text()), characters(textCursor().selectedText())))
            return;
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    // Counts code points, not UTF-16 units: the low half of each surrogate pair is skipped, so a
    // letter plus one emoji counts 2, not 3.
    static size_t characters(const QString& text) {
        size_t count = 0;
        for (QChar c : text)
            if (!c.isLowSurrogate()) ++count;
        return count;
    }
    std::function<bool(size_t, size_t)> accept_;
};

QPushButton* makeButton(const QString& name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(name);
    // 75 pixels is the panel's 97-pixel width less its two 11-pixel margins, so each button fills
    // the column exactly.
    button->setFixedSize(75, 25);
    // Enter in an input must not press a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

UpdateEditorWindow::UpdateEditorWindow(AppContext& context, FileSystem& files, QWidget* parent)
    : QDialog(parent), context_(context), files_(files) {
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("Velmora : Update Database"));
    setFont(dialogFont());
    // Modal, so the program's other windows take no input while it is open; showHelp works around
    // that for the help window.
    setModal(true);

    auto* outer = new QHBoxLayout(this);
    // The window with its frame fits a 768-pixel screen.
    outer->setContentsMargins(8, 6, 0, 6);
    outer->setSpacing(8);

    auto* sections = new QVBoxLayout;
    sections->setSpacing(8);
    const UpdateControls& controls = updateControls();
    // Both group boxes are made before either is filled, and the race group is built first, so its
    // captions take the lower Label numbers.
    QGroupBox* raceGroup = makeGroup(controls.races, this);
    QGroupBox* champGroup = makeGroup(controls.championships, this);
    buildRaceGroup(raceGroup);
    buildChampionshipGroup(champGroup);
    sections->addWidget(raceGroup);
    sections->addWidget(champGroup);
    // Pushes the status line to the bottom when the view has spare height.
    sections->addStretch(1);
    // The status line: the file edited, and what the last save did.
    auto* status = new QHBoxLayout;
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName(QStringLiteral("FileLabel"));
    // Selectable, so the file path can be copied.
    fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    savedLabel_ = new QLabel(this);
    savedLabel_->setObjectName(QStringLiteral("SavedLabel"));
    status->addWidget(fileLabel_, 1);
    status->addWidget(savedLabel_);
    sections->addLayout(status);
    // On a screen too low for the two sections they scroll, so every field stays reachable.
    auto* sectionsPanel = new QWidget;
    sectionsPanel->setObjectName(QStringLiteral("Sections"));
    sectionsPanel->setLayout(sections);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SectionsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The panel follows the view's size, and scroll bars come only when the view is smaller than
    // the panel can shrink to.
    scroll->setWidgetResizable(true);
    scroll->setWidget(sectionsPanel);
    outer->addWidget(scroll, 1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(97);
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(11, 0, 11, 0);
    buttons->setSpacing(8);
    for (const ButtonDef& def : controls.buttons) {
        QPushButton* button = makeButton(qs(buttonName(def)), def.caption, panel);
        buttons->addWidget(button);
        // The Help entry has no command, so value_or gives SpeedButton1. No case names that
        // command, so Help lands in default, as would any command not listed here.
        switch (def.command.value_or(Command::SpeedButton1)) {
        case Command::Button1: button1_ = button; break;
        case Command::Button2: button2_ = button; break;
        case Command::Button4: button4_ = button; break;
        default: button3_ = button; break; // Help
        }
    }
    buttons->addStretch(1);
    outer->addWidget(panel);

    // The table gives one each of Cancel, Save, Delete and Help, so all four pointers are set by
    // now. Delete goes straight to press; the others go through their own slots.
    connect(button1_, &QPushButton::clicked, this, &UpdateEditorWindow::cancel);
    connect(button2_, &QPushButton::clicked, this, &UpdateEditorWindow::save);
    connect(button4_, &QPushButton::clicked, this, [this] { press(Command::Button4); });
    connect(button3_, &QPushButton::clicked, this, &UpdateEditorWindow::showHelp);
    // Ctrl+S saves from any input.
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    saveKey->setObjectName(QStringLiteral("SaveShortcut"));
    // A window shortcut fires wherever the focus is in this window, the comment box included.
    saveKey->setContext(Qt::WindowShortcut);
    connect(saveKey, &QShortcut::activated, this, &UpdateEditorWindow::save);

    // Save and Delete start off; refresh turns them on as the editor allows.
    button2_->setEnabled(false);
    button4_->setEnabled(false);
    // A starting size only; fitContents may enlarge it when the window shows.
    resize(1149, 765);
}

UpdateEditorWindow::~UpdateEditorWindow() = default;

// ---------------------------------------------------------------- building

QLabel* UpdateEditorWindow::caption(const QString& text, QWidget* parent) {
    // Each caption takes the next number, and 40 is passed over, so after Label39 comes Label41.
    // The counter runs across both sections, so the order of caption calls fixes every label's
    // name.
    auto* label = new QLabel(text, parent);
    // Label1 and Label40 are the mode labels; the captions take the other numbers.
    if (++labelCount_ == 40) ++labelCount_;
    label->setObjectName(QStringLiteral("Label%1").arg(labelCount_));
    return label;
}

QComboBox* UpdateEditorWindow::makeCombo(Combo c, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(nameOf(c));
    // Editable, so a name not in the list can be typed.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the lists are the start-up's
    box->setMaxVisibleItems(20);
    box->setMinimumContentsLength(18);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Completions drop down in a list instead of being written into the box: the box holds
    // what the user typed until he chooses an entry, so the quick-fill never takes a
    // completion he did not ask for.
    if (QCompleter* completer = box->completer()) {
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
    }
    // Fires for typing and for choosing an item alike. Changes made by refresh, or made before
    // there is an editor, stop here. Any other change goes to the editor, and refresh then shows
    // what the editor made of it.
    connect(box, &QComboBox::editTextChanged, this, [this, c](const QString& text) {
        if (refreshing_ || !editor_) return;
        editor_->setText(c, ss(text));
        refresh();
    });
    // refresh finds the box here by the control's index.
    combos_[slot(c)] = box;
    return box;
}

QSpinBox* UpdateEditorWindow::makeSpin(Spin s, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(nameOf(s));
    // Wide until the first refresh puts in the editor's own limits for this spin.
    box->setRange(-UpdateEditor::kNoLimit, UpdateEditor::kNoLimit);
    box->setValue(0);
    box->setMinimumWidth(60);
    // The same pattern as the combos: a change by the user goes to the editor, then refresh.
    connect(box, &QSpinBox::valueChanged, this, [this, s](int value) {
        if (refreshing_ || !editor_) return;
        editor_->setValue(s, value);
        refresh();
    });
    spins_[slot(s)] = box;
    return box;
}

QDoubleSpinBox* UpdateEditorWindow::makePoints(Points p, QWidget* parent) {
    // Points come in halves (a race run to half distance gives half points).
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(nameOf(p));
    box->setDecimals(2);
    box->setSingleStep(0.5);
    // Wide open; refresh shows the editor's value, whatever it is.
    box->setRange(-1e9, 1e9);
    box->setValue(0);
    box->setMinimumWidth(80);
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, p](double value) {
        if (refreshing_ || !editor_) return;
        editor_->setPoints(p, value);
        refresh();
    });
    points_[slot(p)] = box;
    return box;
}

QLineEdit* UpdateEditorWindow::makeEdit(Edit e, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(nameOf(e));
    // textChanged fires on setText too, so the refreshing_ guard is what keeps refresh's own
    // writes from coming back.
    connect(box, &QLineEdit::textChanged, this, [this, e](const QString& text) {
        if (refreshing_ || !editor_) return;
        editor_->setText(e, ss(text));
        refresh();
    });
    edits_[slot(e)] = box;
    return box;
}

// An arrow only passes its command to press; where it moves to shows in the refresh that follows.
QToolButton* UpdateEditorWindow::makeArrow(Command c, Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(nameOf(c));
    button->setArrowType(arrow);
    button->setAutoRaise(false);
    button->setFixedSize(23, 22);
    connect(button, &QToolButton::clicked, this, [this, c] { press(c); });
    return button;
}

// Maker has one overload per alternative of UpdateInput, so std::visit will not compile if a kind
// of input is added to the variant without a maker for it.
QWidget* UpdateEditorWindow::makeInput(const UpdateInput& input, QWidget* parent) {
    struct Maker {
        UpdateEditorWindow* window;
        QWidget* parent;
        QWidget* operator()(Combo c) const { return window->makeCombo(c, parent); }
        QWidget* operator()(Edit e) const { return window->makeEdit(e, parent); }
        QWidget* operator()(Spin s) const { return window->makeSpin(s, parent); }
        QWidget* operator()(Points p) const { return window->makePoints(p, parent); }
    };
    return std::visit(Maker{this, parent}, input);
}

QGroupBox* UpdateEditorWindow::makeGroup(const SectionDef& section, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(section.title), parent);
    group->setObjectName(QLatin1String(section.group));
    group->setMinimumSize(section.minimumWidth, section.minimumHeight);
    return group;
}

// Builds a section's top row and returns its check box and mode label through the reference
// parameters, so the caller's members are set by the call.
QHBoxLayout* UpdateEditorWindow::sectionTop(const SectionDef& section, QWidget* group, QCheckBox*& check,
                                            QLabel*& mode) {
    auto* top = new QHBoxLayout;
    check = new QCheckBox(QString::fromLatin1(section.checkCaption), group);
    check->setObjectName(nameOf(section.check));
    top->addWidget(check);
    top->addSpacing(40);
    top->addWidget(caption(QString::fromLatin1(section.moveCaption), group));
    top->addWidget(makeArrow(section.up, Qt::UpArrow, group));
    top->addWidget(makeArrow(section.down, Qt::DownArrow, group));
    top->addSpacing(12);
    mode = new QLabel(group);
    mode->setObjectName(nameOf(section.mode));
    mode->setMinimumWidth(section.modeWidth);
    top->addWidget(mode);
    const Check box = section.check;
    // Toggles made by refresh through setChecked stop at the guard; only the user's toggles reach
    // the editor.
    connect(check, &QCheckBox::toggled, this, [this, box](bool on) {
        if (refreshing_ || !editor_) return;
        editor_->setChecked(box, on);
        refresh();
    });
    return top;
}

void UpdateEditorWindow::buildRaceGroup(QWidget* group) {
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(8);

    // The section's check box, the arrows and the mode label.
    const UpdateControls& controls = updateControls();
    // Fills checkBox1_ and label1_.
    QHBoxLayout* top = sectionTop(controls.races, group, checkBox1_, label1_);
    // Straight to a race, by its number in the file or its date.
    top->addWidget(caption(QStringLiteral("Go to race (number or date):"), group));
    goTo_ = new QLineEdit(group);
    goTo_->setObjectName(QStringLiteral("GoToRace"));
    goTo_->setPlaceholderText(QStringLiteral("5 or 25/03/2018"));
    goTo_->setMaximumWidth(110);
    top->addWidget(goTo_);
    // Only Enter makes the jump; typing alone does nothing.
    connect(goTo_, &QLineEdit::returnPressed, this, &UpdateEditorWindow::goToRace);
    top->addStretch(1);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);

    // Date, venue, circuit, distance and race time.
    auto* left = new QGridLayout;
    left->setVerticalSpacing(2);
    left->setHorizontalSpacing(6);
    // Row 0 holds the three date captions and row 1 their boxes, one column each; the rows below
    // span all three columns.
    for (size_t i = 0; i < controls.date.size(); ++i)
        left->addWidget(caption(QString::fromLatin1(controls.date[i].caption), group), 0, static_cast<int>(i));
    for (size_t i = 0; i < controls.date.size(); ++i)
        left->addWidget(makeInput(controls.date[i].input, group), 1, static_cast<int>(i));
    int row = 2;
    for (const InputDef& entry : controls.race) {
        // Each race entry takes two rows, caption then box, so row goes from 2 to 8 over venue,
        // circuit and distance before the time caption.
        left->addWidget(caption(QString::fromLatin1(entry.caption), group), row++, 0, 1, 3);
        left->addWidget(makeInput(entry.input, group), row++, 0, 1, 3);
    }
    left->addWidget(caption(QString::fromLatin1(controls.timeCaption), group), row++, 0, 1, 3);
    auto* time = new QHBoxLayout;
    time->setSpacing(4);
    for (const InputDef& entry : controls.time) {
        time->addWidget(caption(QString::fromLatin1(entry.caption), group));
        time->addWidget(makeInput(entry.input, group));
    }
    // Edit5 exists only once the time loop above has run, so this must come after it.
    edits_[slot(Edit::Edit5)]->setMaximumWidth(70); // the seconds
    left->addLayout(time, row++, 0, 1, 3);
    // Made like every other edit, so it sits in edits_ and refresh keeps its text up to date, but
    // it is never shown.
    makeEdit(controls.hidden, group)->setVisible(false);
    // The stretch row after the last one keeps the inputs packed at the top.
    left->setRowStretch(row, 1);
    body->addLayout(left);

    // The three places: driver, team, engine and the two shared-drive drivers.
    for (const std::vector<InputDef>& place : controls.places) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        for (const InputDef& entry : place) {
            column->addWidget(caption(QString::fromLatin1(entry.caption), group));
            column->addWidget(makeInput(entry.input, group));
        }
        column->addStretch(1);
        // Each place column takes an equal share of the spare width.
        body->addLayout(column, 1);
    }
    layout->addLayout(body, 1);

    // The comment, without a caption.
    memo1_ = new CommentBox(group, [this](size_t inserted, size_t replaced) {
        // With no editor every insert is let through.
        return !editor_ || editor_->acceptCommentInsertion(inserted, replaced);
    });
    memo1_->setObjectName(QLatin1String(kMemoName));
    memo1_->setFixedSize(977, 57);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of typing a tab.
    memo1_->setTabChangesFocus(true);
    layout->addWidget(memo1_);

    // Sends the whole text on each change.
    connect(memo1_, &QPlainTextEdit::textChanged, this, [this] {
        if (refreshing_ || !editor_) return;
        editor_->setMemo(ss(memo1_->toPlainText()));
        refresh();
    });
}

void UpdateEditorWindow::buildChampionshipGroup(QWidget* group) {
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(8);

    const UpdateControls& controls = updateControls();
    // Fills checkBox2_ and label40_.
    QHBoxLayout* top = sectionTop(controls.championships, group, checkBox2_, label40_);
    top->addStretch(1);
    layout->addLayout(top);

    // The driver and the constructor championship side by side, each input with its
    // caption before it.
    auto* sides = new QHBoxLayout;
    sides->setSpacing(16);
    // Both championship groups are built the same way: each row has the caption in column 0 and
    // its input in column 1, which takes the spare width.
    for (const InputGroupDef* side : {&controls.driverChampionship, &controls.teamChampionship}) {
        auto* box = new QGroupBox(QString::fromLatin1(side->title), group);
        box->setObjectName(QLatin1String(side->group));
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const InputDef& input : side->inputs) {
            QWidget* widget = makeInput(input.input, box);
            grid->addWidget(caption(QString::fromLatin1(input.caption), box), row, 0);
            grid->addWidget(widget, row++, 1);
        }
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(1, 1);
        sides->addWidget(box, 1);
    }
    layout->addLayout(sides, 1);
}

// ---------------------------------------------------------------- opening and closing

int UpdateEditorWindow::openModal() { return exec(); }

void UpdateEditorWindow::fitContents() {
    // Large enough to show every control without scrolling where the screen has room; on
    // a smaller screen the sections scroll. A window the user made larger stays so.
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("SectionsScroll"));
    // Nothing to measure before the constructor has laid out the scroll area.
    if (!scroll || !scroll->widget() || !layout()) return;
    ensurePolished(); // the style's fonts and margins count in the sizes
    // Activating the layout first makes the sizes read below current.
    layout()->activate();
    const QSize around = size() - scroll->size(); // the button panel and the margins
    // A few pixels to spare: a section one pixel taller than its hint would bring in
    // both scroll bars.
    const QSize wanted =
        scroll->widget()->sizeHint().expandedTo(scroll->widget()->minimumSizeHint()) + around + QSize(4, 4);
    // The usable area of the screen at the window's top-left corner, less the window frame, is the
    // room there is.
    const Geometry area = availableAreaAt(*this, x(), y());
    const FrameMargins frame = frameMarginsOf(*this);
    QSize room(area.width - frame.left - frame.right, area.height - frame.top - frame.bottom);
    // If no room is reported, the wanted size is taken as it is.
    if (room.isEmpty()) room = wanted;
    // The window only grows. For example, with the window at 1149×765, 1200×800 wanted and
    // 1366×728 of room, the bounded size is 1200×728 and the result is 1200×765.
    const QSize fitted = size().expandedTo(wanted.boundedTo(room));
    if (fitted != size()) resize(fitted);
}

void UpdateEditorWindow::showEvent(QShowEvent* event) {
    // The comment style is read from the settings on every show, so a change made while the window
    // was closed takes effect at the next opening.
    applyMemoStyle();
    // Emitted before openEditor, so a directly connected slot can still call setDatabase in time
    // for this opening.
    emit opening();
    openEditor();
    // Sized once its texts are in (the file's name widens the status line).
    fitContents();
    // The stored place is applied after fitContents has sized the window.
    restoreWindowPlacement(*this, context_, WindowPlace::UpdateEditor);
    QDialog::showEvent(event);
}

// Only stored here; it takes effect at the next show, in openEditor.
void UpdateEditorWindow::setDatabase(const Database* db) { database_ = db; }

void UpdateEditorWindow::applyMemoStyle() {
    // Without settings the comment box keeps its present font and colours.
    if (!context_.settings) return;
    const CommentMemoStyle style = commentMemoStyle(*context_.settings);
    memo1_->setFont(printFont(qs(style.family), style.pointSize));
    QPalette palette = memo1_->palette();
    palette.setColor(QPalette::Base, toQColor(style.background));
    palette.setColor(QPalette::Text, toQColor(style.text));
    memo1_->setPalette(palette);
}

void UpdateEditorWindow::openEditor() {
    // A new editor is made only for a different database or when there is none yet. The cached
    // lists are cleared, so refresh reloads every combo from the new editor. With no database and
    // no editor, nothing is made.
    if (database_ && (database_ != editorDatabase_ || !editor_)) {
        const std::string dir = context_.settings ? context_.settings->programDir : std::string();
        editor_ = std::make_unique<UpdateEditor>(*database_, files_, *context_.boxes, dir);
        editorDatabase_ = database_;
        for (auto& items : shownItems_) items.clear();
    }
    // Without the start-up's data there is nothing to edit.
    for (QWidget* w : {static_cast<QWidget*>(button2_), static_cast<QWidget*>(button4_)}) w->setEnabled(false);
    // The two sections can be used only when there is an editor.
    findChild<QWidget*>(QStringLiteral("GroupBox1"))->setEnabled(editor_ != nullptr);
    findChild<QWidget*>(QStringLiteral("GroupBox2"))->setEnabled(editor_ != nullptr);
    if (!editor_) return;
    // The same editor is opened again on every show; the go-to field is emptied and the file path
    // shown before the refresh.
    editor_->open();
    goTo_->clear();
    fileLabel_->setText(QStringLiteral("File: ") + qs(editor_->updateFilePath()));
    refresh();
}

void UpdateEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Through cancel, not reject, so an open help window is closed as well.
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void UpdateEditorWindow::cancel() {
    // press asks the editor whether the window may close; if it says no, the window stays open.
    if (!press(Command::Button1)) return;
    if (help_ && help_->isVisible()) help_->close();
    // done is called directly, so reject's own check is not run a second time.
    done(QDialog::Rejected);
}

void UpdateEditorWindow::save() { press(Command::Button2); }

void UpdateEditorWindow::goToRace() {
    // A blank entry does nothing.
    if (!editor_ || goTo_->text().trimmed().isEmpty()) return;
    // The field is cleared only when the jump succeeds, so a wrong entry stays to be corrected;
    // refresh runs either way.
    if (editor_->goToRace(ss(goTo_->text()))) goTo_->clear();
    refresh();
}

void UpdateEditorWindow::reject() {
    // Closing by the close box must not lose what was typed without a word either.
    if (!press(Command::Button1)) return;
    QDialog::reject();
}

void UpdateEditorWindow::done(int result) {
    // The place is saved only while the window still shows, before the base class hides it.
    if (isVisible()) saveWindowPlacement(*this, context_, WindowPlace::UpdateEditor);
    // The help window gets its own owner back before this window closes.
    restoreHelpOwner();
    QDialog::done(result);
}

void UpdateEditorWindow::showHelp() {
    // Without a help window, the Help button does nothing.
    if (!help_) return;
    const bool wasVisible = help_->isVisible();
    help_->show();
    // Placed only when it was hidden, so a help window the user has moved stays where it is.
    if (!wasVisible) placeHelpBeside();
    help_->raise();
    help_->activateWindow();
    // This window is modal; the help window stays usable beside it while it counts as
    // this window's own.
    QWindow* helpWindow = help_->windowHandle();
    QWindow* own = windowHandle();
    if (helpWindow && own && helpWindow->transientParent() != own) {
        // The first owner is recorded only once per lending, so showing help again does not record
        // this window as the owner to give back.
        if (!helpLent_) helpOwner_ = helpWindow->transientParent();
        helpLent_ = true;
        helpWindow->setTransientParent(own);
    }
}

void UpdateEditorWindow::placeHelpBeside() {
    // Right of the editor where the screen has room, else left of it, else at the
    // screen's right edge over the button column, never over the inputs.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect editor = frameGeometry();
    const QRect helpFrame = help_->frameGeometry();
    const int width = helpFrame.width();
    int x;
    // QRect::right() is the last pixel, so right()+1 is the first pixel past it. For example, with
    // the editor's right edge at 1100, a help window 300 wide and the area's right edge at 1919,
    // 1401 ≤ 1920, so the help window goes at 1101.
    if (editor.right() + 1 + width <= area.right() + 1)
        x = editor.right() + 1;
    else if (editor.left() - width >= area.left())
        x = editor.left() - width;
    else
        x = area.right() + 1 - width;
    // Level with the editor's top but kept on screen. The max keeps the range valid when the help
    // window is taller than the area, and then it goes to the area's top.
    int y = std::clamp(editor.top(), area.top(), std::max(area.top(), area.bottom() + 1 - helpFrame.height()));
    help_->move(x, y);
}

void UpdateEditorWindow::restoreHelpOwner() {
    // Nothing to give back unless showHelp lent it.
    if (!helpLent_) return;
    helpLent_ = false;
    if (help_ && help_->windowHandle()) help_->windowHandle()->setTransientParent(helpOwner_);
    helpOwner_ = nullptr;
}

// ---------------------------------------------------------------- the editor's state

bool UpdateEditorWindow::press(Command c) {
    // Without an editor every command is refused except Cancel, which reports that the window may
    // close.
    if (!editor_) return c == Command::Button1;
    // The editor's answer is whether the window should close; the widgets are refreshed before
    // that answer is returned.
    const bool close = editor_->press(c);
    refresh();
    return close;
}

// Copies the editor's whole state into every widget: combo lists and texts, spin limits and
// values, points, edits, the comment, check boxes, mode labels, the Save and Delete states and the
// status line.
void UpdateEditorWindow::refresh() {
    if (!editor_) return;
    const UpdateEditor& e = *editor_;
    // Set for the whole copy, because each setter below fires change signals and the makers'
    // handlers return early while it is set.
    refreshing_ = true;

    for (Combo c : kCombos) {
        QComboBox* box = combos_[slot(c)];
        const std::vector<std::string>& items = e.items(c);
        const QString text = qs(e.text(c));
        // A combo's list is rebuilt only when the editor's list differs from the one last shown,
        // not on every change.
        if (shownItems_[slot(c)] != items) {
            QStringList list;
            list.reserve(static_cast<qsizetype>(items.size()));
            for (const std::string& item : items) list << qs(item);
            box->clear();
            box->addItems(list);
            // Clearing and refilling resets the box, so no item is left selected and the editor's
            // text is put back.
            box->setCurrentIndex(-1);
            box->setEditText(text);
            shownItems_[slot(c)] = items;
        }
        // Otherwise only the text is corrected, and only where it differs.
        if (box->currentText() != text) box->setEditText(text);
    }
    for (Spin s : kSpins) {
        QSpinBox* box = spins_[slot(s)];
        const int low = e.minimum(s), high = e.maximum(s);
        // The editor's limits replace the wide range set at construction.
        if (box->minimum() != low || box->maximum() != high) box->setRange(low, high);
        if (box->value() != e.value(s)) box->setValue(e.value(s));
    }
    for (Points p : kPoints) {
        QDoubleSpinBox* box = points_[slot(p)];
        if (box->value() != e.points(p)) box->setValue(e.points(p));
    }
    for (Edit ed : kEdits) {
        QLineEdit* box = edits_[slot(ed)];
        const QString text = qs(e.text(ed));
        if (box->text() != text) box->setText(text);
    }
    const QString memo = qs(e.memo());
    if (memo1_->toPlainText() != memo) memo1_->setPlainText(memo);
    checkBox1_->setChecked(e.checked(Check::CheckBox1));
    checkBox2_->setChecked(e.checked(Check::CheckBox2));
    label1_->setText(qs(e.caption(Caption::Label1)));
    label40_->setText(qs(e.caption(Caption::Label40)));
    // Save and Delete follow what the editor allows.
    button2_->setEnabled(e.enabled(Command::Button2));
    button4_->setEnabled(e.enabled(Command::Button4));
    savedLabel_->setText(qs(e.status()));

    // Nothing between setting and clearing the flag returns early, so it is always cleared here.
    refreshing_ = false;
}

} // namespace velmora::gui
