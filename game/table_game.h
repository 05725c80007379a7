#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/board.h"
#include "finder/lexicon.h"
#include "finder/play.h"
#include "finder/rack.h"
#include "game/bag.h"
#include "game/game.h"

namespace legewort::game {

// The tiles one player has not seen, per letter and blanks: the set less the board less the
// rack as typed. Negative where the board and the rack show more of a tile than the set has (a
// tile may be typed wrong, so nothing is refused for it).
struct Unseen {
    std::array<int, finder::kLetterCount> letters{};
    int blanks = 0;
    int total = 0;
};
Unseen unseenOf(const finder::Board& board, std::string_view rackText);
// The tiles shown more often than the set has them ("L: 1 zu viel, ?: 2 zu viel"); empty if none.
std::string overdrawnText(const Unseen& unseen);
// The rack as typed after laying the play: its tiles taken out, the rest in the player's order.
std::string rackTextAfter(std::string_view rackText, const finder::Play& play);

// Why tiles typed on the board are no play there: one line, on free squares, without gaps, and
// touching the tiles already laid (the first play covering the centre, at least two letters).
// Empty when they are one. The play's start and direction are set to those of its main word.
std::string placementFault(const finder::Board& board, finder::Play& play);
// The words the play forms that the list lacks, as read on the board (blanks in lower case).
std::vector<std::string> unknownWords(const finder::Lexicon& lexicon, const finder::Board& board,
                                      const finder::Play& play);

// One move of a game played at a table, where the bag is real and the racks are typed.
struct TableMove {
    enum class Kind : std::uint8_t { Place, Exchange, Pass, End };

    int player = 0;
    Kind kind = Kind::Pass;
    std::optional<finder::Rack> rack;  // before the move, when known
    finder::Play play;                 // Place: the tiles laid, scored when the move is made
    std::vector<Tile> exchanged;       // Exchange: the tiles put back, when known
    int exchangedCount = 0;            // Exchange: how many
    std::vector<std::string> unknown;  // Place: words not in the list, laid without a challenge
    // End: the tiles each player was left with, and who went out.
    std::array<finder::Rack, kPlayers> left{};
    std::optional<int> wentOut;

    friend bool operator==(const TableMove&, const TableMove&) = default;
};

// A game of two players at a table: the board and the moves, scores, whose turn, undo and redo
// of whole moves, and the rack of player 0 (the one at the screen) as typed after each move.
// Each position after a move is kept, so stepping through the game costs no replay.
class TableGame {
public:
    TableGame();

    const std::array<std::string, kPlayers>& names() const { return names_; }
    void setName(int player, std::string name);

    // Moves made and undone ones that can be redone; position() of them count.
    const std::vector<TableMove>& moves() const { return moves_; }
    int position() const { return position_; }

    // The board as the game began (a position typed before the first move).
    const finder::Board& startBoard() const { return states_.front().board; }
    // Starts again from this board: every move is dropped.
    void restart(const finder::Board& board);
    // Who moves first; only before the first move.
    bool setFirst(int player);

    // The state after `step` moves (0: the start), and after position() of them.
    const finder::Board& boardAt(int step) const { return state(step).board; }
    int scoreAt(int step, int player) const;
    const finder::Board& board() const { return boardAt(position_); }
    int score(int player) const { return scoreAt(position_, player); }
    int toMove() const { return state(position_).toMove; }
    bool over() const { return state(position_).over; }
    // The total of the move's player after it (end: after the adjustment).
    int totalAfter(int move) const;
    // Points of the move: its score, or the adjustment at the end for its player.
    int points(int move) const;

    // The rack of player 0 as typed, at the present position.
    const std::string& rackText() const { return racks_[static_cast<std::size_t>(position_)]; }
    void setRackText(std::string utf8);
    Unseen unseen() const { return unseenOf(board(), rackText()); }

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < static_cast<int>(moves_.size()); }
    bool undo();
    bool redo();
    // Undone moves stay for redo until a new move is made.
    void truncateRedo();

    // The moves of the player to move; each drops the moves undone. Refused with a German reason.
    // Laid from the list: scored for the player to move; the rack before is the typed one for
    // player 0, and player 0's rack then holds what is left.
    std::string place(finder::Play play, std::vector<std::string> unknown = {});
    // The tiles put back: given (player 0, typed) or only their number.
    std::string exchange(std::vector<Tile> tiles);
    std::string exchange(int count);
    std::string pass();
    // Ends the game by the German rule. opponentLeft: the tiles player 1 kept; without them,
    // the tiles player 0 has not seen, which are player 1's rack once the bag is empty.
    std::string end(std::optional<finder::Rack> opponentLeft = std::nullopt);

    // A move as read from a record, with its rack; checked and scored like the others.
    std::string add(TableMove move);
    // For a record read back: the racks typed at each position and how many moves were undone.
    void setKeptRacks(std::vector<std::string> racks);
    void setPosition(int position);
    const std::vector<std::string>& keptRacks() const { return racks_; }

private:
    struct State {
        finder::Board board;
        std::array<int, kPlayers> scores{};
        int toMove = 0;
        bool over = false;
    };
    const State& state(int step) const;
    std::string push(TableMove move, std::string rackAfter);

    std::array<std::string, kPlayers> names_;
    std::vector<TableMove> moves_;
    std::vector<State> states_;       // moves_.size() + 1
    std::vector<std::string> racks_;  // moves_.size() + 1
    int position_ = 0;
};

// A move as the list of moves shows it: "8H RATEN", "Tausch (3)", "Passen", "Ende (EN)".
std::string moveText(const TableMove& move, const finder::Board& before);

}  // namespace legewort::game
