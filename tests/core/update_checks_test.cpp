// The update editor's records and checks: composing a race and the championship lines,
// loading them back, every check message and its order, the weekday question.

#include <functional>

#include "core/settings/Settings.h"

#include "update_test_support.h"

namespace velmora::testing {
namespace {

using UpdateChecks = EditorFixture;

// Fixed heading of every race-section warning. Tests append the expected failure lines to it, each
// indented two spaces and ending in a newline, so one comparison pins both the wording and the
// order of the checks.
const char* kRaceHead =
    "Invalid or Missing Data!\n\nSome of the data in the section 'Race Data' are invalid or missing.\n\n"
    "This means a data record cannot be compiled.\n\n";
// Same heading for the championship section; the two differ only in the section name.
const char* kChampHead =
    "Invalid or Missing Data!\n\nSome of the data in the section 'Championship Data' are invalid or missing.\n\n"
    "This means a data record cannot be compiled.\n\n";

// Starting with no file, one saved race writes its line followed by the two separators "***" and
// "+++", with nothing under either, every line ending in CRLF.
TEST_F(UpdateChecks, ComposesARaceIntoAnEmptyFile) {
    editor.open();
    fillRace();
    editor.setMemo("abc");
    editor.save();
    // Streaming boxes.last() makes a failure print the message that stopped the save.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    EXPECT_EQ(file(), crlf({"25/03/2018|Australia|Melbourne|187.82|Sebastian Vettel|||Ferrari|Ferrari|104.095|"
                            "Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|abc",
                            "***", "+++"}));
    // After the save: boxes unticked, Save disabled, and the race section on a new race
    // of the same season, with the race just saved named in the status line.
    EXPECT_FALSE(editor.checked(Check::CheckBox1));
    EXPECT_FALSE(editor.enabled(Command::Button2));
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 2");
    // Saving into a file that did not exist adds the update_text sentence to the status, while
    // saves into an existing file end at "saved".
    EXPECT_EQ(editor.status(), std::string("Race 1 of 2018 saved") + update_text::kSavedShowsAfterRestart);
    // The winner's name is cleared to "", not to the " " that stands for an empty stored name.
    EXPECT_EQ(editor.text(Combo::ComboBox1), "");
    EXPECT_EQ(editor.value(Spin::SpinEdit4), 2018);
}

// Each row sets the date, distance, race time and memo, and gives the date, speed and comment the
// composed record must hold.
TEST_F(UpdateChecks, RaceFieldsAsWritten) {
    struct Case {
        int day, month;
        const char* distance;
        int h, m;
        const char* seconds;
        const char* memo;
        const char *date, *speed, *comment;
    } cases[] = {
        {5, 7, "190.6", 1, 30, "0", "", "05/07/2018", "127.067", ""}, // 5 July 2018 is a Thursday
        {25, 3, "9", 1, 0, "0", "first line\r\nsecond line\r\n", "25/03/2018", "9.000", "first line second line"},
        {25, 3, "187.82", 1, 48, "15.500", "one\n\ntwo", "25/03/2018", "104.095", "one two"},
    };
    // Speeds are distance over time, rounded to three decimals. 190.6 km in 1.5 h gives 127.0667,
    // written "127.067". 187.82 km in 1 h 48 min 15.5 s (6495.5 s) gives 104.0953, written
    // "104.095". The distance is written as typed, so "9" stays "9".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Clearing the files makes every case save into a fresh, absent file.
        files.files.clear();
        editor.open();
        fillRace();
        editor.setValue(Spin::SpinEdit2, c.day);
        editor.setValue(Spin::SpinEdit3, c.month);
        editor.setText(Edit::Edit1, c.distance);
        editor.setValue(Spin::SpinEdit15, c.h);
        editor.setValue(Spin::SpinEdit16, c.m);
        editor.setText(Edit::Edit5, c.seconds);
        editor.setMemo(c.memo);
        // Only 5 July 2018 raises the weekday question; for the Sunday rows the queued Ok goes
        // unused. Clearing it afterwards keeps it from answering a box in the next case.
        boxes.answers = {Button::Ok}; // answers the weekday question when there is one
        editor.save();
        boxes.answers.clear();
        // splitrecord numbers the fields from 1: date at 1, distance at 4, speed at 10, comment at
        // 21. The memo's line breaks and blank lines collapse to single blanks, and a trailing
        // break is dropped.
        LineFields f = splitrecord(editor.composedRace);
        EXPECT_EQ(f[1], c.date);
        EXPECT_EQ(f[4], c.distance);
        EXPECT_EQ(f[10], c.speed);
        EXPECT_EQ(f[21], c.comment);
        // With no line feed the record stays one line of the file.
        EXPECT_EQ(editor.composedRace.find('\n'), std::string::npos);
    }
}

