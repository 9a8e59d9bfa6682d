// The program's message boxes on Qt: the text is shown as written.

#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "GuiTestBase.h"
#include "gui/platform/QtPlatform.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // A file name that looks like markup is shown letter for letter: it neither turns into
    // bold text or a link nor loses its angle brackets.
    void fileNamesAreShownAsPlainText() {
        const std::string text = "The file /home/<b>me</b>/<a href=\"x\">update.txt</a> cannot be read.";
        QtMessageBoxes boxes;
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            format = box->textFormat();
            for (auto* label : box->findChildren<QLabel*>())
                if (label->text().contains(QStringLiteral("update.txt"))) {
                    shown = label->text();
                    QCOMPARE(label->textFormat(), Qt::PlainText);
                }
            box->accept();
        });
        boxes.show(MessageKind::Warning, text, Buttons::Ok);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, QString::fromStdString(text));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
