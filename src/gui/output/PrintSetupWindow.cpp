/*
 * Builds a modal dialog for choosing paper orientation and print font, warns when the print text
 * is long, and sends the text line by line to a printer device. run() stores the lines and calls
 * exec(); the first show event after a close runs prepare(), which reads the stored place and the
 * Landscape and Courier settings, fills the warning and picks one of two fixed heights. print()
 * runs a job on the default printer or, when there is none, on a PDF device the user asks for.
 * closeWindow() stores the choices, and done() saves the placement and clears prepared_, so the
 * next showing prepares again.
 */
#include "gui/output/PrintSetupWindow.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/ScreenFit.h"
#include "core/views/Views.h"
#include "gui/platform/QtPlatform.h"
#include "gui/platform/WindowPlacement.h"

namespace velmora::gui {

namespace {
// Fixed heights in pixels without and with the long-text warning; prepare() picks one.
constexpr int kPlainHeight = 200;
constexpr int kWarningHeight = 318;
// The fallback place and width, used when there are no settings or the stored width is not
// positive.
const Geometry kDefaultPlace = windowPlace(WindowPlace::PrintSetup).defaults;
} // namespace

PrintSetupWindow::PrintSetupWindow(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      context_(context) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Print Set Up"));
    setModal(true);

    // The doubled ampersand shows one literal "&", because a single one would mark a keyboard
    // mnemonic.
    group_ = new QGroupBox(QStringLiteral("Paper Orientation && Font"), this);
    group_->setObjectName(QStringLiteral("GroupBox1"));
    landscape_ = new QRadioButton(QStringLiteral("Landscape (recommended)"), group_);
    landscape_->setObjectName(QStringLiteral("RadioButton1"));
    portrait_ = new QRadioButton(QStringLiteral("Portrait"), group_);
    portrait_->setObjectName(QStringLiteral("RadioButton2"));
    // The font buttons sit in a panel of their own, so they form a choice apart.
    fontPanel_ = new QFrame(group_);
    fontPanel_->setObjectName(QStringLiteral("Panel1"));
    fontPanel_->setFrameShape(QFrame::NoFrame);
    // Qt makes radio buttons exclusive only among siblings of the same parent, which is why these
    // two have fontPanel_ as their parent rather than group_.
    courier_ = new QRadioButton(QStringLiteral("Courier (fixed 10pt)"), fontPanel_);
    courier_->setObjectName(QStringLiteral("RadioButton5"));
    arial_ = new QRadioButton(QStringLiteral("Arial (proportional 10pt)"), fontPanel_);
    arial_->setObjectName(QStringLiteral("RadioButton6"));

    auto* fontLayout = new QVBoxLayout(fontPanel_);
    fontLayout->setContentsMargins(0, 0, 0, 0);
    fontLayout->addWidget(courier_);
    fontLayout->addWidget(arial_);
    auto* orientationLayout = new QVBoxLayout;
    orientationLayout->addWidget(landscape_);
    orientationLayout->addWidget(portrait_);
    auto* groupLayout = new QHBoxLayout(group_);
    groupLayout->addLayout(orientationLayout);
    groupLayout->addWidget(fontPanel_);

    warning_ = new QPlainTextEdit(this);
    warning_->setObjectName(QStringLiteral("Memo1"));
    warning_->setReadOnly(true);
    QPalette red = warning_->palette();
    red.setColor(QPalette::Text, Qt::red);
    warning_->setPalette(red);

    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("Button1"));
    close_->setAutoDefault(false);
    print_ = new QPushButton(QStringLiteral("Print"), this);
    print_->setObjectName(QStringLiteral("Button2"));
    // Enter triggers Print; the other buttons have auto-default off, so focusing them does not
    // take Enter away from Print.
    print_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel Print"), this);
    cancel_->setObjectName(QStringLiteral("Button3"));
    cancel_->setAutoDefault(false);
    for (QPushButton* button : {close_, print_, cancel_}) button->setFixedSize(95, 25);

