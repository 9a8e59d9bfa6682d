#pragma once
// The main window's controls as the window shows them: caption, hint, picture and
// shortcut, all read from the core's command table (core/ui/CommandTable.h). Each
// control's object name is the core's name for it (ui::controlName), so windows, tests
// and the model agree on one spelling. The window builds its buttons, tool bars and
// menus from here and reports them by enum.

#include <QIcon>
#include <QKeySequence>
#include <QString>

#include <optional>
#include <vector>

#include "core/ui/Controls.h"

namespace velmora::gui {

// The object name of a control ("Button2", "ToolButton37", "MenuPrint"...).
QString controlObjectName(ui::Control control);
// The caption of a button or menu item (empty for a tool button or an arrow).
QString captionOf(ui::Control control);
// The tooltip: the control's own hint, else its command's tool-button hint; empty for none.
QString hintOf(ui::Control control);
// The menu item's shortcut (empty for none).
QKeySequence shortcutOf(ui::Control control);
// The tool button's picture (a null icon for a command without one).
QIcon pictureOf(ui::Control control);

// The controls of a tool bar or menu in order; nullopt stands for a separator.
std::vector<std::optional<ui::Control>> itemsOf(ui::Place place);

} // namespace velmora::gui