// Without fillRace, every race input is empty or wrong at once, so the single warning lists all
// fourteen failures in the order the checks run.
TEST_F(UpdateChecks, EveryRaceCheckInOrder) {
    editor.open();
    editor.setValue(Spin::SpinEdit2, 31);
    editor.setValue(Spin::SpinEdit3, 4);   // 31 April
    // " " is what displayName shows for an empty stored name, so it still counts as missing.
    editor.setText(Combo::ComboBox1, " "); // shown for an empty name: still missing
    editor.setText(Edit::Edit1, "far");
    editor.setText(Edit::Edit5, "abc");
    editor.setChecked(Check::CheckBox1, true);
    // 31 April fails the date check and raises no weekday question, which leaves exactly one box.
    editor.save(); // no weekday question for a date that does not exist
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(boxes.last(), std::string(kRaceHead) +
                                "  Invalid Date\n  Missing Winning Driver\n  Missing Winning Team\n"
                                "  Missing Winning Engine\n  Missing Second Driver\n  Missing Second Team\n"
                                "  Missing Second Engine\n  Missing Third Driver\n  Missing Third Team\n"
                                "  Missing Third Engine\n  Missing Venue\n  Missing Circuit\n"
                                "  Race Distance not Numeric\n  Race Time Seconds not Numeric\n");
    // A refused save writes nothing and leaves the box ticked and Save enabled, so a correction
    // can be saved straight away.
    EXPECT_FALSE(files.exists(updatePath()));
    EXPECT_TRUE(editor.checked(Check::CheckBox1)); // ready for a correction
    EXPECT_TRUE(editor.enabled(Command::Button2));
}

// Each row changes one input of an otherwise complete race through a setter. The save then fails
// with exactly that line or goes through.
TEST_F(UpdateChecks, SecondsTimeAndSeparatorChecks) {
    struct Case {
        std::function<void(UpdateEditor&, std::string)> set;
        const char* text;
        const char* expected; // the one failure line, or "" when the save goes through
    };
    // combo returns a setter bound to one combo box, so a row can name the box it breaks.
    auto combo = [](Combo c) { return [c](UpdateEditor& e, std::string t) { e.setText(c, std::move(t)); }; };
    auto seconds = [](UpdateEditor& e, std::string t) { e.setText(Edit::Edit5, std::move(t)); };
    auto memo = [](UpdateEditor& e, std::string t) { e.setMemo(std::move(t)); };
    // Comments are bounded in characters, not bytes; lines typed apart are joined by a blank.
    std::string longest, tooLong = std::string(1000, 'a') + "\n" + std::string(1000, 'b');
    for (int i = 0; i < 2000; ++i) longest += "\xC3\xA9"; // é
    const Case cases[] = {
        {seconds, "60", "  Seconds Value is not valid (0-59.999)\n"},
        {seconds, "-1", "  Seconds Value is not valid (0-59.999)\n"},
        {seconds, "59.999", ""},
        {combo(Combo::ComboBox10), "Austr|alia", "  \"|\" cannot be used in Venue\n"},
        {combo(Combo::ComboBox2), "Bottas|Valtteri", "  \"|\" cannot be used in Win Driver 2\n"},
        {combo(Combo::ComboBox17), "Fer|rari", "  \"|\" cannot be used in the third place's Engine\n"},
        {memo, "fast | wet", "  \"|\" cannot be used in the comment\n"},
        {memo, longest.c_str(), ""},
        {memo, tooLong.c_str(), "  Comment too long: 2001 characters, at most 2000\n"},
    };
    // "59.999" is the top of the allowed seconds; "60" and "-1" fall just outside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text).substr(0, 40));
        // Clearing files and boxes lets each row be judged alone.
        files.files.clear();
        boxes.shown.clear();
        editor.open();
        fillRace();
        c.set(editor, c.text);
        editor.save();
        // An empty expected string means the save must go through and write the file.
        if (*c.expected) {
            EXPECT_EQ(boxes.last(), std::string(kRaceHead) + c.expected);
            EXPECT_FALSE(files.exists(updatePath()));
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_TRUE(files.exists(updatePath()));
        }
    }
}

