// Printing through a real print server: the program prints on a CUPS PDF printer and
// the pages that come out are read back with poppler's tools (pdfinfo, pdffonts,
// pdftotext). scripts/test-print.sh starts the scheduler of its own and runs this
// program with CUPS_SERVER pointing at it and VELMORA_PRINT_DIR naming a folder the
// scheduler writes the printed files into; without them every case is skipped.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "ProgramFixture.h"
#include "core/help/HelpTexts.h"
#include "core/output/OutputText.h"
#include "gui/help/HelpWindow.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

const QString kPrinter = QStringLiteral("Velmora_PDF");
const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

struct Run {
    int exitCode = -1;
    QString out;
};

// Runs a command line tool to its end (CUPS_SERVER is inherited).
Run run(const QString& program, const QStringList& arguments, int timeoutMs = 60000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted(10000)) {
        result.out = program + QStringLiteral(" did not start");
        return result;
    }
    process.waitForFinished(timeoutMs);
    result.out = QString::fromUtf8(process.readAll());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

QString printDir() { return QString::fromLocal8Bit(qgetenv("VELMORA_PRINT_DIR")); }
QString deviceFile() { return QDir(printDir()).filePath(QStringLiteral("printer-output.pdf")); }

// A page of a printed file: its size in points and its text lines, each line with the
// horizontal position of its first word.
struct PrintedLine {
    QString text;
    double x = 0;
};
struct PrintedPage {
    double width = 0, height = 0;
    std::vector<PrintedLine> lines;
};

// The pages of a PDF file: their sizes from pdfinfo, their words with their boxes from
// pdftotext -bbox, put together into lines by their height on the page.
std::vector<PrintedPage> readPages(const QString& pdf) {
    std::vector<PrintedPage> pages;
    const Run info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                     QStringLiteral("100000"), pdf});
    static const QRegularExpression sizeLine(QStringLiteral(R"(Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)"));
    for (auto it = sizeLine.globalMatch(info.out); it.hasNext();) {
        const auto match = it.next();
        PrintedPage page;
        page.width = match.captured(1).toDouble();
        page.height = match.captured(2).toDouble();
        pages.push_back(page);
    }
    const QString html = QDir(printDir()).filePath(QStringLiteral("bbox.html"));
    run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html}, 300000);
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly)) return pages;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    QFile::remove(html);
    static const QRegularExpression pageTag(QStringLiteral("<page "));
    static const QRegularExpression wordTag(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    struct Word {
        double xMin, yMin, xMax, yMax;
        QString text;
    };
    const QStringList pageTexts = text.split(pageTag);
    for (int i = 1; i < pageTexts.size(); ++i) {
        const size_t index = static_cast<size_t>(i - 1);
        if (index >= pages.size()) pages.resize(index + 1);
        PrintedPage& page = pages[index];
        std::vector<Word> words;
        int tall = 0, wide = 0, upward = 0, downward = 0;
        for (auto found = wordTag.globalMatch(pageTexts[i]); found.hasNext();) {
            const auto word = found.next();
            QString w = word.captured(5);
            w.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            const Word box{word.captured(1).toDouble(), word.captured(2).toDouble(), word.captured(3).toDouble(),
                           word.captured(4).toDouble(), w};
            if (w.size() >= 3) (box.yMax - box.yMin > box.xMax - box.xMin ? tall : wide)++;
            if (!words.empty() && std::abs(words.back().xMin - box.xMin) < 0.5)
                (box.yMin < words.back().yMin ? upward : downward)++;
            words.push_back(box);
        }
        // A page printed across the paper (landscape on portrait paper) carries its
        // lines turned by a quarter: read them back in the page's own directions.
        const bool turned = tall > wide;
        const double paperWidth = page.width, paperHeight = page.height;
        if (turned) std::swap(page.width, page.height);
        // Words of one printed line share their top; within it they go left to right.
        std::map<long, std::vector<std::pair<double, QString>>> rows;
        for (const Word& w : words) {
            double x = w.xMin, y = w.yMin;
            if (turned && upward >= downward) {
                x = paperHeight - w.yMax;
                y = w.xMin;
            } else if (turned) {
                x = w.yMin;
                y = paperWidth - w.xMax;
            }
            rows[std::lround(y * 4)].push_back({x, w.text});
        }
        for (auto& [top, row] : rows) {
            std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            PrintedLine line;
            line.x = row.front().first;
            for (const auto& word : row)
                line.text += (line.text.isEmpty() ? QString() : QStringLiteral(" ")) + word.second;
            page.lines.push_back(line);
        }
    }
    return pages;
}

QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

int leadingBlanks(const std::string& line) {
    int n = 0;
    while (n < static_cast<int>(line.size()) && line[static_cast<size_t>(n)] == ' ') ++n;
    return n;
}

// How the print text came out on the pages.
struct Layout {
    int matched = 0;   // print text lines found, in order
    int continued = 0; // of them, lines continued on the next line
    QString fault;     // empty when every line came out once and in order
};

// Follows the print text through the printed pages: every line that holds more than
// blanks comes out once, in order, beginning `indent` points (three blanks and its own
// leading blanks) right of the left edge of the printable area; a line too wide for
// the page continues on the next printed line, at the edge itself.
Layout followPrintText(const std::vector<std::string>& printText, const std::vector<PrintedPage>& pages,
                       double leftEdge, double blankWidth) {
    Layout layout;
    std::vector<PrintedLine> printed;
    for (const PrintedPage& page : pages)
        for (const PrintedLine& line : page.lines) printed.push_back(line);
    size_t next = 0;
    for (const std::string& line : printText) {
        const QString expected = withoutBlanks(QString::fromStdString(line));
        if (expected.isEmpty()) continue;
        if (next >= printed.size()) {
            layout.fault = QStringLiteral("missing from the pages: \"%1\"").arg(QString::fromStdString(line));
            return layout;
        }
        const double indent = (3 + leadingBlanks(line)) * blankWidth;
        if (std::abs(printed[next].x - leftEdge - indent) > blankWidth / 2) {
            layout.fault = QStringLiteral("\"%1\" starts %2 pt from the edge, not %3 pt")
                               .arg(printed[next].text)
                               .arg(printed[next].x - leftEdge)
                               .arg(indent);
            return layout;
        }
        QString got = withoutBlanks(printed[next++].text);
        bool continuedLine = false;
        while (got != expected && expected.startsWith(got) && next < printed.size()) {
            if (std::abs(printed[next].x - leftEdge) > blankWidth * 1.5) break;
            got += withoutBlanks(printed[next++].text);
            continuedLine = true;
        }
        if (got != expected) {
            layout.fault = QStringLiteral("expected \"%1\", the pages hold \"%2\"")
                               .arg(QString::fromStdString(line), printed[next - 1].text);
            return layout;
        }
        ++layout.matched;
        if (continuedLine) ++layout.continued;
    }
    if (next != printed.size())
        layout.fault = QStringLiteral("%1 more lines on the pages, the first \"%2\"")
                           .arg(printed.size() - next)
                           .arg(printed[next].text);
    return layout;
}

int nonBlankLines(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines)
        if (!withoutBlanks(QString::fromStdString(line)).isEmpty()) ++n;
    return n;
}

// The fonts of a PDF file as pdffonts names them.
QStringList fontsOf(const QString& pdf) {
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).out.split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty()) names << name;
    }
    return names;
}

// Widths of a font's characters at 10 points, measured large to avoid rounding.
double advanceAt10pt(const QFont& base, const QString& text) {
    QFont font(base);
    font.setPixelSize(1000);
    return QFontMetricsF(font).horizontalAdvance(text) / 100.0;
}

// The left edge of the printable area on the printer, in points.
double printableLeft(bool landscape) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kPrinter);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer.pageLayout().paintRect(QPageLayout::Point).left();
}

// A job ends when the printer's queue holds nothing more; the file then lies in the
// printer's output folder. Returns the milliseconds waited, or -1.
bool queueEmpty() {
    const Run queue = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), kPrinter});
    return queue.exitCode == 0 && queue.out.trimmed().isEmpty();
}

