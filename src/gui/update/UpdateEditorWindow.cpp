#include "gui/update/UpdateEditorWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

#include "core/data/Database.h"
#include "core/update/UpdateEditor.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"
#include "gui/platform/WindowPlacement.h"

namespace velmora::gui {

namespace {

using namespace velmora::update;

constexpr const char* kSection = "FORM10";

// The standard dialog font: "MS Sans Serif" with 11-pixel characters, or a sans serif
// like it where that family is missing.
QFont dialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

template <typename Control>
QString nameOf(Control c) {
    return QString::fromStdString(objectName(c));
}
template <typename Control>
size_t slot(Control c) {
    return static_cast<size_t>(c);
}

QPushButton* makeButton(const QString& name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(name);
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
    setModal(true);

    auto* outer = new QHBoxLayout(this);
    // The window with its frame fits a 768-pixel screen.
    outer->setContentsMargins(8, 6, 0, 6);
    outer->setSpacing(8);

    auto* sections = new QVBoxLayout;
    sections->setSpacing(8);
    auto* raceGroup = new QGroupBox(QStringLiteral("Race Data"), this);
    raceGroup->setObjectName(QStringLiteral("GroupBox1"));
    raceGroup->setMinimumSize(1033, 377);
    auto* champGroup = new QGroupBox(QStringLiteral("Championship Data"), this);
    champGroup->setObjectName(QStringLiteral("GroupBox2"));
    champGroup->setMinimumSize(1033, 345);
    buildRaceGroup(raceGroup);
    buildChampionshipGroup(champGroup);
    sections->addWidget(raceGroup);
    sections->addWidget(champGroup);
    sections->addStretch(1);
    // The status line: the file edited, and what the last save did.
    auto* status = new QHBoxLayout;
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName(QStringLiteral("FileLabel"));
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
    scroll->setWidgetResizable(true);
    scroll->setWidget(sectionsPanel);
    outer->addWidget(scroll, 1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(97);
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(11, 0, 11, 0);
    buttons->setSpacing(8);
    button1_ = makeButton(nameOf(Command::Button1), "Cancel", panel);
    button2_ = makeButton(nameOf(Command::Button2), "Save", panel);
    button4_ = makeButton(nameOf(Command::Button4), "Delete", panel);
    button3_ = makeButton(QLatin1String(kHelpButtonName), "Help", panel);
    for (QPushButton* b : {button1_, button2_, button4_, button3_}) buttons->addWidget(b);
    buttons->addStretch(1);
    outer->addWidget(panel);

    connect(button1_, &QPushButton::clicked, this, &UpdateEditorWindow::cancel);
    connect(button2_, &QPushButton::clicked, this, &UpdateEditorWindow::save);
    connect(button4_, &QPushButton::clicked, this, [this] { press(Command::Button4); });
    connect(button3_, &QPushButton::clicked, this, &UpdateEditorWindow::showHelp);
    // Ctrl+S saves from any input.
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    saveKey->setObjectName(QStringLiteral("SaveShortcut"));
    saveKey->setContext(Qt::WindowShortcut);
    connect(saveKey, &QShortcut::activated, this, &UpdateEditorWindow::save);

    button2_->setEnabled(false);
    button4_->setEnabled(false);
    resize(1149, 765);
}

UpdateEditorWindow::~UpdateEditorWindow() = default;

// ---------------------------------------------------------------- building

QLabel* UpdateEditorWindow::caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Label1 and Label40 are the mode labels; the captions take the other numbers.
    if (++labelCount_ == 40) ++labelCount_;
    label->setObjectName(QStringLiteral("Label%1").arg(labelCount_));
    return label;
}

QComboBox* UpdateEditorWindow::makeCombo(Combo c, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(nameOf(c));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the lists are the start-up's
    box->setMaxVisibleItems(20);
    box->setMinimumContentsLength(18);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(box, &QComboBox::editTextChanged, this, [this, c](const QString& text) {
        if (refreshing_ || !editor_) return;
        editor_->setText(c, ss(text));
        refresh();
    });
    combos_[slot(c)] = box;
    return box;
}

QSpinBox* UpdateEditorWindow::makeSpin(Spin s, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(nameOf(s));
    box->setRange(-UpdateEditor::kNoLimit, UpdateEditor::kNoLimit);
    box->setValue(0);
    box->setMinimumWidth(60);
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
    connect(box, &QLineEdit::textChanged, this, [this, e](const QString& text) {
        if (refreshing_ || !editor_) return;
        editor_->setText(e, ss(text));
        refresh();
    });
    edits_[slot(e)] = box;
    return box;
}

QToolButton* UpdateEditorWindow::makeArrow(Command c, Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(nameOf(c));
    button->setArrowType(arrow);
    button->setAutoRaise(false);
    button->setFixedSize(23, 22);
    connect(button, &QToolButton::clicked, this, [this, c] { press(c); });
    return button;
}

void UpdateEditorWindow::buildRaceGroup(QWidget* group) {
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(8);

    // The section's check box, the arrows and the mode label.
    auto* top = new QHBoxLayout;
    checkBox1_ = new QCheckBox(QStringLiteral("Check this box if you are updating race data"), group);
    checkBox1_->setObjectName(nameOf(Check::CheckBox1));
    top->addWidget(checkBox1_);
    top->addSpacing(40);
    top->addWidget(caption(QStringLiteral("Move through Race Details using these buttons:"), group));
    top->addWidget(makeArrow(Command::SpeedButton1, Qt::UpArrow, group));
    top->addWidget(makeArrow(Command::SpeedButton2, Qt::DownArrow, group));
    top->addSpacing(12);
    label1_ = new QLabel(group);
    label1_->setObjectName(nameOf(Caption::Label1));
    label1_->setMinimumWidth(140);
    top->addWidget(label1_);
    // Straight to a race, by its number in the file or its date.
    top->addWidget(caption(QStringLiteral("Go to race (number or date):"), group));
    goTo_ = new QLineEdit(group);
    goTo_->setObjectName(QStringLiteral("GoToRace"));
    goTo_->setPlaceholderText(QStringLiteral("5 or 25/03/2018"));
    goTo_->setMaximumWidth(110);
    top->addWidget(goTo_);
    connect(goTo_, &QLineEdit::returnPressed, this, &UpdateEditorWindow::goToRace);
    top->addStretch(1);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);

