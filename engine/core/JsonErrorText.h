#pragma once
// Where a JSON text stopped parsing, for error messages. The parser's own messages quote the text
// it last read, which for content may be a secret (tokens in an app configuration) or megabytes of
// one string; this names only the line and column.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `byte` is the parser's count of bytes read (nlohmann::json::parse_error::byte): the failing byte
// is the one before it. "parse error at line L, column C", plus " (the text ends there)" when the
// parser ran out of text.
std::string JsonErrorText(std::string_view text, std::size_t byte);

}  // namespace engine
