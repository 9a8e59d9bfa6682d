// The importer of newer results: F1DB releases (zip or database) and update files, into
// update.txt, planned, previewed and written; and velmora-cli's import command.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "core/data/RaceRecord.h"
#include "core/data/UpdateFile.h"
#include "core/import/Download.h"
#include "core/import/F1db.h"
#include "core/import/ImportSession.h"
#include "core/import/Importer.h"
#include "core/import/Release.h"
#include "core/text/Routines.h"
#include "support/CliRun.h"
#include "support/Fakes.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramStart.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora;
namespace support = velmora::testing;
using velmora::import::ImportError;
using velmora::import::ImportPlan;

// Binary mode keeps CR LF pairs as they are, so tests can compare whole files byte for byte.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Opened in binary mode so the LF or CR LF line ends in `bytes` reach the file unchanged.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The committed fixture: the release cut small (every race and champion, the first three
// places of each race).
const std::string& fixtureZip() {
    // Read once on first use and shared by every test; later calls return the same string.
    static const std::string bytes = support::readSourceFile("tests/import/data/f1db-sqlite.zip");
    return bytes;
}

// The whole release of 21 August 2026 where the data folder stands beside the repository.
std::string sharedZip() { return support::readSourceFile("../shared/data/f1db/f1db-sqlite.zip"); }
// Like sharedZip, an empty string stands for a file that is not there, and callers fall back or
// skip on it.
std::string sharedUpdateFile() { return support::readSourceFile("../shared/data/update-2018-2026.txt"); }

// ---------------------------------------------------------------- making variants

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Builds the archive in an in-memory buffer source and then reads the finished bytes back out
    // of that buffer.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close frees the sources the archive uses, so this extra reference keeps `target` alive
    // for reading afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : entries) {
        // A freep of 0 means libzip does not own `data`; the entry strings must stay alive until
        // zip_close, which the caller's vector does.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    // The archive is only written into `target` here, so the size can be asked for only after this
    // call.
    zip_close(archive);
    zip_source_open(target);
    // Seeking to the end and asking the position gives the size of the written archive, which then
    // sizes the string before the read.
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(target);
    // This drops the reference taken by zip_source_keep, which frees the buffer.
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

std::string fixtureDatabase() {
    // Unpacks the committed zip to the bare database image, so tests can compare it with or feed
    // it in place of the zip.
    const auto image = import::databaseFromZip(fixtureZip());
    return std::string(reinterpret_cast<const char*>(image.data), image.size);
}

// A database image after running `sql` on `image` (empty image: a new database).
std::string changedDatabase(const std::string& image, const std::string& sql) {
    // An in-memory connection, so no file is touched; with an empty image the SQL runs on a new,
    // empty main database.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    if (!image.empty()) {
        // sqlite3_deserialize with FREEONCLOSE takes over this buffer, so it must come from
        // sqlite3_malloc64 and is not freed here.
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
        std::memcpy(copy, image.data(), image.size());
        sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    }
    char* message = nullptr;
    // A failing statement fails the calling test with SQLite's message, but the image is still
    // serialized and returned.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_int64 size = 0;
    // With flags 0 this returns a fresh copy that the caller owns, freed just below after the
    // bytes are copied into `result`.
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    std::string result(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    sqlite3_close(db);
    return result;
}

// The release as it was after one race, cut as F1DB's data README shows.
std::string releaseCutAfter(int year, int round) {
    // Both numbers go into a temp table so every later statement reads the same cut point; for
    // example, 2021 and round 10 keep round 10 of 2021 and drop round 11 onward.
    const std::string sql = "CREATE TEMP TABLE cut_point AS SELECT " + std::to_string(year) + " AS year, " +
                            std::to_string(round) + R"( AS round;
CREATE TEMP TABLE dropped_race AS SELECT race.id FROM race, cut_point c
  WHERE race.year > c.year OR (race.year = c.year AND race.round > c.round);
DELETE FROM race_data WHERE race_id IN (SELECT id FROM dropped_race);
DELETE FROM race WHERE id IN (SELECT id FROM dropped_race);
DELETE FROM season_driver_standing WHERE year >= (SELECT year FROM cut_point);
DELETE FROM season_constructor_standing WHERE year >= (SELECT year FROM cut_point);
DELETE FROM season WHERE year > (SELECT year FROM cut_point);)";
    // Each call starts from a fresh copy of the fixture, so cuts never build on one another.
    return changedDatabase(fixtureDatabase(), sql);
}

