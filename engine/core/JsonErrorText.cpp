/*
 * Finds the line and column by counting newlines before the failing byte.
 */
#include "engine/core/JsonErrorText.h"

namespace engine {

std::string JsonErrorText(std::string_view text, std::size_t byte) {
    const std::size_t at = byte > 0 ? byte - 1 : 0;
    const std::size_t scanned = at < text.size() ? at : text.size();
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < scanned; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string out = "parse error at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
    if (at >= text.size()) out += " (the text ends there)";
    return out;
}

}  // namespace engine
