/*
 * Decodes UTF-8 one character at a time and turns each malformed byte into a stray-byte value that
 * is written back unchanged. On that it builds character counting, cutting and padding, and two
 * foldings: lower case alone, and lower case with Latin letters spelt as their base letters from
 * the included tables. The comparisons first walk the shared ASCII head byte by byte. Only from
 * the first non-ASCII byte do they fall back to FoldedReader, which produces either folding
 * lazily.
 */
#include "core/text/Characters.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

struct CasePair {
    char32_t upper, lower;
};
struct BasePair {
    char32_t letter;
    const char* base;
};

#include "core/text/CharacterTables.inc"

// Returns the code point at pos and its byte length in length. Any byte that does not start a
// complete, shortest-form sequence of a code point up to 0x10FFFF outside the surrogates comes
// back as 0xDC00 plus that byte, with length 1, so decoding always moves forward. For example, C3
// A9 gives (0x03 << 6) | 0x29 = 0xE9 with length 2.
char32_t decodeAt(std::string_view text, size_t pos, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    length = 1;
    if (lead < 0x80) return lead;
    size_t extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        return 0xDC00u + lead;
    }
    // The sequence's last byte would lie past the end: with a three-byte lead and only 2 bytes
    // left from pos, pos + 2 equals the size.
    if (pos + extra >= text.size()) return 0xDC00u + lead;
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) return 0xDC00u + lead;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xDC00u + lead;
    length = extra + 1;
    return cp;
}

// Byte length of the first `count` characters.
size_t bytesOfCharacters(std::string_view text, size_t count) {
    size_t pos = 0;
    while (count > 0 && pos < text.size()) {
        size_t length = 1;
        decodeAt(text, pos, length);
        pos += length;
        --count;
    }
    return pos;
}

char32_t lowerCase(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp < 0xC0) return cp;
    // kCasePairs must be sorted by upper for this binary search; a code point not found in it
    // stays as it is.
    auto it = std::lower_bound(std::begin(kCasePairs), std::end(kCasePairs), cp,
                               [](const CasePair& p, char32_t c) { return p.upper < c; });
    return (it != std::end(kCasePairs) && it->upper == cp) ? it->lower : cp;
}

// The base letters of a lower-case Latin letter, or null when it has none.
const char* baseLetters(char32_t cp) {
    if (cp < 0xC0) return nullptr;
    auto it = std::lower_bound(std::begin(kBasePairs), std::end(kBasePairs), cp,
                               [](const BasePair& p, char32_t c) { return p.letter < c; });
    return (it != std::end(kBasePairs) && it->letter == cp) ? it->base : nullptr;
}

// Reads a text character by character in one of the two foldings.
class FoldedReader {
public:
    FoldedReader(std::string_view text, bool toBase) : text_(text), toBase_(toBase) {}

    // A letter with base letters is given out as its base text's bytes, one per call, with
    // pending_ holding the rest up to its terminating zero. One source character can therefore
    // yield several.
    bool next(char32_t& out) {
        if (pending_ && *pending_) {
            out = static_cast<unsigned char>(*pending_++);
            return true;
        }
        if (pos_ >= text_.size()) return false;
        size_t length = 1;
        char32_t cp = lowerCase(decodeAt(text_, pos_, length));
        pos_ += length;
        if (toBase_) {
            if (const char* base = baseLetters(cp)) {
                out = static_cast<unsigned char>(base[0]);
                pending_ = base + 1;
                return true;
            }
        }
        out = cp;
        return true;
    }

private:
    std::string_view text_;
    bool toBase_;
    size_t pos_ = 0;
    const char* pending_ = nullptr;
};

int compareFolding(std::string_view a, std::string_view b, bool toBase) {
    FoldedReader x(a, toBase), y(b, toBase);
    for (;;) {
        char32_t cx = 0, cy = 0;
        bool hx = x.next(cx), hy = y.next(cy);
        // A text that runs out first sorts first; both ending together means equal.
        if (!hx || !hy) return hx == hy ? 0 : (hx ? 1 : -1);
        if (cx != cy) return cx < cy ? -1 : 1;
    }
}