// ---------------------------------------------------------------- planning

ImportPlan plan(const std::string& source, const std::string& update = {}, const Database* db = nullptr) {
    // Holds the database started for this call, so it lives until planImport returns.
    std::unique_ptr<Database> own;
    if (!db) {
        own = support::startDatabase(update);
        db = own.get();
        // A logic_error is not an ImportError, so a broken fixture escapes the refusal tests'
        // catch blocks and fails them instead of passing as an expected refusal.
        if (!db) throw std::logic_error("the program's data do not load with this update file");
    }
    // The last argument is the source name used in messages; the helper always passes "source".
    return import::planImport(*db, update, source, "source");
}

std::string importedFile(const std::string& source, const std::string& update = {}) {
    // Plans against `update` and returns the bytes that file would hold after the import, without
    // writing anything.
    return import::updateBytesWithPlan(update, plan(source, update));
}

// Fields 1 to 20 of a race line.
std::string raceFields(const std::string& line) { return joinrecord(splitrecord(line), race_field::Count); }

// The imported file against the shipped 2018-2026 update file: the same races (fields 1
// to 20; the 2023 Las Vegas race keeps F1DB's date, as F1DB gives no start time for it)
// and the same championship records.
void expectShippedData(const std::string& imported) {
    // The shipped file from the shared data folder when it is there, otherwise the copy the
    // support code carries.
    const UpdateFile expected =
        readUpdateFile(sharedUpdateFile().empty() ? support::updateFile2018to2026() : sharedUpdateFile());
    const UpdateFile got = readUpdateFile(imported);
    ASSERT_EQ(got.races.size(), expected.races.size());
    for (size_t i = 0; i < got.races.size(); ++i) {
        std::string want = raceFields(expected.races[i]);
        // The first ten characters are the date field, so only the date is swapped and the rest of
        // the line must still match.
        if (want.starts_with("18/11/2023|United States|Las Vegas|")) want.replace(0, 10, "19/11/2023");
        EXPECT_EQ(raceFields(got.races[i]), want) << "race line " << i + 1;
    }
    // The championship lines are compared whole, not cut to fields as the race lines are.
    EXPECT_EQ(got.driverChamps, expected.driverChamps);
    EXPECT_EQ(got.teamChamps, expected.teamChamps);
}

TEST(ImportRelease, FromNoUpdateFileTheFixtureGivesTheShippedRacesAndChampionships) {
    expectShippedData(importedFile(fixtureZip()));
}

TEST(ImportRelease, FromNoUpdateFileTheWholeReleaseGivesTheShippedRacesAndChampionships) {
    const std::string zip = sharedZip();
    // readSourceFile gives an empty string for a missing file, so the test is skipped rather than
    // failed.
    if (zip.empty()) GTEST_SKIP() << "../shared/data/f1db/f1db-sqlite.zip is not beside the repository";
    expectShippedData(importedFile(zip));
}

TEST(ImportRelease, TheDatabaseItselfAndAZipWithOneTopFolderImportAsTheZipDoes) {
    const std::string expected = importedFile(fixtureZip());
    EXPECT_EQ(importedFile(fixtureDatabase()), expected);
    // The folder entry comes first with no data, and the database sits inside that one folder, not
    // at the top of the zip.
    EXPECT_EQ(importedFile(zipOf({{"f1db-2026/", ""}, {"f1db-2026/f1db.db", fixtureDatabase()}})), expected);
}

TEST(ImportRelease, ImportingTheSameReleaseAgainAddsNothingAndSaysSo) {
    const std::string once = importedFile(fixtureZip());
    // Planning the same release against its own output must find no new race and no new record.
    const ImportPlan again = plan(fixtureZip(), once);
    EXPECT_TRUE(again.empty());
    EXPECT_NE(import::nothingToAddText(again).find("Nothing to add"), std::string::npos);
    // An empty plan must leave the file exactly as it was, not rewritten.
    EXPECT_EQ(import::updateBytesWithPlan(once, again), once);
}

