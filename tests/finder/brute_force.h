/*
 * For each word, direction and start square, tryWord rejects placements that leave the board, run
 * into a tile at either end, clash with placed letters, or need more letters than the rack and its
 * blanks give. choose then tries a real tile or a blank for every new square, and judge keeps the
 * placements that connect and form only listed cross words, scored. Results collect in found_,
 * which plays sorts with the finder's betterPlay and never clears, so each object is meant for one
 * call. The object keeps references to the words, board and rack, which must outlive it.
 */
#pragma once

// Every play found the slow, obvious way: every listed word tried at every square in both
// directions, with every choice of real tile or blank for each new letter; the words it forms
// looked up and its score counted here, independently of the finder's move generator. For the
// tests' comparisons and the benchmark's baseline.

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "finder/board.h"
#include "finder/move_generator.h"
#include "finder/play.h"
#include "finder/rack.h"

namespace legewort::test {

class BruteForce {
public:
    using Letter = finder::Letter;
    using Position = finder::Position;
    using Direction = finder::Direction;

    BruteForce(const std::set<std::vector<Letter>>& words, const finder::Board& board,
               const finder::Rack& rack)
        : words_(words), board_(board), rack_(rack) {}

    std::vector<finder::Play> plays() {
        for (const auto& word : words_) {
            for (const Direction direction : {Direction::Across, Direction::Down}) {
                for (int row = 0; row < finder::kBoardSize; ++row) {
                    for (int column = 0; column < finder::kBoardSize; ++column) {
                        tryWord(word, {row, column}, direction);
                    }
                }
            }
        }
        // Sorted with the finder's own ordering so the result can be compared element by element
        // with the move generator's.
        std::sort(found_.begin(), found_.end(), finder::betterPlay);
        return found_;
    }

private:
    // i may be negative or past the word: -1 gives the square before start, length the one after
    // the last letter.
    static Position at(Position start, Direction direction, int i) {
        return direction == Direction::Across ? Position{start.row, start.column + i}
                                              : Position{start.row + i, start.column};
    }

    // Squares off the board count as empty, so the end and neighbour checks work at the edges.
    bool occupied(Position p) const { return finder::Board::inside(p) && board_.at(p).occupied; }

    void tryWord(const std::vector<Letter>& word, Position start, Direction direction) {
        const int length = static_cast<int>(word.size());
        // A tile right before or after the word would extend it into a longer word, so such starts
        // are skipped.
        if (!finder::Board::inside(at(start, direction, length - 1)) ||
            occupied(at(start, direction, -1)) || occupied(at(start, direction, length))) {
            return;
        }
        // First whether the squares and the rack allow the word at all, without allocating.
        std::array<int, finder::kLetterCount> need{};
        int newTiles = 0;
        for (int i = 0; i < length; ++i) {
            const Position p = at(start, direction, i);
            const Letter letter = word[static_cast<std::size_t>(i)];
            if (occupied(p)) {
                if (board_.at(p).letter != letter) {
                    return;
                }
            } else {
                // Squares already holding the same letter cost the rack nothing; only empty
                // squares need a tile.
                ++need[letter];
                ++newTiles;
            }
        }
        // How many letters the rack lacks, each of which must be a blank; for example, needing two
        // E with one E on the rack adds 1.
        int short_ = 0;
        for (Letter letter = 0; letter < finder::kLetterCount; ++letter) {
            short_ += std::max(0, need[letter] - rack_.count(letter));
        }
        // A word lying wholly on tiles already placed is no play.
        if (newTiles == 0 || short_ > rack_.blanks()) {
            return;
        }
        std::vector<finder::LaidTile> laid;
        for (int i = 0; i < length; ++i) {
            const Position p = at(start, direction, i);
            if (!occupied(p)) {
                laid.push_back({p, word[static_cast<std::size_t>(i)], false});
            }
        }
        choose(laid, 0, start, direction);
    }

    // Every way to take the tiles from the rack: a real tile or a blank for each letter.
    void choose(std::vector<finder::LaidTile>& laid, std::size_t next, Position start,
                Direction direction) {
        if (next == laid.size()) {
            judge(laid, start, direction);
            return;
        }
        // The tiles chosen so far are recounted from the earlier choices at every step instead of
        // being passed down.
        std::array<int, finder::kLetterCount> used{};
        int blanksUsed = 0;
        for (std::size_t i = 0; i < next; ++i) {
            laid[i].blank ? ++blanksUsed : ++used[laid[i].letter];
        }
        const Letter letter = laid[next].letter;
        // The real tile is tried first and then a blank, so both plays are kept when both are
        // possible, each scored on its own because a blank scores 0.
        if (used[letter] < rack_.count(letter)) {
            laid[next].blank = false;
            choose(laid, next + 1, start, direction);
        }
        if (blanksUsed < rack_.blanks()) {
            laid[next].blank = true;
            choose(laid, next + 1, start, direction);
        }
    }