inline unsigned char lowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Compares the ASCII heads of two texts, where both foldings are plain lower case: the
// result when the texts differ there or are both ASCII to their ends, else (sets
// `rest` to the first byte that is not ASCII) 0 for the caller to go on from there.
int compareAsciiHead(std::string_view a, std::string_view b, size_t& rest, bool& decided) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // At the first position where either byte is not ASCII, the heads before it are equal
        // under folding and have the same byte length, so the caller can go on from rest in both
        // texts.
        if ((x | y) & 0x80) {
            rest = i;
            decided = false;
            return 0;
        }
        const unsigned char fx = lowerAscii(x), fy = lowerAscii(y);
        if (fx != fy) {
            decided = true;
            return fx < fy ? -1 : 1;
        }
    }
    // One text is a head of the other: the longer one follows (every character folds to
    // at least one character).
    decided = true;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

char32_t decodeCharacter(std::string_view text, size_t pos, size_t& length) { return decodeAt(text, pos, length); }

void appendCharacter(std::string& out, char32_t cp) {
    // A stray-byte value goes back out as its original byte, so a malformed input byte survives
    // decoding and re-encoding.
    if (isStrayByte(cp)) {
        out.push_back(static_cast<char>(cp - 0xDC00)); // a stray byte stays as it was
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        size_t length = 1;
        if (isStrayByte(decodeAt(text, pos, length))) return false;
        pos += length;
    }
    return true;
}

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) {
        size_t length = 1;
        decodeAt(text, pos, length);
        pos += length;
    }
    return count;
}

std::string_view leadingCharacters(std::string_view text, size_t count) {
    return text.substr(0, bytesOfCharacters(text, count));
}

std::string_view characterRange(std::string_view text, size_t from, size_t to) {
    // Characters are counted from 1 and to is inclusive. A from of 0, or a to before from, gives
    // an empty view, and a range past the end is cut at the text's end. For "Grand Prix", 7 to 10
    // gives "Prix".
    if (from < 1 || to < from) return {};
    size_t start = bytesOfCharacters(text, from - 1);
    std::string_view rest = text.substr(start);
    return rest.substr(0, bytesOfCharacters(rest, to - from + 1));
}

void padToCharacters(std::string& text, size_t width) {
    // Pads by characters, not bytes: "Pérez" is 6 bytes but 5 characters, so a width of 8 adds 3
    // spaces.
    size_t used = characterCount(text);
    if (used < width) text.append(width - used, ' ');
}

std::string foldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // Leading ASCII is lowered directly; decoding starts at the first byte with the high bit set.
    for (; pos < text.size() && !(static_cast<unsigned char>(text[pos]) & 0x80); ++pos)
        out.push_back(static_cast<char>(lowerAscii(static_cast<unsigned char>(text[pos]))));
    while (pos < text.size()) {
        size_t length = 1;
        char32_t cp = decodeAt(text, pos, length);
        pos += length;
        appendCharacter(out, lowerCase(cp));
    }
    return out;
}

std::string foldToBase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    FoldedReader reader(text, true);
    for (char32_t cp; reader.next(cp);) appendCharacter(out, cp);
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    // Only case is folded here, not accents, so two names that differ only in an accent are not
    // the same.
    if (a == b) return true;
    size_t rest = 0;
    bool decided = false;
    int head = compareAsciiHead(a, b, rest, decided);
    if (decided) return head == 0;
    return compareFolding(a.substr(rest), b.substr(rest), false) == 0;
}

int compareWithoutCase(std::string_view a, std::string_view b) {
    size_t rest = 0;
    bool decided = false;
    int head = compareAsciiHead(a, b, rest, decided);
    if (decided) return head;
    a.remove_prefix(rest);
    b.remove_prefix(rest);
    int c = compareFolding(a, b, true);
    // Base letters decide first. Texts equal there are ordered by their case-folded characters, so
    // accented and plain spellings still sort apart.
    return c != 0 ? c : compareFolding(a, b, false);
}

int compareForSorting(std::string_view a, std::string_view b) {
    int c = compareWithoutCase(a, b);
    if (c != 0) return c;
    // Texts that fold alike are ordered by their raw bytes, so only identical texts compare equal.
    int exact = a.compare(b);
    return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

} // namespace velmora
