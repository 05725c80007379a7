#pragma once

#include <string>
#include <string_view>

namespace legewort {

// The list's encoding: a-z and A-Z rotate by 13 places within their case, every other byte
// (umlauts, ß, digits, blanks) stays. Its own inverse.
char rot13Char(char byte);
std::string Rot13(std::string_view cp1252);

}  // namespace legewort
