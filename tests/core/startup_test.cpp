// Start-up as a whole: progress, settings location, update merge, integrity checks,
// derived lists, statistics, export files and the opening text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "core/data/RaceDataUnit.h"
#include "core/data/Startup.h"
#include "core/data/TextFile.h"
#include "support/ProgramContext.h"
#include "support/ProgramStart.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The program directory, and the current directory it comes from, as the platform writes them.
const std::string kCurrentDir = kWindowsPaths ? "C:\\data\\velmora" : "/data/velmora";
// Every expected path is built as kDir plus a name, so a file is found in MemoryFileSystem only if
// start-up spells its path the same way, with kDir's separator and no doubled one.
const std::string kDir = kCurrentDir + (kWindowsPaths ? "\\" : "/");

// Records each status call as a (text, percent) pair in order, so a test can compare the whole
// splash sequence at once; tick is what doNotShowAgain answers, as a ticked splash check box
// would.
class RecordingProgress : public StartupProgress {
public:
    std::vector<std::pair<std::string, int>> steps;
    bool tick = false;
    bool visible = false;
    // Keeps the flag start-up passed, so a test can see whether the splash was to be shown.
    void begin(bool v) override { visible = v; }
    void status(const std::string& text, int percent) override { steps.emplace_back(text, percent); }
    bool doNotShowAgain() override { return tick; }
};

// One start-up held in memory: a test fills files (and sets progress.tick) before start(), then
// reads result; db() is meaningful only once start() has run and result.ok holds.
struct StartupRun {
    MemoryFileSystem files;
    RecordingMessages messages;
    FixedClock clock;
    RecordingProgress progress;
    StartupResult result;

    // Passes the current directory without a trailing separator; start-up adds it, as the check
    // that programDir equals kDir in the ahead test shows.
    void start() { result = startInMemory(files, messages, clock, kCurrentDir, &progress); }
    const Database& db() const { return *result.db; }
};

// The first `races` race lines of the shipped 2018-2026 update file as a file of their own.
std::string updateWithRaces(size_t races, bool withSeparators = true) {
    // Takes the first `races` lines, so `races` must not exceed the file's line count; no bound is
    // checked, and too large a value goes past the end of the vector.
    auto lines = splitLines(readSourceFile("tools/comments/update-2018-2026-nocomments.txt"));
    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<long>(races));
    if (withSeparators) {
        // "***" ends the race section and "+++" the drivers' championship section; with nothing
        // after them both championship sections are empty, so updateWithRaces(5) makes a
        // seven-line file.
        out.push_back("***");
        out.push_back("+++");
    }
    // CR LF line ends, as the shipped files use; splitLines also accepts bare LF.
    return joinLinesCrlf(out);
}

} // namespace

TEST(Startup, EmbeddedDataAloneGivesTheBuiltInFigures) {
    StartupRun run;
    run.start();
    ASSERT_TRUE(run.result.ok);
    const Database& db = run.db();
    // One comment per race; 68 seasons from 1950 to 2017 give one drivers' champion each, 68
    // records.
    EXPECT_EQ(db.RaceList.size(), 976u);
    EXPECT_EQ(db.CommentList.size(), 976u);
    EXPECT_EQ(db.DriverChampList.size(), 68u);
    EXPECT_EQ(db.TeamChampList.size(), 60u);
    EXPECT_FALSE(db.updateMerged);
    EXPECT_EQ(db.FirstSeason, 1950);
    EXPECT_EQ(db.LastSeason, 2017);
    EXPECT_EQ(db.RaceCount, 976);
    EXPECT_EQ(db.SeasonList.size(), 68u);
    EXPECT_EQ(db.DriverList.size(), 208u);
    EXPECT_EQ(db.TeamList.size(), 75u);
    EXPECT_EQ(db.EngineList.size(), 36u);
    EXPECT_EQ(db.CircuitList.size(), 75u);
    EXPECT_EQ(db.VenueList.size(), 39u);
    EXPECT_EQ(db.firstButtonCaption, "First - 1950");
    EXPECT_EQ(db.lastButtonCaption, "Last - 2017");
    EXPECT_EQ(db.LongestRace, 11);
    EXPECT_EQ(db.ShortestRace, 516);
    EXPECT_EQ(db.FastestRace, 711);
    EXPECT_EQ(db.SlowestRace, 846);
    EXPECT_EQ(db.YoungestWinnerRace, 940);
    EXPECT_EQ(db.OldestWinnerRace, 11);
    // RaceSeasonTable is indexed by race number from 1 and gives each race's season and its place
    // in that season: race 976 is the twentieth of 2017, and race 833 the thirteenth of 2010.
    EXPECT_EQ(db.RaceSeasonTable[1].season, 1950);
    EXPECT_EQ(db.RaceSeasonTable[1].number, 1);
    EXPECT_EQ(db.RaceSeasonTable[976].season, 2017);
    EXPECT_EQ(db.RaceSeasonTable[976].number, 20);
    EXPECT_EQ(db.RaceSeasonTable[833].season, 2010);
    EXPECT_EQ(db.RaceSeasonTable[833].number, 13);
    // European (GER) is met first; European (Ger) is its duplicate.
    EXPECT_GE(db.VenueList.indexOf("European (GER)"), 0);
    EXPECT_EQ(db.VenueList.indexOf("European (Ger)"), -1);
    // The embedded data alone passes every integrity check, so no message is shown.
    EXPECT_TRUE(run.messages.shown.empty());
}

