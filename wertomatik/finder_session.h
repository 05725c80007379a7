#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/board.h"
#include "finder/feed_line.h"
#include "finder/lexicon.h"
#include "finder/play.h"
#include "finder/rack.h"
#include "game/equity.h"
#include "game/play_search.h"
#include "game/table_game.h"

namespace legewort::wertomatik {

// The texts of one line of the list of plays, made when the line is shown: a search with two
// blanks finds tens of thousands of plays, of which a window shows a few dozen.
struct PlayRow {
    finder::Play play;
    std::string coordinate;  // "8H" across, "H8" down
    std::string mainWord;    // blanks in lower case
    std::string allWords;    // every word formed, blanks in lower case, separated by blanks
    std::vector<std::string> feedWords;  // every word formed, upper case, main word first
    double equity = 0;                   // points and the value of the tiles kept
    std::string leave;                   // the tiles kept, as a rack is written
};

// The columns of the list of plays, in the order the window shows them.
enum class PlayColumn { Score, Equity, Coordinate, Word, Leave, AllWords };
inline constexpr int kPlayColumnCount = 6;

// One line of the list: a play together with the plays that differ from it only in what a blank
// stands for (the same squares, the same points), or the best exchange.
struct ListLine {
    std::vector<int> plays;  // indexes into plays(), best first; empty: the exchange
    bool isExchange() const { return plays.empty(); }
};

// What a line shows, column by column. For a line of several plays the blanks that differ are
// `?` and the choices follow the main word and all words: "T?NNE (A/O)".
struct LineTexts {
    std::string score;
    std::string equity;  // one decimal, a comma
    std::string coordinate;
    std::string word;
    std::string leave;  // "-" when nothing is kept
    std::string allWords;

    const std::string& column(PlayColumn column) const;
};

// What a search found, or why there was none.
struct SearchOutcome {
    bool searched = false;  // false: the rack or the pattern was refused, see error
    std::string error;      // German
    std::size_t found = 0;  // plays listed
};

// The finder window's state without widgets: the board with its cursor and typing direction,
// the rack, the plays of the last search and the one selected. The window draws and forwards
// keys; everything a player does with the board happens here, so it can be tested without a
// display.
class FinderSession {
public:
    FinderSession() = default;

    // The word list the searches use; none until it is loaded.
    void setLexicon(finder::Lexicon lexicon);
    bool hasLexicon() const { return lexicon_.has_value(); }
    // Only while hasLexicon().
    const finder::Lexicon& lexicon() const { return *lexicon_; }

    const finder::Board& board() const { return board_; }
    void setBoard(const finder::Board& board);

    // Cursor and typing direction.
    finder::Position cursor() const { return cursor_; }
    finder::Direction direction() const { return direction_; }
    void setCursor(finder::Position position);
    // Moves by rows and columns, stopping at the edge.
    void moveCursor(int rows, int columns);
    void toggleDirection();

    // Lays a tile (a blank shown as the letter when blank) on the cursor's square, over whatever
    // lay there, and moves on in the typing direction. The tiles typed since the cursor was last
    // put somewhere are this placement.
    void typeLetter(finder::Letter letter, bool blank);
    // Takes the last tile of this placement off again, giving back what lay there before, and
    // puts the cursor on its square; with none typed, only steps back. A tile of an earlier
    // move is never taken off.
    void backspace();
    // Takes the tile off the cursor's square without moving.
    void deleteAtCursor();

    // The rack as typed; parsed when searched.
    const std::string& rackText() const { return game_.rackText(); }
    void setRackText(std::string utf8);

    // Tiles not yet seen, per letter and blanks: the set less the board less the rack. Negative
    // when more tiles of a letter are laid and held than the set has.
    using Unseen = game::Unseen;
    Unseen unseen() const;
    // The tiles of which the board and the rack show more than the set has, in German
    // ("L: 1 zu viel, ?: 2 zu viel"); empty when none. A tile on the board may be typed wrong,
    // so the search still runs.
    std::string overdrawn() const;

    // Every play of the rack on the board, best equity first, and the best exchange. The pattern
    // (empty: none) must fit the main word; with rackWordsOnly, only plays whose main word is laid
    // wholly from the rack (no exchange is proposed then, as words were asked for). A play that
    // was selected stays selected when the new list holds it.
    SearchOutcome search(std::string_view pattern = {}, bool rackWordsOnly = false);
    const std::vector<finder::Play>& plays() const { return plays_; }
    PlayRow row(int index) const;
    void clearResults();
    // Changes whenever the plays listed change (a search, or results cleared by an edit), so
    // the window reloads its list only then.
    std::uint64_t listVersion() const { return listVersion_; }

