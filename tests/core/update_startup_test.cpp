// The update editor against the real start-up: what it writes is what the next start-up
// reads, and every record of the example update file shows without a complaint.

#include <memory>
#include <string>

#include "support/ProgramStart.h"
#include "update_test_support.h"

namespace velmora::testing {
namespace {

std::string exampleFile() { return readSourceFile("examples/update-2018-2026.txt"); }

// A start of the program on files in memory, and the update editor opened on its data.
class UpdateEditorStartup : public ::testing::Test {
protected:
    // Starts the program (with `update` as update.txt when it is not empty; otherwise on
    // the files as they are) and opens a new editor session.
    void startAndOpen(const std::string& update = {}) {
        session.reset();
        started = startEmbedded(files, update, kProgramDir);
        ASSERT_TRUE(started.ok);
        session = std::make_unique<UpdateEditor>(*started.db, files, boxes, kProgramDir);
        session->open();
    }
    std::string& file(const char* name) { return files.files[std::string(kProgramDir) + name]; }

    MemoryFileSystem files;
    ScriptedBoxes boxes;
    StartupResult started;
    std::unique_ptr<UpdateEditor> session; // the editor opened last
};

TEST_F(UpdateEditorStartup, AddCorrectAndDeleteTheFirstRaceOf2018) {
    ASSERT_NO_FATAL_FAILURE(startAndOpen());
    EXPECT_EQ(session->value(Spin::SpinEdit4), 2018);
    fillAustralianRace(*session, "191.118", 29, "33.283");
    session->press(Command::Button2);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();

    // Correct it in a new session, then delete it.
    ASSERT_NO_FATAL_FAILURE(startAndOpen());
    const Database& second = *started.db;
    ASSERT_EQ(second.RaceCount, 977);
    EXPECT_EQ(second.LastSeason, 2018);
    EXPECT_EQ(second.race(977)[5], "Sebastian Vettel");
    EXPECT_EQ(second.race(977)[10], "128.046");
    UpdateEditor& editor = *session;
    EXPECT_EQ(editor.value(Spin::SpinEdit4), 2018);
    editor.press(Command::SpeedButton2);
    EXPECT_EQ(editor.caption(Caption::Label1), "Editting Race 1");
    editor.setMemo("Vettel won after a virtual safety car.");
    editor.setChecked(Check::CheckBox1, true);
    editor.press(Command::Button2);
    StartupResult third = startEmbedded(files, {}, kProgramDir);
    ASSERT_EQ(third.db->RaceCount, 977);
    EXPECT_EQ(third.db->comment(977), "Vettel won after a virtual safety car.");

    std::string beforeDelete = file("update.txt");
    editor.press(Command::SpeedButton2);
    editor.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::Ok};
    editor.press(Command::Button4);
    EXPECT_EQ(file("update.txt"), "***\r\n+++\r\n");
    EXPECT_EQ(file("UpdateBeforeDelete.txt"), beforeDelete);
    EXPECT_EQ(startEmbedded(files, {}, kProgramDir).db->RaceCount, 976);
}

TEST_F(UpdateEditorStartup, EveryRecordOfTheExampleFileShows) {
    ASSERT_NO_FATAL_FAILURE(startAndOpen(exampleFile()));
    UpdateEditor& editor = *session;
    EXPECT_EQ(editor.value(Spin::SpinEdit4), 2026);
    EXPECT_EQ(editor.maximum(Spin::SpinEdit4), 2027); // a new season can be begun
    EXPECT_EQ(file("UpdateBackUp.txt"), exampleFile());
    size_t races = editor.EditRaceList.size();
    EXPECT_EQ(static_cast<int>(races) + 976, started.db->RaceCount);
    for (size_t i = 0; i < races; ++i) {
        editor.press(Command::SpeedButton2);
        EXPECT_TRUE(
            isValidDate(editor.value(Spin::SpinEdit4), editor.value(Spin::SpinEdit3), editor.value(Spin::SpinEdit2)));
        double seconds = -1;
        EXPECT_TRUE(update::readNumber(editor.text(Edit::Edit5), seconds) && seconds >= 0 && seconds < 60)
            << editor.RaceCursor;
    }
    EXPECT_EQ(editor.RaceCursor, 1);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    bool halves = false;
    for (size_t i = 0; i < editor.EditDriverChampList.size(); ++i) {
        editor.press(Command::SpeedButton4);
        if (editor.value(Spin::SpinEdit1) == 2021) {
            EXPECT_EQ(editor.points(Points::SpinEdit8), 395.5);
            EXPECT_EQ(editor.points(Points::SpinEdit11), 613.5);
            halves = true;
        }
    }
    EXPECT_TRUE(halves);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
}

// Every record of the shipped file loaded and saved again unchanged leaves the file byte
// for byte as it was, so the next start-up shows the same data (the record races too).
TEST_F(UpdateEditorStartup, EveryRecordOfTheExampleFileSavesBackUnchanged) {
    ASSERT_NO_FATAL_FAILURE(startAndOpen(exampleFile()));
    const StartupResult& before = started;
    UpdateEditor& editor = *session;
    const size_t races = editor.EditRaceList.size();
    for (size_t n = 1; n <= races; ++n) {
        ASSERT_TRUE(editor.goToRace(std::to_string(n)));
        editor.setMemo(editor.memo()); // a change, so that Save is enabled
        editor.setChecked(Check::CheckBox1, true);
        boxes.answers = {Button::Ok}; // races held on a Saturday
        editor.press(Command::Button2);
        ASSERT_EQ(editor.status().rfind("Race ", 0), 0u) << n << ": " << boxes.last();
    }
    for (size_t n = 1; n <= editor.EditDriverChampList.size(); ++n) {
        editor.moveChampionship(n == 1 ? -static_cast<int>(editor.EditDriverChampList.size()) : 1);
        editor.setValue(Spin::SpinEdit4, editor.value(Spin::SpinEdit1)); // the checks compare with Yr
        editor.setChecked(Check::CheckBox2, true);
        editor.setPoints(Points::SpinEdit8, editor.points(Points::SpinEdit8));
        editor.press(Command::Button2);
        ASSERT_EQ(editor.status().rfind("Championship of ", 0), 0u) << n << ": " << boxes.last();
    }
    EXPECT_EQ(file("update.txt"), exampleFile());

    StartupResult after = startEmbedded(files, {}, kProgramDir);
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(after.db->RaceList.lines(), before.db->RaceList.lines());
    EXPECT_EQ(after.db->ShortestRace, before.db->ShortestRace);
    EXPECT_EQ(after.db->LongestRace, before.db->LongestRace);
    EXPECT_EQ(after.db->FastestRace, before.db->FastestRace);
    EXPECT_EQ(after.db->SlowestRace, before.db->SlowestRace);
}

} // namespace
} // namespace velmora::testing
