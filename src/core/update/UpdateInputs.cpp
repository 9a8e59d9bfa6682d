/*
 * Gives each control the object name the window sets on it, built from the control's kind and its
 * enum number: Spin::SpinEdit15 gives "SpinEdit15", and Points::SpinEdit8 gives "SpinEdit8".
 */
#include "core/update/UpdateInputs.h"

namespace velmora::update {

namespace {
std::string numbered(const char* kind, int n) { return kind + std::to_string(n); }
} // namespace

std::string objectName(Combo c) { return numbered("ComboBox", static_cast<int>(c)); }
std::string objectName(Edit e) { return numbered("Edit", static_cast<int>(e)); }
std::string objectName(Spin s) { return numbered("SpinEdit", static_cast<int>(s)); }
std::string objectName(Points p) { return numbered("SpinEdit", static_cast<int>(p)); }
std::string objectName(Check c) { return numbered("CheckBox", static_cast<int>(c)); }
std::string objectName(Caption c) { return numbered("Label", static_cast<int>(c)); }
// Command's values do not follow the button numbers (Button1 is 0, and there is no Button3), so
// each name is spelled out.
std::string objectName(Command c) {
    switch (c) {
    case Command::Button1: return "Button1";
    case Command::Button2: return "Button2";
    case Command::Button4: return "Button4";
    case Command::SpeedButton1: return "SpeedButton1";
    case Command::SpeedButton2: return "SpeedButton2";
    case Command::SpeedButton3: return "SpeedButton3";
    case Command::SpeedButton4: return "SpeedButton4";
    }
    return {};
}

} // namespace velmora::update
