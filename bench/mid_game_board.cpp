/*
 * Builds a shared mid-game board by playing six fixed racks in turn from an empty board, each time
 * placing the first play findPlays returns and skipping racks with none.
 */
#include "bench/mid_game_board.h"

#include "finder/move_generator.h"
#include "finder/play.h"
#include "finder/rack.h"

namespace legewort::bench {

finder::Board midGameBoard(const finder::Lexicon& lexicon) {
    finder::Board board;
    for (const char* rack : {"ERNSTAL", "BAUMEIN", "KÄSEROT", "WOLKEND", "FISCHER", "PUDELNS"}) {
        const auto plays = findPlays(lexicon, board, finder::Rack::parse(rack).rack.value(), 1);
        if (!plays.empty()) {
            board = afterPlay(board, plays.front());
        }
    }
    return board;
}

}  // namespace legewort::bench