    void judge(const std::vector<finder::LaidTile>& laid, Position start, Direction direction) {
        // Words and scores are read from a copy with the new tiles placed; the connection test
        // below reads the board as it was.
        finder::Board after = board_;
        for (const finder::LaidTile& tile : laid) {
            after.place(tile.position, tile.letter, tile.blank);
        }
        const Direction other =
            direction == Direction::Across ? Direction::Down : Direction::Across;
        bool touches = false;
        bool centre = false;
        for (const finder::LaidTile& tile : laid) {
            const Position p = tile.position;
            centre = centre || p == Position{finder::kCentre, finder::kCentre};
            touches = touches || occupied({p.row - 1, p.column}) ||
                      occupied({p.row + 1, p.column}) || occupied({p.row, p.column - 1}) ||
                      occupied({p.row, p.column + 1});
        }
        // On an empty board a play must cover the centre; otherwise some new tile must neighbour
        // an old one, and old tiles along the word itself count, which covers a word built through
        // existing tiles.
        if (board_.empty() ? !centre : !touches) {
            return;
        }
        // tryWord only calls with start at the word's first letter, because the square before
        // start is empty, so the main word is scored from here.
        int score = wordScore(after, start, direction, laid);
        bool crossesSomething = false;
        for (const finder::LaidTile& tile : laid) {
            // Walks back across the play to the first tile of the cross word through this new
            // tile.
            Position first = tile.position;
            while (finder::Board::inside(at(first, other, -1)) &&
                   after.at(at(first, other, -1)).occupied) {
                first = at(first, other, -1);
            }
            std::vector<Letter> cross;
            for (Position p = first; finder::Board::inside(p) && after.at(p).occupied;
                 p = at(p, other, 1)) {
                cross.push_back(after.at(p).letter);
            }
            // A new tile with no neighbour across forms no cross word.
            if (cross.size() < 2) {
                continue;
            }
            crossesSomething = true;
            // One cross word not in the list rejects the whole placement.
            if (words_.count(cross) == 0) {
                return;
            }
            // Premiums count only under new tiles, so in a cross word only this tile's square
            // multiplies.
            score += wordScore(after, first, other, laid);
        }
        // One tile with neighbours both ways is reported once, across.
        if (laid.size() == 1 && direction == Direction::Down && crossesSomething) {
            return;
        }
        if (laid.size() == 7) {
            // Fifty points more when seven tiles are laid.
            score += 50;
        }
        found_.push_back(
            finder::Play{start, direction, finder::LaidTiles(laid.begin(), laid.end()), score});
    }

    static int wordScore(const finder::Board& after, Position first, Direction direction,
                         const std::vector<finder::LaidTile>& laid) {
        int sum = 0;
        int factor = 1;
        for (Position p = first; finder::Board::inside(p) && after.at(p).occupied;
             p = at(p, direction, 1)) {
            const finder::Square& square = after.at(p);
            int points = square.blank ? 0 : finder::letterPoints(square.letter);
            // Squares covered before this play score plain, without their premium.
            const bool isNew =
                std::any_of(laid.begin(), laid.end(),
                            [&](const finder::LaidTile& t) { return t.position == p; });
            if (isNew) {
                const finder::Premium premium = finder::premiumAt(p);
                points *= premium == finder::Premium::DoubleLetter   ? 2
                          : premium == finder::Premium::TripleLetter ? 3
                                                                     : 1;
                // Word factors multiply: for letters worth 1, 2 and 3, with the 2 newly on a
                // double-letter square and another new tile on a triple-word square, the sum is
                // (1+4+3)*3 = 24.
                factor *= premium == finder::Premium::DoubleWord   ? 2
                          : premium == finder::Premium::TripleWord ? 3
                                                                   : 1;
            }
            sum += points;
        }
        return sum * factor;
    }

    const std::set<std::vector<Letter>>& words_;
    const finder::Board& board_;
    const finder::Rack& rack_;
    std::vector<finder::Play> found_;
};

inline std::vector<finder::Play> bruteForcePlays(const std::set<std::vector<finder::Letter>>& words,
                                                 const finder::Board& board,
                                                 const finder::Rack& rack) {
    // A temporary object does the search, so found_ starts empty on every call.
    return BruteForce(words, board, rack).plays();
}

}  // namespace legewort::test