    // The best exchange of the last search, if one was proposed, and its text ("Tauschen: EN?,
    // behalten: RST").
    const std::optional<game::Exchange>& exchange() const { return exchange_; }
    std::string exchangeText() const;

    // The list as shown: a line per play, its blank variants folded into it, and the exchange,
    // in the order of sortBy (by default best equity first, the exchange among the plays by its
    // equity).
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const ListLine& line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
    LineTexts lineTexts(int index) const;
    // The texts of one play on its own, as the unfolded variants show it.
    LineTexts playTexts(int play) const;
    // The line holding the play; -1 when none.
    int lineOfPlay(int play) const;
    // The line of the exchange; -1 when none.
    int exchangeLine() const;

    // Sorts the lines by a column, the larger value (or the later word) first when descending;
    // lines that tie keep the order by equity. Kept for the next search.
    void sortBy(PlayColumn column, bool descending);
    PlayColumn sortColumn() const { return sortColumn_; }
    bool sortDescending() const { return sortDescending_; }

    // The play shown on the board as not yet laid; none: -1.
    int selected() const { return selected_; }
    void select(int play);
    const finder::Play* selectedPlay() const;

    // The feed line of a listed play, as `legewort-cli find --feed` prints it.
    finder::FeedLine feedFor(int row) const;

    // Lays the selected play for real, as the move of the player to move: its tiles onto the
    // board, off the rack, scored. The list is cleared, since its plays were for the board
    // before. False when nothing is selected or the move was refused (lastError says why).
    bool laySelected();
    const std::string& lastError() const { return lastError_; }

    // The game at the table: both players, scores, the moves and undo.
    const game::TableGame& game() const { return game_; }
    // The tiles typed on the board since the last move, as a play: why they are none, or the
    // words they form that the list lacks.
    struct TypedMove {
        std::string error;                 // German; empty when the tiles are a play
        std::vector<std::string> unknown;  // words not in the list
    };
    TypedMove checkTyped() const;
    // Makes the typed tiles the move of the player to move; words the list lacks only when
    // acceptUnknown (no challenge was made). The German reason when refused.
    std::string confirmTyped(bool acceptUnknown);
    // Exchanges the typed tiles (player 0) or the number given (player 1); passes; ends the game.
    std::string exchange(std::string_view tilesOrCount);
    std::string pass();
    std::string endGame();
    bool undo();
    bool redo();
    // Shows the board as it stood after `step` moves; the present again with the game's
    // position. -1 while the present is shown.
    void viewStep(int step);
    int viewedStep() const { return viewed_; }
    void setName(int player, std::string name);
    void setFirst(int player);
    // The game as a GCG record: for others (the moves made), or kept (with the racks typed,
    // the moves undone and the tiles typed but not yet confirmed); UTF-8 with CR LF.
    std::string gameRecord(bool kept) const;
    // Reads a record; the German reason, naming the line, when refused (nothing changes then).
    std::string loadGameRecord(std::string_view text);

    // The board and the rack in their file formats (UTF-8, CR LF).
    std::string boardFileText() const;
    std::string rackFileText() const;
    // Reads a board file; the German reason when refused (the board stays as it was).
    std::optional<std::string> loadBoardFile(std::string_view bytes);
    // Reads the rack file: its first line.
    void loadRackFile(std::string_view bytes);

private:
    std::optional<finder::Lexicon> lexicon_;
    finder::Board board_;
    finder::Position cursor_{finder::kCentre, finder::kCentre};
    finder::Direction direction_ = finder::Direction::Across;
    struct TypedTile {
        finder::Position position;
        finder::Square before;
    };
    std::vector<TypedTile> placement_;  // the tiles typed since the cursor was put somewhere
    void step(int forward);
    // The board shows the game's position plus the tiles typed since, or an earlier position.
    void showGame();
    std::string takeTypedIntoStart();
    game::TableGame game_;
    int viewed_ = -1;
    std::string lastError_;
    std::vector<finder::Play> plays_;
    std::vector<double> equities_;     // per play
    std::vector<game::Leave> leaves_;  // per play: the tiles kept
    std::optional<game::Exchange> exchange_;
    double exchangeRank_ = 0;  // where the exchange stands among the plays by equity
    std::vector<ListLine> lines_;
    std::vector<int> lineOfPlay_;  // per play
    PlayColumn sortColumn_ = PlayColumn::Equity;
    bool sortDescending_ = true;
    void foldVariants();
    void sortLines();
    double rankOf(const ListLine& line) const;
    finder::Board searchedBoard_;  // the board the rows were found on
    int selected_ = -1;
    std::uint64_t listVersion_ = 0;
};

// The square's name as players say it: column letter then row ("H8").
std::string squareName(finder::Position position);

}  // namespace legewort::wertomatik
