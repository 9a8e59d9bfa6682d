/*
 * One dialog class serves four help windows, chosen by HelpKind; infoOf gives each its object
 * name, placement key and button panel width. The preferences, results and known-problems helps
 * show plain lines in an editable memo; the update help shows a coloured help text or, in its
 * place, one of three coloured example files, swapped by the panel's buttons. Each showing
 * restores the placement, applies the display font and colours from the settings and refills the
 * text; print hands the lines on show to the print set-up window, and done saves the placement.
 */
#include "gui/help/HelpWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include "core/help/HelpTexts.h"
#include "gui/output/PrintSetupWindow.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"
#include "gui/platform/TextFinder.h"
#include "gui/platform/WindowPlacement.h"

namespace velmora::gui {

namespace {

struct KindInfo {
    const char* objectName;
    WindowPlace place;
    int panelWidth;
};

// Update falls out of the switch to the last return, as does any value the switch does not name.
KindInfo infoOf(HelpKind kind) {
    switch (kind) {
    case HelpKind::Preferences: return {"TForm6", WindowPlace::PreferencesHelp, 89};
    case HelpKind::Results: return {"TForm7", WindowPlace::ResultsHelp, 97};
    case HelpKind::KnownProblems: return {"TForm8", WindowPlace::KnownProblemsHelp, 95};
    case HelpKind::Update: break;
    }
    return {"TForm9", WindowPlace::UpdateHelp, 98};
}

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The panel's fixed width is set before the buttons are made, so each button is that width
    // less the layout's 5-pixel margins on both sides.
    button->setFixedSize(parent->width() - 10, 25);
    // Not auto-default, so a button does not become the default merely by having focus.
    button->setAutoDefault(false);
    return button;
}

// Fills a rich-text box in one pass, each line in its own colour.
void fillColoured(QTextEdit& box, const std::vector<ColouredLine>& lines) {
    box.clear();
    QTextCursor cursor(box.document());
    // The edit block makes the whole fill a single undo step.
    cursor.beginEditBlock();
    bool first = true;
    for (const ColouredLine& line : lines) {
        QTextCharFormat format;
        format.setForeground(toQColor(line.colour));
        if (!first) cursor.insertBlock();
        cursor.insertText(qs(line.text), format);
        first = false;
    }
    cursor.endEditBlock();
    box.moveCursor(QTextCursor::Start);
}

// One line per text block, that is per paragraph; a paragraph the box wraps over several screen
// lines is still one line here.
std::vector<std::string> blocksOf(const QTextDocument& document) {
    std::vector<std::string> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) lines.push_back(ss(block.text()));
    return lines;
}

void colourBox(QWidget& box, const QColor& background, const QColor& text) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    box.setPalette(palette);
}

} // namespace

