#pragma once
// Every control of the update editor window declared once: the two sections (group box,
// check box, arrows, mode label), every input with the caption shown with it, and the
// buttons of the right-hand panel. The inputs, check boxes, arrows, mode labels and the
// Cancel, Save and Delete buttons are named by the core's typed controls
// (update::objectName), so a misspelt control does not compile; the window builds its
// controls from these tables, and a window test finds every one of them by name.

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/update/UpdateInputs.h"

namespace velmora::gui {

using UpdateInput = std::variant<update::Combo, update::Edit, update::Spin, update::Points>;

// The object name of an input ("ComboBox10", "Edit1", "SpinEdit2", "SpinEdit8"...).
std::string inputName(const UpdateInput& input);

// An input and the caption shown with it (nullptr: none).
struct InputDef {
    UpdateInput input;
    const char* caption;
};

// A section of the window: its group box, its check box, and the arrows and mode label
// that move through its records.
struct SectionDef {
    const char* group; // object name of the group box
    const char* title;
    int minimumWidth, minimumHeight;
    update::Check check;
    const char* checkCaption;
    const char* moveCaption; // the caption before the arrows
    update::Command up, down;
    update::Caption mode;
    int modeWidth;
};

// A group box inside a section, with its inputs one under the other, caption beside.
struct InputGroupDef {
    const char* group; // object name of the group box
    const char* title;
    std::vector<InputDef> inputs;
};

// A button of the right-hand panel: one the editor answers, or (none) the Help button.
struct ButtonDef {
    std::optional<update::Command> command;
    const char* caption;
};
// The object name of a panel button ("Button1"... "Button3" for Help).
std::string buttonName(const ButtonDef& button);

struct UpdateControls {
    SectionDef races, championships;
    std::vector<InputDef> date;                  // Day, Mon, Yr: captions above the boxes, side by side
    std::vector<InputDef> race;                  // venue, circuit, distance: caption above the box
    const char* timeCaption;                     // above the race time's inputs
    std::vector<InputDef> time;                  // hours, minutes, seconds: caption before the box
    update::Edit hidden;                         // the race's speed: travels with the record, not shown
    std::array<std::vector<InputDef>, 3> places; // driver, team, engine, shared drivers
    InputGroupDef driverChampionship, teamChampionship;
    std::vector<ButtonDef> buttons; // top to bottom
};

const UpdateControls& updateControls();

} // namespace velmora::gui
