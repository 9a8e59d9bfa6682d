#include "gui/ui/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <type_traits>

#include "core/settings/ScreenFit.h"
#include "core/ui/Completion.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"
#include "gui/platform/WindowPlacement.h"
#include "gui/resources/Artwork.h"
#include "gui/ui/MainControls.h"
#include "gui/ui/MainWindowBinding.h"
#include "gui/ui/MainWindowKeys.h"

namespace velmora::gui {

namespace {

using C = ui::Control;

// The place of a drop-down box in combos_.
constexpr size_t slot(SearchBox box) { return static_cast<size_t>(index(box)); }

void setBackground(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

// Puts a page into a result box: the whole page in one edit of the box's own document,
// every line a block, in the colour `colourOf` gives it (in the box's text colour without
// one). The box's document holds the page once and lays out only the lines in view; no
// copy of the whole text is made on the way, and a new document set on the box would give
// each of its lines a layout at once.
template <typename Line, typename TextOf, typename ColourOf>
void fillPageBox(QPlainTextEdit& box, const std::vector<Line>& lines, TextOf textOf, ColourOf colourOf) {
    QTextDocument* document = box.document();
    document->setUndoRedoEnabled(false);
    box.clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextCharFormat format;
    const QTextBlockFormat block;
    bool first = true;
    for (const Line& line : lines) {
        if constexpr (!std::is_same_v<ColourOf, std::nullptr_t>) format.setForeground(colourOf(line));
        if (first) {
            cursor.setBlockCharFormat(format);
            first = false;
        } else {
            cursor.insertBlock(block, format);
        }
        cursor.insertText(textOf(line), format);
    }
    cursor.endEditBlock();
}

void fillList(QListWidget* list, const std::vector<std::string>& rows) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& row : rows) items << qs(row);
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(items);
    list->setUpdatesEnabled(true);
}

QString joinLines(const std::vector<std::string>& lines) {
    std::string text;
    size_t size = 0;
    for (const auto& line : lines) size += line.size() + 1;
    text.reserve(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return qs(text);
}

// The completion list of a typing box: the box's entries that the typed text offers
// (every typed word begins a word of the entry), as ui::completionsFor orders them.
class CompletionFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setTyped(const QString& text) {
        words_ = ui::completionWords(ss(text));
        invalidate();
        sort(0);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        return ui::offersCompletion(ss(sourceModel()->index(row, 0, parent).data().toString()), words_);
    }
    // The entries that begin with the text first, each group in the box's order.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const bool leftBegins = ui::beginsWithTyped(ss(left.data().toString()), words_);
        const bool rightBegins = ui::beginsWithTyped(ss(right.data().toString()), words_);
        if (leftBegins != rightBegins) return leftBegins;
        return left.row() < right.row();
    }

private:
    std::vector<std::string> words_;
};

} // namespace

// ---------------------------------------------------------------- construction

MainWindow::MainWindow(const MainWindowServices& services, QWidget* parent) : QMainWindow(parent), services_(services) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QString::fromLatin1(startup_text::kCaption));
    resize(1370, 861);
    binding_ = std::make_unique<MainWindowBinding>(*this);
    if (!services_.buildWhenStarting) ensureBuilt();
}

