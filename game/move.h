#pragma once

#include <cstdint>
#include <vector>

#include "finder/play.h"
#include "game/bag.h"

namespace legewort::game {

// What a player does in a turn: lays tiles, exchanges tiles, or passes.
struct Move {
    enum class Kind : std::uint8_t { Place, Exchange, Pass };

    Kind kind = Kind::Pass;
    finder::Play play;            // Place: the tiles laid and their score
    std::vector<Tile> exchanged;  // Exchange: the tiles put back

    static Move place(finder::Play play) { return {Kind::Place, std::move(play), {}}; }
    static Move exchange(std::vector<Tile> tiles) { return {Kind::Exchange, {}, std::move(tiles)}; }
    static Move pass() { return {}; }

    int score() const { return kind == Kind::Place ? play.score : 0; }

    friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace legewort::game