TEST(ImportRelease, AnEarlierReleaseThenALaterOneGivesWhatTheLaterOneGivesAlone) {
    // The release cut after round 10 of 2021, imported into no update file.
    const std::string early = importedFile(releaseCutAfter(2021, 10));
    const UpdateFile first = readUpdateFile(early);
    ASSERT_FALSE(first.races.empty());
    EXPECT_TRUE(first.races.back().starts_with("18/07/2021|Great Britain|")) << first.races.back();
    // 2021 was running: no record of it yet.
    EXPECT_EQ(first.driverChamps.size(), 3u);
    EXPECT_EQ(first.teamChamps.size(), 3u);
    // The same records, but for the comments: a first podium is told only for a driver
    // known to win later, and the earlier release knew fewer winners.
    const std::string later = importedFile(fixtureZip(), early);
    // Everything before the "***" marker in the earlier file must survive as the start of the
    // later one.
    EXPECT_TRUE(later.starts_with(early.substr(0, early.find("***"))));
    expectShippedData(later);
}

TEST(ImportRelease, LinesAlreadyInTheFileStayByteForByte) {
    // A user's file: LF line ends, comments of his own, an accented name in Windows-1252,
    // races to the Austrian race of 2021 and no championship record.
    const UpdateFile shipped = readUpdateFile(support::updateFile2018to2026());
    std::string user;
    for (const auto& line : shipped.races) {
        if (line.starts_with("18/07/2021")) break;
        // Each line keeps fields 1 to 20 and replaces the comment with the user's own, whose bytes
        // above 0x7F must come through untouched.
        user += raceFields(line) + "|" + "my own note \xE9t\xE9" + "\n";
    }
    // The two section markers with nothing after them: no championship records yet.
    user += "***\n+++\n";
    const std::string imported = importedFile(fixtureZip(), user);
    // The user's race lines, with their own comments and encoding, must open the imported file
    // unchanged.
    ASSERT_TRUE(imported.starts_with(user.substr(0, user.find("***"))));
    EXPECT_NE(imported.find("\n***\n"), std::string::npos);
    expectShippedData(imported);
    // The user's file uses LF alone, so a CR anywhere would mean the importer wrote CR LF into it.
    EXPECT_EQ(imported.find('\r'), std::string::npos) << "the file's own line ends are kept";
}

TEST(ImportRelease, DatesAreLocalAndNumbersAreWrittenAsTheShippedDataWriteThem) {
    // Each expected key is a yyyymmdd number; with a start time and a longitude the local day can
    // differ from the given one, as in the first and last cases.
    EXPECT_EQ(import::localDateKey("2024-11-24", "06:00", -115.17), 20241123); // Las Vegas, Saturday night
    EXPECT_EQ(import::localDateKey("2023-11-19", "", -115.17), 20231119);      // no start time: F1DB's date
    EXPECT_EQ(import::localDateKey("2026-03-08", "04:00", 144.97), 20260308);  // Melbourne
    EXPECT_EQ(import::localDateKey("2025-12-31", "23:00", 60.0), 20260101);    // into the next year
    // Trailing zeros after the decimal point are dropped, and the point goes too when nothing is
    // left after it.
    EXPECT_EQ(trimmedDecimals(191.1180, 3), "191.118");
    EXPECT_EQ(trimmedDecimals(109.990, 3), "109.99");
    EXPECT_EQ(trimmedDecimals(408.0, 3), "408");
}

TEST(ImportRelease, ThePreviewNamesEveryRaceWithDateVenueAndWinnerAndEveryRecord) {
    const ImportPlan p = plan(fixtureZip(), support::updateFile2018to2026());
    // The shipped file already holds every race of the fixture, so no race is planned.
    EXPECT_TRUE(p.races.empty()); // the shipped file runs to the last race of the release
    const ImportPlan fresh = plan(fixtureZip());
    const auto preview = import::previewLines(fresh);
    // Joins the preview lines with LF so a single find can check the text.
    const std::string text = [&] {
        std::string t;
        for (const auto& l : preview) t += l + "\n";
        return t;
    }();
    // The fixture holds 184 races, and with no update file all of them are new.
    EXPECT_NE(text.find("184 races to add:"), std::string::npos) << text;
    EXPECT_NE(text.find("26/07/2026  Hungary"), std::string::npos);
    EXPECT_NE(text.find("Lando Norris (McLaren)"), std::string::npos);
    // A driver record gives the team with its engine maker, the win count and the points.
    EXPECT_NE(text.find("2025  Lando Norris (McLaren-Mercedes), 7 wins, 423 points"), std::string::npos);
    // Points are written with trimmedDecimals, so a half point keeps one decimal.
    EXPECT_NE(text.find("2021  Mercedes-Mercedes, 9 wins, 613.5 points"), std::string::npos);
}

