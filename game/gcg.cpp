/*
 * Writes and reads game records in GCG text. writeGcg and readGcg serve Game: the reader replays
 * each line through setRack and apply, and refuses the record with a German reason and its line
 * number as soon as a rack, move, score or total disagrees. writeTableGcg and readTableGcg serve
 * TableGame, whose records may lack racks, may give an exchange as a count and keep words not in
 * the list. They also carry #legewort- lines for a start position, the kept racks, the moves taken
 * back and who begins. Both readers check end lines against settleEnd's adjustments.
 */
#include "game/gcg.h"

#include <sstream>
#include <vector>

#include "finder/move_generator.h"
#include "wordlist/cp1252.h"
#include "wordlist/utf8.h"

namespace legewort::game {

using finder::Board;
using finder::Direction;
using finder::Position;

namespace {

// Moves by squares along the direction; by = -1 gives the square before.
Position step(Position p, Direction direction, int by = 1) {
    return direction == Direction::Across ? Position{p.row, p.column + by}
                                          : Position{p.row + by, p.column};
}

// Squares off the board count as empty, so the word checks at the edges need no separate bounds
// test.
bool occupied(const Board& board, Position p) {
    return Board::inside(p) && board.at(p).occupied;
}

// The main word as GCG writes it, read on the board after the play.
std::string wordText(const Board& before, const Board& after, const finder::Play& play) {
    // Walks from play.start while the board after the play has a tile, so the text runs to the
    // word's last letter. Squares filled before the play become "." and new tiles become their
    // letter with the blank flag. Example: O already on 8I, with S and E laid on 8H and 8J, gives
    // "S.E".
    std::string text;
    for (Position p = play.start; occupied(after, p); p = step(p, play.direction)) {
        if (before.at(p).occupied) {
            text += ".";
        } else {
            text += finder::utf8OfLetter(after.at(p).letter, after.at(p).blank);
        }
    }
    return text;
}

std::string tilesText(const std::vector<Tile>& tiles) {
    std::string text;
    for (const Tile tile : tiles) {
        text += tile == kBlank ? "?" : finder::utf8OfLetter(tile);
    }
    return text;
}

// Zero shows as "+0", so every score field carries a sign.
std::string signedNumber(int n) {
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(std::string_view text) {
    // An invalid byte gives an empty entry and moves the text on by one byte, so the loop always
    // advances; tileChar cannot read the empty entry as a tile.
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::string_view first = utf8Prefix(text, 1);
        out.emplace_back(first);
        text.remove_prefix(first.empty() ? 1 : first.size());
    }
    return out;
}

// A letter read from one character; lower marks lower case, which GCG uses for a blank.
struct TileChar {
    finder::Letter letter = 0;
    bool lower = false;
};
std::optional<TileChar> tileChar(const std::string& character) {
    // Only a character that becomes a single CP1252 byte can be a tile. The upper-case lookup runs
    // first, so a character found only by the any-case lookup counts as lower case.
    const auto byte = utf8ToCp1252(character);
    if (!byte || byte->size() != 1) {
        return std::nullopt;
    }
    if (const auto upper = finder::letterOfCp1252((*byte)[0])) {
        return TileChar{*upper, false};
    }
    if (const auto lower = finder::letterOfCp1252AnyCase((*byte)[0])) {
        return TileChar{*lower, true};
    }
    return std::nullopt;
}

std::optional<std::vector<Tile>> parseTiles(std::string_view text) {
    // An empty text gives an empty list. Lower case is refused, because racks, exchanges and end
    // lines name blanks as "?".
    std::vector<Tile> tiles;
    for (const std::string& character : characters(text)) {
        if (character == "?") {
            tiles.push_back(kBlank);
            continue;
        }
        const auto tile = tileChar(character);
        if (!tile || tile->lower) {
            return std::nullopt;
        }
        tiles.push_back(tile->letter);
    }
    return tiles;
}

std::optional<int> parseInt(std::string_view text) {
    // Accepts an optional sign and one to six digits, so the value stays within ±999999 and cannot
    // overflow an int; a sign alone is refused.
    if (text.empty()) {
        return std::nullopt;
    }
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// "8H" across, "H8" down.
std::optional<std::pair<Position, Direction>> parseCoordinate(std::string_view text) {
    // Two or three characters: a one- or two-digit row and a column letter from A to O, with a
    // leading digit meaning across. Example: "12C" gives row 11, column 2, across; "C12" gives the
    // same square, down.
    if (text.size() < 2 || text.size() > 3) {
        return std::nullopt;
    }
    const bool across = text.front() >= '0' && text.front() <= '9';
    const char columnChar = across ? text.back() : text.front();
    const std::string_view rowText = across ? text.substr(0, text.size() - 1) : text.substr(1);
    const auto row = parseInt(rowText);
    // parseInt accepts a sign, which a row must not have; rows run from 1 to kBoardSize.
    if (!row || rowText.front() == '+' || rowText.front() == '-' || columnChar < 'A' ||
        columnChar > 'O' || *row < 1 || *row > finder::kBoardSize) {
        return std::nullopt;
    }
    return std::pair(Position{*row - 1, columnChar - 'A'},
                     across ? Direction::Across : Direction::Down);
}

std::vector<std::string> fields(const std::string& line) {
    // Splits at whitespace, so runs of spaces give no empty fields.
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string field; in >> field;) {
        out.push_back(field);
    }
    return out;
}

// Why a header line both records share cannot be read; empty when it can (or is another line).
std::string headerFault(const std::vector<std::string>& f) {
    // Callers pass only lines that start with "#", so f[0] exists; header lines other than these
    // two pass unchecked.
    if (f[0] == "#character-encoding" && (f.size() != 2 || f[1] != "UTF-8")) {
        return "nur die Zeichenkodierung UTF-8 wird gelesen";
    }
    if ((f[0] == "#player1" || f[0] == "#player2") && f.size() < 2) {
        return "der Spieler hat keinen Namen";
    }
    return {};
}

// The full name after the nick of a "#player1 NICK Full Name" line; empty when none follows.
std::string nameAfterNick(const std::string& line, const std::vector<std::string>& f) {
    // Looks for the nick after the tag, then skips spaces; the rest of the line, inner spaces
    // kept, is the name. Example: "#player1 x1  Two Words" gives "Two Words". This needs f.size()
    // >= 2, which headerFault ensures for player lines.
    const std::size_t nameAt = line.find(f[1], f[0].size()) + f[1].size();
    const std::size_t nameStart = line.find_first_not_of(' ', nameAt);
    return nameStart == std::string::npos ? std::string() : line.substr(nameStart);
}

// A placement as GCG writes it ("8H" and "SO.E", "." for a tile already there, lower case for a
// blank), read against the board; the German reason when it cannot lie there.
struct ReadPlacement {
    // Either play is set and error is empty, or the reverse.
    std::optional<finder::Play> play;
    std::string error;
};

ReadPlacement readPlacement(const Board& board, const std::string& square,
                            const std::string& word) {
    const auto fail = [](std::string why) { return ReadPlacement{std::nullopt, std::move(why)}; };
    const auto at = parseCoordinate(square);
    if (!at) {
        return fail("„" + square + "“ ist kein Feld (8H quer, H8 senkrecht)");
    }
    const auto [first, direction] = *at;
    // A tile just before the start would make the word longer than written, so the start must
    // follow an empty square or the edge.
    if (occupied(board, step(first, direction, -1))) {
        return fail("vor dem Wort liegt schon ein Stein");
    }
    finder::Play play{first, direction, {}, 0};
    Position p = first;
    for (const std::string& character : characters(word)) {
        if (!Board::inside(p)) {
            return fail("das Wort reicht über den Rand");
        }
        // A "." must stand on a tile already there and a letter on an empty square, so the written
        // word matches the board square by square.
        if (character == ".") {
            if (!board.at(p).occupied) {
                return fail("„.“ auf " + finder::coordinate(p, direction) +
                            ", doch dort liegt kein Stein");
            }
        } else {
            const auto tile = tileChar(character);
            if (!tile) {
                return fail("„" + character + "“ ist kein Stein des deutschen Spiels");
            }
            if (board.at(p).occupied) {
                return fail(finder::coordinate(p, direction) +
                            " ist besetzt; ein Stein, der schon liegt, heißt „.“");
            }
            // Lower case marks a blank: the tile is laid with its letter and the blank flag set.
            play.tiles.push_back({p, tile->letter, tile->lower});
        }
        p = step(p, direction);
    }
    // The square after the last character must be empty too, or the main word would run on.
    if (occupied(board, p)) {
        return fail("nach dem Wort liegt noch ein Stein");
    }
    return {std::move(play), {}};
}

}  // namespace

std::string writeGcg(const Game& game, const std::array<std::string, kPlayers>& nicks,
                     const std::array<std::string, kPlayers>& names) {
    // The board is rebuilt turn by turn from empty, because the word text needs the board before
    // and after each placement.
    std::string text = "#character-encoding UTF-8\n";
    for (int player = 0; player < kPlayers; ++player) {
        // An empty full name is replaced by the nick.
        text += "#player" + std::to_string(player + 1) + " " + nicks[player] + " " +
                (names[player].empty() ? nicks[player] : names[player]) + "\n";
    }
    Board board;
    for (const Turn& turn : game.history()) {
        // Each turn line gives the rack before the move, the move, its signed score and the total
        // after it.
        text += ">" + nicks[turn.player] + ": " + turn.rack.text() + " ";
        switch (turn.move.kind) {
            case Move::Kind::Place: {
                const Board after = finder::afterPlay(board, turn.move.play);
                text += finder::coordinate(turn.move.play.start, turn.move.play.direction) + " " +
                        wordText(board, after, turn.move.play);
                board = after;
                break;
            }
            case Move::Kind::Exchange:
                text += "-" + tilesText(turn.move.exchanged);
                break;
            case Move::Kind::Pass:
                // A pass is a lone "-"; an exchange is "-" followed by the tiles put back.
                text += "-";
                break;
        }
        text += " " + signedNumber(turn.move.score()) + " " + std::to_string(turn.total) + "\n";
    }
    for (const EndAdjustment& end : game.endAdjustments()) {
        // End lines follow the turns, one per adjustment, with the counted tiles in brackets.
        text += ">" + nicks[end.player] + ": (" + end.rack.text() + ") " +
                signedNumber(end.points) + " " + std::to_string(end.total) + "\n";
    }
    return text;
}

GcgReplay readGcg(std::string_view text, const finder::Lexicon& lexicon) {
    GcgReplay replay;
    // Seeded with 0. Before each move, setRack replaces the mover's dealt rack with the one its
    // line gives.
    Game game(0);
    std::size_t endsRead = 0;
    int number = 0;
    // Records the reason and the line, drops the game and returns the replay, so a refused record
    // carries no game.
    const auto fail = [&](std::string reason) {
        replay.error = "Zeile " + std::to_string(number) + ": " + std::move(reason);
        replay.line = number;
        replay.game.reset();
        return replay;
    };
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Lines ending in CR LF are read like LF lines.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        // Header lines other than the encoding and the two players are skipped.
        if (line.starts_with("#")) {
            const std::vector<std::string> f = fields(line);
            if (const std::string fault = headerFault(f); !fault.empty()) {
                return fail(fault);
            }
            if (f[0] == "#player1" || f[0] == "#player2") {
                const std::size_t player = f[0] == "#player1" ? 0 : 1;
                replay.nicks[player] = f[1];
                replay.names[player] = nameAfterNick(line, f);
            }
            continue;
        }
        if (!line.starts_with(">")) {
            return fail("unbekannte Zeile");
        }
        // The nick is everything between ">" and the first ": ".
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) {
            return fail("nach dem Spieler fehlt „: “");
        }
        const std::string nick = line.substr(1, colon - 1);
        int player = -1;
        // When both players share a nick, the later seat wins.
        for (int p = 0; p < kPlayers; ++p) {
            if (replay.nicks[p] == nick) {
                player = p;
            }
        }
        if (player < 0) {
            return fail("unbekannter Spieler „" + nick + "“");
        }
        const std::vector<std::string> f = fields(line.substr(colon + 2));
        if (f.size() < 3) {
            return fail("zu wenige Angaben");
        }
        // Whatever the move, the last two fields are the points and the total.
        const auto total = parseInt(f.back());
        const auto points = parseInt(f[f.size() - 2]);
        if (!total || !points) {
            return fail("Punkte oder Summe sind keine Zahl");
        }
        // An end line: (RACK) +N or -N.
        if (f[0].starts_with("(")) {
            // End lines are matched in order against the adjustments finish made, so the game must
            // already be over.
            if (!game.over()) {
                return fail("das Spiel ist hier noch nicht zu Ende");
            }
            if (f.size() != 3 || !f[0].ends_with(")")) {
                return fail("die Schlusszeile heißt (STEINE) +N SUMME oder (STEINE) -N SUMME");
            }
            // The tiles inside the brackets; "()" gives an empty rack.
            const auto tiles = parseTiles(std::string_view(f[0]).substr(1, f[0].size() - 2));
            if (!tiles) {
                return fail("„" + f[0] + "“ sind keine Steine");
            }
            finder::Rack rack;
            for (const Tile tile : *tiles) {
                addTile(rack, tile);
            }
            const auto& ends = game.endAdjustments();
            if (endsRead >= ends.size()) {
                return fail("eine Schlusszeile zu viel");
            }
            const EndAdjustment& end = ends[endsRead++];
            if (end.player != player) {
                return fail("diese Schlusszeile gehört " + replay.nicks[end.player]);
            }
            if (rack != end.rack) {
                return fail("übrig sind " + end.rack.text() + ", nicht " + rack.text());
            }
            if (*points != end.points) {
                return fail("die Steine zählen " + signedNumber(end.points) + ", nicht " +
                            signedNumber(*points));
            }
            if (*total != end.total) {
                return fail("die Summe ist " + std::to_string(end.total) + ", nicht " +
                            std::to_string(*total));
            }
            continue;
        }
        if (game.over()) {
            return fail("das Spiel ist schon zu Ende");
        }
        if (player != game.toMove()) {
            return fail(nick + " ist nicht am Zug");
        }
        const auto rackTiles = parseTiles(f[0]);
        // A rack must hold one to seven tiles, with blanks as "?".
        if (!rackTiles || rackTiles->empty() || rackTiles->size() > finder::kRackSize) {
            return fail("„" + f[0] + "“ ist kein Bänkchen (bis zu 7 Steine, ? ein Blanko)");
        }
        finder::Rack rack;
        for (const Tile tile : *rackTiles) {
            addTile(rack, tile);
        }
        // The line's rack is put on the player before the move, so the move is checked against the
        // tiles the record names.
        if (std::string error = game.setRack(player, rack); !error.empty()) {
            return fail(error);
        }
        Move move;
        // Four fields mean rack, "-" or "-TILES", points and total; five mean rack, square, word,
        // points and total.
        if (f.size() == 4 && f[1] == "-") {
            move = Move::pass();
        } else if (f.size() == 4 && f[1].starts_with("-")) {
            const auto tiles = parseTiles(std::string_view(f[1]).substr(1));
            if (!tiles) {
                return fail("„" + f[1].substr(1) + "“ sind keine Steine");
            }
            move = Move::exchange(*tiles);
        } else if (f.size() == 5) {
            const Board& board = game.board();
            ReadPlacement read = readPlacement(board, f[1], f[2]);
            if (!read.play) {
                return fail(read.error);
            }
            finder::Play play = std::move(*read.play);
            finder::Rack left = rack;
            // Each laid tile must come from the rack, and a blank must come from a "?".
            for (const finder::LaidTile& placed : play.tiles) {
                if (!removeTile(left, placed.blank ? kBlank : placed.letter)) {
                    return fail("„" + finder::utf8OfLetter(placed.letter, placed.blank) +
                                "“ ist nicht auf dem Bänkchen " + rack.text());
                }
            }
            if (play.tiles.empty()) {
                return fail("der Zug legt keinen Stein");
            }
            // Words are checked before isLegalPlacement so that a word missing from the list is
            // reported by name; the move generator then catches a play that is not in one line or
            // not connected.
            for (const finder::Word& word : finder::wordsFormed(board, play)) {
                if (!lexicon.contains(word.letters)) {
                    return fail("„" + word.text() + "“ steht nicht in der Wortliste");
                }
            }
            if (!isLegalPlacement(lexicon, board, rack, play)) {
                return fail("der Zug liegt nicht zusammenhängend an den Steinen des Bretts");
            }
            move = Move::place(std::move(play));
        } else {
            return fail("unbekannter Zug");
        }
        // apply sets the placement's score; the record's points and total must then agree with it.
        if (std::string error = game.apply(std::move(move)); !error.empty()) {
            return fail(error);
        }
        const Turn& done = game.history().back();
        if (*points != done.move.score()) {
            return fail("der Zug zählt " + signedNumber(done.move.score()) + ", nicht " +
                        signedNumber(*points));
        }
        if (*total != done.total) {
            return fail("die Summe ist " + std::to_string(done.total) + ", nicht " +
                        std::to_string(*total));
        }
    }
    // A finished game needs all its end lines, and the reported line is the one after the last. A
    // record that stops before the end is accepted with the game still running.
    if (game.over() && endsRead < game.endAdjustments().size()) {
        ++number;
        return fail("die Schlusszeilen fehlen");
    }
    // The replay holds a game only when every line was read.
    replay.game = std::move(game);
    return replay;
}