    auto* left = new QVBoxLayout;
    left->addWidget(group_);
    // Stretch 1 lets the warning take the spare height when it is shown.
    left->addWidget(warning_, 1);
    left->addStretch(0);
    auto* right = new QVBoxLayout;
    right->addWidget(close_);
    right->addWidget(print_);
    right->addWidget(cancel_);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(close_, &QPushButton::clicked, this, &PrintSetupWindow::closeWindow);
    connect(print_, &QPushButton::clicked, this, &PrintSetupWindow::print);
    connect(cancel_, &QPushButton::clicked, this, &PrintSetupWindow::cancelPrint);

    // prepare() shows the warning only for a long text, and print() shows Cancel only while a job
    // runs.
    warning_->hide();
    cancel_->hide();
    // Only a starting size; prepare() replaces it with a fixed size at the first showing.
    resize(kDefaultPlace.width, kPlainHeight);
}

void PrintSetupWindow::setPrintText(const std::vector<std::string>& lines) { lines_ = lines; }

// Returns the exec() result, which is QDialog::Accepted after Close or Escape.
int PrintSetupWindow::run(const std::vector<std::string>& lines) {
    setPrintText(lines);
    return exec();
}

// prepared_ is set in prepare() and cleared only in done(), so further show events before the
// window closes leave the user's current choices and place alone.
void PrintSetupWindow::showEvent(QShowEvent* event) {
    // Each showing starts from the stored place and the stored choices.
    if (!prepared_) prepare();
    QDialog::showEvent(event);
}

void PrintSetupWindow::prepare() {
    prepared_ = true;
    // Reset so that closedByButton() describes only the current showing.
    closedByButton_ = false;
    // The stored place and width; the height is the window's own (below).
    Geometry g = kDefaultPlace;
    if (context_.ini && context_.settings)
        g = readWindowGeometry(*context_.ini, *context_.settings, WindowPlace::PrintSetup);
    const int width = g.width > 0 ? g.width : kDefaultPlace.width;

    warning_->clear();
    warning_->hide();
    cancel_->hide();

    const Settings* settings = context_.settings;
    // With no settings object, both Landscape and Courier are selected.
    const bool landscape = settings ? settings->landscape() : true;
    const bool courier = settings ? settings->courier() : true;
    (landscape ? landscape_ : portrait_)->setChecked(true);
    (courier ? courier_ : arial_)->setChecked(true);

    // The long-text threshold is 200 without settings. An empty note keeps the warning hidden and
    // the height at kPlainHeight; any note lines switch to kWarningHeight.
    const int threshold = settings ? settings->printLines : 200;
    const std::vector<std::string> note = printWarning(lines_.size(), threshold);
    int height = kPlainHeight;
    if (!note.empty()) {
        QStringList text;
        for (const std::string& line : note) text << qs(line);
        warning_->setPlainText(text.join(QLatin1Char('\n')));
        warning_->show();
        height = kWarningHeight;
    }
    // The frame goes to the stored place with the height the window takes, fitted into
    // the usable screen area (a window larger than the area is made smaller).
    setFixedSize(std::clamp(width, 1, kLargestWindowExtent), height);
    // A stored width of 0 falls back to the default width, and the fixed size stops the user
    // resizing, so only the position comes from storage.
    placeWindowFrame(*this, Geometry{g.left, g.top, width, height});
}

