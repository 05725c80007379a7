#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "finder/board.h"
#include "finder/lexicon.h"
#include "finder/rack.h"
#include "game/bag.h"
#include "game/move.h"

namespace legewort::game {

inline constexpr int kPlayers = 2;
inline constexpr int kPassesToEnd = 4;  // in a row: each player twice

// One turn as it happened: who moved, the rack before the move, the move, the total after it.
struct Turn {
    int player = 0;
    finder::Rack rack;
    Move move;
    int total = 0;
};

// The rack adjustment at the end. A player who went out gains the others' remaining tiles
// (rack: those tiles, points > 0); every other player loses the value of their own (points <= 0).
struct EndAdjustment {
    int player = 0;
    finder::Rack rack;
    int points = 0;
    int total = 0;
};

// The German rule at the end: the player who went out gains the value of the tiles the others
// are left with, and every player left with tiles loses their value. left: the racks at the end;
// scores: updated. The adjustments start with the one who went out, else with first.
std::vector<EndAdjustment> settleEnd(std::optional<int> wentOut,
                                     const std::array<finder::Rack, kPlayers>& left,
                                     std::array<int, kPlayers>& scores, int first);

// A game of two players from a full bag. Deterministic from the seed.
class Game {
public:
    // The bag is filled and each player draws seven; player 0 moves first.
    explicit Game(std::uint64_t seed);
    // The same from a bag of the given tiles.
    Game(std::uint64_t seed, std::vector<Tile> bag);

    const finder::Board& board() const { return board_; }
    const finder::Rack& rack(int player) const { return racks_[static_cast<std::size_t>(player)]; }
    int score(int player) const { return scores_[static_cast<std::size_t>(player)]; }
    int toMove() const { return toMove_; }
    int bagSize() const { return bag_.size(); }
    bool canExchange() const { return bag_.size() >= kExchangeMinimum; }
    int passesInARow() const { return passes_; }
    bool over() const { return over_; }
    // The player who laid the last tile with the bag empty, if the game ended so.
    std::optional<int> wentOut() const { return wentOut_; }
    const std::vector<Turn>& history() const { return history_; }
    const std::vector<EndAdjustment>& endAdjustments() const { return adjustments_; }

    // Carries out the move of the player to move: takes the tiles laid or exchanged from the
    // rack, scores a placement (its score field is set here), refills the rack from the bag and
    // ends the game when its rules say so. Whether the words are in the list is the caller's
    // part (isLegalPlacement). Refused, with a German reason and nothing changed, when the move
    // breaks the rules of the game.
    std::string apply(Move move);

    // For a game replayed from its record: the rack the record gives the player. The tiles known
    // to be on it (the rest of the last move) must be among them, and the others must still be
    // unseen (in the bag, or drawn by the other player but not yet shown). Refused with a German
    // reason.
    std::string setRack(int player, const finder::Rack& rack);

private:
    void refill(int player);
    void finish();

    finder::Board board_;
    Bag bag_;
    std::array<finder::Rack, kPlayers> racks_{};
    std::array<finder::Rack, kPlayers> known_{};  // tiles of each rack the record has shown
    std::array<int, kPlayers> scores_{};
    int toMove_ = 0;
    int passes_ = 0;
    bool over_ = false;
    std::optional<int> wentOut_;
    std::vector<Turn> history_;
    std::vector<EndAdjustment> adjustments_;
};

// Whether the placement is legal on the board for the rack: the same tiles as one of the plays
// the move generator finds (in one line, connected, every word in the list).
bool isLegalPlacement(const finder::Lexicon& lexicon, const finder::Board& board,
                      const finder::Rack& rack, const finder::Play& play);

}  // namespace legewort::game
