/*
 * Maps a word's first byte to the name of its letter file, and a folded file name back to that
 * byte.
 */
#include "letter_file_name.h"

#include "cp1252.h"

namespace legewort {

bool isSafeKey(char key) {
    const auto value = static_cast<unsigned char>(key);
    if (value < 0x20 || value == 0x7F || !isDefinedInCp1252(key)) {
        return false;
    }
    // These are the path separators and the characters Windows forbids in file names.
    switch (value) {
        case '/':
        case '\\':
        case '<':
        case '>':
        case ':':
        case '"':
        case '|':
        case '?':
        case '*':
            return false;
        default:
            return true;
    }
}

std::optional<std::string> letterFileName(std::string_view encodedWord) {
    if (encodedWord.empty() || !isSafeKey(encodedWord.front())) {
        return std::nullopt;
    }
    return letterFileNameOfKey(encodedWord.front());
}

std::string letterFileNameOfKey(char key) {
    return std::string(1, key) + ".txt";
}

std::optional<char> letterFileKey(std::string_view foldedName) {
    // Exact match only: "u.txt" or "UU.TXT" gives no key, and the first byte is returned without
    // an isSafeKey check.
    if (foldedName.size() == 5 && foldedName.substr(1) == ".TXT") {
        return foldedName.front();
    }
    return std::nullopt;
}

}  // namespace legewort