// ---------------------------------------------------------------- update files

TEST(ImportUpdateFile, AnotherUsersFileAddsItsNewerRacesWithTheirComments) {
    // Here the update file is the source being imported, not the file being updated.
    const std::string shipped = support::updateFile2018to2026();
    const UpdateFile shippedFile = readUpdateFile(shipped);
    const std::string imported = importedFile(shipped);
    const UpdateFile got = readUpdateFile(imported);
    // Imported into no file, another user's file gives the same races and records, not a rewritten
    // copy.
    EXPECT_EQ(got.races, shippedFile.races);
    EXPECT_EQ(got.driverChamps, shippedFile.driverChamps);
    EXPECT_EQ(got.teamChamps, shippedFile.teamChamps);
    // The user's file to the end of 2020: the rest follows, nothing twice.
    std::string user;
    for (const auto& line : shippedFile.races) {
        if (line.starts_with("28/03/2021")) break;
        // CR LF line ends, stopping at the first race of 2021.
        user += line + "\r\n";
    }
    user += "***\r\n+++\r\n";
    const UpdateFile merged = readUpdateFile(importedFile(shipped, user));
    EXPECT_EQ(merged.races, shippedFile.races);
    // A file imported from itself must leave nothing to plan.
    EXPECT_TRUE(plan(shipped, importedFile(shipped)).empty());
}

