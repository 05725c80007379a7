#pragma once

#include <array>
#include <optional>
#include <vector>

#include "finder/board.h"
#include "finder/move_generator.h"
#include "finder/rack.h"
#include "game/leaves.h"

namespace legewort::game {

// Kept tiles cost this much more than twice their value when the bag is empty and a play does not
// go out: the opponent may go out next and the turn spent is lost (our own round figure).
inline constexpr double kNotOutPenalty = 10.0;

// The tiles a player cannot see: the set minus the board and the own rack. Blanks on the board
// count as blanks.
Leave unseenTiles(const finder::Board& board, const finder::Rack& rack);
// The bag as a player counts it: the unseen tiles less the opponent's seven (never below 0).
int bagFromUnseen(int unseen);

// equity = points + leave(kept) while the bag holds tiles. With the bag empty, the unseen tiles
// are the opponent's rack and the end-of-game terms replace the leave: going out gains the
// opponent's tiles twice (they are added to us and taken from them), a play that keeps tiles costs
// twice their value and kNotOutPenalty.
class Equity : public finder::PlayValuation {
public:
    Equity(const Leaves& leaves, const finder::Board& board, const finder::Rack& rack);

    int bag() const { return bag_; }
    double value(const finder::FoundPlay& play) const override;
    // The best leave term among the ways to keep the rest of the rack after laying that many.
    double mostBeyondPoints(int laid) const override;
    Leave kept(const finder::FoundPlay& play) const;
    // The part of equity beyond the points for keeping these tiles.
    double leaveTerm(const Leave& kept) const;

private:
    const Leaves& leaves_;
    Leave rack_;
    int bag_ = 0;
    int unseenValue_ = 0;
    std::array<int, kTileKinds> digit_{};  // what laying one of the kind adds to the number
    std::vector<double> byLaid_;           // the leave term by that number
    std::array<double, finder::kRackSize + 1> mostBeyond_{};  // by tiles laid
};

// The best exchange: the kept tiles with the best leave, the rest exchanged. None while the bag
// holds fewer than seven tiles.
struct Exchange {
    std::vector<Tile> tiles;  // put back
    Leave kept;
    double equity = 0;
};
std::optional<Exchange> bestExchange(const Leaves& leaves, const finder::Rack& rack, int bag);

}  // namespace legewort::game
