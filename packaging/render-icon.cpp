// Draws the program's SVG icon as square pictures:
//   velmora-render-icon ICON.svg OUT.png SIZE           one PNG, for the icon theme folders
//   velmora-render-icon ICON.svg OUT.ico SIZE,SIZE...   a Windows icon file holding each size
// The Windows icon file keeps each size as a PNG picture, as Windows (Vista and later) reads it.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

QImage draw(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    return image;
}

void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The icon file: its header, one directory entry per picture, then the pictures.
QByteArray iconFile(const std::vector<QByteArray>& pngs, const std::vector<int>& sizes) {
    QByteArray out;
    putLittleEndian(out, 0, 2); // reserved
    putLittleEndian(out, 1, 2); // an icon (not a cursor)
    putLittleEndian(out, static_cast<std::uint32_t>(pngs.size()), 2);
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pngs.size());
    for (size_t i = 0; i < pngs.size(); ++i) {
        const std::uint32_t side = sizes[i] >= 256 ? 0 : static_cast<std::uint32_t>(sizes[i]); // 0 means 256
        putLittleEndian(out, side, 1);
        putLittleEndian(out, side, 1);
        putLittleEndian(out, 0, 1);  // no palette
        putLittleEndian(out, 0, 1);  // reserved
        putLittleEndian(out, 1, 2);  // colour planes
        putLittleEndian(out, 32, 2); // bits per pixel
        putLittleEndian(out, static_cast<std::uint32_t>(pngs[i].size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(pngs[i].size());
    }
    for (const QByteArray& png : pngs) out.append(png);
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmora-render-icon ICON.svg OUT.png SIZE | ICON.svg OUT.ico SIZE,SIZE...\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[2]);
    std::vector<int> sizes;
    for (const QString& part : QString::fromLocal8Bit(argv[3]).split(QLatin1Char(','))) {
        bool ok = false;
        const int size = part.toInt(&ok);
        sizes.push_back(ok && size > 0 && size <= 256 ? size : 0);
    }
    const bool icon = out.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || sizes.empty() || (!icon && sizes.size() != 1) ||
        std::find(sizes.begin(), sizes.end(), 0) != sizes.end()) {
        std::fprintf(stderr, "velmora-render-icon: cannot draw %s at size %s\n", argv[1], argv[3]);
        return 1;
    }
    bool written = false;
    if (icon) {
        std::vector<QByteArray> pngs;
        for (int size : sizes) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            draw(renderer, size).save(&buffer, "PNG");
            pngs.push_back(png);
        }
        QFile file(out);
        const QByteArray bytes = iconFile(pngs, sizes);
        written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    } else {
        written = draw(renderer, sizes.front()).save(out, "PNG");
    }
    if (!written) {
        std::fprintf(stderr, "velmora-render-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
