// Where an installed program keeps its files when started without a folder named: the
// folder it is started in when that is a program folder, else the user's own folder,
// which a new user finds with the shipped update file; a program run from its build
// folder keeps using the folder it is started in.

#include <gtest/gtest.h>

#include <string>

#include "core/settings/ProgramFolder.h"
#include "support/Fakes.h"

namespace velmora::testing {
namespace {

constexpr const char* kBin = "/usr/bin";
constexpr const char* kShipped = "/usr/bin/../share/velmora/update-2018-2026.txt";
constexpr const char* kHere = "/home/fan/";
constexpr const char* kUser = "/home/fan/.local/share/Velmora/";

// An installed program finds the shipped update file beside it on Linux only: on Windows
// the program folder is always the folder the program is started in.
[[maybe_unused]] constexpr const char* kLinuxOnly = "an installed program's per-user folder is the Linux package's";

struct Installed : ::testing::Test {
    MemoryFileSystem files;
    void SetUp() override {
        files.files[kShipped] = "shipped races\r\n";
        files.files["/usr/bin/../share/velmora/update-2018-2025.txt"] = "older\r\n";
    }
    StartFolder start(const std::string& here = kHere) { return chooseStartFolder(files, kBin, here, kUser); }
};

TEST_F(Installed, TheLatestShippedUpdateFileTellsAnInstalledProgram) {
#ifdef _WIN32
    GTEST_SKIP() << kLinuxOnly;
#endif
    EXPECT_EQ(shippedUpdateFile(files, kBin), kShipped);
    EXPECT_EQ(shippedUpdateFile(files, "/usr/bin/"), kShipped);
    // A build folder has no data folder beside it.
    EXPECT_EQ(shippedUpdateFile(files, "/src/velmora/build/src/cli"), "");
    EXPECT_EQ(shippedUpdateFile(files, ""), "");
    const StartFolder fromBuild = chooseStartFolder(files, "/src/velmora/build/src/cli", kHere, kUser);
    EXPECT_FALSE(fromBuild.perUser);
    EXPECT_TRUE(files.writes.empty());
    EXPECT_TRUE(files.createdDirs.empty());
}

TEST_F(Installed, AFolderThatIsNoProgramFolderSendsItToTheUsersFolder) {
#ifdef _WIN32
    GTEST_SKIP() << kLinuxOnly;
#endif
    files.files["/home/fan/notes.txt"] = "not the program's";
    const StartFolder chosen = start();
    EXPECT_TRUE(chosen.perUser);
    EXPECT_EQ(chosen.dir, "/home/fan/.local/share/Velmora");
    EXPECT_EQ(chosen.error, "");
    EXPECT_EQ(chosen.warning, "");
    // A new user gets the shipped update file; nothing is written where it was started.
    EXPECT_EQ(files.files[std::string(kUser) + "update.txt"], "shipped races\r\n");
    EXPECT_EQ(files.writes, (std::vector<std::string>{std::string(kUser) + "update.txt"}));
    // The next start leaves the user's own file alone, whatever the case of its name.
    files.files.erase(std::string(kUser) + "update.txt");
    files.files[std::string(kUser) + "UPDATE.TXT"] = "the user's own";
    files.writes.clear();
    EXPECT_TRUE(start().perUser);
    EXPECT_TRUE(files.writes.empty());
    EXPECT_EQ(files.files[std::string(kUser) + "UPDATE.TXT"], "the user's own");
    // A link to nothing in its place is not replaced either.
    files.files.erase(std::string(kUser) + "UPDATE.TXT");
    files.nonFiles[std::string(kUser) + "update.txt"] = "a link to nothing";
    EXPECT_TRUE(start().perUser);
    EXPECT_TRUE(files.writes.empty());
}

TEST_F(Installed, AProgramFolderIsUsedAsBefore) {
    for (const char* name : {"Velmora.INI", "velmora.ini", "update.txt", "Update.TXT"}) {
        SCOPED_TRACE(name);
        MemoryFileSystem folder;
        folder.files[kShipped] = "shipped";
        folder.files[std::string("/work/f1/") + name] = "x";
        const StartFolder chosen = chooseStartFolder(folder, kBin, "/work/f1", kUser);
        EXPECT_FALSE(chosen.perUser);
        EXPECT_TRUE(folder.writes.empty());
        EXPECT_TRUE(folder.createdDirs.empty());
    }
}

TEST_F(Installed, NoUsersFolderIsAnError) {
#ifdef _WIN32
    GTEST_SKIP() << kLinuxOnly;
#endif
    const StartFolder chosen = chooseStartFolder(files, kBin, kHere, "");
    EXPECT_TRUE(chosen.perUser);
    EXPECT_EQ(chosen.error, "neither XDG_DATA_HOME nor HOME is set, so there is no folder for Velmora's files");
    EXPECT_TRUE(files.writes.empty());
}

} // namespace
} // namespace velmora::testing
