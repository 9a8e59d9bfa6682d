#pragma once
// The program's readers of users' files, each driven by one input as a fuzzing target
// and by the kept inputs of fuzz/regressions as an ordinary test. A target returns
// normally when the input was handled soundly; a broken rule is reported by
// fuzzFailure, which prints what broke and aborts, so that both the fuzzer and the
// replay see it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/Characters.h" // isUtf8: is a text well-formed UTF-8

namespace velmora::fuzz {

// Record splitter and text decoding: byte-order marks, UTF-8, Windows-1252, UTF-16.
void textTarget(std::string_view input);
// The settings file: start-up reading, every save point, and reading back.
void settingsTarget(std::string_view input);
// Start-up over a program directory held in memory (update.txt, Velmora.INI and
// moreinstructions.txt cut from the input, see splitProgramFiles), then every page
// and the print and copy texts.
void startupTarget(std::string_view input);
// The update editor on the input as update.txt: every record shown with the arrows,
// saves and deletes, and the file rules kept.
void editorTarget(std::string_view input);

// The start-up target's input: update.txt, then optionally a line "##INI##" followed
// by Velmora.INI, then optionally a line "##MORE##" followed by moreinstructions.txt.
// An empty update part means no update.txt; a missing marker, no such file.
struct ProgramFiles {
    std::string update;
    bool hasIni = false, hasMore = false;
    std::string ini, more;
};
inline constexpr std::string_view kIniMarker = "\n##INI##\n";
inline constexpr std::string_view kMoreMarker = "\n##MORE##\n";
ProgramFiles splitProgramFiles(std::string_view input);

[[noreturn]] void fuzzFailure(const std::string& what);
inline void require(bool holds, const std::string& what) {
    if (!holds) fuzzFailure(what);
}

using Target = void (*)(std::string_view);
struct NamedTarget {
    const char* name; // also the folder of its corpus and of its kept inputs
    Target run;
};
inline constexpr NamedTarget kTargets[] = {
    {"text", textTarget},
    {"settings", settingsTarget},
    {"startup", startupTarget},
    {"editor", editorTarget},
};

} // namespace velmora::fuzz