bool waitForQueue(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!queueEmpty()) {
        if (timer.elapsed() > timeoutMs) return false;
        QThread::msleep(50);
    }
    return true;
}

int completedJobs() {
    const Run done = run(QStringLiteral("lpstat"),
                         {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), kPrinter});
    return static_cast<int>(done.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

} // namespace

class PrintServerTest : public QObject {
    Q_OBJECT

    // The program with the real printer device (and a real PDF file device for the
    // offer without a printer); message boxes and the file name the user gives are the
    // test's.
    struct PrintingProgram : Program {
        explicit PrintingProgram(const std::string& update = {}, const std::string& options = {})
            : Program(update, options) {
            context.printer = &device;
            context.choosePdfFile = [this] { return pdfFile; };
            context.pdfPrinter = [](const std::string& path) -> std::unique_ptr<Printer> {
                return std::make_unique<QtPrinter>(path);
            };
        }
        QtPrinter device;
        std::string pdfFile;
    };

    struct Printout {
        QString pdf;             // the printed file, kept beside the printer's output
        qint64 milliseconds = 0; // from the click on Print to the job's completion
        qint64 handedOver = 0;   // from the click until the program had handed the job over
        std::vector<std::string> printText;
    };

    // Opens the print set-up window with `open`, chooses orientation and font, presses
    // Print and then Close, and waits for the print server to finish the job.
    Printout print(PrintingProgram& p, const std::function<void()>& open, bool landscape, bool courier,
                   const QString& name) {
        Printout out;
        QFile::remove(deviceFile());
        const int before = completedJobs();
        QElapsedTimer timer;
        whenModal([&](QWidget* modal) {
            QVERIFY(modal && modal->objectName() == QLatin1String("TForm4"));
            control<QRadioButton>(modal, landscape ? "RadioButton1" : "RadioButton2")->setChecked(true);
            control<QRadioButton>(modal, courier ? "RadioButton5" : "RadioButton6")->setChecked(true);
            timer.start();
            QTest::mouseClick(control<QPushButton>(modal, "Button2"), Qt::LeftButton); // Print
            out.handedOver = timer.elapsed();
            QTest::mouseClick(control<QPushButton>(modal, "Button1"), Qt::LeftButton); // Close
        });
        open();
        if (!timer.isValid()) return out;
        if (!waitForQueue(600000)) {
            qWarning("the print server did not finish the job");
            return out;
        }
        out.milliseconds = timer.elapsed();
        if (completedJobs() != before + 1) qWarning("the print server holds no completed job");
        const QString kept = QDir(printDir()).filePath(name + QStringLiteral(".pdf"));
        QFile::remove(kept);
        if (QFile::copy(deviceFile(), kept)) out.pdf = kept;
        const QString buffer = p.find<QPlainTextEdit>("Memo3")->toPlainText();
        for (const QString& line : buffer.split(QLatin1Char('\n'))) out.printText.push_back(line.toStdString());
        return out;
    }

    // What every printout must show: the orientation and font chosen, every line of
    // the print text once and in order after three blanks, ending with the closing
    // notice (`lastLine`). Returns the pages.
    std::vector<PrintedPage> checkPrintout(const Printout& out, bool landscape, bool courier,
                                           Layout* layoutOut = nullptr, const std::string& lastLine = closingNotice()) {
        std::vector<PrintedPage> pages;
        [&] {
            QVERIFY2(!out.pdf.isEmpty(), "no printed file");
            QCOMPARE(run(QStringLiteral("pdfinfo"), {out.pdf}).exitCode, 0);
            pages = readPages(out.pdf);
            QVERIFY(!pages.empty());
            for (const PrintedPage& page : pages) QCOMPARE(page.width > page.height, landscape);

            const QStringList fonts = fontsOf(out.pdf);
            QVERIFY2(!fonts.isEmpty(), "no font in the printed file");
            for (const QString& font : fonts) {
                const bool mono = font.contains(QLatin1String("Mono")) || font.contains(QLatin1String("Courier"));
                QVERIFY2(mono == courier, qPrintable(font + QStringLiteral(" in ") + fonts.join(QLatin1Char(','))));
            }

            // The print text as the program holds it: the title block first, the
            // closing notice last (the opening text has no title block).
            QVERIFY(out.printText.size() > 2);
            QCOMPARE(out.printText.back(), lastLine);
            const QFont font = courier ? courierFont(10) : arialFont(10);
            const double blank = advanceAt10pt(font, QStringLiteral(" "));
            if (courier) QVERIFY(std::abs(blank - 6.0) < 0.1); // the fixed pitch of 10-point Courier
            const Layout layout = followPrintText(out.printText, pages, printableLeft(landscape), blank);
            QVERIFY2(layout.fault.isEmpty(), qPrintable(layout.fault));
            QCOMPARE(layout.matched, nonBlankLines(out.printText));
            if (layoutOut) *layoutOut = layout;
        }();
        return pages;
    }

