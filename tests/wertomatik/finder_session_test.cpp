// The finder window's state as a player uses it: typing onto the board, the direction, blanks,
// the tiles still unseen, the search with its filters, laying a play, and the kept files.

#include "wertomatik/finder_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <cmath>
#include <functional>

#include "finder/move_generator.h"
#include "finder/pattern.h"
#include "game/equity.h"
#include "game/leaves.h"
#include "game/play_search.h"
#include "tests/finder/finder_fixture.h"
#include "wordlist/utf8.h"

namespace legewort {
namespace {

using namespace legewort::finder;
using wertomatik::FinderSession;
using wertomatik::LineTexts;
using wertomatik::ListLine;
using wertomatik::PlayColumn;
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

    // The core's plays, best equity first, as the window lists them.
    std::vector<Play> corePlays(const std::string& rack) const {
        const Rack parsed = *Rack::parse(rack).rack;
        const game::Equity equity(game::trainedLeaves(), session_.board(), parsed);
        return findPlays(lexicon_, session_.board(), parsed, SIZE_MAX, &equity);
    }

    FinderSession session_;
    Lexicon lexicon_;
};

TEST_F(FinderSessionSearch, ListsTheCorePlaysBestEquityFirst) {
    session_.setRackText("ESEO?MH");
    const auto outcome = session_.search();
    ASSERT_TRUE(outcome.searched) << outcome.error;
    const Rack rack = *Rack::parse("ESEO?MH").rack;
    const game::Equity equity(game::trainedLeaves(), session_.board(), rack);
    EXPECT_EQ(session_.plays(), findPlays(lexicon_, session_.board(), rack, SIZE_MAX, &equity));
    ASSERT_GT(session_.plays().size(), 5u);
    EXPECT_EQ(outcome.found, session_.plays().size());
    bool orderDiffersFromPoints = false;
    for (std::size_t i = 0; i < session_.plays().size(); ++i) {
        const auto row = session_.row(static_cast<int>(i));
        EXPECT_DOUBLE_EQ(row.equity, equity.value(FoundPlay::of(row.play))) << i;
        EXPECT_EQ(row.leave, equity.kept(FoundPlay::of(row.play)).text()) << i;
        if (i > 0) {
            const auto before = session_.row(static_cast<int>(i) - 1);
            EXPECT_GE(before.equity, row.equity) << i;
            orderDiffersFromPoints |= before.play.score < row.play.score;
        }
    }
    // The rack keeps a blank and an E or spends them: leaves change the order.
    EXPECT_TRUE(orderDiffersFromPoints);
}

TEST_F(FinderSessionSearch, TheLinesShowPointsEquityAndTheTilesKept) {
    // HAUSE with the E of EX keeps the X; HE and ES keep it too.
    session_.setRackText("EX");
    ASSERT_TRUE(session_.search().searched);
    const double x = game::trainedLeaves().value(game::Leave::of(*Rack::parse("X").rack));
    std::vector<std::string> lines;
    for (int i = 0; i < session_.lineCount(); ++i) {
        if (session_.line(i).isExchange()) {
            continue;
        }
        const LineTexts texts = session_.lineTexts(i);
        lines.push_back(texts.score + " " + texts.equity + " " + texts.coordinate + " " +
                        texts.word + " " + texts.leave + " | " + texts.allWords);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"6 " + game::equityText(6 + x, ',') + " 8E HAUSE X | HAUSE",
                                        "3 " + game::equityText(3 + x, ',') + " E8 HE X | HE",
                                        "2 " + game::equityText(2 + x, ',') + " H7 ES X | ES"}));
    // The columns by name, as the window asks for them.
    const LineTexts best = session_.lineTexts(session_.lineOfPlay(0));
    EXPECT_EQ(best.column(PlayColumn::Score), "6");
    EXPECT_EQ(best.column(PlayColumn::Leave), "X");
    EXPECT_EQ(best.column(PlayColumn::AllWords), "HAUSE");
    // A play that spends the whole rack keeps nothing: "-".
    session_.setRackText("E");
    ASSERT_TRUE(session_.search().searched);
    EXPECT_EQ(session_.lineTexts(session_.lineOfPlay(0)).leave, "-");
}

