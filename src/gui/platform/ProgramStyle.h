#pragma once
// The program's style: the desktop's own style, except that the overflow buttons of the
// menu bar and the tool bars get their pictures when they are first drawn. Asked for at
// once, those pictures are read from files through Qt's image plugins, which loads every
// plugin (with Qt SVG) while the main window is made, for buttons that only show when a
// bar is too narrow for its items.

#include <QProxyStyle>

namespace velmora::gui {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes ProgramStyle, over the style the application was given, the application's
// style. Call once, after the QApplication is made and before any window.
void installProgramStyle();

} // namespace velmora::gui
