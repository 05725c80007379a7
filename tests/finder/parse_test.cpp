// What a player types or saves: racks, patterns and board files, read or refused with a reason
// that says where.

#include <gtest/gtest.h>

#include "finder/board.h"
#include "finder/pattern.h"
#include "finder/rack.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace finder;

// Each row gives the typed text, the rack's text() when it is accepted and the exact message when
// it is refused. text() lists tiles in letter order, A to Z, then Ä, Ö, Ü, then blanks, so "äöüxq"
// reads back as "QXÄÖÜ". Lower case is folded to upper case here, unlike in a board file, where it
// marks a blank. An A followed by a combining diaeresis (CC 88) counts as one Ä.
TEST(RackParse, TilesAndRefusals) {
    const struct {
        const char* name;
        std::string typed;
        std::string tiles;  // the rack as text(), or empty when refused
        // Empty means the rack must be accepted. Otherwise this is the whole German message:
        // escape and invalid bytes appear in it as \x1B or \xFF, never raw.
        std::string error;
    } cases[] = {
        {"upper case", "EINRS??", "EINRS??", ""},
        {"lower case and umlauts", "äöüxq", "QXÄÖÜ", ""},
        {"upper-case umlauts", "ÄÖÜ", "ÄÖÜ", ""},
        {"one tile", "a", "A", ""},
        {"seven blanks", "???????", "???????", ""},
        {"eight tiles", "EINRSTAU", "", "mehr als sieben Steine auf dem Bänkchen"},
        {"ß is no tile", "STRAßE", "",
         "„ß“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"an accented letter", "CAFÉ", "",
         "„É“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"a blank space", "AB C", "", "„ “ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"a digit", "AB1", "", "„1“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"a star", "AB*", "", "„*“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"nothing", "", "", "keine Steine auf dem Bänkchen"},
        {"an umlaut typed with a combining diaeresis", "A\xCC\x88o\xCC\x88", "ÄÖ", ""},
        {"an escape code is shown, not sent", "A\x1b[2J", "",
         "„\\x1B“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"invalid UTF-8 is shown, not sent", "A\xFF", "",
         "„\\xFF“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rack::Parsed parsed = Rack::parse(c.typed);
        // A rack is present exactly when no error is expected, so an accepted rack that also
        // carries an error fails here.
        EXPECT_EQ(parsed.rack.has_value(), c.error.empty());
        EXPECT_EQ(parsed.error, c.error);
        // Only an accepted rack has text to compare; refused cases stop after the message check.
        if (parsed.rack) {
            EXPECT_EQ(parsed.rack->text(), c.tiles);
        }
    }
}

// In a pattern, ? stands for one letter and * for any run, none included, so H*S matches HS. [..]
// stands for one of the listed letters, and lower case folds to upper case even inside brackets.
// Every error begins with "Muster" and the pattern as typed, in German quotes.
TEST(PatternParse, MatchesAndRefusals) {
    const struct {
        const char* name;
        std::string pattern;
        std::vector<std::string> matching;
        std::vector<std::string> notMatching;
        std::string error;
    } cases[] = {
        {"letters only, either case", "haus", {"HAUS"}, {"HAUSE", "MAUS"}, ""},
        {"one letter", "?AUS", {"HAUS", "MAUS"}, {"AUS", "HAUSE"}, ""},
        {"any letters", "HAUS*", {"HAUS", "HAUSE", "HAUSTÜR"}, {"MAUS", "HAU"}, ""},
        {"any letters inside", "H*S", {"HAUS", "HS"}, {"HAUSE"}, ""},
        {"stars in a row are one", "**E**", {"E", "SEE", "HAUSE"}, {"HAUS"}, ""},
        {"one of the letters", "[ÄAE]RA", {"ÄRA", "ERA"}, {"ORA", "RA"}, ""},
        {"brackets in lower case", "[äae]RA", {"ÄRA"}, {"ORA"}, ""},
        {"an unclosed bracket", "[AE", {}, {}, "Muster „[AE“: „[“ ohne „]“"},
        {"empty brackets", "A[]", {}, {}, "Muster „A[]“: „[]“ nennt keinen Buchstaben"},
        {"a star inside brackets",
         "[A*]",
         {},
         {},
         "Muster „[A*]“: „*“ in [...] ist kein Buchstabe (A–Z, Ä, Ö, Ü)"},
        {"ß",
         "STRAßE",
         {},
         {},
         "Muster „STRAßE“: „ß“ ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ?, * oder [...]"},
        {"empty", "", {}, {}, "Muster „“: leer"},
        {"a combining diaeresis", "*U\xCC\x88R", {"TÜR", "HAUSTÜR"}, {"TUR"}, ""},
        {"an escape code is shown, not sent",
         "A\x1b",
         {},
         {},
         "Muster „A\\x1B“: „\\x1B“ ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ?, * oder [...]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pattern::Parsed parsed = Pattern::parse(c.pattern);
        EXPECT_EQ(parsed.error, c.error);
        // ASSERT leaves the whole test body on a mismatch, so a pattern that is missing though no
        // error was expected is never dereferenced below.
        ASSERT_EQ(parsed.pattern.has_value(), c.error.empty());
        if (!parsed.pattern) {
            continue;
        }
        // test::letters turns the word into Letters, which matches() takes.
        for (const std::string& word : c.matching) {
            EXPECT_TRUE(parsed.pattern->matches(test::letters(word))) << word;
        }
        for (const std::string& word : c.notMatching) {
            EXPECT_FALSE(parsed.pattern->matches(test::letters(word))) << word;
        }
    }
}

// Gives count rows of 15 dots, each ending in \n. Fifteen of them make a whole empty board.
std::string emptyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "...............\n";
    }
    return text;
}

