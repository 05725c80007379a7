// legewort-cli find as a player and a script call it: its outputs byte for byte, its refusals
// and exit codes, and the list on disk as the only truth between calls.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/finder/finder_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using test::writeFile;

const std::vector<std::string> kWords = {"HAUS", "HAUSE", "MAUS", "SO",  "US", "AH",   "DA",
                                         "ZU",   "ES",    "HE",   "SEE", "ÖL", "ÄRGER"};

std::string emptyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "...............\n";
    }
    return text;
}

class FindCliTest : public testing::Test {
protected:
    FindCliTest() {
        test::writeDataFolder(data(), kWords);
        // The index cache of these runs goes to a folder of the test's own.
        if (const char* cache = std::getenv("XDG_CACHE_HOME")) {
            savedCache_ = cache;
        }
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        // HAUS on 8E-8H.
        writeFile(dir_ / "board.txt", emptyLines(7) + "....HAUS.......\r\n" + emptyLines(7));
        // A D Z E H on row 7, columns D-H: HAUSE below them forms six words.
        writeFile(dir_ / "six.txt", emptyLines(6) + "...ADZEH.......\n" + emptyLines(8));
    }
    ~FindCliTest() override {
        // Back to the folder the test was started with, never to the user's own.
        if (savedCache_) {
            ::setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }

    fs::path data() const { return dir_ / "Data"; }

    test::ProcessResult find(std::vector<std::string> args) const {
        args.insert(args.begin(), {LEGEWORT_CLI, "--data", data().string(), "find"});
        return test::runProcess(args);
    }

    test::TempDir dir_;
    std::optional<std::string> savedCache_;
};

TEST_F(FindCliTest, OutputsByteForByte) {
    const std::string board = (dir_ / "board.txt").string();
    const std::string six = (dir_ / "six.txt").string();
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
        {"plays on a board",
         {"--board", board, "--tsv", "--best", "4", "SOE"},
         // SO 4 + US 3 + SO 3; ES down 3 + HAUSE 6; HAUSE; ES across 3 + ES down 2.
         "10\t9G\tSO\tSO US SO\n"
         "9\tI8\tES\tES HAUSE\n"
         "6\t8E\tHAUSE\tHAUSE\n"
         "5\t7H\tES\tES ES\n",
         ""},
        {"plays on a board, readable",
         {"--board", board, "--best", "2", "SO"},
         "Punkte  Feld  Wort  Prüfung  Alle Wörter\n"
         "    10  9G    SO    ja       SO US SO\n"
         "     3  G8    US    ja       US\n",
         ""},
        {"the feed line of the best play", {"--board", board, "--feed", "SO"}, "3 SO US SO ", ""},
        {"a blank in the feed line", {"--board", board, "--feed", "?O"}, "3 SO US SO ", ""},
        {"the feed line of a word", {"--feed", "ÄRGER"}, "1 ÄRGER ", ""},
        {"six words for five boxes",
         {"--board", six, "--feed", "--pattern", "HAUSE", "HAUSE"},
         "5 HAUSE AH DA ZU ES ",
         "Hinweis: der Zug bildet 6 Wörter; die Prüfung nimmt höchstens fünf Wörter mit je "
         "höchstens neun Buchstaben. Nicht übergeben: HE\n"},
        {"six words for five boxes, readable",
         {"--board", six, "--best", "1", "--pattern", "HAUSE", "HAUSE"},
         "Punkte  Feld  Wort   Prüfung  Alle Wörter\n"
         "    35  8D    HAUSE  teils    HAUSE AH DA ZU ES HE\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = find(c.args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST_F(FindCliTest, BadCallsAreRefusedWithTheirReason) {
    writeFile(dir_ / "bad.txt", emptyLines(2) + "..x.1..........\n" + emptyLines(12));
    writeFile(dir_ / "short.txt", emptyLines(14));
    const std::string bad = (dir_ / "bad.txt").string();
    const std::string shortBoard = (dir_ / "short.txt").string();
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
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err);
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(FindCliTest, FileErrorsAndNothingFound) {
    auto result = find({"--board", (dir_ / "missing.txt").string(), "HAUS"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, "Fehler: die Spielbrett-Datei " + (dir_ / "missing.txt").string() +
                              " ist nicht lesbar\n");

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

    fs::remove(data() / "U.txt");
    fs::create_directory(data() / "U.txt");
    result = find({"HAUS"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err,
              "Fehler: die Buchstabendatei " + (data() / "U.txt").string() + " ist nicht lesbar\n");
}

TEST_F(FindCliTest, ABoardThatIsNoRegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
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
    ASSERT_EQ(find({"--tsv", "--pattern", "?AUS"}).exitCode, 0);
    std::vector<fs::path> caches;
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "cache")) {
        if (entry.is_regular_file()) {
            caches.push_back(entry.path());
        }
    }
    ASSERT_EQ(caches.size(), 1u);
    fs::remove(caches.front());
    ASSERT_EQ(::mkfifo(caches.front().c_str(), 0600), 0);
    const auto result = find({"--tsv", "--pattern", "?AUS"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "MAUS\t6\nHAUS\t5\n");
}

TEST_F(FindCliTest, APlayTheCheckerCannotTakeIsMarkedAndNoted) {
    // ABENDESSE lies on row 8; N makes ABENDESSEN, ten letters, the only word formed.
    test::writeDataFolder(dir_ / "Long", {"ABENDESSEN"});
    writeFile(dir_ / "long.txt", emptyLines(7) + "ABENDESSE......\n" + emptyLines(7));
    const auto call = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {LEGEWORT_CLI, "--data", (dir_ / "Long").string(), "find",
                                   "--board", (dir_ / "long.txt").string()});
        return test::runProcess(args);
    };
    auto result = call({"N"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "Punkte  Feld  Wort        Prüfung  Alle Wörter\n"
              "    12  8A    ABENDESSEN  nein     ABENDESSEN\n");
    result = call({"--feed", "N"});
    EXPECT_EQ(result.out, "0");
    EXPECT_EQ(result.err,
              "Hinweis: der Zug bildet 1 Wort; die Prüfung nimmt höchstens fünf Wörter mit je "
              "höchstens neun Buchstaben. Nicht übergeben: ABENDESSEN\n");
}

TEST_F(FindCliTest, ChangesToTheListCountAtTheNextSearch) {
    const auto words = [&] { return find({"--tsv", "--pattern", "?AUS"}).out; };
    EXPECT_EQ(words(), "MAUS\t6\nHAUS\t5\n");
    EXPECT_EQ(words(), "MAUS\t6\nHAUS\t5\n") << "the same from the cache";
    const auto add = test::runProcess({LEGEWORT_CLI, "--data", data().string(), "add", "laus"});
    ASSERT_EQ(add.exitCode, 0) << add.err;
    EXPECT_EQ(words(), "MAUS\t6\nHAUS\t5\nLAUS\t5\n");
    const auto remove =
        test::runProcess({LEGEWORT_CLI, "--data", data().string(), "remove", "maus"});
    ASSERT_EQ(remove.exitCode, 0) << remove.err;
    EXPECT_EQ(words(), "HAUS\t5\nLAUS\t5\n");
    // By hand: HAUS becomes HAUT, the file's size and time kept.
    const fs::path file = data() / "U.txt";
    const auto time = fs::last_write_time(file);
    std::string bytes = test::readFile(file);
    ASSERT_EQ(bytes.substr(0, 6), "UNHF\r\n");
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