TEST_F(FinderSessionSearch, TheBestExchangeIsALineAmongThePlaysByEquity) {
    const std::string rackText = "QXYJÖÜV";
    session_.setRackText(rackText);
    ASSERT_TRUE(session_.search().searched);
    const Rack rack = *Rack::parse(rackText).rack;
    const auto best =
        game::bestExchange(game::trainedLeaves(), rack,
                           game::bagFromUnseen(game::unseenTiles(session_.board(), rack).size));
    ASSERT_TRUE(best.has_value());
    ASSERT_TRUE(session_.exchange().has_value());
    EXPECT_EQ(session_.exchange()->tiles, best->tiles);
    EXPECT_EQ(session_.exchangeText(), game::exchangeText(*best));
    EXPECT_TRUE(session_.exchangeText().starts_with("Tauschen: "));
    EXPECT_NE(session_.exchangeText().find(", behalten: "), std::string::npos);
    const int at = session_.exchangeLine();
    ASSERT_GE(at, 0);
    const LineTexts texts = session_.lineTexts(at);
    EXPECT_EQ(texts.allWords, session_.exchangeText());
    EXPECT_EQ(texts.score, "0");
    EXPECT_EQ(texts.equity, game::equityText(best->equity, ','));
    EXPECT_EQ(session_.lineCount(), static_cast<int>(session_.plays().size()) + 1);
    // Plays worth as much or more stand before it, the others after.
    for (int i = 0; i < session_.lineCount(); ++i) {
        if (i == at) {
            continue;
        }
        const double equity = session_.row(session_.line(i).plays.front()).equity;
        if (i < at) {
            EXPECT_GE(equity, best->equity) << i;
        } else {
            EXPECT_LT(equity, best->equity) << i;
        }
    }
    // Selecting it lays nothing: the session knows no play for it.
    session_.select(-1);
    EXPECT_FALSE(session_.laySelected());
}

