// Files rewritten on the real file system: through a temporary file created exclusively
// beside the file, keeping its permissions and its links, refusing a read-only file, and
// leaving nothing behind. The cases that need a user the system does not let write run
// as the unprivileged user "nobody" (when the tests run as root) and are skipped with a
// message when that is not possible.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "core/data/Startup.h"
#include "core/platform/FileReplace.h"
#include "core/platform/Platform.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/update/UpdateEditor.h"
#include "support/Fakes.h"
#include "support/ProgramContext.h"
#include "update_test_support.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Gives a file or link to the user nobody (the tests run as root) or to root.
void own(const fs::path& path, uid_t user, gid_t group) { lchown(path.c_str(), user, group); }

struct stat statusOf(const fs::path& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The output of a shell command, or nullopt when it fails.
std::optional<std::string> commandOutput(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    return pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// A file's ACL as getfacl prints it, without its name line.
std::optional<std::string> aclOf(const fs::path& path) {
    return commandOutput("getfacl --omit-header --absolute-names " + shellQuote(path.string()));
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeAll(const fs::path& path, const std::string& bytes, mode_t mode) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    chmod(path.c_str(), mode);
}

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Runs `body` in a child process as the user nobody (the tests themselves when they do
// not run as root). Returns the child's exit code, or -1 when no such user can be
// taken on (the caller then skips).
int runUnprivileged(const std::function<int()>& body) {
    if (geteuid() != 0) return body();
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(200);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 200) return -1;
    return WEXITSTATUS(status);
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir = fs::temp_directory_path() / ("velmora-files-" + std::to_string(random()));
        fs::create_directories(dir);
        // Open to the unprivileged user of the permission cases.
        chmod(dir.c_str(), 0777);
        umask(oldMask = umask(022));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
    mode_t oldMask = 022;
    LocalFileSystem files;
};

} // namespace

TEST_F(FileReplaceTest, RewriteKeepsThePermissionsAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        mode_t mode;
    };
    for (const Case& c :
         {Case{"private.txt", 0600}, Case{"group.txt", 0640}, Case{"open.txt", 0666}, Case{"shared.txt", 0664}}) {
        writeAll(dir / c.name, "old", c.mode);
        std::string error;
        ASSERT_TRUE(files.writeFileAtomic((dir / c.name).string(), "new contents", &error)) << error;
        EXPECT_EQ(readAll(dir / c.name), "new contents");
        EXPECT_EQ(modeOf(dir / c.name), c.mode) << c.name;
        // The exported lists, written without waiting for the disk, are replaced alike.
        ASSERT_TRUE(files.writeListFile((dir / c.name).string(), "list", &error)) << error;
        EXPECT_EQ(readAll(dir / c.name), "list");
        EXPECT_EQ(modeOf(dir / c.name), c.mode) << c.name;
    }
    // A new file gets the usual permissions.
    ASSERT_TRUE(files.writeFileAtomic((dir / "new.txt").string(), "x"));
    EXPECT_EQ(modeOf(dir / "new.txt"), 0666 & ~oldMask);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"private.txt", "group.txt", "open.txt", "shared.txt", "new.txt"}));
}

