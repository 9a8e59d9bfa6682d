/*
 * Defines the update editor's control table and the two name helpers. updateControls() fills one
 * UpdateControls in the struct's field order: the two sections, the date, race and time inputs
 * with the time caption, the hidden speed edit, the three places, the two championship groups and
 * the panel buttons. Every caller shares that one object.
 */
#include "gui/update/UpdateControls.h"

namespace velmora::gui {

using namespace velmora::update;

// Visits the variant and calls the objectName overload for whichever kind of input it holds.
std::string inputName(const UpdateInput& input) {
    return std::visit([](auto control) { return objectName(control); }, input);
}

// A button without a command is the Help button and takes kHelpButtonName; every other button
// takes its command's name.
std::string buttonName(const ButtonDef& button) {
    return button.command ? objectName(*button.command) : std::string(kHelpButtonName);
}

const UpdateControls& updateControls() {
    // A function-local static, which C++ initialises once on the first call, even when threads
    // race to it, and keeps for the whole run, so the returned reference stays valid. In each
    // section row the two numbers after the title are the group box's minimum width and height,
    // and the last is the mode label's minimum width. Each place lists driver, team and engine,
    // then the two shared drivers.
    static const UpdateControls controls = {
        {"GroupBox1", "Race Data", 1033, 377, Check::CheckBox1, "Check this box if you are updating race data",
         "Move through Race Details using these buttons:", Command::SpeedButton1, Command::SpeedButton2,
         Caption::Label1, 140},
        {"GroupBox2", "Championship Data", 1033, 345, Check::CheckBox2,
         "Check this box if you are updating Championship Data",
         "Move through Championship Details using these buttons:", Command::SpeedButton3, Command::SpeedButton4,
         Caption::Label40, 160},
        {{Spin::SpinEdit2, "Day"}, {Spin::SpinEdit3, "Mon"}, {Spin::SpinEdit4, "Yr"}},
        {{Combo::ComboBox10, "Venue"}, {Combo::ComboBox11, "Circuit"}, {Edit::Edit1, "Distance Miles"}},
        "Race Time",
        {{Spin::SpinEdit15, "H"}, {Spin::SpinEdit16, "M"}, {Edit::Edit5, "S"}},
        Edit::Edit2,
        {{
            {{Combo::ComboBox1, "Win Driver (1)"},
             {Combo::ComboBox12, "Team"},
             {Combo::ComboBox13, "Engine"},
             {Combo::ComboBox2, "Win Driver 2"},
             {Combo::ComboBox3, "Win Driver 3"}},
            {{Combo::ComboBox4, "Second Driver"},
             {Combo::ComboBox14, "Team"},
             {Combo::ComboBox15, "Engine"},
             {Combo::ComboBox5, "Second Driver (2)"},
             {Combo::ComboBox6, "Second Driver (3)"}},
            {{Combo::ComboBox7, "Third Driver"},
             {Combo::ComboBox16, "Team"},
             {Combo::ComboBox17, "Engine"},
             {Combo::ComboBox8, "Third Driver (2)"},
             {Combo::ComboBox9, "Third Driver (3)"}},
        }},
        {"GroupBox3",
         "Driver Championship",
         {{Spin::SpinEdit1, "Season Year"},
          {Spin::SpinEdit6, "Number of Races in Season"},
          {Combo::ComboBox18, "Drivers Name"},
          {Edit::Edit4, "Team and Engine"},
          {Spin::SpinEdit7, "Number of Race Wins"},
          {Points::SpinEdit8, "Number of Points"}}},
        {"GroupBox4",
         "Constructor Championship",
         {{Spin::SpinEdit5, "Season Year"},
          {Spin::SpinEdit9, "Number of Races in Season"},
          {Edit::Edit3, "Team and Engine"},
          {Spin::SpinEdit10, "Number of Race Wins"},
          {Points::SpinEdit11, "Number of Points"}}},
        {{Command::Button1, "Cancel"},
         {Command::Button2, "Save"},
         {Command::Button4, "Delete"},
         {std::nullopt, "Help"}},
    };
    return controls;
}

} // namespace velmora::gui
