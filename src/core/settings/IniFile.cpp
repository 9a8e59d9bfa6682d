/*
 * Loads the settings file into a list of lines, answers reads from that list and writes the whole
 * list back on close. open() resets every member, reads the bytes and hands them to parse(), which
 * finds the encoding from a byte-order mark or, for unmarked bytes holding zeros, from guessUtf16,
 * decodes to UTF-8 and splits the text into Line records of section, key or other kind. lookup and
 * writeString locate a section by its first case-blind match and a key only among the lines up to
 * the next section header. writeString sets dirty_, and close() then writes text() in the encoding
 * recorded at open().
 */
#include "core/settings/IniFile.h"

#include <climits>
#include <string_view>

#include "core/data/TextFile.h"

namespace velmora {

namespace {

// Byte-order marks compared against the file's first bytes in parse() and put back in front of the
// text by text().
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII letters only; other bytes, including those of UTF-8 sequences, compare exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A value as the reader sees it: trimmed, and without one pair of matching quotes.
std::string valueOf(std::string_view text) {
    text = trim(text);
    // Only a matching pair is removed: 'abc' gives abc, "abc' is kept whole, and a lone quote
    // character (size 1) stays as it is.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// Which UTF-16 a file without a byte-order mark holds, told by its zero bytes: text of
// a settings file is mostly Latin letters, each of which has a zero high byte. A file of
// an odd length, or one that reads as neither, is none.
enum class Utf16Guess { None, LittleEndian, BigEndian };
// Example: "a=1" saved little-endian is 61 00 3D 00 31 00, giving zeroOdd 3 and zeroEven 0; no
// pair is 00 00 and 3 * 2 > 3 pairs, so the result is LittleEndian.
Utf16Guess guessUtf16(std::string_view bytes) {
    if (bytes.size() % 2 != 0) return Utf16Guess::None;
    size_t zeroEven = 0, zeroOdd = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        zeroEven += bytes[i] == '\0';
        zeroOdd += bytes[i + 1] == '\0';
    }
    // Little-endian: the high byte (the second of each pair) is zero; no pair is all zero
    // (a U+0000 is no character of a settings file).
    const size_t pairs = bytes.size() / 2;
    auto valid = [&](bool littleEndian) {
        for (size_t i = 0; i < bytes.size(); i += 2)
            if (bytes[i] == '\0' && bytes[i + 1] == '\0') return false;
        const size_t zeroHigh = littleEndian ? zeroOdd : zeroEven;
        return zeroHigh * 2 > pairs; // most characters are from the first 256
    };
    // Equal counts of zeros on both sides pick neither order and give None.
    if (zeroOdd > zeroEven && valid(true)) return Utf16Guess::LittleEndian;
    if (zeroEven > zeroOdd && valid(false)) return Utf16Guess::BigEndian;
    return Utf16Guess::None;
}

int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    // A letter above the base is rejected here: in base 10, 'a' gives 10, which is not below 10,
    // so -1.
    return d < base ? d : -1;
}

} // namespace

// Takes an optional sign, then a "$" or "0x" hexadecimal prefix: "$FF" gives 255 and "-0x10" gives
// -16. "0x" with no digits after it is read as decimal and fails on the 'x'; blanks around the
// text are ignored, but blanks inside it fail.
bool parseIniInteger(const std::string& text, long long& value) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    long long result = 0;
    for (char c : s) {
        int d = digitValue(c, base);
        if (d < 0) return false;
        result = result * base + d;
        // Because result is at most 2^40 before each step, the next multiply by 16 plus a digit
        // stays far inside long long, so the loop cannot overflow.
        if (result > (1LL << 40)) return false; // far beyond any value the file holds
    }
    value = negative ? -result : result;
    return true;
}

// ---------------------------------------------------------------- IniStore

std::string IniStore::readString(const std::string& section, const std::string& key, const std::string& def) const {
    std::string value;
    return lookup(section, key, value) ? value : def;
}

int IniStore::readInteger(const std::string& section, const std::string& key, int def) const {
    std::string text;
    long long value = 0;
    if (!lookup(section, key, text) || !parseIniInteger(text, value)) return def;
    // A value that parses but does not fit an int, such as 3000000000, yields the default rather
    // than a wrapped number.
    if (value < INT_MIN || value > INT_MAX) return def;
    return static_cast<int>(value);
}