    // Date, venue, circuit, distance and race time.
    auto* left = new QGridLayout;
    left->setVerticalSpacing(2);
    left->setHorizontalSpacing(6);
    left->addWidget(caption(QStringLiteral("Day"), group), 0, 0);
    left->addWidget(caption(QStringLiteral("Mon"), group), 0, 1);
    left->addWidget(caption(QStringLiteral("Yr"), group), 0, 2);
    left->addWidget(makeSpin(Spin::SpinEdit2, group), 1, 0);
    left->addWidget(makeSpin(Spin::SpinEdit3, group), 1, 1);
    left->addWidget(makeSpin(Spin::SpinEdit4, group), 1, 2);
    left->addWidget(caption(QStringLiteral("Venue"), group), 2, 0, 1, 3);
    left->addWidget(makeCombo(Combo::ComboBox10, group), 3, 0, 1, 3);
    left->addWidget(caption(QStringLiteral("Circuit"), group), 4, 0, 1, 3);
    left->addWidget(makeCombo(Combo::ComboBox11, group), 5, 0, 1, 3);
    left->addWidget(caption(QStringLiteral("Distance Miles"), group), 6, 0, 1, 3);
    left->addWidget(makeEdit(Edit::Edit1, group), 7, 0, 1, 3);
    left->addWidget(caption(QStringLiteral("Race Time"), group), 8, 0, 1, 3);
    auto* time = new QHBoxLayout;
    time->setSpacing(4);
    time->addWidget(caption(QStringLiteral("H"), group));
    time->addWidget(makeSpin(Spin::SpinEdit15, group));
    time->addWidget(caption(QStringLiteral("M"), group));
    time->addWidget(makeSpin(Spin::SpinEdit16, group));
    time->addWidget(caption(QStringLiteral("S"), group));
    QLineEdit* seconds = makeEdit(Edit::Edit5, group);
    seconds->setMaximumWidth(70);
    time->addWidget(seconds);
    left->addLayout(time, 9, 0, 1, 3);
    // The race's speed travels with the record but is not shown.
    QLineEdit* speed = makeEdit(Edit::Edit2, group);
    speed->setVisible(false);
    left->setRowStretch(10, 1);
    body->addLayout(left);

    // The three places: driver, team, engine and the two shared-drive drivers.
    struct Place {
        const char* captions[5];
        Combo boxes[5];
    };
    const Place places[] = {
        {{"Win Driver (1)", "Team", "Engine", "Win Driver 2", "Win Driver 3"},
         {Combo::ComboBox1, Combo::ComboBox12, Combo::ComboBox13, Combo::ComboBox2, Combo::ComboBox3}},
        {{"Second Driver", "Team", "Engine", "Second Driver (2)", "Second Driver (3)"},
         {Combo::ComboBox4, Combo::ComboBox14, Combo::ComboBox15, Combo::ComboBox5, Combo::ComboBox6}},
        {{"Third Driver", "Team", "Engine", "Third Driver (2)", "Third Driver (3)"},
         {Combo::ComboBox7, Combo::ComboBox16, Combo::ComboBox17, Combo::ComboBox8, Combo::ComboBox9}},
    };
    for (const Place& place : places) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        for (int row = 0; row < 5; ++row) {
            column->addWidget(caption(QString::fromLatin1(place.captions[row]), group));
            column->addWidget(makeCombo(place.boxes[row], group));
        }
        column->addStretch(1);
        body->addLayout(column, 1);
    }
    layout->addLayout(body, 1);

