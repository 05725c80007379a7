#pragma once

#include <array>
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
class PlayValuation {
public:
    virtual ~PlayValuation() = default;
    virtual double value(const FoundPlay& play) const = 0;
    // The most that value(play) - play.score can be for any play laying `laid` tiles of the rack
    // (1 to 7). A search for the best few skips the places whose plays cannot reach them by this
    // bound, so it must never be below the truth; infinity (the default) turns that off.
    virtual double mostBeyondPoints(int laid) const;
};

// A tile's fields packed so that one comparison orders them as listed.
inline std::uint32_t packedTile(const FoundPlay::Tile& tile) {
    return std::uint32_t{tile.row} << 24 | std::uint32_t{tile.column} << 16 |
           std::uint32_t{tile.letter} << 8 | std::uint32_t{tile.blank};
}

// The direction (across first), the first square and the first tile in one number, ordered as
// the finder's order takes them after the value.
inline std::uint64_t leadingKey(const FoundPlay& play) {
    return std::uint64_t{play.direction == Direction::Across ? 0u : 1u} << 56 |
           std::uint64_t{play.row} << 48 | std::uint64_t{play.column} << 40 |
           packedTile(play.tiles[0]);
}

// The one statement of the finder's order: the higher value first, then across before down,
// then by position, then by the tiles laid (each by row, column, letter, blank; a play that is
// the start of another first). Negative when a comes first, 0 for the same play. Inline: sorting
// all plays calls it a million times.
inline int comparePlays(double valueA, const FoundPlay& a, double valueB, const FoundPlay& b) {
    if (valueA != valueB) {
        return valueA > valueB ? -1 : 1;
    }
    const std::uint64_t leadA = leadingKey(a);
    const std::uint64_t leadB = leadingKey(b);
    if (leadA != leadB) {
        return leadA < leadB ? -1 : 1;
    }
    const std::size_t common = a.count < b.count ? a.count : b.count;
    for (std::size_t i = 1; i < common; ++i) {
        const std::uint32_t x = packedTile(a.tiles[i]);
        const std::uint32_t y = packedTile(b.tiles[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.count == b.count ? 0 : a.count < b.count ? -1 : 1;
}

// Hands every legal play of the rack on the board to the visitor: the tiles in one line,
// contiguous with what lies between them, touching a tile on the board (on an empty board
// covering the centre, at least two letters), every word formed in the lexicon.
void visitPlays(const Lexicon& lexicon, const Board& board, const Rack& rack, PlayVisitor& visitor);

// Every legal play, sorted best first by comparePlays, valued by the valuation or else by points.
// best keeps only that many: then the places a play can start from are searched in the order of
// the most their plays could be worth, and the search stops where that cannot beat the best kept
// so far; the result is the same as the first plays of the full order.
std::vector<Play> findPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                            std::size_t best = std::numeric_limits<std::size_t>::max(),
                            const PlayValuation* valuation = nullptr);

// The order of findPlays by points: whether a comes before b.
bool betterPlay(const Play& a, const Play& b);

}  // namespace legewort::finder
