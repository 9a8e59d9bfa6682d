// The update editor's file handling and window state: opening and its backup, adding,
// correcting and deleting records with the safety copies, failed writes, incomplete
// files, the arrows and mode labels, change tracking and Cancel's question.

#include "update_test_support.h"

namespace velmora::testing {
namespace {

using UpdateEditorModel = EditorFixture;

std::vector<std::string> fiveRaces() {
    return {race("25/03/2018", "one"), race("08/04/2018", "two"), race("15/04/2018", "three"),
            race("29/04/2018", "four"), race("13/05/2018", "five")};
}

std::vector<std::string> withSections(std::vector<std::string> races, const std::vector<std::string>& drivers = {},
                                      const std::vector<std::string>& teams = {}) {
    races.push_back("***");
    races.insert(races.end(), drivers.begin(), drivers.end());
    races.push_back("+++");
    races.insert(races.end(), teams.begin(), teams.end());
    return races;
}

TEST_F(UpdateEditorModel, OpeningWithoutAFile) {
    editor.open();
    EXPECT_TRUE(files.writes.empty()); // no backup
    EXPECT_TRUE(editor.EditRaceList.empty());
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 1");
    EXPECT_EQ(editor.caption(Caption::Label40), "Adding Championship 1");
    EXPECT_EQ(editor.value(Spin::SpinEdit4), 2018);
    EXPECT_EQ(editor.minimum(Spin::SpinEdit4), 1950);
    EXPECT_EQ(editor.maximum(Spin::SpinEdit4), 2018);
    EXPECT_FALSE(editor.enabled(Command::Button2));
    EXPECT_FALSE(editor.enabled(Command::Button4));
    EXPECT_EQ(editor.items(Combo::ComboBox9),
              (std::vector<std::string>{"Bottas Valtteri", "Hamilton Lewis", "Montoya Juan Pablo", "Raikkonen Kimi",
                                        "Vettel Sebastian"}));
    EXPECT_EQ(editor.items(Combo::ComboBox17), (std::vector<std::string>{"Ferrari", "Mercedes", "TAG Heuer"}));
    EXPECT_EQ(editor.value(Spin::SpinEdit15), 1);
    EXPECT_EQ(editor.value(Spin::SpinEdit7), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UpdateEditorModel, OpeningCopiesTheFileAndStartsOnTheSeasonInProgress) {
    std::string original = crlf(withSections(fiveRaces())) + "\r\n"; // with an empty last line
    files.files[updatePath()] = original;
    editor.open();
    EXPECT_EQ(files.files[std::string(kDir) + "UpdateBackUp.txt"], original);
    EXPECT_EQ(editor.EditRaceList.size(), 5u);
    EXPECT_EQ(editor.RaceCursor, 6);
    EXPECT_EQ(editor.value(Spin::SpinEdit4), 2018); // the season of the file's last race
    // The next season can always be begun.
    EXPECT_EQ(editor.maximum(Spin::SpinEdit4), 2018);
}

// Races typed one after the other are all kept: a save on the add position moves the
// section on to the next new race, keeping the season and clearing the rest.
TEST_F(UpdateEditorModel, RacesEnteredOneAfterTheOtherAreAllSaved) {
    openWith(withSections(fiveRaces(), {"2017|20|Lewis Hamilton|Mercedes|9|363"}, {"2017|20|Mercedes|12|668"}));
    fillRace();
    editor.setMemo("six");
    editor.save();
    ASSERT_EQ(editor.EditRaceList.size(), 6u);
    const std::string sixth = editor.composedRace;
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 7");
    EXPECT_EQ(editor.status(), "Race 6 of 2018 saved");
    EXPECT_FALSE(editor.enabled(Command::Button2));
    EXPECT_FALSE(editor.checked(Check::CheckBox1));
    // Date, venue, circuit, distance and the places are cleared; the season stays.
    EXPECT_EQ(editor.value(Spin::SpinEdit4), 2018);
    EXPECT_EQ(editor.value(Spin::SpinEdit2), 1);
    EXPECT_EQ(editor.value(Spin::SpinEdit3), 1);
    for (Combo c : {Combo::ComboBox10, Combo::ComboBox11, Combo::ComboBox1, Combo::ComboBox12})
        EXPECT_EQ(editor.text(c), "") << update::objectName(c);
    EXPECT_EQ(editor.text(Edit::Edit1), "");
    EXPECT_EQ(editor.memo(), "");

    // The next race (Bahrain, 8 April) typed over the cleared inputs is added after it.
    fillRace();
    editor.setValue(Spin::SpinEdit2, 8);
    editor.setValue(Spin::SpinEdit3, 4);
    editor.setText(Combo::ComboBox10, "Bahrain");
    editor.setMemo("seven");
    editor.save();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    std::vector<std::string> expected = fiveRaces();
    expected.push_back(sixth);
    expected.push_back(editor.composedRace);
    EXPECT_EQ(file(),
              crlf(withSections(expected, {"2017|20|Lewis Hamilton|Mercedes|9|363"}, {"2017|20|Mercedes|12|668"})));
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 8");
    EXPECT_EQ(editor.status(), "Race 7 of 2018 saved");

    // A correction stays on show where it now is.
    editor.moveRace(-2);
    editor.setMemo("six, corrected");
    editor.setChecked(Check::CheckBox1, true);
    editor.save();
    EXPECT_EQ(editor.caption(Caption::Label1), "Editting Race 6");
    EXPECT_EQ(editor.memo(), "six, corrected");
    EXPECT_EQ(editor.status(), "Race 6 of 2018 saved");
    EXPECT_EQ(editor.EditRaceList.size(), 7u);
}

// The same for a season's championships: the next save on the add position adds another.
TEST_F(UpdateEditorModel, ChampionshipsEnteredOneAfterTheOtherAreAllSaved) {
    openWith(withSections(fiveRaces(), {"2017|20|Lewis Hamilton|Mercedes|9|363"}, {"2017|20|Mercedes|12|668"}));
    editor.setValue(Spin::SpinEdit4, 2018);
    fillChampionship();
    editor.save();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    EXPECT_EQ(editor.caption(Caption::Label40), "Adding Championship 3");
    EXPECT_EQ(editor.status(), "Championship of 2018 saved");
    EXPECT_EQ(editor.value(Spin::SpinEdit1), 0);
    fillChampionship();
    editor.setPoints(Points::SpinEdit8, 413);
    editor.save();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    EXPECT_EQ(editor.EditDriverChampList.size(), 3u);
    EXPECT_EQ(editor.EditTeamChampList.size(), 3u);
    EXPECT_EQ(editor.EditDriverChampList[1], "2018|21|Lewis Hamilton|Mercedes|11|408");
    EXPECT_EQ(editor.EditDriverChampList[2], "2018|21|Lewis Hamilton|Mercedes|11|413");
}

// A file written on Windows in its single-byte code page keeps its accented names when
// the editor rewrites it: the whole file comes back in the one encoding start-up reads.
TEST_F(UpdateEditorModel, Windows1252NamesSurviveARewrite) {
    std::vector<std::string> lines = withSections(fiveRaces());
    lines[0] = "25/03/2018|Australia|Melbourne|191.118|Kimi R\xE4ikk\xF6nen|||Ferrari|Ferrari|128.046|"
               "Lewis Hamilton|||Mercedes|Mercedes|Valtteri Bottas|||Mercedes|Mercedes|one";
    openWith(lines);
    editor.moveRace(-5);
    EXPECT_EQ(editor.text(Combo::ComboBox1), "R\xC3\xA4ikk\xC3\xB6nen Kimi");
    editor.setMemo("one, corrected");
    editor.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::Yes}; // the lists spell him without accents: a new name
    editor.save();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.last().find("(closest known: Raikkonen Kimi)"), std::string::npos);
    EXPECT_NE(file().find("|Kimi R\xC3\xA4ikk\xC3\xB6nen|"), std::string::npos);
    EXPECT_EQ(file().find('\xE4'), std::string::npos);
}

// A file named in another case (as Windows lets it be) is read and rewritten under its
// own name, never beside a second file.
TEST_F(UpdateEditorModel, FileInAnotherCaseIsRewrittenUnderItsOwnName) {
    const std::string named = std::string(kDir) + "Update.TXT";
    files.files[named] = crlf(withSections(fiveRaces()));
    editor.open();
    EXPECT_EQ(editor.EditRaceList.size(), 5u);
    editor.moveRace(-5);
    editor.setMemo("one, corrected");
    editor.setChecked(Check::CheckBox1, true);
    editor.save();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    EXPECT_EQ(files.files.count(updatePath()), 0u);
    EXPECT_NE(files.files[named].find("|one, corrected\r\n"), std::string::npos);
}

TEST_F(UpdateEditorModel, CorrectingARecordKeepsItsPlace) {
    openWith(withSections(fiveRaces(), {"2018|21|Lewis Hamilton|Mercedes|11|408"}, {"2018|21|Mercedes|11|655"}));
    editor.moveRace(-3);
    EXPECT_EQ(editor.caption(Caption::Label1), "Editting Race 3");
    EXPECT_EQ(editor.memo(), "three");
    editor.setMemo("three, corrected");
    editor.moveChampionship(-1);
    EXPECT_EQ(editor.text(Combo::ComboBox18), "Hamilton Lewis");
    EXPECT_EQ(editor.points(Points::SpinEdit11), 655);
    EXPECT_EQ(editor.memo(), "three, corrected"); // the race inputs stay as typed
    editor.setPoints(Points::SpinEdit8, 409);
    editor.setChecked(Check::CheckBox1, true);
    editor.setChecked(Check::CheckBox2, true);
    editor.save();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    std::vector<std::string> races = fiveRaces();
    races[2] = race("15/04/2018", "three, corrected");
    EXPECT_EQ(file(),
              crlf(withSections(races, {"2018|21|Lewis Hamilton|Mercedes|11|409"}, {"2018|21|Mercedes|11|655"})));
}

TEST_F(UpdateEditorModel, DeleteKeepsASafetyCopyAndTheOrder) {
    std::vector<std::string> lines = withSections(fiveRaces(), {"2018|21|Lewis Hamilton|Mercedes|11|408"});
    openWith(lines);
    editor.moveRace(-3); // race 3 of 5
    editor.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::Cancel};
    editor.press(Command::Button4);
    EXPECT_EQ(boxes.shown.back().buttons, Buttons::OkCancel);
    EXPECT_EQ(boxes.shown.back().text,
              "Deletion is permanent, and non-undoable. The entire record in the selected check box section(s) will "
              "be deleted. Please make absolutely sure you really wish to delete the data. If you do go ahead and "
              "delete, but then realise you made a mistake, remember that the update routine does make a copy of the "
              "original update file (if there was one) which you can use after deleting the new update file by "
              "renaming the back up one.  Cancel this dialog and click the Help button for more information.");
    EXPECT_EQ(file(), crlf(lines));

