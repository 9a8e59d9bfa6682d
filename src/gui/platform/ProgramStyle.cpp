/*
 * Wraps the application's style in a proxy whose tool-bar extension button icons are made only
 * when first painted or measured. standardIcon hands back a QIcon over DeferredStandardIcon, which
 * holds a guarded pointer to the base style and asks it for the real icon on the first call of any
 * drawing or size method, keeping the result. installProgramStyle makes a fresh copy of the
 * current style, by name, to be the proxy's base.
 */
#include "gui/platform/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>

#include <utility>

namespace velmora::gui {

namespace {

// An icon whose pictures are asked of the base style the first time they are wanted.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle* base, QStyle::StandardPixmap which) : base_(base), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Answers without loading; asking icon_ here would make the base style build the picture at
    // once.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("VelmoraDeferredStandardIcon"); }
    // The copy takes base_, which_ and, once made, the kept icon; a copy taken before first use
    // loads on its own.
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& icon() {
        if (!made_) {
            // base_ is a QPointer, so a deleted base style leaves the icon empty, and made_ stops
            // it being asked again.
            if (base_) icon_ = base_->standardIcon(which_);
            made_ = true;
        }
        return icon_;
    }

    QPointer<QStyle> base_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool made_ = false;
};

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    // Only the two extension buttons are deferred; every other picture, and any call with no base
    // style, goes to QProxyStyle as before.
    if ((which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) && baseStyle())
        return QIcon(new DeferredStandardIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}

void installProgramStyle() {
    // A style of its own as the base: the application deletes the style it replaces.
    const QString name = QApplication::style() ? QApplication::style()->name() : QString();
    // An empty style name, or one the factory cannot make, leaves the application's style as it
    // is.
    if (QStyle* base = name.isEmpty() ? nullptr : QStyleFactory::create(name))
        QApplication::setStyle(new ProgramStyle(base));
}

} // namespace velmora::gui