    // Fixed pitch shows in the words: in a fixed-pitch font every word is as wide as
    // its count of characters times the pitch; in a proportional one it is not.
    static double pitchSpread(const QString& pdf) {
        const QString html = QDir(printDir()).filePath(QStringLiteral("pitch.html"));
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf, html});
        QFile file(html);
        if (!file.open(QIODevice::ReadOnly)) return -1;
        const QString text = QString::fromUtf8(file.readAll());
        QFile::remove(html);
        static const QRegularExpression wordTag(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<&]{4,})</word>)re"));
        double low = 1e9, high = 0;
        for (auto it = wordTag.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // The word's length along its line (lines printed across the paper run upright).
            const double length = std::max(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                           m.captured(4).toDouble() - m.captured(2).toDouble());
            const double perCharacter = length / m.captured(5).size();
            low = std::min(low, perCharacter);
            high = std::max(high, perCharacter);
        }
        return high > 0 ? high / low : -1;
    }

    void addPrinter() {
        const QString uri = QStringLiteral("file://") + deviceFile();
        Run added = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), kPrinter, QStringLiteral("-E"),
                                                    QStringLiteral("-v"), uri, QStringLiteral("-P"), kPdfDriver});
        QVERIFY2(added.exitCode == 0, qPrintable(added.out));
        added = run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kPrinter});
        QVERIFY2(added.exitCode == 0, qPrintable(added.out));
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || printDir().isEmpty())
            QSKIP("no print server of the tests' own: run scripts/test-print.sh");
        const Run scheduler = run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        QVERIFY2(scheduler.out.contains(QLatin1String("scheduler is running")), qPrintable(scheduler.out));
        addPrinter();
        QtPrinter device;
        QVERIFY(device.available());
        QCOMPARE(device.name(), kPrinter.toStdString());
    }

    void resultPageInEachOrientationAndFont_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("courier");
        QTest::newRow("landscape, Courier") << true << true;
        QTest::newRow("portrait, Courier") << false << true;
        QTest::newRow("landscape, Arial") << true << false;
        QTest::newRow("portrait, Arial") << false << false;
    }
    void resultPageInEachOrientationAndFont() {
        QFETCH(bool, landscape);
        QFETCH(bool, courier);
        PrintingProgram p;
        QVERIFY(p.start());
        p.choose(1, QStringLiteral("Senna Ayrton"));
        p.click("Button2"); // Wins Only
        const Printout out = print(
            p, [&] { p.click("ToolButton29"); }, landscape, courier,
            QStringLiteral("senna-%1-%2").arg(landscape ? "landscape" : "portrait", courier ? "courier" : "arial"));
        const std::vector<PrintedPage> pages = checkPrintout(out, landscape, courier);
        if (QTest::currentTestFailed()) return;
        QVERIFY(p.boxes.shown.empty());
        // The title block opens the first page.
        QCOMPARE(out.printText[0], std::string(10, ' ') + outputTitle());
        QCOMPARE(withoutBlanks(pages[0].lines[0].text), withoutBlanks(QString::fromStdString(outputTitle())));
        QVERIFY(out.printText[3].find("Data for seasons 1950 to 2017") != std::string::npos);
        const double spread = pitchSpread(out.pdf);
        if (courier)
            QVERIFY2(spread < 1.02, qPrintable(QString::number(spread)));
        else
            QVERIFY2(spread > 1.2, qPrintable(QString::number(spread)));
        // Close stored the choices; the result views follow the font.
        QCOMPARE(p.settings.option(velmora::Option::Landscape), landscape);
        QCOMPARE(p.settings.option(velmora::Option::Courier), courier);
    }

    void winTables() {
        PrintingProgram p(exampleUpdateFile());
        QVERIFY(p.start());
        p.click("Button16");
        const Printout out = print(
            p, [&] { p.main().trigger(velmora::ui::Control::PopupPrint); }, false, true, QStringLiteral("win-tables"));
        checkPrintout(out, false, true);
        if (QTest::currentTestFailed()) return;
        const auto has = [&](const char* text) {
            return std::any_of(out.printText.begin(), out.printText.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        QVERIFY(has("Driver Win List"));
        QVERIFY(has("Constructor Win List"));
        QVERIFY(has("Data for seasons 1950 to 2026"));
    }

    void helpWindowText() {
        PrintingProgram p;
        QVERIFY(p.start());
        p.main().trigger(velmora::ui::Control::MenuHelp);
        QWidget* help = p.windows->form7();
        QVERIFY(help->isVisible());
        // Long help paragraphs are single lines of the memo: on paper they continue
        // on the next line.
        Layout layout;
        const Printout out = print(
            p, [&] { QTest::mouseClick(control<QPushButton>(help, "Button2"), Qt::LeftButton); }, false, false,
            QStringLiteral("search-result-help"));
        QCOMPARE(out.printText, resultHelpText());
        checkPrintout(out, false, false, &layout, kHelpClosingNotice);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(layout.continued > 0, "no long line was continued");
        help->close();
    }

    void allRacesOf2018To2026InEachOrientation_data() {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }
    void allRacesOf2018To2026InEachOrientation() {
        QFETCH(bool, landscape);
        PrintingProgram p(exampleUpdateFile());
        p.settings.printLines = 200;
        QVERIFY(p.start());
        p.click("Button11"); // All Races
        const Printout out = print(
            p, [&] { p.click("ToolButton29"); }, landscape, true,
            QStringLiteral("all-races-%1").arg(landscape ? "landscape" : "portrait"));
        QVERIFY(out.printText.size() > 5000);
        const std::vector<PrintedPage> pages = checkPrintout(out, landscape, true);
        if (QTest::currentTestFailed()) return;
        QVERIFY(pages.size() > 50);
        std::fprintf(stderr,
                     "All races, %s: %zu print text lines, %zu pages; %lld ms from Print to the job's end "
                     "(the program handed the job over after %lld ms)\n",
                     landscape ? "landscape" : "portrait", out.printText.size(), pages.size(),
                     static_cast<long long>(out.milliseconds), static_cast<long long>(out.handedOver));
    }

    void noPrinterOffersThePdfFile() {
        Run removed = run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), kPrinter});
        QVERIFY2(removed.exitCode == 0, qPrintable(removed.out));
        const auto restore = qScopeGuard([this] { addPrinter(); });
        PrintingProgram p;
        QVERIFY(p.start());
        QVERIFY(!p.device.available());
        p.choose(1, QStringLiteral("Senna Ayrton"));
        p.click("Button2");
        p.pdfFile = QDir(printDir()).filePath(QStringLiteral("no-printer.pdf")).toStdString();
        QFile::remove(QString::fromStdString(p.pdfFile));
        p.boxes.answers = {Button::Yes};
        const Printout out = [&] {
            Printout o;
            whenModal([&](QWidget* modal) {
                QTest::mouseClick(control<QPushButton>(modal, "Button2"), Qt::LeftButton);
                QTest::mouseClick(control<QPushButton>(modal, "Button1"), Qt::LeftButton);
            });
            p.click("ToolButton29");
            o.pdf = QString::fromStdString(p.pdfFile);
            for (const QString& line : p.find<QPlainTextEdit>("Memo3")->toPlainText().split(QLatin1Char('\n')))
                o.printText.push_back(line.toStdString());
            return o;
        }();
        QCOMPARE(p.boxes.shown.size(), size_t(2));
        QCOMPARE(p.boxes.shown[0].text,
                 std::string("No printer is installed on this computer.\n\nPrint to a PDF file instead?"));
        QCOMPARE(p.boxes.shown[1].text, "The print-out was saved in the file " + p.pdfFile + ".");
        // The PDF file holds the pages a printer would have printed.
        checkPdfFile(out, p.settings.option(velmora::Option::Landscape), p.settings.option(velmora::Option::Courier));
    }

    void aStoppedOrRejectingPrinterGivesTheErrorAndTheProgramGoesOn_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("reason");
        QTest::newRow("stopped") << "cupsdisable"
                                 << "cupsenable"
                                 << "is stopped";
        QTest::newRow("rejecting") << "cupsreject"
                                   << "cupsaccept"
                                   << "not accepting jobs";
    }
    void aStoppedOrRejectingPrinterGivesTheErrorAndTheProgramGoesOn() {
        QFETCH(QString, command);
        QFETCH(QString, undo);
        QFETCH(QString, reason);
        Run changed = run(command, {kPrinter});
        QVERIFY2(changed.exitCode == 0, qPrintable(changed.out));
        auto restore = qScopeGuard([&] { run(undo, {kPrinter}); });
        PrintingProgram p;
        QVERIFY(p.start());
        p.choose(1, QStringLiteral("Senna Ayrton"));
        p.click("Button2");
        const int before = completedJobs();
        whenModal([&](QWidget* modal) {
            QTest::mouseClick(control<QPushButton>(modal, "Button2"), Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(modal, "Button1"), Qt::LeftButton);
        });
        p.click("ToolButton29");
        QCOMPARE(p.boxes.shown.size(), size_t(1));
        QCOMPARE(p.boxes.shown[0].kind, MessageKind::Error);
        QVERIFY2(p.boxes.shown[0].text.rfind("Printing failed:\n", 0) == 0, p.boxes.shown[0].text.c_str());
        QVERIFY2(QString::fromStdString(p.boxes.shown[0].text).contains(reason), p.boxes.shown[0].text.c_str());
        QVERIFY(queueEmpty()); // nothing waits in the queue
        QCOMPARE(completedJobs(), before);
        // The program goes on: once the printer is back, the same window prints.
        restore.dismiss();
        QCOMPARE(run(undo, {kPrinter}).exitCode, 0);
        p.boxes.shown.clear();
        const Printout out = print(
            p, [&] { p.click("ToolButton29"); }, true, true, QStringLiteral("after-") + command);
        QVERIFY(p.boxes.shown.empty());
        checkPrintout(out, true, true);
    }

    void cleanupTestCase() { QFile::remove(deviceFile()); }

private:
    void checkPdfFile(const Printout& out, bool landscape, bool courier) {
        QCOMPARE(run(QStringLiteral("pdfinfo"), {out.pdf}).exitCode, 0);
        const std::vector<PrintedPage> pages = readPages(out.pdf);
        QVERIFY(!pages.empty());
        for (const PrintedPage& page : pages) QCOMPARE(page.width > page.height, landscape);
        QPrinter file(QPrinter::HighResolution);
        file.setOutputFormat(QPrinter::PdfFormat);
        file.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        const double left = file.pageLayout().paintRect(QPageLayout::Point).left();
        const Layout layout = followPrintText(
            out.printText, pages, left, advanceAt10pt(courier ? courierFont(10) : arialFont(10), QStringLiteral(" ")));
        QVERIFY2(layout.fault.isEmpty(), qPrintable(layout.fault));
        QCOMPARE(layout.matched, nonBlankLines(out.printText));
    }
};

QTEST_MAIN(PrintServerTest)
#include "print_server_test.moc"
