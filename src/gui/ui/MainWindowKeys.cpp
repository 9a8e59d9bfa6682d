/*
 * Routes keys and double clicks from the main window's combo boxes, panel buttons, list boxes and
 * text boxes to the binding, through one event filter that the constructor installs on each of
 * them. A second filter, CompletionEnter, watches the whole application so that Enter reaches
 * boxEnter while a box's completion popup is open. boxEnter turns typed or highlighted text into
 * an entry index and reports it through boxChosen. Result-box lines go to resultLineUsed, and its
 * answer decides whether the key or click is consumed. The constructor also keeps the two result
 * boxes and builds a TextFinder that searches whichever text box is visible.
 */
#include "gui/ui/MainWindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>
#include <vector>

#include "core/ui/Completion.h"
#include "gui/platform/AppContext.h"
#include "gui/platform/QtPlatform.h"
#include "gui/platform/TextFinder.h"
#include "gui/ui/MainWindow.h"
#include "gui/ui/MainWindowBinding.h"

namespace velmora::gui {

namespace {

// Only Return or keypad Enter with no Ctrl, Alt or Shift held counts, so Shift+Enter or Ctrl+Enter
// falls through to the widget's own handling.
bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

// Matches the platform's Copy binding through QKeySequence::Copy rather than a fixed Ctrl+C, so
// other bindings for Copy count as well.
bool isCopy(const QKeyEvent* key) { return key->matches(QKeySequence::Copy); }

// The selected text of a text box; empty without a selection.
QString selectionOf(QObject* box) {
    auto* textBox = qobject_cast<QPlainTextEdit*>(box);
    // Only plain text edits are treated as having a selection; any other object yields empty,
    // which copySelection reads as nothing to copy.
    if (!textBox) return {};
    QString text = textBox->textCursor().selectedText();
    // Lines come as paragraph separators.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

// Its filter passes every event on except Enter while one of boxes 1 to 5 shows its completion
// popup and the event is aimed at that popup or at the box's text field; boxEnter's result then
// decides whether the key is consumed.
class MainWindowKeys::CompletionEnter : public QObject {
public:
    explicit CompletionEnter(MainWindowKeys& keys) : QObject(&keys), keys_(keys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event))) return false;
        // Boxes 1 to 5; a missing box, or one without a completer or an open popup, is skipped.
        for (int n = 1; n <= 5; ++n) {
            QComboBox* box = keys_.window_.comboBox(n);
            QCompleter* completer = box ? box->completer() : nullptr;
            if (!completer || !completer->popup()->isVisible()) continue;
            if (watched == completer->popup() || watched == box->lineEdit()) return keys_.boxEnter(n);
        }
        return false;
    }

private:
    MainWindowKeys& keys_;
};

MainWindowKeys::MainWindowKeys(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("MainWindowKeys"));
    for (int n = 1; n <= 5; ++n) {
        QComboBox* box = window.comboBox(n);
        // Boxes without a line edit get no filter, so Enter there keeps Qt's default behaviour.
        if (!box || !box->lineEdit()) continue;
        // The box itself holds the focus and hands keys on to its text box.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    // Enter on an open completion list goes to the list; the program-wide filter sees it
    // before the list's own filters do.
    qApp->installEventFilter(new CompletionEnter(*this));
    // Enter-as-click applies only to buttons inside the Panel4 widget; if that panel is not found,
    // no button gets it.
    if (QWidget* panel = window.findChild<QWidget*>(QStringLiteral("Panel4")))
        for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) button->installEventFilter(this);
    // List boxes 2 to 7 get the filter so that Enter on a row can act like the mouse on that row.
    for (int n = 2; n <= 7; ++n) window.listBox(n)->installEventFilter(this);

    QPlainTextEdit* memo1 = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QPlainTextEdit* memo2 = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    QPlainTextEdit* rich = window.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
    for (QObject* box : std::initializer_list<QObject*>{memo1, memo2, rich})
        if (box) box->installEventFilter(this);
    // The result boxes: a text cursor the keys move (to a race's header line), and the
    // double clicks on their text.
    memo2_ = memo2;
    rich_ = rich;
    // The result boxes can be selected by mouse and keyboard but not edited; keyboard selection
    // gives them a text cursor that the arrow keys move.
    const Qt::TextInteractionFlags resultKeys = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (memo2) {
        memo2->setTextInteractionFlags(resultKeys);
        // Mouse events arrive at the viewport, not at the text edit itself, so the double-click
        // filter is installed on the viewport.
        memo2->viewport()->installEventFilter(this);
    }
    if (rich) {
        rich->setTextInteractionFlags(resultKeys);
        rich->viewport()->installEventFilter(this);
    }
    // The callback picks the target on each search: the first visible box of rich, memo2 and
    // memo1, in that order, or null when none is visible.
    finder_ = new TextFinder(window, [memo1, memo2, rich]() -> QAbstractScrollArea* {
        for (QAbstractScrollArea* box : std::initializer_list<QAbstractScrollArea*>{rich, memo2, memo1})
            if (box && box->isVisible()) return box;
        return nullptr;
    });
}

