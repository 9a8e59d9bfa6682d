#include "cli/TerminalText.h"

#include <cstdio>

#include "core/text/Characters.h"

namespace velmora::cli {

std::string escapeControls(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    char buffer[16];
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const char32_t cp = decodeCharacter(text, i, length);
        if (isStrayByte(cp)) {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(cp - 0xDC00));
            out += buffer;
        } else if ((cp < 0x20 && cp != '\t' && !(keepLineBreaks && cp == '\n')) || cp == 0x7F) {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(cp));
            out += buffer;
        } else if (cp >= 0x80 && cp <= 0x9F) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
            out += buffer;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

} // namespace velmora::cli
