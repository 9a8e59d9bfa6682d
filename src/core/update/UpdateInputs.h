#pragma once
// The update editor's controls, by the form names the window gives them: one enum per
// kind of control, so that a text cannot be put into a spin box or a click sent to a
// label, and a misspelt control does not compile. `objectName` gives the name the window
// sets on each control (and by which tests find it); `Inputs` holds what every input
// shows.

#include <array>
#include <string>

#include "core/data/RaceRecord.h"

namespace velmora::update {

// Editable drop-down boxes: the nine driver boxes of the three places (1-9), Venue (10),
// Circuit (11), the teams (12, 14, 16) and engines (13, 15, 17) of the places, and the
// champion driver (18).
enum class Combo {
    ComboBox1 = 1,
    ComboBox2,
    ComboBox3,
    ComboBox4,
    ComboBox5,
    ComboBox6,
    ComboBox7,
    ComboBox8,
    ComboBox9,
    ComboBox10,
    ComboBox11,
    ComboBox12,
    ComboBox13,
    ComboBox14,
    ComboBox15,
    ComboBox16,
    ComboBox17,
    ComboBox18
};
// The boxes of each place of a race, in the order of the race record's places: the
// drivers who shared the car, its team and its engine.
struct PlaceBoxes {
    std::array<Combo, kDriversPerCar> drivers;
    Combo team, engine;
};
inline constexpr std::array<PlaceBoxes, kPlaceCount> kPlaceBoxes{{
    {{Combo::ComboBox1, Combo::ComboBox2, Combo::ComboBox3}, Combo::ComboBox12, Combo::ComboBox13},
    {{Combo::ComboBox4, Combo::ComboBox5, Combo::ComboBox6}, Combo::ComboBox14, Combo::ComboBox15},
    {{Combo::ComboBox7, Combo::ComboBox8, Combo::ComboBox9}, Combo::ComboBox16, Combo::ComboBox17},
}};
// One-line text boxes: Distance Miles (1), the hidden speed (2), the constructor's team
// and engine (3), the champion driver's team and engine (4), the race time's seconds (5).
enum class Edit { Edit1 = 1, Edit2, Edit3, Edit4, Edit5 };
// Whole-number spin boxes: driver championship season (1), day (2), month (3), year (4),
// constructor season (5), races of the season (6, 9), wins (7, 10), hours (15), minutes (16).
enum class Spin {
    SpinEdit1 = 1,
    SpinEdit2,
    SpinEdit3,
    SpinEdit4,
    SpinEdit5,
    SpinEdit6,
    SpinEdit7,
    SpinEdit9 = 9,
    SpinEdit10 = 10,
    SpinEdit15 = 15,
    SpinEdit16 = 16
};
// The two points boxes, which take halves of a point: driver (8) and constructor (11).
enum class Points { SpinEdit8 = 8, SpinEdit11 = 11 };
// The section check boxes: race data (1), championship data (2).
enum class Check { CheckBox1 = 1, CheckBox2 };
// The mode labels of the race (1) and championship (40) sections.
enum class Caption { Label1 = 1, Label40 = 40 };
// The buttons the editor answers: Cancel (1), Save (2), Delete (4), and the race (1 up,
// 2 down) and championship (3 up, 4 down) arrows. Help (Button3) is the window's own.
enum class Command { Button1, Button2, Button4, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4 };

inline constexpr Combo kCombos[] = {
    Combo::ComboBox1,  Combo::ComboBox2,  Combo::ComboBox3,  Combo::ComboBox4,  Combo::ComboBox5,  Combo::ComboBox6,
    Combo::ComboBox7,  Combo::ComboBox8,  Combo::ComboBox9,  Combo::ComboBox10, Combo::ComboBox11, Combo::ComboBox12,
    Combo::ComboBox13, Combo::ComboBox14, Combo::ComboBox15, Combo::ComboBox16, Combo::ComboBox17, Combo::ComboBox18};
inline constexpr Edit kEdits[] = {Edit::Edit1, Edit::Edit2, Edit::Edit3, Edit::Edit4, Edit::Edit5};
inline constexpr Spin kSpins[] = {Spin::SpinEdit1,  Spin::SpinEdit2,  Spin::SpinEdit3, Spin::SpinEdit4,
                                  Spin::SpinEdit5,  Spin::SpinEdit6,  Spin::SpinEdit7, Spin::SpinEdit9,
                                  Spin::SpinEdit10, Spin::SpinEdit15, Spin::SpinEdit16};
inline constexpr Points kPoints[] = {Points::SpinEdit8, Points::SpinEdit11};

std::string objectName(Combo c);
std::string objectName(Edit e);
std::string objectName(Spin s);
std::string objectName(Points p);
std::string objectName(Check c);
std::string objectName(Caption c);
std::string objectName(Command c);
inline constexpr const char* kMemoName = "Memo1";
inline constexpr const char* kHelpButtonName = "Button3";

// What the inputs hold.
struct Inputs {
    std::array<std::string, 19> combos; // by ComboBox number
    std::array<std::string, 6> edits;   // by Edit number
    std::array<int, 17> spins{};        // by SpinEdit number
    double driverPoints = 0, teamPoints = 0;
    std::string memo;

    std::string& operator[](Combo c) { return combos[static_cast<size_t>(c)]; }
    const std::string& operator[](Combo c) const { return combos[static_cast<size_t>(c)]; }
    std::string& operator[](Edit e) { return edits[static_cast<size_t>(e)]; }
    const std::string& operator[](Edit e) const { return edits[static_cast<size_t>(e)]; }
    int& operator[](Spin s) { return spins[static_cast<size_t>(s)]; }
    int operator[](Spin s) const { return spins[static_cast<size_t>(s)]; }
    double& operator[](Points p) { return p == Points::SpinEdit8 ? driverPoints : teamPoints; }
    double operator[](Points p) const { return p == Points::SpinEdit8 ? driverPoints : teamPoints; }
};

} // namespace velmora::update