TEST_F(FileReplaceTest, ALinkIsRewrittenAtItsTargetAndStaysALink) {
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "real");
    writeAll(dir / "real" / "settings.ini", "[A]\r\n", 0600);
    fs::create_symlink("../real/settings.ini", dir / "program" / "Velmora.INI");
    // A chain of two links.
    writeAll(dir / "real" / "update.txt", "old", 0640);
    fs::create_symlink(dir / "real" / "update.txt", dir / "real" / "current.txt");
    fs::create_symlink("../real/current.txt", dir / "program" / "update.txt");
    // A link whose file does not exist yet.
    fs::create_symlink("../real/later.txt", dir / "program" / "later.txt");

    for (const char* name : {"Velmora.INI", "update.txt", "later.txt"}) {
        std::string error;
        ASSERT_TRUE(files.writeFileAtomic((dir / "program" / name).string(), std::string("new ") + name, &error))
            << error;
        EXPECT_TRUE(fs::is_symlink(dir / "program" / name)) << name;
        EXPECT_EQ(readAll(dir / "program" / name), std::string("new ") + name);
    }
    EXPECT_EQ(fs::read_symlink(dir / "program" / "Velmora.INI"), fs::path("../real/settings.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "real" / "current.txt"));
    EXPECT_EQ(readAll(dir / "real" / "settings.ini"), "new Velmora.INI");
    EXPECT_EQ(readAll(dir / "real" / "update.txt"), "new update.txt");
    EXPECT_EQ(readAll(dir / "real" / "later.txt"), "new later.txt");
    EXPECT_EQ(modeOf(dir / "real" / "settings.ini"), 0600u);
    EXPECT_EQ(modeOf(dir / "real" / "update.txt"), 0640u);
    EXPECT_EQ(namesIn(dir / "real"), (std::set<std::string>{"settings.ini", "update.txt", "current.txt", "later.txt"}));
    EXPECT_EQ(namesIn(dir / "program"), (std::set<std::string>{"Velmora.INI", "update.txt", "later.txt"}));
}

TEST_F(FileReplaceTest, AReadOnlyFileIsNotReplaced) {
    // Read-only for everybody: refused whoever runs the program, root included.
    writeAll(dir / "update.txt", "kept", 0444);
    std::string error;
    EXPECT_FALSE(files.writeFileAtomic((dir / "update.txt").string(), "lost", &error));
    EXPECT_EQ(error, "update.txt is read-only");
    EXPECT_EQ(readAll(dir / "update.txt"), "kept");
    EXPECT_EQ(modeOf(dir / "update.txt"), 0444u);
    // Through a link too, and a folder in the file's place is no file.
    fs::create_symlink("update.txt", dir / "link.txt");
    EXPECT_FALSE(files.writeFileAtomic((dir / "link.txt").string(), "lost", &error));
    EXPECT_EQ(error, "update.txt is read-only");
    fs::create_directories(dir / "folder.txt");
    EXPECT_FALSE(files.writeFileAtomic((dir / "folder.txt").string(), "lost", &error));
    EXPECT_EQ(error, "folder.txt is not a file");
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"update.txt", "link.txt", "folder.txt"}));
}

TEST_F(FileReplaceTest, AFileTheUserMayNotWriteIsNotReplacedThoughTheFolderIsOpen) {
    // Root's file, writable by root only, in a folder everybody may write to: renaming
    // over it would succeed, but it is not the user's to replace.
    writeAll(dir / "Velmora.INI", "[OPTIONS]\r\n", 0644);
    std::string path = (dir / "Velmora.INI").string();
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    int code = runUnprivileged([&] {
        LocalFileSystem local;
        std::string error;
        if (local.writeFileAtomic(path, "replaced", &error)) return 1;
        return error == "Velmora.INI is read-only for you (permission denied)" ? 0 : 2;
    });
    if (code < 0) GTEST_SKIP() << "cannot run as the unprivileged user nobody here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(dir / "Velmora.INI"), "[OPTIONS]\r\n");
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"Velmora.INI"}));
}

TEST_F(FileReplaceTest, AnImmutableFileIsNotReplaced) {
    writeAll(dir / "update.txt", "kept", 0644);
    const std::string path = (dir / "update.txt").string();
    if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not possible here (not root, or the file system has no such flag)";
    std::string error;
    bool written = files.writeFileAtomic(path, "lost", &error);
    std::system(("chattr -i '" + path + "'").c_str());
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "update.txt is read-only for you (permission denied)");
    EXPECT_EQ(readAll(dir / "update.txt"), "kept");
}

TEST_F(FileReplaceTest, ALinkPlantedUnderTheTemporaryNameIsNotFollowed) {
    writeAll(dir / "update.txt", "old", 0600);
    writeAll(dir / "victim.txt", "victim", 0644);
    // The name the next rewrite tries first, taken by a link to another file.
    seedTemporaryNames(42);
    const std::string planted = nextTemporaryName("update.txt");
    ASSERT_TRUE(isTemporaryFileName(planted));
    fs::create_symlink(dir / "victim.txt", dir / planted);
    seedTemporaryNames(42);
    std::string error;
    ASSERT_TRUE(files.writeFileAtomic((dir / "update.txt").string(), "new", &error)) << error;
    EXPECT_EQ(readAll(dir / "update.txt"), "new");
    EXPECT_EQ(readAll(dir / "victim.txt"), "victim");
    EXPECT_TRUE(fs::is_symlink(dir / planted));
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"update.txt", "victim.txt", planted}));
}