// Returns false only when the box or the binding is missing; otherwise it returns true even when
// nothing matched, so Enter is always consumed.
bool MainWindowKeys::boxEnter(int n) {
    QComboBox* box = window_.comboBox(n);
    MainWindowBinding* binding = window_.binding();
    if (!box || !binding) return false;
    const QString typed = box->lineEdit()->text();
    // The entry the text names in full, in its own capitals first.
    auto named = [box](const QString& text) {
        int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) index = box->findText(text, Qt::MatchFixedString);
        return index;
    };
    int index = -1;
    QAbstractItemView* popup = box->completer() ? box->completer()->popup() : nullptr;
    if (popup && popup->isVisible()) {
        // The row the user highlighted, else the entry the text names, else the first
        // completion shown.
        const QModelIndexList highlighted = popup->selectionModel()->selectedIndexes();
        // The popup's rows come from the completer's list, not from the box, so a row number is
        // not a box index; the row's text is looked up in the box instead.
        if (!highlighted.isEmpty()) index = named(highlighted.front().data().toString());
        if (index < 0) index = named(typed);
        if (index < 0 && popup->model() && popup->model()->rowCount() > 0)
            index = named(popup->model()->index(0, 0).data().toString());
        popup->hide();
    } else {
        index = named(typed);
        // Blank or whitespace-only text is never passed to completionsFor, so the index stays -1.
        if (index < 0 && !typed.trimmed().isEmpty()) {
            std::vector<std::string> entries;
            entries.reserve(static_cast<size_t>(box->count()));
            for (int i = 0; i < box->count(); ++i) entries.push_back(ss(box->itemText(i)));
            // completionsFor gets the text of every entry and the typed text; its first result is
            // used as the box index.
            const std::vector<int> offered = ui::completionsFor(entries, ss(typed));
            if (!offered.empty()) index = offered.front();
        }
    }
    if (index < 0) return true; // nothing to accept: the status area says so
    box->setCurrentIndex(index);
    // Replaces partial typing with the entry's full text before boxChosen runs, so the box already
    // shows the chosen entry.
    box->lineEdit()->setText(box->itemText(index));
    binding->boxChosen(n, index);
    return true;
}

// With onlyAsk set, it only reports whether there is a selection; this is the test the
// ShortcutOverride step needs.
bool MainWindowKeys::copySelection(QObject* box, bool onlyAsk) {
    const QString text = selectionOf(box);
    if (text.isEmpty()) return false;
    if (onlyAsk) return true;
    AppContext* context = window_.services().context;
    if (context && context->clipboard) context->clipboard->setText(ss(text));
    window_.showStatusNote(QStringLiteral("The selected text was copied to the clipboard."), 4000);
    return true;
}

bool MainWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        int line = -1;
        // blockNumber counts paragraphs from 0, so line is the 0-based paragraph under the
        // pointer.
        if (memo2_ && watched == memo2_->viewport()) line = memo2_->cursorForPosition(at).blockNumber();
        if (rich_ && watched == rich_->viewport()) line = rich_->cursorForPosition(at).blockNumber();
        // Any other line keeps the double click's word selection.
        if (line >= 0 && window_.binding()) return window_.binding()->resultLineUsed(line);
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    // Ctrl+C over a selection: the text box copies it instead of the page.
    if (isCopy(key) && qobject_cast<QPlainTextEdit*>(watched)) {
        // Qt sends ShortcutOverride before any shortcut fires; accepting it when text is selected
        // keeps the window's Copy shortcut from taking the key, so the KeyPress that follows
        // copies the selection; returning false lets the page's Copy run.
        if (event->type() == QEvent::ShortcutOverride) {
            if (!copySelection(watched, true)) return false;
            event->accept();
            return true;
        }
        return copySelection(watched, false);
    }
    // Past this point only plain Enter key presses are handled; everything else gets the default
    // handling.
    if (event->type() != QEvent::KeyPress || !isEnter(key)) return QObject::eventFilter(watched, event);

    for (int n = 1; n <= 5; ++n) {
        QComboBox* box = window_.comboBox(n);
        if (!box || !box->lineEdit()) continue;
        const QCompleter* completer = box->completer();
        if (watched == box || watched == box->lineEdit() || (completer && watched == completer->popup()))
            return boxEnter(n);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
        // A disabled button still swallows Enter, because true is returned either way.
        if (button->isEnabled()) button->animateClick();
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(watched)) {
        MainWindowBinding* binding = window_.binding();
        const int row = list->currentRow();
        // With no current row, or no binding, Enter is consumed and does nothing.
        if (!binding || row < 0) return true;
        for (int n = 2; n <= 7; ++n) {
            if (window_.listBox(n) != list) continue;
            // List 4 reacts to a click and the other lists to a double click, so Enter copies the
            // mouse action for each list.
            if (n == 4)
                binding->listClicked(n, row);
            else
                binding->listDoubleClicked(n, row);
        }
        return true;
    }
    if ((memo2_ && watched == memo2_) || (rich_ && watched == rich_)) {
        const int line = watched == memo2_ ? memo2_->textCursor().blockNumber() : rich_->textCursor().blockNumber();
        // When the binding reports that the line is not a race header, the key falls through to
        // the default handling.
        if (window_.binding() && window_.binding()->resultLineUsed(line)) return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora::gui
