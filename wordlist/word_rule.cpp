/*
 * Applies the word rule to typed UTF-8 or Windows-1252 text and encodes passing words as the
 * letter files hold them. checkWord validates the UTF-8 and composes a base letter plus combining
 * mark through a sorted table. It then normalises the text and converts it to Windows-1252. After
 * that it shares finish with checkCp1252Word, which counts the letters, judges them with
 * cp1252WordFault and encodes them only when no fault is found.
 */
#include "word_rule.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "cp1252.h"
#include "normalise.h"
#include "rot13.h"
#include "utf8.h"

namespace legewort {

namespace {

struct Composition {
    char32_t base;
    char32_t mark;
    char32_t composed;
};

// Sorted by base, then mark.
constexpr Composition kCompositions[] = {
    {U'A', 0x300, 0xC0},  {U'A', 0x301, 0xC1},  {U'A', 0x302, 0xC2},  {U'A', 0x303, 0xC3},
    {U'A', 0x308, 0xC4},  {U'A', 0x30A, 0xC5},  {U'C', 0x327, 0xC7},  {U'E', 0x300, 0xC8},
    {U'E', 0x301, 0xC9},  {U'E', 0x302, 0xCA},  {U'E', 0x308, 0xCB},  {U'I', 0x300, 0xCC},
    {U'I', 0x301, 0xCD},  {U'I', 0x302, 0xCE},  {U'I', 0x308, 0xCF},  {U'N', 0x303, 0xD1},
    {U'O', 0x300, 0xD2},  {U'O', 0x301, 0xD3},  {U'O', 0x302, 0xD4},  {U'O', 0x303, 0xD5},
    {U'O', 0x308, 0xD6},  {U'S', 0x30C, 0x160}, {U'U', 0x300, 0xD9},  {U'U', 0x301, 0xDA},
    {U'U', 0x302, 0xDB},  {U'U', 0x308, 0xDC},  {U'Y', 0x301, 0xDD},  {U'Y', 0x308, 0x178},
    {U'Z', 0x30C, 0x17D}, {U'a', 0x300, 0xE0},  {U'a', 0x301, 0xE1},  {U'a', 0x302, 0xE2},
    {U'a', 0x303, 0xE3},  {U'a', 0x308, 0xE4},  {U'a', 0x30A, 0xE5},  {U'c', 0x327, 0xE7},
    {U'e', 0x300, 0xE8},  {U'e', 0x301, 0xE9},  {U'e', 0x302, 0xEA},  {U'e', 0x308, 0xEB},
    {U'i', 0x300, 0xEC},  {U'i', 0x301, 0xED},  {U'i', 0x302, 0xEE},  {U'i', 0x308, 0xEF},
    {U'n', 0x303, 0xF1},  {U'o', 0x300, 0xF2},  {U'o', 0x301, 0xF3},  {U'o', 0x302, 0xF4},
    {U'o', 0x303, 0xF5},  {U'o', 0x308, 0xF6},  {U's', 0x30C, 0x161}, {U'u', 0x300, 0xF9},
    {U'u', 0x301, 0xFA},  {U'u', 0x302, 0xFB},  {U'u', 0x308, 0xFC},  {U'y', 0x301, 0xFD},
    {U'y', 0x308, 0xFF},  {U'z', 0x30C, 0x17E},
};

// Orders by base and then by mark and ignores composed, so lower_bound can search with a key whose
// composed is 0.
constexpr bool before(const Composition& a, const Composition& b) {
    return a.base < b.base || (a.base == b.base && a.mark < b.mark);
}
static_assert(std::is_sorted(std::begin(kCompositions), std::end(kCompositions), before));

// A binary search over the table. For example, base U'a' with mark 0x308 finds the entry composing
// to 0xE4, while a pair that is not in the table yields nothing.
std::optional<char32_t> composed(char32_t base, char32_t mark) {
    const auto at = std::lower_bound(std::begin(kCompositions), std::end(kCompositions),
                                     Composition{base, mark, 0}, before);
    if (at != std::end(kCompositions) && at->base == base && at->mark == mark) {
        return at->composed;
    }
    return std::nullopt;
}

// Combining marks start with the bytes CC or CD in UTF-8; text without them is already NFC as
// far as this table goes.
bool mayHoldMarks(std::string_view utf8) {
    return utf8.find_first_of("\xCC\xCD") != std::string_view::npos;
}

// Counts one letter per Windows-1252 byte, which replaces the code-point count that checkWord took
// from the UTF-8; on any fault, encoded stays empty.
CheckedWord finish(CheckedWord word, std::string_view cp1252, LetterRange range) {
    word.letters = cp1252.size();
    word.fault = cp1252WordFault(cp1252, range);
    if (word.ok()) {
        word.encoded = encodeWord(cp1252);
    }
    return word;
}

}  // namespace

WordFault cp1252WordFault(std::string_view cp1252, LetterRange range) {
    if (cp1252.empty()) {
        return WordFault::Empty;
    }
    // Letters are checked before length, so a word that is too long and also holds a digit reports
    // NotLetter.
    if (!std::all_of(cp1252.begin(), cp1252.end(), isCp1252Letter)) {
        return WordFault::NotLetter;
    }
    if (cp1252.size() < range.min) {
        return WordFault::TooShort;
    }
    // A max of 0, the LetterRange default, means there is no upper bound.
    if (range.max > 0 && cp1252.size() > range.max) {
        return WordFault::TooLong;
    }
    return WordFault::None;
}

std::string encodeWord(std::string_view cp1252) {
    std::string word = normalise(cp1252);
    for (char& byte : word) {
        byte = rot13Char(byte);
    }
    return word;
}

std::string composeUtf8(std::string_view utf8) {
    if (!mayHoldMarks(utf8)) {
        return std::string(utf8);
    }
    std::string out;
    out.reserve(utf8.size());
    // npos means no earlier code point can take a mark: at the start, and right after a malformed
    // byte.
    std::size_t lastStart = std::string::npos;  // where the last code point begins in out
    char32_t last = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const auto codePoint = decodeUtf8(utf8, pos);
        // decodeUtf8 leaves pos unchanged on failure, so the single byte at pos is copied,
        // skipped, and composition starts afresh after it.
        if (!codePoint) {
            out.push_back(utf8[pos++]);
            lastStart = std::string::npos;
            continue;
        }
        if (lastStart != std::string::npos) {
            // The previous code point and this mark compose, so out is cut back to where the
            // previous one began and the composed letter replaces both. For example, 'A' followed
            // by CC 88 (U+0308) becomes C3 84, which is U+00C4.
            if (const auto letter = composed(last, *codePoint)) {
                out.resize(lastStart);
                appendUtf8(out, *letter);
                last = *letter;
                continue;
            }
        }
        // Otherwise the code point's original bytes are copied, and it becomes the candidate base
        // for the next one.
        lastStart = out.size();
        last = *codePoint;
        out.append(utf8.substr(start, pos - start));
    }
    return out;
}

