/*
 * Converts between Letter numbers, Windows-1252 bytes and UTF-8, and looks up points and set
 * counts in two tables indexed by Letter. The any-case lookup handles lower case and falls back to
 * the upper-case one, and lower-case output adds 0x20 to the upper-case byte.
 */
#include "finder/tiles.h"

#include "wordlist/cp1252.h"

namespace legewort::finder {

namespace {

// A-Z, then Ä, Ö, Ü; points and counts of the German set.
constexpr std::array<int, kLetterCount> kPoints = {1, 3,  4, 1, 1, 4, 2, 2, 1, 6,  4, 2, 3, 1, 2,
                                                   4, 10, 1, 1, 1, 1, 6, 3, 8, 10, 3, 6, 8, 6};
// Indexed by Letter like kPoints; neither lookup checks that the letter is below kLetterCount.
constexpr std::array<int, kLetterCount> kCounts = {5, 2, 2, 4, 15, 2, 3, 4, 6, 1, 2, 3, 4, 9, 3,
                                                   1, 1, 6, 7, 6,  6, 1, 1, 1, 1, 1, 1, 1, 1};

constexpr unsigned char kUpperAe = 0xC4;
constexpr unsigned char kUpperOe = 0xD6;
constexpr unsigned char kUpperUe = 0xDC;
constexpr unsigned char kLowerAe = 0xE4;
constexpr unsigned char kLowerOe = 0xF6;
constexpr unsigned char kLowerUe = 0xFC;

}  // namespace

int letterPoints(Letter letter) {
    return kPoints[letter];
}

int tilesInSet(Letter letter) {
    return kCounts[letter];
}

std::optional<Letter> letterOfCp1252(char byte) {
    // Widened first because char may be signed, where 0xC4 would be negative and miss the umlaut
    // cases; 'C' gives 0x43 - 0x41 = 2.
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 'A' && value <= 'Z') {
        return static_cast<Letter>(value - 'A');
    }
    switch (value) {
        case kUpperAe:
            return Letter{26};
        case kUpperOe:
            return Letter{27};
        case kUpperUe:
            return Letter{28};
        default:
            return std::nullopt;
    }
}

std::optional<Letter> letterOfCp1252AnyCase(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 'a' && value <= 'z') {
        return static_cast<Letter>(value - 'a');
    }
    switch (value) {
        case kLowerAe:
            return Letter{26};
        case kLowerOe:
            return Letter{27};
        case kLowerUe:
            return Letter{28};
        default:
            return letterOfCp1252(byte);
    }
}

char cp1252OfLetter(Letter letter) {
    constexpr std::array<unsigned char, 3> kUmlauts = {kUpperAe, kUpperOe, kUpperUe};
    // Letters 26 to 28 index the umlaut bytes from 0, so Ö (27) gives kUmlauts[1], 0xD6.
    return static_cast<char>(letter < 26 ? 'A' + letter : kUmlauts[letter - 26]);
}

std::string utf8OfLetter(Letter letter, bool lowerCase) {
    char byte = cp1252OfLetter(letter);
    if (lowerCase) {
        // Each lower-case letter sits 0x20 above its upper case, umlauts too: 0xC4 + 0x20 = 0xE4,
        // which is kLowerAe.
        byte = static_cast<char>(static_cast<unsigned char>(byte) + 0x20);
    }
    return cp1252ToUtf8(std::string_view(&byte, 1));
}

std::optional<std::vector<Letter>> lettersOfWord(std::string_view cp1252) {
    std::vector<Letter> letters;
    letters.reserve(cp1252.size());
    for (const char byte : cp1252) {
        // Upper-case lookup only, so one lower-case or non-tile byte rejects the whole word.
        const auto letter = letterOfCp1252(byte);
        if (!letter) {
            return std::nullopt;
        }
        letters.push_back(*letter);
    }
    return letters;
}

int faceValue(const std::vector<Letter>& letters) {
    int points = 0;
    for (const Letter letter : letters) {
        points += letterPoints(letter);
    }
    return points;
}

}  // namespace legewort::finder