    boxes.answers = {Button::Ok};
    editor.press(Command::Button4);
    std::vector<std::string> races = fiveRaces();
    races.erase(races.begin() + 2);
    EXPECT_EQ(file(), crlf(withSections(races, {"2018|21|Lewis Hamilton|Mercedes|11|408"})));
    EXPECT_EQ(files.files[std::string(kDir) + "UpdateBeforeDelete.txt"], crlf(lines));
    // Back to the empty add state.
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 5");
    EXPECT_EQ(editor.caption(Caption::Label40), "Adding Championship 1"); // the constructors' part labels last
    EXPECT_EQ(editor.DriverChampCursor, 2);
    EXPECT_FALSE(editor.checked(Check::CheckBox1));
    EXPECT_FALSE(editor.enabled(Command::Button4));
    EXPECT_EQ(editor.memo(), "");
}

TEST_F(UpdateEditorModel, AFailedWriteLeavesTheFileAndTheInputs) {
    std::vector<std::string> lines = withSections(fiveRaces());
    openWith(lines);
    files.failingWrites.insert(updatePath());
    fillRace();
    editor.save();
    EXPECT_EQ(file(), crlf(lines));
    EXPECT_EQ(boxes.last(), "The update file \"update.txt\" could not be written:\n\n"
                            "  there is not enough space on the disk\n\n"
                            "The file is as it was before, and what you entered is still in the window. Check that "
                            "the file is not read-only, that its folder can be written and that the disk has room, "
                            "then try again.");
    EXPECT_EQ(editor.EditRaceList.size(), 5u);
    EXPECT_TRUE(editor.checked(Check::CheckBox1));
    EXPECT_TRUE(editor.enabled(Command::Button2));
    EXPECT_EQ(editor.text(Combo::ComboBox1), "Vettel Sebastian");

    // Room again: the same save appends the race once.
    files.failingWrites.clear();
    editor.save();
    EXPECT_EQ(editor.EditRaceList.size(), 6u);
    EXPECT_EQ(splitrecord(editor.EditRaceList.back())[1], "25/03/2018");
}