std::string normaliseTypedWord(std::string_view typedUtf8) {
    return normaliseUtf8(composeUtf8(typedUtf8));
}

CheckedWord checkWord(std::string_view typedUtf8, LetterRange range) {
    CheckedWord word;
    if (!isValidUtf8(typedUtf8)) {
        word.shown = std::string(typedUtf8);
        word.fault = WordFault::NotUtf8;
        return word;
    }
    word.shown = normaliseTypedWord(typedUtf8);
    // At this point the code points of the UTF-8 text are counted; finish recounts in Windows-1252
    // bytes once the conversion succeeds.
    word.letters = utf8Length(word.shown);
    if (word.shown.empty()) {
        word.fault = WordFault::Empty;
        return word;
    }
    const auto cp1252 = utf8ToCp1252(word.shown);
    if (!cp1252) {
        word.fault = WordFault::NotInCodePage;
        return word;
    }
    return finish(std::move(word), *cp1252, range);
}

CheckedWord checkCp1252Word(std::string_view cp1252, LetterRange range) {
    CheckedWord word;
    // shown comes from the normalised text, while finish judges the bytes as given; encodeWord
    // normalises them itself before Rot13.
    word.shown = cp1252ToUtf8(normalise(cp1252));
    return finish(std::move(word), cp1252, range);
}

}  // namespace legewort
