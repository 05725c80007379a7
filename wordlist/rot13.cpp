/*
 * Applies ROT13 to ASCII letters byte by byte and leaves every other byte as it is, so the result
 * has the same length.
 */
#include "rot13.h"

namespace legewort {

char rot13Char(char byte) {
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<char>('a' + (byte - 'a' + 13) % 26);
    }
    if (byte >= 'A' && byte <= 'Z') {
        return static_cast<char>('A' + (byte - 'A' + 13) % 26);
    }
    return byte;
}

std::string Rot13(std::string_view cp1252) {
    std::string out(cp1252);
    for (char& byte : out) {
        byte = rot13Char(byte);
    }
    return out;
}

}  // namespace legewort