void MainWindow::ensureBuilt() {
    if (built_) return;
    built_ = true;
    setFont(windowFont());

    buildMenus();
    buildToolBars();
    buildViewArea();
    buildControlPanel();
    buildPopupMenu();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainArea"));
    centralArea_ = central;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(viewArea_, 1);
    row->addWidget(panel4_);
    setCentralWidget(central);

    boxNote_ = new QLabel(this);
    boxNote_->setObjectName(QStringLiteral("BoxNote"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(boxNote_, 1);

    keys_ = new MainWindowKeys(*this);
    for (const auto& step : whenBuilt_) step();
    whenBuilt_.clear();
}

void MainWindow::whenBuilt(std::function<void()> step) {
    if (built_)
        step();
    else
        whenBuilt_.push_back(std::move(step));
}

MainWindow::~MainWindow() = default;

void MainWindow::setWindows(const SecondaryWindows& windows) { windows_ = windows; }

QAction* MainWindow::addMenuItem(QMenu* menu, ui::Control control) {
    auto* action = menu->addAction(captionOf(control));
    action->setObjectName(controlObjectName(control));
    const QKeySequence shortcut = shortcutOf(control);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, control] { used(control); });
    return action;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // The update editor's item is present but never shown, and so is the separator after it.
    auto fill = [this](QMenu* menu, ui::Place place, bool namedRules) {
        int rules = 0;
        bool afterHidden = false;
        for (const auto& item : itemsOf(place)) {
            if (!item) {
                QAction* rule = menu->addSeparator();
                if (namedRules) rule->setObjectName(QStringLiteral("N%1").arg(++rules));
                if (afterHidden) rule->setVisible(false);
                continue;
            }
            QAction* action = addMenuItem(menu, *item);
            afterHidden = ui::commandOf(*item) == ui::Command::UpdateEditor;
            if (afterHidden) action->setVisible(false);
        }
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    fill(file, ui::Place::FileMenu, true);
    // A hidden menu item's shortcut does not fire in Qt; the update editor stays
    // reachable through Ctrl+D all the same.
    auto* updateKey = new QShortcut(shortcutOf(C::MenuUpdateDatabase), this);
    updateKey->setObjectName(QStringLiteral("UpdateDatabaseShortcut"));
    connect(updateKey, &QShortcut::activated, this, [this] { used(C::MenuUpdateDatabase); });

    QMenu* search = bar->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("SearchMenu"));
    search->setToolTipsVisible(true); // why a greyed-out item cannot be used
    fill(search, ui::Place::SearchMenu, false);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    fill(help, ui::Place::HelpMenu, false);
}

void MainWindow::buildToolBars() {
    auto build = [this](const char* name, ui::Place place, int button, int picture) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(picture, picture));
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        // Indent of 8 pixels before the first button.
        bar->setContentsMargins(8, 0, 0, 0);
        bar->layout()->setSpacing(0);
        for (const auto& item : itemsOf(place)) {
            if (!item) {
                bar->addSeparator();
                continue;
            }
            const ui::Control control = *item;
            auto* tool = new QToolButton(bar);
            const QString toolName = controlObjectName(control);
            tool->setObjectName(toolName);
            tool->setToolTip(hintOf(control));
            tool->setIcon(pictureOf(control));
            tool->setIconSize(QSize(picture, picture));
            tool->setFixedSize(button, button);
            tool->setAutoRaise(true);
            QAction* placed = bar->addWidget(tool);
            placed->setObjectName(toolName + QStringLiteral("Action"));
            // The update editor's buttons are present but never shown.
            if (ui::commandOf(control) == ui::Command::UpdateEditor) placed->setVisible(false);
            connect(tool, &QToolButton::clicked, this, [this, control] { used(control); });
        }
        addToolBar(Qt::TopToolBarArea, bar);
        bar->hide();
        return bar;
    };
    toolBar1_ = build("ToolBar1", ui::Place::SmallTools, 28, 19);
    addToolBarBreak();
    toolBar2_ = build("ToolBar2", ui::Place::LargeTools, 49, 40);
}

QPushButton* MainWindow::addButton(QWidget* parent, ui::Control control) {
    auto* button = new QPushButton(captionOf(control), parent);
    button->setObjectName(controlObjectName(control));
    if (const QString hint = hintOf(control); !hint.isEmpty()) button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QPushButton::clicked, this, [this, control] { used(control); });
    return button;
}

QComboBox* MainWindow::addCombo(QWidget* parent, const char* name, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(12);
    box->setEditable(editable);
    if (editable) {
        // Typed text is never added to the list; the completer drops down while typing.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The completer the editable box made for its own list.
        QCompleter* completer = box->completer();
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setMaxVisibleItems(12);
        // The list shows the entries the typed words begin a word of, in the box's order;
        // the completer itself filters nothing. QComboBox maps a completion chosen from the
        // filter back to its own row.
        auto* filter = new CompletionFilter(box);
        filter->setSourceModel(box->model());
        completer->setModel(filter);
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        connect(box->lineEdit(), &QLineEdit::textEdited, completer, [filter, completer](const QString& text) {
            filter->setTyped(text);
            completer->setCompletionPrefix(text);
            QAbstractItemView* popup = completer->popup();
            if (filter->rowCount() == 0 || text.trimmed().isEmpty()) {
                if (popup->isVisible()) popup->hide();
                return;
            }
            completer->complete();
            // Nothing highlighted until the user moves in the list (the completer marks
            // the first entry beginning with the text): Down goes to the first entry shown.
            popup->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        });
    }
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
    return box;
}

