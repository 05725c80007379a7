/*
 * Keeps the record of a game played over a real board. Each move is checked against the board at
 * the present position, scored, and appended together with a full snapshot of board, scores and
 * player to move, plus the rack player 0 has typed. states_ and racks_ always hold one entry more
 * than moves_, so position_ indexes all three. Undo and redo only move position_, and a new move
 * first cuts away whatever lies beyond it. The end move settles the scores and marks its state
 * over, after which push refuses every further move.
 */
#include "game/table_game.h"

#include <algorithm>

#include "wordlist/cp1252.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort::game {

using finder::Board;
using finder::Direction;
using finder::Letter;
using finder::Play;
using finder::Position;
using finder::Rack;

namespace {

// The letter a typed character stands for, in either case; none for a blank or anything else.
std::optional<Letter> letterOfCharacter(std::string_view character) {
    // A character that does not convert to exactly one code page 1252 byte is no letter, so a
    // sequence that stays two code points is rejected here.
    const auto byte = utf8ToCp1252(character);
    if (!byte || byte->size() != 1) {
        return std::nullopt;
    }
    return finder::letterOfCp1252AnyCase((*byte)[0]);
}

// Splits text into UTF-8 characters. Where utf8Prefix yields nothing, that single byte is taken on
// its own, so every pass removes at least one byte and the loop ends.
std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::string_view character = utf8Prefix(text, 1);
        out.push_back(character.empty() ? text.substr(0, 1) : character);
        text.remove_prefix(out.back().size());
    }
    return out;
}

// Positions off the board count as empty, so callers can probe the neighbours of edge squares
// without checking bounds first.
bool occupied(const Board& board, Position p) {
    return Board::inside(p) && board.at(p).occupied;
}

// Works on a copy and removes tile by tile, so a repeated tile needs as many copies on the rack:
// two blanks against a rack with one blank fail on the second.
bool contains(const Rack& rack, const std::vector<Tile>& tiles) {
    Rack left = rack;
    for (const Tile tile : tiles) {
        if (!removeTile(left, tile)) {
            return false;
        }
    }
    return true;
}

// A blank is recorded as kBlank rather than the letter it was given, which is how contains
// compares it with the rack's tiles.
std::vector<Tile> tilesLaid(const Play& play) {
    std::vector<Tile> tiles;
    for (const finder::LaidTile& tile : play.tiles) {
        tiles.push_back(tile.blank ? kBlank : tile.letter);
    }
    return tiles;
}

}  // namespace

// Starts from the full set and subtracts every occupied square and every typed rack character. A
// `?` counts as a blank, and characters that are neither a letter nor `?` are ignored.
Unseen unseenOf(const Board& board, std::string_view rackText) {
    Unseen unseen;
    for (Letter letter = 0; letter < finder::kLetterCount; ++letter) {
        unseen.letters[letter] = finder::tilesInSet(letter);
    }
    unseen.blanks = finder::kBlankTiles;
    for (int row = 0; row < finder::kBoardSize; ++row) {
        for (int column = 0; column < finder::kBoardSize; ++column) {
            const finder::Square& square = board.at({row, column});
            if (!square.occupied) {
                continue;
            }
            if (square.blank) {
                --unseen.blanks;
            } else {
                --unseen.letters[square.letter];
            }
        }
    }
    for (const std::string_view character : charactersOf(rackText)) {
        if (character == "?") {
            --unseen.blanks;
        } else if (const auto letter = letterOfCharacter(character)) {
            --unseen.letters[*letter];
        }
    }
    // Negative counts go into the total as they are, so an overdrawn tile lowers it.
    unseen.total = unseen.blanks;
    for (const int count : unseen.letters) {
        unseen.total += count;
    }
    return unseen;
}

// Only negative counts appear, written as a positive surplus: letters in letter order first, the
// blank last.
std::string overdrawnText(const Unseen& unseen) {
    std::string text;
    const auto add = [&](const std::string& tile, int count) {
        if (count < 0) {
            text += (text.empty() ? "" : ", ") + tile + ": " + std::to_string(-count) + " zu viel";
        }
    };
    for (Letter letter = 0; letter < finder::kLetterCount; ++letter) {
        add(finder::utf8OfLetter(letter), unseen.letters[letter]);
    }
    add("?", unseen.blanks);
    return text;
}