TEST_F(UpdateEditorModel, AFailedSafetyCopyStopsTheDelete) {
    std::vector<std::string> lines = withSections(fiveRaces());
    openWith(lines);
    files.failingWrites.insert(std::string(kDir) + "UpdateBeforeDelete.txt");
    editor.moveRace(-1);
    editor.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::Ok};
    editor.deleteRecords();
    EXPECT_EQ(boxes.last(), "The safety copy \"UpdateBeforeDelete.txt\" could not be written:\n\n"
                            "  there is not enough space on the disk\n\nNothing has been deleted.");
    EXPECT_EQ(file(), crlf(lines));
    EXPECT_EQ(editor.EditRaceList.size(), 5u);

    // A failed write of the file itself after the copy: nothing deleted either.
    files.failingWrites = {updatePath()};
    boxes.answers = {Button::Ok};
    editor.deleteRecords();
    EXPECT_EQ(file(), crlf(lines));
    EXPECT_EQ(editor.EditRaceList.size(), 5u);
}

TEST_F(UpdateEditorModel, AFailedBackupIsReported) {
    files.failingWrites.insert(std::string(kDir) + "UpdateBackUp.txt");
    openWith(withSections(fiveRaces()));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.last().find("\"UpdateBackUp.txt\" could not be written"), std::string::npos);
    EXPECT_EQ(editor.EditRaceList.size(), 5u);
}

