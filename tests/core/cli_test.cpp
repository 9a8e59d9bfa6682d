// velmora-cli, run as a program on a fresh program directory.

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/CliRun.h"
#endif

#include "core/Version.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Result of one run of the program. status stays -1 when the program could not be started or did
// not end by exiting. out holds its standard output and err its error output, each with line ends
// made LF.
struct CliRun {
    int status = -1;
    std::string out, err;
    // Splits out at each LF with getline. A final LF adds no empty element, so "a\nb\n" gives
    // {"a", "b"}, and empty output gives no elements.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
};

// Every test shares one temporary folder, created once for the suite. It serves both as the
// program folder that run() passes with --dir and as the place for stderr.txt and the tests' own
// sub-folders.
class CliTest : public ::testing::Test {
protected:
    // The number from random_device makes the folder name differ from run to run, so a folder left
    // by an earlier run is not reused.
    static void SetUpTestSuite() {
        std::random_device random;
        dir = fs::temp_directory_path() / ("velmora-cli-test-" + std::to_string(random()));
        fs::create_directories(dir);
    }
    // The error_code form of remove_all does not throw, so a file that cannot be removed does not
    // make the teardown fail.
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

#ifdef _WIN32
    // One argument as the C runtime of the started program splits its command line.
    static std::wstring quote(const std::string& arg) {
        // The arguments are UTF-8 (accented names among them); the command line is UTF-16.
        std::wstring wide(arg.size(), L'\0');
        // An empty argument skips the conversion and stays "" (quoted as two quotes). UTF-16 never
        // needs more units than UTF-8 has bytes, so arg.size() is room enough. The string is then
        // shrunk to the count MultiByteToWideChar returns.
        if (!arg.empty())
            wide.resize(MultiByteToWideChar(CP_UTF8, 0, arg.data(), static_cast<int>(arg.size()), wide.data(),
                                            static_cast<int>(wide.size())));
        // Trace of a\"b (four characters): a is copied, and the backslash counts 1. The quote then
        // adds 2 more, giving a\\\" followed by b. The runtime reads that as a, one backslash, and
        // a literal quote.
        std::wstring q = L"\"";
        // Counts the backslashes of the current run. Only a run that ends at a quote or at the end
        // of the argument needs doubling.
        size_t backslashes = 0;
        for (wchar_t c : wide) {
            if (c == L'\\') {
                ++backslashes;
            } else {
                // Backslashes before a quote are doubled, and the quote escaped.
                if (c == L'"') q.append(backslashes + 1, L'\\');
                backslashes = 0;
            }
            q += c;
        }
        q.append(backslashes, L'\\'); // doubled before the closing quote
        return q + L"\"";
    }

    // Started directly (no command interpreter), its output read through a pipe and its
    // error output written to a file.
    static CliRun run(const std::vector<std::string>& args) { return runIn(dir, args); }

