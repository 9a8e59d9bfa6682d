// Bad files at start-up: an update file far larger than any real one, a fatal data error
// in the update file (named with its line, and the built-in data offered in its place),
// and a settings file that cannot be read, which is left as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/data/Startup.h"
#include "core/data/TextFile.h"
#include "core/data/UpdateFile.h"
#include "support/ProgramStart.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kRace =
    "25/03/2018|Australia|Melbourne|191.118|Sebastian Vettel|||Ferrari|Ferrari|128.046|Lewis Hamilton|||"
    "Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|";
const std::string kDriverChamp = "2018|21|Lewis Hamilton|Mercedes-Mercedes|11|408";
const std::string kTeamChamp = "2018|21|Mercedes-Mercedes|11|655";

std::string updatePath() { return std::string(kProgramDir) + "update.txt"; }

// A start-up on files in memory; with `offerBuiltInData` as the desktop program starts.
struct Start {
    MemoryFileSystem files;
    RecordingMessages messages;
    FixedClock clock;
    IniFileStore ini{files};
    StartupResult result;
    void run(bool offerBuiltInData = false) {
        StartupEnvironment env = startupEnvironment(files, ini, messages, clock, kProgramDir);
        env.offerBuiltInData = offerBuiltInData;
        result = runStartup(env);
    }
};

// ---------------------------------------------------------------- the bound

// Over the bound the file is refused with a message naming it and both sizes; at the
// bound it is read. The file itself is never touched.
TEST(UpdateFileBound, AFileOverTheBoundIsRefusedWithItsName) {
    for (const size_t size : {UpdateFile::kMaxBytes + 1, size_t{UpdateFile::kMaxBytes}}) {
        SCOPED_TRACE(size);
        Start start;
        // One race whose comment fills the file up to the size.
        std::string text = kRace + "\r\n***\r\n" + kDriverChamp + "\r\n+++\r\n" + kTeamChamp + "\r\n";
        text.insert(kRace.size(), std::string(size - text.size(), 'x'));
        ASSERT_EQ(text.size(), size);
        start.files.files[updatePath()] = text;
        start.run();
        ASSERT_TRUE(start.result.ok);
        EXPECT_EQ(start.files.files[updatePath()], text);
        if (size > UpdateFile::kMaxBytes) {
            ASSERT_EQ(start.messages.shown.size(), 1u);
            EXPECT_EQ(start.messages.shown[0].text,
                      "The file " + updatePath() +
                          " cannot be read (it holds 16,777,217 bytes, more than the 16,777,216 bytes Velmora "
                          "reads from it).\n\nVelmora carries on with its built-in data.");
            EXPECT_EQ(start.result.db->RaceCount, 976);
        } else {
            EXPECT_TRUE(start.messages.shown.empty()) << start.messages.last();
            EXPECT_EQ(start.result.db->RaceCount, 977);
            EXPECT_EQ(start.result.db->comment(977).size(),
                      size - (kRace.size() + 2 + 5 + kDriverChamp.size() + 2 + 5 + kTeamChamp.size() + 2));
        }
    }
}

// The program's own file access looks at the size first: a file of 4 GB is refused at
// once, without its bytes being read (a sparse file, which takes no room on the disk).
TEST(UpdateFileBound, TheLocalFileSystemRefusesAHugeFileBeforeReadingIt) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-bound-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path huge = dir / "update.txt";
    std::ofstream(huge, std::ios::binary).put('x');
    fs::resize_file(huge, 4ull << 30);
    LocalFileSystem files;
    std::string error;
    bool tooLarge = false;
    EXPECT_EQ(files.readFileUpTo(huge.string(), UpdateFile::kMaxBytes, &error, &tooLarge), std::nullopt);
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(error, "it holds 4,294,967,296 bytes, more than the 16,777,216 bytes Velmora reads from it");

    fs::resize_file(huge, UpdateFile::kMaxBytes);
    const auto bytes = files.readFileUpTo(huge.string(), UpdateFile::kMaxBytes, &error, &tooLarge);
    EXPECT_FALSE(tooLarge);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), UpdateFile::kMaxBytes);
    EXPECT_EQ(bytes->front(), 'x');
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- faults of the layout

