// A game at the table: both players' moves with scores and the unseen tiles, the typed play
// checked, undo and redo across exchanges and the end, the GCG record read back, and the cost of
// each move.

#include <gtest/gtest.h>

#include "finder/move_generator.h"
#include "game/analysis.h"
#include "game/gcg.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace game;
using finder::Board;
using finder::Direction;
using finder::Play;
using finder::Position;

const finder::Lexicon& smallLexicon() {
    static const finder::Lexicon lexicon =
        test::lexiconOf({"RATEN", "NASE", "ERZ", "ES", "ER", "SE", "TEE", "RASTEN"});
    return lexicon;
}

finder::Letter L(char c) {
    return static_cast<finder::Letter>(c - 'A');
}

// Tiles typed on the board from a square in a direction; `.` skips a square already taken.
Play typed(Position at, Direction direction, const std::string& word) {
    Play play;
    play.direction = direction;
    for (const char c : word) {
        if (c != '.') {
            const bool blank = c >= 'a' && c <= 'z';
            play.tiles.push_back({at, L(blank ? static_cast<char>(c - 'a' + 'A') : c), blank});
        }
        at = direction == Direction::Across ? Position{at.row, at.column + 1}
                                            : Position{at.row + 1, at.column};
    }
    return play;
}

// RATEN across through the centre from D8 by me (12), NASE down from H8 by the opponent (4).
TableGame openedGame() {
    TableGame game;
    game.setRackText("RATENSE");
    EXPECT_EQ(game.place(typed({7, 3}, Direction::Across, "RATEN")), "");
    EXPECT_EQ(game.place(typed({8, 7}, Direction::Down, "ASE")), "");
    return game;
}

TEST(TableGame, ScoresBothPlayersAndCountsTheUnseenTiles) {
    TableGame game = openedGame();
    EXPECT_EQ(game.names()[0], "Ich");
    EXPECT_EQ(game.names()[1], "Gegner");
    EXPECT_EQ(game.score(0), 12);
    EXPECT_EQ(game.score(1), 4);
    EXPECT_EQ(game.toMove(), 0);
    // My rack before the move is known, the opponent's not; mine keeps what was not laid.
    ASSERT_TRUE(game.moves()[0].rack.has_value());
    EXPECT_EQ(game.moves()[0].rack->text(), "AEENRST");
    EXPECT_FALSE(game.moves()[1].rack.has_value());
    EXPECT_EQ(game.rackText(), "SE");
    // 102 tiles less 8 on the board less my 2: the N laid by me is counted once.
    Unseen unseen = game.unseen();
    EXPECT_EQ(unseen.total, 92);
    EXPECT_EQ(unseen.letters[L('N')], finder::tilesInSet(L('N')) - 1);
    EXPECT_EQ(unseen.letters[L('S')], finder::tilesInSet(L('S')) - 2);
    // Typing the new rack moves the count; the position before keeps its own rack.
    game.setRackText("SEEIL?Z");
    EXPECT_EQ(game.unseen().total, 87);
    EXPECT_EQ(game.unseen().blanks, 1);
    game.undo();
    EXPECT_EQ(game.rackText(), "SE");
    game.redo();
    EXPECT_EQ(game.rackText(), "SEEIL?Z");
}

TEST(TableGame, ChecksATypedPlayAndNamesUnknownWords) {
    Board board;
    Play first = typed({7, 3}, Direction::Across, "RATEN");
    ASSERT_EQ(placementFault(board, first), "");
    board = finder::afterPlay(board, first);
    struct Case {
        const char* name;
        Play play;
        const char* fault;  // part of it; empty: a play
    };
    const Case cases[] = {
        {"down from the N", typed({8, 7}, Direction::Down, "ASE"), ""},
        {"two lines", Play{{}, {}, {{{8, 7}, L('A'), false}, {{9, 8}, L('S'), false}}, 0},
         "nicht in einer Reihe"},
        {"a gap", typed({8, 7}, Direction::Down, "A.E"), "Lücke"},
        {"far from the tiles", typed({0, 0}, Direction::Across, "ES"), "berührt keinen Stein"},
        {"on a tile", typed({7, 7}, Direction::Down, "NA"), "besetzt"},
        {"none", Play{}, "kein neuer Stein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play = c.play;
        const std::string fault = placementFault(board, play);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        }
    }
    Play offCentre = typed({0, 0}, Direction::Across, "ES");
    EXPECT_NE(placementFault(Board(), offCentre).find("Mittelfeld"), std::string::npos);
    Play single = typed({7, 7}, Direction::Across, "E");
    EXPECT_NE(placementFault(Board(), single).find("zwei Steine"), std::string::npos);

    // NASE with a blank as E is in the list, NASEN is not; the cross word is named too.
    const Play known = typed({8, 7}, Direction::Down, "ASe");
    EXPECT_TRUE(unknownWords(smallLexicon(), board, known).empty());
    Play unknown = typed({8, 7}, Direction::Down, "ASEN");
    ASSERT_EQ(placementFault(board, unknown), "");
    EXPECT_EQ(unknownWords(smallLexicon(), board, unknown), std::vector<std::string>{"NASEN"});
    // Laid without a challenge, it is scored all the same.
    TableGame game = openedGame();
    game.undo();
    EXPECT_EQ(game.place(unknown, unknownWords(smallLexicon(), board, unknown)), "");
    EXPECT_EQ(game.score(1), 6);  // the second N on the double letter of H12
    EXPECT_EQ(game.moves().back().unknown, std::vector<std::string>{"NASEN"});
}

