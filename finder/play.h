#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finder/board.h"
#include "finder/laid_tiles.h"
#include "finder/tiles.h"

namespace legewort::finder {

enum class Direction : std::uint8_t { Across, Down };

// A word as it reads on the board after a play.
struct Word {
    Position start;
    Direction direction = Direction::Across;
    std::vector<Letter> letters;
    std::vector<bool> blanks;  // per letter: laid from a blank, now or before

    // Upper case, or with letters shown by blanks in lower case.
    std::string text(bool blanksLowerCase = false) const;
    friend bool operator==(const Word&, const Word&) = default;
};

// A legal play: the tiles laid, in reading order along the main word, and its score.
struct Play {
    Position start;  // first square of the main word
    Direction direction = Direction::Across;
    LaidTiles tiles;
    int score = 0;

    friend bool operator==(const Play&, const Play&) = default;
};

// The coordinate as players write it: row then column for a play across ("8H"), column then row
// for a play down ("H8").
std::string coordinate(Position start, Direction direction);

// Every word the play forms on the board, the main word first, then the cross words in reading
// order along the main word. A single tile forms its main word across when it has neighbours
// across, else down.
std::vector<Word> wordsFormed(const Board& board, const Play& play);

// The score of the play: letter and word premiums only under the newly laid tiles, blanks 0, 50
// more when all seven tiles are laid.
int scorePlay(const Board& board, const Play& play);

// The board after the play.
Board afterPlay(const Board& board, const Play& play);

}  // namespace legewort::finder
