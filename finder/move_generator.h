#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "finder/board.h"
#include "finder/lexicon.h"
#include "finder/play.h"
#include "finder/rack.h"

namespace legewort::finder {

// Every legal play of the rack on the board: the tiles in one line, contiguous with what lies
// between them, touching a tile on the board (on an empty board covering the centre, at least
// two letters), every word formed in the lexicon. Sorted best first: by score, then across
// before down, then by position, then by the tiles laid. best keeps only that many.
std::vector<Play> findPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                            std::size_t best = std::numeric_limits<std::size_t>::max());

// The order of findPlays: whether a comes before b.
bool betterPlay(const Play& a, const Play& b);

}  // namespace legewort::finder
