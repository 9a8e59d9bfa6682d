// The settings file layer: reading files written by the Windows versions, rewriting
// without losing anything, and reporting failed writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/settings/IniFile.h"
#include "support/Fakes.h"

using namespace velmora;

namespace {

using velmora::testing::MemoryFileSystem;

const std::string kPath = "/prog/Velmora.INI";

// A file as an earlier Windows version left it, with a user's own additions.
const std::string kWindowsFile = "[HEADER]\r\n"
                                 "Last Access=25/03/2018 14:02:11\r\n"
                                 "Last Launch=25/03/2018 14:02:12\r\n"
                                 "\r\n"
                                 "; kept by hand\r\n"
                                 "[OPTIONS]\r\n"
                                 "Options=1111111111111111011111111111111111111\r\n"
                                 "Allow Hyperlink = 0\r\n"
                                 "\r\n"
                                 "[Print]\r\n"
                                 "lines=10\r\n"
                                 "[MyOwn]\r\n"
                                 "Anything=else\r\n"
                                 "[SEARCH]\r\n"
                                 "Driver=12\r\n"
                                 "Driver=99\r\n"
                                 "Quoted=\"  padded  \"\r\n"
                                 "[search]\r\n"
                                 "Team=5\r\n";

// The text (ASCII and Latin-1 letters in UTF-8) as UTF-16 with its mark, as Windows
// Notepad saves "Unicode" text.
std::string utf16(const std::string& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        if ((unit & 0xE0) == 0xC0) unit = ((unit & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// The text with its one line `line` replaced by `with` (a failure when it does not hold it).
std::string replacedLine(std::string text, const std::string& line, const std::string& with) {
    const size_t at = text.find(line);
    if (at == std::string::npos || text.find(line, at + 1) != std::string::npos) {
        ADD_FAILURE() << "the text does not hold the line once: " << line;
        return text;
    }
    return text.replace(at, line.size(), with);
}

std::string withLf(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

} // namespace

TEST(IniFile, ReadsWindowsFilesWhateverTheLineEndsAndMark) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CR LF", kWindowsFile},
        {"LF only", withLf(kWindowsFile)},
        {"UTF-8 mark", "\xEF\xBB\xBF" + kWindowsFile},
        {"no final line end", kWindowsFile.substr(0, kWindowsFile.size() - 2)},
        {"UTF-16 little-endian", utf16(kWindowsFile, false)},
        {"UTF-16 big-endian", utf16(kWindowsFile, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        files.files[kPath] = c.bytes;
        IniFileStore ini(files);
        ASSERT_TRUE(ini.open(kPath));
        EXPECT_EQ(ini.readString("header", "LAST ACCESS", ""), "25/03/2018 14:02:11");
        EXPECT_EQ(ini.readString("OPTIONS", "Options", ""), "1111111111111111011111111111111111111");
        EXPECT_FALSE(ini.readBool("OPTIONS", "Allow Hyperlink", true));
        EXPECT_EQ(ini.readInteger("PRINT", "Lines", 200), 10);
        EXPECT_EQ(ini.readInteger("SEARCH", "Driver", 0), 12); // the first of two keys
        EXPECT_EQ(ini.readInteger("SEARCH", "Team", 0), 0);    // only in a later duplicate section
        EXPECT_EQ(ini.readString("SEARCH", "Quoted", ""), "  padded  ");
        EXPECT_EQ(ini.readInteger("SEARCH", "Engine", -7), -7);        // missing key
        EXPECT_EQ(ini.readString("COLOURS", "Results", "def"), "def"); // missing section
        EXPECT_TRUE(ini.close());
        EXPECT_TRUE(files.writes.empty()); // a group of reads writes nothing
    }
}

TEST(IniFile, RewriteKeepsEverythingElseAndTheFileSpelling) {
    MemoryFileSystem files;
    files.files[kPath] = kWindowsFile;
    IniFileStore ini(files);
    ASSERT_TRUE(ini.open(kPath));
    ini.writeInteger("print", "Lines", 10);             // existing key: file spelling kept
    ini.writeBool("Options", "allow hyperlink", false); // existing key with blanks around '='
    ini.writeString("OPTIONS", "Last Thing", "x y");    // new key in a section followed by a blank line
    ini.writeInteger("COLOURS", "Results", 13631487);   // new section
    ASSERT_TRUE(ini.close());

    // The Windows file as it was, but for the changed key, the new key and the new section.
    EXPECT_EQ(files.files[kPath],
              replacedLine(kWindowsFile, "Allow Hyperlink = 0\r\n", "Allow Hyperlink=0\r\nLast Thing=x y\r\n") +
                  "\r\n[COLOURS]\r\nResults=13631487\r\n");
}

TEST(IniFile, LineEndsAndMarkOfAnOldFileAreNormalisedOrKept) {
    MemoryFileSystem files;
    files.files[kPath] = "\xEF\xBB\xBF[HEADER]\nLast Access=x\n";
    IniFileStore ini(files);
    ASSERT_TRUE(ini.open(kPath));
    ini.writeString("HEADER", "Last Launch", "y");
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(files.files[kPath], "\xEF\xBB\xBF[HEADER]\r\nLast Access=x\r\nLast Launch=y\r\n");
}

TEST(IniFile, RewriteKeepsTheFileEncoding) {
    const std::string before = "; Réglages de Zoë\r\n[OPTIONS]\r\nOptions=0\r\n";
    const std::string after = "; Réglages de Zoë\r\n[OPTIONS]\r\nOptions=1\r\n\r\n[HEADER]\r\nLast Access=x\r\n";
    struct Case {
        const char* name;
        std::string file, rewritten;
    } cases[] = {
        {"UTF-8", before, after},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
        {"UTF-16 little-endian", utf16(before, false), utf16(after, false)},
        {"UTF-16 big-endian", utf16(before, true), utf16(after, true)},
        // Saved without a mark: recognised by its zero bytes and written back without one,
        // not cut at the line-feed bytes of its characters.
        {"UTF-16 little-endian without mark", utf16(before, false).substr(2), utf16(after, false).substr(2)},
        {"UTF-16 big-endian without mark", utf16(before, true).substr(2), utf16(after, true).substr(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        files.files[kPath] = c.file;
        IniFileStore ini(files);
        ASSERT_TRUE(ini.open(kPath));
        EXPECT_EQ(ini.readString("OPTIONS", "Options", ""), "0");
        ini.writeString("OPTIONS", "Options", "1");
        ini.writeString("HEADER", "Last Access", "x");
        ASSERT_TRUE(ini.close());
        EXPECT_EQ(files.files[kPath], c.rewritten);
    }
}

TEST(IniFile, MissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
    MemoryFileSystem files;
    IniFileStore ini(files);
    ASSERT_TRUE(ini.open(kPath));
    EXPECT_EQ(ini.readString("HEADER", "Last Access", "none"), "none");
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(files.exists(kPath));

    ASSERT_TRUE(ini.open(kPath));
    ini.writeString("HEADER", "Last Access", "01/02/2024 03:04:05");
    ini.writeString("HEADER", "Note", "two\r\nlines"); // a line break cannot split the entry
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(files.files[kPath], "[HEADER]\r\nLast Access=01/02/2024 03:04:05\r\nNote=two  lines\r\n");
}

TEST(IniFile, IntegerAndBooleanValues) {
    struct Case {
        const char* stored;
        int integer; // read with default -5
        int boolean; // read with default true: 1 or 0
    } cases[] = {
        {"12", 12, 1},
        {"-1", -1, 1},
        {"+7", 7, 1},
        {"0", 0, 0},
        {"2", 2, 1},
        {"$FF", 255, 1},
        {"0x10", 16, 1},
        {"", -5, 1},
        {"abc", -5, 1},
        {"12abc", -5, 1},
        {"1.5", -5, 1},
        {"true", -5, 1},
        {"- 1", -5, 1},
        {"99999999999", -5, 1},
        {"2147483647", 2147483647, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MemoryFileSystem files;
        files.files[kPath] = std::string("[S]\r\nK=") + c.stored + "\r\n[T]\r\nK=" + c.stored + "\r\n";
        IniFileStore ini(files);
        ASSERT_TRUE(ini.open(kPath));
        EXPECT_EQ(ini.readInteger("S", "K", -5), c.integer);
        EXPECT_EQ(ini.readBool("T", "K", true), c.boolean != 0);
        EXPECT_EQ(ini.readString("S", "K", "d"), c.stored); // a present empty string stays empty
        ini.close();
    }
}

TEST(IniFile, FailedWriteIsReportedAndLeavesTheOldFile) {
    MemoryFileSystem files;
    files.files[kPath] = kWindowsFile;
    IniFileStore ini(files);
    files.failWrites = true;
    files.writeError = "read-only directory";
    ASSERT_TRUE(ini.open(kPath));
    ini.writeString("HEADER", "Last Access", "now");
    std::string error;
    EXPECT_FALSE(ini.close(&error));
    EXPECT_NE(error.find("read-only directory"), std::string::npos) << error;
    EXPECT_EQ(files.files[kPath], kWindowsFile);
}

TEST(IniFile, UnreadableFileIsNeverReplaced) {
    MemoryFileSystem files;
    files.files[kPath] = kWindowsFile;
    files.unreadable.insert(kPath);
    IniFileStore ini(files);
    std::string error;
    EXPECT_FALSE(ini.open(kPath, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ini.readInteger("PRINT", "Lines", 200), 200);
    ini.writeString("HEADER", "Last Access", "now");
    EXPECT_FALSE(ini.close(&error));
    EXPECT_TRUE(files.writes.empty());
    EXPECT_EQ(files.files[kPath], kWindowsFile);
}

// Zero bytes that make no UTF-16 (a file of another kind saved under the name, UTF-32,
// an odd length): the file is not read, says why, and is never rewritten.
TEST(IniFile, AFileWithZeroBytesThatIsNoTextIsLeftAsItIs) {
    const std::string cases[] = {
        std::string("[HEADER]\r\nLast Access=x\r\n\0\0\0\0\x01\x02\x03", 32),
        utf16("[OPTIONS]\r\nOptions=0\r\n", false).substr(2) + std::string("\0", 1), // odd length
        std::string("[\0\0\0O\0\0\0]\0\0\0", 12),                                    // UTF-32
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        MemoryFileSystem files;
        files.files[kPath] = bytes;
        IniFileStore ini(files);
        std::string error;
        EXPECT_FALSE(ini.open(kPath, &error));
        EXPECT_NE(error.find("zero bytes"), std::string::npos) << error;
        EXPECT_EQ(ini.readString("OPTIONS", "Options", "default"), "default");
        ini.writeString("HEADER", "Last Access", "now");
        EXPECT_FALSE(ini.close(&error));
        EXPECT_TRUE(files.writes.empty());
        EXPECT_EQ(files.files[kPath], bytes);
    }
}

TEST(IniFile, RoundTripOnTheRealFileSystem) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velmora-ini-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string path = (dir / "Velmora.INI").string();
    LocalFileSystem files;
    IniFileStore ini(files);
    ASSERT_TRUE(ini.open(path));
    ini.writeString("HEADER", "Last Access", "01/01/2024 00:00:00");
    ini.writeInteger("PRINT", "Lines", 42);
    ASSERT_TRUE(ini.close());
    ASSERT_TRUE(ini.open(path));
    EXPECT_EQ(ini.readInteger("print", "lines", 0), 42);
    EXPECT_TRUE(ini.close());
    EXPECT_EQ(*files.readFile(path), "[HEADER]\r\nLast Access=01/01/2024 00:00:00\r\n\r\n[PRINT]\r\nLines=42\r\n");
    std::error_code ec;
    fs::remove_all(dir, ec);
}