// For each laid tile the first matching character goes: `?` for a blank, else the letter in either
// case. A tile without a match is skipped, so "RATEN?" after laying R, A, T and a blank leaves
// "EN".
std::string rackTextAfter(std::string_view rackText, const Play& play) {
    std::vector<std::string_view> characters = charactersOf(rackText);
    for (const finder::LaidTile& tile : play.tiles) {
        const auto taken = std::find_if(characters.begin(), characters.end(), [&](auto c) {
            return tile.blank ? c == "?" : letterOfCharacter(c) == tile.letter;
        });
        if (taken != characters.end()) {
            characters.erase(taken);
        }
    }
    std::string text;
    for (const std::string_view character : characters) {
        text += character;
    }
    return text;
}

std::string placementFault(const Board& board, Play& play) {
    if (play.tiles.empty()) {
        return "auf dem Brett ist kein neuer Stein";
    }
    // Everything below works on the tiles in this sorted order: neighbours in it are compared for
    // a shared square, and front and back serve as the ends of the line.
    std::sort(play.tiles.begin(), play.tiles.end());
    for (std::size_t i = 0; i < play.tiles.size(); ++i) {
        const Position p = play.tiles[i].position;
        if (!Board::inside(p) || board.at(p).occupied ||
            (i > 0 && play.tiles[i - 1].position == p)) {
            return "ein Stein liegt auf einem besetzten Feld oder neben dem Brett";
        }
    }
    // This is checked after the squares, so a play with both faults reports the square first.
    if (play.tiles.size() > static_cast<std::size_t>(finder::kRackSize)) {
        return "mehr als sieben Steine in einem Zug";
    }
    const Position first = play.tiles.front().position;
    const Position last = play.tiles.back().position;
    const bool sameRow = std::all_of(play.tiles.begin(), play.tiles.end(),
                                     [&](const auto& t) { return t.position.row == first.row; });
    const bool sameColumn = std::all_of(play.tiles.begin(), play.tiles.end(), [&](const auto& t) {
        return t.position.column == first.column;
    });
    if (!sameRow && !sameColumn) {
        return "die Steine liegen nicht in einer Reihe";
    }
    Direction direction = sameRow ? Direction::Across : Direction::Down;
    // A single tile lies in both a row and a column. It counts as across when a tile sits left or
    // right of it, else as down.
    if (play.tiles.size() == 1) {
        const bool across = occupied(board, {first.row, first.column - 1}) ||
                            occupied(board, {first.row, first.column + 1});
        direction = across ? Direction::Across : Direction::Down;
    }
    const auto step = [&](Position p, int by) {
        return direction == Direction::Across ? Position{p.row, p.column + by}
                                              : Position{p.row + by, p.column};
    };
    // No gap between the first and the last new tile but tiles already laid.
    std::size_t next = 0;
    // Walks square by square from the first to the last new tile. Each square must be either the
    // next new tile or one already occupied.
    for (Position p = first;; p = step(p, 1)) {
        if (next < play.tiles.size() && play.tiles[next].position == p) {
            ++next;
        } else if (!board.at(p).occupied) {
            return "zwischen den Steinen ist eine Lücke";
        }
        if (p == last) {
            break;
        }
    }
    // A first move must cover the centre and lay at least two tiles. Any later move needs at least
    // one new tile with an occupied orthogonal neighbour.
    if (board.empty()) {
        const bool centre = std::any_of(play.tiles.begin(), play.tiles.end(), [](const auto& t) {
            return t.position == Position{finder::kCentre, finder::kCentre};
        });
        if (!centre) {
            return "der erste Zug muss über das Mittelfeld H8 gehen";
        }
        if (play.tiles.size() < 2) {
            return "der erste Zug legt mindestens zwei Steine";
        }
    } else {
        bool touches = false;
        for (const auto& tile : play.tiles) {
            const Position p = tile.position;
            touches = touches || occupied(board, {p.row - 1, p.column}) ||
                      occupied(board, {p.row + 1, p.column}) ||
                      occupied(board, {p.row, p.column - 1}) ||
                      occupied(board, {p.row, p.column + 1});
        }
        if (!touches) {
            return "der Zug berührt keinen Stein auf dem Brett";
        }
    }
    // Steps back over tiles already laid, so that laying "EN" right after an existing "RAT" across
    // moves the start to the R.
    Position start = first;
    while (occupied(board, step(start, -1))) {
        start = step(start, -1);
    }
    play.start = start;
    play.direction = direction;
    return {};
}

