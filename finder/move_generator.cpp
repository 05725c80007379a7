// Move generation after Appel and Jacobson: plays across are built around anchors (the empty
// squares next to a tile) from a left part laid on squares that touch nothing, then extended to
// the right through the anchor, walking the DAWG and checking each new tile against the letters
// its column allows (the cross-check set). Plays down are plays across on the transposed board.
//
// Why a DAWG and not a GADDAG: the GADDAG generates about twice as fast but holds every word once
// per letter, about five times the DAWG's size, and takes that much longer to build cold. The
// DAWG keeps the index small and cheap to build from the list on disk, and its generation stays
// well inside the time a player notices (see bench/bench_finder.cpp).

#include "finder/move_generator.h"

#include <algorithm>
#include <array>

namespace legewort::finder {

namespace {

// A play as the generator finds it, without allocations; made into a Play only if it is kept.
struct Found {
    std::array<LaidTile, kRackSize> tiles;
    std::uint8_t count = 0;
    Direction direction = Direction::Across;
    Position start;
    int score = 0;
};

int compareFound(const Found& a, const Found& b) {
    if (a.score != b.score) {
        return a.score > b.score ? -1 : 1;
    }
    if (a.direction != b.direction) {
        return a.direction == Direction::Across ? -1 : 1;
    }
    if (a.start != b.start) {
        return a.start < b.start ? -1 : 1;
    }
    const auto order = std::lexicographical_compare_three_way(
        a.tiles.begin(), a.tiles.begin() + a.count, b.tiles.begin(), b.tiles.begin() + b.count);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// What a column allows at an empty square, for plays across.
struct CrossCheck {
    LetterSet allowed = kAllLetters;
    bool formsWord = false;  // tiles above or below: the letter laid here forms a word down
    int points = 0;          // the face value of those tiles
};

class RowGenerator {
public:
    RowGenerator(const Lexicon& lexicon, const Board& board, const Rack& rack, Direction direction,
                 std::vector<Found>& found)
        : lexicon_(lexicon), board_(board), direction_(direction), found_(found) {
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            counts_[letter] = rack.count(letter);
        }
        blanks_ = rack.blanks();
        computeCrossChecks();
    }

    void run() {
        const bool emptyBoard = board_.empty();
        for (int row = 0; row < kBoardSize; ++row) {
            row_ = row;
            int previousAnchor = -1;
            for (int column = 0; column < kBoardSize; ++column) {
                if (!isAnchor(row, column, emptyBoard)) {
                    continue;
                }
                anchor_ = column;
                if (column > 0 && occupied(row, column - 1)) {
                    // The left part is the tiles already there.
                    int start = column;
                    while (start > 0 && occupied(row, start - 1)) {
                        --start;
                    }
                    Lexicon::Node node = lexicon_.root();
                    bool inGraph = true;
                    for (int c = start; c < column && inGraph; ++c) {
                        const auto next = lexicon_.child(node, board_.at({row, c}).letter);
                        inGraph = next.has_value();
                        node = next.value_or(0);
                    }
                    if (inGraph) {
                        start_ = start;
                        extendRight(node, column, false);
                    }
                } else {
                    int limit = 0;
                    while (column - limit - 1 > previousAnchor && column - limit - 1 >= 0 &&
                           !occupied(row, column - limit - 1)) {
                        ++limit;
                    }
                    leftPart(lexicon_.root(), column, std::min(limit, kRackSize - 1));
                }
                previousAnchor = column;
            }
        }
    }

private:
    bool occupied(int row, int column) const { return board_.at({row, column}).occupied; }

    bool isAnchor(int row, int column, bool emptyBoard) const {
        if (occupied(row, column)) {
            return false;
        }
        if (emptyBoard) {
            return row == kCentre && column == kCentre;
        }
        constexpr std::array<std::array<int, 2>, 4> kNeighbours = {
            {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& [dr, dc] : kNeighbours) {
            const Position next{row + dr, column + dc};
            if (Board::inside(next) && board_.at(next).occupied) {
                return true;
            }
        }
        return false;
    }

    void computeCrossChecks() {
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                CrossCheck& check = cross_[static_cast<std::size_t>(row * kBoardSize + column)];
                if (occupied(row, column)) {
                    check.allowed = 0;
                    continue;
                }
                int top = row;
                while (top > 0 && occupied(top - 1, column)) {
                    --top;
                }
                int bottom = row;
                while (bottom + 1 < kBoardSize && occupied(bottom + 1, column)) {
                    ++bottom;
                }
                if (top == row && bottom == row) {
                    continue;
                }
                check.formsWord = true;
                check.allowed = 0;
                std::array<Letter, kBoardSize> above{};
                std::array<Letter, kBoardSize> below{};
                std::size_t aboveCount = 0;
                std::size_t belowCount = 0;
                for (int r = top; r < row; ++r) {
                    const Square& square = board_.at({r, column});
                    above[aboveCount++] = square.letter;
                    check.points += square.blank ? 0 : letterPoints(square.letter);
                }
                for (int r = row + 1; r <= bottom; ++r) {
                    const Square& square = board_.at({r, column});
                    below[belowCount++] = square.letter;
                    check.points += square.blank ? 0 : letterPoints(square.letter);
                }
                const auto node =
                    lexicon_.walk(lexicon_.root(), std::span(above.data(), aboveCount));
                if (!node) {
                    continue;
                }
                for (const Lexicon::Edge edge : lexicon_.edges(*node)) {
                    const Letter letter = Lexicon::letter(edge);
                    if (belowCount == 0) {
                        if (Lexicon::endsWord(edge)) {
                            check.allowed |= letterBit(letter);
                        }
                        continue;
                    }
                    const auto before = lexicon_.walk(Lexicon::target(edge),
                                                      std::span(below.data(), belowCount - 1));
                    if (before && lexicon_.endsWord(*before, below[belowCount - 1])) {
                        check.allowed |= letterBit(letter);
                    }
                }
            }
        }
    }