    // --dir and the folder always come before the given arguments. This lets a test pass a second
    // --dir among its own arguments.
    static CliRun runIn(const fs::path& programDir, const std::vector<std::string>& args) {
        CliRun result;
        std::wstring command = quote(VELMORA_CLI_PATH) + L" --dir " + quote(programDir.string());
        for (const auto& a : args) command += L" " + quote(a);
        // Handles made with this attribute can be inherited. The child needs that to receive the
        // pipe's write end and the error file as its standard handles.
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE readOut = nullptr, writeOut = nullptr;
        if (!CreatePipe(&readOut, &writeOut, &inherit, 0)) return result;
        // Only the write end goes to the child. The parent's read end is kept out of the child's
        // copy of the handles.
        SetHandleInformation(readOut, HANDLE_FLAG_INHERIT, 0);
        // Each run overwrites the same stderr.txt (CREATE_ALWAYS), so err holds only this run's
        // messages.
        fs::path errFile = dir / "stderr.txt";
        HANDLE errHandle = CreateFileW(errFile.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        // The child reads from the test's own standard input.
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = writeOut;
        startup.hStdError = errHandle;
        PROCESS_INFORMATION process{};
        BOOL started =
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
        // The parent closes its copies of both handles. Once the child exits, no write end of the
        // pipe is left open, so ReadFile fails and the loop ends. The error file is also closed
        // before it is read back below.
        CloseHandle(writeOut);
        CloseHandle(errHandle);
        if (started) {
            char buffer[4096];
            DWORD n = 0;
            while (ReadFile(readOut, buffer, sizeof buffer, &n, nullptr) && n > 0) result.out.append(buffer, n);
            WaitForSingleObject(process.hProcess, INFINITE);
            DWORD code = 0;
            // If the start failed or the exit code cannot be read, status keeps its -1.
            if (GetExitCodeProcess(process.hProcess, &code)) result.status = static_cast<int>(code);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        CloseHandle(readOut);
        result.out = withoutCr(result.out);
        // The error file is read even when the process did not start; err then holds whatever that
        // file contains.
        std::ifstream err(errFile, std::ios::binary);
        std::ostringstream text;
        text << err.rdbuf();
        result.err = withoutCr(text.str());
        return result;
    }

    // The console output's CR LF line ends (text mode) as LF.
    static std::string withoutCr(const std::string& text) {
        // A CR is dropped only when an LF follows it. A lone CR is kept, so "a\r\nb\r" becomes
        // "a\nb\r".
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
        return out;
    }
#else
    // Used to build the shell command lines that std::system runs below.
    static std::string quote(const std::string& arg) { return velmora::testing::shellQuoted(arg); }

    static CliRun run(const std::vector<std::string>& args) { return runIn(dir, args); }

    // The support header has its own CliRun type. Its fields are copied into this file's CliRun,
    // and error output goes to the same stderr.txt as on Windows.
    static CliRun runIn(const fs::path& programDir, const std::vector<std::string>& args) {
        const velmora::testing::CliRun r =
            velmora::testing::runCli(VELMORA_CLI_PATH, programDir, args, dir / "stderr.txt");
        return {r.status, r.out, r.err};
    }

    // Started on a pseudo-terminal, as from an interactive shell: what the terminal received
    // on both streams, with the terminal's line ends (CR LF) made LF.
    static CliRun runOnTerminal(const fs::path& programDir, const std::vector<std::string>& args) {
        // The child gets the terminal's secondary side as its standard input, output and error.
        // Both of its output streams therefore arrive together in out, and err stays empty.
        CliRun result;
        std::vector<std::string> argv = {VELMORA_CLI_PATH, "--dir", programDir.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        int terminal = -1;
        // If forkpty fails, the result keeps status -1 and empty output.
        const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child < 0) return result;
        if (child == 0) {
            std::vector<char*> pointers;
            for (auto& a : argv) pointers.push_back(a.data());
            pointers.push_back(nullptr);
            // execv takes the path as given, without a PATH search. _exit(127) ends the child if
            // exec fails, without running the exit handlers of the copied test process; status is
            // then 127.
            execv(pointers[0], pointers.data());
            _exit(127);
        }
        char buffer[4096];
        // read returns 0 or an error once the child has closed its side of the terminal, and that
        // ends the loop.
        for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
            result.out.append(buffer, static_cast<size_t>(n));
        close(terminal);
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal yields -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::string lf;
        // Unlike withoutCr, every CR is dropped here, not only one before an LF.
        for (char c : result.out)
            if (c != '\r') lf += c;
        result.out = lf;
        return result;
    }

    // Run through the shell with standard output sent to `target` (such as /dev/full).
    static CliRun runInto(const std::string& target, const std::vector<std::string>& args) {
        // The redirections are appended after the arguments, and std::system hands the line to the
        // shell. Only err is read back; out stays empty because standard output went to target.
        std::string command = quote(VELMORA_CLI_PATH) + " --dir " + quote(dir.string());
        for (const auto& a : args) command += " " + quote(a);
        const fs::path errFile = dir / "stderr.txt";
        command += " >" + quote(target) + " 2>" + quote(errFile.string());
        CliRun result;
        const int status = std::system(command.c_str());
        // std::system returns a wait status here, so the exit code is taken with the same macros
        // as waitpid.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        std::ostringstream text;
        text << err.rdbuf();
        result.err = text.str();
        return result;
    }
#endif

    // Set once in SetUpTestSuite and used by every run.
    static fs::path dir;
};

fs::path CliTest::dir;

// Each case checks the page title on the first line and, when summary is not empty, the match
// count on the second. career and specials have no count to check.
TEST_F(CliTest, SearchPages) {
    struct Case {
        std::vector<std::string> args;
        std::string title, summary;
    };
    std::vector<Case> cases = {
        {{"driver-wins", "Senna Ayrton"},
         "Displaying race wins only for driver Ayrton Senna",
         "There were 41 matching results."},
        {{"driver-podiums", "senna ayrton"},
         "Displaying all podium finishes for driver Ayrton Senna",
         "There were 80 matching results."},
        {{"team-wins", "Ferrari"}, "Displaying race wins only for Team : Ferrari", "There were 229 matching results."},
        {{"team-1-2-3", "Ferrari"}, "Displaying 1-2-3 results for Ferrari", "There were 8 matching results."},
        {{"engine-1-2", "Honda"}, "Displaying 1-2 results for Engine : Honda", "There were 29 matching results."},
        {{"circuit", "Monza"}, "Displaying Results for Circuit : Monza", "There were 67 matching results."},
        {{"season", "1976"}, "Displaying Results for Season : 1976", "There were 16 matching results."},
        {{"season-first"}, "Displaying Results for Season : 1950", "There were 7 matching results."},
        {{"career", "Schumacher Michael"}, "Career summary for Michael Schumacher", ""},
        {{"specials"}, "Special Races", ""},
    };
    for (const auto& c : cases) {
        // Failures name the page that was asked for.
        SCOPED_TRACE(c.args[0]);
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        auto lines = r.lines();
        // An ASSERT returns from the whole test, so one short page ends the remaining cases too.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.title);
        if (!c.summary.empty()) {
            EXPECT_EQ(lines[1], c.summary);
        }
    }
    CliRun all = run({"all-races"});
    // The last line of all-races holds the total, which matches the 976 races the opening page
    // reports.
    EXPECT_EQ(all.lines().back(), "There were 976 matching results.");
}

TEST_F(CliTest, TablesListsAndOpening) {
    CliRun tables = run({"win-tables"});
    EXPECT_EQ(tables.status, 0);
    EXPECT_EQ(tables.lines()[0], "Driver Win List");
    EXPECT_NE(tables.out.find("Constructor Win List"), std::string::npos);
    EXPECT_NE(tables.out.find("Engine Win List"), std::string::npos);

    CliRun champions = run({"championships"});
    EXPECT_EQ(champions.lines()[0], "Driver Championships");
    // The championships page also leaves DriverChamps.txt in the program folder.
    EXPECT_TRUE(fs::exists(dir / "DriverChamps.txt"));

    CliRun seasons = run({"list", "seasons"});
    // 68 lines, one per season from 1950 to 2017 inclusive (2017 - 1950 + 1).
    EXPECT_EQ(seasons.lines().size(), 68u);
    EXPECT_EQ(seasons.lines().front(), "1950");
    CliRun drivers = run({"list", "drivers"});
    // The LFs on both sides make the name match a whole line, not a part of a longer one.
    EXPECT_NE(drivers.out.find("\nSenna Ayrton\n"), std::string::npos);

    CliRun opening = run({"opening"});
    EXPECT_EQ(opening.status, 0);
    EXPECT_NE(opening.out.find("976 Races."), std::string::npos);

    CliRun calendar = run({"calendar"});
    EXPECT_EQ(calendar.status, 0);
    // Missing calendar data is reported on the error stream while the status is still 0 and
    // nothing is shown.
    EXPECT_TRUE(calendar.out.empty());
    EXPECT_NE(calendar.err.find("Calendar Data does not exist for 2017"), std::string::npos);
}

TEST_F(CliTest, PrintCopyOptionsAndColour) {
    CliRun print = run({"print", "season", "1950"});
    EXPECT_EQ(print.status, 0);
    auto lines = print.lines();
    // print puts a header, indented ten spaces, above the page.
    EXPECT_NE(print.out.find("          Data for seasons 1950 to 2017"), std::string::npos);
    EXPECT_NE(print.out.find("Displaying Results for Season : 1950"), std::string::npos);
    CliRun copy = run({"copy", "win-tables"});
    EXPECT_NE(copy.out.find("Seasons Covered 1950 to 2017"), std::string::npos);

    CliRun noDay = run({"--options", "0", "driver-wins", "Farina Nino"});
    // Compares only the first 22 characters of the fourth line.
    EXPECT_EQ(noDay.lines()[3].substr(0, 22), "[#1 1950-1]     13 May");

    CliRun coloured = run({"--colour", "season", "1950"});
    // rfind with position 0 finds the text only at the start. This checks that the output begins
    // with the two 24-bit colour sequences directly followed by the title.
    EXPECT_EQ(coloured.out.rfind("\x1b[48;2;255;255;207m\x1b[38;2;255;0;0mDisplaying Results for Season : 1950", 0),
              0u);
}

// People name entries loosely: in any case, without accents, drivers forenames first,
// or by part; a whole name beats parts of longer names, and a part that fits several
// entries is refused with the list of those entries.
TEST_F(CliTest, NamesInAnyCaseAndByPart) {
    struct Found {
        std::vector<std::string> args;
        std::string title;
    };
    const std::vector<Found> found = {
        {{"driver-wins", "hamilton"}, "Displaying race wins only for driver Lewis Hamilton"},
        {{"driver-wins", "Lewis Hamilton"}, "Displaying race wins only for driver Lewis Hamilton"},
        {{"driver-wins", "  HAMILTON   lewis "}, "Displaying race wins only for driver Lewis Hamilton"},
        {{"driver-podiums", "schum mich"}, "Displaying all podium finishes for driver Michael Schumacher"},
        {{"career", "Räikkönen"}, "Career summary for Kimi Raikkonen"},
        {{"career", "KIMI RÄIKKÖNEN"}, "Career summary for Kimi Raikkonen"},
        {{"driver-wins", "juan manuel fangio"}, "Displaying race wins only for driver Juan Manuel Fangio"},
        {{"team-wins", "lotus"}, "Displaying race wins only for Team : Lotus"},
        {{"team-wins", "red bull"}, "Displaying race wins only for Team : Red Bull Racing"},
        {{"engine-wins", "tag"}, "Displaying race wins only for Engine : TAG"},
        {{"engine-wins", "Honda"}, "Displaying race wins only for Engine : Honda"},
        {{"circuit", "SPA"}, "Displaying Results for Circuit : Spa"},
        {{"circuit", "silver"}, "Displaying Results for Circuit : Silverstone"},
        {{"venue", "great"}, "Displaying Results for Venue : Great Britain"},
    };
    for (const auto& c : found) {
        // Several cases share a page, so failures are labelled by the selection instead.
        SCOPED_TRACE(c.args[1]);
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_FALSE(r.lines().empty());
        EXPECT_EQ(r.lines()[0], c.title);
    }

    struct Refused {
        std::vector<std::string> args;
        std::vector<std::string> listed;
    };
    // Each refused selection exits with status 1 and shows nothing. The error message names the
    // selection and lists every fitting entry on its own line, indented two spaces.
    const std::vector<Refused> refused = {
        {{"driver-wins", "schumacher"}, {"  Schumacher Michael", "  Schumacher Ralf"}},
        {{"circuit", "nurburgring"}, {"  Nurburgring (New)", "  Nurburgring (Old)"}},
        {{"venue", "european"}, {"  European (GB)", "  European (GER)", "  European (SP)"}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args[1]);
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("fit \"" + c.args[1] + "\"; name one of them in full:"), std::string::npos) << r.err;
        for (const auto& line : c.listed) EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line;
        // The message starts with the number of entries. For "schumacher", with 2 entries listed,
        // it starts "velmora-cli: 2 ".
        std::string expectedCount = std::to_string(c.listed.size()) + " ";
        EXPECT_EQ(r.err.rfind("velmora-cli: " + expectedCount, 0), 0u) << r.err;
    }

    // An entry with accents, from an update file, is found without them.
    fs::path accented = dir / "accented-update";
    // A separate program folder holding only this update file. Its records use CR LF line ends and
    // end with the *** and +++ lines.
    fs::create_directories(accented);
    {
        std::ofstream update(accented / "update.txt", std::ios::binary);
        update << "25/03/2018|Australia|Melbourne|191.118|Sebastian Vettel|||Ferrari|Ferrari|128.046|"
                  "Lewis Hamilton|||Mercedes|Mercedes|Nico H\xc3\xbclkenberg|||Renault|Renault|\r\n***\r\n+++\r\n";
    }
    // Lower case without the accent, the full name without it, and capitals written as UTF-8
    // bytes.
    for (const char* name : {"hulkenberg", "Nico Hulkenberg", "H\xc3\x9cLKENBERG"}) {
        SCOPED_TRACE(name);
        CliRun r = runIn(accented, {"driver-podiums", name});
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_FALSE(r.lines().empty());
        // The title shows the name as stored, accent included.
        EXPECT_EQ(r.lines()[0], "Displaying all podium finishes for driver Nico H\xc3\xbclkenberg");
    }

    // Seasons are named in full: a part of a year is no season.
    CliRun partYear = run({"season", "197"});
    // "197" is refused with status 1 instead of matching the seasons 1970 to 1979.
    EXPECT_EQ(partYear.status, 1);
    EXPECT_NE(partYear.err.find("no season \"197\""), std::string::npos);
}

// Each mistake gives status 1, the given message on the error stream, and nothing on standard
// output.
TEST_F(CliTest, MistakesGetAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::vector<Case> cases = {
        {{"driver-wins", "Foo Bar"}, "velmora-cli: no driver \"Foo Bar\"; try velmora-cli list drivers"},
        {{"team-wins", "Ferarri"}, "velmora-cli: no team \"Ferarri\"; try velmora-cli list teams"},
        {{"season", "1949"}, "velmora-cli: no season \"1949\"; try velmora-cli list seasons"},
        {{"podiums"}, "velmora-cli: unknown page \"podiums\""},
        {{"list", "pilots"}, "velmora-cli: no list \"pilots\""},
        {{"--options", "01x"}, "velmora-cli: --options takes up to 37 characters"},
        {{"print"}, "velmora-cli: print needs a page"},
        {{"driver-wins", "Senna", "Ayrton"}, "velmora-cli: too many words for driver-wins"},
        {{"--dir", (dir / "no-such-folder").string(), "opening"},
         "velmora-cli: there is no folder \"" + (dir / "no-such-folder").string() + "\" (given with --dir)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // Naming a missing folder does not create it.
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
    CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("velmora-cli team-1-2-3 Ferrari"), std::string::npos);
    // Help lists the exit statuses 0, 1 and 2, each at the start of a line indented two spaces.
    for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  "}) EXPECT_NE(help.out.find(status), std::string::npos);

    // Data that cannot be loaded: after a race of 2018, one of 2030 leaves the seasons
    // between them missing.
    fs::path bad = dir / "bad-update";
    // Both records are the same race, differing only in the year of the date.
    fs::create_directories(bad);
    {
        const std::string race = "|Australia|Melbourne|191.118|Sebastian Vettel|||Ferrari|Ferrari|128.046|"
                                 "Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|\r\n";
        std::ofstream update(bad / "update.txt", std::ios::binary);
        update << "25/03/2018" << race << "25/03/2030" << race << "***\r\n+++\r\n";
    }
    CliRun unloadable = runIn(bad, {"opening"});
    // Data that cannot be loaded gives status 2, apart from the status 1 of a mistake on the
    // command line.
    EXPECT_EQ(unloadable.status, 2);
    EXPECT_TRUE(unloadable.out.empty());
    EXPECT_FALSE(unloadable.err.empty());

    CliRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is exactly one line, taken from the same header the program is built with.
    EXPECT_EQ(version.out, std::string("velmora-cli ") + VELMORA_VERSION_TEXT + "\n");
}

TEST_F(CliTest, ADeletedCurrentFolderGetsAMessage) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows does not let the current folder of a running program be deleted";
#else
    const fs::path gone = dir / "gone";
    const fs::path errFile = dir / "gone-stderr.txt";
    // No --dir is given, so the program starts in the deleted folder. Every path is quoted for the
    // shell.
    std::string command = "mkdir " + quote(gone.string()) + " && cd " + quote(gone.string()) + " && rmdir " +
                          quote(gone.string()) + " && " + quote(VELMORA_CLI_PATH) + " opening 2>" +
                          quote(errFile.string()) + " >/dev/null";
    int status = std::system(command.c_str());
    // WIFEXITED is false when the program is ended by a signal, as an abort is.
    ASSERT_TRUE(WIFEXITED(status)); // no abort on an uncaught error
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    EXPECT_EQ(text.str(), "velmora-cli: the current folder no longer exists (it may have been deleted or moved); "
                          "start it in a folder that exists or give one with --dir\n");
#endif
}

// Names and comments from update.txt, and selections typed on the command line, may
// hold escape sequences: on a terminal they are shown escaped, in the pages and in the
// messages; into a file or a pipe the page is written byte for byte.
TEST_F(CliTest, ControlCharactersReachATerminalOnlyEscaped) {
#ifdef _WIN32
    GTEST_SKIP() << "pseudo-terminals: POSIX only";
#else
    const fs::path planted = dir / "planted-update";
    fs::create_directories(planted);
    {
        std::ofstream update(planted / "update.txt", std::ios::binary);
        // The driver name and the comment field carry escape sequences, a two-byte UTF-8 character
        // and a DEL byte.
        update << "25/03/2018|Australia|Melbourne|191.118|Sebastian \x1b]0;owned\x07Vettel|||Ferrari|Ferrari|"
                  "128.046|Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|"
                  "Wet race\x1b[2J\xc2\x9b"
                  "31m\x7f\r\n***\r\n+++\r\n";
    }
    const CliRun page = runOnTerminal(planted, {"season", "2018"});
    EXPECT_EQ(page.status, 0) << page.out;
    // No raw escape byte reaches the terminal at all.
    EXPECT_EQ(page.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(page.out.find("\xc2\x9b"), std::string::npos);
    EXPECT_NE(page.out.find("Sebastian \\x1B]0;owned\\x07Vettel"), std::string::npos) << page.out;
    EXPECT_NE(page.out.find("Wet race\\x1B[2J\\u009B31m\\x7F"), std::string::npos) << page.out;

    // The colours the program sets itself still reach the terminal; the data's do not.
    const CliRun coloured = runOnTerminal(planted, {"--colour", "season", "2018"});
    // The program's own 24-bit foreground sequence is written, but neither of the data's sequences
    // is.
    EXPECT_NE(coloured.out.find("\x1b[38;2;"), std::string::npos);
    EXPECT_EQ(coloured.out.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(coloured.out.find("\x1b]0;"), std::string::npos);

    // A message on the error stream: a selection that names nothing.
    const CliRun message = runOnTerminal(planted, {"driver-wins", "\x1b[2Jnobody"});
    EXPECT_EQ(message.status, 1);
    EXPECT_NE(message.out.find("no driver \"\\x1B[2Jnobody\""), std::string::npos) << message.out;
    EXPECT_EQ(message.out.find('\x1b'), std::string::npos);

    // Off a terminal the page is as it was.
    const CliRun piped = runIn(planted, {"season", "2018"});
    // runIn sends output through a pipe, so the name arrives byte for byte.
    EXPECT_NE(piped.out.find("Sebastian \x1b]0;owned\x07Vettel"), std::string::npos);
#endif
}

// Output that cannot be written (a full disk) is an error: a message and status 1.
TEST_F(CliTest, OutputThatCannotBeWrittenIsAnError) {
#ifdef _WIN32
    GTEST_SKIP() << "/dev/full: POSIX only";
#else
    // Skipped where the system has no such device.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"opening"}, {"all-races"}, {"list", "drivers"}, {"--help"}, {"--version"}}) {
        SCOPED_TRACE(args[0]);
        // Every write to /dev/full fails with "No space left on device", and the message repeats
        // the system's text. The same arguments into /dev/null give 0, so the status comes from
        // the output alone.
        const CliRun full = runInto("/dev/full", args);
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "velmora-cli: the output cannot be written: No space left on device\n");
        EXPECT_EQ(runInto("/dev/null", args).status, 0);
    }
#endif
}

// A folder named with --dir whose settings the program cannot keep there is not quietly
// replaced by the per-user folder: the run is refused, naming both, and nothing is shown.
TEST_F(CliTest, ANamedFolderIsNeverStoodInForByAnother) {
    const fs::path folder = dir / "unusable-settings";
    fs::create_directories(folder);
    // A settings file the program cannot read (zero bytes that make no UTF-16): it is not
    // rewritten, so the folder cannot hold the settings.
    const std::string settings("[HEADER]\r\n\0\0\0\0\x01\x02", 16);
    {
        std::ofstream ini(folder / "Velmora.INI", std::ios::binary);
        ini << settings;
    }
    const CliRun refused = runIn(folder, {"opening"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.empty());
    // The message must start with this text; what follows "The settings file " is not fixed.
    EXPECT_EQ(refused.err.rfind("velmora-cli: the folder \"" + folder.string() +
                                    "\" (given with --dir) cannot be used: "
                                    "The settings file ",
                                0),
              0u)
        << refused.err;
    EXPECT_NE(refused.err.find("Velmora would show the data of the folder"), std::string::npos);
    std::ifstream ini(folder / "Velmora.INI", std::ios::binary);
    std::ostringstream kept;
    kept << ini.rdbuf();
    // The unreadable file is left byte for byte as it was written.
    EXPECT_EQ(kept.str(), settings);
#ifndef _WIN32
    // A folder the user may not write to, as an unprivileged user (root writes anywhere).
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    // Read and enter for owner, group and others, and write for nobody.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Opens the suite folder to every user, so the program run as nobody below can reach the
    // folder inside it.
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
    const fs::path lockedErr = dir / "locked-stderr.txt";
    std::string command = quote(VELMORA_CLI_PATH) + " --dir " + quote(locked.string()) + " opening >/dev/null 2>" +
                          quote(lockedErr.string());
    // For root, permission bits do not stop a write. The program is therefore run as nobody
    // through setpriv, with HOME pointed at a folder inside the suite folder.
    if (geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
            // Write access is given back before skipping, so the teardown can remove the folder.
            fs::permissions(locked, fs::perms::owner_all);
            GTEST_SKIP() << "running as root without setpriv: the unwritable folder cannot be tried";
        }
        command = "HOME=" + quote((dir / "nobody-home").string()) +
                  " setpriv --reuid=nobody --regid=nogroup --clear-groups " + command;
    }
    const int status = std::system(command.c_str());
    // Restored before any ASSERT. A failing check would otherwise return and leave the folder
    // unwritable for the teardown.
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream lockedText(lockedErr);
    std::ostringstream message;
    message << lockedText.rdbuf();
    EXPECT_EQ(message.str().rfind("velmora-cli: the folder \"" + locked.string() +
                                      "\" (given with --dir) cannot be used: it cannot be written",
                                  0),
              0u)
        << message.str();
    // The refused run leaves no settings file behind.
    EXPECT_FALSE(fs::exists(locked / "Velmora.INI"));
#endif
}

} // namespace

