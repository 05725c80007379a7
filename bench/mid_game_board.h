#pragma once

#include "finder/board.h"
#include "finder/lexicon.h"

namespace legewort::bench {

// The benches' mid-game board: the best play by points of each of six racks in turn, from an
// empty board, so every bench times plays on the same position.
finder::Board midGameBoard(const finder::Lexicon& lexicon);

}  // namespace legewort::bench
