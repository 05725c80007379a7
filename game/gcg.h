#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "finder/lexicon.h"
#include "game/game.h"
#include "game/table_game.h"

namespace legewort::game {

// The game as a GCG record (UTF-8, LF): `#character-encoding UTF-8`, `#player1`/`#player2` with
// nick and name, then one line per move, `>nick: RACK POS WORD +SCORE TOTAL` (the rack before the
// move, `?` a blank; 8H across, H8 down; `.` a tile already on the board, a blank laid in lower
// case), `>nick: RACK -TILES +0 TOTAL` for an exchange, `>nick: RACK - +0 TOTAL` for a pass, and
// at the end `>nick: (RACK) +N TOTAL` for the player who went out and `>nick: (RACK) -N TOTAL`
// for each player left with tiles.
// names default to the nicks.
std::string writeGcg(const Game& game, const std::array<std::string, kPlayers>& nicks,
                     const std::array<std::string, kPlayers>& names = {});

// A record read and replayed move by move: each rack must be possible, each move legal on the
// list, each score and total right, the end lines those of the rules. The first fault ends the
// reading, named with its line (1-based) and a German reason.
struct GcgReplay {
    std::optional<Game> game;
    std::array<std::string, kPlayers> nicks;
    std::array<std::string, kPlayers> names;
    std::string error;
    int line = 0;
};
GcgReplay readGcg(std::string_view text, const finder::Lexicon& lexicon);

// A game at the table as a GCG record: the same lines, where a rack the player did not see is
// left out (`>nick: 8H WORT +20 20`, `>nick: -3 +0 20` for three tiles exchanged unseen), and a
// position typed before the first move as `#legewort-start` lines (the board's 15 rows). kept
// adds what only Wertomatik reads back: the rack typed at each position (`#legewort-bank N
// TEXT`) and the moves undone (`#legewort-zurueck N`, the moves after the position stay). The
// nicks are the names with blanks as `_`.
std::string writeTableGcg(const TableGame& game, bool kept = false);

// A record read back as a game at the table: racks may be missing, words the list lacks are
// taken (laid without a challenge) and named in the move, everything else is checked as in
// readGcg: racks possible, moves in one line and connected, scores and totals right. The first
// fault ends the reading, named with its line and a German reason.
struct TableReplay {
    std::optional<TableGame> game;
    std::string error;
    int line = 0;
};
TableReplay readTableGcg(std::string_view text, const finder::Lexicon& lexicon);

}  // namespace legewort::game