TEST_F(CliTest, ImportIsRefusedByNameInABuildWithoutTheImporter) {
#ifdef VELMORA_HAVE_IMPORT
    GTEST_SKIP() << "this build has the importer (its own tests run in velmora_import_tests)";
#else
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", "f1db-sqlite.zip"}, std::vector<std::string>{"update-online"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find(args[0] + " is not available in this build"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
#endif
}

// An import's preview shows names and venues from the release or the other user's update
// file: on a terminal their control characters are shown escaped, as the pages' are, and
// a preview that cannot be written is an error.
TEST_F(CliTest, AnImportPreviewReachesATerminalOnlyEscaped) {
#if defined(_WIN32) || !defined(VELMORA_HAVE_IMPORT)
    GTEST_SKIP() << "pseudo-terminals: POSIX only; the importer: builds that have it";
#else
    // The program folder is a sub-folder, and the other user's update file lies beside it, outside
    // that folder.
    const fs::path folder = dir / "import-preview";
    fs::create_directories(folder / "program");
    const fs::path theirs = folder / "their-update.txt";
    {
        std::ofstream update(theirs, std::ios::binary);
        update << "25/03/2018|Australia\x1b]0;owned\x07|Melbourne|191.118|Sebastian \x1b[2JVettel|||Ferrari|Ferrari|"
                  "128.046|Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|A wet race\r\n"
                  "***\r\n+++\r\n";
    }
    // On a terminal, the preview's venue and driver name are shown with their escape bytes written
    // out.
    const CliRun shown = runOnTerminal(folder / "program", {"import", "--dry-run", theirs.string()});
    EXPECT_EQ(shown.status, 0) << shown.out;
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Australia\\x1B]0;owned\\x07"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Sebastian \\x1B[2JVettel"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Nothing was written (--dry-run)."), std::string::npos) << shown.out;

    // Into a pipe the names are as they are; into a full disk, an error.
    const CliRun piped = runIn(folder / "program", {"import", "--dry-run", theirs.string()});
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Through a pipe, the preview keeps the raw bytes.
    EXPECT_NE(piped.out.find("Sebastian \x1b[2JVettel"), std::string::npos) << piped.out;
    if (fs::exists("/dev/full")) {
        const CliRun full = runInto("/dev/full", {"import", "--dry-run", theirs.string()});
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "velmora-cli: the output cannot be written: No space left on device\n");
    }
    // No dry run, on the terminal, into a pipe or into /dev/full, writes update.txt into the
    // program folder.
    EXPECT_FALSE(fs::exists(folder / "program" / "update.txt"));
#endif
}