    const CrossCheck& crossAt(int column) const {
        return cross_[static_cast<std::size_t>(row_ * kBoardSize + column)];
    }

    void leftPart(Lexicon::Node node, int anchor, int limit) {
        start_ = anchor - static_cast<int>(left_.size());
        extendRight(node, anchor, false);
        if (limit == 0) {
            return;
        }
        for (const Lexicon::Edge edge : lexicon_.edges(node)) {
            const Letter letter = Lexicon::letter(edge);
            forEachTile(letter, [&](bool blank) {
                left_.push_back({letter, blank});
                leftPart(Lexicon::target(edge), anchor, limit - 1);
                left_.pop_back();
            });
        }
    }

    // Lays a real tile of the letter, then a blank as the letter, as the rack allows.
    template <typename Lay>
    void forEachTile(Letter letter, Lay&& lay) {
        if (counts_[letter] > 0) {
            --counts_[letter];
            lay(false);
            ++counts_[letter];
        }
        if (blanks_ > 0) {
            --blanks_;
            lay(true);
            ++blanks_;
        }
    }

    void extendRight(Lexicon::Node node, int column, bool wordEnds) {
        if (column >= kBoardSize || !occupied(row_, column)) {
            if (wordEnds && column > anchor_) {
                record(column);
            }
            if (column >= kBoardSize) {
                return;
            }
            const LetterSet allowed = crossAt(column).allowed;
            for (const Lexicon::Edge edge : lexicon_.edges(node)) {
                const Letter letter = Lexicon::letter(edge);
                if ((allowed & letterBit(letter)) == 0) {
                    continue;
                }
                forEachTile(letter, [&](bool blank) {
                    right_.push_back({column, letter, blank});
                    extendRight(Lexicon::target(edge), column + 1, Lexicon::endsWord(edge));
                    right_.pop_back();
                });
            }
            return;
        }
        const Letter letter = board_.at({row_, column}).letter;
        for (const Lexicon::Edge edge : lexicon_.edges(node)) {
            if (Lexicon::letter(edge) == letter) {
                extendRight(Lexicon::target(edge), column + 1, Lexicon::endsWord(edge));
                return;
            }
        }
    }

