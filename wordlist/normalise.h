#pragma once

#include <string>
#include <string_view>

namespace legewort {

// German upper-casing of Windows-1252 text: a-z, the accented lower-case letters, š, œ, ž and ÿ
// take their upper-case forms; ß has none and stays.
char normaliseChar(char byte);
std::string normalise(std::string_view cp1252);

// The same rule on UTF-8 text; characters outside Windows-1252 (and malformed bytes) stay as
// they are, so such a text can be shown but never matches a word of the list.
std::string normaliseUtf8(std::string_view utf8);

}  // namespace legewort
