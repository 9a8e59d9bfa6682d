/*
 * Turns the core's control and command tables into Qt captions, tooltips, shortcuts, icons and
 * ordered item lists. A tooltip falls back to the command's hint, and a place's item list comes
 * from one pass over the whole control table.
 */
#include "gui/ui/MainControls.h"

#include "gui/resources/Artwork.h"

namespace velmora::gui {

namespace {

// A null table entry becomes an empty string instead of reaching fromLatin1.
QString latin(const char* text) { return text ? QString::fromLatin1(text) : QString(); }

} // namespace

QString controlObjectName(ui::Control control) { return QString::fromStdString(ui::controlName(control)); }

QString captionOf(ui::Control control) { return latin(ui::controlDef(control).caption); }

QString hintOf(ui::Control control) {
    const ui::ControlDef& def = ui::controlDef(control);
    // A control with neither a hint nor a command gets an empty tooltip.
    if (def.hint || def.command == ui::Command::None) return latin(def.hint);
    return latin(ui::commandDef(def.command).toolHint);
}

QKeySequence shortcutOf(ui::Control control) {
    return QKeySequence::fromString(QString::fromLatin1(ui::controlDef(control).shortcut), QKeySequence::PortableText);
}

QIcon pictureOf(ui::Control control) {
    const ui::Command command = ui::commandOf(control);
    const char* picture = command == ui::Command::None ? nullptr : ui::commandDef(command).picture;
    return picture ? toolIcon(picture) : QIcon();
}

std::vector<std::optional<ui::Control>> itemsOf(ui::Place place) {
    std::vector<std::optional<ui::Control>> items;
    for (const ui::ControlDef& def : ui::kControlDefs) {
        if (def.place != place) continue;
        items.emplace_back(def.control);
        // Separators follow their control, e.g. rulesAfter 2 adds two nullopt entries.
        for (int rule = 0; rule < def.rulesAfter; ++rule) items.emplace_back(std::nullopt);
    }
    return items;
}

} // namespace velmora::gui