// Checks every word wordsFormed returns, cross words included, so one play can name several
// unknown words.
std::vector<std::string> unknownWords(const finder::Lexicon& lexicon, const Board& board,
                                      const Play& play) {
    std::vector<std::string> unknown;
    for (const finder::Word& word : finder::wordsFormed(board, play)) {
        if (!lexicon.contains(word.letters)) {
            unknown.push_back(word.text(true));
        }
    }
    return unknown;
}

std::string moveText(const TableMove& move, const Board& before) {
    switch (move.kind) {
        case TableMove::Kind::Place: {
            // The coordinate is followed by the first word wordsFormed returns on the board as it
            // was before the move.
            const std::vector<finder::Word> words = finder::wordsFormed(before, move.play);
            return finder::coordinate(move.play.start, move.play.direction) + " " +
                   (words.empty() ? std::string() : words.front().text(true));
        }
        case TableMove::Kind::Exchange: {
            std::string tiles;
            for (const Tile tile : move.exchanged) {
                tiles += tile == kBlank ? "?" : finder::utf8OfLetter(tile);
            }
            // Known tiles are shown as typed. When only the count is known, it is shown in
            // parentheses instead, as in "Tausch (3)".
            return "Tausch " +
                   (tiles.empty() ? "(" + std::to_string(move.exchangedCount) + ")" : tiles);
        }
        case TableMove::Kind::Pass:
            return "Passen";
        case TableMove::Kind::End: {
            std::string left;
            for (int player = 0; player < kPlayers; ++player) {
                // Only players left with tiles are listed, so a player who went out shows nothing.
                if (move.left[static_cast<std::size_t>(player)].size() > 0) {
                    left += (left.empty() ? "" : " ") +
                            move.left[static_cast<std::size_t>(player)].text();
                }
            }
            return "Ende" + (left.empty() ? std::string() : " (" + left + ")");
        }
    }
    // Reached only for a Kind value outside the four enumerators.
    return {};
}

// One start state and one empty rack set up the rule that states_ and racks_ run one ahead of
// moves_.
TableGame::TableGame() : names_{"Ich", "Gegner"}, states_(1), racks_(1) {}

void TableGame::setName(int player, std::string name) {
    // One line of a record holds it: control characters become blanks, blanks at the ends go.
    for (char& c : name) {
        // Control characters and DEL become blanks before the trim, so a name made only of them
        // counts as blank.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = ' ';
        }
    }
    const std::size_t first = name.find_first_not_of(' ');
    // A blank name or a player out of range leaves the old name in place.
    if (player < 0 || player >= kPlayers || first == std::string::npos) {
        return;
    }
    names_[static_cast<std::size_t>(player)] =
        name.substr(first, name.find_last_not_of(' ') + 1 - first);
}

// Keeps the rack typed at the present position and who moves first. Scores and the over flag start
// afresh.
void TableGame::restart(const Board& board) {
    const std::string rack = rackText();
    const int first = states_.front().toMove;
    moves_.clear();
    states_.assign(1, State{board, {}, first, false});
    racks_.assign(1, rack);
    position_ = 0;
}

bool TableGame::setFirst(int player) {
    if (!moves_.empty() || player < 0 || player >= kPlayers) {
        return false;
    }
    states_.front().toMove = player;
    return true;
}

const TableGame::State& TableGame::state(int step) const {
    // The step is clamped to the moves made, so a step out of range reads the start or the last
    // state.
    return states_[static_cast<std::size_t>(std::clamp(step, 0, static_cast<int>(moves_.size())))];
}

int TableGame::scoreAt(int step, int player) const {
    return state(step).scores[static_cast<std::size_t>(player)];
}

// The index is not clamped here: move must name an existing move.
int TableGame::totalAfter(int move) const {
    return scoreAt(move + 1, moves_[static_cast<std::size_t>(move)].player);
}