bool IniStore::readBool(const std::string& section, const std::string& key, bool def) const {
    std::string text;
    long long value = 0;
    if (!lookup(section, key, text) || !parseIniInteger(text, value)) return def;
    return value != 0;
}

void IniStore::writeInteger(const std::string& section, const std::string& key, long long value) {
    // Written in decimal, which readInteger and readBool read back.
    writeString(section, key, std::to_string(value));
}

void IniStore::writeBool(const std::string& section, const std::string& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

// ---------------------------------------------------------------- IniFileStore

bool IniFileStore::open(const std::string& path, std::string* error) {
    // Every member is reset before anything is read, so one store can be opened again for the next
    // group; a missing file leaves an empty Plain list, and writing to it then creates a new file
    // on close().
    path_ = path;
    lines_.clear();
    encoding_ = Encoding::Plain;
    isOpen_ = true;
    readFailed_ = false;
    readError_.clear();
    dirty_ = false;
    if (!files_.exists(path)) return true;
    std::string reason;
    auto bytes = files_.readFile(path, &reason);
    if (!bytes) {
        readFailed_ = true;
        readError_ = reason.empty() ? "the file cannot be read" : reason;
        if (error) *error = "The settings file " + path + " cannot be read: " + readError_;
        return false;
    }
    if (!parse(*bytes)) {
        // Nothing parsed is kept, so every read yields its default, and readFailed_ keeps close()
        // from overwriting a file that could not be placed.
        lines_.clear();
        readFailed_ = true;
        readError_ = "it holds zero bytes and is neither UTF-8 nor UTF-16 text";
        if (error) *error = "The settings file " + path + " cannot be read: " + readError_;
        return false;
    }
    return true;
}

bool IniFileStore::parse(const std::string& bytes) {
    std::string_view rest = bytes;
    std::string decoded;
    // A UTF-8 mark is only skipped; the bytes after it are used as they are, and text() puts the
    // mark back.
    if (rest.substr(0, kBom.size()) == kBom) {
        encoding_ = Encoding::Utf8Mark;
        rest.remove_prefix(kBom.size());
    } else if (rest.substr(0, 2) == kUtf16LittleEndianMark || rest.substr(0, 2) == kUtf16BigEndianMark) {
        encoding_ =
            rest.substr(0, 2) == kUtf16LittleEndianMark ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
        decoded = decodeText(rest); // UTF-8 without the mark
        rest = decoded;
    } else if (rest.find('\0') != std::string_view::npos) {
        // Zero bytes are no text of the 8-bit kind: UTF-16 saved without its mark, or a
        // file that is no settings file at all (which is then left as it is).
        const Utf16Guess guess = guessUtf16(rest);
        if (guess == Utf16Guess::None) return false;
        encoding_ =
            guess == Utf16Guess::LittleEndian ? Encoding::Utf16LittleEndianNoMark : Encoding::Utf16BigEndianNoMark;
        // The guessed mark is put in front so that decodeText can tell the byte order, just as it
        // does for a marked file.
        decoded =
            decodeText(std::string(guess == Utf16Guess::LittleEndian ? kUtf16LittleEndianMark : kUtf16BigEndianMark) +
                       std::string(rest));
        rest = decoded;
    }
    // Each '\n' ends a line and any CRs before it are dropped, so "a\r\n" and "a\n" both give the
    // one line "a"; a final line break adds no empty line.
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        Line line;
        line.raw = std::string(raw);
        std::string_view t = trim(raw);
        // The name runs from after '[' to the first ']', or to the end of the line when there is
        // none; text after ']' is ignored.
        if (!t.empty() && t.front() == '[') {
            size_t close = t.find(']');
            line.kind = Kind::Section;
            line.name =
                std::string(trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        } else if (!t.empty() && t.front() != ';') {
            size_t eq = t.find('=');
            if (eq != std::string_view::npos && !trim(t.substr(0, eq)).empty()) {
                line.kind = Kind::Key;
                line.name = std::string(trim(t.substr(0, eq)));
                line.value = valueOf(t.substr(eq + 1));
            }
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

// The first match wins, so keys in a later section of the same name are never read or written.
long IniFileStore::findSection(const std::string& section) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) return static_cast<long>(i);
    return -1;
}

// The index of the next section header, or lines_.size() when this is the last section.
long IniFileStore::sectionEnd(long sectionIndex) const {
    size_t i = static_cast<size_t>(sectionIndex) + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return static_cast<long>(i);
}

// Only lines inside the section are searched, so a key placed before any section header is never
// found.
long IniFileStore::findKey(long sectionIndex, const std::string& key) const {
    long end = sectionEnd(sectionIndex);
    for (long i = sectionIndex + 1; i < end; ++i) {
        const Line& line = lines_[static_cast<size_t>(i)];
        if (line.kind == Kind::Key && sameName(line.name, key)) return i;
    }
    return -1;
}

bool IniFileStore::lookup(const std::string& section, const std::string& key, std::string& value) const {
    long s = findSection(section);
    if (s < 0) return false;
    long k = findKey(s, key);
    if (k < 0) return false;
    value = lines_[static_cast<size_t>(k)].value;
    return true;
}

void IniFileStore::writeString(const std::string& section, const std::string& key, const std::string& value) {
    // A line break inside a value would split it into lines of its own.
    std::string clean = value;
    for (char& c : clean)
        if (c == '\r' || c == '\n') c = ' ';

    // Set even when the value is unchanged, so any write makes close() rewrite the file.
    dirty_ = true;
    long s = findSection(section);
    if (s < 0) {
        // A blank line goes between the file's last text and the new section, unless the file is
        // empty or already ends blank.
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(Line{});
        lines_.push_back(Line{Kind::Section, "[" + section + "]", section, {}});
        lines_.push_back(Line{Kind::Key, key + "=" + clean, key, valueOf(clean)});
        return;
    }
    long k = findKey(s, key);
    if (k >= 0) {
        Line& line = lines_[static_cast<size_t>(k)];
        // The file's spelling of the key name is kept, while the old spacing and quoting around
        // '=' are replaced.
        line.raw = line.name + "=" + clean;
        line.value = valueOf(clean);
        return;
    }
    // A new key goes after the section's last non-blank line.
    long pos = sectionEnd(s);
    while (pos > s + 1 && trim(lines_[static_cast<size_t>(pos - 1)].raw).empty()) --pos;
    lines_.insert(lines_.begin() + pos, Line{Kind::Key, key + "=" + clean, key, valueOf(clean)});
}

std::string IniFileStore::text() const {
    std::string out;
    // Every line, the last included, ends in CR LF before the text is encoded.
    for (const Line& line : lines_) {
        out += line.raw;
        out += "\r\n";
    }
    switch (encoding_) {
    case Encoding::Plain: return out;
    case Encoding::Utf8Mark: return std::string(kBom) + out;
    case Encoding::Utf16LittleEndian: return std::string(kUtf16LittleEndianMark) + encodeUtf16(out, false);
    case Encoding::Utf16BigEndian: return std::string(kUtf16BigEndianMark) + encodeUtf16(out, true);
    case Encoding::Utf16LittleEndianNoMark: return encodeUtf16(out, false);
    case Encoding::Utf16BigEndianNoMark: return encodeUtf16(out, true);
    }
    return out;
}

bool IniFileStore::close(std::string* error) {
    if (!isOpen_) {
        if (error) *error = "The settings file was not opened.";
        return false;
    }
    // Cleared first, so a second close() without a new open() reports that the file was not
    // opened.
    isOpen_ = false;
    if (!dirty_) return true;
    dirty_ = false;
    if (readFailed_) {
        if (error) *error = "The settings file " + path_ + " cannot be read, so it was not rewritten: " + readError_;
        return false;
    }
    std::string reason;
    // writeFileAtomic goes through a temporary file, so on failure the old file is left as it was.
    if (!files_.writeFileAtomic(path_, text(), &reason)) {
        if (error)
            *error = "The settings file " + path_ + " cannot be written: " + (reason.empty() ? "write failed" : reason);
        return false;
    }
    return true;
}

} // namespace velmora