HelpWindow::HelpWindow(HelpKind kind, AppContext& context, PrintSetupWindow* printSetup, QWidget* parent)
    : QDialog(parent, Qt::Window), kind_(kind), context_(context), printSetup_(printSetup) {
    const KindInfo info = infoOf(kind);
    setObjectName(QString::fromLatin1(info.objectName));
    // Only the known-problems window is modal; the others leave the rest of the program usable
    // while open.
    setModal(kind == HelpKind::KnownProblems);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    if (kind == HelpKind::Update) {
        help_ = new QTextEdit(this);
        help_->setObjectName(QStringLiteral("RichEdit1"));
        help_->setReadOnly(true);
        help_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        help_->setLineWrapMode(QTextEdit::WidgetWidth);
        example_ = new QTextEdit(this);
        example_->setObjectName(QStringLiteral("RichEdit2"));
        example_->setReadOnly(true);
        example_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        example_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        example_->setLineWrapMode(QTextEdit::NoWrap);
        // The example box starts hidden; showExample swaps it in for the help box and restoreHelp
        // swaps back.
        example_->hide();
        layout->addWidget(help_, 1);
        layout->addWidget(example_, 1);
    } else {
        // The user may type into the memo; that changes only what is shown and printed.
        memo_ = new QPlainTextEdit(this);
        memo_->setObjectName(QStringLiteral("Memo1"));
        memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        layout->addWidget(memo_, 1);
    }

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(info.panelWidth);
    panel->setFont(arialFont(8));
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(5, 8, 5, 8);
    close_ = makeButton(QStringLiteral("Close"), QStringLiteral("Button1"), panel);
    printButton_ = makeButton(QStringLiteral("Print"), QStringLiteral("Button2"), panel);
    buttons->addWidget(close_);
    buttons->addWidget(printButton_);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(printButton_, &QPushButton::clicked, this, &HelpWindow::print);

    if (kind == HelpKind::Update) {
        restore_ = makeButton(QStringLiteral("Restore Help"), QStringLiteral("Button3"), panel);
        buttons->addWidget(restore_);
        connect(restore_, &QPushButton::clicked, this, &HelpWindow::restoreHelp);
        // The three example buttons are Button4 to Button6, after Close, Print and Restore Help.
        for (int which = 1; which <= 3; ++which) {
            QPushButton* example = makeButton(QStringLiteral("Example File %1").arg(which),
                                              QStringLiteral("Button%1").arg(which + 3), panel);
            buttons->addWidget(example);
            connect(example, &QPushButton::clicked, this, [this, which] { showExample(which); });
        }
        // Hints go to Button1, Button2 and on by position in kUpdateHelpButtonHints; a name with
        // no button is skipped.
        for (int i = 0; i < static_cast<int>(kUpdateHelpButtonHints.size()); ++i) {
            if (QPushButton* button = panel->findChild<QPushButton*>(QStringLiteral("Button%1").arg(i + 1)))
                button->setToolTip(QString::fromLatin1(kUpdateHelpButtonHints[static_cast<size_t>(i)]));
        }
    }
    buttons->addStretch(1);
    layout->addWidget(panel);

    // Close is the default button in the preferences help and the update help.
    if (kind == HelpKind::Preferences || kind == HelpKind::Update) close_->setDefault(true);
    // The default size; showEvent then restores any stored placement over it.
    resize(windowPlace(info.place).defaults.width, windowPlace(info.place).defaults.height);

    // Ctrl+F, F3 and Shift+F3 find in the text on show.
    new TextFinder(*this, [this]() -> QAbstractScrollArea* {
        if (memo_) return memo_;
        // The update help searches whichever of its two boxes is on show.
        return example_->isVisibleTo(this) ? static_cast<QAbstractScrollArea*>(example_) : help_;
    });
}

std::string HelpWindow::section() const { return windowPlace(infoOf(kind_).place).section; }

void HelpWindow::showEvent(QShowEvent* event) {
    const KindInfo info = infoOf(kind_);
    restoreWindowPlacement(*this, context_, info.place);
    applyAppearance();
    // Refilled at every showing, so anything typed into the memo is gone when the window opens
    // again.
    fill();
    QDialog::showEvent(event);
}

void HelpWindow::applyAppearance() {
    // Without settings, every option is taken as on (all '1's) and the Results colour is the
    // default one.
    const std::string options = context_.settings ? context_.settings->options : std::string(kOptionsLength, '1');
    const std::uint32_t results =
        context_.settings ? context_.settings->colour(Colour::Results) : colour::ResultsDefault;
    const QFont font = displayFont(options);
    const bool coloured = colouredChosen(options);
    if (memo_) {
        memo_->setFont(font);
        if (coloured)
            colourBox(*memo_, toQColor(results), toQColor(colour::Blue));
        else
            colourBox(*memo_, Qt::white, Qt::black);
    } else {
        // The update help keeps the Results colour in both modes.
        for (QTextEdit* box : {help_, example_}) {
            box->setFont(font);
            // Blue text on the Results colour when coloured is chosen, black text on the same
            // background otherwise.
            colourBox(*box, toQColor(results), coloured ? toQColor(colour::Blue) : QColor(Qt::black));
        }
    }
}

