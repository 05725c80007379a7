// legewort-cli find as a player and a script call it: its outputs byte for byte, its refusals
// and exit codes, and the list on disk as the only truth between calls.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "finder/board.h"
#include "finder/rack.h"
#include "game/equity.h"
#include "game/leaves.h"
#include "tests/finder/finder_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using test::writeFile;

// The words written into each test's Data folder. Every expected output below follows from exactly
// this list, so adding or removing a word changes the tables, the feed lines and the counts of
// found words.
const std::vector<std::string> kWords = {"HAUS", "HAUSE", "MAUS", "SO",  "US", "AH",   "DA",
                                         "ZU",   "ES",    "HE",   "SEE", "ÖL", "ÄRGER"};

// Builds count board rows of fifteen dots, each ended by a newline. A board file is fifteen such
// rows, so the boards below are emptyLines(7), one row of tiles and emptyLines(7), or 6 + 1 + 8
// rows for six.txt.
std::string emptyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "...............\n";
    }
    return text;
}

// Gives each test its own temporary folder with a Data folder holding kWords, a private index
// cache and two boards. The cache location is process-wide environment, so it is set here and put
// back in the destructor.
class FindCliTest : public testing::Test {
protected:
    // The tile row of board.txt ends in a carriage return and newline while the other rows end in
    // a bare newline, so every search on this board also requires the CLI to accept both line ends
    // in one file.
    FindCliTest() {
        test::writeDataFolder(data(), kWords);
        // The index cache of these runs goes to a folder of the test's own.
        if (const char* cache = std::getenv("XDG_CACHE_HOME")) {
            // Kept only if the variable was set, so the destructor can tell a value to restore
            // from a variable to remove.
            savedCache_ = cache;
        }
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        // HAUS on 8E-8H.
        writeFile(dir_ / "board.txt", emptyLines(7) + "....HAUS.......\r\n" + emptyLines(7));
        // A D Z E H on row 7, columns D-H: HAUSE below them forms six words.
        writeFile(dir_ / "six.txt", emptyLines(6) + "...ADZEH.......\n" + emptyLines(8));
    }
    // The destructor body runs before the members are destroyed, so the variable is reset before
    // dir_ goes, and no later test in this process inherits this test's cache folder.
    ~FindCliTest() override {
        // Back to the folder the test was started with, never to the user's own.
        if (savedCache_) {
            ::setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }

    fs::path data() const { return dir_ / "Data"; }

    // Prepends the binary, the --data option and the subcommand, so every call in the tests passes
    // only find's own options. args is taken by value, so the insertion leaves the caller's vector
    // as it was.
    test::ProcessResult find(std::vector<std::string> args) const {
        args.insert(args.begin(), {LEGEWORT_CLI, "--data", data().string(), "find"});
        return test::runProcess(args);
    }

    // Constructed before the constructor body runs, which writes the Data folder and the boards
    // into it.
    test::TempDir dir_;
    std::optional<std::string> savedCache_;
};

// Lower-case letters in an expected word mark tiles laid by the blank, as in mAUS and SEe.
// Readable tables list right-aligned points under Punkte, highest first and at equal points by
// word. --tsv gives word and points only. --feed gives a count and then each word followed by a
// space, with no newline.
TEST_F(FindCliTest, OutputsByteForByte) {
    const std::string board = (dir_ / "board.txt").string();
    const std::string six = (dir_ / "six.txt").string();
    // An empty err requires stderr to be empty. The six-word case is the only one expected to
    // write there: HAUSE below ADZEH forms six words, the feed passes the first five and notes HE,
    // the table marks the check teils, and the exit code is still 0.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
        std::string err;
    } cases[] = {
        // One blank: MAUS with a blank M, SEE with a blank E; ÖL would need two.
        {"words from a rack",
         {"HAUSE?"},
         "Punkte  Wort\n"
         "     6  HAUSE\n"
         "     5  HAUS\n"
         "     3  AH\n"
         "     3  HE\n"
         "     3  mAUS\n"
         "     2  ES\n"
         "     2  SEe\n"
         "     2  US\n"
         "     1  dA\n"
         "     1  So\n"
         "     1  zU\n",
         ""},
        {"words from a rack, scripted",
         {"--tsv", "--best", "3", "HAUSE?"},
         "HAUSE\t6\nHAUS\t5\nAH\t3\n",
         ""},
        {"a pattern",
         {"--pattern", "?AUS*"},
         "Punkte  Wort\n     6  HAUSE\n     6  MAUS\n     5  HAUS\n",
         ""},
        {"a pattern with a rack", {"--pattern", "?AUS", "--tsv", "M"}, "MAUS\t6\n", ""},
        {"plays on a board, readable",
         {"--board", board, "--sort", "score", "--best", "2", "SO"},
         "Punkte  Feld  Wort  Prüfung  Alle Wörter\n"
         "    10  9G    SO    ja       SO US SO\n"
         "     3  G8    US    ja       US\n",
         ""},
        {"the feed line of the best play", {"--board", board, "--feed", "SO"}, "3 SO US SO ", ""},
        // By points, the blank laid as S (by equity O alone goes below the S, keeping the blank).
        {"a blank in the feed line",
         {"--board", board, "--sort", "score", "--feed", "?O"},
         "3 SO US SO ",
         ""},
        {"the feed line by equity keeps the blank",
         {"--board", board, "--feed", "?O"},
         "1 SO ",
         ""},
        {"the feed line of a word", {"--feed", "ÄRGER"}, "1 ÄRGER ", ""},
        {"six words for five boxes",
         {"--board", six, "--feed", "--pattern", "HAUSE", "HAUSE"},
         "5 HAUSE AH DA ZU ES ",
         "Hinweis: der Zug bildet 6 Wörter; die Prüfung nimmt höchstens fünf Wörter mit je "
         "höchstens neun Buchstaben. Nicht übergeben: HE\n"},
        {"six words for five boxes, readable",
         {"--board", six, "--sort", "score", "--best", "1", "--pattern", "HAUSE", "HAUSE"},
         "Punkte  Feld  Wort   Prüfung  Alle Wörter\n"
         "    35  8D    HAUSE  teils    HAUSE AH DA ZU ES HE\n",
         ""},
    };
    // SCOPED_TRACE puts the case's name on every failure reported in this iteration. With a wrong
    // exit code, err is printed to show the CLI's own reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = find(c.args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

// The fields of --tsv lines.
std::vector<std::vector<std::string>> tsvRows(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Cuts a field at each tab. The rest of the line after the last tab is always added as the
        // final field, so an empty field survives. An exchange row with points 0, square -, word
        // -Q, an empty word list, its equity and the leave still splits into six fields.
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
            fields.push_back(line.substr(from, tab - from));
        }
        fields.push_back(line.substr(from));
        rows.push_back(fields);
    }
    return rows;
}

