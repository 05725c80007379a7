// The finder window's state as a player uses it: typing onto the board, the direction, blanks,
// the tiles still unseen, the search with its filters, laying a play, and the kept files.

#include "wertomatik/finder_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finder/move_generator.h"
#include "finder/pattern.h"
#include "tests/finder/finder_fixture.h"
#include "wordlist/utf8.h"

namespace legewort {
namespace {

using namespace legewort::finder;
using wertomatik::FinderSession;
using wertomatik::squareName;

Position square(const std::string& name) {
    return {std::stoi(name.substr(1)) - 1, name[0] - 'A'};
}

// The letter of one character, in either case.
Letter letter(const std::string& utf8) {
    return letterOfCp1252AnyCase(utf8ToCp1252(utf8).value().at(0)).value();
}

// What a square shows: "." empty, "A" a tile, "a" a blank laid as A.
std::string shown(const Board& board, const std::string& name) {
    const Square& s = board.at(square(name));
    return s.occupied ? utf8OfLetter(s.letter, s.blank) : ".";
}

TEST(FinderSessionTyping, KeysOnTheBoard) {
    // Keys: a letter lays a tile, an upper-case letter stands for Shift (a blank), '|' switches
    // direction, '<' is Backspace, '#' is Delete, '>', '{' and 'v' move right, left and down.
    const struct {
        const char* name;
        std::string start;
        std::string keys;
        std::vector<std::pair<std::string, std::string>> squares;  // square, what it shows
        std::string cursor;
    } cases[] = {
        {"across by default", "H8", "haus", {{"H8", "H"}, {"K8", "S"}, {"L8", "."}}, "L8"},
        {"down after the switch", "H8", "|haus", {{"H8", "H"}, {"H11", "S"}, {"I8", "."}}, "H12"},
        {"switching twice is across again", "H8", "||ab", {{"H8", "A"}, {"I8", "B"}}, "J8"},
        {"a blank as the letter", "C3", "hAus", {{"C3", "H"}, {"D3", "a"}, {"E3", "U"}}, "G3"},
        {"umlauts typed directly", "A1", "äöÜ", {{"A1", "Ä"}, {"B1", "Ö"}, {"C1", "ü"}}, "D1"},
        {"backspace takes the last tile typed", "H8", "haus<", {{"J8", "U"}, {"K8", "."}}, "K8"},
        {"backspace twice", "H8", "haus<<", {{"I8", "A"}, {"J8", "."}, {"K8", "."}}, "J8"},
        {"backspace goes on backwards", "H8", "ha<<<", {{"G8", "."}, {"H8", "."}}, "G8"},
        {"delete takes the cursor's tile only", "H8", "|ab<#", {{"H8", "A"}, {"H9", "."}}, "H9"},
        {"typing over a tile replaces it", "H8", "ab{{x", {{"H8", "X"}, {"I8", "B"}}, "I8"},
        {"the edge stops the cursor", "N8", "abc", {{"N8", "A"}, {"O8", "C"}}, "O8"},
        {"the bottom edge too", "H14", "|abc", {{"H14", "A"}, {"H15", "C"}}, "H15"},
        {"moving does not lay", "A1", ">>v|x", {{"A1", "."}, {"C2", "X"}}, "C3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderSession session;
        session.setCursor(square(c.start));
        std::string_view rest = c.keys;
        while (!rest.empty()) {
            const std::string character(utf8Prefix(rest, 1));
            rest.remove_prefix(character.size());
            if (character == "|") {
                session.toggleDirection();
            } else if (character == "<") {
                session.backspace();
            } else if (character == "#") {
                session.deleteAtCursor();
            } else if (character == ">") {
                session.moveCursor(0, 1);
            } else if (character == "{") {
                session.moveCursor(0, -1);
            } else if (character == "v") {
                session.moveCursor(1, 0);
            } else {
                const std::string upper = utf8OfLetter(letter(character));
                session.typeLetter(letter(character), character == upper);
            }
        }
        for (const auto& [name, expected] : c.squares) {
            EXPECT_EQ(shown(session.board(), name), expected) << name;
        }
        EXPECT_EQ(squareName(session.cursor()), c.cursor);
    }
}

TEST(FinderSessionTyping, BackspaceNeverTakesATileOfAnEarlierMove) {
    // H lies on H7 from an earlier move. The player types X, Y down from H5: the cursor runs on
    // onto the H. Backspace takes off Y, then X, then only steps back; the H stays.
    const struct {
        const char* name;
        std::string keys;  // as in KeysOnTheBoard
        std::vector<std::pair<std::string, std::string>> squares;
        std::string cursor;
    } cases[] = {
        {"the mistyped tile, not the one under the cursor",
         "|xy<",
         {{"H6", "."}, {"H7", "H"}},
         "H6"},
        {"both typed tiles, then nothing more",
         "|xy<<<<",
         {{"H5", "."}, {"H6", "."}, {"H7", "H"}},
         "H3"},
        {"a tile typed over the earlier one is given back",
         "|xyz<",
         {{"H5", "X"}, {"H6", "Y"}, {"H7", "H"}},
         "H7"},
        {"after moving the cursor the placement is over",
         "|xyv<",
         {{"H6", "Y"}, {"H7", "H"}},
         "H7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderSession session;
        session.setCursor(square("H7"));
        session.typeLetter(letter("H"), false);
        session.setCursor(square("H5"));
        for (const char key : c.keys) {
            if (key == '|') {
                session.toggleDirection();
            } else if (key == '<') {
                session.backspace();
            } else if (key == 'v') {
                session.moveCursor(1, 0);
            } else {
                session.typeLetter(letter(std::string(1, key)), false);
            }
        }
        for (const auto& [name, expected] : c.squares) {
            EXPECT_EQ(shown(session.board(), name), expected) << name;
        }
        EXPECT_EQ(squareName(session.cursor()), c.cursor);
    }
}

TEST(FinderSessionUnseen, TheSetLessBoardLessRack) {
    FinderSession session;
    session.setCursor(square("H8"));
    session.typeLetter(letter("E"), false);
    session.typeLetter(letter("E"), true);  // a blank: counts as a blank, not as an E
    session.typeLetter(letter("Ä"), false);
    session.setRackText("eE?xä");
    const FinderSession::Unseen unseen = session.unseen();
    EXPECT_EQ(unseen.letters[letter("E")], tilesInSet(letter("E")) - 3);
    EXPECT_EQ(unseen.letters[letter("Ä")], tilesInSet(letter("Ä")) - 2);
    EXPECT_EQ(unseen.letters[letter("X")], tilesInSet(letter("X")) - 1);
    EXPECT_EQ(unseen.letters[letter("Z")], tilesInSet(letter("Z")));
    EXPECT_EQ(unseen.blanks, 0);
    EXPECT_EQ(unseen.total, 102 - 8);
}

TEST(FinderSessionUnseen, MoreThanTheSetShowsBelowZero) {
    FinderSession session;
    session.setRackText("YYY");  // the set has one Y
    EXPECT_EQ(session.unseen().letters[letter("Y")], tilesInSet(letter("Y")) - 3);
    EXPECT_LT(session.unseen().letters[letter("Y")], 0);
}

TEST(FinderSessionUnseen, TilesTheSetCannotHoldAreNamed) {
    const struct {
        const char* name;
        std::string board;  // tiles typed across from A1; upper case a tile, lower case a blank
        std::string rack;
        std::string overdrawn;
    } cases[] = {
        {"a possible rack", "HAUS", "EE?", ""},
        {"two blanks when both lie on the board", "hAuS", "??", "?: 2 zu viel"},
        {"a fourth L", "LLL", "L", "L: 1 zu viel"},
        {"several, in alphabet order", "Y", "YQQ??", "Q: 1 zu viel, Y: 1 zu viel"},
        {"an umlaut typed with a combining diaeresis", "Ö", "O\xCC\x88", "Ö: 1 zu viel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderSession session;
        session.setCursor(square("A1"));
        std::string_view rest = c.board;
        while (!rest.empty()) {
            const std::string character(utf8Prefix(rest, 1));
            rest.remove_prefix(character.size());
            const Letter l = letter(character);
            session.typeLetter(l, character != utf8OfLetter(l));
        }
        session.setRackText(c.rack);
        EXPECT_EQ(session.overdrawn(), c.overdrawn);
    }
}

const std::vector<std::string> kWords = {"HAUS", "HAUSE", "MAUS", "SO",  "US", "AH",  "DA",
                                         "ZU",   "ES",    "HE",   "SEE", "ÖL", "AUS", "SAU"};

// A session on the words above with HAUS on E8-H8.
FinderSession sessionWithHaus() {
    FinderSession session;
    session.setLexicon(test::lexiconOf(kWords));
    session.setCursor(square("E8"));
    for (const char* tile : {"H", "A", "U", "S"}) {
        session.typeLetter(letter(tile), false);
    }
    return session;
}

class FinderSessionSearch : public testing::Test {
protected:
    FinderSessionSearch() : session_(sessionWithHaus()), lexicon_(test::lexiconOf(kWords)) {}

    std::vector<Play> corePlays(const std::string& rack) const {
        return findPlays(lexicon_, session_.board(), *Rack::parse(rack).rack);
    }

    FinderSession session_;
    Lexicon lexicon_;
};

TEST_F(FinderSessionSearch, ListsTheCorePlaysBestFirst) {
    session_.setRackText("ESEO?MH");
    const auto outcome = session_.search();
    ASSERT_TRUE(outcome.searched) << outcome.error;
    EXPECT_EQ(session_.plays(), corePlays("ESEO?MH"));
    ASSERT_GT(session_.plays().size(), 5u);
    EXPECT_EQ(outcome.found, session_.plays().size());
    for (std::size_t i = 1; i < session_.plays().size(); ++i) {
        EXPECT_GE(session_.plays()[i - 1].score, session_.plays()[i].score) << i;
    }
}

TEST_F(FinderSessionSearch, RowTexts) {
    session_.setRackText("E");
    ASSERT_TRUE(session_.search().searched);
    std::vector<std::string> lines;
    for (int i = 0; i < static_cast<int>(session_.plays().size()); ++i) {
        const auto row = session_.row(i);
        lines.push_back(std::to_string(row.play.score) + " " + row.coordinate + " " + row.mainWord +
                        " | " + row.allWords);
    }
    // HAUSE 2+1+1+1+1; HE down from E8 with E on E9; ES down to H8 with E on H7. No premium
    // under I8, E9 or H7.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"6 8E HAUSE | HAUSE", "3 E8 HE | HE", "2 H7 ES | ES"}));
    // SO below US: S on G9 forms US down, O on H9 forms SO down.
    session_.setRackText("SO");
    ASSERT_TRUE(session_.search().searched);
    const auto best = session_.row(0);
    EXPECT_EQ(best.coordinate + " " + best.allWords, "9G SO US SO");
}

TEST_F(FinderSessionSearch, Filters) {
    const struct {
        const char* name;
        std::string pattern;
        bool rackWordsOnly;
    } cases[] = {
        {"a pattern on the main word", "*S", false},
        {"a pattern with a choice", "[MH]AUS*", false},
        {"words from the rack alone", "", true},
        {"both", "?O", true},
    };
    const std::vector<Play> all = corePlays("ESO?MHA");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_.setRackText("ESO?MHA");
        ASSERT_TRUE(session_.search(c.pattern, c.rackWordsOnly).searched);
        std::vector<Play> expected;
        const auto pattern = c.pattern.empty() ? std::nullopt : Pattern::parse(c.pattern).pattern;
        for (const Play& play : all) {
            const Word main = wordsFormed(session_.board(), play).front();
            if ((!pattern || pattern->matches(main.letters)) &&
                (!c.rackWordsOnly || main.letters.size() == play.tiles.size())) {
                expected.push_back(play);
            }
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_LT(expected.size(), all.size());
        EXPECT_EQ(session_.plays(), expected);
    }
}

TEST_F(FinderSessionSearch, RefusalsSayWhy) {
    const struct {
        const char* name;
        std::string rack;
        std::string pattern;
        std::string error;
    } cases[] = {
        {"no rack", "", "", "Bänkchen: keine Steine auf dem Bänkchen"},
        {"no tile", "AB1", "",
         "Bänkchen: „1“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"a bad pattern", "AB", "[", Pattern::parse("[").error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_.setRackText(c.rack);
        const auto outcome = session_.search(c.pattern);
        EXPECT_FALSE(outcome.searched);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_TRUE(session_.plays().empty());
    }
}

TEST_F(FinderSessionSearch, AnEditDropsTheList) {
    const struct {
        const char* name;
        void (*edit)(FinderSession&);
    } cases[] = {
        {"a tile typed", [](FinderSession& s) { s.typeLetter(0, false); }},
        {"a tile taken",
         [](FinderSession& s) {
             s.setCursor({7, 4});
             s.deleteAtCursor();
         }},
        {"the rack changed", [](FinderSession& s) { s.setRackText("EO"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_.setRackText("E");
        session_.setCursor(square("A1"));
        ASSERT_TRUE(session_.search().searched);
        session_.select(0);
        ASSERT_NE(session_.selectedPlay(), nullptr);
        c.edit(session_);
        EXPECT_TRUE(session_.plays().empty());
        EXPECT_EQ(session_.selectedPlay(), nullptr);
        EXPECT_FALSE(session_.laySelected());
    }
}

TEST_F(FinderSessionSearch, LayingAPlay) {
    const struct {
        const char* name;
        std::string rack;
        std::string mainWord;  // of the play laid, as listed
        std::string coordinate;
        std::string rackAfter;
        std::vector<std::pair<std::string, std::string>> squares;
    } cases[] = {
        {"a tile extends the word", "XeQ", "HAUSE", "8E", "XQ", {{"I8", "E"}}},
        {"a blank stays a blank", "X?", "HAUSe", "8E", "X", {{"I8", "e"}}},
        {"tiles leave the rack in the player's order",
         "mxuEsq",
         "MAUS",
         "F7",
         "xEq",
         {{"F7", "M"}, {"F8", "A"}, {"F9", "U"}, {"F10", "S"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderSession session = sessionWithHaus();
        session.setRackText(c.rack);
        ASSERT_TRUE(session.search().searched);
        int chosen = -1;
        for (int i = 0; i < static_cast<int>(session.plays().size()); ++i) {
            if (session.row(i).mainWord == c.mainWord &&
                session.row(i).coordinate == c.coordinate) {
                chosen = i;
            }
        }
        ASSERT_GE(chosen, 0);
        const Board before = session.board();
        const Play play = session.plays()[static_cast<std::size_t>(chosen)];
        session.select(chosen);
        ASSERT_TRUE(session.laySelected());
        EXPECT_EQ(session.board(), afterPlay(before, play));
        for (const auto& [name, expected] : c.squares) {
            EXPECT_EQ(shown(session.board(), name), expected) << name;
        }
        EXPECT_EQ(session.rackText(), c.rackAfter);
        EXPECT_TRUE(session.plays().empty());
        EXPECT_EQ(session.selected(), -1);
    }
}

TEST_F(FinderSessionSearch, TheFeedLineHoldsEveryWordFormed) {
    session_.setRackText("E");
    ASSERT_TRUE(session_.search().searched);
    EXPECT_EQ(session_.feedFor(0).text, "1 HAUSE ");
    session_.setRackText("SO");
    ASSERT_TRUE(session_.search().searched);
    EXPECT_EQ(session_.feedFor(0).text, "3 SO US SO ");
    EXPECT_EQ(session_.feedFor(99).text, "");
}

TEST(FinderSessionFiles, BoardAndRackRoundTrip) {
    FinderSession session;
    session.setCursor(square("H8"));
    session.typeLetter(letter("Ü"), false);
    session.typeLetter(letter("B"), true);
    session.setRackText("ab?Ö");
    const std::string boardText = session.boardFileText();
    EXPECT_EQ(boardText.size(), 15u * 17u + 1);  // Ü takes two bytes
    EXPECT_EQ(boardText.substr(7 * 17 - 2, 2), "\r\n");
    EXPECT_NE(boardText.find(".......Üb......\r\n"), std::string::npos);
    EXPECT_EQ(session.rackFileText(), "ab?Ö\r\n");

    FinderSession again;
    EXPECT_EQ(again.loadBoardFile(boardText), std::nullopt);
    again.loadRackFile(session.rackFileText());
    EXPECT_EQ(again.board(), session.board());
    EXPECT_EQ(again.rackText(), "ab?Ö");
}

TEST(FinderSessionFiles, ABadBoardFileLeavesTheBoard) {
    FinderSession session;
    session.typeLetter(letter("A"), false);
    const Board before = session.board();
    const auto error = session.loadBoardFile("...\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, Board::parse("...\n").error);
    EXPECT_EQ(session.board(), before);
}

}  // namespace
}  // namespace legewort

namespace legewort {
namespace {

using namespace legewort::finder;
using wertomatik::FinderSession;

void typeWord(FinderSession& session, Position at, Direction direction, const std::string& word) {
    session.setCursor(at);
    if (session.direction() != direction) {
        session.toggleDirection();
    }
    for (const char c : word) {
        session.typeLetter(static_cast<Letter>(c - 'A'), false);
    }
}

// A game at the table: my play laid from the list, the opponent's typed on the board and
// confirmed, an exchange, undo and redo, and the kept record read back.
TEST(FinderSessionGame, BothPlayersMovesScoresAndUndo) {
    FinderSession session;
    session.setLexicon(test::lexiconOf({"RATEN", "NASE", "ES", "ER"}));
    session.setRackText("RATENXY");
    ASSERT_TRUE(session.search().searched);
    int raten = -1;
    for (int i = 0; i < static_cast<int>(session.plays().size()); ++i) {
        if (session.row(i).mainWord == "RATEN" && session.row(i).coordinate == "8D") {
            raten = i;
        }
    }
    ASSERT_GE(raten, 0);
    session.select(raten);
    ASSERT_TRUE(session.laySelected()) << session.lastError();
    EXPECT_EQ(session.game().score(0), 12);
    EXPECT_EQ(session.rackText(), "XY");
    EXPECT_EQ(session.game().toMove(), 1);
    // 102 less the five on the board less X and Y.
    EXPECT_EQ(session.unseen().total, 95);

    // The opponent's NASEN down from the N: NASEN is not in the list, named, and confirmed
    // only when the player says so.
    typeWord(session, {8, 7}, Direction::Down, "ASEN");
    const FinderSession::TypedMove typed = session.checkTyped();
    EXPECT_EQ(typed.error, "");
    EXPECT_EQ(typed.unknown, std::vector<std::string>{"NASEN"});
    EXPECT_NE(session.confirmTyped(false).find("NASEN"), std::string::npos);
    EXPECT_EQ(session.game().position(), 1);
    ASSERT_EQ(session.confirmTyped(true), "");
    EXPECT_EQ(session.game().score(1), 6);
    EXPECT_EQ(session.unseen().total, 91);

    // My exchange of X and Y; the opponent's move typed in two lines is refused.
    ASSERT_EQ(session.exchange("XY"), "");
    EXPECT_EQ(session.rackText(), "");
    session.typeLetter(letter("E"), false);
    session.setCursor({0, 0});
    session.typeLetter(letter("E"), false);
    EXPECT_NE(session.confirmTyped(true), "");
    // Undo takes the typed tiles off first, then whole moves.
    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.board(), session.game().board());
    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.rackText(), "XY");
    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.game().score(1), 0);
    EXPECT_FALSE(session.board().at({8, 7}).occupied);
    EXPECT_TRUE(session.redo());
    EXPECT_EQ(session.game().score(1), 6);

    // An earlier position shown, then the present again.
    session.viewStep(0);
    EXPECT_TRUE(session.board().empty());
    EXPECT_EQ(session.unseen().total, 102 - 7);  // with RATENXY, the rack typed then
    EXPECT_FALSE(session.laySelected());
    session.viewStep(-1);
    EXPECT_TRUE(session.board().at({11, 7}).occupied);
    // A key typed while an earlier position is shown goes onto the present board.
    session.viewStep(1);
    EXPECT_FALSE(session.board().at({11, 7}).occupied);
    session.setCursor({0, 0});
    session.typeLetter(letter("E"), false);
    EXPECT_EQ(session.viewedStep(), -1);
    EXPECT_TRUE(session.board().at({11, 7}).occupied);
    EXPECT_TRUE(session.undo());  // the typed E only
    EXPECT_EQ(session.game().position(), 2);

    // The kept record, with the move undone and tiles typed but not confirmed.
    typeWord(session, {6, 6}, Direction::Across, "ER");
    const std::string kept = session.gameRecord(true);
    FinderSession again;
    ASSERT_EQ(again.loadGameRecord(kept), "");
    EXPECT_EQ(again.board(), session.board());
    EXPECT_EQ(again.game().moves().size(), 3u);
    EXPECT_EQ(again.game().position(), 2);
    EXPECT_EQ(again.rackText(), session.rackText());
    again.setLexicon(test::lexiconOf({"RATEN", "NASE", "ES", "ER"}));
    EXPECT_EQ(again.game().moves()[1].unknown, std::vector<std::string>{"NASEN"});
    EXPECT_TRUE(again.redo());
    EXPECT_EQ(again.game().score(0), 12);
    // A broken record changes nothing.
    EXPECT_NE(again.loadGameRecord(">Ich: 8D RATEN +13 13\n"), "");
    EXPECT_EQ(again.game().position(), 3);
}

}  // namespace
}  // namespace legewort