TEST_F(FileReplaceTest, LeftoversOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    // A process that has ended: a child that ran and was waited for.
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string dead = "update.txt." + std::to_string(ended) + "-a1b2c3.velmora-tmp";
    const std::string running = "Velmora.INI." + std::to_string(getpid()) + "-zz9yx8.velmora-tmp";
    const std::string parent = "teams.TXT." + std::to_string(getppid()) + "-qwerty.velmora-tmp";
    for (const std::string& name : {dead, running, parent, std::string("notes.txt"),
                                    std::string("update.txt.velmora-tmp"), std::string("update.txt.tmp123456")})
        writeAll(dir / name, "x", 0644);
    ASSERT_TRUE(isTemporaryFileName(dead));
    EXPECT_FALSE(isTemporaryFileName("update.txt.velmora-tmp"));
    EXPECT_FALSE(isTemporaryFileName("update.txt.12-ABCDEF.velmora-tmp"));

    EXPECT_EQ(removeLeftoverTemporaries(dir.string()), 1);
    // Those of processes that still run may be in use; other files are not ours.
    EXPECT_EQ(namesIn(dir),
              (std::set<std::string>{running, parent, "notes.txt", "update.txt.velmora-tmp", "update.txt.tmp123456"}));

    // The start-up sweeps the program folder, and the folders its linked files are in.
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "elsewhere");
    writeAll(dir / "elsewhere" / "update.txt", "", 0644);
    fs::create_symlink(dir / "elsewhere" / "update.txt", dir / "program" / "update.txt");
    writeAll(dir / "program" / dead, "x", 0644);
    writeAll(dir / "elsewhere" / dead, "x", 0644);
    velmora::testing::RecordingMessages messages;
    velmora::testing::FixedClock clock;
    IniFileStore ini(files);
    ASSERT_TRUE(
        runStartup(velmora::testing::startupEnvironment(files, ini, messages, clock, (dir / "program").string())).ok);
    EXPECT_FALSE(fs::exists(dir / "program" / dead));
    EXPECT_FALSE(fs::exists(dir / "elsewhere" / dead));
}

TEST_F(FileReplaceTest, AReadOnlySettingsFileFailsTheWriteTest) {
    const std::string home = (dir / "home").string();
    fs::create_directories(dir / "program");
    const std::string ini = "[OPTIONS]\r\nOptions=0000000000000000000000000000000000000\r\n";
    writeAll(dir / "program" / "Velmora.INI", ini, 0444);
    const char* oldData = std::getenv("XDG_DATA_HOME");
    std::string saved = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    IniFileStore store(files);
    velmora::testing::FixedClock clock;
    SettingsLocation where = resolveSettingsLocation((dir / "program").string(), store, files, clock);
    if (oldData)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(where.usingFallback);
    EXPECT_EQ(where.programDir, home + "/Velmora/");
    EXPECT_EQ(readAll(dir / "program" / "Velmora.INI"), ini);
    EXPECT_EQ(modeOf(dir / "program" / "Velmora.INI"), 0444u);
}

TEST_F(FileReplaceTest, TheEditorRefusesAReadOnlyUpdateFileAndKeepsCopiesPrivate) {
    Database db = velmora::testing::smallDatabase();
    velmora::testing::ScriptedBoxes boxes;
    const std::string program = dir.string() + "/";
    const std::string original = velmora::testing::crlf({velmora::testing::race("25/03/2017"), "***", "+++"});
    writeAll(dir / "update.txt", original, 0600);

    UpdateEditor editor(db, files, boxes, program);
    editor.open();
    // The safety copy of a private file is private.
    EXPECT_EQ(readAll(dir / "UpdateBackUp.txt"), original);
    EXPECT_EQ(modeOf(dir / "UpdateBackUp.txt"), 0600u);
    // A save keeps the file's permissions.
    velmora::testing::fillAustralianRace(editor, "187.82", 48, "15.5", 2018);
    editor.save();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last();
    EXPECT_EQ(modeOf(dir / "update.txt"), 0600u);
    const std::string saved = readAll(dir / "update.txt");
    EXPECT_NE(saved, original);
    // So does the copy made before a delete.
    editor.moveRace(-1);
    editor.setChecked(update::Check::CheckBox1, true);
    boxes.answers = {Button::Ok};
    editor.press(update::Command::Button4);
    EXPECT_EQ(readAll(dir / "UpdateBeforeDelete.txt"), saved);
    EXPECT_EQ(modeOf(dir / "UpdateBeforeDelete.txt"), 0600u);

    // Made read-only, the file is refused with the editor's message and left as it is.
    const std::string before = readAll(dir / "update.txt");
    chmod((dir / "update.txt").c_str(), 0400);
    velmora::testing::fillAustralianRace(editor, "187.82", 48, "15.5", 2018);
    editor.save();
    EXPECT_EQ(boxes.last(), "The update file \"update.txt\" could not be written:\n\n"
                            "  update.txt is read-only\n\n"
                            "The file is as it was before, and what you entered is still in the window. Check that "
                            "the file is not read-only, that its folder can be written and that the disk has room, "
                            "then try again.");
    EXPECT_EQ(readAll(dir / "update.txt"), before);
    EXPECT_EQ(modeOf(dir / "update.txt"), 0400u);
}

