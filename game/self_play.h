#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "finder/lexicon.h"
#include "game/equity.h"
#include "game/game.h"
#include "game/leaves.h"

namespace legewort::game {

// Chooses the move of the player to move, from what that player sees: the board, the own rack
// and the number of tiles in the bag.
class Player {
public:
    virtual ~Player() = default;
    virtual std::string name() const = 0;
    virtual Move choose(const Game& game, const finder::Lexicon& lexicon) = 0;
};

// The move with the best equity: every play, the best exchange (while it is allowed) and the pass
// (which keeps the whole rack). After six turns in a row without a tile laid, no more exchanges.
class EquityPlayer : public Player {
public:
    explicit EquityPlayer(const Leaves& leaves) : leaves_(leaves) {}
    std::string name() const override { return "equity"; }
    Move choose(const Game& game, const finder::Lexicon& lexicon) override;

private:
    const Leaves& leaves_;
};

// The play with the most points; the whole rack exchanged only when nothing can be laid (and
// the last six turns were not all without a tile laid), else a pass.
class ScorePlayer : public Player {
public:
    std::string name() const override { return "score"; }
    Move choose(const Game& game, const finder::Lexicon& lexicon) override;
};

// The best play by the valuation, the finder's order breaking ties; none if nothing can be laid.
std::optional<finder::Play> bestPlay(const finder::Lexicon& lexicon, const finder::Board& board,
                                     const finder::Rack& rack,
                                     const finder::PlayValuation& valuation);

// A player by name (`equity`, `score`); null for any other name.
std::unique_ptr<Player> makePlayer(const std::string& name, const Leaves& leaves);

// A whole game from the seed, first moving first. Every placement the players choose must be
// legal; the game stops after 1,000 turns as a guard.
Game playGame(const finder::Lexicon& lexicon, std::uint64_t seed, Player& first, Player& second);

}  // namespace legewort::game
