/*
 * Writes the program's standard output and its error messages. On a terminal, control characters
 * become visible escapes; to a file or pipe, bytes pass unchanged. Each stream's terminal check is
 * made once, when the shared output state is first used. That state also keeps the first write
 * error: writeRaw then writes nothing more, and finish flushes and turns the error into a message
 * and exit status 1.
 */
#include "cli/TerminalText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "core/text/Characters.h"

namespace velmora::cli {

// Each step decodes one character and then moves on by its byte length, so a character of several
// bytes is copied whole. For example, ESC (0x1B) comes out as the four characters \x1B.
std::string escapeControls(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    char buffer[16];
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const char32_t cp = decodeCharacter(text, i, length);
        // A stray byte comes back as a code point above 0xDC00, and the subtraction recovers the
        // byte itself.
        if (isStrayByte(cp)) {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(cp - 0xDC00));
            out += buffer;
        } else if ((cp < 0x20 && cp != '\t' && !(keepLineBreaks && cp == '\n')) || cp == 0x7F) {
            // A tab is never escaped; a line feed stays only when keepLineBreaks is set.
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(cp));
            out += buffer;
        } else if (cp >= 0x80 && cp <= 0x9F) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
            out += buffer;
        } else {
            // Every other character is copied as its original bytes, not re-encoded.
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

namespace {

bool isTerminal(FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

struct OutputState {
    bool outTerminal = isTerminal(stdout);
    bool errTerminal = isTerminal(stderr);
    int writeError = 0; // the first error of writing the output (errno), 0 for none
};

OutputState& output() {
    // This is a function-local static, so both terminal checks run on the first call and hold for
    // the rest of the run.
    static OutputState state;
    return state;
}

} // namespace

void writeRaw(std::string_view bytes) {
    if (bytes.empty() || output().writeError) return;
    // errno is cleared so a stale value is not reported. EIO is the fallback when fwrite fails
    // without setting errno.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) output().writeError = errno ? errno : EIO;
}

void writeText(std::string_view text) {
    if (output().outTerminal)
        writeRaw(escapeControls(text));
    else
        writeRaw(text);
}

int finish(int status) {
    errno = 0;
    // The flush pushes out buffered bytes so that their failure shows up here. Only the first
    // error found is kept.
    if (std::fflush(stdout) != 0 && !output().writeError) output().writeError = errno ? errno : EIO;
    if (std::ferror(stdout) && !output().writeError) output().writeError = EIO;
    if (!output().writeError) return status;
    std::fprintf(stderr, "velmora-cli: the output cannot be written: %s\n", std::strerror(output().writeError));
    return 1;
}

bool errorIsTerminal() { return output().errTerminal; }

ErrorText::~ErrorText() {
    // keepLineBreaks is true, so a message of several lines keeps its line feeds.
    const std::string text = output().errTerminal ? escapeControls(text_.str(), true) : text_.str();
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace velmora::cli