namespace {

std::string nickOf(const std::string& name) {
    // Spaces and control characters become "_" so that the nick stays one field; an empty name
    // gives "_". Example: "Two Words" becomes "Two_Words".
    std::string nick = name;
    for (char& c : nick) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            c = '_';
        }
    }
    return nick.empty() ? "_" : nick;
}

// Extra header lines: the start position row by row, a kept rack by position number, the number of
// moves taken back, and which player (1 or 2) begins.
constexpr std::string_view kStartPragma = "#legewort-start ";
constexpr std::string_view kRackPragma = "#legewort-bank ";
constexpr std::string_view kUndonePragma = "#legewort-zurueck ";
constexpr std::string_view kFirstPragma = "#legewort-beginnt ";

}  // namespace

std::string writeTableGcg(const TableGame& game, bool kept) {
    // With kept, every move is written along with the racks kept and the count taken back, so a
    // reader can restore the same position; without it, the record stops at the current position
    // and later moves are left out.
    std::array<std::string, kPlayers> nicks;
    std::string text = "#character-encoding UTF-8\n";
    for (int player = 0; player < kPlayers; ++player) {
        const std::string& name = game.names()[static_cast<std::size_t>(player)];
        std::string nick = nickOf(name);
        if (player > 0 && nick == nicks[0]) {
            nick += "-2";  // two players of one name are told apart by their nicks
        }
        text += "#player" + std::to_string(player + 1) + " " + nick + " " + name + "\n";
        nicks[static_cast<std::size_t>(player)] = std::move(nick);
    }
    if (!game.startBoard().empty()) {
        // The board text has one row per line, and each row becomes its own start line.
        const std::string board = game.startBoard().text();
        std::istringstream rows(board);
        for (std::string row; std::getline(rows, row);) {
            text += std::string(kStartPragma) + row + "\n";
        }
    }
    const int last = kept ? static_cast<int>(game.moves().size()) : game.position();
    if (kept) {
        const auto& racks = game.keptRacks();
        // One rack per position from 0 to last, position i being the one after i moves.
        for (std::size_t i = 0; i < racks.size() && i <= static_cast<std::size_t>(last); ++i) {
            // Every one, the empty ones too: a record without them has its racks worked out.
            text += std::string(kRackPragma) + std::to_string(i) + " " + racks[i] + "\n";
        }
        // Moves after the current position are written but counted back.
        if (game.position() < last) {
            text += std::string(kUndonePragma) + std::to_string(last - game.position()) + "\n";
        }
        if (game.moves().empty() && game.toMove() != 0) {
            // Who begins shows in the first move; before it, only here.
            text += std::string(kFirstPragma) + std::to_string(game.toMove() + 1) + "\n";
        }
    }
    for (int i = 0; i < last; ++i) {
        const TableMove& move = game.moves()[static_cast<std::size_t>(i)];
        const Board& board = game.boardAt(i);
        const std::string& nick = nicks[static_cast<std::size_t>(move.player)];
        // An end move is written as the settleEnd lines worked out from the scores scoreAt gives
        // at that index, one line per adjustment.
        if (move.kind == TableMove::Kind::End) {
            std::array<int, kPlayers> scores{game.scoreAt(i, 0), game.scoreAt(i, 1)};
            for (const EndAdjustment& end :
                 settleEnd(move.wentOut, move.left, scores, move.player)) {
                text += ">" + nicks[static_cast<std::size_t>(end.player)] + ": (" +
                        end.rack.text() + ") " + signedNumber(end.points) + " " +
                        std::to_string(end.total) + "\n";
            }
            continue;
        }
        // The rack is written only when it is known.
        text += ">" + nick + ": " + (move.rack ? move.rack->text() + " " : "");
        switch (move.kind) {
            case TableMove::Kind::Place:
                text += finder::coordinate(move.play.start, move.play.direction) + " " +
                        wordText(board, game.boardAt(i + 1), move.play);
                break;
            case TableMove::Kind::Exchange:
                // An exchange with unknown tiles is written as their count, "-3" for three tiles.
                text += "-" + (move.exchanged.empty() ? std::to_string(move.exchangedCount)
                                                      : tilesText(move.exchanged));
                break;
            default:
                text += "-";
                break;
        }
        text +=
            " " + signedNumber(game.points(i)) + " " + std::to_string(game.totalAfter(i)) + "\n";
    }
    return text;
}

