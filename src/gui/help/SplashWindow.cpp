#include "gui/help/SplashWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "gui/platform/Fonts.h"
#include "gui/platform/QtPlatform.h"
#include "gui/resources/Artwork.h"

namespace velmora::gui {

namespace {
const char* const kSplashCaption = "Velmora: Please wait, performing some background tasks...";
}

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QString::fromLatin1(kSplashCaption));
    setFixedSize(784, 561);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    title_ = new QLabel(QString::fromLatin1(kSplashCaption), this);
    title_->setObjectName(QStringLiteral("Panel1"));
    title_->setGeometry(7, 7, 770, 89);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    QFont big = sansSerifFont(10);
    big.setPixelSize(24);
    big.setBold(true);
    title_->setFont(big);
    QPalette blue = title_->palette();
    blue.setColor(QPalette::WindowText, QColor(0x1f, 0x5f, 0xff));
    title_->setPalette(blue); // on the window's black

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setGeometry(7, 98, 770, 330);
    picture_->setScaledContents(true);
    // The picture is drawn when the window is first shown (never, with the splash off).

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setGeometry(7, 438, 770, 113);
    panel->setAutoFillBackground(true);
    QPalette face = panel->palette();
    face.setColor(QPalette::Window, QColor(240, 240, 240));
    face.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(face);

    label_ = new QLabel(panel);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setGeometry(12, 8, 745, 20);
    bar_ = new QProgressBar(panel);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setGeometry(12, 32, 745, 25);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    check_ = new QCheckBox(QStringLiteral("Do Not Show this screen again"), panel);
    check_->setObjectName(QStringLiteral("CheckBox1"));
    check_->setGeometry(12, 72, 300, 24);
    close_ = new QPushButton(QStringLiteral("Close"), panel);
    close_->setObjectName(QStringLiteral("Button1"));
    close_->setGeometry(682, 72, 75, 25);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
}

void SplashWindow::centreOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void SplashWindow::begin(bool visible) {
    check_->setChecked(false);
    lastPaint_.invalidate();
    label_->setUpdatesEnabled(true);
    bar_->setUpdatesEnabled(true);
    label_->clear();
    bar_->setValue(0);
    if (visible) {
        if (picture_->pixmap().isNull()) picture_->setPixmap(splashPicture());
        centreOnScreen();
        show();
        raise();
    } else {
        hide();
    }
    QCoreApplication::processEvents();
}

void SplashWindow::showProgress(const QString& text, int percent) {
    // The status line and the bar are painted at most once a frame, so that a quick
    // start-up does not wait for a repaint at every step; their texts and values are
    // always the latest.
    const bool paint = !lastPaint_.isValid() || lastPaint_.elapsed() >= kFrameMilliseconds;
    label_->setUpdatesEnabled(paint);
    bar_->setUpdatesEnabled(paint);
    label_->setText(text);
    bar_->setValue(qBound(0, percent, 100));
    if (paint) lastPaint_.start();
    QCoreApplication::processEvents();
}

void SplashWindow::status(const std::string& text, int percent) { showProgress(qs(text), percent); }

bool SplashWindow::doNotShowAgain() { return check_->isChecked(); }

void SplashWindow::end() {
    // A quick start-up may end before the window manager has put the splash on screen;
    // it comes on screen (painted) all the same before it goes, so that what the user
    // sees is the splash first, then the main window.
    QWindow* window = windowHandle();
    if (isVisible() && window && !window->isExposed()) {
        QEventLoop wait;
        struct Exposed : QObject {
            QEventLoop& loop;
            explicit Exposed(QEventLoop& l) : loop(l) {}
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
                    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
                return false;
            }
        } exposed(wait);
        window->installEventFilter(&exposed);
        QTimer::singleShot(kOnScreenWaitMilliseconds, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        window->removeEventFilter(&exposed);
    }
    hide();
}

} // namespace velmora::gui
