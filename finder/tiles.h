#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace legewort::finder {

// One of the 29 letters a tile can show, numbered A = 0 ... Z = 25, Ä = 26, Ö = 27, Ü = 28. There
// is no ß tile: a listed word with ß (or any other letter that is no tile) can never be laid.
using Letter = std::uint8_t;
inline constexpr int kLetterCount = 29;

// A set of letters, one bit per Letter.
using LetterSet = std::uint32_t;
inline constexpr LetterSet kAllLetters = (LetterSet{1} << kLetterCount) - 1;
inline constexpr LetterSet letterBit(Letter letter) {
    return LetterSet{1} << letter;
}

inline constexpr int kBlankTiles = 2;
inline constexpr int kRackSize = 7;
inline constexpr int kBingoBonus = 50;

// Points of a tile showing the letter; a blank scores 0 whatever it stands for.
int letterPoints(Letter letter);
// How many tiles of the letter the German set holds (102 tiles with the two blanks).
int tilesInSet(Letter letter);

// The letter of an upper-case Windows-1252 byte (A-Z, Ä, Ö, Ü); empty for anything else.
std::optional<Letter> letterOfCp1252(char byte);
// The letter of an upper- or lower-case Windows-1252 byte.
std::optional<Letter> letterOfCp1252AnyCase(char byte);
char cp1252OfLetter(Letter letter);

// UTF-8 text of the letter, upper or lower case.
std::string utf8OfLetter(Letter letter, bool lowerCase = false);

// The letters of an upper-case Windows-1252 word; empty if any byte is no tile.
std::optional<std::vector<Letter>> lettersOfWord(std::string_view cp1252);

// The sum of the letters' points.
int faceValue(const std::vector<Letter>& letters);

}  // namespace legewort::finder
