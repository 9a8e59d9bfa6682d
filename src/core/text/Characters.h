#pragma once
// Text held as UTF-8, measured and compared by characters (code points) rather than
// bytes: the width of a text in the page's character columns, cutting without splitting
// a character, and the name comparisons that the sorted lists, the counts and the
// searches share.
//
// Two foldings are used:
// - case folding makes letters lower case, accented Latin letters (and Greek and
//   Cyrillic) included: "PÉREZ" and "Pérez" are the same name;
// - base folding also drops the accents of Latin letters ("é" becomes "e", "ß" "ss",
//   "Ø" "o"), so that "Pérez" sorts among the names beginning "Pe".
// A byte that does not start a valid UTF-8 sequence counts as one character of its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The character that starts at byte `pos` of the text, and its length in bytes. A byte
// that does not start a valid UTF-8 sequence is one character of its own, read as the
// code point 0xDC00 plus the byte (a value no letter has).
char32_t decodeCharacter(std::string_view text, size_t pos, size_t& length);

// Appends the UTF-8 form of a code point; a stray byte as decodeCharacter reads it (see
// isStrayByte) is appended as the byte it was.
void appendCharacter(std::string& out, char32_t cp);

// Is the code point a stray byte read by decodeCharacter (0xDC00 plus a byte 0x80 to 0xFF)?
constexpr bool isStrayByte(char32_t cp) { return cp >= 0xDC80 && cp <= 0xDCFF; }

// Is the text well-formed UTF-8 (no stray byte: no overlong form, surrogate, code point
// past U+10FFFF or cut sequence)?
bool isUtf8(std::string_view text);

// The number of characters of the text.
size_t characterCount(std::string_view text);

// The first `count` characters of the text (all of it when it is shorter); never ends
// inside a character.
std::string_view leadingCharacters(std::string_view text, size_t count);

// Characters `from` to `to`, counted from 1, as far as the text reaches.
std::string_view characterRange(std::string_view text, size_t from, size_t to);

// Appends blanks until the text is `width` characters long; longer text is left as it is.
void padToCharacters(std::string& text, size_t width);

// The case-folded text: two texts name the same thing when their folded forms are equal.
std::string foldCase(std::string_view text);

// The base-folded text: case-folded, and Latin letters without their accents
// ("Räikkönen" -> "raikkonen", "ß" -> "ss"); for matching names people type.
std::string foldToBase(std::string_view text);

// Are the two texts equal without regard to case? (The identity of names in lists,
// counts and searches.)
bool sameName(std::string_view a, std::string_view b);

// The order of the sorted lists: by the base-folded texts, then among texts that differ
// only in accents or case by the case-folded texts, then by the exact text. Gives 0 only
// for equal texts. Texts whose case-folded forms are equal sort next to each other.
int compareForSorting(std::string_view a, std::string_view b);

// The first two levels of compareForSorting: 0 exactly when sameName(a, b).
int compareWithoutCase(std::string_view a, std::string_view b);

} // namespace velmora
