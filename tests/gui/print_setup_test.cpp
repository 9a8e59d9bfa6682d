// The print set-up window: the warning for long texts, printing through the printer
// device, the PDF file offered without a printer, and what closing stores.

#include <QFile>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "GuiTestBase.h"
#include "gui/output/PrintSetupWindow.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}
} // namespace

class PrintSetupTest : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the boundary: the warning appears only when the line count is strictly above
    // the stored threshold, so 200 of 200 stays quiet while 11 of 10 warns.
    void warningFollowsTheLineThreshold_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("warned");
        QTest::newRow("150 of 200") << 150 << 200 << false;
        QTest::newRow("200 of 200") << 200 << 200 << false;
        QTest::newRow("250 of 200") << 250 << 200 << true;
        QTest::newRow("11 of 10") << 11 << 10 << true;
    }
    // With a warning the window is expected to be 318 pixels tall and to show the memo; without
    // one it stays 200 tall and the memo is hidden.
    void warningFollowsTheLineThreshold() {
        QFETCH(int, lines);
        QFETCH(int, threshold);
        QFETCH(bool, warned);
        GuiFixture f;
        // The threshold goes into the fixture settings before the window is built, since the
        // window is given the context that holds them.
        f.settings.printLines = threshold;
        PrintSetupWindow window(f.context);
        // The text is set before show(), because the height and memo visibility are checked right
        // after the window appears.
        window.setPrintText(numberedLines(lines));
        window.show();
        auto* memo = control<QPlainTextEdit>(&window, "Memo1");
        QCOMPARE(window.height(), warned ? 318 : 200);
        QCOMPARE(memo->isVisible(), warned);
        QVERIFY(!control<QPushButton>(&window, "Button3")->isVisible());
        if (warned) {
            // The count in the message is the number of lines given, for example 250 in the "250
            // of 200" row.
            const QString expected =
                QStringLiteral("PLEASE NOTE:\n\nThe main search window has %1 lines of output to be "
                               "printed.\n\nThis may take some time to complete.\n\nIf the output is very "
                               "large, you may wish to change some settings on the main window.")
                    .arg(lines);
            QCOMPARE(memo->toPlainText(), expected);
        }
        window.close();
    }

    // Both options off are expected to select RadioButton2 and RadioButton6, and the stored FORM4
    // place and width are applied.
    void opensWithTheStoredChoicesAndPlace() {
        GuiFixture f;
        f.settings.setOption(Option::Landscape, false);
        f.settings.setOption(Option::Courier, false);
        f.store("FORM4", "Left", 120);
        f.store("FORM4", "Top", 90);
        f.store("FORM4", "Width", 600);
        f.store("FORM4", "Height", 999);
        PrintSetupWindow window(f.context);
        window.setPrintText(numberedLines(3));
        window.show();
        QVERIFY(control<QRadioButton>(&window, "RadioButton2")->isChecked());
        QVERIFY(control<QRadioButton>(&window, "RadioButton6")->isChecked());
        QCOMPARE(window.pos(), QPoint(120, 90));
        QCOMPARE(window.size(), QSize(600, 200)); // the stored height gives way to the window's own
        window.close();
    }

    // Each printed line is the source line after three spaces, so an empty line becomes three
    // spaces alone, and a line of one space comes first; {"Title", "", "Row two"} thus gives four
    // lines.
    void printSendsEveryLineAfterThreeBlanks() {
        GuiFixture f;
        PrintSetupWindow window(f.context);
        window.setPrintText({"Title", "", "Row two"});
        window.show();
        control<QRadioButton>(&window, "RadioButton2")->setChecked(true); // Portrait
        control<QRadioButton>(&window, "RadioButton6")->setChecked(true); // Arial
        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);
        QCOMPARE(f.printer.jobs.size(), size_t(1));
        const PrintJob& job = f.printer.jobs[0];
        QVERIFY(job.ended);
        QCOMPARE(job.orientation, Orientation::Portrait);
        QCOMPARE(job.font.family, std::string("Arial"));
        // Ten points is expected even though the test never chose a size.
        QCOMPARE(job.font.pointSize, 10);
        QCOMPARE(job.lines, (std::vector<std::string>{" ", "   Title", "   ", "   Row two"}));
        QVERIFY(window.isVisible()); // the same text can be printed again
        QVERIFY(!control<QPushButton>(&window, "Button3")->isVisible());
        QVERIFY(f.boxes.shown.empty());
        window.close();
    }

    void aFailingPrinterIsReported() {
        GuiFixture f;
        // failBegin makes the fake printer's start fail; the window is expected to report this in
        // one message box that mentions the printer being switched off.
        f.printer.failBegin = true;
        PrintSetupWindow window(f.context);
        window.setPrintText({"x"});
        window.show();
        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);
        QCOMPARE(f.boxes.shown.size(), size_t(1));
        QVERIFY(f.boxes.shown[0].text.find("the printer is switched off") != std::string::npos);
        window.close();
    }

    // With no printer installed, the first box is a Yes/No offer, and with no answers queued the
    // offer is taken.
    void withoutAPrinterAPdfFileIsOffered() {
        GuiFixture f;
        f.printer.installed = false;
        f.pdfPath = "/tmp/out.pdf";
        PrintSetupWindow window(f.context);
        window.setPrintText({"a", "b"});
        window.show();
        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);
        QCOMPARE(f.boxes.shown.size(), size_t(2));
        QCOMPARE(f.boxes.shown[0].buttons, Buttons::YesNo);
        QVERIFY(f.boxes.shown[0].text.find("No printer is installed") != std::string::npos);
        // The path asked for comes from f.pdfPath; the PDF job gets the same spaced lines, a
        // second box names the file, and the real printer gets nothing.
        QCOMPARE(f.pdfRequests, std::vector<std::string>{"/tmp/out.pdf"});
        QCOMPARE(f.pdfPrinter.jobs.size(), size_t(1));
        QCOMPARE(f.pdfPrinter.jobs[0].lines, (std::vector<std::string>{" ", "   a", "   b"}));
        QVERIFY(f.boxes.shown[1].text.find("/tmp/out.pdf") != std::string::npos);
        QVERIFY(f.printer.jobs.empty());

        // Declined: nothing printed, and the user was told why.
        f.boxes.shown.clear();
        // Queuing No declines the offer, so only the offer box appears and the PDF printer still
        // holds its single earlier job.
        f.boxes.answers = {Button::No};
        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);
        QCOMPARE(f.boxes.shown.size(), size_t(1));
        QCOMPARE(f.pdfPrinter.jobs.size(), size_t(1));
        window.close();
    }

    void cancelPrintAsksAndAbortsNothingWhenIdle() {
        GuiFixture f;
        PrintSetupWindow window(f.context);
        window.setPrintText({"a"});
        window.show();
        // Even with no print running, cancelPrint shows the cancel prompt as one box with a lone
        // Cancel button.
        window.cancelPrint();
        QCOMPARE(f.boxes.shown.size(), size_t(1));
        QCOMPARE(f.boxes.shown[0].text, std::string("Press cancel to abort printing"));
        QCOMPARE(f.boxes.shown[0].buttons, Buttons::Cancel);
        window.close();
    }

    void closeStoresTheChoicesAndTheTitleBarDoesNot() {
        GuiFixture f;
        {
            PrintSetupWindow window(f.context);
            window.setPrintText({"a"});
            window.show();
            window.move(40, 50);
            control<QRadioButton>(&window, "RadioButton2")->setChecked(true);
            control<QRadioButton>(&window, "RadioButton6")->setChecked(true);
            window.close(); // the title-bar close box
            QVERIFY(!window.isVisible());
            // The settings still hold Landscape and Courier, so the title-bar close left the
            // options alone while the place and the 200 height were stored.
            QVERIFY(f.settings.option(Option::Landscape));
            QVERIFY(f.settings.courier());
            QCOMPARE(f.stored("FORM4", "Left"), 40);
            QCOMPARE(f.stored("FORM4", "Top"), 50);
            QCOMPARE(f.stored("FORM4", "Height"), 200);

            window.show();
            // RadioButton1 being checked again shows that show() reloads the options from the
            // settings, dropping the unsaved Portrait choice.
            QVERIFY(control<QRadioButton>(&window, "RadioButton1")->isChecked()); // choices reloaded
            control<QRadioButton>(&window, "RadioButton2")->setChecked(true);
            control<QRadioButton>(&window, "RadioButton6")->setChecked(true);
            // Button1 both closes and stores the choices, so Landscape and Courier now read false,
            // and closedByButton tells this path apart from the title bar.
            QTest::mouseClick(control<QPushButton>(&window, "Button1"), Qt::LeftButton);
            QVERIFY(!window.isVisible());
            QVERIFY(window.closedByButton());
            QVERIFY(!f.settings.option(Option::Landscape));
            QVERIFY(!f.settings.courier());
        }
        {
            // Escape answers Close.
            PrintSetupWindow window(f.context);
            window.setPrintText({"a"});
            window.show();
            // The previous block left Courier off, so only storing RadioButton5 on Escape can turn
            // courier back on.
            control<QRadioButton>(&window, "RadioButton5")->setChecked(true);
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
            QVERIFY(f.settings.courier());
        }
    }

    void runIsModalAndReturnsOnClose() {
        GuiFixture f;
        PrintSetupWindow window(f.context);
        // The callback runs while run() is blocked on the modal window named TForm4; Button2
        // prints once and Button1 closes, which lets run() return so the job can be checked.
        whenModal([](QWidget* modal) {
            QVERIFY(modal && modal->objectName() == QLatin1String("TForm4"));
            control<QPushButton>(modal, "Button2")->click();
            control<QPushButton>(modal, "Button1")->click();
        });
        // run() is handed the lines itself, so no setPrintText call is made here.
        window.run({"only line"});
        QCOMPARE(f.printer.jobs.size(), size_t(1));
        QCOMPARE(f.printer.jobs[0].lines.back(), std::string("   only line"));
    }

    void longLinesContinueOnTheNextLine() {
        const QFont font = courierFont(10);
        const QFontMetricsF metrics(font);
        // The width is three and a half times ten Courier x's, about 35 characters, so every
        // sample line must split into several pieces.
        const qreal width = metrics.horizontalAdvance(QStringLiteral("xxxxxxxxxx")) * 3.5;
        const QString flag = QString::fromUtf8("\xF0\x9F\x8F\x81"); // a character outside the BMP
        for (const QString& line : {QString(200, QLatin1Char('x')), QStringLiteral("R\u00e4ikk\u00f6nen ").repeated(20),
                                    (QStringLiteral("ab") + flag).repeated(40), flag.repeated(60)}) {
            // Joining the pieces must give the line back unchanged, and no piece may end on a high
            // surrogate, so a character outside the BMP is never cut in half.
            const QStringList pieces = wrapToWidth(line, metrics, width);
            QVERIFY(pieces.size() > 1);
            QCOMPARE(pieces.join(QString()), line);
            qsizetype at = 0;
            for (const QString& piece : pieces) {
                at += piece.size();
                QVERIFY(!piece.back().isHighSurrogate());
                QVERIFY(metrics.horizontalAdvance(piece) <= width);
                // Each piece but the last is as long as the page allows.
                const qsizetype next = at < line.size() && line.at(at).isHighSurrogate() ? 2 : 1;
                if (at < line.size()) QVERIFY(metrics.horizontalAdvance(piece + line.mid(at, next)) > width);
            }
        }
        // An empty line gives one empty piece rather than none, so a blank line still takes a
        // printed line.
        QCOMPARE(wrapToWidth(QString(), metrics, width), QStringList{QString()});
        // However narrow the page, every piece holds a character.
        const QStringList narrow = wrapToWidth(QStringLiteral("ab") + flag, metrics, 1);
        QCOMPARE(narrow, (QStringList{QStringLiteral("a"), QStringLiteral("b"), flag}));
        QCOMPARE(wrapToWidth(flag, metrics, 1), QStringList{flag});
    }

    // Writes through the real Qt device to a temporary PDF: 150 short lines plus one 400-character
    // line must fill at least two pages, and the file must be over 1000 bytes.
    void thePdfDeviceBreaksPages() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("out.pdf")).toStdString();
        QtPrinter printer(path);
        QVERIFY(printer.available());
        std::string error;
        // QVERIFY2 shows the error text that begin fills in if the start fails.
        QVERIFY2(printer.begin(Orientation::Portrait, PrintFont{"Courier New", 10}, &error), error.c_str());
        for (int i = 0; i < 150; ++i) printer.printLine("   line " + std::to_string(i));
        printer.printLine(std::string(400, 'w'));
        QVERIFY(printer.end());
        QVERIFY(printer.pagesPrinted() >= 2);
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.size() > 1000);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(PrintSetupTest)
#include "print_setup_test.moc"
