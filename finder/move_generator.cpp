// Move generation after Appel and Jacobson: plays across are built around anchors (the empty
// squares next to a tile) from a left part laid on squares that touch nothing, then extended to
// the right through the anchor, walking the DAWG and checking each new tile against the letters
// its column allows (the cross-check set). Plays down are plays across on the transposed board.
//
// Why a DAWG and not a GADDAG: a GADDAG generates faster (no left parts tried in vain) but holds
// every word once per letter. On the default list of 393,184 words that can be laid
// (bench_finder): the DAWG has 137,569 edges, 0.55 MB, built cold from the letter files in
// 0.13 s; a GADDAG of the same words 1,292,177 edges, 5.2 MB, 3.6 s to build. The index is made
// from the list on disk whenever it changed, so its size and cold build count more than the
// generation, which with the DAWG already takes about 13 ms for every play of EINRS?? on a
// mid-game board.

#include "finder/move_generator.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace legewort::finder {

namespace {

using FoundTile = FoundPlay::Tile;
using Found = FoundPlay;

// The plays found so far with their values. With a limit, the worse ones are dropped now and
// then, so that asking for the best few never holds all plays.
class Sink : public PlayVisitor {
public:
    Sink(std::size_t best, const PlayValuation* valuation) : best_(best), valuation_(valuation) {}

    void visit(const Found& play) override {
        found_.push_back({valuation_ != nullptr ? valuation_->value(play) : play.score, play});
        if (best_ < kUnlimited && found_.size() >= 2 * std::max(best_, kBatch)) {
            keepBest();
        }
    }

    std::vector<Found> sorted() && {
        keepBest();
        std::sort(found_.begin(), found_.end(), before);
        std::vector<Found> plays;
        plays.reserve(found_.size());
        for (const Valued& valued : found_) {
            plays.push_back(valued.play);
        }
        return plays;
    }

private:
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max() / 4;
    static constexpr std::size_t kBatch = 4096;

    struct Valued {
        double value;
        Found play;
    };
    static bool before(const Valued& a, const Valued& b) {
        return comparePlays(a.value, a.play, b.value, b.play) < 0;
    }

    void keepBest() {
        if (best_ < found_.size()) {
            std::nth_element(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(best_),
                             found_.end(), before);
            found_.resize(best_);
        }
    }

    std::size_t best_;
    const PlayValuation* valuation_;
    std::vector<Valued> found_;
};

// What a column allows at an empty square, for plays across.
struct CrossCheck {
    LetterSet allowed = kAllLetters;
    bool formsWord = false;  // tiles above or below: the letter laid here forms a word down
    int points = 0;          // the face value of those tiles
};

class RowGenerator {
public:
    RowGenerator(const Lexicon& lexicon, const Board& board, const Rack& rack, Direction direction,
                 PlayVisitor& found)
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
            const Position square = orient(at);
            play.tiles[play.count++] =
                FoundTile{static_cast<std::uint8_t>(square.row),
                          static_cast<std::uint8_t>(square.column), letter, blank};
            tileFormsCrossWord = check.formsWord;
        }
        if (laid == 1 && direction_ == Direction::Down && tileFormsCrossWord) {
            return;  // a single tile with neighbours across is the play across of the other pass
        }
        const Position start = orient({row_, start_});
        play.row = static_cast<std::uint8_t>(start.row);
        play.column = static_cast<std::uint8_t>(start.column);
        play.score = wordSum * wordFactor + crossSum + (laid == kRackSize ? kBingoBonus : 0);
        found_.visit(play);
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
    PlayVisitor& found_;
    std::array<int, kLetterCount> counts_{};
    int blanks_ = 0;
    std::array<CrossCheck, kBoardSize * kBoardSize> cross_{};
    std::vector<LeftTile> left_;
    std::vector<RightTile> right_;
    int row_ = 0;
    int anchor_ = 0;
    int start_ = 0;
};

}  // namespace

Play FoundPlay::toPlay() const {
    Play play;
    play.start = {row, column};
    play.direction = direction;
    play.tiles.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Tile& tile = tiles[i];
        play.tiles.push_back({{tile.row, tile.column}, tile.letter, tile.blank});
    }
    play.score = score;
    return play;
}

FoundPlay FoundPlay::of(const Play& play) {
    FoundPlay found;
    found.row = static_cast<std::uint8_t>(play.start.row);
    found.column = static_cast<std::uint8_t>(play.start.column);
    found.direction = play.direction;
    found.score = play.score;
    for (const LaidTile& tile : play.tiles) {
        if (found.count == kRackSize) {
            break;
        }
        found.tiles[found.count++] = {static_cast<std::uint8_t>(tile.position.row),
                                      static_cast<std::uint8_t>(tile.position.column), tile.letter,
                                      tile.blank};
    }
    return found;
}

int comparePlays(double valueA, const FoundPlay& a, double valueB, const FoundPlay& b) {
    if (valueA != valueB) {
        return valueA > valueB ? -1 : 1;
    }
    if (a.direction != b.direction) {
        return a.direction == Direction::Across ? -1 : 1;
    }
    if (a.row != b.row || a.column != b.column) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column) ? -1 : 1;
    }
    const auto order = std::lexicographical_compare_three_way(
        a.tiles.begin(), a.tiles.begin() + a.count, b.tiles.begin(), b.tiles.begin() + b.count);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool betterPlay(const Play& a, const Play& b) {
    const FoundPlay x = FoundPlay::of(a);
    const FoundPlay y = FoundPlay::of(b);
    return comparePlays(x.score, x, y.score, y) < 0;
}

void visitPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                PlayVisitor& visitor) {
    RowGenerator(lexicon, board, rack, Direction::Across, visitor).run();
    const Board transposed = board.transposed();
    RowGenerator(lexicon, transposed, rack, Direction::Down, visitor).run();
}

std::vector<Play> findPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                            std::size_t best, const PlayValuation* valuation) {
    Sink sink(best, valuation);
    visitPlays(lexicon, board, rack, sink);
    const std::vector<Found> found = std::move(sink).sorted();
    std::vector<Play> plays;
    plays.reserve(found.size());
    for (const Found& f : found) {
        plays.push_back(f.toPlay());
    }
    return plays;
}

}  // namespace legewort::finder