// A folder that other users may write to (a shared folder, /tmp): another user (here root)
// plants links under the names of files the program rewrites, leading to a file of the
// user who runs the program (here nobody). No link of another user is followed, whether
// the folder is sticky or not; each refusal names the link and nothing is written. The
// user's own links to the user's own files still work, and never lead into a file of
// another user.
TEST_F(FileReplaceTest, ALinkOfAnotherUserIsNeverFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to plant links as another user than the one who runs the test";
    fs::create_directories(dir / "home");
    own(dir / "home", kNobody, kNobody);
    const fs::path victim = dir / "home" / ".bashrc";
    writeAll(victim, "# the victim's shell start-up\n", 0644);
    own(victim, kNobody, kNobody);
    const fs::path rootsFile = dir / "roots.txt";
    writeAll(rootsFile, "root's file that everybody may write\n", 0666);

    struct Case {
        const char* name;
        bool list; // a list made afresh at every run
    };
    const Case cases[] = {{"venues.TXT", true},
                          {"DriverChamps.txt", true},
                          {"Velmora.INI", false},
                          {"update.txt", false},
                          {"UpdateBackUp.txt", false}};
    for (mode_t folderMode : {mode_t(0777), mode_t(01777)}) {
        const fs::path shared = dir / (folderMode == 0777 ? "shared" : "sticky");
        fs::create_directories(shared);
        chmod(shared.c_str(), folderMode);
        for (const Case& c : cases) fs::create_symlink(victim, shared / c.name); // made by root
        // The user's own links: to the user's own file (followed), to root's file (not).
        const int code = runUnprivileged([&] {
            LocalFileSystem local;
            int failures = 0;
            for (const Case& c : cases) {
                const std::string path = (shared / c.name).string();
                std::string error;
                const bool written = c.list ? local.writeListFile(path, "echo planted\n", &error)
                                            : local.writeFileAtomic(path, "echo planted\n", &error);
                if (written || error != path + " is a symbolic link made by another user: it is not followed, "
                                               "and nothing was written through it")
                    ++failures;
            }
            // The user's own link into root's file is not followed either.
            if (symlink(rootsFile.c_str(), (shared / "teams.TXT").c_str()) != 0 ||
                symlink(rootsFile.c_str(), (shared / "moreinstructions.txt").c_str()) != 0)
                return 100;
            std::string error;
            const std::string toRoots = (shared / "moreinstructions.txt").string();
            if (local.writeFileAtomic(toRoots, "x", &error) ||
                error != toRoots + " is a symbolic link to " + rootsFile.string() +
                             ", a file of another user: it is not followed, and nothing was written through it")
                failures += 10;
            // A list replaces the user's own link with a file, leaving the link's target alone.
            if (!local.writeListFile((shared / "teams.TXT").string(), "Ferrari\r\n", &error)) failures += 20;
            return failures;
        });
        if (code < 0) GTEST_SKIP() << "cannot run as the unprivileged user nobody here";
        EXPECT_EQ(code, 0) << shared;
        EXPECT_EQ(readAll(victim), "# the victim's shell start-up\n");
        EXPECT_EQ(readAll(rootsFile), "root's file that everybody may write\n");
        for (const Case& c : cases) EXPECT_TRUE(fs::is_symlink(shared / c.name)) << c.name;
        EXPECT_FALSE(fs::is_symlink(shared / "teams.TXT"));
        EXPECT_EQ(readAll(shared / "teams.TXT"), "Ferrari\r\n");
        EXPECT_EQ(statusOf(shared / "teams.TXT").st_uid, kNobody);
    }
}

