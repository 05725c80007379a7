/*
 * Decodes, encodes, measures and cuts UTF-8 text, converts UTF-16 bytes to UTF-8 and escapes text
 * for display. Everything is built on decodeUtf8, which rejects malformed input without moving.
 * Each caller decides how to step over such a byte, and the counting functions treat each bad byte
 * as one character.
 */
#include "utf8.h"

namespace legewort {

// On failure pos is left unchanged, so every caller must step over the bad byte itself or it would
// loop forever.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (pos >= text.size()) {
        return std::nullopt;
    }
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // For example, é is C3 A9: C3 & 0xE0 is 0xC0, giving length 2 and codePoint 0x03, then (0x03
    // << 6) | 0x29 gives 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - pos < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(pos + i);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += length;
    return codePoint;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!decodeUtf8(text, pos)) {
            return false;
        }
    }
    return true;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    std::string out;
    out.reserve(bytes.size());
    // A trailing odd byte is dropped, since only whole pairs count as units.
    const std::size_t units = bytes.size() / 2;
    for (std::size_t unit = 0; unit < units; ++unit) {
        const char32_t value = unitAt(unit * 2);
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate becomes U+FFFD.
        if (value >= 0xD800 && value < 0xDC00 && unit + 1 < units) {
            const char32_t low = unitAt((unit + 1) * 2);
            if (low >= 0xDC00 && low < 0xE000) {
                appendUtf8(out, 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00));
                ++unit;
                continue;
            }
        }
        appendUtf8(out, value >= 0xD800 && value < 0xE000 ? kReplacement : value);
    }
    return out;
}

namespace {

// Byte offset after the first count characters (or the text's size).
std::size_t offsetOf(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    // A malformed byte counts as one character, the same rule utf8Length uses, so prefix, skip and
    // length agree on every text.
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        if (!decodeUtf8(text, pos)) {
            ++pos;
        }
    }
    return pos;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!decodeUtf8(text, pos)) {
            ++pos;
        }
        ++count;
    }
    return count;
}

std::string_view utf8Skip(std::string_view text, std::size_t count) {
    return text.substr(offsetOf(text, count));
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    return text.substr(0, offsetOf(text, count));
}

// Malformed bytes and control characters become \xNN per byte. U+0085, encoded C2 85, prints as
// \xC2\x85, and tab and newline are escaped too.
std::string printableUtf8(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const auto codePoint = decodeUtf8(text, pos);
        if (!codePoint) {
            escape(static_cast<unsigned char>(text[pos++]));
        } else if (*codePoint < 0x20 || *codePoint == 0x7F ||
                   (*codePoint >= 0x80 && *codePoint < 0xA0)) {
            // C0 and C1 controls: ESC, CSI and the like.
            for (std::size_t i = start; i < pos; ++i) {
                escape(static_cast<unsigned char>(text[i]));
            }
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

}  // namespace legewort
