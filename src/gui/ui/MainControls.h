#pragma once
// Every control of the main window that starts a command, declared once: its caption,
// hint, tool-button picture and shortcut. Its object name is the core's name for it
// (ui::controlName), so windows, tests and the model agree on one spelling. The window
// builds its buttons, tool buttons and menu items from here and reports them by enum.

#include <QKeyCombination>
#include <QString>

#include "core/ui/Controls.h"
#include "gui/resources/Artwork.h"

namespace velmora::gui {

struct ControlSpec {
    ui::Control control;
    const char* caption;      // buttons and menu items; nullptr for tool buttons and arrows
    const char* hint;         // the tooltip; nullptr for none
    ToolIcon icon;            // tool buttons only
    QKeyCombination shortcut; // menu items; empty for none
};

// The spec of a control that starts a command. Every such control has one (a test walks
// them all); asking for another control is a programming error.
const ControlSpec& controlSpec(ui::Control control);

// The object name of a control ("Button2", "ToolButton37", "MenuPrint"...).
QString controlObjectName(ui::Control control);

} // namespace velmora::gui
