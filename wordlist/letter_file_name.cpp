#include "letter_file_name.h"

namespace legewort {

bool isSafeKey(char key) {
    const auto value = static_cast<unsigned char>(key);
    if (value < 0x20 || value == 0x7F) {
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
        case 0x81:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x9D:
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