// A board is 15 lines of 15 characters, with '.' for an empty square, upper case for a tile and
// lower case for a blank laid as that letter. Positions are {row, column} from zero: the line
// after seven empty ones is row 7, and its fifth character, H, is column 4. A \r\n ending and a
// last line without a newline are both read.
TEST(BoardParse, ReadsTilesAndBlanks) {
    const std::string text =
        emptyLines(7) + "....HAUSäÖÜ....\r\n" + emptyLines(6) + "..............q";
    const Board::Parsed parsed = Board::parse(text);
    ASSERT_TRUE(parsed.board.has_value()) << parsed.error;
    const Board& board = *parsed.board;
    EXPECT_EQ(board.at({7, 4}), (Square{true, false, 7}));    // H
    EXPECT_EQ(board.at({7, 8}), (Square{true, true, 26}));    // ä: a blank laid as Ä
    EXPECT_EQ(board.at({7, 9}), (Square{true, false, 27}));   // Ö
    EXPECT_EQ(board.at({14, 14}), (Square{true, true, 16}));  // q
    EXPECT_FALSE(board.at({7, 3}).occupied);
    // The board's own text() must read back to an equal board.
    EXPECT_EQ(Board::parse(board.text()).board, board) << "its own text reads back";
    // Empty lines after the fifteenth row are allowed. A sixteenth row of dots is not; see below.
    EXPECT_TRUE(Board::parse(emptyLines(15) + "\n\n").board.has_value()) << "empty lines after it";
    EXPECT_TRUE(Board::parse(emptyLines(15)).board->empty());
}

// The UTF-8 byte order mark EF BB BF is skipped. A combining diaeresis adds no column, so in
// "....HA\xCC\x88S" H is column 4, Ä column 5 and S column 6.
TEST(BoardParse, TakesAByteOrderMarkAndCombiningDiaereses) {
    const std::string text =
        "\xEF\xBB\xBF" + emptyLines(7) + "....HA\xCC\x88S........\n" + emptyLines(7);
    const Board::Parsed parsed = Board::parse(text);
    ASSERT_TRUE(parsed.board.has_value()) << parsed.error;
    EXPECT_EQ(parsed.board->at({7, 5}), (Square{true, false, 26}));  // Ä
    EXPECT_EQ(parsed.board->at({7, 6}), (Square{true, false, 18}));  // S
}