// With every other input from fillRace, 0 h 0 min 0.000 s is the only failure.
TEST_F(UpdateChecks, ARaceTimeOfZeroIsRefused) {
    editor.open();
    fillRace();
    editor.setValue(Spin::SpinEdit15, 0);
    editor.setValue(Spin::SpinEdit16, 0);
    editor.setText(Edit::Edit5, "0.000");
    editor.save();
    EXPECT_EQ(boxes.last(), std::string(kRaceHead) + "  Race Time cannot be zero\n");
    EXPECT_FALSE(files.exists(updatePath()));
}

// 24 March 2018 is a Saturday. Cancel stops the save before anything is written, and the inputs
// stay, so the second save with Ok needs no refill.
TEST_F(UpdateChecks, WeekdayQuestion) {
    editor.open();
    fillRace();
    editor.setValue(Spin::SpinEdit2, 24); // Saturday 24 March 2018
    boxes.answers = {Button::Cancel};
    editor.save();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(
        boxes.shown[0].text,
        "The date you have entered is Saturday, not a Sunday.\n\nClick OK to continue, or Cancel to abort the save.");
    EXPECT_FALSE(files.exists(updatePath()));

    boxes.answers = {Button::Ok};
    editor.save();
    EXPECT_EQ(splitrecord(file())[1], "24/03/2018");
}

// With nothing ticked, both save and delete are refused and nothing is written, not even a backup.
TEST_F(UpdateChecks, NothingTickedIsRefused) {
    editor.open();
    fillRace();
    editor.setChecked(Check::CheckBox1, false);
    editor.save();
    EXPECT_EQ(boxes.last(), "You must select which of the data it is you are saving.");
    editor.deleteRecords();
    EXPECT_EQ(boxes.last(), "You must select which of the data it is you want to delete.");
    EXPECT_TRUE(files.writes.empty());
}

// Each input breaks one championship check, and the message lists the nine failures in check
// order. 12 wins and 700 points exceed the 11 wins and 655 points fillChampionship gives the
// constructor.
TEST_F(UpdateChecks, EveryChampionshipCheckInOrder) {
    editor.open();
    fillChampionship();
    editor.setValue(Spin::SpinEdit1, 2017); // driver year differs from constructor year and from Yr (2018)
    editor.setValue(Spin::SpinEdit5, 2016);
    editor.setValue(Spin::SpinEdit9, 20);
    editor.setText(Combo::ComboBox18, " ");
    editor.setText(Edit::Edit4, "");
    editor.setText(Edit::Edit3, "");
    editor.setValue(Spin::SpinEdit7, 12);
    editor.setPoints(Points::SpinEdit8, 700);
    editor.save();
    EXPECT_EQ(boxes.last(), std::string(kChampHead) +
                                "  Driver and Championship Season years do not match\n"
                                "  Driver Season Year does not match year in Race Data section\n"
                                "  Constructor Season Year does not match year in Race Data section\n"
                                "  Number of Races in Season do not match\n"
                                "  Championship Winning Driver not specified\n"
                                "  Driver's Constructor and Engine not specified\n"
                                "  Constructor's Team and Engine not specified\n"
                                "  Driver Wins cannot exceed Constructor Wins\n"
                                "  Driver Points cannot exceed Constructor Points\n");
    EXPECT_FALSE(files.exists(updatePath()));
}