TEST(TableGame, UndoAndRedoAcrossExchangesAndTheEnd) {
    TableGame game = openedGame();
    game.setRackText("SEEILZ?");
    ASSERT_EQ(game.exchange(std::vector<Tile>{L('I'), L('L')}), "");
    EXPECT_EQ(game.rackText(), "EESZ?");
    game.setRackText("EESZ?NR");
    ASSERT_EQ(game.exchange(3), "");  // the opponent, unseen tiles
    ASSERT_EQ(game.pass(), "");
    // The opponent keeps T and U: they lose 1 + 1, I lose my rack's value.
    finder::Rack left;
    left.add(L('T'));
    left.add(L('U'));
    ASSERT_EQ(game.end(left), "");
    const int mine = finder::Rack::parse("EESZ?NR").rack->faceValue();
    EXPECT_TRUE(game.over());
    EXPECT_EQ(game.score(0), 12 - mine);
    EXPECT_EQ(game.score(1), 4 - 2);
    EXPECT_NE(game.pass(), "");  // nothing after the end

    struct Step {
        const char* name;
        bool undo;
        int position;
        int score0;
        int score1;
        bool over;
        const char* rack;
    };
    const Step steps[] = {
        {"the end undone", true, 5, 12, 4, false, "EESZ?NR"},
        {"the pass undone", true, 4, 12, 4, false, "EESZ?NR"},
        {"the opponent's exchange undone", true, 3, 12, 4, false, "EESZ?NR"},
        {"my exchange undone", true, 2, 12, 4, false, "SEEILZ?"},
        {"back to the start", true, 0, 0, 0, false, "RATENSE"},
        {"nothing more to undo", true, 0, 0, 0, false, "RATENSE"},
        {"my play redone", false, 1, 12, 0, false, "SE"},
        {"redone to the end", false, 6, 12 - mine, 2, true, "EESZ?NR"},
        {"nothing more to redo", false, 6, 12 - mine, 2, true, "EESZ?NR"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (std::string(step.name) == "back to the start") {
            game.undo();
        }
        if (std::string(step.name) == "redone to the end") {
            for (int i = 0; i < 4; ++i) {
                game.redo();
            }
        }
        step.undo ? game.undo() : game.redo();
        EXPECT_EQ(game.position(), step.position);
        EXPECT_EQ(game.score(0), step.score0);
        EXPECT_EQ(game.score(1), step.score1);
        EXPECT_EQ(game.over(), step.over);
        EXPECT_EQ(game.rackText(), step.rack);
    }
    // A new move after undo drops the moves undone.
    game.undo();
    game.undo();
    ASSERT_EQ(game.pass(), "");
    EXPECT_FALSE(game.canRedo());
    EXPECT_EQ(game.moves().size(), 5u);
}

TEST(TableGame, WhoWentOutGainsTheOthersTiles) {
    // Everything but a few tiles on the board: the unseen tiles are the opponent's rack.
    TableGame game = openedGame();
    // I go out with my last two tiles: E and S, ES across below... build it by hand: the board
    // holds RATEN and NASE; ES down from the E of RATEN (G8) lays S on G9.
    game.setRackText("S");
    ASSERT_EQ(game.place(typed({8, 6}, Direction::Down, "S")), "");
    EXPECT_EQ(game.rackText(), "");
    // With 92 tiles unseen the opponent's rack is not known.
    EXPECT_NE(game.end(), "");
    finder::Rack left;
    left.add(L('X'));
    left.add(L('E'));
    EXPECT_EQ(game.end(), std::string("die Steine des Gegners sind nicht bekannt: im Beutel sind "
                                      "noch Steine"));
    const int before = game.score(0);
    ASSERT_EQ(game.end(left), "");
    EXPECT_EQ(game.moves().back().wentOut, 0);
    EXPECT_EQ(game.score(0), before + 8 + 1);
    EXPECT_EQ(game.score(1), 4 - 9);
}

TEST(TableGcg, APlayedGameGoesThroughItsRecordUnchanged) {
    TableGame game = openedGame();
    game.setName(0, "Anna Maria");
    game.setRackText("SEEILZ?");
    ASSERT_EQ(game.exchange(std::vector<Tile>{L('I'), L('L')}), "");
    game.setRackText("EESZ?NR");
    ASSERT_EQ(game.exchange(3), "");
    ASSERT_EQ(game.pass(), "");
    // The opponent's EEZ through the E of RATEN, with ZA across: not in the list, laid without a
    // challenge.
    const Play etz = typed({6, 6}, Direction::Down, "E.Z");
    ASSERT_EQ(game.place(etz, unknownWords(smallLexicon(), game.board(), etz)), "");
    ASSERT_EQ(game.moves().back().unknown, (std::vector<std::string>{"EEZ", "ZA"}));
    finder::Rack left;
    left.add(L('T'));
    ASSERT_EQ(game.end(left), "");

    const std::string text = writeTableGcg(game);
    const TableReplay replay = readTableGcg(text, smallLexicon());
    ASSERT_TRUE(replay.game.has_value()) << replay.error << "\n" << text;
    EXPECT_EQ(writeTableGcg(*replay.game), text);
    EXPECT_EQ(replay.game->names()[0], "Anna Maria");
    EXPECT_EQ(replay.game->score(0), game.score(0));
    EXPECT_EQ(replay.game->score(1), game.score(1));
    EXPECT_EQ(replay.game->board(), game.board());
    EXPECT_TRUE(replay.game->over());
    EXPECT_FALSE(replay.game->moves()[1].rack.has_value());
    EXPECT_NE(text.find(">Gegner: H8 .ASE +4 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find(">Gegner: -3 +0 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find(">Anna_Maria: AEENRST 8D RATEN +12 12\n"), std::string::npos) << text;

    // Kept: the racks typed and the moves undone come back too.
    game.undo();
    game.undo();
    const std::string kept = writeTableGcg(game, true);
    const TableReplay again = readTableGcg(kept, smallLexicon());
    ASSERT_TRUE(again.game.has_value()) << again.error << "\n" << kept;
    EXPECT_EQ(again.game->position(), game.position());
    EXPECT_EQ(again.game->moves(), game.moves());
    EXPECT_EQ(again.game->rackText(), game.rackText());
    EXPECT_EQ(again.game->keptRacks(), game.keptRacks());
    EXPECT_EQ(writeTableGcg(*again.game, true), kept);
    // Saved for others, only the moves up to the position.
    EXPECT_EQ(readTableGcg(writeTableGcg(game), smallLexicon()).game->moves().size(),
              static_cast<std::size_t>(game.position()));
}

TEST(TableGcg, KeepsAPositionTypedBeforeTheFirstMove) {
    TableGame game;
    Board start;
    start.place({7, 7}, L('E'), false);
    start.place({7, 8}, L('R'), false);
    game.restart(start);
    game.setRackText("SE");
    ASSERT_EQ(game.place(typed({8, 7}, Direction::Down, "S")), "");
    const TableReplay replay = readTableGcg(writeTableGcg(game, true), smallLexicon());
    ASSERT_TRUE(replay.game.has_value()) << replay.error;
    EXPECT_EQ(replay.game->startBoard(), start);
    EXPECT_EQ(replay.game->board(), game.board());
    EXPECT_EQ(replay.game->rackText(), "E");
}

TEST(TableGcg, KeepsNamesAndWhoBeginsBeforeTheFirstMove) {
    TableGame game;
    game.setName(1, "Tante Erna");
    ASSERT_TRUE(game.setFirst(1));
    game.setRackText("AB");
    const TableReplay replay = readTableGcg(writeTableGcg(game, true), smallLexicon());
    ASSERT_TRUE(replay.game.has_value()) << replay.error;
    EXPECT_EQ(replay.game->names()[1], "Tante Erna");
    EXPECT_EQ(replay.game->toMove(), 1);
    EXPECT_EQ(replay.game->rackText(), "AB");
    // Once a move is made, who began is the first move's player and stays so.
    EXPECT_EQ(game.place(typed({7, 3}, Direction::Across, "RATEN")), "");
    EXPECT_FALSE(game.setFirst(0));
    EXPECT_EQ(readTableGcg(writeTableGcg(game, true), smallLexicon()).game->moves()[0].player, 1);
    // A name is one line of the record: a line break in it becomes a blank.
    game.setName(0, " Anna\r\nBerta ");
    EXPECT_EQ(game.names()[0], "Anna  Berta");
    const TableReplay named = readTableGcg(writeTableGcg(game), smallLexicon());
    ASSERT_TRUE(named.game.has_value()) << named.error;
    EXPECT_EQ(named.game->names()[0], "Anna  Berta");
    game.setName(0, " \t ");  // nothing left: the name stays
    EXPECT_EQ(game.names()[0], "Anna  Berta");
    // Two players of one name stay two.
    game.setName(0, "Tante Erna");
    const TableReplay same = readTableGcg(writeTableGcg(game), smallLexicon());
    ASSERT_TRUE(same.game.has_value()) << same.error;
    EXPECT_EQ(same.game->names()[0], "Tante Erna");
    EXPECT_EQ(same.game->score(1), 12);
}

TEST(TableGcg, RefusesAForeignRecordNamingTheLine) {
    const std::string good =
        "#character-encoding UTF-8\n"
        "#player1 a A\n"
        "#player2 b B\n"
        ">a: AENRST? 8D RATEN +12 12\n"
        ">b: H8 .ASE +4 4\n";
    ASSERT_TRUE(readTableGcg(good, smallLexicon()).game.has_value());
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"English scores", "RATEN +12 12", "RATEN +14 14", 4, "zählt +12"},
        {"a letter our tiles lack", "AENRST?", "AENRSTß", 4, "kein Bänkchen"},
        {"a letter laid our tiles lack", ".ASE", ".AÇE", 5, "kein Stein des deutschen Spiels"},
        {"more of a tile than the set has", "AENRST?", "AYYYRST", 4, "nicht mehr im Spiel"},
        {"Latin-1 text", "UTF-8", "ISO-8859-1", 1, "UTF-8"},
        {"not joined", "H8 .ASE +4 4", "A1 ES +2 2", 5, "berührt keinen Stein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = good;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        const TableReplay replay = readTableGcg(text, smallLexicon());
        EXPECT_FALSE(replay.game.has_value());
        EXPECT_EQ(replay.line, c.line);
        EXPECT_NE(replay.error.find(c.reason), std::string::npos) << replay.error;
    }
}

TEST(Analysis, ValuesEachKnownMoveAgainstTheBestAndSkipsUnknownRacks) {
    TableGame game = openedGame();  // my RATEN from AEENRST, the opponent's NASE unseen
    game.setRackText("EEILSTZ");
    ASSERT_EQ(game.pass(), "");
    const ZeroLeaves zero;  // equity = points while tiles are in the bag
    const GameCost cost = analyseGame(game, smallLexicon(), zero);
    ASSERT_EQ(cost.moves.size(), 3u);
    const MoveCost& first = cost.moves[0];
    EXPECT_EQ(first.played, "8D RATEN");
    EXPECT_DOUBLE_EQ(first.equity, 12);
    // The best by points on the empty board, found independently.
    const auto plays =
        finder::findPlays(smallLexicon(), Board(), *finder::Rack::parse("AEENRST").rack, 1);
    ASSERT_FALSE(plays.empty());
    EXPECT_DOUBLE_EQ(first.bestEquity, std::max(0, plays.front().score));
    EXPECT_DOUBLE_EQ(first.loss, first.bestEquity - 12);
    EXPECT_EQ(cost.moves[1].skipped, "Bänkchen unbekannt");
    // The pass gave up the best play of EEILSTZ on that board.
    const MoveCost& pass = cost.moves[2];
    EXPECT_EQ(pass.played, "Passen");
    const auto later =
        finder::findPlays(smallLexicon(), game.boardAt(2), *finder::Rack::parse("EEILSTZ").rack, 1);
    ASSERT_FALSE(later.empty());
    EXPECT_DOUBLE_EQ(pass.loss, later.front().score);
    EXPECT_DOUBLE_EQ(cost.lost[0], first.loss + pass.loss);
    EXPECT_DOUBLE_EQ(cost.lost[1], 0);
    ASSERT_FALSE(cost.worst.empty());
    EXPECT_EQ(cost.moves[static_cast<std::size_t>(cost.worst.front())].loss,
              std::max(first.loss, pass.loss));
    // Only my moves when asked.
    EXPECT_EQ(analyseGame(game, smallLexicon(), zero, {true, false}).moves.size(), 2u);
}

}  // namespace
}  // namespace legewort
