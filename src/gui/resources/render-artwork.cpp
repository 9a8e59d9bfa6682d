// Draws the program's SVG pictures into files at the sizes the windows show them. Run
// by the build, so that the program loads finished pictures instead of drawing SVG
// while it starts:
//   velmora-render-artwork OUTDIR (SOURCE.svg NAME WIDTH HEIGHT)...
// NAME.png is a PNG file; NAME.pixels holds the pixels as they are painted (see
// Artwork.cpp), so the pictures shown at start need no decoding.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>

#include "gui/resources/Artwork.h"

namespace {

bool writePixels(const QImage& image, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const std::uint32_t head[3] = {velmora::gui::kPixelsMagic, static_cast<std::uint32_t>(image.width()),
                                   static_cast<std::uint32_t>(image.height())};
    bool ok = file.write(reinterpret_cast<const char*>(head), sizeof head) == sizeof head;
    for (int y = 0; ok && y < image.height(); ++y) {
        const qint64 bytes = qint64(image.width()) * 4;
        ok = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), bytes) == bytes;
    }
    return ok && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "usage: velmora-render-artwork OUTDIR (SOURCE.svg NAME WIDTH HEIGHT)...\n");
        return 1;
    }
    // Text in the pictures needs the font database, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i + 3 < argc; i += 4) {
        const QString source = QString::fromLocal8Bit(argv[i]);
        const QString target = out.filePath(QString::fromLocal8Bit(argv[i + 1]));
        const QSize size(QByteArray(argv[i + 2]).toInt(), QByteArray(argv[i + 3]).toInt());
        QSvgRenderer renderer(source);
        if (!renderer.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "velmora-render-artwork: cannot draw %s at %sx%s\n", argv[i], argv[i + 2],
                         argv[i + 3]);
            return 1;
        }
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            renderer.render(&painter);
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        const bool pixels = target.endsWith(QLatin1String(".pixels"));
        if (!(pixels ? writePixels(image, target) : image.save(target, "PNG"))) {
            std::fprintf(stderr, "velmora-render-artwork: cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