// A valid race saved together with a failing championship is refused as a whole: composedRace is
// emptied and no file appears. Once the team is corrected, one save writes the race and both
// championship lines.
TEST_F(UpdateChecks, AFailedChampionshipDiscardsTheRace) {
    editor.open();
    fillRace();
    fillChampionship();
    editor.setText(Edit::Edit4, "Mercedes|AMG");
    editor.save();
    EXPECT_EQ(boxes.last(), std::string(kChampHead) + "  \"|\" cannot be used in the driver's Team and Engine\n");
    EXPECT_TRUE(editor.composedRace.empty());
    EXPECT_FALSE(files.exists(updatePath()));

    editor.setText(Edit::Edit4, "Mercedes");
    editor.save();
    // The file order is race lines, "***", driver championships
    // (year|races|name|team|wins|points), "+++", constructor championships.
    EXPECT_EQ(file(), crlf({editor.composedRace, "***", "2018|21|Lewis Hamilton|Mercedes|11|408", "+++",
                            "2018|21|Mercedes|11|655"}));
}

// displayName moves the last word to the front, so "Juan Pablo Montoya" becomes "Montoya Juan
// Pablo". One word stays as it is, and the empty name shows as " ". That last case is checked in
// one direction only.
TEST_F(UpdateChecks, NamesOfOneTwoAndThreeWordsRoundTrip) {
    struct Case {
        const char* stored;
        const char* display;
    } cases[] = {{"Nakajima", "Nakajima"},
                 {"Lewis Hamilton", "Hamilton Lewis"},
                 {"Juan Pablo Montoya", "Montoya Juan Pablo"},
                 {"", " "}};
    for (const auto& c : cases) {
        EXPECT_EQ(update::displayName(c.stored), c.display);
        if (*c.stored) {
            EXPECT_EQ(update::storedName(c.display), c.stored);
        }
    }

    // Through the file: load a race with every kind of name, save it unchanged.
    std::string line = "25/03/2018|Australia|Melbourne|191.110|Juan Pablo Montoya|Nakajima||Ferrari|Ferrari|"
                       "120.003|Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|wet";
    openWith({line, "***", "+++"});
    // From the add position, one step back lands on the file's only race.
    editor.moveRace(-1);
    EXPECT_EQ(editor.text(Combo::ComboBox1), "Montoya Juan Pablo");
    EXPECT_EQ(editor.text(Combo::ComboBox2), "Nakajima");
    EXPECT_EQ(editor.text(Combo::ComboBox3), " ");
    EXPECT_EQ(editor.text(Combo::ComboBox4), "Hamilton Lewis");
    EXPECT_EQ(editor.text(Edit::Edit1), "191.110");
    EXPECT_EQ(editor.memo(), "wet");
    editor.setChecked(Check::CheckBox1, true);
    editor.setMemo("wet");         // a change, so that Save is enabled
    // The one box asks about a name missing from the lists; it names the field and the name, and
    // Yes lets the save go on.
    boxes.answers = {Button::Yes}; // Nakajima is new to the lists
    editor.press(Command::Button2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.last().find("Win Driver 2: \"Nakajima\""), std::string::npos);
    // Byte-for-byte equality shows names, the "191.110" distance and the empty fields all
    // round-trip.
    EXPECT_EQ(file(), crlf({line, "***", "+++"}));
}

