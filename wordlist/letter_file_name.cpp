#include "letter_file_name.h"

#include "cp1252.h"

namespace legewort {

bool isSafeKey(char key) {
    const auto value = static_cast<unsigned char>(key);
    if (value < 0x20 || value == 0x7F || !isDefinedInCp1252(key)) {
        return false;
    }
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
    return std::string(1, encodedWord.front()) + ".txt";
}

}  // namespace legewort
