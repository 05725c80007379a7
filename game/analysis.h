#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finder/lexicon.h"
#include "game/leaves.h"
#include "game/table_game.h"

namespace legewort::game {

// What one move cost: its equity and the best move's in the same position, from the rack the
// record gives. A move whose rack is unknown is skipped, and says why.
struct MoveCost {
    int move = 0;  // index in the game's moves
    int player = 0;
    std::string played;   // "8H RATEN", "Tausch ABC", "Passen"
    std::string skipped;  // German; empty when the move was valued
    double equity = 0;
    std::string best;
    double bestEquity = 0;
    double loss = 0;  // bestEquity - equity, never below 0
};

struct GameCost {
    std::vector<MoveCost> moves;
    std::array<double, kPlayers> lost{};  // summed over each player's valued moves
    // Indexes into moves of the moves that lost most (up to three with a loss), most first.
    std::vector<int> worst;
};

// The moves made up to the game's position, of the given players; the best move by equity among
// every play, the best exchange (while the bag allows one) and the pass.
GameCost analyseGame(const TableGame& game, const finder::Lexicon& lexicon, const Leaves& leaves,
                     std::array<bool, kPlayers> players = {true, true});

}  // namespace legewort::game