void MainWindow::buildControlPanel() {
    panel4_ = new QWidget(this);
    panel4_->setObjectName(QStringLiteral("Panel4"));
    panel4_->setFixedWidth(297);
    auto* outer = new QVBoxLayout(panel4_);
    outer->setContentsMargins(0, 0, 0, 4);
    outer->setSpacing(2);
    // The groups are laid out close enough to fit a 1366 x 768 screen; on a screen shorter
    // still they scroll, and the Help button stays at the foot.
    auto* scroll = new QScrollArea(panel4_);
    scroll->setObjectName(QStringLiteral("Panel4Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from control to control
    auto* groups = new QWidget(scroll);
    groups->setObjectName(QStringLiteral("Panel4Groups"));
    auto* column = new QVBoxLayout(groups);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(2);
    scroll->setWidget(groups);
    outer->addWidget(scroll, 1);

    auto group = [this, column, groups](const char* name, const char* caption) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), groups);
        box->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(8, 2, 8, 3);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(2);
        column->addWidget(box);
        return std::pair{box, grid};
    };

    {
        auto [box, grid] = group("GroupBox1", "Driver");
        combos_[slot(SearchBox::Driver)] = addCombo(box, "ComboBox1", true);
        grid->addWidget(combos_[slot(SearchBox::Driver)], 0, 0, 1, 3);
        grid->addWidget(addButton(box, C::Button2), 1, 0);
        grid->addWidget(addButton(box, C::Button3), 1, 1);
        grid->addWidget(addButton(box, C::Button18), 1, 2);
    }
    {
        auto [box, grid] = group("GroupBox2", "Constructors");
        combos_[slot(SearchBox::Team)] = addCombo(box, "ComboBox2", true);
        grid->addWidget(combos_[slot(SearchBox::Team)], 0, 0, 1, 2);
        grid->addWidget(addButton(box, C::Button4), 1, 0);
        grid->addWidget(addButton(box, C::Button5), 1, 1);
        grid->addWidget(addButton(box, C::Button12), 2, 0);
        grid->addWidget(addButton(box, C::Button13), 2, 1);
    }
    {
        auto [box, grid] = group("GroupBox3", "Engines");
        combos_[slot(SearchBox::Engine)] = addCombo(box, "ComboBox3", true);
        grid->addWidget(combos_[slot(SearchBox::Engine)], 0, 0, 1, 2);
        grid->addWidget(addButton(box, C::Button6), 1, 0);
        grid->addWidget(addButton(box, C::Button7), 1, 1);
        grid->addWidget(addButton(box, C::Button14), 2, 0);
        grid->addWidget(addButton(box, C::Button15), 2, 1);
    }
    {
        auto [box, grid] = group("GroupBox4", "Circuits");
        combos_[slot(SearchBox::Circuit)] = addCombo(box, "ComboBox4", true);
        grid->addWidget(combos_[slot(SearchBox::Circuit)], 0, 0, 1, 2);
        grid->addWidget(addButton(box, C::Button8), 1, 0);
        grid->addWidget(addButton(box, C::Button23), 1, 1);
    }
    {
        auto [box, grid] = group("GroupBox5", "Venues");
        combos_[slot(SearchBox::Venue)] = addCombo(box, "ComboBox5", true);
        grid->addWidget(combos_[slot(SearchBox::Venue)], 0, 0, 1, 2);
        grid->addWidget(addButton(box, C::Button9), 1, 0);
        grid->addWidget(addButton(box, C::Button24), 1, 1);
    }
    {
        auto [box, grid] = group("GroupBox6", "Season");
        combos_[slot(SearchBox::Season)] = addCombo(box, "ComboBox6", false);
        // The box with its up and down arrows beside it, the width of the panel.
        auto* boxRow = new QHBoxLayout();
        boxRow->setSpacing(grid->horizontalSpacing());
        boxRow->addWidget(combos_[slot(SearchBox::Season)], 1);
        // SpinButton1: an up arrow and a down arrow, one above the other.
        auto* spin = new QWidget(box);
        spin->setObjectName(QStringLiteral("SpinButton1"));
        auto* arrows = new QVBoxLayout(spin);
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        auto arrow = [this, spin, arrows](ui::Control control, Qt::ArrowType type) {
            auto* button = new QToolButton(spin);
            button->setObjectName(controlObjectName(control));
            button->setArrowType(type);
            button->setFixedSize(22, 12);
            button->setToolTip(hintOf(control));
            arrows->addWidget(button);
            connect(button, &QToolButton::clicked, this, [this, control] { used(control); });
        };
        arrow(C::SpinButton1Up, Qt::UpArrow);
        arrow(C::SpinButton1Down, Qt::DownArrow);
        boxRow->addWidget(spin);
        grid->addLayout(boxRow, 0, 0, 1, 2);
        grid->addWidget(addButton(box, C::Button10), 1, 0);
        grid->addWidget(addButton(box, C::Button25), 1, 1);
        button21_ = addButton(box, C::Button21);
        button22_ = addButton(box, C::Button22);
        grid->addWidget(button21_, 2, 0);
        grid->addWidget(button22_, 2, 1);
    }
    {
        auto [box, grid] = group("GroupBox7", "Championship");
        grid->addWidget(addButton(box, C::Button11), 0, 0);
        grid->addWidget(addButton(box, C::Button16), 0, 1);
        grid->addWidget(addButton(box, C::Button17), 1, 1);
        grid->addWidget(addButton(box, C::Button20), 1, 0);
    }
    column->addStretch(1);
    auto* foot = new QHBoxLayout();
    foot->setContentsMargins(6, 0, 6, 0);
    foot->addWidget(addButton(panel4_, C::Button19));
    outer->addLayout(foot);

    for (SearchBox box : kSearchBoxes) connectBox(index(box) + 1, combos_[slot(box)]);
}