TableReplay readTableGcg(std::string_view text, const finder::Lexicon& lexicon) {
    // Nothing is dealt from a bag here. Racks are optional and checked only against the tiles not
    // yet on the board, words not in the list are kept with the move, and end lines are collected
    // and checked after the last move line. fail may point at an earlier line than the current
    // one, for the start position and the end lines.
    TableReplay replay;
    TableGame game;
    std::array<std::string, kPlayers> nicks;
    std::string startRows;
    int startLine = 0;
    bool started = false;  // the first move line was read
    std::vector<std::string> racks;
    int undone = 0;
    int first = 0;
    struct EndLine {
        int player = 0;
        finder::Rack rack;
        int points = 0;
        int total = 0;
        int line = 0;
    };
    std::vector<EndLine> ends;
    int number = 0;
    const auto fail = [&](std::string reason, int at = 0) {
        replay.line = at != 0 ? at : number;
        replay.error = "Zeile " + std::to_string(replay.line) + ": " + std::move(reason);
        replay.game.reset();
        return replay;
    };
    // Runs once, at the first move line or at the end of the text: the start lines gathered so far
    // become the board the game restarts from.
    const auto start = [&]() -> std::string {
        if (started) {
            return {};
        }
        started = true;
        if (!startRows.empty()) {
            Board::Parsed parsed = Board::parse(startRows);
            if (!parsed.board) {
                return "die Stellung vor dem ersten Zug ist falsch: " + parsed.error;
            }
            game.restart(*parsed.board);
        }
        return {};
    };
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line.starts_with("#")) {
            const std::vector<std::string> f = fields(line);
            if (const std::string fault = headerFault(f); !fault.empty()) {
                return fail(fault);
            }
            if (f[0] == "#player1" || f[0] == "#player2") {
                const int player = f[0] == "#player1" ? 0 : 1;
                nicks[static_cast<std::size_t>(player)] = f[1];
                const std::string name = nameAfterNick(line, f);
                game.setName(player, name.empty() ? f[1] : name);
            } else if (line.starts_with(kStartPragma) && !started) {
                // Start rows are gathered only until the first move; startLine keeps the first of
                // them for errors.
                startRows += line.substr(kStartPragma.size()) + "\n";
                startLine = startLine == 0 ? number : startLine;
            } else if (line.starts_with(kRackPragma)) {
                const std::string rest = line.substr(kRackPragma.size());
                const std::size_t space = rest.find(' ');
                const auto at = parseInt(rest.substr(0, space));
                // The position number must be 0 to 1000, which bounds the resize below.
                if (!at || *at < 0 || *at > 1000 || space == std::string::npos) {
                    return fail("die Zeile heißt #legewort-bank N BÄNKCHEN");
                }
                racks.resize(std::max(racks.size(), static_cast<std::size_t>(*at) + 1));
                racks[static_cast<std::size_t>(*at)] = rest.substr(space + 1);
            } else if (line.starts_with(kFirstPragma)) {
                // Any value other than "2" means the first player.
                first = line.substr(kFirstPragma.size()) == "2" ? 1 : 0;
            } else if (line.starts_with(kUndonePragma)) {
                const auto n = parseInt(line.substr(kUndonePragma.size()));
                if (!n || *n < 0) {
                    return fail("die Zeile heißt #legewort-zurueck N");
                }
                undone = *n;
            }
            continue;
        }
        if (!line.starts_with(">")) {
            return fail("unbekannte Zeile");
        }
        if (std::string error = start(); !error.empty()) {
            return fail(error, startLine);
        }
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) {
            return fail("nach dem Spieler fehlt „: “");
        }
        const std::string nick = line.substr(1, colon - 1);
        int player = -1;
        for (int p = 0; p < kPlayers; ++p) {
            if (nicks[static_cast<std::size_t>(p)] == nick) {
                player = p;
            }
        }
        if (player < 0) {
            return fail("unbekannter Spieler „" + nick + "“");
        }
        std::vector<std::string> f = fields(line.substr(colon + 2));
        if (f.size() < 3) {
            return fail("zu wenige Angaben");
        }
        const auto total = parseInt(f.back());
        const auto points = parseInt(f[f.size() - 2]);
        if (!total || !points) {
            return fail("Punkte oder Summe sind keine Zahl");
        }
        if (f[0].starts_with("(")) {
            if (f.size() != 3 || !f[0].ends_with(")")) {
                return fail("die Schlusszeile heißt (STEINE) +N SUMME oder (STEINE) -N SUMME");
            }
            const auto tiles = parseTiles(std::string_view(f[0]).substr(1, f[0].size() - 2));
            if (!tiles) {
                return fail("„" + f[0] + "“ sind keine Steine");
            }
            // End lines are only collected here, with their line numbers, because the end move can
            // be built only when all of them are read.
            EndLine end{player, {}, *points, *total, number};
            for (const Tile tile : *tiles) {
                addTile(end.rack, tile);
            }
            ends.push_back(end);
            continue;
        }
        // A move after an end line, or after the game is over, is refused.
        if (!ends.empty() || game.over()) {
            return fail("das Spiel ist schon zu Ende");
        }
        if (player != game.toMove()) {
            // At the start, the first move line decides who begins; later, turns must alternate.
            if (game.position() == 0) {
                game.setFirst(player);
            } else {
                return fail(nick + " ist nicht am Zug");
            }
        }
        TableMove move;
        move.player = player;
        // The rack is there unless the move comes first: a coordinate, or `-` for a pass or an
        // exchange. A rack holds no digit and never starts with `-`.
        if (!f[0].starts_with("-") && !parseCoordinate(f[0])) {
            const auto rackTiles = parseTiles(f[0]);
            if (!rackTiles || rackTiles->empty() || rackTiles->size() > finder::kRackSize) {
                return fail("„" + f[0] + "“ ist kein Bänkchen (bis zu 7 Steine, ? ein Blanko)");
            }
            finder::Rack rack;
            for (const Tile tile : *rackTiles) {
                addTile(rack, tile);
            }
            // Each letter, and the blanks, of the rack must not outnumber those unseenOf leaves on
            // this board.
            const Unseen left = unseenOf(game.board(), "");
            for (finder::Letter letter = 0; letter < finder::kLetterCount; ++letter) {
                if (rack.count(letter) > left.letters[letter]) {
                    return fail("„" + finder::utf8OfLetter(letter) +
                                "“ ist so oft nicht mehr im Spiel");
                }
            }
            if (rack.blanks() > left.blanks) {
                return fail("„?“ ist so oft nicht mehr im Spiel");
            }
            move.rack = rack;
            // With the rack removed, the fields line up as for a move without one: the move, then
            // points and total.
            f.erase(f.begin());
        }
        if (f.size() == 3 && f[0] == "-") {
            move.kind = TableMove::Kind::Pass;
        } else if (f.size() == 3 && f[0].starts_with("-")) {
            move.kind = TableMove::Kind::Exchange;
            const std::string what = f[0].substr(1);
            // A number counts exchanged tiles that are unknown. A leading "+" is refused as a
            // count, so "-+3" is read as tiles and refused.
            if (const auto count = parseInt(what); count && what.front() != '+') {
                move.exchangedCount = *count;
            } else if (const auto tiles = parseTiles(what)) {
                move.exchanged = *tiles;
            } else {
                return fail("„" + what + "“ sind keine Steine");
            }
        } else if (f.size() == 4) {
            move.kind = TableMove::Kind::Place;
            const Board& board = game.board();
            ReadPlacement read = readPlacement(board, f[0], f[1]);
            if (!read.play) {
                return fail(read.error);
            }
            finder::Play play = std::move(*read.play);
            // Words missing from the list are recorded with the move instead of refused.
            move.unknown = unknownWords(lexicon, board, play);
            move.play = std::move(play);
        } else {
            return fail("unbekannter Zug");
        }
        if (std::string error = game.add(std::move(move)); !error.empty()) {
            return fail(error);
        }
        // done is the index of the move just added; its points and total must agree with the
        // record.
        const int done = game.position() - 1;
        if (*points != game.points(done)) {
            return fail("der Zug zählt " + signedNumber(game.points(done)) + ", nicht " +
                        signedNumber(*points));
        }
        if (*total != game.totalAfter(done)) {
            return fail("die Summe ist " + std::to_string(game.totalAfter(done)) + ", nicht " +
                        std::to_string(*total));
        }
    }
    // Errors after the loop point at the line after the last; start runs here too for a record
    // with no move line.
    ++number;
    if (std::string error = start(); !error.empty()) {
        return fail(error, startLine);
    }
    if (!ends.empty()) {
        TableMove move;
        move.kind = TableMove::Kind::End;
        move.player = ends.front().player;
        // The first end line decides who went out. A gain, or zero with a single line and tiles
        // left, means its player went out and the tiles are the opponent's; otherwise the line is
        // that player's own loss. Example: "(EN) +2" on player 1's line means player 1 went out
        // while player 0 held E and N.
        if (ends.front().points > 0 ||
            (ends.front().points == 0 && ends.size() == 1 && ends.front().rack.size() > 0)) {
            move.wentOut = ends.front().player;
            move.left[static_cast<std::size_t>(1 - ends.front().player)] = ends.front().rack;
        } else {
            move.left[static_cast<std::size_t>(ends.front().player)] = ends.front().rack;
        }
        // Later lines give the remaining players' own racks.
        for (std::size_t i = 1; i < ends.size(); ++i) {
            move.left[static_cast<std::size_t>(ends[i].player)] = ends[i].rack;
        }
        // Expected lines come from settleEnd on the scores before the end. Each read line must
        // match in player, points and total, and a mismatch is reported at that line.
        std::array<int, kPlayers> scores{game.score(0), game.score(1)};
        const std::vector<EndAdjustment> expected =
            settleEnd(move.wentOut, move.left, scores, move.player);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const EndLine& end = ends[i];
            if (i >= expected.size()) {
                return fail("eine Schlusszeile zu viel", end.line);
            }
            if (expected[i].player != end.player) {
                return fail("diese Schlusszeile gehört " + nicks[expected[i].player], end.line);
            }
            if (end.points != expected[i].points) {
                return fail("die Steine zählen " + signedNumber(expected[i].points) + ", nicht " +
                                signedNumber(end.points),
                            end.line);
            }
            if (end.total != expected[i].total) {
                return fail("die Summe ist " + std::to_string(expected[i].total) + ", nicht " +
                                std::to_string(end.total),
                            end.line);
            }
        }
        if (std::string error = game.add(std::move(move)); !error.empty()) {
            return fail(error, ends.front().line);
        }
    }
    if (racks.empty()) {
        // A record from elsewhere: player 0's rack after each move is what the known rack kept.
        racks.resize(game.moves().size() + 1);
        for (std::size_t i = 0; i < game.moves().size(); ++i) {
            const TableMove& move = game.moves()[i];
            racks[i + 1] = racks[i];
            // Moves of player 1, moves without a rack and the end move keep the previous rack.
            if (move.player != 0 || !move.rack || move.kind == TableMove::Kind::End) {
                continue;
            }
            finder::Rack left = *move.rack;
            for (const finder::LaidTile& tile : move.play.tiles) {
                removeTile(left, tile.blank ? kBlank : tile.letter);
            }
            // An exchange given only as a count removes nothing here.
            for (const Tile tile : move.exchanged) {
                removeTile(left, tile);
            }
            racks[i + 1] = left.text();
        }
    }
    // The #legewort-beginnt line counts only when there are no moves; otherwise the first move
    // line has already set who begins.
    if (game.moves().empty()) {
        game.setFirst(first);
    }
    game.setKeptRacks(std::move(racks));
    // Moves taken back stay in the game; only the position goes back by their count.
    game.setPosition(game.position() - undone);
    replay.game = std::move(game);
    return replay;
}

}  // namespace legewort::game
