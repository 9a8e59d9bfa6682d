/*
 * Gives a window a find bar for whichever text box the target callback returns. The constructor
 * builds the hidden bar as a child of the window and attaches the Ctrl+F, F3 and Shift+F3
 * shortcuts to the window; open asks the callback for the box, moves the event filter onto it and
 * places the bar over its viewport. Typing searches as the user types, from the start of the
 * current selection, while Enter and F3 search on from it. One event filter serves both the line
 * edit (Escape, Enter) and the box (keeping the bar placed, hiding it with the box).
 */
#include "gui/platform/TextFinder.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace velmora::gui {

namespace {

// QPlainTextEdit and QTextEdit find alike but share no base that does.
template <typename Box>
bool findIn(Box& box, const QString& text, bool backward, bool fromSelectionStart) {
    QTextDocument::FindFlags flags;
    if (backward) flags |= QTextDocument::FindBackward;
    // Kept to be put back when both passes fail, so a miss leaves the box where the search began.
    QTextCursor cursor = box.textCursor();
    // Typing more of the word keeps the match where it starts.
    if (fromSelectionStart && cursor.hasSelection()) {
        // With "ab" selected at 10 to 12, typing "abc" searches again from 10, so the match grows
        // in place instead of jumping to the next "abc".
        const int start = cursor.selectionStart();
        cursor.clearSelection();
        cursor.setPosition(start);
        box.setTextCursor(cursor);
    }
    if (box.find(text, flags)) return true;
    // Round from the other end.
    QTextCursor wrap = box.textCursor();
    // The second pass starts at the document's start going forward, or its end going backward.
    wrap.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    box.setTextCursor(wrap);
    if (box.find(text, flags)) return true;
    box.setTextCursor(cursor);
    return false;
}

} // namespace

TextFinder::TextFinder(QWidget& window, std::function<QAbstractScrollArea*()> target)
    : QObject(&window), window_(window), target_(std::move(target)) {
    setObjectName(QStringLiteral("TextFinder"));
    // A child of the window, not of the box, so it floats over the box; place therefore works in
    // window coordinates.
    bar_ = new QFrame(&window);
    bar_->setObjectName(QStringLiteral("FindBar"));
    bar_->setFrameShape(QFrame::StyledPanel);
    bar_->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(6, 3, 3, 3);
    row->setSpacing(4);
    row->addWidget(new QLabel(QStringLiteral("Find:"), bar_));
    text_ = new QLineEdit(bar_);
    text_->setObjectName(QStringLiteral("FindText"));
    text_->setMinimumWidth(180);
    text_->setToolTip(QStringLiteral("Enter or F3: next match; Shift+Enter or Shift+F3: previous; Escape: close"));
    row->addWidget(text_);
    status_ = new QLabel(bar_);
    status_->setObjectName(QStringLiteral("FindStatus"));
    row->addWidget(status_);
    auto* closeButton = new QToolButton(bar_);
    closeButton->setObjectName(QStringLiteral("FindClose"));
    closeButton->setText(QStringLiteral("x"));
    closeButton->setAutoRaise(true);
    closeButton->setToolTip(QStringLiteral("Close (Escape)"));
    row->addWidget(closeButton);
    bar_->hide();
    // Sees Escape and Enter before the line edit handles them.
    text_->installEventFilter(this);

    connect(closeButton, &QToolButton::clicked, this, &TextFinder::close);
    // textEdited comes only from the user's typing, not from selectAll in open, so opening the bar
    // does not search.
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& text) {
        QAbstractScrollArea* box = box_.data();
        if (!box) return;
        status_->clear();
        if (text.isEmpty()) return;
        if (!findFrom(box, text, false, true)) status_->setText(QStringLiteral("No match"));
    });

    // Parented to the window, so the shortcuts work wherever the focus is in it.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &window);
    find->setObjectName(QStringLiteral("FindShortcut"));
    connect(find, &QShortcut::activated, this, &TextFinder::open);
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), &window);
    next->setObjectName(QStringLiteral("FindNextShortcut"));
    connect(next, &QShortcut::activated, this, [this] { findNext(false); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), &window);
    previous->setObjectName(QStringLiteral("FindPreviousShortcut"));
    connect(previous, &QShortcut::activated, this, [this] { findNext(true); });
}

bool TextFinder::isOpen() const { return bar_->isVisible(); }

void TextFinder::open() {
    QAbstractScrollArea* box = target_ ? target_() : nullptr;
    if (!box) return;
    // Only the current box is watched; the old one's resizes and hiding no longer move or hide the
    // bar.
    if (box_ != box) {
        if (box_) box_->removeEventFilter(this);
        box_ = box;
        box->installEventFilter(this);
    }
    status_->clear();
    place();
    bar_->show();
    bar_->raise();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

void TextFinder::close() {
    if (!bar_->isVisible()) return;
    bar_->hide();
    if (box_) box_->setFocus(Qt::OtherFocusReason);
}

void TextFinder::findNext(bool backward) {
    QAbstractScrollArea* box = target_ ? target_() : nullptr;
    if (!box) return;
    // An empty field, or a box other than the one the bar was opened on, opens the bar on the
    // current box instead of searching.
    if (text_->text().isEmpty() || box != box_) {
        open();
        return;
    }
    status_->clear();
    if (!findFrom(box, text_->text(), backward, false)) status_->setText(QStringLiteral("No match"));
}

bool TextFinder::findFrom(QAbstractScrollArea* box, const QString& text, bool backward, bool fromSelectionStart) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return findIn(*plain, text, backward, fromSelectionStart);
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return findIn(*rich, text, backward, fromSelectionStart);
    // Any other kind of scroll area never matches.
    return false;
}

void TextFinder::place() {
    if (!box_) return;
    bar_->adjustSize();
    const QWidget* viewport = box_->viewport();
    const QPoint topRight = viewport->mapTo(&window_, QPoint(viewport->width(), 0));
    // With the viewport's right edge at x 500 in the window and a bar 260 wide, the bar goes to x
    // 236, 4 in from the edge and 4 below the top; qMax keeps it inside the window's left edge.
    bar_->move(qMax(0, topRight.x() - bar_->width() - 4), topRight.y() + 4);
}

bool TextFinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            findNext(key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    if (watched == box_ && bar_->isVisible()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) place();
        // The bar is not shown again when the box comes back.
        if (event->type() == QEvent::Hide) bar_->hide();
    }
    // Nothing else is consumed, so the box and the line edit still get their own events.
    return QObject::eventFilter(watched, event);
}

} // namespace velmora::gui
