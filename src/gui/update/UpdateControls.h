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
struct InputSpec {
    UpdateInput input;
    const char* caption;
};

// A section of the window: its group box, its check box, and the arrows and mode label
// that move through its records.
struct SectionSpec {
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
struct InputGroupSpec {
    const char* group; // object name of the group box
    const char* title;
    std::vector<InputSpec> inputs;
};

// A button of the right-hand panel: one the editor answers, or (none) the Help button.
struct ButtonSpec {
    std::optional<update::Command> command;
    const char* caption;
};
// The object name of a panel button ("Button1"... "Button3" for Help).
std::string buttonName(const ButtonSpec& button);

struct UpdateControls {
    SectionSpec races, championships;
    std::vector<InputSpec> date;                  // Day, Mon, Yr: captions above the boxes, side by side
    std::vector<InputSpec> race;                  // venue, circuit, distance: caption above the box
    const char* timeCaption;                      // above the race time's inputs
    std::vector<InputSpec> time;                  // hours, minutes, seconds: caption before the box
    update::Edit hidden;                          // the race's speed: travels with the record, not shown
    std::array<std::vector<InputSpec>, 3> places; // driver, team, engine, shared drivers
    InputGroupSpec driverChampionship, teamChampionship;
    std::vector<ButtonSpec> buttons; // top to bottom
};

const UpdateControls& updateControls();

} // namespace velmora::gui