void PrintSetupWindow::restoreCursor() {
    // Each setOverrideCursor is undone exactly once, because Qt keeps override cursors on a stack.
    if (busyCursor_) {
        QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
}

void PrintSetupWindow::print() {
    cancel_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;

    Printer* device = context_.printer;
    std::unique_ptr<Printer> pdf;
    std::string pdfPath;
    // A null printer and an unavailable one are handled alike.
    if (!device || !device->available()) {
        // Without a printer the text can still go to a PDF file, if the user wants one.
        restoreCursor();
        // Without message boxes the answer is No, so no PDF is made.
        const Button answer = context_.boxes ? context_.boxes->show(MessageKind::Warning,
                                                                    "No printer is installed on this computer.\n\n"
                                                                    "Print to a PDF file instead?",
                                                                    Buttons::YesNo)
                                             : Button::No;
        if (answer == Button::Yes && context_.choosePdfFile) pdfPath = context_.choosePdfFile();
        // An empty path (declined, or no name given) or a missing PDF factory ends quietly with no
        // job.
        if (pdfPath.empty() || !context_.pdfPrinter) {
            cancel_->hide();
            return;
        }
        // pdf owns the device until print() returns; device only points into it.
        pdf = context_.pdfPrinter(pdfPath);
        device = pdf.get();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursor_ = true;
    }

    PrintFont font;
    // The family follows the radio choice, always at 10 points, matching the button labels.
    font.family = courier_->isChecked() ? "Courier New" : "Arial";
    font.pointSize = 10;
    const Orientation orientation = landscape_->isChecked() ? Orientation::Landscape : Orientation::Portrait;

    std::string error;
    // begin() may fill error; a false result skips printing and reports that error.
    bool ok = device && device->begin(orientation, font, &error);
    if (ok) {
        // running_ lets cancelPrint() reach the job, and it is cleared before end(), so a later
        // cancel cannot touch a finished job.
        running_ = device;
        // A blank first line, then every text line indented by three spaces.
        device->printLine(" ");
        for (const std::string& line : lines_) device->printLine("   " + line);
        running_ = nullptr;
        ok = device->end();
        if (!ok) {
            // The device's own end error, or a generic message when it gives none.
            error = device->endError();
            if (error.empty()) error = "The print job could not be completed.";
        }
    }
    cancel_->hide();
    restoreCursor();

    // Without message boxes, neither failure nor success is reported.
    if (!context_.boxes) return;
    if (!ok) {
        // For example, "Printing failed." with no error text, or "Printing failed:" followed by
        // the error on the next line.
        context_.boxes->show(MessageKind::Error,
                             "Printing failed" + (error.empty() ? std::string(".") : ":\n" + error));
    } else if (pdf) {
        // Success is reported only for a PDF, giving the file's path.
        context_.boxes->show(MessageKind::Information, "The print-out was saved in the file " + pdfPath + ".");
    }
}

void PrintSetupWindow::cancelPrint() {
    // This box offers only Cancel and is shown before any abort.
    if (context_.boxes)
        context_.boxes->show(MessageKind::Information, "Press cancel to abort printing", Buttons::Cancel);
    // running_ is null outside the print loop, so only a job in progress is aborted.
    if (running_) {
        running_->abort();
        running_ = nullptr;
        if (context_.boxes) context_.boxes->show(MessageKind::Information, "Printing aborted");
    }
    cancel_->hide();
}

void PrintSetupWindow::closeWindow() {
    cancel_->hide();
    if (context_.settings) {
        // Only this path writes the choices; closing through the title bar goes straight to done()
        // and leaves the stored settings unchanged.
        context_.settings->setOption(Option::Landscape, landscape_->isChecked());
        context_.settings->setOption(Option::Courier, courier_->isChecked());
    }
    closedByButton_ = true;
    done(QDialog::Accepted);
}

void PrintSetupWindow::keyPressEvent(QKeyEvent* event) {
    // Escape answers the Close button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape without modifiers acts as Close, storing the choices, instead of QDialog's
        // default reject.
        closeWindow();
        return;
    }
    // Other keys, including Enter for the default Print button, get the standard dialog handling.
    QDialog::keyPressEvent(event);
}

void PrintSetupWindow::done(int result) {
    // The placement is saved while the window is still shown, before QDialog::done hides it.
    if (isVisible()) saveWindowPlacement(*this, context_, WindowPlace::PrintSetup);
    prepared_ = false;
    // Covers a close that happens while the busy cursor is still set.
    restoreCursor();
    QDialog::done(result);
}

} // namespace velmora::gui