// The trained value of the tiles kept. An empty leave is worth 0.0 here without being parsed,
// which covers plays that use the whole rack.
double leaveValue(const std::string& leave) {
    return leave.empty() ? 0.0
                         : game::trainedLeaves().value(
                               game::Leave::of(finder::Rack::parse(leave).rack.value()));
}

// With --sort score and --tsv each row has six fields: points, square, word, all words formed,
// equity and leave. A square with the row number first, as 9G, is a play across. One with the
// letter first, as I8, is a play down.
TEST_F(FindCliTest, PlaysByScoreKeepTheirFourColumnsFirst) {
    const auto result = find({"--board", (dir_ / "board.txt").string(), "--sort", "score", "--tsv",
                              "--best", "4", "SOE"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // SO 4 + US 3 + SO 3; ES down 3 + HAUSE 6; HAUSE; ES across 3 + ES down 2.
    const std::vector<std::vector<std::string>> expected = {
        {"10", "9G", "SO", "SO US SO", "E"},
        {"9", "I8", "ES", "ES HAUSE", "O"},
        {"6", "8E", "HAUSE", "HAUSE", "OS"},
        {"5", "7H", "ES", "ES ES", "O"},
    };
    const auto rows = tsvRows(result.out);
    ASSERT_EQ(rows.size(), expected.size()) << result.out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The expected rows hold five entries, not six, because the equity is not compared as
        // text. The fifth expected entry is the leave in the sixth field.
        ASSERT_EQ(rows[i].size(), 6u);
        EXPECT_EQ(std::vector<std::string>(rows[i].begin(), rows[i].begin() + 4),
                  std::vector<std::string>(expected[i].begin(), expected[i].begin() + 4));
        EXPECT_EQ(rows[i][5], expected[i][4]);
        // EQUITY: the points and the leave, with a decimal point.
        EXPECT_NE(rows[i][4].find('.'), std::string::npos);
        // The equity must equal the points plus the trained leave value within 0.051, which allows
        // for rounding to tenths. For ES at I8, with 9 points and leave O, the field must lie
        // within 0.051 of 9 + leaveValue("O").
        EXPECT_NEAR(std::stod(rows[i][4]), std::stod(rows[i][0]) + leaveValue(rows[i][5]), 0.051);
    }
}

// Without --sort the rows are ranked by equity, highest first, and one row stands for exchanging
// tiles. Its square is -, its points 0, its word the exchanged tiles after a minus sign, its word
// list empty and its equity the leave value alone.
TEST_F(FindCliTest, RanksByEquityWithTheBestExchangeAsARow) {
    const auto result = find({"--board", (dir_ / "board.txt").string(), "--tsv", "SOEQ"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto rows = tsvRows(result.out);
    ASSERT_GE(rows.size(), 2u);
    int exchanges = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The whole output goes with any failure, since the order being checked spans neighbouring
        // rows.
        SCOPED_TRACE(result.out);
        ASSERT_EQ(rows[i].size(), 6u);
        if (i > 0) {
            EXPECT_GE(std::stod(rows[i - 1][4]), std::stod(rows[i][4]));
        }
        if (rows[i][1] == "-") {
            ++exchanges;
            // 0, -, -TILES, no words, its equity, the tiles kept: together the rack.
            EXPECT_EQ(rows[i][0], "0");
            ASSERT_TRUE(rows[i][2].starts_with("-"));
            EXPECT_EQ(rows[i][3], "");
            // The exchanged tiles and the kept ones together must be the rack SOEQ. Sorted by byte
            // value they read EOQS.
            std::string all = rows[i][2].substr(1) + rows[i][5];
            std::sort(all.begin(), all.end());
            EXPECT_EQ(all, "EOQS");
            EXPECT_NEAR(std::stod(rows[i][4]), leaveValue(rows[i][5]), 0.051);
        } else {
            EXPECT_NEAR(std::stod(rows[i][4]), std::stod(rows[i][0]) + leaveValue(rows[i][5]),
                        0.051);
        }
    }
    EXPECT_EQ(exchanges, 1);
    // By score, no exchange row.
    const auto byScore =
        find({"--board", (dir_ / "board.txt").string(), "--sort", "score", "--tsv", "SOEQ"});
    for (const auto& row : tsvRows(byScore.out)) {
        EXPECT_NE(row[1], "-");
    }
    // By score the list holds the same plays without the exchange, so the equity list is longer by
    // exactly that one row.
    EXPECT_EQ(tsvRows(byScore.out).size() + 1, rows.size());
}

// Fills rows 1 to 6 with 90 tiles so that few remain unseen and the bag is empty. The expected
// equities then come from the end-of-game rule rather than from trained leaves.
TEST_F(FindCliTest, CountsTheBagFromTheBoardAndTheRack) {
    // Rows 1-6 hold 90 tiles of the set, HAUS lies on row 8: with the rack's three, 5 tiles are
    // unseen, the opponent's, and the bag is empty. No exchange then, and the end of the game
    // counts instead of the leaves.
    std::vector<finder::Letter> set;
    // The full tile set, each letter repeated as often as the set holds it.
    for (finder::Letter letter = 0; letter < finder::kLetterCount; ++letter) {
        set.insert(set.end(), static_cast<std::size_t>(finder::tilesInSet(letter)), letter);
    }
    // Removes one copy per character: HAUS for the board and SOE for the rack, so two S in all.
    // The letter is its offset from A, so only A to Z can be written in this string.
    for (const char c : std::string("HAUSSOE")) {
        set.erase(std::find(set.begin(), set.end(), static_cast<finder::Letter>(c - 'A')));
    }
    std::string text;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 15; ++column) {
            // The first 90 remaining tiles, fifteen per row in the order of the set, written as
            // the board file's UTF-8 text.
            text += finder::utf8OfLetter(set[static_cast<std::size_t>(row * 15 + column)]);
        }
        text += "\n";
    }
    // Row 7 empty, row 8 HAUS, rows 9 to 15 empty: fifteen rows in all.
    text += emptyLines(1) + "....HAUS.......\n" + emptyLines(7);
    writeFile(dir_ / "full.txt", text);
    const auto board = finder::Board::parse(text).board.value();
    const finder::Rack rack = finder::Rack::parse("SOE").rack.value();
    // Counted in the test's own process from the parsed board and rack. 5 unseen means that the
    // set, less the 7 removed tiles, held 95 tiles, 90 of which now lie on rows 1 to 6.
    const game::Leave unseen = game::unseenTiles(board, rack);
    ASSERT_EQ(unseen.size, 5);
    const auto result = find({"--board", (dir_ / "full.txt").string(), "--tsv", "SOE"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto rows = tsvRows(result.out);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row[2]);
        // With an empty bag no exchange row may appear.
        ASSERT_NE(row[1], "-");
        const double points = std::stod(row[0]);
        // A play that empties the rack gains twice the face value of the opponent's five unseen
        // tiles. Any other play loses twice the face value of its kept tiles plus kNotOutPenalty.
        // For example, 5 points with no leave expect 5 + 2 × unseen.faceValue().
        const double expected =
            row[5].empty()
                ? points + 2.0 * unseen.faceValue()
                : points -
                      2.0 * game::Leave::of(finder::Rack::parse(row[5]).rack.value()).faceValue() -
                      game::kNotOutPenalty;
        EXPECT_NEAR(std::stod(row[4]), expected, 0.051);
    }
}