void HelpWindow::fill() {
    switch (kind_) {
    case HelpKind::Preferences: setWindowTitle(QString::fromLatin1(kPreferencesHelpTitle)); break;
    case HelpKind::Results: setWindowTitle(QString::fromLatin1(kResultHelpTitle)); break;
    case HelpKind::KnownProblems: setWindowTitle(QString::fromLatin1(kKnownProblemsTitle)); break;
    case HelpKind::Update: setWindowTitle(QString::fromLatin1(kUpdateHelpTitle)); break;
    }
    if (memo_) {
        std::vector<std::string> lines;
        switch (kind_) {
        case HelpKind::Preferences: lines = preferencesHelpText(); break;
        case HelpKind::Results: lines = resultHelpText(); break;
        // KnownProblems is the only other kind with a memo; Update never gets here, having none.
        default: lines = knownProblemsText(); break;
        }
        QStringList text;
        text.reserve(static_cast<qsizetype>(lines.size()));
        for (const std::string& line : lines) text << qs(line);
        // Joined with newlines, so each line given becomes one paragraph of the memo.
        memo_->setPlainText(text.join(QLatin1Char('\n')));
        memo_->moveCursor(QTextCursor::Start);
        return;
    }
    fillColoured(*help_, updateHelpText());
    example_->clear();
    // Leaves the help box on show and Restore Help disabled, whichever example was on show before.
    restoreHelp();
}

std::vector<std::string> HelpWindow::shownLines() const {
    if (memo_) return blocksOf(*memo_->document());
    const QTextEdit* box = example_->isVisibleTo(this) ? example_ : help_;
    return blocksOf(*box->document());
}

void HelpWindow::print() {
    if (kind_ == HelpKind::KnownProblems) {
        // The known-problems window refuses to print, telling the user why when a message box is
        // available.
        if (context_.boxes) context_.boxes->show(MessageKind::Information, kKnownProblemsPrintRefusal);
        return;
    }
    const std::vector<std::string> lines = shownLines();
    // The lines are announced before the print set-up window runs, and printed is emitted once it
    // returns.
    emit printTextReady(lines);
    if (printSetup_) printSetup_->run(lines);
    emit printed();
    // The print set-up window may have changed the orientation and the font.
    if (context_.ini && context_.settings) {
        std::string error;
        // A failed save is reported as a warning naming the settings file, when a message box is
        // available.
        if (!saveOptions(*context_.ini, *context_.settings, &error) && context_.boxes)
            context_.boxes->show(MessageKind::Warning, "The settings could not be saved in " +
                                                           context_.settings->settingsFile + ":\n" + error);
    }
}

void HelpWindow::restoreHelp() {
    // Does nothing outside the update help, which alone has the help box.
    if (!help_) return;
    help_->show();
    example_->hide();
    // Restore Help is enabled only while an example is on show.
    restore_->setEnabled(false);
}

void HelpWindow::showExample(int which) {
    if (!example_) return;
    restore_->setEnabled(true);
    help_->hide();
    example_->show();
    fillColoured(*example_, updateExampleText(which));
}

void HelpWindow::showBeside(QWidget* owner) {
    show();
    // Ties this window to the owner's top-level window so the window system keeps it above that
    // window; each handle is checked first because a widget may have none.
    if (owner && windowHandle() && owner->window()->windowHandle())
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape answers Close in every help window (the known-problems window, being
    // modal, has no other key to leave by).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void HelpWindow::done(int result) {
    // Saved before QDialog::done hides the window, and only while it is on show.
    if (isVisible()) saveWindowPlacement(*this, context_, infoOf(kind_).place);
    QDialog::done(result);
}

} // namespace velmora::gui
