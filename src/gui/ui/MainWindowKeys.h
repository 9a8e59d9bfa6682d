#pragma once
// The main window's keyboard paths beyond what its controls give by themselves:
// - Enter in a typing box accepts the completion on show (or the entry the text
//   names) and runs the box's change handling, as choosing the entry with the mouse;
// - Enter on a focused button of the control panel presses it, as Space does;
// - Enter on a row of the win tables or championship tables does what the row's
//   double click (for the engine list, click) does;
// - Ctrl+C in the opening text or a result box with text selected copies the
//   selection; without a selection Ctrl+C copies the page as the Copy command does;
// - Ctrl+F, F3 and Shift+F3 find text in the opening text and the result boxes;
// - Enter on a race's header line of a result box (the line of its text cursor, which
//   the arrow keys move), or a double click on it, opens the race's classification.

#include <QObject>

#include <array>

class QPlainTextEdit;

namespace velmora::gui {

class MainWindow;
class TextFinder;

class MainWindowKeys : public QObject {
    Q_OBJECT
public:
    explicit MainWindowKeys(MainWindow& window);

    TextFinder* finder() const { return finder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the whole program for Enter while a typing box's completion list is open:
    // the list's own handling (the completer's) would otherwise see the key first.
    class CompletionEnter;
    friend class CompletionEnter;
    bool boxEnter(int box);
    bool copySelection(QObject* box, bool onlyAsk);

    MainWindow& window_;
    TextFinder* finder_ = nullptr;
    QPlainTextEdit* memo2_ = nullptr;
    QPlainTextEdit* rich_ = nullptr;
};

} // namespace velmora::gui