TEST(BoardParse, FaultsNameLineAndColumn) {
    const struct {
        const char* name;
        std::string text;
        int line;
        int column;
        std::string error;
    } cases[] = {
        {"a digit", emptyLines(2) + "...1...........\n" + emptyLines(12), 3, 4,
         "Zeile 3, Spalte 4: „1“ ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ein Punkt"},
        {"ß", emptyLines(14) + "..........ß....\n", 15, 11,
         "Zeile 15, Spalte 11: „ß“ ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ein Punkt"},
        {"a blank space", " ..............\n" + emptyLines(14), 1, 1,
         "Zeile 1, Spalte 1: „ “ ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ein Punkt"},
        {"a tab", emptyLines(1) + "\t..............\n" + emptyLines(13), 2, 1,
         "Zeile 2, Spalte 1: ein Steuer- oder Fehlzeichen ist weder ein Buchstabe (A–Z, Ä, Ö, "
         "Ü) noch ein Punkt"},
        {"a short line", emptyLines(4) + "..............\n" + emptyLines(10), 5, 15,
         "Zeile 5, Spalte 15: die Zeile hat 14 statt 15 Zeichen"},
        {"a long line", emptyLines(4) + "...............A\n" + emptyLines(10), 5, 16,
         "Zeile 5, Spalte 16: mehr als 15 Zeichen in der Zeile"},
        {"fourteen lines", emptyLines(14), 15, 1,
         "Zeile 15, Spalte 1: die Datei hat 14 statt 15 Zeilen"},
        {"sixteen lines", emptyLines(16), 16, 1, "Zeile 16, Spalte 1: mehr als 15 Zeilen"},
        {"an empty file", "", 1, 1, "Zeile 1, Spalte 1: die Datei hat 0 statt 15 Zeilen"},
        {"Windows-1252 bytes", emptyLines(3) + "....\xC4..........\n" + emptyLines(11), 4, 5,
         "Zeile 4, Spalte 5: ein Steuer- oder Fehlzeichen ist weder ein Buchstabe (A–Z, Ä, Ö, "
         "Ü) noch ein Punkt"},
    };
    // Every case must be refused, with the exact position and message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Board::Parsed parsed = Board::parse(c.text);
        EXPECT_FALSE(parsed.board.has_value());
        EXPECT_EQ(parsed.line, c.line);
        EXPECT_EQ(parsed.column, c.column);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// rows holds printed rows 1 to 8, that is rows 0 to 7. W marks a triple word, w a double word, L a
// triple letter and l a double letter.
TEST(BoardLayout, PremiumsOfThePrintedBoard) {
    // Rows 1-8 of the printed board; the rest mirror them.
    const char* rows[] = {"W..l...W...l..W", ".w...L...L...w.", "..w...l.l...w..",
                          "l..w...l...w..l", "....w.....w....", ".L...L...L...L.",
                          "..l...l.l...l..", "W..l...w...l..W"};
    // Indexed by the Premium's integer value. Index 0 collects plain squares and is not checked.
    int counts[5] = {};
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            // Rows below the middle mirror those above: row 10 reads rows[4] and row 14 reads
            // rows[0].
            const char mark = rows[row <= 7 ? row : 14 - row][column];
            const Premium expected = mark == 'W'   ? Premium::TripleWord
                                     : mark == 'w' ? Premium::DoubleWord
                                     : mark == 'L' ? Premium::TripleLetter
                                     : mark == 'l' ? Premium::DoubleLetter
                                                   : Premium::None;
            EXPECT_EQ(premiumAt({row, column}), expected) << row << "," << column;
            ++counts[static_cast<int>(premiumAt({row, column}))];
        }
    }
    // 24 double letters, 12 triple letters, 17 double words (the centre too), 8 triple words.
    EXPECT_EQ(counts[1], 24);
    // Index 2 is TripleLetter, as the tally in the comment above and the premiums checked above
    // require.
    EXPECT_EQ(counts[2], 12);
    EXPECT_EQ(counts[3], 17);
    EXPECT_EQ(counts[4], 8);
}

// The total starts from the blanks, and each letter adds its count in the set. Points add count
// times value, so blanks add no points.
TEST(Tiles, TheGermanSet) {
    int tiles = kBlankTiles;
    int points = 0;
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        tiles += tilesInSet(letter);
        points += tilesInSet(letter) * letterPoints(letter);
    }
    // All tiles of the set, blanks included.
    EXPECT_EQ(tiles, 102);
    // E15 N9 S7 I6 R6 T6 U6 A5 D4 (64) + H4 G3 L3 O3 (26) + M4 B2 W1 Z1 (24) + C2 F2 K2 P1 (28)
    // + Ä J Ü V (24) + Ö X (16) + Q Y (20)
    EXPECT_EQ(points, 64 + 26 + 24 + 28 + 24 + 16 + 20);
    // test::letters(...).front() is the Letter of that single character.
    EXPECT_EQ(letterPoints(test::letters("Ö").front()), 8);
    EXPECT_EQ(letterPoints(test::letters("Q").front()), 10);
    EXPECT_EQ(tilesInSet(test::letters("E").front()), 15);
}

}  // namespace
}  // namespace legewort
