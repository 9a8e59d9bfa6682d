/*
 * Loads the pictures built into the program's resources, which ensureArtwork must register before
 * any path below can be read; every public function calls it first. The ".pixels" resources go
 * through readPixels, which checks the three-word header and the exact length, swaps every word
 * when the file's byte order is the other one, and either wraps the stored rows or copies them
 * into a QImage. The about picture is decoded as PNG by QPixmap. Tool icons are kept in a static
 * map by name, so each name's four sizes are read from the resources once.
 */
#include "gui/resources/Artwork.h"

#include <QImage>
#include <QResource>
#include <QtEndian>

#include <cstring>

#include <map>
#include <string>

// Outside any namespace, as the resource registration requires.
static void registerVelmoraArtwork() { Q_INIT_RESOURCE(velmora); }

namespace velmora::gui {

namespace {

// A ".pixels" picture from the resources (a null image when it cannot be read).
QImage readPixels(const QString& path) {
    const QResource resource(path);
    // Stored uncompressed, the resource's bytes are part of the program and stay put.
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression;
    // An uncompressed resource is wrapped without copying its bytes; a compressed one is unpacked
    // into a QByteArray of its own.
    const QByteArray bytes = inPlace ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                               static_cast<qsizetype>(resource.size()))
                                     : resource.uncompressedData();
    std::uint32_t head[3] = {};
    if (bytes.size() < qsizetype(sizeof head)) return {};
    std::memcpy(head, bytes.constData(), sizeof head);
    // The magic matching only after a byte swap means the file was written in the other byte
    // order, so the header and, below, every pixel word are swapped.
    const bool swapped = head[0] == qbswap(kPixelsMagic);
    if (swapped)
        for (auto& word : head) word = qbswap(word);
    // Each side is kept to 1..4096, so a row is at most 16384 bytes and the size product below
    // cannot overflow.
    if (head[0] != kPixelsMagic || head[1] == 0 || head[2] == 0 || head[1] > 4096 || head[2] > 4096) return {};
    const qsizetype rowBytes = qsizetype(head[1]) * 4;
    // The length must be exact: a 16 x 16 icon is 12 + 16 * 64 = 1036 bytes, so a cut or padded
    // file is refused.
    if (bytes.size() != qsizetype(sizeof head) + rowBytes * qsizetype(head[2])) return {};
    const int width = static_cast<int>(head[1]), height = static_cast<int>(head[2]);
    const auto* rows = reinterpret_cast<const uchar*>(bytes.constData() + sizeof head);
    if (!swapped) {
        // The stored rows are the image as it is.
        const QImage stored(rows, width, height, rowBytes, QImage::Format_ARGB32_Premultiplied);
        // Compressed bytes live in the local array and go away on return, so that image is copied;
        // uncompressed ones stay in the program's memory and can be used as they are.
        return inPlace ? stored : stored.copy();
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* words = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        std::memcpy(words, rows + rowBytes * y, static_cast<size_t>(rowBytes));
        for (int x = 0; x < width; ++x) words[x] = qbswap(words[x]);
    }
    return image;
}

QPixmap pixelsPicture(const QString& path) { return QPixmap::fromImage(readPixels(path)); }

} // namespace

void ensureArtwork() {
    // A static local is initialised only once, so the resource table is registered on the first
    // call alone.
    static const bool registered = [] {
        registerVelmoraArtwork();
        return true;
    }();
    (void)registered;
}

QPixmap splashPicture() {
    ensureArtwork();
    return pixelsPicture(QStringLiteral(":/velmora/splash.pixels"));
}

QPixmap aboutPicture() {
    ensureArtwork();
    return QPixmap(QStringLiteral(":/velmora/about.png"));
}

QIcon applicationIcon() {
    ensureArtwork();
    QIcon icon;
    // Four sizes go into one icon, and QIcon picks the closest one for each size asked for.
    for (int size : {16, 32, 64, 128})
        icon.addPixmap(pixelsPicture(QStringLiteral(":/velmora/velmora-%1.pixels").arg(size)));
    return icon;
}

QIcon toolIcon(const char* name) {
    ensureArtwork();
    static std::map<std::string, QIcon> icons;
    // operator[] adds an empty icon for a new name; an entry that is still null is read again on
    // the next call.
    QIcon& cached = icons[name];
    if (cached.isNull()) {
        const QLatin1String picture(name);
        for (int size : {19, 38, 40, 80})
            cached.addPixmap(pixelsPicture(QStringLiteral(":/velmora/icons/%1-%2.pixels").arg(picture).arg(size)));
    }
    return cached;
}

} // namespace velmora::gui