// The attack as it was made: in a shared folder root plants venues.TXT as a link to the
// victim's .bashrc and an update.txt whose first venue is a shell command; the victim
// (nobody) runs velmora-cli there. The .bashrc stays as it was, and the start-up says
// which list it could not write and why.
TEST_F(FileReplaceTest, TheCommandLineProgramInAFolderWithPlantedLinks) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to plant links as another user than the one who runs the test";
    if (!commandOutput("command -v setpriv")) GTEST_SKIP() << "setpriv is not installed";
    fs::create_directories(dir / "home");
    own(dir / "home", kNobody, kNobody);
    const fs::path victim = dir / "home" / ".bashrc";
    writeAll(victim, "# the victim's shell start-up\n", 0644);
    own(victim, kNobody, kNobody);
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    chmod(shared.c_str(), 01777);
    writeAll(shared / "update.txt",
             velmora::testing::crlf({"25/03/2018|touch /tmp/owned|Melbourne|191.110|Sebastian Vettel|||Ferrari|"
                                     "Ferrari|120.003|Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|"
                                     "Ferrari|",
                                     "***", "+++"}),
             0644);
    fs::create_symlink(victim, shared / "venues.TXT");
    const fs::path err = dir / "stderr.txt";
    const std::string command = "cd " + shellQuote(shared.string()) +
                                " && setpriv --reuid=nobody --regid=nogroup --clear-groups " +
                                shellQuote(VELMORA_CLI_PATH) + " opening >/dev/null 2>" + shellQuote(err.string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)
        GTEST_SKIP() << "the unprivileged user cannot start the program from the build folder";
    EXPECT_EQ(readAll(victim), "# the victim's shell start-up\n");
    EXPECT_TRUE(fs::is_symlink(shared / "venues.TXT"));
    EXPECT_NE(readAll(err).find("venues.TXT (" + (shared / "venues.TXT").string() +
                                " is a symbolic link made by another user: it is not followed, and nothing was "
                                "written through it)"),
              std::string::npos)
        << readAll(err);
    // The other lists were written, by the user who ran the program.
    EXPECT_EQ(statusOf(shared / "teams.TXT").st_uid, kNobody);
}

// A Velmora.INI the program does not follow (a link another user planted, or the user's
// own link into another user's file) sends the settings to the per-user folder with a
// message naming the link, in velmora-cli as in the window (the start-up's message); the
// file at the link's end stays as it was.
TEST_F(FileReplaceTest, ARefusedSettingsLinkIsNamed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to plant links as another user than the one who runs the test";
    if (!commandOutput("command -v setpriv")) GTEST_SKIP() << "setpriv is not installed";
    fs::create_directories(dir / "home");
    own(dir / "home", kNobody, kNobody);
    const fs::path rootsFile = dir / "roots.ini";
    writeAll(rootsFile, "[OPTIONS]\r\n", 0666);
    const fs::path nobodysFile = dir / "home" / "mine.ini";
    writeAll(nobodysFile, "[OPTIONS]\r\n", 0644);
    own(nobodysFile, kNobody, kNobody);

    struct Case {
        const char* folder;
        fs::path target;
        uid_t linkOwner;
        std::string reason; // after the link's path
    };
    const Case cases[] = {
        {"planted", nobodysFile, 0,
         " is a symbolic link made by another user: it is not followed, and nothing was "
         "written through it"},
        {"into-roots", rootsFile, kNobody,
         " is a symbolic link to " + rootsFile.string() +
             ", a file of another user: it is not followed, and nothing was written through it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = dir / c.folder;
        fs::create_directories(folder);
        own(folder, kNobody, kNobody);
        fs::create_symlink(c.target, folder / "Velmora.INI");
        own(folder / "Velmora.INI", c.linkOwner, c.linkOwner);
        const std::string link = (folder / "Velmora.INI").string();

        // The start-up's settings location, as the user who runs the program.
        const int code = runUnprivileged([&] {
            LocalFileSystem files;
            IniFileStore ini(files);
            velmora::testing::FixedClock clock;
            const SettingsLocation where = resolveSettingsLocation(folder.string(), ini, files, clock);
            return where.usingFallback && where.unreadableSettings == link + c.reason ? 0 : 1;
        });
        if (code < 0) GTEST_SKIP() << "cannot run as the unprivileged user nobody here";
        EXPECT_EQ(code, 0);

        const fs::path err = dir / "stderr.txt";
        const std::string command = "cd " + shellQuote(folder.string()) +
                                    " && HOME=" + shellQuote((dir / "home").string()) +
                                    " XDG_DATA_HOME= setpriv --reuid=nobody --regid=nogroup --clear-groups " +
                                    shellQuote(VELMORA_CLI_PATH) + " opening >/dev/null 2>" + shellQuote(err.string());
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)
            GTEST_SKIP() << "the unprivileged user cannot start the program from the build folder";
        EXPECT_EQ(WEXITSTATUS(status), 0) << readAll(err);
        EXPECT_NE(readAll(err).find(link + c.reason + ".\n\nThe file is left as it is. Velmora keeps its settings in " +
                                    (dir / "home").string() + "/.local/share/Velmora/Velmora.INI meanwhile."),
                  std::string::npos)
            << readAll(err);
        EXPECT_TRUE(fs::is_symlink(folder / "Velmora.INI"));
        EXPECT_EQ(readAll(c.target), "[OPTIONS]\r\n");
    }
}

