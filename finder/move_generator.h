#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "finder/board.h"
#include "finder/lexicon.h"
#include "finder/play.h"
#include "finder/rack.h"

namespace legewort::finder {

// A play as the generator finds it, fixed in size so that millions cost no allocation; made into
// a Play only when it is kept. A tile's fields in the order LaidTile compares them.
struct FoundPlay {
    struct Tile {
        std::uint8_t row = 0;
        std::uint8_t column = 0;
        Letter letter = 0;
        bool blank = false;

        friend auto operator<=>(const Tile&, const Tile&) = default;
    };
    std::array<Tile, kRackSize> tiles{};
    std::uint8_t count = 0;
    Direction direction = Direction::Across;
    std::uint8_t row = 0;  // first square of the main word
    std::uint8_t column = 0;
    int score = 0;

    Play toPlay() const;
    void toPlay(Play& play) const;  // into a play whose tiles may be reused
    static FoundPlay of(const Play& play);
};

// Receives every legal play, in no particular order.
class PlayVisitor {
public:
    virtual ~PlayVisitor() = default;
    virtual void visit(const FoundPlay& play) = 0;
};

// What a play is worth for ranking; points unless a caller values plays otherwise (equity).
// findPlays asks it from two threads at once, so value must change nothing.
class PlayValuation {
public:
    virtual ~PlayValuation() = default;
    virtual double value(const FoundPlay& play) const = 0;
    // The most that value(play) - play.score can be for any play laying `laid` tiles of the rack
    // (1 to 7). A search for the best few skips the places whose plays cannot reach them by this
    // bound, so it must never be below the truth; infinity (the default) turns that off.
    virtual double mostBeyondPoints(int laid) const;
};

// The finder's order as one key, smaller first: the higher value, then across before down, then
// by the first square (row, then column), then by the tiles laid, each by letter and then blank
// (a play that is the start of another first). It orders the plays of one position: there the
// first square and the direction fix the squares the tiles go to, so their letters alone tell the
// plays apart. Two words, so that sorting all plays compares integers only.
struct PlayKey {
    std::uint64_t value = 0;  // the value, reversed: higher values give smaller keys
    std::uint64_t play = 0;   // direction, row, column, then 6 bits per tile (0: none)

    static constexpr int kTileBits = 6;
    static constexpr std::uint64_t kTileMask = (std::uint64_t{1} << kTileBits) - 1;
    static constexpr int kSquareShift = kTileBits * kRackSize;  // the tiles lie below the square

    static std::uint64_t ofValue(double value) {
        // IEEE bits as an integer in the order of the numbers; + 0.0 makes -0 the same as 0.
        const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);
        constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
        return ~((bits & kSign) != 0 ? ~bits : bits | kSign);
    }

    // The key of a play from this square with no tiles: below every play from it.
    static std::uint64_t ofSquare(Direction direction, int row, int column) {
        std::uint64_t key = direction == Direction::Across ? 0 : 1;
        key = key << 4 | static_cast<std::uint64_t>(row);
        key = key << 4 | static_cast<std::uint64_t>(column);
        return key << kSquareShift;
    }

    // A tile's bits: letter and blank, + 1 so that 0 stands for no tile.
    static std::uint64_t ofTile(Letter letter, bool blank) {
        return (std::uint64_t{letter} << 1 | (blank ? 1u : 0u)) + 1;
    }

    // The play word taken apart again: what ofSquare and ofTile put in it.
    static Direction directionOf(std::uint64_t play) {
        return (play >> (kSquareShift + 8)) != 0 ? Direction::Down : Direction::Across;
    }
    static Position startOf(std::uint64_t play) {
        const std::uint64_t square = play >> kSquareShift;
        return {static_cast<int>(square >> 4 & 0xF), static_cast<int>(square & 0xF)};
    }
    // Where the i-th tile laid lies in the play word: the first tile highest.
    static int tileShift(std::size_t i) {
        return kTileBits * (kRackSize - 1 - static_cast<int>(i));
    }
    // The bits of the i-th tile laid; 0 once there are no more (they fill the fields in order).
    static std::uint64_t tileAt(std::uint64_t play, std::size_t i) {
        return play >> tileShift(i) & kTileMask;
    }
    static Letter letterOf(std::uint64_t tile) { return static_cast<Letter>((tile - 1) >> 1); }
    static bool blankOf(std::uint64_t tile) { return ((tile - 1) & 1) != 0; }
    friend auto operator<=>(const PlayKey&, const PlayKey&) = default;
};
static_assert(2 * kLetterCount + 1 <= PlayKey::kTileMask && 1 + 4 + 4 + 6 * kRackSize <= 64);

inline PlayKey playKey(double value, const FoundPlay& play) {
    std::uint64_t key = PlayKey::ofSquare(play.direction, play.row, play.column);
    for (std::size_t i = 0; i < play.count; ++i) {
        const std::uint64_t code = PlayKey::ofTile(play.tiles[i].letter, play.tiles[i].blank);
        key |= code << PlayKey::tileShift(i);
    }
    return {PlayKey::ofValue(value), key};
}

// The order as a comparison: negative when a comes first, 0 for the same play.
inline int comparePlays(double valueA, const FoundPlay& a, double valueB, const FoundPlay& b) {
    const PlayKey x = playKey(valueA, a);
    const PlayKey y = playKey(valueB, b);
    return x < y ? -1 : x == y ? 0 : 1;
}

// Hands every legal play of the rack on the board to the visitor: the tiles in one line,
// contiguous with what lies between them, touching a tile on the board (on an empty board
// covering the centre, at least two letters), every word formed in the lexicon.
void visitPlays(const Lexicon& lexicon, const Board& board, const Rack& rack, PlayVisitor& visitor);

// Every legal play, sorted best first by comparePlays, valued by the valuation or else by points.
// All plays are searched on two threads, this one and another.
// best keeps only that many: then the places a play can start from are searched in the order of
// the most their plays could be worth, and the search stops where that cannot beat the best kept
// so far; the result is the same as the first plays of the full order.
std::vector<Play> findPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                            std::size_t best = std::numeric_limits<std::size_t>::max(),
                            const PlayValuation* valuation = nullptr);

// The order of findPlays by points: whether a comes before b.
bool betterPlay(const Play& a, const Play& b);

}  // namespace legewort::finder
