// GCG records: a hand-written game read, replayed and written back byte for byte; broken lines
// named; and whole self-played games through writing and reading again.

#include <gtest/gtest.h>

#include "game/gcg.h"
#include "game/self_play.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace game;

// The lexicon is built once and shared by every test in this file.
const finder::Lexicon& smallLexicon() {
    static const finder::Lexicon lexicon = test::lexiconOf({"RATEN", "NASE", "ERZ", "ES", "ER"});
    return lexicon;
}

// RATEN across through the centre (R on a double letter, the centre doubles: 12), NASE down from
// its N with a blank as S (3), an exchange, a pass, ERZ down through the R (5).
const std::string kGame =
    "#character-encoding UTF-8\n"
    "#player1 alice Alice Weber\n"
    "#player2 bob Bob\n"
    ">alice: AENRST? 8D RATEN +12 12\n"
    ">bob: AEIKLS? H8 .AsE +3 3\n"
    ">alice: DEILOS? -DIO +0 12\n"
    ">bob: EIKLSSU - +0 3\n"
    ">alice: EELSTZ? D7 E.Z +5 17\n";

TEST(Gcg, ReadsReplaysAndWritesBackAHandWrittenGame) {
    // Alice's moves score 12 + 0 + 5 = 17 and Bob's 3 + 0 = 3. After five moves Bob is to move.
    // The blank s from NASE lies at H10, which is row 9, column 7. The Z of ERZ lies at D9, which
    // is row 8, column 3.
    const GcgReplay replay = readGcg(kGame, smallLexicon());
    ASSERT_TRUE(replay.game.has_value()) << replay.error;
    const Game& g = *replay.game;
    EXPECT_EQ(g.score(0), 17);
    EXPECT_EQ(g.score(1), 3);
    EXPECT_EQ(g.toMove(), 1);
    EXPECT_EQ(g.history().size(), 5u);
    EXPECT_TRUE(g.board().at({9, 7}).blank);  // H10, the s
    EXPECT_EQ(g.board().at({8, 3}).letter, 'Z' - 'A');
    EXPECT_EQ(replay.names[0], "Alice Weber");
    // Writing the game with the nicks and names read back must reproduce the header lines and
    // every move byte for byte.
    EXPECT_EQ(writeGcg(g, replay.nicks, replay.names), kGame);
}

TEST(Gcg, APlayerLineEndingInBlanksHasNoFullName) {
    // Editors leave blanks at line ends; they once made the reader throw.
    struct Case {
        const char* name;
        const char* line;
        const char* fullName;
    };
    // Blanks after a full name stay part of it, while blanks after the nick alone leave the name
    // empty.
    const Case cases[] = {
        {"blanks after the nick", "#player2 bob   \n", ""},
        {"a name, then blanks", "#player2 bob Bob Ross  \n", "Bob Ross  "},
        {"the nick alone", "#player2 bob\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kGame;
        const std::string from = "#player2 bob Bob\n";
        // Only Bob's player line is swapped, so the rest of the game still replays.
        text.replace(text.find(from), from.size(), c.line);
        const GcgReplay replay = readGcg(text, smallLexicon());
        ASSERT_TRUE(replay.game.has_value()) << replay.error;
        EXPECT_EQ(replay.nicks[1], "bob");
        EXPECT_EQ(replay.names[1], c.fullName);
    }
}

TEST(Gcg, NamesTheBrokenLine) {
    struct Case {
        const char* name;
        const char* from;  // replaced in the game
        const char* to;
        int line;
        const char* reason;  // part of the message
    };
    const Case cases[] = {
        {"wrong score", "RATEN +12 12", "RATEN +13 13", 4, "zählt +12"},
        {"wrong total", ".AsE +3 3", ".AsE +3 4", 5, "Summe ist 3"},
        {"tile not on the rack", "EELSTZ? D7 E.Z", "EELSTU? D7 E.Z", 8, "nicht auf dem Bänkchen"},
        {"word not in the list", "H8 .AsE", "H8 .As", 5, "steht nicht in der Wortliste"},
        {"kept tiles missing from the next rack", "DEILOS?", "DEILOT?", 6, "nach dem letzten Zug"},
        {"a letter where a tile lies", "D7 E.Z", "D7 EEZ", 8, "besetzt"},
        {"not the player's turn", ">bob: EIKLSSU", ">alice: EIKLSSU", 7, "nicht am Zug"},
        {"unknown player", ">bob: AEIKLS?", ">carl: AEIKLS?", 5, "unbekannter Spieler"},
        {"end line before the end", ">bob: EIKLSSU - +0 3", ">bob: (EIK) -6 -3", 7,
         "nicht zu Ende"},
        {"word not joined to the board", "D7 E.Z +5 17", "A1 ES +2 19", 8, "zusammenhängend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kGame;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // The length of the text being replaced is taken from `from`, because `to` may be longer
        // or shorter.
        text.replace(at, std::string(c.from).size(), c.to);
        const GcgReplay replay = readGcg(text, smallLexicon());
        EXPECT_FALSE(replay.game.has_value());
        EXPECT_EQ(replay.line, c.line);
        EXPECT_NE(replay.error.find("Zeile " + std::to_string(c.line) + ": "), std::string::npos)
            << replay.error;
        EXPECT_NE(replay.error.find(c.reason), std::string::npos) << replay.error;
    }
}

TEST(Gcg, WholeGamesGoThroughWritingAndReadingUnchanged) {
    // This larger list gives self-play enough words to lay tiles in most turns.
    const finder::Lexicon lexicon = test::lexiconOf(
        {"AB",    "AN",    "AS",    "DA",    "DU",   "ER",    "ES",    "IN",   "JA",   "JE",
         "OB",    "SO",    "UM",    "ZU",    "AUS",  "BAD",   "DAS",   "DEN",  "DER",  "DIE",
         "EIS",   "EINS",  "ENDE",  "ERDE",  "HAUS", "HUND",  "NASE",  "NEIN", "RAD",  "REIS",
         "ROSE",  "SAND",  "SEE",   "SEIN",  "SIE",  "SINN",  "TEE",   "UND",  "ZEIT", "RATEN",
         "RASEN", "ARTEN", "NASEN", "SEINE", "ENTE", "TANTE", "ESSEN", "HASE", "EI",   "EN",
         "NE",    "RE",    "TE",    "ET",    "NU",   "AM",    "MA",    "IM",   "UR",   "OH"});
    ScorePlayer score;
    const ZeroLeaves zero;
    EquityPlayer equity(zero);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Game played = playGame(lexicon, seed, equity, score);
        ASSERT_TRUE(played.over());
        // The game is written with the nicks "equity" and "score" and no full names.
        const std::string text = writeGcg(played, {"equity", "score"});
        const GcgReplay replay = readGcg(text, lexicon);
        ASSERT_TRUE(replay.game.has_value()) << replay.error << "\n" << text;
        // Writing again with only the nicks read back must give the same text, since the first
        // writing had no names.
        EXPECT_EQ(writeGcg(*replay.game, replay.nicks), text);
        EXPECT_EQ(replay.game->score(0), played.score(0));
        EXPECT_EQ(replay.game->score(1), played.score(1));
        EXPECT_FALSE(replay.game->endAdjustments().empty());
        // Without its end lines the record is incomplete.
        const std::size_t end = text.find("(");
        const GcgReplay cut = readGcg(text.substr(0, text.rfind('\n', end) + 1), lexicon);
        EXPECT_FALSE(cut.game.has_value());
    }
}

}  // namespace
}  // namespace legewort