TEST_F(FinderSessionSearch, NoExchangeWhenWordsAreAskedForOrTheBagIsLow) {
    const struct {
        const char* name;
        std::string pattern;
        bool rackWordsOnly;
        bool fullBoard;  // 90 tiles laid: the bag holds fewer than seven
    } cases[] = {
        {"a pattern", "*S", false, false},
        {"words from the rack alone", "", true, false},
        {"a bag of fewer than seven", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderSession session = sessionWithHaus();
        if (c.fullBoard) {
            // Rows 1 to 6 filled with the set's tiles, as far as they go.
            Board board = session.board();
            int laid = 0;
            for (Letter l = 0; l < kLetterCount && laid < 90; ++l) {
                for (int n = 0; n < tilesInSet(l) && laid < 90; ++n, ++laid) {
                    board.place({laid / kBoardSize, laid % kBoardSize}, l, false);
                }
            }
            session.setBoard(board);
        }
        session.setRackText("ESO?MHA");
        ASSERT_TRUE(session.search(c.pattern, c.rackWordsOnly).searched);
        EXPECT_FALSE(session.exchange().has_value());
        EXPECT_EQ(session.exchangeLine(), -1);
    }
}

TEST_F(FinderSessionSearch, BlankVariantsShareALine) {
    // A lone blank: E or U on H7 forms ES or US down to the S of HAUS, the same square for the
    // same point. One line with the choices; each variant keeps its own feed line and is laid
    // as chosen.
    session_.setRackText("?");
    ASSERT_TRUE(session_.search().searched);
    int folded = -1;
    for (int i = 0; i < session_.lineCount(); ++i) {
        if (session_.line(i).plays.size() > 1) {
            EXPECT_EQ(folded, -1) << "a second folded line " << session_.lineTexts(i).word;
            folded = i;
        }
    }
    ASSERT_GE(folded, 0);
    const ListLine line = session_.line(folded);
    ASSERT_EQ(line.plays.size(), 2u);
    const LineTexts texts = session_.lineTexts(folded);
    EXPECT_EQ(texts.word, "?S (E/U)");
    EXPECT_EQ(texts.allWords, "?S (E/U)");
    EXPECT_EQ(texts.coordinate, "H7");
    EXPECT_EQ(session_.lineCount(),
              static_cast<int>(session_.plays().size()) - 1 + (session_.exchange() ? 1 : 0));
    EXPECT_EQ(session_.playTexts(line.plays[1]).word, "uS");
    EXPECT_EQ(session_.feedFor(line.plays[0]).text, "1 ES ");
    EXPECT_EQ(session_.feedFor(line.plays[1]).text, "1 US ");
    for (const int play : line.plays) {
        EXPECT_EQ(session_.lineOfPlay(play), folded);
    }
    session_.select(line.plays[1]);
    ASSERT_TRUE(session_.laySelected());
    EXPECT_EQ(shown(session_.board(), "H7"), "u");
    EXPECT_EQ(session_.rackText(), "");
}

TEST_F(FinderSessionSearch, TwoBlanksShowOnlyTheSquaresThatDiffer) {
    // HAUS and two blanks: a folded line shows `?` only where its plays' blanks differ, and
    // names each choice by those letters (two for a word of two blanks that both differ).
    session_.setRackText("??");
    ASSERT_TRUE(session_.search().searched);
    bool seenTwoLetters = false;
    for (int i = 0; i < session_.lineCount(); ++i) {
        const ListLine& line = session_.line(i);
        const LineTexts texts = session_.lineTexts(i);
        if (line.plays.size() < 2) {
            EXPECT_EQ(texts.word.find('?'), std::string::npos) << texts.word;
            continue;
        }
        // "WORD (A/B/...)": as many choices as plays, each as long as the `?` in the word.
        const auto open = texts.word.find(" (");
        ASSERT_NE(open, std::string::npos) << texts.word;
        const std::string word = texts.word.substr(0, open);
        const auto marks = static_cast<std::size_t>(std::count(word.begin(), word.end(), '?'));
        EXPECT_GE(marks, 1u) << texts.word;
        std::string choices = texts.word.substr(open + 2);
        choices.pop_back();
        if (line.plays.size() > 8) {
            EXPECT_TRUE(
                choices.ends_with(", " + std::to_string(line.plays.size()) + " Möglichkeiten"))
                << texts.word;
            continue;
        }
        std::vector<std::string> each;
        std::size_t from = 0;
        for (std::size_t slash; (slash = choices.find('/', from)) != std::string::npos;
             from = slash + 1) {
            each.push_back(choices.substr(from, slash - from));
        }
        each.push_back(choices.substr(from));
        EXPECT_EQ(each.size(), line.plays.size()) << texts.word;
        for (const std::string& choice : each) {
            EXPECT_EQ(choice.size(), marks) << texts.word;
        }
        seenTwoLetters |= marks == 2;
    }
    EXPECT_TRUE(seenTwoLetters);
}

TEST_F(FinderSessionSearch, SortingByEachColumn) {
    session_.setRackText("ESOMHA");
    ASSERT_TRUE(session_.search().searched);
    std::vector<int> byEquity;
    for (int i = 0; i < session_.lineCount(); ++i) {
        byEquity.push_back(session_.line(i).isExchange() ? -1 : session_.line(i).plays.front());
    }
    ASSERT_GT(byEquity.size(), 10u);
    const auto number = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', '.');
        return std::stod(text);
    };
    // A key per line that must rise (or fall) from line to line.
    const auto playOf = [&](int line) -> const Play* {
        return session_.line(line).isExchange()
                   ? nullptr
                   : &session_.plays()[static_cast<std::size_t>(session_.line(line).plays.front())];
    };
    const struct {
        const char* name;
        PlayColumn column;
        std::function<double(int)> numberKey;  // empty: by text
        std::function<std::string(int)> textKey;
    } cases[] = {
        {"Punkte",
         PlayColumn::Score,
         [&](int line) { return number(session_.lineTexts(line).score); },
         {}},
        {"Bewertung",
         PlayColumn::Equity,
         [&](int line) { return number(session_.lineTexts(line).equity); },
         {}},
        {"Rest by its value",
         PlayColumn::Leave,
         [&](int line) {
             return number(session_.lineTexts(line).equity) -
                    number(session_.lineTexts(line).score);
         },
         {}},
        {"Feld by square, across first",
         PlayColumn::Coordinate,
         [&](int line) {
             const Play* play = playOf(line);
             return play == nullptr ? -1.0
                                    : (play->start.row * 15 + play->start.column) * 2 +
                                          (play->direction == Direction::Down ? 1 : 0);
         },
         {}},
        {"Wort", PlayColumn::Word, {}, [&](int line) { return session_.lineTexts(line).word; }},
        {"Alle Wörter",
         PlayColumn::AllWords,
         {},
         [&](int line) { return session_.lineTexts(line).allWords; }},
    };
    for (const auto& c : cases) {
        for (const bool descending : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (descending ? " descending" : " ascending"));
            session_.sortBy(c.column, descending);
            EXPECT_EQ(session_.sortColumn(), c.column);
            for (int i = 1; i < session_.lineCount(); ++i) {
                int order = 0;  // of line i - 1 against line i
                if (c.numberKey) {
                    const double a = c.numberKey(i - 1);
                    const double b = c.numberKey(i);
                    // The texts round to a tenth.
                    order = std::abs(a - b) < 0.051 ? 0 : a < b ? -1 : 1;
                } else if (!session_.line(i).isExchange() && !session_.line(i - 1).isExchange()) {
                    const std::string a = c.textKey(i - 1);
                    const std::string b = c.textKey(i);
                    order = a == b ? 0 : a < b ? -1 : 1;
                }
                if (order != 0) {
                    EXPECT_EQ(order, descending ? 1 : -1) << "line " << i;
                }
            }
            // Every line once, each play on the line that says so.
            std::vector<int> seen;
            for (int i = 0; i < session_.lineCount(); ++i) {
                for (const int play : session_.line(i).plays) {
                    EXPECT_EQ(session_.lineOfPlay(play), i);
                    seen.push_back(play);
                }
            }
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(seen.size(), session_.plays().size());
            EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        }
    }
    // Back to the first order; ties in the plain points order keep the equity order.
    session_.sortBy(PlayColumn::Equity, true);
    std::vector<int> again;
    for (int i = 0; i < session_.lineCount(); ++i) {
        again.push_back(session_.line(i).isExchange() ? -1 : session_.line(i).plays.front());
    }
    EXPECT_EQ(again, byEquity);
    session_.sortBy(PlayColumn::Score, true);
    for (int i = 1; i < session_.lineCount(); ++i) {
        const Play* a = playOf(i - 1);
        const Play* b = playOf(i);
        if (a != nullptr && b != nullptr && a->score == b->score) {
            EXPECT_LT(session_.line(i - 1).plays.front(), session_.line(i).plays.front()) << i;
        }
    }
    // The order chosen holds for the next search.
    ASSERT_TRUE(session_.search("*S").searched);
    EXPECT_EQ(session_.sortColumn(), PlayColumn::Score);
    for (int i = 1; i < session_.lineCount(); ++i) {
        EXPECT_GE(playOf(i - 1)->score, playOf(i)->score) << i;
    }
}

TEST_F(FinderSessionSearch, TheSelectedPlayStaysSelectedThroughAFilter) {
    session_.setRackText("ESOMHA");
    ASSERT_TRUE(session_.search().searched);
    // The last play whose main word ends in S: far down the list.
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(session_.plays().size()); ++i) {
        if (session_.row(i).mainWord.ends_with("S")) {
            chosen = i;
        }
    }
    ASSERT_GT(chosen, 0);
    const Play play = session_.plays()[static_cast<std::size_t>(chosen)];
    session_.select(chosen);
    ASSERT_TRUE(session_.search("*S").searched);
    ASSERT_GE(session_.selected(), 0);
    EXPECT_EQ(*session_.selectedPlay(), play);
    // A filter that drops it selects nothing.
    ASSERT_TRUE(session_.search("M*").searched);
    EXPECT_EQ(session_.selected(), -1);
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
