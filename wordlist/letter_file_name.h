#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace legewort {

// Whether key can stand in a file name on every common platform: no path separator, no control
// character, none of < > : " | ? * and no byte that Windows-1252 leaves undefined.
bool isSafeKey(char key);

// The letter file of an encoded word: its first character and ".txt"; empty when the word is
// empty or its key is not safe, so no word can name a path outside the data folder.
std::optional<std::string> letterFileName(std::string_view encodedWord);

// The letter file of a key (Windows-1252): the key and ".txt".
std::string letterFileNameOfKey(char key);

// The key of a letter file's name, already folded (upper case, Windows-1252): "U.TXT" gives U;
// empty for any other name.
std::optional<char> letterFileKey(std::string_view foldedName);

}  // namespace legewort