void MainWindow::connectBox(int n, QComboBox* box) {
    // Choosing an entry from the list (or from the completer's list).
    connect(box, qOverload<int>(&QComboBox::activated), this, [this, n](int index) {
        if (binding_) binding_->boxChosen(n, index);
    });
    if (QLineEdit* edit = box->lineEdit()) {
        // Typing: the entry equal to the text becomes the selection; text that matches
        // no entry leaves the box without one.
        connect(edit, &QLineEdit::textEdited, this, [this, n](const QString& text) {
            if (binding_) binding_->boxTyped(n, text);
        });
    }
}

void MainWindow::buildViewArea() {
    viewArea_ = new QWidget(this);
    viewArea_->setObjectName(QStringLiteral("ViewArea"));
    auto* stack = new QGridLayout(viewArea_);
    stack->setContentsMargins(0, 0, 0, 0);

    // The opening screen.
    panel1_ = new QWidget(viewArea_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* opening = new QVBoxLayout(panel1_);
    opening->setContentsMargins(0, 0, 0, 0);
    opening->setSpacing(0);
    memo1_ = new QPlainTextEdit(panel1_);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setReadOnly(true);
    memo1_->setFrameShape(QFrame::NoFrame);
    memo1_->setFont(lucidaConsoleFont(10));
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    {
        QPalette face = memo1_->palette();
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        memo1_->setPalette(face);
    }
    panel9_ = new QLabel(panel1_);
    panel9_->setObjectName(QStringLiteral("Panel9"));
    panel9_->setFixedHeight(54);
    panel9_->setAlignment(Qt::AlignCenter);
    panel9_->setWordWrap(true);
    panel9_->setFont(lucidaConsoleFont(10));
    panel9_->setAutoFillBackground(true);
    {
        QPalette strip = panel9_->palette();
        strip.setColor(QPalette::Window, QColor(255, 255, 0));
        strip.setColor(QPalette::WindowText, QColor(0, 0, 255));
        panel9_->setPalette(strip);
    }
    opening->addWidget(memo1_, 1);
    opening->addWidget(panel9_);

    // The result panel: its caption shows while both result boxes are hidden.
    panel3_ = new QWidget(viewArea_);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    auto* results = new QGridLayout(panel3_);
    results->setContentsMargins(0, 0, 0, 0);
    panel3Caption_ = new QLabel(QStringLiteral("Please wait, doing a lot of analysis..."), panel3_);
    panel3Caption_->setObjectName(QStringLiteral("Panel3Caption"));
    panel3Caption_->setAlignment(Qt::AlignCenter);
    // The hidden plain page buffer: the model holds the plain lines (shared with this
    // window, which copies them into Memo2), so this list stays empty rather than hold
    // the page a third time.
    listBox1_ = new QListWidget(panel3_);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    listBox1_->hide();
    memo2_ = new QPlainTextEdit(panel3_);
    memo2_->setObjectName(QStringLiteral("Memo2"));
    memo2_->setReadOnly(true);
    memo2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo2_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo2_->setFont(courierFont(10));
    // The coloured page: a plain text box whose lines carry their colours. It lays out
    // only the lines in view, where a rich text box would lay out every line of a page
    // of hundreds of thousands of them.
    richEdit1_ = new QPlainTextEdit(panel3_);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setReadOnly(true);
    richEdit1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    richEdit1_->setFont(courierFont(10));
    richEdit1_->setEnabled(false); // until the end of start-up
    results->addWidget(panel3Caption_, 0, 0);
    results->addWidget(memo2_, 0, 0);
    results->addWidget(richEdit1_, 0, 0);

    // The win tables.
    auto makeList = [](QWidget* parent, const char* name) {
        auto* list = new QListWidget(parent);
        list->setObjectName(QString::fromLatin1(name));
        list->setFont(lucidaConsoleFont(10));
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        return list;
    };
    panel5_ = new QSplitter(Qt::Horizontal, viewArea_);
    panel5_->setObjectName(QStringLiteral("Panel5"));
    panel5_->setChildrenCollapsible(false);
    lists_[0] = listBox1_;
    lists_[1] = makeList(panel5_, "ListBox2");
    lists_[2] = makeList(panel5_, "ListBox3");
    lists_[3] = makeList(panel5_, "ListBox4");
    for (int i = 1; i <= 3; ++i) panel5_->addWidget(lists_[static_cast<size_t>(i)]);
    panel5_->setStretchFactor(2, 1);
    panel5_->setFocusPolicy(Qt::StrongFocus);

    // The championship tables, under their label strip.
    panel6_ = new QWidget(viewArea_);
    panel6_->setObjectName(QStringLiteral("Panel6"));
    panel6_->setFocusPolicy(Qt::StrongFocus);
    auto* champs = new QVBoxLayout(panel6_);
    champs->setContentsMargins(0, 0, 0, 0);
    champs->setSpacing(0);
    panel7_ = new QWidget(panel6_);
    panel7_->setObjectName(QStringLiteral("Panel7"));
    panel7_->setFixedHeight(22);
    const char* labelTexts[5] = {"Drivers' Champions", "Constructors' Champions", "Championship Success",
                                 "Double click to select", "Double click to select"};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromLatin1(labelTexts[i]), panel7_);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->adjustSize();
        labels_[static_cast<size_t>(i)] = label;
    }
    panel6Lists_ = new QSplitter(Qt::Horizontal, panel6_);
    panel6Lists_->setObjectName(QStringLiteral("Panel8"));
    panel6Lists_->setChildrenCollapsible(false);
    lists_[4] = makeList(panel6Lists_, "ListBox5");
    lists_[5] = makeList(panel6Lists_, "ListBox6");
    lists_[6] = makeList(panel6Lists_, "ListBox7");
    for (int i = 4; i <= 6; ++i) panel6Lists_->addWidget(lists_[static_cast<size_t>(i)]);
    panel6Lists_->setStretchFactor(2, 1);
    champs->addWidget(panel7_);
    champs->addWidget(panel6Lists_, 1);
    auto track = [this] {
        const QList<int> wins = panel5_->sizes(), champs = panel6Lists_->sizes();
        widths_ = {wins.value(0), wins.value(1), champs.value(0), champs.value(1)};
        applyLabelPositions(label4Left_, label5Left_);
    };
    connect(panel5_, &QSplitter::splitterMoved, this, track);
    connect(panel6Lists_, &QSplitter::splitterMoved, this, track);

    stack->addWidget(panel1_, 0, 0);
    stack->addWidget(panel3_, 0, 0);
    stack->addWidget(panel5_, 0, 0);
    stack->addWidget(panel6_, 0, 0);
    panel3_->hide();
    panel5_->hide();
    panel6_->hide();
    memo2_->hide();
    richEdit1_->hide();

    // The list-box gestures.
    for (int n : {2, 3, 5, 6, 7}) {
        QListWidget* list = lists_[static_cast<size_t>(n - 1)];
        connect(list, &QListWidget::itemDoubleClicked, this, [this, n, list](QListWidgetItem* item) {
            if (binding_) binding_->listDoubleClicked(n, list->row(item));
        });
    }
    connect(lists_[3], &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (binding_) binding_->listClicked(4, lists_[3]->row(item));
    });
}

