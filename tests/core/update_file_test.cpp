// The update file's one reader and writer, and what start-up and the editor make of bad
// or odd update files: trailing empty lines, many unreadable races, a folder, a link to
// nothing or a device where the file should be, absurd numbers in a record.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/data/Startup.h"
#include "core/data/UpdateFile.h"
#include "support/ProgramStart.h"
#include "update_test_support.h"

namespace velmora::testing {
namespace {

const std::string kRace =
    "25/03/2018|Australia|Melbourne|191.118|Sebastian Vettel|||Ferrari|Ferrari|128.046|Lewis Hamilton|||"
    "Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|";

TEST(UpdateFile, ReadsTheSectionsAndWritesThemBack) {
    struct Case {
        std::string bytes;
        size_t races, drivers, teams;
        bool mark, stars, pluses;
        std::string written; // empty: the bytes themselves
    } cases[] = {
        {kRace + "\r\n***\r\n2018|21|A B|T-E|11|408.5\r\n+++\r\n2018|21|T-E|11|655\r\n", 1, 1, 1, false, true, true,
         ""},
        // A kept UTF-8 mark; LF line ends become CR LF.
        {"\xEF\xBB\xBF" + kRace + "\n***\n+++\n", 1, 0, 0, true, true, true,
         "\xEF\xBB\xBF" + kRace + "\r\n***\r\n+++\r\n"},
        // Empty lines at the end are no records.
        {kRace + "\r\n***\r\n+++\r\n2018|21|T-E|11|655\r\n\r\n\r\n", 1, 0, 1, false, true, true,
         kRace + "\r\n***\r\n+++\r\n2018|21|T-E|11|655\r\n"},
        // Missing separators: the "+++" line still ends the races; both are written back.
        {kRace + "\r\n*** \r\n+++\r\n", 2, 0, 0, false, false, true, kRace + "\r\n*** \r\n***\r\n+++\r\n"},
        {kRace + "\r\n", 1, 0, 0, false, false, false, kRace + "\r\n***\r\n+++\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const UpdateFile file = readUpdateFile(c.bytes);
        EXPECT_EQ(file.races.size(), c.races);
        EXPECT_EQ(file.driverChamps.size(), c.drivers);
        EXPECT_EQ(file.teamChamps.size(), c.teams);
        EXPECT_EQ(file.utf8Mark, c.mark);
        EXPECT_EQ(file.hadStars, c.stars);
        EXPECT_EQ(file.hadPluses, c.pluses);
        EXPECT_EQ(updateFileBytes(file), c.written.empty() ? c.bytes : c.written);
    }
    const UpdateFile file = readUpdateFile(kRace + "\r\n" + kRace + "\r\n***\r\nd1\r\nd2\r\n+++\r\nt1\r\n");
    EXPECT_EQ(file.raceLine(1), 2);
    EXPECT_EQ(file.driverChampLine(1), 5);
    EXPECT_EQ(file.teamChampLine(0), 7);
}

TEST(UpdateFile, NumbersAsStartUpReadsThem) {
    double v = 0;
    for (const char* good : {"191.118", "4.275", "345", "0.5", "-3", "9."})
        EXPECT_TRUE(readPlainNumber(good, v)) << good;
    for (const char* bad : {" 4.275", "4.275 ", "1e3", "+4", "", ".", "inf", "nan", "4,275", "0x10"})
        EXPECT_FALSE(readPlainNumber(bad, v)) << bad;
    EXPECT_TRUE(readPlainNumber("4.275", v));
    EXPECT_EQ(v, 4.275);
}

// The 2018 season complete with its championships, as a file ends when saved by hand.
TEST(UpdateFileAtStartUp, EmptyLinesAtTheEndAreIgnored) {
    MemoryFileSystem files;
    std::string text = kRace + "\r\n***\r\n2018|21|Lewis Hamilton|Mercedes-Mercedes|11|408\r\n+++\r\n"
                               "2018|21|Mercedes-Mercedes|11|655\r\n\r\n\r\n";
    RecordingMessages messages;
    FixedClock clock;
    files.files[std::string(kProgramDir) + "update.txt"] = text;
    StartupResult result = startInMemory(files, messages, clock, kProgramDir);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(result.db->TeamChampList.size(), 61u);
}

// Many races whose season cannot be read: a box for each of the first five, then one box
// for the rest, so that a file of many bad lines does not mean as many boxes.
TEST(UpdateFileAtStartUp, ManyDataErrorsEndInOneSummary) {
    MemoryFileSystem files;
    std::string text = kRace + "\r\n";
    for (int i = 0; i < 100; ++i) text += "bad line\r\n";
    text += "***\r\n+++\r\n";
    files.files[std::string(kProgramDir) + "update.txt"] = text;
    RecordingMessages messages;
    FixedClock clock;
    StartupResult result = startInMemory(files, messages, clock, kProgramDir);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(messages.shown.size(), 6u);
    EXPECT_EQ(messages.shown[0].text, "Data error in race result file line 978 (line 2 of update.txt)");
    EXPECT_EQ(messages.shown[4].text, "Data error in race result file line 982 (line 6 of update.txt)");
    EXPECT_EQ(messages.shown[5].text, "Data error in race result file: 95 more races whose season cannot be read "
                                      "(only the first 5 are shown one by one).");
}

// Something that is not a file where update.txt or moreinstructions.txt should be is
// reported as an unreadable file is; start-up goes on without it.
TEST(UpdateFileAtStartUp, AFolderOrBrokenLinkIsReported) {
    for (const char* name : {"update.txt", "moreinstructions.txt"}) {
        SCOPED_TRACE(name);
        MemoryFileSystem files;
        files.nonFiles[std::string(kProgramDir) + name] = "it is a folder, not a file";
        RecordingMessages messages;
        FixedClock clock;
        StartupResult result = startInMemory(files, messages, clock, kProgramDir);
        EXPECT_TRUE(result.ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text.rfind(std::string("The file ") + kProgramDir + name +
                                                   " cannot be read (it is a folder, not a file).",
                                               0),
                  0u)
            << messages.shown[0].text;
    }
    // An unreadable moreinstructions.txt says so too.
    MemoryFileSystem files;
    files.files[std::string(kProgramDir) + "moreinstructions.txt"] = "more";
    files.unreadable.insert(std::string(kProgramDir) + "moreinstructions.txt");
    RecordingMessages messages;
    FixedClock clock;
    EXPECT_TRUE(startInMemory(files, messages, clock, kProgramDir).ok);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("access denied"), std::string::npos);
}

TEST(UpdateFileAtStartUp, TheLocalFileSystemTellsWhatStandsInsteadOfAFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velmora-notafile-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file") << "x";
    LocalFileSystem files;
    EXPECT_EQ(files.notAFile((dir / "file").string()), std::nullopt);
    EXPECT_EQ(files.notAFile((dir / "absent").string()), std::nullopt);
    EXPECT_EQ(files.notAFile((dir / "folder").string()), std::optional<std::string>("it is a folder, not a file"));
    if (kWindowsPaths) {
        fs::remove_all(dir);
        GTEST_SKIP() << "symbolic links and /dev/null: POSIX only (creating a link on Windows needs a privilege)";
    }
    fs::create_symlink(dir / "nothing", dir / "broken");
    EXPECT_EQ(files.notAFile((dir / "broken").string()),
              std::optional<std::string>("it is a link to a file that does not exist"));
    EXPECT_EQ(files.notAFile("/dev/null"), std::optional<std::string>("it is not a regular file"));
    fs::remove_all(dir);
}

using UpdateEditorEdges = EditorFixture;

TEST_F(UpdateEditorEdges, AFolderInsteadOfTheFileIsNeverWritten) {
    files.nonFiles[updatePath()] = "it is a folder, not a file";
    editor.open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.last().find("\"update.txt\" cannot be read:\n\n  it is a folder, not a file"), std::string::npos);
    fillRace();
    editor.save();
    EXPECT_NE(boxes.last().find("could not be read when the editor opened"), std::string::npos);
    EXPECT_TRUE(files.writes.empty());
}

// A distance and speed that give a race time of 2^31 hours or more show the time as
// unreadable instead of overflowing a whole number.
TEST_F(UpdateEditorEdges, AnAbsurdRaceTimeIsShownAsUnreadable) {
    for (const std::string line : {"|||9e15||||||1", "01/01/2018|||1e300||||||1e-300|", "01/01/2018|||100||||||1|"}) {
        SCOPED_TRACE(line);
        boxes.shown.clear();
        openWith({line, "***", "+++"});
        editor.moveRace(-1);
        EXPECT_EQ(editor.value(Spin::SpinEdit15), 0);
        EXPECT_EQ(editor.text(Edit::Edit5), "");
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_NE(boxes.last().find("gives a race time longer than the H box allows"), std::string::npos)
            << boxes.last();
    }
}

// A comment far longer than any real one (a file edited by hand): the race shows with the
// comment cut to the longest a comment may be, and a message says so; the file keeps the
// whole comment until the race is saved.
TEST_F(UpdateEditorEdges, AHugeCommentIsShownCutAndSaidSo) {
    const std::string huge = std::string(3000, 'w') + "\xC3\xA9"; // 3001 characters
    const std::vector<std::string> lines = {race("25/03/2018", huge), race("08/04/2018", "two"), "***", "+++"};
    openWith(lines);
    const std::string before = file();
    EXPECT_TRUE(editor.goToRace("1"));
    EXPECT_EQ(editor.memo(), std::string(2000, 'w'));
    EXPECT_EQ(boxes.last(),
              "Line 1 of update.txt cannot be shown in full:\n\n  the comment holds 3001 characters, more "
              "than the 2000 a comment may hold: only its first 2000 are shown, and saving the race "
              "keeps only those\n\nThe record is shown as far as it reads. Check the inputs before "
              "you save it.");
    EXPECT_TRUE(editor.goToRace("2"));
    EXPECT_EQ(editor.memo(), "two");
    EXPECT_EQ(file(), before);
}

TEST_F(UpdateEditorEdges, GoToARaceByNumberOrDate) {
    openWith({race("25/03/2018", "one"), race("08/04/2018", "two"), "***", "+++"});
    EXPECT_TRUE(editor.goToRace("08/04/2018"));
    EXPECT_EQ(editor.caption(Caption::Label1), "Editting Race 2");
    EXPECT_TRUE(editor.goToRace("25/3/2018"));
    EXPECT_EQ(editor.memo(), "one");
    EXPECT_TRUE(editor.goToRace(" 3 "));
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 3");
    EXPECT_FALSE(editor.goToRace("4"));
    EXPECT_EQ(boxes.last(), "There is no race 4: update.txt holds races 1 to 2.");
    EXPECT_FALSE(editor.goToRace("01/01/2018"));
    EXPECT_EQ(boxes.last(), "No race of update.txt is dated 01/01/2018.");
    EXPECT_FALSE(editor.goToRace("Monaco"));
    EXPECT_EQ(editor.caption(Caption::Label1), "Adding Race 3");
}

// A driver already seen this season brings his latest team and engine to an empty place.
TEST_F(UpdateEditorEdges, ADriversTeamAndEngineComeFromHisLastRaceOfTheSeason) {
    openWith({race("25/03/2018"), "***", "+++"});
    editor.setValue(Spin::SpinEdit4, 2018);
    editor.setText(Combo::ComboBox1, "Hamilton Lewis"); // second in Australia for Mercedes
    EXPECT_EQ(editor.text(Combo::ComboBox12), "Mercedes");
    EXPECT_EQ(editor.text(Combo::ComboBox13), "Mercedes");
    editor.setText(Combo::ComboBox14, "Williams");
    editor.setText(Combo::ComboBox4, "Vettel Sebastian"); // a team typed already stays
    EXPECT_EQ(editor.text(Combo::ComboBox14), "Williams");
    EXPECT_EQ(editor.text(Combo::ComboBox15), "");
    editor.setValue(Spin::SpinEdit4, 2017); // another season: nothing known
    editor.setText(Combo::ComboBox7, "Raikkonen Kimi");
    EXPECT_EQ(editor.text(Combo::ComboBox16), "");
}

// A new race at a venue raced before starts with that race's circuit and distance.
TEST_F(UpdateEditorEdges, AVenueBringsItsCircuitAndDistance) {
    openWith({race("25/03/2018"), "***", "+++"});
    editor.setText(Combo::ComboBox10, "australia");
    EXPECT_EQ(editor.text(Combo::ComboBox11), "Melbourne");
    EXPECT_EQ(editor.text(Edit::Edit1), "191.110");
    // Typed already: left alone; and not when correcting a race.
    editor.setText(Combo::ComboBox11, "Albert Park");
    editor.setText(Combo::ComboBox10, "Australia");
    EXPECT_EQ(editor.text(Combo::ComboBox11), "Albert Park");
    boxes.answers = {Button::Yes};
    editor.moveRace(-1);
    editor.setText(Combo::ComboBox11, "");
    editor.setText(Edit::Edit1, "");
    editor.setText(Combo::ComboBox10, "Australia");
    EXPECT_EQ(editor.text(Combo::ComboBox11), "");
}

// With no race left in the file, a new race is of the season after the program's own data.
TEST_F(UpdateEditorEdges, DeletingTheOnlyRaceStartsTheSeasonAfterTheBuiltInData) {
    db.LastSeason = 2018; // the file's 2018 race was merged at start-up
    db.embeddedLastSeason = 2017;
    UpdateEditor fresh{db, files, boxes, kDir};
    files.files[updatePath()] = crlf({race("25/03/2018"), "***", "+++"});
    fresh.open();
    EXPECT_EQ(fresh.value(Spin::SpinEdit4), 2018);
    fresh.moveRace(-1);
    fresh.setChecked(Check::CheckBox1, true);
    boxes.answers = {Button::Ok};
    fresh.deleteRecords();
    EXPECT_EQ(file(), "***\r\n+++\r\n");
    EXPECT_EQ(fresh.value(Spin::SpinEdit4), 2018);
    fresh.open();
    EXPECT_EQ(fresh.value(Spin::SpinEdit4), 2018);
}

} // namespace
} // namespace velmora::testing