TEST(UpdateFileFaults, EachFaultNamesItsLines) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> faults;
    } cases[] = {
        {"sound", {kRace, "***", kDriverChamp, "+++", kTeamChamp}, {}},
        {"stars with a trailing blank",
         {kRace, "*** ", kDriverChamp, "+++", kTeamChamp},
         {"line 2 is \"*** \": the separator line must be \"***\" alone, without blanks, so it was read as a record",
          "the line \"***\" that ends the race records is missing",
          "the drivers' championship section (no lines) holds 0 records and the constructors' (line 5) 1 record; "
          "each season needs one of each"}},
        {"pluses after a tab",
         {kRace, "***", kDriverChamp, "\t+++", kTeamChamp},
         {"line 4 is \"\t+++\": the separator line must be \"+++\" alone, without blanks, so it was read as a record",
          "the line \"+++\" that ends the drivers' championship records is missing",
          "the drivers' championship section (lines 3 to 5) holds 3 records and the constructors' (no lines) 0 "
          "records; each season needs one of each"}},
        {"a constructors' record short",
         {kRace, "***", kDriverChamp, kDriverChamp, "+++", kTeamChamp},
         {"the drivers' championship section (lines 3 to 4) holds 2 records and the constructors' (line 6) 1 "
          "record; each season needs one of each"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(updateFileFaults(updateFileFromLines(c.lines)), c.faults);
    }
}

// ---------------------------------------------------------------- fatal errors

// "*** " with a blank after it is no separator: the integrity message names the update
// file and the line, and (without the offer, as velmora-cli starts) the program ends.
TEST(UpdateFileFatal, TheMessageNamesTheFileAndTheLine) {
    Start start;
    const std::string text = kRace + "\r\n*** \r\n" + kDriverChamp + "\r\n+++\r\n" + kTeamChamp + "\r\n";
    start.files.files[updatePath()] = text;
    start.run();
    EXPECT_FALSE(start.result.ok);
    ASSERT_EQ(start.messages.shown.size(), 1u);
    const std::string& message = start.messages.shown[0].text;
    EXPECT_EQ(message.rfind("Checking data integrity...\n\n\nSystem Error : Missing Driver or Team Championship "
                            "entry.\n\nThe update file " +
                                updatePath() + " was added to the built-in data:\n\n    line 2 is \"*** \":",
                            0),
              0u)
        << message;
    EXPECT_NE(message.find("\n    the line \"***\" that ends the race records is missing\n"), std::string::npos);
    EXPECT_NE(message.find("\n\nMissing or incomplete Data files, cannot continue."), std::string::npos);
    EXPECT_EQ(start.files.files[updatePath()], text);
}

// The desktop program offers to start with the built-in data alone, so that the user can
// reach the update editor: Yes starts without the file (which stays as it is), No ends.
TEST(UpdateFileFatal, TheBuiltInDataAreOfferedInItsPlace) {
    const std::string tail = "|Australia|Melbourne|191.1|A B|||T|E|120|C D|||T|E|E F|||T|E|";
    struct Case {
        const char* name;
        std::string file;
        size_t errorBoxes; // the boxes of the fatal error before the question
    } cases[] = {
        {"a separator with a blank", kRace + "\r\n*** \r\n" + kDriverChamp + "\r\n+++\r\n" + kTeamChamp + "\r\n", 1},
        {"an unreadable date", kRace + "\r\n25/04/20x8" + tail + "\r\n***\r\n+++\r\n", 1},
        {"a season left out", kRace + "\r\n25/04/2020" + tail + "\r\n***\r\n+++\r\n", 1},
    };
    for (const Case& c : cases) {
        for (const Button answer : {Button::Yes, Button::No}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Button::Yes ? ", Yes" : ", No"));
            Start start;
            start.files.files[updatePath()] = c.file;
            start.messages.answers.assign(c.errorBoxes, Button::Ok);
            start.messages.answers.push_back(answer);
            start.run(true);
            ASSERT_EQ(start.messages.shown.size(), c.errorBoxes + 1);
            const RecordedMessage& question = start.messages.shown.back();
            EXPECT_EQ(question.buttons, Buttons::YesNo);
            EXPECT_EQ(question.text, "Velmora cannot start with the update file " + updatePath() +
                                         ".\n\nStart with the built-in data only? The update file is ignored for "
                                         "this run and left as it is: correct it in the update editor, and the "
                                         "next start reads it again.");
            EXPECT_EQ(start.files.files[updatePath()], c.file);
            EXPECT_EQ(start.result.ok, answer == Button::Yes);
            if (answer == Button::No) continue;
            const Database& db = *start.result.db;
            EXPECT_EQ(db.RaceCount, 976);
            EXPECT_FALSE(db.updateMerged);
            EXPECT_TRUE(db.updateIgnored);
            EXPECT_NE(std::find(db.openingText.begin(), db.openingText.end(),
                                "        Update file ignored for this run: correct it in the update editor."),
                      db.openingText.end());
        }
    }
}