TEST_F(UpdateEditorModel, AnUnreadableFileIsNeverReplaced) {
    files.files[updatePath()] = crlf(withSections(fiveRaces()));
    files.unreadable.insert(updatePath());
    editor.open();
    EXPECT_NE(boxes.last().find("\"update.txt\" cannot be read"), std::string::npos);
    fillRace();
    editor.save();
    EXPECT_NE(boxes.last().find("could not be read when the editor opened"), std::string::npos);
    EXPECT_TRUE(files.writes.empty());
}

TEST_F(UpdateEditorModel, FilesWithoutTheirSeparators) {
    struct Case {
        std::vector<std::string> lines;
        size_t races, drivers, teams;
        std::vector<std::string> missing;
    } cases[] = {
        {{race("25/03/2018"), "2018|21|Lewis Hamilton|Mercedes|11|408"}, 2, 0, 0, {"\"***\"", "\"+++\""}},
        {{race("25/03/2018"), "+++", "2018|21|Mercedes|11|655"}, 1, 0, 1, {"\"***\""}},
        {{race("25/03/2018"), "***", "2018|21|Lewis Hamilton|Mercedes|11|408"}, 1, 1, 0, {"\"+++\""}},
        {{race("25/03/2018"), "*** ", "+++"}, 2, 0, 0, {"\"***\""}}, // a trailing blank: no separator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.back());
        boxes.shown.clear();
        openWith(c.lines);
        EXPECT_EQ(editor.EditRaceList.size(), c.races);
        EXPECT_EQ(editor.EditDriverChampList.size(), c.drivers);
        EXPECT_EQ(editor.EditTeamChampList.size(), c.teams);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.last().rfind("The update file \"update.txt\" is incomplete:", 0), 0u);
        for (const auto& m : c.missing) EXPECT_NE(boxes.last().find(m + " that ends"), std::string::npos);
    }

    // Saving writes both separators.
    openWith({race("25/03/2018"), "***", "2018|21|Lewis Hamilton|Mercedes|11|408"});
    fillRace();
    editor.save();
    EXPECT_EQ(file(),
              crlf({race("25/03/2018"), editor.composedRace, "***", "2018|21|Lewis Hamilton|Mercedes|11|408", "+++"}));
}