// What the user set on a file stays on it when the program rewrites it as that user
// (nobody): the ACL and other extended attributes are carried over to the new file; a file
// of another user, a group the user is not in and a file with a second name (a hard link)
// are written in place, after a safety copy that is gone once the write is done.
TEST_F(FileReplaceTest, OwnerGroupAclAttributesAndHardLinksAreKept) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of several users";
    if (!commandOutput("command -v setfacl")) GTEST_SKIP() << "setfacl is not installed (package acl)";
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        const char* acl;       // given with setfacl, or nullptr
        const char* attribute; // a user.* attribute set on it, or nullptr
        bool hardLink;
        bool inPlace; // written in place rather than replaced
    };
    const Case cases[] = {
        {"plain.txt", kNobody, kNobody, 0640, nullptr, nullptr, false, false},
        {"acl.txt", kNobody, kNobody, 0600, "u:root:rw,g:adm:r", nullptr, false, false},
        {"attributes.txt", kNobody, kNobody, 0644, nullptr, "user.origin", false, false},
        {"roots.txt", 0, 0, 0666, nullptr, nullptr, false, true},
        {"roots-acl.txt", 0, 0, 0600, "u:nobody:rw", nullptr, false, true},
        {"group.txt", kNobody, 0, 0664, nullptr, nullptr, false, true},
        {"linked.txt", kNobody, kNobody, 0640, "g:adm:r", nullptr, true, true},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        writeAll(path, std::string("old ") + c.name, c.mode);
        own(path, c.owner, c.group);
        if (c.acl) {
            ASSERT_TRUE(commandOutput("setfacl -m " + std::string(c.acl) + " " + shellQuote(path.string()))) << c.name;
        }
        if (c.attribute && setxattr(path.c_str(), c.attribute, "velmora", 7, 0) != 0)
            GTEST_SKIP() << "this file system has no user extended attributes";
        if (c.hardLink) fs::create_hard_link(path, dir / (std::string("other-name-of-") + c.name));
    }
    std::map<std::string, std::optional<std::string>> acls;
    std::map<std::string, ino_t> inodes;
    std::map<std::string, mode_t> modes; // an ACL's mask stands in the group's bits
    for (const Case& c : cases) {
        acls[c.name] = aclOf(dir / c.name);
        inodes[c.name] = statusOf(dir / c.name).st_ino;
        modes[c.name] = statusOf(dir / c.name).st_mode & 07777;
        if (c.acl) {
            EXPECT_NE(acls[c.name].value_or("").find("mask::"), std::string::npos) << c.name;
        }
    }
    // A folder's default ACL goes to the temporary file, and must not stay on a file that
    // had none.
    commandOutput("setfacl -d -m g:adm:rwx " + shellQuote(dir.string()));

    const int code = runUnprivileged([&] {
        LocalFileSystem local;
        int failed = 0;
        for (const Case& c : cases) {
            std::string error;
            if (!local.writeFileAtomic((dir / c.name).string(), std::string("new ") + c.name, &error)) ++failed;
        }
        return failed;
    });
    commandOutput("setfacl -k " + shellQuote(dir.string()));
    if (code < 0) GTEST_SKIP() << "cannot run as the unprivileged user nobody here";
    EXPECT_EQ(code, 0);
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        const struct stat st = statusOf(path);
        EXPECT_EQ(readAll(path), std::string("new ") + c.name);
        EXPECT_EQ(st.st_uid, c.owner) << c.name;
        EXPECT_EQ(st.st_gid, c.group) << c.name;
        EXPECT_EQ(st.st_mode & 07777, modes[c.name]) << c.name;
        EXPECT_EQ(aclOf(path), acls[c.name]) << c.name;
        EXPECT_EQ(st.st_ino == inodes[c.name], c.inPlace) << c.name;
        if (c.attribute) {
            char value[16] = {};
            EXPECT_EQ(getxattr(path.c_str(), c.attribute, value, sizeof value), 7) << c.name;
            EXPECT_STREQ(value, "velmora");
        }
        if (c.hardLink) {
            EXPECT_EQ(readAll(dir / (std::string("other-name-of-") + c.name)), std::string("new ") + c.name);
        }
    }
    // No temporary file and no safety copy is left.
    std::set<std::string> expected;
    for (const Case& c : cases) {
        expected.insert(c.name);
        if (c.hardLink) expected.insert(std::string("other-name-of-") + c.name);
    }
    EXPECT_EQ(namesIn(dir), expected);
}