    // The comment, without a caption.
    memo1_ = new QPlainTextEdit(group);
    memo1_->setObjectName(QLatin1String(kMemoName));
    memo1_->setFixedSize(977, 57);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setTabChangesFocus(true);
    layout->addWidget(memo1_);

    connect(memo1_, &QPlainTextEdit::textChanged, this, [this] {
        if (refreshing_ || !editor_) return;
        editor_->setMemo(ss(memo1_->toPlainText()));
        refresh();
    });
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_ || !editor_) return;
        editor_->setChecked(Check::CheckBox1, on);
        refresh();
    });
}

void UpdateEditorWindow::buildChampionshipGroup(QWidget* group) {
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    checkBox2_ = new QCheckBox(QStringLiteral("Check this box if you are updating Championship Data"), group);
    checkBox2_->setObjectName(nameOf(Check::CheckBox2));
    top->addWidget(checkBox2_);
    top->addSpacing(40);
    top->addWidget(caption(QStringLiteral("Move through Championship Details using these buttons:"), group));
    top->addWidget(makeArrow(Command::SpeedButton3, Qt::UpArrow, group));
    top->addWidget(makeArrow(Command::SpeedButton4, Qt::DownArrow, group));
    top->addSpacing(12);
    label40_ = new QLabel(group);
    label40_->setObjectName(nameOf(Caption::Label40));
    label40_->setMinimumWidth(160);
    top->addWidget(label40_);
    top->addStretch(1);
    layout->addLayout(top);

    // One row of the two championship boxes: a caption and its input.
    auto row = [this](QGridLayout* grid, int r, const char* text, QWidget* input, QWidget* parent) {
        grid->addWidget(caption(QString::fromLatin1(text), parent), r, 0);
        grid->addWidget(input, r, 1);
    };

    auto* sides = new QHBoxLayout;
    sides->setSpacing(16);
    auto* drivers = new QGroupBox(QStringLiteral("Driver Championship"), group);
    drivers->setObjectName(QStringLiteral("GroupBox3"));
    auto* dGrid = new QGridLayout(drivers);
    row(dGrid, 0, "Season Year", makeSpin(Spin::SpinEdit1, drivers), drivers);
    row(dGrid, 1, "Number of Races in Season", makeSpin(Spin::SpinEdit6, drivers), drivers);
    row(dGrid, 2, "Drivers Name", makeCombo(Combo::ComboBox18, drivers), drivers);
    row(dGrid, 3, "Team and Engine", makeEdit(Edit::Edit4, drivers), drivers);
    row(dGrid, 4, "Number of Race Wins", makeSpin(Spin::SpinEdit7, drivers), drivers);
    row(dGrid, 5, "Number of Points", makePoints(Points::SpinEdit8, drivers), drivers);
    dGrid->setRowStretch(6, 1);
    dGrid->setColumnStretch(1, 1);

    auto* teams = new QGroupBox(QStringLiteral("Constructor Championship"), group);
    teams->setObjectName(QStringLiteral("GroupBox4"));
    auto* tGrid = new QGridLayout(teams);
    row(tGrid, 0, "Season Year", makeSpin(Spin::SpinEdit5, teams), teams);
    row(tGrid, 1, "Number of Races in Season", makeSpin(Spin::SpinEdit9, teams), teams);
    row(tGrid, 2, "Team and Engine", makeEdit(Edit::Edit3, teams), teams);
    row(tGrid, 3, "Number of Race Wins", makeSpin(Spin::SpinEdit10, teams), teams);
    row(tGrid, 4, "Number of Points", makePoints(Points::SpinEdit11, teams), teams);
    tGrid->setRowStretch(5, 1);
    tGrid->setColumnStretch(1, 1);

    sides->addWidget(drivers, 1);
    sides->addWidget(teams, 1);
    layout->addLayout(sides, 1);

    connect(checkBox2_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_ || !editor_) return;
        editor_->setChecked(Check::CheckBox2, on);
        refresh();
    });
}

// ---------------------------------------------------------------- opening and closing

int UpdateEditorWindow::openModal() { return exec(); }

void UpdateEditorWindow::showEvent(QShowEvent* event) {
    restoreWindowPlacement(*this, context_, kSection, Geometry{8, 8, 0, 0}, false);
    applyMemoStyle();
    emit opening();
    openEditor();
    QDialog::showEvent(event);
}

void UpdateEditorWindow::setDatabase(const Database* db) { database_ = db; }