TEST_F(UpdateEditorModel, ArrowsClampAndLabelTheModes) {
    openWith(withSections({race("25/03/2018", "one"), race("08/04/2018", "two"), race("15/04/2018", "three")},
                          {"2017|20|Lewis Hamilton|Mercedes|9|363", "2018|21|Lewis Hamilton|Mercedes|11|408"},
                          {"2018|21|Mercedes|11|655"}));
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 4");
    editor.press(Command::SpeedButton2);
    EXPECT_EQ(editor.caption(Caption::Label1), "Editting Race 3");
    EXPECT_EQ(editor.memo(), "three");
    EXPECT_TRUE(editor.enabled(Command::Button4));
    editor.press(Command::SpeedButton1);
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 4");
    EXPECT_EQ(editor.memo(), "");
    EXPECT_EQ(editor.text(Combo::ComboBox1), "");
    EXPECT_FALSE(editor.enabled(Command::Button4));
    editor.press(Command::SpeedButton1); // stays on the add position
    EXPECT_EQ(editor.RaceCursor, 4);
    editor.moveRace(-10);
    EXPECT_EQ(editor.RaceCursor, 1);
    editor.press(Command::SpeedButton2); // stays on race 1
    EXPECT_EQ(editor.caption(Caption::Label1), "Editting Race 1");
    EXPECT_EQ(editor.memo(), "one");

    // Championship cursors move together and clamp separately.
    EXPECT_EQ(editor.DriverChampCursor, 3);
    EXPECT_EQ(editor.TeamChampCursor, 2);
    editor.press(Command::SpeedButton4);
    EXPECT_EQ(editor.caption(Caption::Label40), "Editting Championship 1");
    EXPECT_EQ(editor.value(Spin::SpinEdit1), 2018); // driver record 2
    EXPECT_EQ(editor.value(Spin::SpinEdit5), 2018); // constructor record 1
    editor.press(Command::SpeedButton4);
    EXPECT_EQ(editor.value(Spin::SpinEdit1), 2017);
    EXPECT_EQ(editor.TeamChampCursor, 1);
    editor.press(Command::SpeedButton3);
    editor.press(Command::SpeedButton3);
    // Driver 3 of 2 and constructor 2 of 1: both adding, every input emptied.
    EXPECT_EQ(editor.caption(Caption::Label40), "Adding Championship 2");
    EXPECT_EQ(editor.text(Combo::ComboBox18), "");
}