// An in-place write that cannot make its safety copy (the folder may not be written) writes
// nothing; the safety copies of in-place writes are not taken for leftovers of a save.
TEST_F(FileReplaceTest, AnInPlaceWriteWithoutItsSafetyCopyWritesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a folder the unprivileged user may not write";
    fs::create_directories(dir / "closed");
    writeAll(dir / "closed" / "update.txt", "kept", 0666);
    fs::create_hard_link(dir / "closed" / "update.txt", dir / "closed" / "update-link.txt");
    chmod((dir / "closed").c_str(), 0755);
    const std::string path = (dir / "closed" / "update.txt").string();
    const int code = runUnprivileged([&] {
        LocalFileSystem local;
        std::string error;
        if (local.writeFileAtomic(path, "lost", &error)) return 1;
        return error == "cannot make a safety copy beside update.txt: permission denied" ? 0 : 2;
    });
    if (code < 0) GTEST_SKIP() << "cannot run as the unprivileged user nobody here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(dir / "closed" / "update.txt"), "kept");
    EXPECT_EQ(namesIn(dir / "closed"), (std::set<std::string>{"update.txt", "update-link.txt"}));

    pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string safety = "update.txt." + std::to_string(ended) + "-a1b2c3.velmora-safe";
    writeAll(dir / safety, "the only whole copy", 0600);
    EXPECT_FALSE(isTemporaryFileName(safety));
    EXPECT_EQ(removeLeftoverTemporaries(dir.string()), 0);
    EXPECT_TRUE(fs::exists(dir / safety));
}

// An in-place write that runs out of disk puts the old contents back and removes its
// safety copy: the file is as it was, under both its names. On a small file system of its
// own (mounted by root), so that the disk fills.
TEST_F(FileReplaceTest, AnInPlaceWriteOnAFullDiskLeavesTheFileAsItWas) {
    const fs::path small = dir / "small";
    fs::create_directories(small);
    if (geteuid() != 0 ||
        std::system(("mount -t tmpfs -o size=64k tmpfs " + shellQuote(small.string()) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small file system here (needs root and the right to mount)";
    const std::string old(8192, 'o');
    writeAll(small / "update.txt", old, 0644);
    fs::create_hard_link(small / "update.txt", small / "update-other-name.txt");
    writeAll(small / "filler", std::string(40960, 'f'), 0644);
    std::string error;
    const bool written = files.writeFileAtomic((small / "update.txt").string(), std::string(40960, 'n'), &error);
    const std::string kept = readAll(small / "update.txt");
    const std::string keptOther = readAll(small / "update-other-name.txt");
    const std::set<std::string> names = namesIn(small);
    std::system(("umount " + shellQuote(small.string())).c_str());
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "writing update.txt failed: the disk is full");
    EXPECT_EQ(kept, old);
    EXPECT_EQ(keptOther, old);
    EXPECT_EQ(names, (std::set<std::string>{"update.txt", "update-other-name.txt", "filler"}));
}
