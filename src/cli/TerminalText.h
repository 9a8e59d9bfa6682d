#pragma once
// Text from the user's files and command line, made harmless for a terminal: a name or
// comment holding escape sequences would otherwise set the window title, clear the
// screen or plant links. Control characters are shown as escapes instead, as "ls -q"
// and git do.

#include <sstream>
#include <string>
#include <string_view>

namespace velmora::cli {

// The text with every control character written out: C0 controls and DEL as "\x1B",
// C1 controls as "\u009B", bytes that are no UTF-8 as "\xFF". A tab stays, and with
// `keepLineBreaks` a line feed stays (a message of several lines).
std::string escapeControls(std::string_view text, bool keepLineBreaks = false);

// ---- velmora-cli's output: every command writes through these.
// Names and comments come from the user's files (and from releases and other users'
// update files, in an import's preview), selections from the command line: on a terminal
// their control characters are shown escaped, so that no escape sequence in them reaches
// the terminal. Output to a file or a pipe is written as it is.

// Bytes the program made itself (colour sequences, line ends) to the standard output.
// After a failed write nothing more is written; finish() reports it.
void writeRaw(std::string_view bytes);
// Text that may hold what the user's files hold, to the standard output.
void writeText(std::string_view text);
// Ends the run: the output reaches its file or device, or the failure to write it is
// reported and the exit status is 1 (a full disk, "> /dev/full", a closed pipe).
int finish(int status);
// Whether the error stream is a terminal (a progress line is shown only there).
bool errorIsTerminal();

// A message on the error stream, written when the statement ends:
//     ErrorText() << "velmora-cli: no driver \"" << name << "\"\n";
class ErrorText {
public:
    ErrorText() = default;
    ErrorText(const ErrorText&) = delete;
    ErrorText& operator=(const ErrorText&) = delete;
    ~ErrorText();
    template <typename T>
    ErrorText& operator<<(const T& value) {
        text_ << value;
        return *this;
    }

private:
    std::ostringstream text_;
};

} // namespace velmora::cli