// Wins and points are compared only when the champion drove for the champion constructor:
// in 2021 Verstappen (Red Bull) won 10 races, champion constructor Mercedes 9.
TEST_F(UpdateChecks, AChampionOfAnotherConstructorMayWinMore) {
    // Here the driver's team differs from the constructor, so 10 driver wins over the
    // constructor's 9 pass, and the half points are written as "395.5".
    editor.open();
    fillChampionship();
    editor.setText(Edit::Edit4, "Red Bull Racing-Honda");
    editor.setValue(Spin::SpinEdit7, 10);
    editor.setPoints(Points::SpinEdit8, 395.5);
    editor.setText(Edit::Edit3, "Mercedes-Mercedes");
    editor.setValue(Spin::SpinEdit10, 9);
    editor.setPoints(Points::SpinEdit11, 613.5);
    editor.setValue(Spin::SpinEdit4, 2018);
    editor.save();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    EXPECT_EQ(editor.EditDriverChampList,
              (std::vector<std::string>{"2018|21|Lewis Hamilton|Red Bull Racing-Honda|10|395.5"}));
    EXPECT_EQ(editor.EditTeamChampList, (std::vector<std::string>{"2018|21|Mercedes-Mercedes|9|613.5"}));

    // After the save cleared the section, the same numbers with matching teams are refused on both
    // wins and points.
    fillChampionship();
    editor.setText(Edit::Edit4, "Mercedes-Mercedes");
    editor.setText(Edit::Edit3, "Mercedes-Mercedes");
    editor.setValue(Spin::SpinEdit7, 12);
    editor.setPoints(Points::SpinEdit8, 700);
    editor.save();
    EXPECT_EQ(boxes.last(), std::string(kChampHead) + "  Driver Wins cannot exceed Constructor Wins\n"
                                                      "  Driver Points cannot exceed Constructor Points\n");
}

// A stored record keeps distance and speed only, so the editor works the time out on loading.
TEST_F(UpdateChecks, LoadsTheRaceTimeFromDistanceAndSpeed) {
    openWith({"25/03/2018|Australia|Melbourne|187.82|Sebastian Vettel|||Ferrari|Ferrari|104.095|Lewis Hamilton|||"
              "Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|",
              // the time works out at 1 h 3 min 59.99999 s: shown as 1 h 4 min 0 s
              "01/04/2018|Australia|Melbourne|106.8|Sebastian Vettel|||Ferrari|Ferrari|100.125|Lewis Hamilton|||"
              "Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|",
              "***", "+++"});
    editor.moveRace(-1);
    // 106.8 / 100.125 h is 3839.99999 s. Rounded, the 60 seconds carry into the minutes, giving 1
    // h 4 min 0.000 s instead of a seconds value outside 0–59.999.
    EXPECT_EQ(editor.value(Spin::SpinEdit15), 1);
    EXPECT_EQ(editor.value(Spin::SpinEdit16), 4);
    EXPECT_EQ(editor.text(Edit::Edit5), "0.000");
    EXPECT_EQ(editor.text(Edit::Edit1), "106.8"); // as stored, so that it saves unchanged
    // 187.82 / 104.095 h is 6495.528 s, that is 1 h 48 min 15.528 s, against the 15.5 s it was
    // saved from.
    editor.moveRace(-1);
    EXPECT_EQ(editor.value(Spin::SpinEdit2), 25);
    EXPECT_EQ(editor.value(Spin::SpinEdit3), 3);
    EXPECT_EQ(editor.value(Spin::SpinEdit4), 2018);
    EXPECT_EQ(editor.text(Edit::Edit1), "187.82");
    EXPECT_EQ(editor.text(Edit::Edit2), "104.095");
    EXPECT_EQ(editor.value(Spin::SpinEdit15), 1);
    EXPECT_EQ(editor.value(Spin::SpinEdit16), 48);
    // The speed is stored to three decimals, so the time comes back to within a few
    // hundredths of a second.
    EXPECT_EQ(editor.text(Edit::Edit5), "15.528");
    EXPECT_TRUE(boxes.shown.empty());
}