TEST_F(UpdateEditorModel, EveryInputMarksAChangeAndCancelAsks) {
    openWith(withSections(fiveRaces()));
    for (const auto& input : everyInput()) {
        SCOPED_TRACE(input.name);
        ASSERT_FALSE(editor.enabled(Command::Button2));
        input.change(editor);
        EXPECT_TRUE(editor.enabled(Command::Button2));
        // Moving away asks first; Yes lets the change go.
        boxes.answers = {Button::Yes};
        editor.moveRace(0);
        editor.moveChampionship(0);
    }
    boxes.shown.clear();
    editor.setChecked(Check::CheckBox1, true);
    editor.setChecked(Check::CheckBox2, true);
    EXPECT_FALSE(editor.enabled(Command::Button2));
    EXPECT_TRUE(editor.press(Command::Button1)); // nothing changed: closes without a question
    EXPECT_TRUE(boxes.shown.empty());

    editor.setText(Edit::Edit4, "Mercedes");
    boxes.answers = {Button::No};
    EXPECT_FALSE(editor.press(Command::Button1));
    EXPECT_EQ(boxes.last(), "Changes have been made and not saved.\n\nClose Update Form anyway and loose changes?");
    EXPECT_EQ(boxes.shown.back().buttons, Buttons::YesNo);
    EXPECT_EQ(editor.text(Edit::Edit4), "Mercedes");
    boxes.answers = {Button::Yes};
    EXPECT_TRUE(editor.press(Command::Button1));
    EXPECT_EQ(file(), crlf(withSections(fiveRaces())));
}

TEST_F(UpdateEditorModel, ComposedFileReadsBackIntoTheSameInputs) {
    editor.open();
    fillRace();
    fillChampionship();
    editor.setText(Edit::Edit1, "187.820");
    editor.setText(Combo::ComboBox2, "Montoya Juan Pablo");
    editor.setMemo("a wet race");
    const UpdateEditor shown = editor; // the inputs as saved; the editor then moves on
    editor.save();
    std::string written = file();

    UpdateEditor again{db, files, boxes, kDir};
    again.open();
    again.moveRace(-1);
    again.moveChampionship(-1);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    for (Combo c :
         {Combo::ComboBox1, Combo::ComboBox2, Combo::ComboBox4, Combo::ComboBox7, Combo::ComboBox10, Combo::ComboBox18})
        EXPECT_EQ(again.text(c), shown.text(c)) << update::objectName(c);
    for (Edit e : {Edit::Edit1, Edit::Edit3, Edit::Edit4}) EXPECT_EQ(again.text(e), shown.text(e));
    EXPECT_EQ(again.memo(), shown.memo());
    for (Spin s : {Spin::SpinEdit2, Spin::SpinEdit3, Spin::SpinEdit15, Spin::SpinEdit16})
        EXPECT_EQ(again.value(s), shown.value(s)) << update::objectName(s);
    for (update::Points p : update::kPoints) EXPECT_EQ(again.points(p), shown.points(p));
    EXPECT_EQ(again.text(Edit::Edit5), "15.528"); // worked out from the stored speed
    // Saved again unchanged, the file stays byte for byte the same.
    again.setChecked(Check::CheckBox1, true);
    again.setChecked(Check::CheckBox2, true);
    again.setMemo("a wet race");
    again.save();
    EXPECT_EQ(file(), written);
}

