/*
 * Works out the words a play forms and what they score. afterPlay copies the board and places the
 * play's tiles on the copy; wordsFormed reads on that copy the main word through the first tile
 * along the play's direction and the cross word through each laid tile, keeping only words of two
 * letters or more. scorePlay adds scoreWord over those words and gives the bingo bonus when
 * kRackSize tiles are laid.
 */
#include "finder/play.h"

namespace legewort::finder {

namespace {

Position step(Position position, Direction direction, int by) {
    return direction == Direction::Across ? Position{position.row, position.column + by}
                                          : Position{position.row + by, position.column};
}

Direction across(Direction direction) {
    return direction == Direction::Across ? Direction::Down : Direction::Across;
}

// The word through position along direction on the board; just that square if it has no
// neighbours that way.
Word wordThrough(const Board& board, Position position, Direction direction) {
    // Steps back while the square before is inside and occupied, so start ends on the first letter
    // of the run.
    Position start = position;
    while (Board::inside(step(start, direction, -1)) &&
           board.at(step(start, direction, -1)).occupied) {
        start = step(start, direction, -1);
    }
    Word word;
    word.start = start;
    word.direction = direction;
    // Then reads forward to the edge or an empty square, pushing letters and blanks together so
    // both vectors keep the same length.
    for (Position at = start; Board::inside(at) && board.at(at).occupied;
         at = step(at, direction, 1)) {
        word.letters.push_back(board.at(at).letter);
        word.blanks.push_back(board.at(at).blank);
    }
    return word;
}

bool laidAt(const Play& play, Position position) {
    for (const LaidTile& tile : play.tiles) {
        if (tile.position == position) {
            return true;
        }
    }
    return false;
}

int scoreWord(const Word& word, const Play& play) {
    int sum = 0;
    int multiplier = 1;
    for (std::size_t i = 0; i < word.letters.size(); ++i) {
        const Position at = step(word.start, word.direction, static_cast<int>(i));
        // A blank is worth 0 points but still gets the word multiplier of its square.
        const int points = word.blanks[i] ? 0 : letterPoints(word.letters[i]);
        // Premiums count only under tiles of this play: a 2-point letter laid on a double-letter
        // square adds 4, and two double-word squares laid at once give ×4.
        if (laidAt(play, at)) {
            sum += points * letterMultiplier(premiumAt(at));
            multiplier *= wordMultiplier(premiumAt(at));
        } else {
            sum += points;
        }
    }
    return sum * multiplier;
}

}  // namespace

std::string Word::text(bool blanksLowerCase) const {
    std::string text;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        text += utf8OfLetter(letters[i], blanksLowerCase && blanks[i]);
    }
    return text;
}

std::string coordinate(Position start, Direction direction) {
    const std::string row = std::to_string(start.row + 1);
    // Rows are 1-based numbers, columns letters from A; start {7, 7} reads "8H" across and "H8"
    // down.
    const std::string column(1, static_cast<char>('A' + start.column));
    return direction == Direction::Across ? row + column : column + row;
}

Board afterPlay(const Board& board, const Play& play) {
    Board after = board;
    for (const LaidTile& tile : play.tiles) {
        after.place(tile.position, tile.letter, tile.blank);
    }
    return after;
}

std::vector<Word> wordsFormed(const Board& board, const Play& play) {
    std::vector<Word> words;
    if (play.tiles.empty()) {
        return words;
    }
    const Board after = afterPlay(board, play);
    // A single tile may form only a cross word, so a main word of one letter is dropped.
    Word main = wordThrough(after, play.tiles.front().position, play.direction);
    if (main.letters.size() >= 2) {
        words.push_back(std::move(main));
    }
    for (const LaidTile& tile : play.tiles) {
        Word cross = wordThrough(after, tile.position, across(play.direction));
        if (cross.letters.size() >= 2) {
            words.push_back(std::move(cross));
        }
    }
    return words;
}

int scorePlay(const Board& board, const Play& play) {
    int score = 0;
    for (const Word& word : wordsFormed(board, play)) {
        score += scoreWord(word, play);
    }
    // The bonus needs exactly kRackSize tiles laid; fewer tiles score only their words.
    if (play.tiles.size() == static_cast<std::size_t>(kRackSize)) {
        score += kBingoBonus;
    }
    return score;
}

}  // namespace legewort::finder
