#pragma once
// Text from the user's files and command line, made harmless for a terminal: a name or
// comment holding escape sequences would otherwise set the window title, clear the
// screen or plant links. Control characters are shown as escapes instead, as "ls -q"
// and git do.

#include <string>
#include <string_view>

namespace velmora::cli {

// The text with every control character written out: C0 controls and DEL as "\x1B",
// C1 controls as "\u009B", bytes that are no UTF-8 as "\xFF". A tab stays, and with
// `keepLineBreaks` a line feed stays (a message of several lines).
std::string escapeControls(std::string_view text, bool keepLineBreaks = false);

} // namespace velmora::cli