void MainWindow::buildPopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* print = addMenuItem(popupMenu_, C::PopupPrint);
    // The File menu's Print carries Ctrl+P for the whole window.
    print->setShortcutContext(Qt::WidgetShortcut);
    QAction* copy = addMenuItem(popupMenu_, C::PopupCopy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    QWidget* owners[] = {memo1_,    memo2_,    richEdit1_, panel5_,   panel6_,  lists_[1],
                         lists_[2], lists_[3], lists_[4],  lists_[5], lists_[6]};
    for (QWidget* owner : owners) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        owner->addAction(copy);
        connect(owner, &QWidget::customContextMenuRequested, this, [this, owner](const QPoint& at) {
            QPoint global = owner->mapToGlobal(at);
            if (auto* area = qobject_cast<QAbstractScrollArea*>(owner)) global = area->viewport()->mapToGlobal(at);
            popupMenu_->popup(global);
        });
    }
}

// ---------------------------------------------------------------- start-up

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!startupDone_ && !startupRunning_ && !startupFailed_) {
        // Run once the window is on screen and the event loop runs.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!runStartupOnce()) {
                    close();
                    QCoreApplication::exit(1);
                }
            },
            Qt::QueuedConnection);
    }
}

bool MainWindow::runStartupOnce() {
    if (startupDone_) return true;
    if (startupFailed_ || startupRunning_) return false;
    startupRunning_ = true;
    QElapsedTimer timer;
    timer.start();
    const bool ok = binding_->runStartup();
    ensureBuilt(); // a start-up that failed early never got so far
    startupMs_ = timer.elapsed();
    startupRunning_ = false;
    startupDone_ = ok;
    startupFailed_ = !ok;
    emit startupFinished(ok);
    return ok;
}