TEST(Startup, ProgressFollowsTheStepsWithAndWithoutAnUpdateFile) {
    const std::vector<std::pair<std::string, int>> plain = {
        {"Setting up application...", 0},  {"Arranging Data Lists...", 10},   {"Reading Data...", 20},
        {"Setting up data lists...", 20},  {"Setting up drivers...", 30},     {"Setting up teams...", 40},
        {"Setting up engines...", 50},     {"Doing instructions...", 60},     {"Doing seasons...", 70},
        {"Calculating statistics...", 80}, {"Populating search lists...", 90}};
    StartupRun without;
    without.start();
    // Compared as a whole vector, so an extra, missing or reordered step or a changed percent
    // fails the test.
    EXPECT_EQ(without.progress.steps, plain);
    // With no settings file the splash is asked to show.
    EXPECT_TRUE(without.progress.visible);

    StartupRun with;
    with.files.files[kDir + "update.txt"] = updateWithRaces(5);
    with.start();
    auto expected = plain;
    // The analysis step goes after "Reading Data..." at 20% yet reports 10%: the percents are
    // checked exactly as given, not expected to rise.
    expected.insert(expected.begin() + 3, {"Analysing Updater File", 10});
    EXPECT_EQ(with.progress.steps, expected);
}

// The data steps done ahead (the desktop program does them on another thread while it
// makes its windows) make the same start-up: lists, opening text, boxes, export files
// and the steps on the splash. Done for another folder, or with a message to show, they
// are not taken.
namespace {

// A start-up in memory with an update file, taking what was done ahead when given it.
struct AheadRun {
    MemoryFileSystem files;
    RecordingMessages messages;
    FixedClock clock;
    RecordingProgress progress;
    StartupResult result;
    // Every AheadRun starts with the same five-race update file; unreadableUpdate also marks it
    // unreadable, which makes the prepared data unusable.
    explicit AheadRun(bool unreadableUpdate = false) {
        files.files[kDir + "update.txt"] = updateWithRaces(5);
        if (unreadableUpdate) files.unreadable.insert(kDir + "update.txt");
    }
    // Left empty, as the plain runs leave them, the two functions give start-up nothing prepared,
    // and it does every step itself.
    void start(std::function<PreparedStartup()> prepared = {},
               std::function<std::optional<PreparedLocation>()> location = {}) {
        IniFileStore ini(files);
        StartupEnvironment env = startupEnvironment(files, ini, messages, clock, kCurrentDir, &progress);
        // The prepared work is set after startupEnvironment has built the rest, so the environment
        // is otherwise that of a plain start.
        env.prepared = std::move(prepared);
        env.preparedLocation = std::move(location);
        result = runStartup(env);
    }
    // As the desktop program starts: its start-up thread first finds the settings
    // location, does the data steps and writes the export files.
    void startAsTheProgramDoes() {
        // A second IniFileStore over the same files: the settings work done ahead reads and writes
        // the same MemoryFileSystem, so its writes count in files.writes just as the plain run's
        // do.
        IniFileStore aheadIni(files);
        std::optional<PreparedLocation> located;
        // prepareStartup hands the location it found to the callback; located is captured by
        // reference and set before prepareStartup returns. The shared_ptr lets the copyable
        // std::function below move the prepared data out.
        auto done = std::make_shared<PreparedStartup>(prepareStartup(
            files, aheadIni, clock, kCurrentDir, [&located](const PreparedLocation& where) { located = where; }));
        // The export files are already in files before start() runs, so the comparison of writes
        // shows whether start-up writes them again.
        EXPECT_TRUE(done->exportsWritten);
        // The prepared data is moved out on the first call, so start-up must call this only once;
        // located is copied in after prepareStartup has set it.
        start([done] { return std::move(*done); }, [located] { return located; });
    }
};

} // namespace

