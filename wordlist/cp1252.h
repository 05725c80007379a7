#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace legewort {

// Conversion between Windows-1252 bytes (what the files hold) and UTF-8 (what the window and the
// terminal speak). The five bytes that Windows-1252 leaves undefined map to the C1 control code
// points of the same value, as Windows does, so every byte string survives a round trip.

std::string cp1252ToUtf8(std::string_view cp1252);

// Empty when the text is not valid UTF-8 or holds a character that Windows-1252 cannot hold.
std::optional<std::string> utf8ToCp1252(std::string_view utf8);

// The Windows-1252 byte for one code point, if there is one.
std::optional<char> codePointToCp1252(char32_t codePoint);

char32_t cp1252ToCodePoint(char byte);

// False for the five bytes the code page leaves undefined.
bool isDefinedInCp1252(char byte);

// The code page's letters: A to Z, a to z, the accented letters, ß, Š, Œ, Ž and their small forms,
// Ÿ.
bool isCp1252Letter(char byte);

}  // namespace legewort