bool MainWindow::startAndShow() {
    if (!runStartupOnce()) return false;
    show();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only Exit saves; closing the window otherwise ends the program as it stands.
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------- what the model shows

void MainWindow::used(ui::Control control) {
    if (binding_) binding_->controlUsed(control);
}

void MainWindow::showArea(ui::ViewArea area, ui::Focus focus) {
    using ui::ViewArea;
    const bool results = area == ViewArea::ResultsPlain || area == ViewArea::ResultsColoured;
    panel1_->setVisible(area == ViewArea::Opening);
    panel3_->setVisible(results);
    memo2_->setVisible(area == ViewArea::ResultsPlain);
    richEdit1_->setVisible(area == ViewArea::ResultsColoured);
    // A page waiting for its box is put in once the box is on show at its width: a box
    // that gets its width after its text lays every line out again (in the plain box,
    // one text layout for every line of the page).
    if (area == ViewArea::ResultsPlain && pendingPlain_) {
        fillPlainPage(*pendingPlain_);
        pendingPlain_.reset();
    }
    if (area == ViewArea::ResultsColoured && pendingColoured_) {
        fillColouredPage(*pendingColoured_);
        pendingColoured_.reset();
    }
    const bool tablesWereHidden = panel5_->isHidden() || panel6_->isHidden();
    panel5_->setVisible(area == ViewArea::WinTables);
    panel6_->setVisible(area == ViewArea::ChampionshipTables);
    if (tablesWereHidden && (area == ViewArea::WinTables || area == ViewArea::ChampionshipTables)) sizeSplitters();
    switch (focus) {
    case ui::Focus::Unchanged: break;
    case ui::Focus::OpeningText: memo1_->setFocus(); break;
    case ui::Focus::ColouredResults: richEdit1_->setFocus(); break;
    case ui::Focus::WinTablePanel: panel5_->setFocus(); break;
    case ui::Focus::ChampionshipPanel: panel6_->setFocus(); break;
    }
}

void MainWindow::setPlainPage(const ui::PageLines<std::string>& lines) {
    // A page box that is not on show is filled when it is next shown: the user sees
    // either the plain or the coloured box, and a page of every race costs as much
    // again in the box not seen.
    if (!memo2_->isHidden()) {
        pendingPlain_.reset();
        fillPlainPage(lines);
    } else {
        pendingPlain_ = lines;
    }
}

void MainWindow::setColouredPage(const ui::PageLines<ColouredLine>& lines) {
    if (!richEdit1_->isHidden()) {
        pendingColoured_.reset();
        fillColouredPage(lines);
    } else {
        pendingColoured_ = lines;
    }
}

void MainWindow::fillPlainPage(const std::vector<std::string>& lines) {
    fillPageBox(
        *memo2_, lines, [](const std::string& line) { return qs(line); }, nullptr);
}

void MainWindow::fillColouredPage(const std::vector<ColouredLine>& lines) {
    fillPageBox(
        *richEdit1_, lines, [](const ColouredLine& line) { return qs(line.text); },
        [](const ColouredLine& line) { return toQColor(line.colour); });
}

void MainWindow::scrollResultsToTop() {
    QTextCursor plain = memo2_->textCursor();
    plain.movePosition(QTextCursor::Start);
    memo2_->setTextCursor(plain);
    QTextCursor rich = richEdit1_->textCursor();
    rich.movePosition(QTextCursor::Start);
    richEdit1_->setTextCursor(rich);
    memo2_->verticalScrollBar()->setValue(0);
    richEdit1_->verticalScrollBar()->setValue(0);
}

void MainWindow::setTable(int list, const std::vector<std::string>& rows) {
    fillList(lists_[static_cast<size_t>(list - 1)], rows);
}

void MainWindow::setOpeningText(const std::vector<std::string>& lines) {
    memo1_->setPlainText(joinLines(lines));
    QTextCursor cursor = memo1_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    memo1_->setTextCursor(cursor);
}

void MainWindow::setHelpStrip(const QString& text) { panel9_->setText(text); }

void MainWindow::setPrintText(const std::vector<std::string>& lines) {
    if (!memo3_) {
        // The print and copy staging text, never shown, made with the first print or copy.
        memo3_ = new QPlainTextEdit(viewArea_);
        memo3_->setObjectName(QStringLiteral("Memo3"));
        memo3_->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo3_->hide();
    }
    memo3_->setPlainText(joinLines(lines));
}

void MainWindow::setResultFont(const QFont& font) {
    memo2_->setFont(font);
    richEdit1_->setFont(font);
    richEdit1_->document()->setDefaultFont(font);
}

void MainWindow::setResultsBackground(const QColor& colour) {
    setBackground(memo2_, Qt::white, Qt::black);
    setBackground(richEdit1_, colour, QColor(0, 0, 255));
}

void MainWindow::setListColours(ui::TableList list, const QColor& background, const QColor& text) {
    // lists_ holds ListBox1 to ListBox7; the tables start at ListBox2.
    setBackground(lists_[1 + ui::index(list)], background, text);
}

void MainWindow::showToolBar(bool small) {
    toolBar1_->setVisible(small);
    toolBar2_->setVisible(!small);
}

void MainWindow::setBoxItems(int box, const std::vector<std::string>& items) {
    QComboBox* combo = combos_[static_cast<size_t>(box - 1)];
    QSignalBlocker quiet(combo);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& item : items) texts << qs(item);
    combo->clear();
    combo->addItems(texts);
}

