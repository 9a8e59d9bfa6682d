#pragma once
// For the update editor tests: message boxes that answer from a script and let no question
// pass unanswered, a small set of start-up lists, and an editor on files held in memory.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Database.h"
#include "core/update/UpdateEditor.h"
#include "support/Fakes.h"

namespace velmora::testing {

using update::Caption;
using update::Check;
using update::Combo;
using update::Command;
using update::Edit;
using update::Points;
using update::Spin;

// Every question must be answered from `answers`: one left unanswered fails the test and is
// answered No or Cancel. A box with only an OK button needs no answer.
class ScriptedBoxes : public RecordingMessages {
protected:
    Button unscripted(const RecordedMessage& box) override {
        if (box.buttons != Buttons::Ok) ADD_FAILURE() << "unexpected question: " << box.text;
        if (box.buttons == Buttons::YesNo) return Button::No;
        return box.buttons == Buttons::OkCancel ? Button::Cancel : Button::Ok;
    }
};

inline Database smallDatabase() {
    Database db;
    for (const char* d :
         {"Hamilton Lewis|Lewis Hamilton", "Vettel Sebastian|Sebastian Vettel", "Bottas Valtteri|Valtteri Bottas",
          "Montoya Juan Pablo|Juan Pablo Montoya", "Raikkonen Kimi|Kimi Raikkonen"})
        db.DriverList.add(d);
    for (const char* t : {"Ferrari", "Mercedes", "Red Bull Racing"}) db.TeamList.add(t);
    for (const char* e : {"Ferrari", "Mercedes", "TAG Heuer"}) db.EngineList.add(e);
    db.CircuitList.add("Melbourne");
    db.VenueList.add("Australia");
    db.FirstSeason = 1950;
    db.LastSeason = 2017;
    return db;
}

constexpr const char* kDir = "/prog/";
inline std::string updatePath() { return std::string(kDir) + "update.txt"; }

// Joins lines into file text, each ended with CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// The 2018 Australian race as the editor writes it.
inline std::string race(const std::string& date, const std::string& comment = "") {
    return date +
           "|Australia|Melbourne|191.110|Sebastian Vettel|||Ferrari|Ferrari|120.003|Lewis Hamilton|||"
           "Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|" +
           comment;
}

// Vettel, Hamilton and Raikkonen on Sunday 25 March in the race inputs, `distance` km in one
// hour, `minutes` and `seconds`, and the race box ticked. The season is set when `season`
// is given; otherwise it stays as the editor shows it.
inline void fillAustralianRace(UpdateEditor& editor, const std::string& distance, int minutes,
                               const std::string& seconds, std::optional<int> season = std::nullopt) {
    editor.setValue(Spin::SpinEdit2, 25);
    editor.setValue(Spin::SpinEdit3, 3);
    if (season) editor.setValue(Spin::SpinEdit4, *season);
    editor.setText(Combo::ComboBox10, "Australia");
    editor.setText(Combo::ComboBox11, "Melbourne");
    editor.setText(Edit::Edit1, distance);
    editor.setText(Combo::ComboBox1, "Vettel Sebastian");
    editor.setText(Combo::ComboBox12, "Ferrari");
    editor.setText(Combo::ComboBox13, "Ferrari");
    editor.setText(Combo::ComboBox4, "Hamilton Lewis");
    editor.setText(Combo::ComboBox14, "Mercedes");
    editor.setText(Combo::ComboBox15, "Mercedes");
    editor.setText(Combo::ComboBox7, "Raikkonen Kimi");
    editor.setText(Combo::ComboBox16, "Ferrari");
    editor.setText(Combo::ComboBox17, "Ferrari");
    editor.setValue(Spin::SpinEdit15, 1);
    editor.setValue(Spin::SpinEdit16, minutes);
    editor.setText(Edit::Edit5, seconds);
    editor.setChecked(Check::CheckBox1, true);
}

// Every input of the window, by its name, with a change a user could make to it.
struct InputChange {
    std::string name;
    std::function<void(UpdateEditor&)> change;
};
inline std::vector<InputChange> everyInput() {
    std::vector<InputChange> inputs;
    for (Combo c : update::kCombos)
        inputs.push_back({update::objectName(c), [c](UpdateEditor& e) { e.setText(c, "x"); }});
    for (Spin s : update::kSpins) inputs.push_back({update::objectName(s), [s](UpdateEditor& e) { e.setValue(s, 3); }});
    for (update::Points p : update::kPoints)
        inputs.push_back({update::objectName(p), [p](UpdateEditor& e) { e.setPoints(p, 3.5); }});
    for (Edit ed : {Edit::Edit1, Edit::Edit3, Edit::Edit4, Edit::Edit5})
        inputs.push_back({update::objectName(ed), [ed](UpdateEditor& e) { e.setText(ed, "x"); }});
    inputs.push_back({update::kMemoName, [](UpdateEditor& e) { e.setMemo("x"); }});
    return inputs;
}

struct EditorFixture : ::testing::Test {
    Database db = smallDatabase();
    MemoryFileSystem files;
    ScriptedBoxes boxes;
    UpdateEditor editor{db, files, boxes, kDir};

    void openWith(const std::vector<std::string>& lines) {
        files.files[updatePath()] = crlf(lines);
        editor.open();
    }
    std::string file() { return files.files[updatePath()]; }

    // A complete race of Sunday 25 March 2018 in the race inputs, the box ticked.
    void fillRace() { fillAustralianRace(editor, "187.82", 48, "15.5", 2018); }
    // A complete 2018 championship in the championship inputs, the box ticked.
    void fillChampionship() {
        editor.setValue(Spin::SpinEdit1, 2018);
        editor.setValue(Spin::SpinEdit6, 21);
        editor.setText(Combo::ComboBox18, "Hamilton Lewis");
        editor.setText(Edit::Edit4, "Mercedes");
        editor.setValue(Spin::SpinEdit7, 11);
        editor.setPoints(Points::SpinEdit8, 408);
        editor.setValue(Spin::SpinEdit5, 2018);
        editor.setValue(Spin::SpinEdit9, 21);
        editor.setText(Edit::Edit3, "Mercedes");
        editor.setValue(Spin::SpinEdit10, 11);
        editor.setPoints(Points::SpinEdit11, 655);
        editor.setChecked(Check::CheckBox2, true);
    }
};

} // namespace velmora::testing
