/*
 * Turns file bytes into UTF-8 text and back. decodeText picks the decoder from a leading
 * byte-order mark; otherwise it keeps valid UTF-8 and reads any other bytes as Windows-1252, and
 * each decoder writes code points through appendCharacter. encodeUtf16 goes the other way through
 * decodeCharacter. One splitter template serves splitLines, which copies each line, and
 * embeddedLines, which returns views into the given text, so those views are valid only while that
 * text lives.
 */
#include "core/data/TextFile.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/text/Characters.h"

namespace velmora {

namespace {

// UTF-8 whose malformed bytes each become U+FFFD.
std::string repairedUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t length = 1;
        // decodeCharacter reports how many bytes it read. A stray byte is written as one U+FFFD of
        // three bytes and well-formed sequences are copied byte for byte, so the output can
        // outgrow the reserve.
        if (isStrayByte(decodeCharacter(s, i, length)))
            appendCharacter(out, 0xFFFD);
        else
            out.append(s.substr(i, length));
        i += length;
    }
    return out;
}

// Windows-1252 characters 0x80 to 0x9F; 0 where the code page leaves a hole.
constexpr std::array<std::uint16_t, 32> kCp1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string fromCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 16);
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out.push_back(ch);
        else if (c < 0xA0)
            appendCharacter(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c);
        else
            appendCharacter(out, c);
    }
    return out;
}

std::string fromUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    // An odd final byte has no partner unit and is dropped.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        auto b0 = static_cast<unsigned char>(s[i]);
        auto b1 = static_cast<unsigned char>(s[i + 1]);
        std::uint32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < s.size()) {
            auto c0 = static_cast<unsigned char>(s[i + 2]);
            auto c1 = static_cast<unsigned char>(s[i + 3]);
            std::uint32_t low = bigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Worked example: units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600; this extra step of 2, with the loop's own, moves past both units.
                appendCharacter(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A high surrogate without a low one after it, or a low one on its own, becomes U+FFFD.
        appendCharacter(out, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
    }
    return out;
}

template <typename View, typename Out>
void splitInto(std::string_view text, Out& lines) {
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            // Each CR or LF ends the current line, so consecutive breaks leave empty lines:
            // "a\n\nb" gives "a", "", "b".
            lines.push_back(View(text.substr(start, i - start)));
            // A CR directly followed by LF counts as one break, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last break becomes a line; text ending in a break adds none.
    if (start < text.size()) lines.push_back(View(text.substr(start)));
}

} // namespace

std::string decodeText(std::string_view bytes) {
    // A file marked as UTF-8 keeps its well-formed characters; a malformed byte in it
    // shows as U+FFFD rather than reaching the pages as a broken character.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return repairedUtf8(bytes.substr(3));
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return fromUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return fromUtf16(bytes.substr(2), true);
    // Pure ASCII also passes here and is copied unchanged.
    if (isUtf8(bytes)) return std::string(bytes);
    return fromCp1252(bytes);
}

std::string decodeTextOwned(std::string&& bytes) {
    // rfind at position 0 tests for a prefix. The UTF-8 mark is itself valid UTF-8, so without
    // these tests it would stay in the moved-out text. Every marked or non-UTF-8 input goes
    // through decodeText, which builds a new string.
    if (bytes.rfind("\xEF\xBB\xBF", 0) != 0 && bytes.rfind("\xFF\xFE", 0) != 0 && bytes.rfind("\xFE\xFF", 0) != 0 &&
        isUtf8(bytes))
        return std::move(bytes);
    return decodeText(std::string_view(bytes));
}

std::string encodeUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    auto unit = [&](std::uint32_t u) {
        const char high = static_cast<char>((u >> 8) & 0xFF), low = static_cast<char>(u & 0xFF);
        // Big-endian writes the high byte first: unit 0x00E9 gives 00 E9, little-endian gives E9
        // 00.
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    };
    for (size_t pos = 0; pos < text.size();) {
        size_t length = 1;
        std::uint32_t cp = decodeCharacter(text, pos, length);
        pos += length;
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD; // a stray byte
        // Worked example: U+1F600 minus 0x10000 is 0xF600, written as D83D (0xD800 + 0x3D) then
        // DE00 (0xDC00 + 0x200).
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    splitInto<std::string>(text, lines);
    return lines;
}

std::vector<std::string_view> embeddedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    splitInto<std::string_view>(text, lines);
    return lines;
}

std::string joinLinesCrlf(const std::vector<std::string>& lines) {
    std::string out;
    size_t total = 0;
    // Counting two bytes per line for CR LF gives a single allocation; the last line also ends in
    // CR LF, and an empty list gives an empty string.
    for (const auto& l : lines) total += l.size() + 2;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

} // namespace velmora
