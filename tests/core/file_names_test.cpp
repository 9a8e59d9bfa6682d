// Finding the program's files as Windows does (without regard to case), and file names
// with accented letters on the real file system.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/platform/Platform.h"
#include "core/settings/Settings.h"
#include "support/Fakes.h"

using namespace velmora;
using velmora::testing::MemoryFileSystem;

// Checks findFileIgnoringCase against an in-memory file system, then against LocalFileSystem in a
// real temporary folder. The lookup returns the exact spelling when present, otherwise the first
// other spelling in the order the file system gives them, and otherwise the folder joined with the
// requested name; only names directly in the folder count. The real-disk test writes, reads,
// lists, finds and rewrites a file whose name holds non-ASCII UTF-8 bytes.
TEST(FileNames, FoundWithoutRegardToCase) {
    const std::string dir = "/prog/";
    struct Case {
        const char* name;
        std::vector<std::string> present;
        std::string found;
    } cases[] = {
        {"exact spelling", {"update.txt"}, "/prog/update.txt"},
        {"another spelling", {"UPDATE.TXT"}, "/prog/UPDATE.TXT"},
        {"mixed", {"Update.Txt", "notes.txt"}, "/prog/Update.Txt"},
        {"the exact one of several", {"UPDATE.TXT", "Update.txt", "update.txt"}, "/prog/update.txt"},
        {"the first in order of several others", {"Update.txt", "UPDATE.TXT"}, "/prog/UPDATE.TXT"},
        {"none: the name a new file gets", {"update.txt.bak", "pdate.txt"}, "/prog/update.txt"},
        {"not in a sub-folder", {"sub/update.txt"}, "/prog/update.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        // Each case gets a fresh MemoryFileSystem, so names from one case cannot match in another.
        for (const auto& name : c.present) files.files[dir + name] = "x";
        EXPECT_EQ(findFileIgnoringCase(files, dir, "update.txt"), c.found);
    }
}

// Names are UTF-8 text in the program; the platform's own form (wide characters on
// Windows) must carry every letter.
TEST(FileNames, AccentedNamesOnTheRealFileSystem) {
    namespace fs = std::filesystem;
    // u8string yields char8_t text, which is reinterpreted as char to keep the path as UTF-8
    // bytes.
    const std::string base = std::string(reinterpret_cast<const char*>(fs::temp_directory_path().u8string().c_str()));
    const std::string sep = kWindowsPaths ? "\\" : "/";
    // A random number in the folder name keeps repeated or parallel runs apart.
    const std::string dir = base + sep + "velmora-Gr\xC3\xBCnwald-" + std::to_string(std::random_device{}()) + sep;
    LocalFileSystem files;
    ASSERT_TRUE(files.createDirectories(dir));
    const std::string name = "R\xC3\xA4ikk\xC3\xB6nen.txt";
    std::string error;
    ASSERT_TRUE(files.writeFileAtomic(dir + name, "Kimi\r\n", &error)) << error;
    EXPECT_TRUE(files.exists(dir + name));
    EXPECT_EQ(files.readFile(dir + name).value_or(""), "Kimi\r\n");
    EXPECT_EQ(files.listFiles(dir), std::vector<std::string>{name}); // no temporary file left
    // Only the ASCII letters change case here, and the stored spelling must come back.
    EXPECT_EQ(findFileIgnoringCase(files, dir, "R\xC3\xA4IKK\xC3\xB6NEN.txt"), dir + name);
    EXPECT_EQ(findFileIgnoringCase(files, dir, "r\xC3\xA4ikk\xC3\xB6nen.TXT"), dir + name);
    ASSERT_TRUE(files.writeFileAtomic(dir + name, "Kimi again\r\n", &error)) << error;
    EXPECT_EQ(files.readFile(dir + name).value_or(""), "Kimi again\r\n");
    std::error_code ec;
    // An error_code keeps a failed cleanup from failing the test; rebuilding the path from a
    // u8string makes std::filesystem read the bytes as UTF-8.
    fs::remove_all(fs::path(std::u8string(dir.begin(), dir.end())), ec);
}