// Every refusal must exit with 2 and write nothing to stdout. Only the first line of stderr is
// compared, so any lines after it are left free.
TEST_F(FindCliTest, BadCallsAreRefusedWithTheirReason) {
    // The lower-case x in column 3 is not what is reported. The expected error names the 1 in
    // column 5, so a lower-case letter must pass as a letter.
    writeFile(dir_ / "bad.txt", emptyLines(2) + "..x.1..........\n" + emptyLines(12));
    // Fourteen rows, so the error names row 15, column 1: the first row missing.
    writeFile(dir_ / "short.txt", emptyLines(14));
    const std::string bad = (dir_ / "bad.txt").string();
    const std::string shortBoard = (dir_ / "short.txt").string();
    // The board-without-a-rack case names bad.txt yet expects the missing rack as the reason, so
    // the arguments are judged before the board's content counts.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;  // the first line
    } cases[] = {
        {"eight tiles",
         {"EINRSTAU"},
         "Fehler: Bänkchen „EINRSTAU“: mehr als sieben Steine auf dem Bänkchen"},
        {"no tile",
         {"HAU$"},
         "Fehler: Bänkchen „HAU$“: „$“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"ß",
         {"STRAßE"},
         "Fehler: Bänkchen „STRAßE“: „ß“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"},
        {"a bad pattern", {"--pattern", "[AE"}, "Fehler: Muster „[AE“: „[“ ohne „]“"},
        {"a bad board",
         {"--board", bad, "HAUS"},
         "Fehler: Spielbrett " + bad +
             ", Zeile 3, Spalte 5: „1“ ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ein Punkt"},
        {"a short board",
         {"--board", shortBoard, "HAUS"},
         "Fehler: Spielbrett " + shortBoard +
             ", Zeile 15, Spalte 1: die Datei hat 14 statt 15 Zeilen"},
        {"nothing to search", {}, "Fehler: find braucht die Steine des Bänkchens oder ein Muster"},
        {"a board without a rack",
         {"--board", bad},
         "Fehler: find --board braucht die Steine des Bänkchens"},
        {"two racks", {"HAUS", "MAUS"}, "Fehler: find braucht höchstens ein Bänkchen"},
        {"best zero", {"--best", "0", "HAUS"}, "Fehler: --best braucht eine Zahl ab 1"},
        {"best not a number", {"--best", "x", "HAUS"}, "Fehler: --best braucht eine Zahl ab 1"},
        {"best without a value", {"HAUS", "--best"}, "Fehler: --best braucht einen Wert"},
        {"tsv and feed",
         {"--tsv", "--feed", "HAUS"},
         "Fehler: --tsv und --feed schließen einander aus"},
        {"an unknown option", {"--all", "HAUS"}, "Fehler: unbekannte Option --all"},
        {"an option given twice",
         {"--best", "1", "--best", "2", "HAUS"},
         "Fehler: --best ist mehrmals angegeben"},
        {"a pattern given twice, the second as --pattern=",
         {"--pattern", "H*", "--pattern=M*"},
         "Fehler: --pattern ist mehrmals angegeben"},
        {"an escape code in the rack is shown, not sent",
         {"A\x1b[2J"},
         "Fehler: Bänkchen „A\\x1B[2J“: „\\x1B“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen "
         "Blanko)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = find(c.args);
        EXPECT_EQ(result.exitCode, 2);
        // find returns npos when stderr has no newline, and substr then takes all of it.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err);
        EXPECT_EQ(result.out, "");
    }
}

