#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "finder/board.h"
#include "finder/lexicon.h"
#include "finder/pattern.h"
#include "finder/play.h"
#include "finder/rack.h"
#include "game/equity.h"
#include "game/leaves.h"

namespace legewort::game {

// Which plays a search keeps: those whose main word fits the pattern, and with rackWordsOnly
// those whose main word is laid wholly from the rack.
struct PlayFilter {
    std::optional<finder::Pattern> pattern;
    bool rackWordsOnly = false;

    bool active() const { return pattern.has_value() || rackWordsOnly; }
    bool keeps(const finder::Board& board, const finder::Play& play) const;
};

enum class PlayOrder { Equity, Score };

struct PlaySearchRequest {
    PlayFilter filter;
    PlayOrder order = PlayOrder::Equity;
    std::size_t best = std::numeric_limits<std::size_t>::max();
};

// A play as both programs list it: with its equity and the tiles it keeps.
struct RankedPlay {
    finder::Play play;
    double equity = 0;
    Leave kept;
};

struct PlaySearch {
    std::vector<RankedPlay> plays;  // best first by the order asked for, at most `best`
    // The best exchange, while the bag allows one, the plays are ranked by equity and no filter
    // asks for words; it stands before plays[exchangeAt] (after plays of the same equity).
    std::optional<Exchange> exchange;
    std::size_t exchangeAt = 0;
    int bag = 0;  // as counted from the board and the rack
};

// Every play of the rack on the board that the filter keeps, ranked, with the best exchange. The
// bag is counted from what this player sees: the set less the board and the rack, less the
// opponent's seven.
PlaySearch searchPlays(const finder::Lexicon& lexicon, const finder::Board& board,
                       const finder::Rack& rack, const PlaySearchRequest& request,
                       const Leaves& leaves = trainedLeaves());

// The texts of a play's line, the same in the command line's table and the window's list.
struct PlayTexts {
    std::string coordinate;              // "8H" across, "H8" down
    std::string mainWord;                // blanks in lower case
    std::string allWords;                // every word formed, blanks in lower case, by blanks
    std::vector<std::string> feedWords;  // every word formed, upper case, main word first
};
PlayTexts playTexts(const finder::Board& board, const finder::Play& play);

// The tiles as a rack is written: letters, `?` for a blank.
std::string tilesText(const std::vector<Tile>& tiles);
// "Tauschen: EN?, behalten: RST"; "behalten: -" when nothing is kept.
std::string exchangeText(const Exchange& exchange);
// The equity with one decimal and the separator given: a point for scripts, a comma for people.
std::string equityText(double equity, char decimalSeparator);

}  // namespace legewort::game