void MainWindow::setBoxSelection(int box, int index, const std::string& text) {
    QComboBox* combo = combos_[static_cast<size_t>(box - 1)];
    QSignalBlocker quiet(combo);
    if (index >= 0 && index < combo->count()) {
        if (combo->currentIndex() != index) combo->setCurrentIndex(index);
        if (combo->isEditable() && combo->currentText() != combo->itemText(index))
            combo->setEditText(combo->itemText(index));
    } else if (combo->isEditable()) {
        // No entry selected: the typed text stays as it is.
        if (combo->currentText() != qs(text)) combo->setEditText(qs(text));
    } else {
        combo->setCurrentIndex(-1);
    }
}

void MainWindow::setSeasonCaptions(const std::string& first, const std::string& last) {
    button21_->setText(qs(first));
    button22_->setText(qs(last));
}

void MainWindow::enableColouredResults() { richEdit1_->setEnabled(true); }

void MainWindow::setResultsWrapped(bool wrapped) {
    memo2_->setLineWrapMode(wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    richEdit1_->setLineWrapMode(wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void MainWindow::setReleaseCommandsEnabled(bool enabled) {
    for (const ui::CommandDef& def : ui::kCommandDefs) {
        if (!ui::isReleaseCommand(def.command)) continue;
        for (ui::Control control : ui::startersOf(def.command)) {
            const QString name = controlObjectName(control);
            const QString hint = enabled ? hintOf(control) : QString::fromUtf8(ui::releaseHint());
            if (auto* action = findChild<QAction*>(name)) {
                action->setEnabled(enabled);
                action->setToolTip(hint);
                action->setStatusTip(hint);
            }
            if (auto* button = findChild<QAbstractButton*>(name)) {
                button->setEnabled(enabled);
                button->setToolTip(hint);
            }
        }
    }
}

void MainWindow::applyGeometry(const Settings& settings) {
    // The stored place, size and list widths fitted into the screen first: the file may
    // hold anything.
    Settings fitted = settings;
    fitMainWindowLayout(fitted, availableAreaAt(*this, settings.form1.left, settings.form1.top));
    const Geometry& g = fitted.form1;
    // The stored place is the frame's: the whole frame goes on the usable screen area.
    if (g.width > 0 && g.height > 0) placeWindowFrame(*this, g);
    setListWidths(fitted.lb2, fitted.lb3, fitted.lb5, fitted.lb6);
}

void MainWindow::setListWidths(int lb2, int lb3, int lb5, int lb6) {
    const int available = availableAreaAt(*this, x(), y()).width;
    widths_ = {fitListWidth(lb2, available), fitListWidth(lb3, available), fitListWidth(lb5, available),
               fitListWidth(lb6, available)};
    sizeSplitters();
}

void MainWindow::sizeSplitters() {
    const int area = qMax(viewArea_->width(), widths_[0] + widths_[1] + 200);
    panel5_->setSizes({widths_[0], widths_[1], qMax(100, area - widths_[0] - widths_[1])});
    const int champs = qMax(viewArea_->width(), widths_[2] + widths_[3] + 200);
    panel6Lists_->setSizes({widths_[2], widths_[3], qMax(100, champs - widths_[2] - widths_[3])});
    applyLabelPositions(label4Left_, label5Left_);
}

void MainWindow::applyLabelPositions(int label4Left, int label5Left) {
    label4Left_ = label4Left;
    label5Left_ = label5Left;
    const int lb5 = widths_[2], lb6 = widths_[3];
    const int y = qMax(0, (panel7_->height() - labels_[0]->sizeHint().height()) / 2);
    labels_[0]->move(8, y);
    labels_[1]->move(lb5 + 8, y);
    labels_[2]->move(lb5 + lb6 + 8, y);
    labels_[3]->move(label4Left >= 0 ? label4Left : lb5 - 156, y);
    labels_[4]->move(label5Left >= 0 ? label5Left : lb5 + lb6 - 156, y);
}

bool MainWindow::storeGeometry(Settings& settings) const {
    const bool normal = isNormalWindowState();
    if (normal) {
        const QRect frame = frameGeometry();
        settings.form1 = {frame.x(), frame.y(), width(), height()};
    }
    settings.lb2 = widths_[0];
    settings.lb3 = widths_[1];
    settings.lb5 = widths_[2];
    settings.lb6 = widths_[3];
    return normal;
}

void MainWindow::setBoxNote(const QString& text) {
    if (boxNote_->text() != text) boxNote_->setText(text);
}

void MainWindow::showStatusNote(const QString& text, int milliseconds) { statusBar()->showMessage(text, milliseconds); }

bool MainWindow::isNormalWindowState() const {
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QListWidget* MainWindow::listBox(int n) const { return lists_[static_cast<size_t>(n - 1)]; }
QComboBox* MainWindow::comboBox(int n) const { return combos_[static_cast<size_t>(n - 1)]; }

void MainWindow::trigger(ui::Control control) { used(control); }

void MainWindow::endByExit() {
    exited_ = true;
    close();
    QCoreApplication::quit();
}

} // namespace velmora::gui