    // The word runs from start_ to end (exclusive): the left part, then tiles on the board and the
    // tiles laid from the anchor on.
    void record(int end) {
        const std::size_t laid = left_.size() + right_.size();
        Found play;
        play.direction = direction_;
        int wordSum = 0;
        int wordFactor = 1;
        int crossSum = 0;
        std::size_t nextLeft = 0;
        std::size_t nextRight = 0;
        bool tileFormsCrossWord = false;
        for (int column = start_; column < end; ++column) {
            if (occupied(row_, column)) {
                const Square& square = board_.at({row_, column});
                wordSum += square.blank ? 0 : letterPoints(square.letter);
                continue;
            }
            const bool fromLeft = nextLeft < left_.size();
            const Letter letter = fromLeft ? left_[nextLeft].letter : right_[nextRight].letter;
            const bool blank = fromLeft ? left_[nextLeft].blank : right_[nextRight].blank;
            fromLeft ? ++nextLeft : ++nextRight;
            const Position at{row_, column};
            const Premium premium = premiumAt(orient(at));
            const int points = (blank ? 0 : letterPoints(letter)) * letterMultiplier(premium);
            wordSum += points;
            wordFactor *= wordMultiplier(premium);
            const CrossCheck& check = crossAt(column);
            if (check.formsWord) {
                crossSum += (check.points + points) * wordMultiplier(premium);
            }
            play.tiles[play.count++] = LaidTile{orient(at), letter, blank};
            tileFormsCrossWord = check.formsWord;
        }
        if (laid == 1 && direction_ == Direction::Down && tileFormsCrossWord) {
            return;  // a single tile with neighbours across is the play across of the other pass
        }
        play.start = orient({row_, start_});
        play.score = wordSum * wordFactor + crossSum + (laid == kRackSize ? kBingoBonus : 0);
        found_.push_back(play);
    }

    Position orient(Position position) const {
        return direction_ == Direction::Across ? position : Position{position.column, position.row};
    }

    struct LeftTile {
        Letter letter;
        bool blank;
    };
    struct RightTile {
        int column;
        Letter letter;
        bool blank;
    };

    const Lexicon& lexicon_;
    const Board& board_;  // oriented: plays run across it
    Direction direction_;
    std::vector<Found>& found_;
    std::array<int, kLetterCount> counts_{};
    int blanks_ = 0;
    std::array<CrossCheck, kBoardSize * kBoardSize> cross_{};
    std::vector<LeftTile> left_;
    std::vector<RightTile> right_;
    int row_ = 0;
    int anchor_ = 0;
    int start_ = 0;
};

Play toPlay(const Found& found) {
    Play play;
    play.start = found.start;
    play.direction = found.direction;
    play.tiles.assign(found.tiles.begin(), found.tiles.begin() + found.count);
    play.score = found.score;
    return play;
}

}  // namespace

bool betterPlay(const Play& a, const Play& b) {
    if (a.score != b.score) {
        return a.score > b.score;
    }
    if (a.direction != b.direction) {
        return a.direction == Direction::Across;
    }
    if (a.start != b.start) {
        return a.start < b.start;
    }
    return a.tiles < b.tiles;
}

std::vector<Play> findPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                            std::size_t best) {
    std::vector<Found> found;
    RowGenerator(lexicon, board, rack, Direction::Across, found).run();
    const Board transposed = board.transposed();
    RowGenerator(lexicon, transposed, rack, Direction::Down, found).run();
    const auto before = [](const Found& a, const Found& b) { return compareFound(a, b) < 0; };
    if (best < found.size()) {
        std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(best),
                          found.end(), before);
        found.resize(best);
    } else {
        std::sort(found.begin(), found.end(), before);
    }
    std::vector<Play> plays;
    plays.reserve(found.size());
    for (const Found& f : found) {
        plays.push_back(toPlay(f));
    }
    return plays;
}

}  // namespace legewort::finder
