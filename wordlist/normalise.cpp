/*
 * Upper-cases Windows-1252 bytes by the German rule, either byte by byte or in UTF-8 text. For
 * UTF-8 it decodes each character, maps it to its Windows-1252 byte, upper-cases that byte and
 * encodes the result again.
 */
#include "normalise.h"

#include "cp1252.h"
#include "utf8.h"

namespace legewort {

char normaliseChar(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 'a' && value <= 'z') {
        return static_cast<char>(value - 0x20);
    }
    // à to þ, except ÷ (0xF7): the Latin-1 block sits 0x20 above its capitals.
    if (value >= 0xE0 && value <= 0xFE && value != 0xF7) {
        return static_cast<char>(value - 0x20);
    }
    switch (value) {
        case 0x9A:  // š
        case 0x9C:  // œ
        case 0x9E:  // ž
            return static_cast<char>(value - 0x10);
        case 0xFF:  // ÿ -> Ÿ
            return static_cast<char>(0x9F);
        default:
            return byte;
    }
}

std::string normalise(std::string_view cp1252) {
    std::string out(cp1252);
    for (char& byte : out) {
        byte = normaliseChar(byte);
    }
    return out;
}

std::string normaliseUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const auto codePoint = decodeUtf8(utf8, pos);
        // decodeUtf8 leaves pos on a bad byte, so that byte is copied alone and pos is stepped
        // past it; otherwise the loop would never move on.
        if (!codePoint) {
            out.push_back(utf8[pos++]);
            continue;
        }
        const auto byte = codePointToCp1252(*codePoint);
        // A character with no Windows-1252 byte is copied as its original bytes. For example, ä
        // (C3 A4) maps to 0xE4, becomes 0xC4 and is written back as C3 84.
        if (!byte) {
            out.append(utf8.substr(start, pos - start));
            continue;
        }
        appendUtf8(out, cp1252ToCodePoint(normaliseChar(*byte)));
    }
    return out;
}

}  // namespace legewort