void UpdateEditorWindow::applyMemoStyle() {
    if (!context_.settings) return;
    const CommentMemoStyle style = commentMemoStyle(*context_.settings);
    memo1_->setFont(printFont(qs(style.family), style.pointSize));
    QPalette palette = memo1_->palette();
    palette.setColor(QPalette::Base, toQColor(style.background));
    palette.setColor(QPalette::Text, toQColor(style.text));
    memo1_->setPalette(palette);
}

void UpdateEditorWindow::openEditor() {
    if (database_ && (database_ != editorDatabase_ || !editor_)) {
        const std::string dir = context_.settings ? context_.settings->programDir : std::string();
        editor_ = std::make_unique<UpdateEditor>(*database_, files_, *context_.boxes, dir);
        editorDatabase_ = database_;
        for (auto& items : shownItems_) items.clear();
    }
    // Without the start-up's data there is nothing to edit.
    for (QWidget* w : {static_cast<QWidget*>(button2_), static_cast<QWidget*>(button4_)}) w->setEnabled(false);
    findChild<QWidget*>(QStringLiteral("GroupBox1"))->setEnabled(editor_ != nullptr);
    findChild<QWidget*>(QStringLiteral("GroupBox2"))->setEnabled(editor_ != nullptr);
    if (!editor_) return;
    editor_->open();
    goTo_->clear();
    fileLabel_->setText(QStringLiteral("File: ") + qs(editor_->updateFilePath()));
    refresh();
}

void UpdateEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void UpdateEditorWindow::cancel() {
    if (!press(Command::Button1)) return;
    if (help_ && help_->isVisible()) help_->close();
    done(QDialog::Rejected);
}

void UpdateEditorWindow::save() { press(Command::Button2); }

void UpdateEditorWindow::goToRace() {
    if (!editor_ || goTo_->text().trimmed().isEmpty()) return;
    if (editor_->goToRace(ss(goTo_->text()))) goTo_->clear();
    refresh();
}

void UpdateEditorWindow::reject() {
    // Closing by the close box must not lose what was typed without a word either.
    if (!press(Command::Button1)) return;
    QDialog::reject();
}

void UpdateEditorWindow::done(int result) {
    if (isVisible()) saveWindowPlacement(*this, context_, kSection, false);
    restoreHelpOwner();
    QDialog::done(result);
}

void UpdateEditorWindow::showHelp() {
    if (!help_) return;
    const bool wasVisible = help_->isVisible();
    help_->show();
    if (!wasVisible) placeHelpBeside();
    help_->raise();
    help_->activateWindow();
    // This window is modal; the help window stays usable beside it while it counts as
    // this window's own.
    QWindow* helpWindow = help_->windowHandle();
    QWindow* own = windowHandle();
    if (helpWindow && own && helpWindow->transientParent() != own) {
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
    if (editor.right() + 1 + width <= area.right() + 1)
        x = editor.right() + 1;
    else if (editor.left() - width >= area.left())
        x = editor.left() - width;
    else
        x = area.right() + 1 - width;
    int y = std::clamp(editor.top(), area.top(), std::max(area.top(), area.bottom() + 1 - helpFrame.height()));
    help_->move(x, y);
}

void UpdateEditorWindow::restoreHelpOwner() {
    if (!helpLent_) return;
    helpLent_ = false;
    if (help_ && help_->windowHandle()) help_->windowHandle()->setTransientParent(helpOwner_);
    helpOwner_ = nullptr;
}

// ---------------------------------------------------------------- the editor's state

bool UpdateEditorWindow::press(Command c) {
    if (!editor_) return c == Command::Button1;
    const bool close = editor_->press(c);
    refresh();
    return close;
}

void UpdateEditorWindow::refresh() {
    if (!editor_) return;
    const UpdateEditor& e = *editor_;
    refreshing_ = true;

    for (Combo c : kCombos) {
        QComboBox* box = combos_[slot(c)];
        const std::vector<std::string>& items = e.items(c);
        const QString text = qs(e.text(c));
        if (shownItems_[slot(c)] != items) {
            QStringList list;
            list.reserve(static_cast<qsizetype>(items.size()));
            for (const std::string& item : items) list << qs(item);
            box->clear();
            box->addItems(list);
            box->setCurrentIndex(-1);
            box->setEditText(text);
            shownItems_[slot(c)] = items;
        }
        if (box->currentText() != text) box->setEditText(text);
    }
    for (Spin s : kSpins) {
        QSpinBox* box = spins_[slot(s)];
        const int low = e.minimum(s), high = e.maximum(s);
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
    button2_->setEnabled(e.enabled(Command::Button2));
    button4_->setEnabled(e.enabled(Command::Button4));
    savedLabel_->setText(qs(e.status()));

    refreshing_ = false;
}

} // namespace velmora::gui