TEST(Startup, DataStepsDoneAheadMakeTheSameStartup) {
    using Run = AheadRun;
    Run plain;
    plain.start();
    ASSERT_TRUE(plain.result.ok);
    // Compares a run with the plain run: lists, opening text, a statistic, boxes, splash steps and
    // message count. Every file the plain run left must exist, and files whose names contain
    // ".TXT" must also be byte for byte the same.
    auto sameAsPlain = [&plain](const Run& run) {
        ASSERT_TRUE(run.result.ok);
        const Database& a = *plain.result.db;
        const Database& b = *run.result.db;
        EXPECT_EQ(b.RaceList.lines(), a.RaceList.lines());
        EXPECT_EQ(b.DriverList.lines(), a.DriverList.lines());
        EXPECT_EQ(b.DriverWinList.lines(), a.DriverWinList.lines());
        EXPECT_EQ(b.TeamWinList.lines(), a.TeamWinList.lines());
        EXPECT_EQ(b.openingText, a.openingText);
        EXPECT_EQ(b.LongestRace, a.LongestRace);
        EXPECT_EQ(run.result.boxes.items, plain.result.boxes.items);
        EXPECT_EQ(run.result.boxes.selected, plain.result.boxes.selected);
        EXPECT_EQ(run.progress.steps, plain.progress.steps);
        EXPECT_EQ(run.messages.shown.size(), plain.messages.shown.size());
        for (const auto& [path, bytes] : plain.files.files) {
            ASSERT_TRUE(run.files.files.count(path)) << path;
            // The match is case-sensitive, so update.txt is checked only for presence and the
            // upper-case export files for content.
            if (path.find(".TXT") != std::string::npos) {
                EXPECT_EQ(run.files.files.at(path), bytes) << path;
            }
        }
    };

    Run ahead;
    // Only the data steps, done for the current directory; usable says start-up may take them, and
    // programDir gains the separator kCurrentDir lacks.
    PreparedStartup done = prepareStartupData(ahead.files, kCurrentDir);
    ASSERT_TRUE(done.usable);
    EXPECT_EQ(done.programDir, kDir);
    // Captured by reference and moved out, so done is left moved-from once start() has run.
    ahead.start([&done] { return std::move(done); });
    sameAsPlain(ahead);

    // Taken: a mark put into the steps' opening text shows.
    Run marked;
    PreparedStartup markedSteps = prepareStartupData(marked.files, kCurrentDir);
    // A rebuilt database could not hold this line, so finding it proves the prepared database was
    // taken as it was.
    markedSteps.db->openingText.push_back("(done ahead)");
    marked.start([&markedSteps] { return std::move(markedSteps); });
    ASSERT_TRUE(marked.result.ok);
    EXPECT_NE(std::find(marked.result.db->openingText.begin(), marked.result.db->openingText.end(), "(done ahead)"),
              marked.result.db->openingText.end());

    // Done for another folder: the start-up does the steps itself.
    Run elsewhere;
    // A file inside "other" so that the folder exists in the memory file system and its
    // preparation is usable.
    elsewhere.files.files[kDir + "other" + (kWindowsPaths ? "\\" : "/") + "x"] = "";
    PreparedStartup otherSteps = prepareStartupData(elsewhere.files, kDir + "other");
    ASSERT_TRUE(otherSteps.usable);
    // Had this preparation been taken, the mark would reach openingText and sameAsPlain, which
    // compares with the unmarked plain run, would fail.
    otherSteps.db->openingText.push_back("(done ahead)");
    elsewhere.start([&otherSteps] { return std::move(otherSteps); });
    sameAsPlain(elsewhere);

    // A message to show (an update file that cannot be read): not usable, and the
    // start-up shows the message itself.
    Run unreadable(true);
    PreparedStartup failed = prepareStartupData(unreadable.files, kCurrentDir);
    // The unreadable update file leaves a message to show, so the preparation is marked not
    // usable.
    EXPECT_FALSE(failed.usable);
    unreadable.start([&failed] { return std::move(failed); });
    ASSERT_TRUE(unreadable.result.ok);
    // The one message is the warning a plain start shows for an unreadable update file; start-up
    // still succeeds on the built-in data.
    EXPECT_EQ(unreadable.messages.shown.size(), 1u);
}