// For an end move, the difference is the settlement adjustment for that move's player.
int TableGame::points(int move) const {
    const int player = moves_[static_cast<std::size_t>(move)].player;
    return scoreAt(move + 1, player) - scoreAt(move, player);
}

void TableGame::setRackText(std::string utf8) {
    // Composed as the rack is read, so that an umlaut typed as a letter and a combining
    // diaeresis counts as the one tile.
    racks_[static_cast<std::size_t>(position_)] = composeUtf8(utf8);
}

bool TableGame::undo() {
    if (!canUndo()) {
        return false;
    }
    // The move stays in moves_ and can be redone until a new move calls truncateRedo.
    --position_;
    return true;
}

bool TableGame::redo() {
    if (!canRedo()) {
        return false;
    }
    ++position_;
    return true;
}

void TableGame::truncateRedo() {
    moves_.resize(static_cast<std::size_t>(position_));
    states_.resize(static_cast<std::size_t>(position_) + 1);
    racks_.resize(static_cast<std::size_t>(position_) + 1);
}

void TableGame::setKeptRacks(std::vector<std::string> racks) {
    // Padded with empty strings or cut back, so the racks again number one more than the moves.
    racks.resize(moves_.size() + 1);
    racks_ = std::move(racks);
}

void TableGame::setPosition(int position) {
    position_ = std::clamp(position, 0, static_cast<int>(moves_.size()));
}

// Every check runs against the state at position_ before anything changes. Only a move that passes
// all of them truncates the redo tail, so a refused move leaves undone moves intact.
std::string TableGame::push(TableMove move, std::string rackAfter) {
    const State& before = states_[static_cast<std::size_t>(position_)];
    if (before.over) {
        return "das Spiel ist schon zu Ende";
    }
    State after = before;
    const auto self = static_cast<std::size_t>(move.player);
    switch (move.kind) {
        case TableMove::Kind::Place: {
            // placementFault sorts the tiles and sets start and direction on move.play, which
            // scorePlay and afterPlay then rely on.
            if (std::string fault = placementFault(before.board, move.play); !fault.empty()) {
                return fault;
            }
            // Checked only when the rack before the move is known; otherwise any tiles are
            // accepted.
            if (move.rack && !contains(*move.rack, tilesLaid(move.play))) {
                return "die gelegten Steine sind nicht auf dem Bänkchen " + move.rack->text();
            }
            move.play.score = finder::scorePlay(before.board, move.play);
            after.board = finder::afterPlay(before.board, move.play);
            after.scores[self] += move.play.score;
            break;
        }
        case TableMove::Kind::Exchange:
            // When the tiles are given, their number overrides any count passed in.
            if (!move.exchanged.empty()) {
                move.exchangedCount = static_cast<int>(move.exchanged.size());
            }
            if (move.exchangedCount < 1 || move.exchangedCount > finder::kRackSize) {
                return "getauscht werden ein bis sieben Steine";
            }
            if (move.rack && !contains(*move.rack, move.exchanged)) {
                return "die getauschten Steine sind nicht auf dem Bänkchen " + move.rack->text();
            }
            break;
        case TableMove::Kind::Pass:
            break;
        case TableMove::Kind::End: {
            // The scores settle here; the record writes the adjustments again from the move.
            settleEnd(move.wentOut, move.left, after.scores, move.player);
            after.over = true;
            break;
        }
    }
    // The turn passes to the player after move.player, not after toMove, since an end move may be
    // credited to the player who went out.
    after.toMove = (move.player + 1) % kPlayers;
    truncateRedo();
    moves_.push_back(std::move(move));
    states_.push_back(after);
    racks_.push_back(std::move(rackAfter));
    ++position_;
    return {};
}

// For player 0 the typed rack is parsed. If it fails to parse, the move carries no rack and push
// checks no tiles. Player 1's moves leave the typed rack text as it is.
std::string TableGame::place(Play play, std::vector<std::string> unknown) {
    TableMove move;
    move.player = toMove();
    move.kind = TableMove::Kind::Place;
    move.play = std::move(play);
    move.unknown = std::move(unknown);
    std::string rackAfter = rackText();
    if (move.player == 0) {
        if (Rack::Parsed typed = Rack::parse(rackText()); typed.rack) {
            move.rack = typed.rack;
        }
        rackAfter = rackTextAfter(rackText(), move.play);
    }
    return push(std::move(move), std::move(rackAfter));
}

