#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace legewort {

// Decodes the code point at text[pos] and advances pos; empty (pos unchanged) on a malformed,
// overlong or surrogate sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t codePoint);

bool isValidUtf8(std::string_view text);

// UTF-16 text (without its byte-order mark) as UTF-8; a lone surrogate becomes U+FFFD, an odd
// last byte is dropped.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Number of code points; a malformed byte counts as one.
std::size_t utf8Length(std::string_view text);

// The text after its first count characters, and its first count characters, counted as above.
std::string_view utf8Skip(std::string_view text, std::size_t count);
std::string_view utf8Prefix(std::string_view text, std::size_t count);

// The text as it may be shown on a terminal or in a message: valid UTF-8 stays, but a byte that
// is no part of valid UTF-8 and every control character (an escape code included) is written
// as \xNN, so typed input can never drive the terminal.
std::string printableUtf8(std::string_view text);

}  // namespace legewort