// The desktop program also finds the settings location (with its write test) and
// writes the export files ahead of time: the same start-up, the same files written as
// often, the same messages, whether the program folder is writable, read-only (the
// fallback folder) or refuses one export file.
TEST(Startup, LocationAndExportFilesDoneAheadMakeTheSameStartup) {
    const struct {
        const char* name;
        std::function<void(MemoryFileSystem&)> setUp;
    } cases[] = {
        {"writable folder", [](MemoryFileSystem&) {}},
        {"read-only folder", [](MemoryFileSystem& files) { files.readOnlyDirs.insert(kDir); }},
        {"one export file refused", [](MemoryFileSystem& files) { files.failingWrites.insert(kDir + "Drivers.TXT"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AheadRun plain, ahead;
        // Both runs get the same set-up, so any difference between them comes from doing the steps
        // ahead.
        for (AheadRun* run : {&plain, &ahead}) c.setUp(run->files);
        plain.start();
        ahead.startAsTheProgramDoes();
        ASSERT_TRUE(plain.result.ok);
        ASSERT_TRUE(ahead.result.ok);
        EXPECT_EQ(ahead.result.settings.programDir, plain.result.settings.programDir);
        EXPECT_EQ(ahead.result.settings.usingFallback, plain.result.settings.usingFallback);
        // Unlike sameAsPlain, the whole file map must match, settings file included.
        EXPECT_EQ(ahead.files.files, plain.files.files);
        // Velmora.INI twice (the write test, then "Last Launch"), then the lists.
        EXPECT_EQ(ahead.files.writes, plain.files.writes);
        EXPECT_EQ(ahead.progress.steps, plain.progress.steps);
        // ASSERT so the loop below never indexes past the shorter list; the texts are then
        // compared in order.
        ASSERT_EQ(ahead.messages.shown.size(), plain.messages.shown.size());
        for (size_t i = 0; i < plain.messages.shown.size(); ++i)
            EXPECT_EQ(ahead.messages.shown[i].text, plain.messages.shown[i].text);
    }
}

TEST(Startup, SplashCheckBoxTurnsOffOption21InMemory) {
    StartupRun run;
    // The splash check box reports ticked when start-up asks.
    run.progress.tick = true;
    run.start();
    ASSERT_TRUE(run.result.ok);
    // The option is turned off in the settings held in memory only.
    EXPECT_FALSE(run.result.settings.showSplash());
    // Nothing is saved until the next save point: the file holds the header only.
    EXPECT_EQ(run.files.files[kDir + "Velmora.INI"].find("[OPTIONS]"), std::string::npos);
}

TEST(Startup, FiveRacesOf2018AreMergedAfterTheEmbeddedRaces) {
    StartupRun run;
    run.files.files[kDir + "update.txt"] = updateWithRaces(5);
    run.start();
    ASSERT_TRUE(run.result.ok);
    const Database& db = run.db();
    EXPECT_TRUE(db.updateMerged);
    EXPECT_EQ(db.RaceList.size(), 981u);
    EXPECT_EQ(db.CommentList.size(), 981u);
    // race() is indexed by race number from 1 and its fields from 1; field 20 is the last field an
    // update line keeps, so field 21 is empty.
    EXPECT_EQ(db.race(977)[1], "25/03/2018");
    EXPECT_EQ(db.race(977)[20], "Ferrari");
    EXPECT_EQ(db.race(977)[21], "");
    // Race 977 is the first race of the update file and so the first race of 2018.
    EXPECT_EQ(db.RaceSeasonTable[977].season, 2018);
    EXPECT_EQ(db.RaceSeasonTable[977].number, 1);
    EXPECT_EQ(db.LastSeason, 2018);
    // The opening text is built after the merge, so it shows the new last season.
    EXPECT_NE(std::find(db.openingText.begin(), db.openingText.end(), "  Years covered : 1950 to 2018"),
              db.openingText.end());
}

TEST(Startup, TheShippedUpdateFileBringsTheDataTo2026) {
    StartupRun run;
    run.files.files[kDir + "update.txt"] = readSourceFile("examples/update-2018-2026.txt");
    run.start();
    // On failure the first message shown is printed, as it names the data error.
    ASSERT_TRUE(run.result.ok) << (run.messages.shown.empty() ? "" : run.messages.shown[0].text);
    const Database& db = run.db();
    EXPECT_EQ(db.RaceCount, 1160);
    EXPECT_EQ(db.FirstSeason, 1950);
    EXPECT_EQ(db.LastSeason, 2026);
    // 2026 is still running: champions up to 2025 only.
    EXPECT_EQ(db.DriverChampList.size(), 76u);
    EXPECT_EQ(db.TeamChampList.size(), 68u);
    // Unchanged from the built-in figure: the update adds no younger winner.
    EXPECT_EQ(db.YoungestWinnerRace, 940);
    EXPECT_EQ(db.RaceSeasonTable[1149].season, 2025);
    EXPECT_EQ(db.RaceSeasonTable[1160].season, 2026);
    EXPECT_EQ(db.RaceSeasonTable[1160].number, 11);
    // The season list follows the merged races up to the unfinished season.
    EXPECT_EQ(db.SeasonList.back(), "2026");
    // The comments of the update file arrive with their races.
    EXPECT_EQ(db.CommentList.size(), 1160u);
    for (const char* line : {"  Years covered : 1950 to 2026", "      1160 Races.",
                             "        Update file with partial season results included."})
        EXPECT_NE(std::find(db.openingText.begin(), db.openingText.end(), line), db.openingText.end()) << line;
}

TEST(Startup, UpdateFilesThatDoNotFollowTheEmbeddedSeasonAreIgnored) {
    struct Case {
        const char* name;
        std::string content;
    };
    // Every case but the empty file ends with both separators; substr(10) drops the ten-character
    // date so another date can be put in front of the same fields.
    std::string race2019 = "03/03/2019|Australia|Melbourne|191.1|A B|||T|E|120|C D|||T|E|E F|||T|E|\r\n***\r\n+++\r\n";
    std::string race2017 = "26/11/2017" + race2019.substr(10);
    // None of these continues straight on from 2017: skipping a season, repeating the last
    // embedded one, holding no races, an unreadable season or nothing at all. Each leaves the
    // built-in data alone and shows no message.
    std::vector<Case> cases = {
        {"a later season", race2019},
        {"the last embedded season", race2017},
        {"no races at all", "***\r\n+++\r\n"},
        {"a date without leading zeros", "1/3/2018" + race2019.substr(10)},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        StartupRun run;
        run.files.files[kDir + "update.txt"] = c.content;
        run.start();
        ASSERT_TRUE(run.result.ok) << c.name;
        EXPECT_EQ(run.db().RaceCount, 976) << c.name;
        EXPECT_FALSE(run.db().updateMerged) << c.name;
        EXPECT_TRUE(run.messages.shown.empty()) << c.name;
        EXPECT_EQ(std::count(run.db().openingText.begin(), run.db().openingText.end(),
                             "        Update file with partial season results included."),
                  0)
            << c.name;
    }
}

TEST(Startup, ChampionshipRecordsMergeByTheirRules) {
    auto lines = splitLines(readSourceFile("tools/comments/update-2018-2026-nocomments.txt"));
    // All races of 2018 and 2019 with both seasons' championship records.
    std::vector<std::string> file;
    // A race line is known by its dd/mm/yyyy date: a slash at index 2 and the season in the four
    // characters from index 6.
    for (const auto& l : lines)
        if (l.size() > 10 && (l.substr(6, 4) == "2018" || l.substr(6, 4) == "2019") && l[2] == '/') file.push_back(l);
    std::vector<std::string> drivers, teams;
    bool inTeams = false;
    // Championship records start with their season and a bar; those before "+++" belong to the
    // drivers' section and those after it to the constructors'.
    for (const auto& l : lines) {
        if (l == "+++") inTeams = true;
        if (l.rfind("2018|", 0) == 0 || l.rfind("2019|", 0) == 0) (inTeams ? teams : drivers).push_back(l);
    }
    ASSERT_EQ(drivers.size(), 2u);
    ASSERT_EQ(teams.size(), 2u);
    std::vector<std::string> whole = file;
    whole.push_back("***");
    whole.insert(whole.end(), drivers.begin(), drivers.end());
    // This 2017 record is already in the embedded data; the expected 70 (68 + 2) and 62 (60 + 2)
    // show it is not added twice.
    whole.push_back("2017|20|Lewis Hamilton|Mercedes-Mercedes|9|363"); // repeats the embedded record
    whole.push_back("+++");
    whole.insert(whole.end(), teams.begin(), teams.end());

    // A trailing empty line gives the same counts, so it is not read as a record.
    for (bool emptyLastLine : {false, true}) {
        StartupRun run;
        run.files.files[kDir + "update.txt"] = joinLinesCrlf(whole) + (emptyLastLine ? "\r\n" : "");
        run.start();
        ASSERT_TRUE(run.result.ok);
        EXPECT_EQ(run.db().DriverChampList.size(), 70u);
        EXPECT_EQ(run.db().TeamChampList.size(), 62u);
        EXPECT_EQ(run.db().LastSeason, 2019);
    }

    // A drivers' record without its constructors' record stops the program.
    std::vector<std::string> missing = file;
    missing.push_back("***");
    // One drivers' record and no constructors' record: the sections cannot pair up season by
    // season.
    missing.push_back(drivers[0]);
    missing.push_back("+++");
    StartupRun run;
    run.files.files[kDir + "update.txt"] = joinLinesCrlf(missing);
    run.start();
    EXPECT_FALSE(run.result.ok);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    // The message names the update file and the section at fault.
    EXPECT_EQ(run.messages.shown[0].text,
              "Checking data integrity...\n\n\nSystem Error : Missing Driver or Team Championship entry.\n\n"
              "The update file " +
                  kDir + "update.txt was added to the built-in data:\n\n    the drivers' championship section (line " +
                  std::to_string(missing.size() - 1) +
                  ") holds 1 record and the constructors' (no lines) 0 records; each season needs one of each\n\n\n"
                  "Missing or incomplete Data files, cannot continue.");
}

TEST(Startup, UpdateLinesBecomeTwentyFieldRecordsAndAComment) {
    Database db;
    fillEmbeddedTables(db);
    std::string base = "25/03/2018|Australia|Melbourne|191.118|A B|||T|E|128.046|C D|||T|E|E F|||T|E";
    // A twenty-first field becomes the race's comment and anything after it is dropped; a trailing
    // bar or no twenty-first field at all gives an empty comment. Each kept record is exactly
    // base.
    ASSERT_TRUE(mergeUpdateLines(db, {base + "|A comment|ignored", base + "|", base, "***", "+++"}));
    ASSERT_EQ(db.RaceList.size(), 979u);
    for (size_t i = 976; i < 979; ++i) EXPECT_EQ(db.RaceList[i], base);
    EXPECT_EQ(db.CommentList[976], "A comment");
    EXPECT_EQ(db.CommentList[977], "");
    EXPECT_EQ(db.CommentList[978], "");
    // "*** " with a trailing blank is not a separator: it stays in the race section,
    // which the "+++" line then ends (as the update editor reads the file).
    Database other;
    fillEmbeddedTables(other);
    ASSERT_TRUE(mergeUpdateLines(other, {base + "|", "*** ", "+++"}));
    EXPECT_EQ(other.RaceList.size(), 978u);
    // The stray line is filled out to twenty fields, which takes nineteen bars.
    EXPECT_EQ(other.RaceList[977], "*** |||||||||||||||||||");
}

TEST(Startup, FileWithoutSeparatorsIsReadWithoutRunningPastItsEnd) {
    StartupRun run;
    // Without "***" and "+++" the race section ends with the file.
    run.files.files[kDir + "update.txt"] = updateWithRaces(3, false);
    run.start();
    ASSERT_TRUE(run.result.ok);
    // 976 built-in races plus the file's 3.
    EXPECT_EQ(run.db().RaceCount, 979);
}

TEST(Startup, UnreadableUpdateFileWarnsAndGoesOnWithTheBuiltInData) {
    StartupRun run;
    run.files.files[kDir + "update.txt"] = updateWithRaces(3);
    run.files.unreadable.insert(kDir + "update.txt");
    run.start();
    ASSERT_TRUE(run.result.ok);
    EXPECT_EQ(run.db().RaceCount, 976);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    // The warning names the file and the reason the file system gave.
    EXPECT_NE(run.messages.shown[0].text.find(kDir + "update.txt"), std::string::npos);
    EXPECT_NE(run.messages.shown[0].text.find("access denied"), std::string::npos);
}

TEST(Startup, UnreadableSeasonsAndGapsAreFatal) {
    const std::string tail = "|Australia|Melbourne|191.1|A B|||T|E|120|C D|||T|E|E F|||T|E|";
    struct Case {
        const char* name;
        std::string secondLine; // after a good first race
        std::string message;
    } cases[] = {
        // The race number, and the line of update.txt the race came from.
        {"unreadable date", "25/04/20x8" + tail, "Data error in race result file line 978 (line 2 of update.txt)"},
        {"a season missed out", "1/3/2019" + tail,
         "Data error in race result file, missing year\n\nLine 2 of update.txt, dated 1/3/2019, is of season 19, "
         "after a race of 2018."},
        // A blank line in the race section is a race whose season cannot be read.
        {"blank line", "", "Data error in race result file line 978 (line 2 of update.txt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRun run;
        run.files.files[kDir + "update.txt"] = "25/03/2018" + tail + "\r\n" + c.secondLine + "\r\n***\r\n+++\r\n";
        run.start();
        EXPECT_FALSE(run.result.ok);
        ASSERT_EQ(run.messages.shown.size(), 1u);
        EXPECT_EQ(run.messages.shown[0].text, c.message);
    }
}

TEST(Startup, IntegrityReportListsEveryProblemInOrder) {
    Database empty;
    // An empty database gives four errors, each after a blank line but the first, in the order the
    // checks are made.
    EXPECT_EQ(integrityReport(empty), "System Error : No Race Result data file found.\n"
                                      "\nSystem Error : No Driver Championship data file found.\n"
                                      "\nSystem Error : No Team Championship data file found.\n"
                                      "\nSystem Error : Missing Driver or Team Championship entry.\n");
    Database db;
    fillEmbeddedTables(db);
    EXPECT_EQ(integrityReport(db), "");
    // Dropping one comment leaves 976 races and 975 comments.
    db.CommentList.eraseFront();
    EXPECT_EQ(integrityReport(db),
              "System Error : The number of comments does not match the number of races.\n\n"
              "This is usually the result of adding race results and not comments during an update.\n");
}

TEST(Startup, WinCountsAndExportFiles) {
    StartupRun run;
    run.start();
    const Database& db = run.db();
    // The driver with most sole wins is last; through 2017 that is Michael Schumacher with 91.
    EXPECT_EQ(db.DriverWinList.back(), "009100000043000000210000|Michael Schumacher");
    EXPECT_EQ(db.TeamWinList.back(), "0229|Ferrari");
    // Race 42: Jean Behra... a driver named among the shared second and third places scores in both.
    const SharedFields& r42 = db.race(42);
    ASSERT_FALSE(r42[12].empty());
    ASSERT_FALSE(r42[17].empty());
    // Export files: CR LF lines, written into the program directory.
    for (const char* name : {"Drivers.TXT", "teams.TXT", "engines.TXT", "circuits.TXT", "venues.TXT", "DriverWins.TXT",
                             "TeamWins.TXT", "EngineWins.TXT"})
        ASSERT_TRUE(run.files.exists(kDir + name)) << name;
    auto drivers = splitLines(run.files.files[kDir + "Drivers.TXT"]);
    // One line per driver: 208, as in DriverList.
    EXPECT_EQ(drivers.size(), 208u);
    EXPECT_NE(run.files.files[kDir + "Drivers.TXT"].find("\r\n"), std::string::npos);
    EXPECT_EQ(drivers[0].find('|') != std::string::npos, true);
    auto venues = splitLines(run.files.files[kDir + "venues.TXT"]);
    EXPECT_EQ(venues.size(), 39u);
}

TEST(Startup, SharedDrivesScoreForEveryDriverOfTheCar) {
    Database db;
    fillEmbeddedTables(db);
    db.RaceList.clear();
    db.CommentList.clear();
    // One race: a shared win (A and B), C second, a three-driver third place with B again.
    db.RaceList.add("01/01/1950|V|C|100|Al A|Bo B||T|E|100|Cy C|||T2|E2|Di D|Bo B|Ed E|T3|E3");
    db.CommentList.add("");
    RecordingMessages messages;
    // The two null arguments leave progress and the remaining output unused, as in the tables
    // fixture's deriveFrom.
    ASSERT_TRUE(deriveLists(db, messages, nullptr, nullptr));
    // A key is the first 24 characters; the name starts at 25, after the bar; an absent driver
    // gives "missing".
    auto keyOf = [&](const std::string& name) {
        for (const auto& e : db.DriverWinList)
            if (e.substr(25) == name) return e.substr(0, 24);
        return std::string("missing");
    };
    EXPECT_EQ(keyOf("Al A"), "000000010000000000000000");
    // Bo B's key carries both the shared win and the shared third place, so a driver named twice
    // in one race scores for each place.
    EXPECT_EQ(keyOf("Bo B"), "000000010000000000000001");
    EXPECT_EQ(keyOf("Cy C"), "000000000001000000000000");
    EXPECT_EQ(keyOf("Ed E"), "000000000000000000000001");
    // The display form puts the surname first, then a bar and the name as written.
    EXPECT_EQ(db.DriverList[0], "A Al|Al A");
}

TEST(Startup, OpeningTextLineByLine) {
    StartupRun run;
    run.start();
    const auto& text = run.db().openingText;
    // 42 lines with no moreinstructions.txt.
    ASSERT_EQ(text.size(), 42u);
    EXPECT_EQ(text[0], "VELMORA 4.1.09");
    EXPECT_EQ(text[1], std::string(52, '='));
    EXPECT_EQ(text[11], "  Years covered : 1950 to 2017");
    EXPECT_EQ(text[12], "");
    EXPECT_EQ(text[13], "        68 Seasons.");
    EXPECT_EQ(text[14], "       976 Races.");
    EXPECT_EQ(text[15], "       208 Drivers.");
    EXPECT_EQ(text[16], "        75 Teams.");
    EXPECT_EQ(text[17], "        36 Engines.");
    EXPECT_EQ(text[18], "        75 Circuits.");
    EXPECT_EQ(text[19], "        39 Venues.");
    EXPECT_EQ(text[21], std::string(64, '-'));
    EXPECT_EQ(text[39].substr(0, 65), "  You can set some Preferences for the application by selecting \"");
    EXPECT_EQ(text[40], "");

    StartupRun more;
    more.files.files[kDir + "moreinstructions.txt"] = "First\r\n\r\nThird\r\n";
    more.start();
    const auto& longer = more.db().openingText;
    // 42 + 4: the file's three lines and one blank line after them.
    ASSERT_EQ(longer.size(), 46u);
    EXPECT_EQ(longer[40], "");
    EXPECT_EQ(longer[41], "First");
    EXPECT_EQ(longer[42], "");
    EXPECT_EQ(longer[43], "Third");
    EXPECT_EQ(longer[44], "");

    StartupRun emptyMore;
    emptyMore.files.files[kDir + "moreinstructions.txt"] = "";
    emptyMore.start();
    // 42 + 1: an empty file still adds the blank line.
    EXPECT_EQ(emptyMore.db().openingText.size(), 43u);
}

// Files copied from Windows keep whatever case their names were given there.
TEST(Startup, FilesAreFoundWithoutRegardToTheCaseOfTheirNames) {
    StartupRun run;
    run.files.files[kDir + "UPDATE.TXT"] = updateWithRaces(5);
    run.files.files[kDir + "MoreInstructions.Txt"] = "Mine\r\n";
    run.files.files[kDir + "velmora.ini"] = "[SEARCH]\r\nSeason=68\r\n";
    run.start();
    ASSERT_TRUE(run.result.ok);
    EXPECT_TRUE(run.db().updateMerged);
    EXPECT_EQ(run.db().RaceCount, 981);
    // The file's one line is third from the end, before the added blank and the last built-in
    // line.
    EXPECT_EQ(run.db().openingText[run.db().openingText.size() - 3], "Mine");
    // Selection 68 counts from 1950 at index 0, so it picks 2018, which exists only because the
    // update was merged.
    EXPECT_EQ(run.result.boxes.selected[5], 68); // 2018, from the settings file as spelt
    // Settings are written back to the file as it is spelt; no second file is made.
    EXPECT_EQ(run.files.files.count(kDir + "Velmora.INI"), 0u);
    EXPECT_NE(run.files.files[kDir + "velmora.ini"].find("Last Access"), std::string::npos);
}

TEST(Startup, SavedSelectionsPickTheirItems) {
    StartupRun run;
    run.files.files[kDir + "Velmora.INI"] = "[SEARCH]\r\nDriver=-1\r\nTeam=3\r\nEngine=9999\r\n";
    run.start();
    const auto& boxes = run.result.boxes;
    // Out-of-range saved selections (-1, and 9999 past the 36 engines) fall back to the first
    // item; Team=3 is in range and kept.
    EXPECT_EQ(boxes.selected[0], 0);
    EXPECT_EQ(boxes.selected[1], 3);
    EXPECT_EQ(boxes.selected[2], 0);
    EXPECT_EQ(boxes.items[0].size(), 208u);
    // Drivers are listed by surname: the display form.
    EXPECT_EQ(boxes.items[5].front(), "1950");
    EXPECT_NE(std::find(boxes.items[0].begin(), boxes.items[0].end(), "Senna Ayrton"), boxes.items[0].end());
}

TEST(Startup, ReadOnlyProgramDirectoryMovesEverythingToTheFallback) {
    StartupRun run;
    run.files.readOnlyDirs.insert(kDir);
    run.start();
    ASSERT_TRUE(run.result.ok);
    const std::string fallback = run.result.settings.programDir;
    // The program directory cannot be written, so settings, export files and programDir all move
    // to another folder.
    EXPECT_NE(fallback, kDir);
    EXPECT_TRUE(run.result.settings.usingFallback);
    EXPECT_TRUE(run.files.exists(fallback + "Drivers.TXT"));
    // The fallback settings file holds no "Last Access" entry after start-up, unlike the writable
    // folder in the case-of-names test.
    EXPECT_EQ(run.files.files[fallback + "Velmora.INI"].find("Last Access"), std::string::npos);
}
