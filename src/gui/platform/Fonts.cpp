/*
 * Builds QFonts for display, windows and printing from lists of family names in order of
 * preference, and converts colours between QColor and a packed 32-bit value with red in the low
 * byte. fontOf hands Qt the whole family list and leaves the choice to Qt's matching.
 * installedFont first looks in the installed families, read once and kept, and fixes the first one
 * found, else falls back to the full list. printFont sends three known family names to these
 * builders.
 */
#include "gui/platform/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "core/settings/Options.h"

namespace velmora::gui {

namespace {

// The family list gives Qt its fallbacks; the TypeWriter hint plus fixed pitch make a substitute
// lean towards monospace.
QFont fontOf(const QStringList& families, QFont::StyleHint hint, int pointSize) {
    QFont font(families.front());
    font.setFamilies(families);
    font.setStyleHint(hint);
    if (hint == QFont::TypeWriter) font.setFixedPitch(true);
    font.setPointSize(pointSize);
    return font;
}

// The first family of `families` that is installed, or an empty text.
QString firstInstalled(const QStringList& families) {
    // Read once, at the first call, so families installed later are not seen.
    static const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        for (const QString& name : installed)
            // A family that several foundries make is listed as "Family [Foundry]".
            if (name.compare(family, Qt::CaseInsensitive) == 0 ||
                (name.startsWith(family, Qt::CaseInsensitive) && name.mid(family.size()).startsWith(u" [")))
                return family;
    // Empty when no family of the list is installed.
    return {};
}

// The first installed family of the list alone; the whole list where none is installed.
QFont installedFont(const QStringList& families, QFont::StyleHint hint, int pointSize) {
    const QString family = firstInstalled(families);
    return fontOf(family.isEmpty() ? families : QStringList{family}, hint, pointSize);
}

// Each list puts its preferred family first, then common equivalents, then a generic name.
const QStringList kCourier{QStringLiteral("Courier New"), QStringLiteral("Lucida Console"),
                           QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                           QStringLiteral("Monospace")};
const QStringList kLucida{QStringLiteral("Lucida Console"), QStringLiteral("Courier New"),
                          QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                          QStringLiteral("Monospace")};
const QStringList kArial{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                         QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
const QStringList kMsSansSerif{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                               QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                               QStringLiteral("Sans Serif")};

} // namespace

QFont courierFont(int pointSize) { return fontOf(kCourier, QFont::TypeWriter, pointSize); }
QFont arialFont(int pointSize) { return fontOf(kArial, QFont::SansSerif, pointSize); }
QFont lucidaConsoleFont(int pointSize) { return installedFont(kLucida, QFont::TypeWriter, pointSize); }
// Window text uses 8 points.
QFont windowFont() { return installedFont(kMsSansSerif, QFont::SansSerif, 8); }
QFont sansSerifFont(int pointSize) { return installedFont(kArial, QFont::SansSerif, pointSize); }

QFont printFont(const QString& family, int pointSize) {
    if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return courierFont(pointSize);
    if (family.compare(QLatin1String("Lucida Console"), Qt::CaseInsensitive) == 0) return lucidaConsoleFont(pointSize);
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return arialFont(pointSize);
    // Any other name is used as given, with no fallback list.
    QFont font(family);
    font.setPointSize(pointSize);
    return font;
}

// Courier is the default: it is chosen unless its option is off.
bool courierChosen(const std::string& options) { return !optionOff(options, Option::Courier); }
// Coloured display is chosen only when the PlainText option is off.
bool colouredChosen(const std::string& options) { return optionOff(options, Option::PlainText); }

QFont displayFont(const std::string& options) { return courierChosen(options) ? courierFont(10) : arialFont(10); }

// For example, 0x00FF8000 gives red 0, green 128, blue 255; the top byte is ignored.
QColor toQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The inverse of toQColor: alpha is dropped and the top byte is always zero.
std::uint32_t fromQColor(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

} // namespace velmora::gui
