// The four help windows: their texts, looks, stored place and size, printing through the
// print set-up window, the update help's examples and the known-problems refusal.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "GuiTestBase.h"
#include "core/help/HelpTexts.h"
#include "gui/help/HelpWindow.h"
#include "gui/output/PrintSetupWindow.h"
#include "gui/platform/Fonts.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {
// Builds the exact string a memo shows from a line vector: lines joined by '\n' with no trailing
// newline, so the comparison with toPlainText() is exact. An empty vector gives an empty string.
QString joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const auto& line : lines) list << QString::fromStdString(line);
    return list.join(QLatin1Char('\n'));
}
} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    // One row for each help kind that shows its text in Memo1, with the object name, title and
    // joined text it must have. The kind goes through an int column and is cast back with
    // HelpKind(kind). The update help has no row because it uses the RichEdit1/RichEdit2 pair
    // instead of Memo1.
    void memoWindowsShowTheirTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("preferences") << int(HelpKind::Preferences) << "TForm6"
                                     << "Preferences Help" << joined(preferencesHelpText());
        QTest::newRow("results") << int(HelpKind::Results) << "TForm7"
                                 << "Velmora : Search Result Help" << joined(resultHelpText());
        QTest::newRow("known problems") << int(HelpKind::KnownProblems) << "TForm8"
                                        << "Velmora : Current Bugs" << joined(knownProblemsText());
    }
    // The close and show in the middle check that showing the window writes the text again, not
    // just building it. The memo is editable, so without that rewrite the typed "typed" would
    // still be there on the second showing.
    void memoWindowsShowTheirTexts() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        GuiFixture f;
        HelpWindow window(HelpKind(kind), f.context, nullptr);
        window.show();
        QCOMPARE(window.objectName(), name);
        QCOMPARE(window.windowTitle(), title);
        auto* memo = control<QPlainTextEdit>(&window, "Memo1");
        QCOMPARE(memo->toPlainText(), text);
        QVERIFY(!memo->isReadOnly());
        // Typed changes last only until the next showing.
        memo->setPlainText(QStringLiteral("typed"));
        window.close();
        window.show();
        QCOMPARE(memo->toPlainText(), text);
        window.close();
    }

    // The same two windows are shown twice with different options, so the test checks that font
    // and colours are applied again on every show, not only when the window is built. In the first
    // pass, Courier off and PlainText off must give Arial 10, with the background taken from
    // colours[0] and the text blue.
    void appearanceFollowsTheOptions() {
        GuiFixture f;
        f.settings.setOption(Option::Courier, false);   // Arial
        f.settings.setOption(Option::PlainText, false); // coloured
        // The assertion below reads this value low byte first: red 0xFF (255), green 0xFF (255),
        // blue 0xCF (207), giving QColor(255, 255, 207).
        f.settings.colours[0] = 0x00CFFFFFu;
        HelpWindow memoWindow(HelpKind::Results, f.context, nullptr);
        HelpWindow updateWindow(HelpKind::Update, f.context, nullptr);
        memoWindow.show();
        updateWindow.show();
        auto* memo = control<QPlainTextEdit>(&memoWindow, "Memo1");
        QCOMPARE(memo->font().family(), QStringLiteral("Arial"));
        QCOMPARE(memo->font().pointSize(), 10);
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(255, 255, 207));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(0, 0, 255));
        memoWindow.close();
        updateWindow.close();

        // The options change while both windows are closed, so the next show must pick up Courier
        // New with a white background and black text.
        f.settings.setOption(Option::Courier, true);
        f.settings.setOption(Option::PlainText, true); // plain
        memoWindow.show();
        updateWindow.show();
        QCOMPARE(memo->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::black));
        // Only the text colour of the update help follows the plain option. Its background stays
        // the colours[0] value from the first pass.
        auto* help = control<QTextEdit>(&updateWindow, "RichEdit1");
        QCOMPARE(help->palette().color(QPalette::Base), QColor(255, 255, 207)); // the update help keeps it
        QCOMPARE(help->palette().color(QPalette::Text), QColor(Qt::black));
        memoWindow.close();
        updateWindow.close();
    }

    // With nothing stored, the preferences help opens at (8, 8) with size 860x400. Closing it in
    // the normal state writes its place and size under FORM6. Closing it maximised must leave the
    // stored values at the last normal place and size, 100 and 700.
    void placeAndSizeAreStoredOnlyInTheNormalState() {
        GuiFixture f;
        HelpWindow window(HelpKind::Preferences, f.context, nullptr);
        window.show();
        QCOMPARE(window.pos(), QPoint(8, 8));
        QCOMPARE(window.size(), QSize(860, 400));
        window.move(100, 110);
        window.resize(700, 300);
        window.close();
        QCOMPARE(f.stored("FORM6", "Left"), 100);
        QCOMPARE(f.stored("FORM6", "Width"), 700);

        window.show();
        QCOMPARE(window.pos(), QPoint(100, 110));
        QCOMPARE(window.size(), QSize(700, 300));
        // If this state were saved, the stored values would become the screen's size; the two
        // checks below prove they stay unchanged.
        window.showMaximized();
        window.close();
        QCOMPARE(f.stored("FORM6", "Left"), 100);
        QCOMPARE(f.stored("FORM6", "Width"), 700);

        // The update help has its own default size, 540x320, separate from the preferences help's
        // defaults.
        HelpWindow update(HelpKind::Update, f.context, nullptr);
        update.show();
        QCOMPARE(update.size(), QSize(540, 320));
        update.close();
    }

    // The update help swaps between the help text and example 2 in place. At the start, only the
    // help is visible and Button3 (restore) is disabled. Button5 hides the help, shows the example
    // and enables restore. Clicking restore reverses all three.
    void updateHelpExamplesAndRestore() {
        GuiFixture f;
        HelpWindow window(HelpKind::Update, f.context, nullptr);
        window.show();
        auto* help = control<QTextEdit>(&window, "RichEdit1");
        auto* example = control<QTextEdit>(&window, "RichEdit2");
        auto* restore = control<QPushButton>(&window, "Button3");
        QVERIFY(help->isVisible() && !example->isVisible() && !restore->isEnabled());
        QCOMPARE(control<QPushButton>(&window, "Button5")->toolTip(),
                 QStringLiteral("Shows an example update file with a completed season"));
        QVERIFY(help->toPlainText().contains(QStringLiteral("Deleting a Record from the Updater File")));

        QTest::mouseClick(control<QPushButton>(&window, "Button5"), Qt::LeftButton);
        QVERIFY(!help->isVisible() && example->isVisible() && restore->isEnabled());
        std::vector<std::string> expected;
        // shownLines() holds only the text of each ColouredLine, so only the text part of the
        // example is compared.
        for (const ColouredLine& line : updateExampleText(2)) expected.push_back(line.text);
        QCOMPARE(window.shownLines(), expected);
        // With no wrapping, the example's columns stay on one line each, as in the update file.
        QCOMPARE(example->lineWrapMode(), QTextEdit::NoWrap);

        QTest::mouseClick(restore, Qt::LeftButton);
        QVERIFY(help->isVisible() && !example->isVisible() && !restore->isEnabled());
        window.close();
    }

    // The print setup window is passed to the help window, and the print button opens it modally.
    // whenModal must be set up before the click, because the modal loop blocks until the handler's
    // Button1 closes the window. In the handler, Button2 prints first and then Arial is chosen, so
    // the test checks that the choice is kept after printing, not the font of the printed page.
    void printGoesThroughThePrintSetUpWindow() {
        GuiFixture f;
        PrintSetupWindow printSetup(f.context);
        HelpWindow window(HelpKind::Update, f.context, &printSetup);
        std::vector<std::string> buffer;
        int printedCalls = 0;
        QObject::connect(&window, &HelpWindow::printTextReady,
                         [&buffer](const std::vector<std::string>& lines) { buffer = lines; });
        QObject::connect(&window, &HelpWindow::printed, [&printedCalls] { ++printedCalls; });
        window.show();
        // showExample(2) does without a click what Button5 does, so the printed text is example 2.
        window.showExample(2);
        whenModal([](QWidget* modal) {
            QVERIFY(modal && modal->objectName() == QLatin1String("TForm4"));
            control<QPushButton>(modal, "Button2")->click();
            control<QRadioButton>(modal, "RadioButton6")->setChecked(true); // Arial
            control<QPushButton>(modal, "Button1")->click();
        });
        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);

        QCOMPARE(f.printer.jobs.size(), size_t(1));
        const std::vector<std::string>& printed = f.printer.jobs[0].lines;
        // The printer gets one more line than the example has, and its second line is the example
        // heading behind a three-space margin. The printTextReady signal, by contrast, carries the
        // shown lines without that margin.
        QCOMPARE(printed.size(), updateExampleText(2).size() + 1);
        QCOMPARE(printed[1], "   " + updateExampleHeading(2));
        QCOMPARE(buffer, window.shownLines());
        QCOMPARE(printedCalls, 1);
        // The font chosen there is kept and saved with the options.
        QVERIFY(!f.settings.courier());
        QVERIFY(f.iniText().find("Options=" + f.settings.options) != std::string::npos);
        window.close();
    }

    // Clicking print on the known-problems help shows exactly one Ok-only message box. No printer
    // job is sent and the print setup window never opens.
    void knownProblemsRefusesToPrint() {
        GuiFixture f;
        PrintSetupWindow printSetup(f.context);
        HelpWindow window(HelpKind::KnownProblems, f.context, &printSetup);
        window.show();
        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);
        QCOMPARE(f.boxes.shown.size(), size_t(1));
        QCOMPARE(f.boxes.shown[0].text, std::string("Get Stuffed!\n\nI am NOT going to permit you to print my bugs!!"));
        QCOMPARE(f.boxes.shown[0].buttons, Buttons::Ok);
        QVERIFY(f.printer.jobs.empty());
        QVERIFY(!printSetup.isVisible());
        window.close();
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