// The rack after is the typed rack less the tiles put back; the new tiles are not known yet. A
// tile missing from the rack is refused by contains in push.
std::string TableGame::exchange(std::vector<Tile> tiles) {
    TableMove move;
    move.player = toMove();
    move.kind = TableMove::Kind::Exchange;
    move.exchanged = std::move(tiles);
    std::string rackAfter = rackText();
    if (move.player == 0) {
        if (Rack::Parsed typed = Rack::parse(rackText()); typed.rack) {
            move.rack = typed.rack;
            Rack left = *typed.rack;
            for (const Tile tile : move.exchanged) {
                removeTile(left, tile);
            }
            rackAfter = left.text();
        }
    }
    return push(std::move(move), std::move(rackAfter));
}

// Only a count is known, so no rack check runs and the typed rack carries over unchanged.
std::string TableGame::exchange(int count) {
    TableMove move;
    move.player = toMove();
    move.kind = TableMove::Kind::Exchange;
    move.exchangedCount = count;
    return push(std::move(move), rackText());
}

std::string TableGame::pass() {
    TableMove move;
    move.player = toMove();
    move.kind = TableMove::Kind::Pass;
    if (move.player == 0) {
        if (Rack::Parsed typed = Rack::parse(rackText()); typed.rack) {
            move.rack = typed.rack;
        }
    }
    return push(std::move(move), rackText());
}

// An empty typed rack counts as an empty rack, but a non-empty one must parse.
std::string TableGame::end(std::optional<Rack> opponentLeft) {
    Rack own;
    if (!rackText().empty()) {
        Rack::Parsed typed = Rack::parse(rackText());
        if (!typed.rack) {
            return "Bänkchen: " + typed.error;
        }
        own = *typed.rack;
    }
    const Unseen left = unseen();
    std::optional<Rack> unseenRack;
    // The unseen tiles stand for player 1's rack only when there are at most seven of them and no
    // count is negative, that is, once the bag must be empty.
    if (left.total <= finder::kRackSize && left.blanks >= 0 &&
        std::all_of(left.letters.begin(), left.letters.end(), [](int n) { return n >= 0; })) {
        Rack rack;
        for (Letter letter = 0; letter < finder::kLetterCount; ++letter) {
            for (int i = 0; i < left.letters[letter]; ++i) {
                rack.add(letter);
            }
        }
        for (int i = 0; i < left.blanks; ++i) {
            rack.addBlank();
        }
        unseenRack = rack;
    }
    const TableMove* last =
        position_ > 0 ? &moves_[static_cast<std::size_t>(position_ - 1)] : nullptr;
    const bool lastPlaced = last != nullptr && last->kind == TableMove::Kind::Place;
    TableMove move;
    move.kind = TableMove::Kind::End;
    move.player = toMove();
    // Player 1 went out if it laid the last move, nothing is unseen and no rack of theirs was
    // given. Player 0 went out if it laid the last move, kept nothing and player 1's tiles are
    // known.
    if (lastPlaced && last->player == 1 && left.total == 0 && !opponentLeft) {
        move.wentOut = 1;
    } else if (lastPlaced && last->player == 0 && own.size() == 0 && (opponentLeft || unseenRack)) {
        move.wentOut = 0;
    }
    if (move.wentOut) {
        move.player = *move.wentOut;
    }
    move.left[0] = own;
    // Unless player 1 went out, its tiles are needed: the ones given first, else the unseen ones.
    if (move.wentOut != 1) {
        if (!opponentLeft && !unseenRack) {
            return "die Steine des Gegners sind nicht bekannt: im Beutel sind noch Steine";
        }
        move.left[1] = opponentLeft ? *opponentLeft : *unseenRack;
    }
    return push(std::move(move), rackText());
}

std::string TableGame::add(TableMove move) {
    // An end move may come from either player; any other move must be made by the player to move.
    if (move.kind != TableMove::Kind::End && move.player != toMove()) {
        return names_[static_cast<std::size_t>(move.player)] + " ist nicht am Zug";
    }
    return push(std::move(move), rackText());
}

}  // namespace legewort::game
