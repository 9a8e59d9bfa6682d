/*
 * Answers lookups over the command and control tables: which command a control starts, which
 * controls start a command, whether a start records the view flag, and how commands, view flags
 * and panel controls map to each other. startersByCommand builds a list of controls per command
 * once, on first use, from kControlDefs in table order. startersOf and panelControlOfFlag read
 * that list. records decides from the command's Recording rule together with the control's Place.
 */
#include "core/ui/Controls.h"

#include <array>

namespace velmora::ui {

namespace {

using C = Control;
using F = ViewFlag;

// The controls of each command, in table order (the panel control first).
const std::array<std::vector<Control>, kCommandCount>& startersByCommand() {
    // Function-local statics are initialised once, on the first call. Controls whose command is
    // None are left out, so each list holds only the controls that start that command.
    static const std::array<std::vector<Control>, kCommandCount> starters = [] {
        std::array<std::vector<Control>, kCommandCount> all;
        for (const ControlDef& def : kControlDefs)
            if (def.command != Command::None) all[static_cast<size_t>(def.command)].push_back(def.control);
        return all;
    }();
    return starters;
}

} // namespace

Command commandOf(Control control) { return controlDef(control).command; }

const std::vector<Control>& startersOf(Command command) {
    // None has no slot in the array, since its value equals kCommandCount, so it gets an empty
    // list.
    static const std::vector<Control> none;
    return command == Command::None ? none : startersByCommand()[static_cast<size_t>(command)];
}

bool records(Command command, Control control) {
    // Window never records, nor does None or a command whose row has no view flag.
    if (command == Command::None || control == C::Window) return false;
    const CommandDef& def = commandDef(command);
    if (def.flag == F::None) return false;
    switch (def.recording) {
    case Recording::All: return true;
    case Recording::PanelOnly: return controlDef(control).place == Place::Panel;
    case Recording::NotMenu: return !isMenuItem(control);
    case Recording::Never: return false;
    }
    return false;
}

const std::vector<ViewFlag>& viewFlags() {
    static const std::vector<ViewFlag> flags = [] {
        std::vector<ViewFlag> all;
        // Runs from 4 to 27 inclusive, 24 flags, so state flags 1 to 3 are never listed.
        for (int n = number(kFirstViewFlag); n <= kViewFlagCount; ++n) all.push_back(static_cast<ViewFlag>(n));
        return all;
    }();
    return flags;
}

ViewFlag viewFlagOf(Command command) { return command == Command::None ? F::None : commandDef(command).flag; }

Command commandOfFlag(ViewFlag flag) {
    // The first row in table order with the flag wins; a flag that no row carries gives None.
    for (const CommandDef& def : kCommandDefs)
        if (def.flag == flag) return def.command;
    return Command::None;
}

Control panelControlOfFlag(ViewFlag flag) {
    const Command command = commandOfFlag(flag);
    // The front of the starters list is the panel control, because the table lists it first;
    // Window stands for a flag with no command.
    return command == Command::None ? C::Window : startersOf(command).front();
}

std::string controlName(Control control) { return controlDef(control).name; }

} // namespace velmora::ui
