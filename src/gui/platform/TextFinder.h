#pragma once
// Finding text in the text box on show: Ctrl+F opens a small find bar over the top
// right corner of the box, Enter and F3 go to the next match, Shift+Enter and Shift+F3
// to the previous one (wrapping round at either end), Escape closes the bar and gives
// the box back the keyboard. Used by the main window (opening text and result boxes)
// and the help windows.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractScrollArea;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace velmora::gui {

class TextFinder : public QObject {
    Q_OBJECT
public:
    // `target` names the text box on show (a QPlainTextEdit or QTextEdit), or null
    // when none is.
    TextFinder(QWidget& window, std::function<QAbstractScrollArea*()> target);

    void open();                  // Ctrl+F
    void findNext(bool backward); // F3, Shift+F3
    void close();                 // Escape
    bool isOpen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool findFrom(QAbstractScrollArea* box, const QString& text, bool backward, bool fromSelectionStart);
    void place();

    QWidget& window_;
    std::function<QAbstractScrollArea*()> target_;
    QFrame* bar_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLabel* status_ = nullptr;
    QPointer<QAbstractScrollArea> box_;
};

} // namespace velmora::gui