// The second race line fails four ways at once, and all four are reported in one box. The "2018"
// in "1/4/2018" reads as year 18.
TEST_F(UpdateChecks, RecordsThatDoNotReadAreReportedAndShownAsFarAsTheyRead) {
    openWith({race("25/03/2018"),
              "1/4/2018|Bahrain|Sakhir|abc|Sebastian Vettel|||Ferrari|Ferrari|0|Lewis Hamilton|||Mercedes|Mercedes|"
              "Kimi Raikkonen|||Ferrari|Ferrari|",
              "***", "2018|21|Lewis Hamilton|Mercedes|11|408.5", "+++", "2018|x|Mercedes|11|655"});
    // One step back from the add position shows the last race, the bad one.
    editor.moveRace(-1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.last(), "Line 2 of update.txt cannot be shown in full:\n\n"
                            "  the date \"1/4/2018\" does not read as dd/mm/yyyy\n"
                            "  the year 18 is outside the years the editor offers (1950 to 2018)\n"
                            "  the distance \"abc\" does not read as a number\n"
                            "  the speed \"0\" is not above zero, so the race time cannot be worked out\n"
                            "\nThe record is shown as far as it reads. Check the inputs before you save it.");
    EXPECT_EQ(editor.text(Combo::ComboBox10), "Bahrain");
    EXPECT_EQ(editor.text(Edit::Edit1), "abc");
    EXPECT_EQ(editor.text(Combo::ComboBox1), "Vettel Sebastian");
    // With a zero speed no seconds can be worked out, so the box is left empty.
    EXPECT_EQ(editor.text(Edit::Edit5), "");

    // Clearing the boxes leaves room for just the championship report in the next count.
    boxes.shown.clear();
    editor.moveChampionship(-1);
    // Half points are shown as they are; the unreadable number of races is reported.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("Line 6 of update.txt"), std::string::npos);
    EXPECT_NE(boxes.shown[0].text.find("the number of races \"x\" does not read as a number"), std::string::npos);
    EXPECT_EQ(editor.points(Points::SpinEdit8), 408.5);
    // The unreadable race count comes in as 0.
    EXPECT_EQ(editor.value(Spin::SpinEdit9), 0);
    EXPECT_EQ(editor.points(Points::SpinEdit11), 655);
    EXPECT_EQ(editor.caption(Caption::Label40), "Editting Championship 1");

    // Saved with the points untouched, the half point stays; changed, the box's value
    // goes in, halves included.
    editor.setValue(Spin::SpinEdit4, 2018);
    // Setting 21 races replaces the unread count so the championship checks pass.
    editor.setValue(Spin::SpinEdit9, 21);
    // A save unticks the boxes, so CheckBox2 is ticked again before each save.
    editor.setChecked(Check::CheckBox2, true);
    editor.save();
    EXPECT_EQ(editor.EditDriverChampList[0], "2018|21|Lewis Hamilton|Mercedes|11|408.5");
    editor.setPoints(Points::SpinEdit8, 409);
    editor.setChecked(Check::CheckBox2, true);
    editor.save();
    EXPECT_EQ(editor.EditDriverChampList[0], "2018|21|Lewis Hamilton|Mercedes|11|409");
    editor.setPoints(Points::SpinEdit8, 395.5);
    editor.setChecked(Check::CheckBox2, true);
    editor.save();
    EXPECT_EQ(editor.EditDriverChampList[0], "2018|21|Lewis Hamilton|Mercedes|11|395.5");
}

} // namespace
} // namespace velmora::testing

namespace velmora::testing {
namespace {

// colours[0] is set before the first call but only shows once options 14 and 16 are both '0'; by
// default the memo is Courier New 10 on white with text 0.
TEST(UpdateCommentMemo, FontAndColoursFollowTheOptions) {
    Settings settings;
    settings.colours[0] = 0x123456u;
    CommentMemoStyle plain = commentMemoStyle(settings);
    EXPECT_EQ(plain.family, "Courier New");
    EXPECT_EQ(plain.pointSize, 10);
    EXPECT_EQ(plain.background, 0xFFFFFFu);
    EXPECT_EQ(plain.text, 0u);
    settings.options[14] = '0';
    settings.options[16] = '0';
    CommentMemoStyle coloured = commentMemoStyle(settings);
    EXPECT_EQ(coloured.family, "Arial");
    EXPECT_EQ(coloured.background, 0x123456u);
    EXPECT_EQ(coloured.text, 16711680u);
}

} // namespace
} // namespace velmora::testing