// Two editors open on one file: the save of the one opened first finds the file changed
// by the other, writes nothing and offers to reload it. Reloaded, it keeps what was typed
// (and the record it stood on, found again by its text), and its next save holds both
// changes. A record the other editor changed itself is lost as a place: the inputs then
// stand as a new record, so that a save adds them rather than replacing another record.
TEST_F(UpdateEditorModel, ASecondEditorNeverSavesOverTheFirstOnesChange) {
    const std::string changedText =
        "The update file \"update.txt\" has been changed since the editor read it, by another update editor or "
        "another program. Saving now would undo that change, so nothing has been written.\n\nReload the file as it "
        "now is? What you have entered stays in the window; save again to write it into the reloaded file.";
    openWith(withSections(fiveRaces()));
    ScriptedBoxes otherBoxes;
    UpdateEditor other{db, files, otherBoxes, kDir};
    other.open();
    other.moveRace(-5);
    other.setMemo("one, corrected");
    other.setChecked(Check::CheckBox1, true);
    other.save();
    ASSERT_TRUE(otherBoxes.shown.empty()) << otherBoxes.last();
    const std::string afterOther = file();

    editor.moveRace(-4); // race 2
    editor.setMemo("two, corrected");
    editor.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::No};
    editor.save();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, changedText);
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(file(), afterOther);
    EXPECT_EQ(editor.memo(), "two, corrected");

    boxes.answers = {Button::Yes};
    editor.save();
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(file(), afterOther);
    EXPECT_EQ(editor.memo(), "two, corrected");
    EXPECT_EQ(editor.caption(Caption::Label1), "Editting Race 2");
    EXPECT_EQ(editor.status(), "update.txt reloaded");
    EXPECT_TRUE(editor.enabled(Command::Button2));
    EXPECT_TRUE(editor.checked(Check::CheckBox1));
    editor.save();
    EXPECT_EQ(boxes.shown.size(), 2u) << boxes.last();
    std::vector<std::string> races = fiveRaces();
    races[0] = race("25/03/2018", "one, corrected");
    races[1] = race("08/04/2018", "two, corrected");
    EXPECT_EQ(file(), crlf(withSections(races)));

    // Both on race 3: an editor opened meanwhile saves first.
    auto saveElsewhere = [&](int at, const std::string& memo) {
        ScriptedBoxes elsewhereBoxes;
        UpdateEditor elsewhere{db, files, elsewhereBoxes, kDir};
        elsewhere.open();
        elsewhere.moveRace(at - elsewhere.RaceCursor);
        elsewhere.setMemo(memo);
        elsewhere.setChecked(Check::CheckBox1, true);
        elsewhere.save();
        EXPECT_TRUE(elsewhereBoxes.shown.empty()) << elsewhereBoxes.last();
    };
    editor.moveRace(1);
    ASSERT_EQ(editor.caption(Caption::Label1), "Editting Race 3");
    saveElsewhere(3, "three by the other");
    editor.setMemo("three by this one");
    editor.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::Yes};
    editor.save();
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 6");
    EXPECT_EQ(editor.memo(), "three by this one");
    EXPECT_EQ(editor.status(), "update.txt reloaded: the record you were editing was changed there, so your "
                               "entries now stand as a new record");
    races[2] = race("15/04/2018", "three by the other");
    EXPECT_EQ(file(), crlf(withSections(races)));

    // A delete checks as well, before its safety copy is made.
    boxes.answers = {Button::Yes}; // the typed record is let go
    editor.moveRace(-4);           // race 2
    saveElsewhere(3, "three by the other, again");
    const std::string beforeDelete = file();
    editor.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::Ok, Button::No};
    editor.press(Command::Button4);
    EXPECT_EQ(boxes.shown.back().text.substr(0, 66),
              "The update file \"update.txt\" has been changed since the editor rea");
    EXPECT_NE(boxes.shown.back().text.find("Deleting now would undo that change"), std::string::npos);
    EXPECT_EQ(file(), beforeDelete);
    EXPECT_EQ(files.files.count(std::string(kDir) + "UpdateBeforeDelete.txt"), 0u);
}

// The safety copy made when an editor opens holds the file as it was before editing. One
// made since the file was last saved belongs to an editor that may still be open, and is
// kept; one older than the last save is replaced.
TEST_F(UpdateEditorModel, OpeningKeepsASafetyCopyMadeSinceTheLastSave) {
    const std::string backUp = std::string(kDir) + "UpdateBackUp.txt";
    openWith(withSections(fiveRaces()));
    const std::string original = file();
    EXPECT_EQ(files.files[backUp], original);
    // Another editor's copy, made after the file was last written.
    files.files[backUp] = "the copy of an editor still open";
    UpdateEditor second{db, files, boxes, kDir};
    second.open();
    EXPECT_EQ(files.files[backUp], "the copy of an editor still open");
    // A save makes that copy older than the file: the next editor to open replaces it.
    editor.moveRace(-1);
    editor.setMemo("five, corrected");
    editor.setChecked(Check::CheckBox1, true);
    editor.save();
    ASSERT_TRUE(boxes.shown.empty()) << boxes.last();
    UpdateEditor third{db, files, boxes, kDir};
    third.open();
    EXPECT_EQ(files.files[backUp], file());
    EXPECT_NE(file(), original);
}

} // namespace
} // namespace velmora::testing
