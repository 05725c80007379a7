/*
 * Maps between Windows-1252 bytes and Unicode code points through one 32-entry table for the bytes
 * 0x80 to 0x9F; every other byte is its own code point. The string converters build on these
 * per-byte functions. Bytes to UTF-8 never fails, while UTF-8 to bytes gives none at the first
 * invalid sequence or unmappable character.
 */
#include "cp1252.h"

#include <array>

#include "utf8.h"

namespace legewort {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t cp1252ToCodePoint(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    // For example, 0xE4 returns U+00E4 unchanged; only the 32 bytes from 0x80 take their code
    // point from the table.
    if (value >= 0x80 && value < 0xA0) {
        return kHighControls[value - 0x80];
    }
    return value;
}

bool isDefinedInCp1252(char byte) {
    switch (static_cast<unsigned char>(byte)) {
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

bool isCp1252Letter(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z')) {
        return true;
    }
    // From 0xC0 up, every byte is a letter except the two signs.
    if (value >= 0xC0) {
        return value != 0xD7 && value != 0xF7;  // × and ÷
    }
    switch (value) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
        case 0x9A:  // š
        case 0x9C:  // œ
        case 0x9E:  // ž
        case 0x9F:  // Ÿ
            return true;
        default:
            return false;
    }
}

std::optional<char> codePointToCp1252(char32_t codePoint) {
    // Code points 0x80 to 0x9F are not taken as bytes directly; they reach a byte only where the
    // table lists them, which keeps the header's round trip.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    // A linear search over 32 entries; any code point not found there, including everything above
    // 0xFF outside the table, has no byte.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    // The extra quarter is room for bytes from 0x80, which take two or three UTF-8 bytes.
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (const char byte : cp1252) {
        appendUtf8(out, cp1252ToCodePoint(byte));
    }
    return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // The loop relies on decodeUtf8 moving pos past each sequence it reads.
        const auto codePoint = decodeUtf8(utf8, pos);
        if (!codePoint) {
            return std::nullopt;
        }
        const auto byte = codePointToCp1252(*codePoint);
        if (!byte) {
            return std::nullopt;
        }
        out.push_back(*byte);
    }
    return out;
}

}  // namespace legewort