TEST(ImportUpdateFile, BadFilesAreRefusedWithAClearMessage) {
    const UpdateFile shippedFile = readUpdateFile(support::updateFile2018to2026());
    std::string from2019, upTo2020, changed2019;
    for (const auto& line : shippedFile.races) {
        // Race lines begin with a dd/mm/yyyy date, so the four characters from index 6 are the
        // year.
        const int year = std::stoi(line.substr(6, 4));
        if (year >= 2019) from2019 += line + "\r\n";
        if (year <= 2020) upTo2020 += line + "\r\n";
        std::string l = line;
        // The find on "Somebody" makes only the first 2019 race change; substr(0, 11) keeps its
        // date and the separator after it.
        if (year == 2019 && changed2019.find("Somebody") == std::string::npos)
            l = raceFields(line).substr(0, 11) + "Somewhere|Else|1|Somebody|||A|B|1|C|||D|E|F|||G|H|";
        changed2019 += l + "\r\n";
    }
    struct Case {
        const char* what;
        std::string source, update, message;
    } cases[] = {
        {"a season missing before its first race", from2019 + "***\r\n+++\r\n", "", "the season between is missing"},
        {"races overlapping the user's with other races", changed2019 + "***\r\n+++\r\n", upTo2020 + "***\r\n+++\r\n",
         "overlap"},
        {"text that is no update file", "Hello\r\nworld\r\n", "", "not a race record"},
    };
    // Every case must throw ImportError with its message; returning a plan or throwing anything
    // else fails the test.
    for (const auto& c : cases) {
        try {
            plan(c.source, c.update);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ImportError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// ---------------------------------------------------------------- bad releases

TEST(ImportRelease, BadReleasesAreRefusedByName) {
    // Most cases below are the fixture database with one change each, so only that change can
    // cause the refusal.
    const std::string db = fixtureDatabase();
    struct Case {
        const char* what;
        std::string source, message;
    } cases[] = {
        {"a zip without f1db.db", zipOf({{"README.md", "F1DB"}, {"f1db.csv", "x"}}), "holds no \"f1db.db\""},
        {"a zip whose entry claims 100 GB", support::readSourceFile("tests/import/data/claims-100gb.zip"),
         "claims 100000 MB"},
        {"a truncated zip", fixtureZip().substr(0, fixtureZip().size() / 2), "damaged or incomplete"},
        {"a database of another schema (no table)", changedDatabase(db, "DROP VIEW race_result; DROP TABLE race_data"),
         "no table \"race_data\""},
        {"a database of another schema (no column)", changedDatabase(db, "ALTER TABLE race DROP COLUMN distance"),
         "no column \"distance\""},
        {"an empty database", changedDatabase("", "CREATE TEMP TABLE t(x)"), "empty"},
        {"an empty file", "", "empty"},
        {"a zip of an empty database", zipOf({{"f1db.db", ""}}), "empty"},
        {"a database without races", changedDatabase(db, "DELETE FROM race_data"), "no race with results"},
    };
    for (const auto& c : cases) {
        try {
            plan(c.source);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ImportError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// ---------------------------------------------------------------- writing

TEST(ImportWrite, TheOldFileIsKeptAsACopyAndAFailedWriteLeavesItWhole) {
    // The first shipped race, with its date set and a user's comment in place of its own, then the
    // empty record sections.
    const std::string user = "25/03/2018|" +
                             raceFields(readUpdateFile(support::updateFile2018to2026()).races[0]).substr(11) +
                             "|a note\r\n***\r\n+++\r\n";
    auto db = support::startDatabase(user);
    ASSERT_TRUE(db);
    const ImportPlan p = import::planImport(*db, user, fixtureZip(), "f1db-sqlite.zip");
    // 184 fixture races less the one the user's file already holds.
    ASSERT_EQ(p.races.size(), 183u);
    support::MemoryFileSystem files;
    const std::string dir = support::kProgramDir;
    files.files[dir + "update.txt"] = user;
    std::string error;
    // Every write fails while this flag is set, so the first apply must fail and leave the file as
    // it was.
    files.failWrites = true;
    EXPECT_FALSE(import::applyImport(files, dir, dir + "update.txt", user, p, error));
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    EXPECT_EQ(files.files[dir + "update.txt"], user);
    files.failWrites = false;
    // The same plan applied again once writes succeed.
    ASSERT_TRUE(import::applyImport(files, dir, dir + "update.txt", user, p, error)) << error;
    // The copy under kBeforeImportFileName holds the file as it was before the import.
    EXPECT_EQ(files.files[dir + import::kBeforeImportFileName], user);
    EXPECT_TRUE(files.files[dir + "update.txt"].starts_with(user.substr(0, user.find("***"))));
}

// ---------------------------------------------------------------- velmora-cli

using support::CliRun;

// Runs velmora-cli in a fresh temporary folder: the release sits beside a "program" folder that
// starts empty, so each test sees just the files its runs create.
class ImportCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random number in the name keeps test runs from sharing a folder.
        dir = fs::temp_directory_path() / ("velmora-import-test-" + std::to_string(random()));
        fs::create_directories(dir / "program");
        writeFile(dir / "f1db-sqlite.zip", fixtureZip());
    }
    void TearDown() override {
        std::error_code ignored;
        // Errors are ignored so cleanup can never fail a test.
        fs::remove_all(dir, ignored);
    }
    CliRun run(const std::vector<std::string>& args) {
        // The "program" folder is passed as the program's folder, and stderr is sent through a
        // file in the test folder.
        return support::runCli(VELMORA_CLI_PATH, dir / "program", args, dir / "stderr.txt");
    }
    std::set<std::string> programFiles() const {
        // Only names are collected, so tests check which files exist, not their contents.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir / "program"))
            names.insert(entry.path().filename().string());
        return names;
    }
    fs::path dir;
};

TEST_F(ImportCli, ADryRunShowsWhatWouldBeAddedAndWritesNothing) {
    const CliRun r = run({"import", (dir / "f1db-sqlite.zip").string(), "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("184 races to add:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Nothing was written"), std::string::npos);
    // A dry run creates neither update.txt nor the database copy.
    EXPECT_TRUE(programFiles().empty());
}

TEST_F(ImportCli, ImportWritesTheFileAndASecondImportSaysNothingToAdd) {
    CliRun r = run({"import", (dir / "f1db-sqlite.zip").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string first = readFile(dir / "program" / "update.txt");
    // The first import into no update file gives the shipped races and records.
    expectShippedData(first);
    r = run({"import", (dir / "f1db-sqlite.zip").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Nothing to add"), std::string::npos) << r.out;
    // A run that adds nothing must not rewrite update.txt.
    EXPECT_EQ(readFile(dir / "program" / "update.txt"), first);
    // The pages see the new races.
    r = run({"season", "2026"});
    // A later run reads the written update.txt, so the newly added races show in the program's
    // pages.
    EXPECT_NE(r.out.find("Hungary"), std::string::npos);
}

TEST_F(ImportCli, EveryImportOfAReleaseKeepsItsDatabaseAndAnUpdateFileDoesNot) {
    // Where every real import of a release keeps the database it read.
    const fs::path kept = dir / "program" / "f1db.db";
    // The first import adds races and keeps the database the zip holds.
    CliRun r = run({"import", (dir / "f1db-sqlite.zip").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(kept), fixtureDatabase());
    // One that adds nothing still replaces the copy with the release imported.
    const std::string other = support::readSourceFile("tests/data/f1db/f1db-2020-2021.db");
    ASSERT_FALSE(other.empty());
    // Written as a bare database beside the program folder, not inside a zip.
    writeFile(dir / "f1db.db", other);
    const std::string update = readFile(dir / "program" / "update.txt");
    r = run({"import", (dir / "f1db.db").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Nothing to add"), std::string::npos) << r.out;
    // The copy is now the release just read, even though no race was added.
    EXPECT_EQ(readFile(kept), other);
    EXPECT_EQ(readFile(dir / "program" / "update.txt"), update);
    // A dry run and an update file leave the copy as it is.
    r = run({"import", (dir / "f1db-sqlite.zip").string(), "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;
    writeFile(dir / "update-copy.txt", update);
    // Importing an update file must not touch the kept database.
    r = run({"import", (dir / "update-copy.txt").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(kept), other);
    // Only the two files the first import made; none of these runs left any other file in the
    // program folder.
    EXPECT_EQ(programFiles(), (std::set<std::string>{"f1db.db", "update.txt"}));
}

TEST(ImportWrite, ACopyThatCannotBeKeptIsToldAndTheNewResultsStay) {
    support::MemoryFileSystem files;
    const std::string dir = support::kProgramDir;
    files.files[dir + "f1db.db"] = "the copy before";
    // Only the database copy fails to write, so update.txt can still be written.
    files.failingWrites.insert(dir + "f1db.db");
    import::ImportSession session(files);
    std::string error;
    ASSERT_TRUE(session.load(dir, error)) << error;
    const ImportPlan p = session.plan(fixtureZip(), "f1db-sqlite.zip");
    ASSERT_FALSE(p.empty());
    std::string copyProblem;
    // apply still succeeds; the copy failure is told through copyProblem, not error.
    ASSERT_TRUE(session.apply(p, error, copyProblem)) << error;
    EXPECT_NE(copyProblem.find("could not be kept as f1db.db"), std::string::npos) << copyProblem;
    // The message also names update.txt, because the new results there were still written.
    EXPECT_NE(copyProblem.find("update.txt"), std::string::npos) << copyProblem;
    // The old copy is left as it was, not cut short.
    EXPECT_EQ(files.files[dir + "f1db.db"], "the copy before");
    // The races and records were written in full despite the failed copy.
    expectShippedData(files.files[dir + "update.txt"]);
}

TEST_F(ImportCli, BadInputWritesNothingAndSaysWhy) {
    // An empty update.txt, so a write would show as a change in its contents.
    writeFile(dir / "program" / "update.txt", "");
    // The first 1000 bytes only, so the zip cannot be read.
    writeFile(dir / "truncated.zip", fixtureZip().substr(0, 1000));
    const auto before = programFiles();
    const CliRun r = run({"import", (dir / "truncated.zip").string()});
    EXPECT_EQ(r.status, 1);
    // The message starts with the name of the file that was given.
    EXPECT_NE(r.err.find("truncated.zip: The zip file is damaged"), std::string::npos) << r.err;
    EXPECT_EQ(programFiles(), before);
    EXPECT_EQ(readFile(dir / "program" / "update.txt"), "");
    // A path where nothing exists must also fail with status 1.
    const CliRun missing = run({"import", (dir / "nothing-here.zip").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
}

TEST_F(ImportCli, AReadOnlyUpdateFileIsLeftWholeWithAClearMessage) {
    // The program refuses to replace a file its user made read-only, root or not.
    const std::string user = readUpdateFile(support::updateFile2018to2026()).races[0] + "\r\n***\r\n+++\r\n";
    const fs::path update = dir / "program" / "update.txt";
    writeFile(update, user);
    // Read-only for everyone, so the write must be refused.
    fs::permissions(update, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const CliRun r = run({"import", (dir / "f1db-sqlite.zip").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(update), user);
    // Gives write permission back to the owner before TearDown runs.
    fs::permissions(update, fs::perms::owner_write, fs::perm_options::add);
}

} // namespace

namespace {

// ---------------------------------------------------------------- comments

// The facts the importer finds in the release for the races of 2018 to 2026 are the
// fact table's (which the shipped comments were made from), but for those only known
// later (a driver's only or last win) and half points, which the release does not hold.
TEST(ImportComments, TheFactsOfTheShippedRacesAreTheFactTablesFacts) {
    // The plan against no update file, so every fixture race is in it.
    const ImportPlan p = plan(fixtureZip());
    std::istringstream rows(support::readSourceFile("tools/comments/race-facts-2018-2026.tsv"));
    std::string row;
    // The first row of the table is a header and is skipped.
    std::getline(rows, row);
    std::vector<std::multiset<std::string>> expected; // by race
    while (std::getline(rows, row)) {
        // Drops a CR left by CR LF line ends.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        std::vector<std::string> cols;
        std::istringstream in(row);
        for (std::string c; std::getline(in, c, '\t');) cols.push_back(c);
        // Rows with fewer columns get empty ones, so cols[5] always exists; an empty sixth column
        // means no facts.
        cols.resize(6);
        // The sixth column lists the race's facts separated by semicolons, each possibly led by
        // spaces.
        std::istringstream facts(cols[5]);
        auto& kept = expected.emplace_back();
        for (std::string fact; std::getline(facts, fact, ';');) {
            while (!fact.empty() && fact.front() == ' ') fact.erase(fact.begin());
            // These facts are left out, as the comment above the test explains, so they are not
            // expected from the release.
            if (fact.starts_with("the only win of") || fact.starts_with("last of the") || fact == "half points awarded")
                continue;
            kept.insert(fact);
        }
    }
    ASSERT_EQ(p.races.size(), 184u);
    // One list of facts per planned race, in the same order as the races.
    ASSERT_EQ(p.raceFacts.size(), 184u);
    for (size_t i = 0; i < p.races.size(); ++i) {
        // A multiset compares the facts regardless of order while still counting a fact given
        // twice.
        const std::multiset<std::string> got(p.raceFacts[i].begin(), p.raceFacts[i].end());
        // at() throws if the table has fewer rows than the plan, which fails the test rather than
        // reading past the end.
        EXPECT_EQ(got, expected.at(i)) << raceLine(p.races[i]);
    }
}

// Each imported race gets the comment the shipped races have: the same sentences from
// the same facts, for every race whose facts the release shows in full (not the only or
// last win of a driver, known only later, nor half points, nor a famous race with
// sentences of its own).
TEST(ImportComments, ImportedRacesGetTheShippedRacesComments) {
    const UpdateFile shipped = readUpdateFile(support::readSourceFile("examples/update-2018-2026.txt"));
    const UpdateFile imported = readUpdateFile(importedFile(fixtureZip()));
    ASSERT_EQ(imported.races.size(), shipped.races.size());
    std::istringstream rows(support::readSourceFile("tools/comments/race-facts-2018-2026.tsv"));
    std::string row;
    // Skips the header row of the facts table.
    std::getline(rows, row);
    std::set<int> notable;
    std::istringstream famous(support::readSourceFile("tools/comments/notable-race-facts.tsv"));
    for (std::string line; std::getline(famous, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) notable.insert(std::stoi(line));
    int compared = 0;
    // The loop stops at whichever ends first: the imported races or the rows of the facts table.
    for (size_t i = 0; i < imported.races.size() && std::getline(rows, row); ++i) {
        // The first imported race gets number 977 and each next one adds 1, so i = 3 gives 980.
        const int number = 977 + static_cast<int>(i);
        // Races with sentences of their own, or with facts the release cannot show, are skipped.
        if (notable.contains(number) || row.find("only win of") != std::string::npos ||
            row.find("last of the") != std::string::npos || row.find("half points") != std::string::npos)
            continue;
        ++compared;
        // Only the comment field is compared; the other fields are checked by the ImportRelease
        // tests.
        EXPECT_EQ(splitrecord(imported.races[i])[race_field::Comment],
                  splitrecord(shipped.races[i])[race_field::Comment])
            << "race " << number;
    }
    // More than 150 of the 184 races must be compared, so the skips cannot hide most of the check.
    EXPECT_GT(compared, 150);
}

// ---------------------------------------------------------------- downloads

// The test server, serving the fixture and broken answers.
class LocalServer : public support::LocalHttpServer {
public:
    // The server is built with the fixture's bytes, which it serves whole and in the broken forms
    // the tests request.
    LocalServer() : support::LocalHttpServer(fixtureZip()) {}
};

class Download : public ::testing::Test {
protected:
    void SetUp() override {
        // The test server is reached directly, whatever proxy the machine has.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }
    // Started with the fixture, so each test has a server ready.
    LocalServer server;
};

TEST_F(Download, TheReleaseArrivesWholeWithProgressAndCanBeCancelled) {
    std::uint64_t lastDone = 0, lastTotal = 0;
    // Returning true lets the download go on; the last call must give the full size as both done
    // and total.
    const auto result = import::download(server.url("/f1db-sqlite.zip"), [&](std::uint64_t done, std::uint64_t total) {
        lastDone = done, lastTotal = total;
        return true;
    });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.bytes, fixtureZip());
    EXPECT_EQ(lastTotal, fixtureZip().size());
    EXPECT_EQ(lastDone, fixtureZip().size());
    const auto cancelled =
        import::download(server.url("/f1db-sqlite.zip"), [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_FALSE(cancelled.ok);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.bytes.empty());
}

TEST_F(Download, FailuresSayWhatWentWrong) {
    // A port nothing listens on.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const std::string closedPort =
        "http://127.0.0.1:" + std::to_string(support::bindToFreeLoopbackPort(probe)) + "/f1db-sqlite.zip";
    close(probe);
    const struct {
        std::string url, message;
    } cases[] = {
        {server.url("/missing"), "404"},
        {server.url("/truncated.zip"), "broke off"},
        {closedPort, "could not be reached"},
    };
    for (const auto& c : cases) {
        const auto result = import::download(c.url);
        EXPECT_FALSE(result.ok) << c.url;
        // Each failure's message must name its cause: the HTTP status, a cut-off body, or a
        // refused connection.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.url << ": " << result.error;
    }
}

class UpdateOnlineCli : public ImportCli {
protected:
    void SetUp() override {
        // The folder setup of ImportCli first, then the proxy variables are cleared as for the
        // Download tests.
        ImportCli::SetUp();
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }
    // Each test gets its own local server to download from.
    LocalServer server;
};

TEST_F(UpdateOnlineCli, TheConfiguredSourceIsDownloadedAndImportedLeavingNoTemporaryFile) {
    // The configured source is the local server's zip; the settings use CR LF line ends.
    writeFile(dir / "program" / "Velmora.INI", "[IMPORT]\r\nSource=" + server.url("/f1db-sqlite.zip") + "\r\n");
    const CliRun r = run({"update-online"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("184 races to add:"), std::string::npos) << r.out;
    expectShippedData(readFile(dir / "program" / "update.txt"));
    // The downloaded zip is not left behind; only the settings file and the two files the import
    // writes remain.
    EXPECT_EQ(programFiles(), (std::set<std::string>{"Velmora.INI", "f1db.db", "update.txt"}));
    EXPECT_EQ(readFile(dir / "program" / "f1db.db"), fixtureDatabase());
    // At least one request, so the release really came from the server.
    EXPECT_GE(server.requests(), 1);
}

TEST_F(UpdateOnlineCli, BrokenDownloadsWriteNothing) {
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"/missing", "404"},
        {"/truncated.zip", "broke off"},
        {"/not-a-release.zip", "not a race record"},
    };
    for (const auto& c : cases) {
        // The URL comes from the command line instead of a settings file.
        const CliRun r = run({"update-online", "--url", server.url(c.path)});
        EXPECT_EQ(r.status, 1) << c.path;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.path << ": " << r.err;
        // Even the database copy is absent, so a failed download or refused release writes nothing
        // at all.
        EXPECT_TRUE(programFiles().empty()) << c.path;
    }
}

} // namespace
