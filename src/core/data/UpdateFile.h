#pragma once
// The update file "update.txt": race records, a line "***", drivers' championship
// records, a line "+++", constructors' championship records. Start-up's merge and the
// update editor both read it here and the editor writes it here, so the file has one
// reader and one writer.
//
// Reading: a byte-order mark gives the encoding (UTF-8, UTF-16), otherwise valid UTF-8
// is UTF-8 and anything else Windows-1252; the records are held as UTF-8. A separator is
// recognised only when the whole line equals it. Empty lines at the end of the file are
// no records. Writing: CR LF after every line, both separator lines always, and the
// UTF-8 mark kept when the file had one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct UpdateFile {
    static constexpr const char* kName = "update.txt";
    // The largest update file the program reads, 16 MB: a real one, with all its seasons,
    // holds a few hundred kilobytes. A larger file is refused before it is read.
    static constexpr std::uint64_t kMaxBytes = 16ull * 1024 * 1024;

    std::vector<std::string> races;        // 21 fields each
    std::vector<std::string> driverChamps; // 6 fields each
    std::vector<std::string> teamChamps;   // 5 fields each

    bool utf8Mark = false; // the file began with a byte-order mark (written back as UTF-8 with one)
    bool hadStars = true;  // the "***" line was there
    bool hadPluses = true; // the "+++" line was there

    // The line of the file (from 1) that holds record i (from 0) of a section, as read.
    int raceLine(size_t i) const { return static_cast<int>(i) + 1; }
    int driverChampLine(size_t i) const { return static_cast<int>(races.size() + (hadStars ? 1 : 0) + i) + 1; }
    int teamChampLine(size_t i) const {
        return static_cast<int>(races.size() + (hadStars ? 1 : 0) + driverChamps.size() + (hadPluses ? 1 : 0) + i) + 1;
    }
};

// Reads the file's bytes. A missing "***" leaves the lines before "+++" (or every line)
// as races; a missing "+++" leaves the constructors' section empty.
UpdateFile readUpdateFile(std::string_view bytes);
// The same, taking the bytes over, so that the file's text is held about once while it
// is cut into records.
UpdateFile readUpdateFileOwned(std::string&& bytes);

// The same for lines already decoded.
UpdateFile updateFileFromLines(std::vector<std::string> lines);

// What is wrong with the file's layout, one text per fault, each naming its lines (the
// lines of the file counted from 1): a separator line with blanks around it (taken for
// a record), a missing separator, and championship sections of different lengths.
// Empty when the layout is sound. Start-up adds them to its fatal data error.
std::vector<std::string> updateFileFaults(const UpdateFile& file);

// The file's bytes: the three sections with their separator lines.
std::string updateFileBytes(const UpdateFile& file);

// A number as start-up reads the distance and speed fields: decimal digits with an
// optional full stop and fraction, an optional leading minus, nothing else (no blanks,
// no exponent, no "+"). False when the text is not of that form.
bool readPlainNumber(std::string_view text, double& value);

} // namespace velmora