// Exit code 3 stands for a file or folder that cannot be read, and 1 for a search that finds
// nothing. With --tsv, nothing found means empty stdout. The readable form says so, with Wort for
// a rack search and Zug for a board search.
TEST_F(FindCliTest, FileErrorsAndNothingFound) {
    auto result = find({"--board", (dir_ / "missing.txt").string(), "HAUS"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, "Fehler: die Spielbrett-Datei " + (dir_ / "missing.txt").string() +
                              " ist nicht lesbar\n");

    // Called directly because --data must name a folder that does not exist, which find() does not
    // allow.
    result =
        test::runProcess({LEGEWORT_CLI, "--data", (dir_ / "nowhere").string(), "find", "HAUS"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, "Fehler: Datenordner nicht gefunden\n");

    result = find({"QXY"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Kein Wort gefunden.\n");
    result = find({"--tsv", "QXY"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    result = find({"--board", (dir_ / "board.txt").string(), "QXY"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Kein Zug gefunden.\n");

    // A directory named like the letter file: the path exists but cannot be read as a file, and
    // the error must name it. The Data folder is this test's own, so later tests get a fresh one.
    fs::remove(data() / "U.txt");
    fs::create_directory(data() / "U.txt");
    result = find({"HAUS"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err,
              "Fehler: die Buchstabendatei " + (data() / "U.txt").string() + " ist nicht lesbar\n");
}

// A FIFO with no writer blocks a reader that opens it, and /dev/zero never ends. Both must be
// refused with exit 3 and the usual message rather than read.
TEST_F(FindCliTest, ABoardThatIsNoRegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    // The board path is a link whose target is a character device, not a regular file.
    fs::create_symlink("/dev/zero", dir_ / "zero");
    for (const fs::path& board : {dir_ / "fifo", dir_ / "zero"}) {
        SCOPED_TRACE(board.string());
        const auto result = find({"--board", board.string(), "HAUS"});
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_EQ(result.err,
                  "Fehler: die Spielbrett-Datei " + board.string() + " ist nicht lesbar\n");
    }
}

TEST_F(FindCliTest, ACacheFileThatIsAFifoIsRebuiltNotWaitedOn) {
    // The first search must leave exactly one regular file somewhere under the cache folder, which
    // is why the folder is walked recursively.
    ASSERT_EQ(find({"--tsv", "--pattern", "?AUS"}).exitCode, 0);
    std::vector<fs::path> caches;
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "cache")) {
        if (entry.is_regular_file()) {
            caches.push_back(entry.path());
        }
    }
    ASSERT_EQ(caches.size(), 1u);
    fs::remove(caches.front());
    // The cache file is replaced by a FIFO at the same path. The next search must still succeed
    // with the same words, so the FIFO neither blocks it nor stands in for the index.
    ASSERT_EQ(::mkfifo(caches.front().c_str(), 0600), 0);
    const auto result = find({"--tsv", "--pattern", "?AUS"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "MAUS\t6\nHAUS\t5\n");
}

// A separate Data folder holding only ABENDESSEN, so the board's one possible play is known.
TEST_F(FindCliTest, APlayTheCheckerCannotTakeIsMarkedAndNoted) {
    // ABENDESSE lies on row 8; N makes ABENDESSEN, ten letters, the only word formed.
    test::writeDataFolder(dir_ / "Long", {"ABENDESSEN"});
    writeFile(dir_ / "long.txt", emptyLines(7) + "ABENDESSE......\n" + emptyLines(7));
    // Puts --board before the given options, so each call searches long.txt with that one-word
    // list.
    const auto call = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {LEGEWORT_CLI, "--data", (dir_ / "Long").string(), "find",
                                   "--board", (dir_ / "long.txt").string()});
        return test::runProcess(args);
    };
    auto result = call({"--sort", "score", "N"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "Punkte  Feld  Wort        Prüfung  Alle Wörter\n"
              "    12  8A    ABENDESSEN  nein     ABENDESSEN\n");
    // With --feed, a play the checker cannot take prints 0 with no words and no trailing space,
    // and the note on stderr names the word left out.
    result = call({"--feed", "N"});
    EXPECT_EQ(result.out, "0");
    EXPECT_EQ(result.err,
              "Hinweis: der Zug bildet 1 Wort; die Prüfung nimmt höchstens fünf Wörter mit je "
              "höchstens neun Buchstaben. Nicht übergeben: ABENDESSEN\n");
}

// The second identical call is answered with the index cache in place. The add and remove
// subcommands must then show in the very next search.
TEST_F(FindCliTest, ChangesToTheListCountAtTheNextSearch) {
    const auto words = [&] { return find({"--tsv", "--pattern", "?AUS"}).out; };
    EXPECT_EQ(words(), "MAUS\t6\nHAUS\t5\n");
    EXPECT_EQ(words(), "MAUS\t6\nHAUS\t5\n") << "the same from the cache";
    const auto add = test::runProcess({LEGEWORT_CLI, "--data", data().string(), "add", "laus"});
    ASSERT_EQ(add.exitCode, 0) << add.err;
    // LAUS has 5 points like HAUS and follows it.
    EXPECT_EQ(words(), "MAUS\t6\nHAUS\t5\nLAUS\t5\n");
    const auto remove =
        test::runProcess({LEGEWORT_CLI, "--data", data().string(), "remove", "maus"});
    ASSERT_EQ(remove.exitCode, 0) << remove.err;
    EXPECT_EQ(words(), "HAUS\t5\nLAUS\t5\n");
    // By hand: HAUS becomes HAUT, the file's size and time kept.
    const fs::path file = data() / "U.txt";
    const auto time = fs::last_write_time(file);
    std::string bytes = test::readFile(file);
    // The first line must still be the one the list started with, so the byte changed below is
    // known.
    ASSERT_EQ(bytes.substr(0, 6), "UNHF\r\n");
    // One byte changes, so the size stays, and the modification time is set back afterwards. The
    // next search must see the edit through the content alone.
    bytes[3] = 'G';
    writeFile(file, bytes);
    fs::last_write_time(file, time);
    EXPECT_EQ(words(), "LAUS\t5\n");
    // Nothing of the finder's lies in Data.
    for (const auto& entry : fs::directory_iterator(data())) {
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
    }
}

}  // namespace
}  // namespace legewort
