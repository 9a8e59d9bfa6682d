#pragma once
// The program's own pictures: one per tool-bar command (named in core/ui/CommandTable.h), the splash picture, the about
// picture and the program's icon. They are drawn from their SVG sources when the
// program is built, at the sizes the windows show them, and compiled in: the about
// picture as PNG, the pictures shown at start as their pixels, which need no decoding
// (a ".pixels" file: kPixelsMagic, the width and the height as 32-bit numbers, then the
// rows of premultiplied ARGB pixels, 32 bits each, all in the build machine's byte order).

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <cstdint>

namespace velmora::gui {

inline constexpr std::uint32_t kPixelsMagic = 0x56504958;

// Makes the compiled-in pictures reachable (the library is static, so the resource
// table is registered by hand). Safe to call more than once.
void ensureArtwork();

// The splash picture (770 x 330) and the about picture (461 x 329).
QPixmap splashPicture();
QPixmap aboutPicture();
// The program's icon (its SVG source is also installed into the desktop's icon theme).
QIcon applicationIcon();

// A tool button picture by its name (icons/<name>.svg, the picture column of the command
// table), sharp at the small (19) and large (40) sizes, also on screens scaled up to twice
// that.
QIcon toolIcon(const char* name);

} // namespace velmora::gui