// An update file that is merely unreadable, or of another season, is no fatal error: no
// question is asked.
TEST(UpdateFileFatal, NoQuestionWithoutAFatalError) {
    Start start;
    start.files.files[updatePath()] = "25/03/2019|x\r\n***\r\n+++\r\n";
    start.run(true);
    EXPECT_TRUE(start.result.ok);
    EXPECT_TRUE(start.messages.shown.empty()) << start.messages.last();
}

// A gap in the seasons names the line of the update file where it opens.
TEST(UpdateFileFatal, AGapInTheSeasonsNamesItsLine) {
    const std::string tail = "|Australia|Melbourne|191.1|A B|||T|E|120|C D|||T|E|E F|||T|E|";
    Start start;
    start.files.files[updatePath()] =
        kRace + "\r\n" + "01/04/2018" + tail + "\r\n" + "25/04/2020" + tail + "\r\n***\r\n+++\r\n";
    start.run();
    EXPECT_FALSE(start.result.ok);
    ASSERT_EQ(start.messages.shown.size(), 1u);
    EXPECT_EQ(start.messages.shown[0].text, "Data error in race result file, missing year\n\nLine 3 of update.txt, "
                                            "dated 25/04/2020, is of season 2020, after a race of 2018.");
}

// ---------------------------------------------------------------- the settings file

// A settings file the program cannot read is left as it is, and the user is told so;
// the settings go to the fallback folder meanwhile.
TEST(UnreadableSettings, TheFileIsLeftAsItIsAndTheUserIsTold) {
    Start start;
    const std::string settingsPath = std::string(kProgramDir) + "Velmora.INI";
    const std::string bytes("[HEADER]\r\n\0\0\0\0\x01\x02", 16);
    start.files.files[settingsPath] = bytes;
    start.run();
    ASSERT_TRUE(start.result.ok);
    EXPECT_TRUE(start.result.settings.usingFallback);
    EXPECT_EQ(start.files.files[settingsPath], bytes);
    ASSERT_EQ(start.messages.shown.size(), 1u);
    EXPECT_EQ(start.messages.shown[0].text.rfind("The settings file " + settingsPath +
                                                     " cannot be read: it holds "
                                                     "zero bytes",
                                                 0),
              0u)
        << start.messages.shown[0].text;
    EXPECT_NE(start.messages.shown[0].text.find("The file is left as it is. Velmora keeps its settings in " +
                                                start.result.settings.settingsFile),
              std::string::npos);
}

} // namespace
} // namespace velmora::testing
