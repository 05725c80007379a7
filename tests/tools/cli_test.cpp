/*
 * Runs the command-line tool as a separate process against a fresh Data folder for each test and
 * compares its exit code, stdout, stderr and the exact bytes of the files it leaves. The fixture
 * seeds two listed words, and cli() puts the tool's path and --data before every call. The exit
 * codes the tests expect are 0 for success, 1 for a word not allowed or a fault found, 2 for
 * refused input and 3 for a folder or file that cannot be used. One test compares the tool's
 * German texts with a recorded transcript. The month test calls cli::monthAndYear directly,
 * without a process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tools/german_text.h"
#include "wordlist/cp1252.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

class CliTest : public testing::Test {
protected:
    // Seeds HAUS in U.txt and BAUM in O.txt, the two words the tests below treat as listed, each
    // line ending in CR LF.
    CliTest() {
        writeFile(data("U.txt"), "UNHF\r\n");
        writeFile(data("O.txt"), "ONHZ\r\n");
    }

    // With the default empty name this gives the Data folder itself, which cli() passes as --data.
    fs::path data(const std::string& name = {}) const { return dir_ / "Data" / name; }

    // The arguments are taken by value so that the tool's path and --data can be put in front of
    // the command.
    test::ProcessResult cli(std::vector<std::string> args) const {
        args.insert(args.begin(), {LEGEWORT_CLI, "--data", data().string()});
        return test::runProcess(args);
    }

    test::TempDir dir_;
};

// With one word the last line repeats the verdict for that word; with several it sums them up. The
// exit code is 1 as soon as any word is not allowed.
TEST_F(CliTest, CheckPrintsEachWordAndTheWindowsVerdict) {
    const struct {
        const char* name;
        std::vector<std::string> words;
        int exitCode;
        std::string out;
    } cases[] = {
        {"one allowed word", {"haus"}, 0, "HAUS: erlaubt\n\"HAUS\" ist erlaubt\n"},
        {"one word not in the list",
         {"Maus"},
         1,
         "MAUS: nicht erlaubt\n\"MAUS\" ist nicht erlaubt\n"},
        {"two allowed words",
         {"haus", "BAUM"},
         0,
         "HAUS: erlaubt\nBAUM: erlaubt\nalle Wörter sind erlaubt\n"},
        {"the second word outside Windows-1252",
         {"haus", "ħaus"},
         1,
         "HAUS: erlaubt\nħAUS: nicht erlaubt\nmindestens ein Wort ist nicht erlaubt\n"},
    };
    // ħ is outside Windows-1252, so the list cannot hold it: check calls it "nicht erlaubt" with
    // exit 1 instead of refusing the call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const auto result = cli(args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        // A word that is not allowed is a verdict, not an error, so stderr stays empty even with
        // exit 1.
        EXPECT_EQ(result.err, "");
    }
}

// What the tool says to a wrong call, to --help and to a word outside the rules, compared with a
// transcript recorded once: the German texts are part of the tool.
TEST_F(CliTest, HelpAndWrongCallsMatchTheirTranscript) {
    // The last call, with no arguments at all, is part of the transcript too.
    const std::vector<std::string> calls[] = {{"--help"},
                                              {"import", "--help"},
                                              {"check", "abenteuerlustigen"},
                                              {"check", "a"},
                                              {"check", "Haus1"},
                                              {"check", "Ha\xFFus"},
                                              {"check", ""},
                                              {"check", "a", "b", "c", "d", "e", "f"},
                                              {"check"},
                                              {"add"},
                                              {"add", "a", "b"},
                                              {"add", "sechzehnbuchstab"},
                                              {"add", "E-Mail"},
                                              {"remove", "--", "-abc"},
                                              {"add", "ħaus"},
                                              {"remove", "/etc"},
                                              {"frobnicate"},
                                              {"--foo", "check", "haus"},
                                              {"check", "haus", "--foo"},
                                              {"import"},
                                              {"import", "f", "--min-letters", "x"},
                                              {"import", "f", "--max-letters"},
                                              {"--min-letters", "3", "import", "f"},
                                              {"verify", "mehr"},
                                              {}};
    // Tree and U.txt bytes together, to prove that none of these calls writes anything.
    const std::string before = test::listTree(dir_.path()) + readFile(data("U.txt"));
    std::string transcript;
    for (const auto& call : calls) {
        const auto result = cli(call);
        transcript += "$ legewort-cli";
        for (const auto& arg : call) {
            // An empty argument is shown as '' so that it is not lost in the transcript.
            transcript += " " + (arg.empty() ? "''" : arg);
        }
        // stdout is kept whole, but only the first line of stderr. If stderr has no newline, find
        // returns npos, npos + 1 wraps to 0, and nothing of stderr is kept.
        transcript += "\nexit " + std::to_string(result.exitCode) + "\n" + result.out;
        // A wrong call's reason; the help that follows it is the one shown above.
        transcript += result.err.substr(0, result.err.find('\n') + 1);
    }
    const fs::path golden = fs::path(LEGEWORT_GOLDEN_DIR) / "cli_calls.txt";
    // After a deliberate change of the texts: LEGEWORT_RECORD_GOLDEN=1, run once, review the diff.
    // Recording fails the run, so that a recorded transcript is never taken for a checked one.
    if (std::getenv("LEGEWORT_RECORD_GOLDEN") != nullptr) {
        writeFile(golden, transcript);
        ADD_FAILURE() << "recorded " << golden.string()
                      << "; review the diff, then run again without LEGEWORT_RECORD_GOLDEN";
    }
    // Even after recording, the comparison runs against the file just written, so it passes, and
    // only ADD_FAILURE fails the run.
    EXPECT_EQ(transcript, readFile(golden));
    EXPECT_EQ(test::listTree(dir_.path()) + readFile(data("U.txt")), before);

    const auto version = cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // "legewort-cli " has 13 characters, so a size above 14 needs at least two characters of
    // version after the prefix.
    EXPECT_TRUE(version.out.starts_with("legewort-cli ") && version.out.size() > 14) << version.out;
    // The word list's licences ask for attribution where a user can see it.
    for (const char* credit :
         {"GPL", "Björn Jacke", "CC-BY-SA-4.0", "Ludan Stoecklé", "Franz Michael Baumann",
          "OpenThesaurus", "LGPL-2.1", "Tesseract", "Apache-2.0"}) {
        EXPECT_NE(version.out.find(credit), std::string::npos) << credit;
    }
}

TEST_F(CliTest, AddAndRemoveMaintainTheLetterFiles) {
    auto result = cli({"add", "Apfel"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "\"APFEL\" hinzugefügt\n");
    // APFEL goes to N.txt, a letter file that did not exist before and is made with one CR LF
    // line.
    EXPECT_EQ(readFile(data("N.txt")), "NCSRY\r\n");
    EXPECT_EQ(cli({"add", "neunbuchs"}).exitCode, 0) << "the check run's nine letters";
    EXPECT_EQ(cli({"add", "fünfzehnbuchsta"}).exitCode, 0) << "as many letters as the board";
    // Adding a word that is already listed still exits 0, but writes nothing.
    result = cli({"add", "haus"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "\"HAUS\" steht schon in der Liste\n");
    EXPECT_EQ(readFile(data("U.txt")), "UNHF\r\n") << "nothing written";

    // Both copies are removed. readFile throws on a missing file, so the check below also shows
    // that the emptied U.txt is kept, not deleted.
    writeFile(data("U.txt"), "UNHF\r\nUNHF\r\n");  // twice, as a hand edit may leave it
    result = cli({"remove", "haus"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "\"HAUS\" entfernt (2 Zeilen)\n");
    EXPECT_EQ(readFile(data("U.txt")), "");
    // Removing a word that is not listed exits 1.
    result = cli({"remove", "haus"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "\"HAUS\" steht nicht in der Liste\n");
    // A letter file that does not exist counts as the word not being listed (exit 1, not the file
    // failure 3), and remove makes no file on the way.
    EXPECT_EQ(cli({"remove", "xylophon"}).exitCode, 1) << "no letter file";
    EXPECT_FALSE(fs::exists(data("K.txt")));
}

TEST_F(CliTest, FileFailuresExitWithThree) {
    // With the whole Data folder gone, every command must fail with exit 3 and name the
    // Datenordner on stderr.
    fs::remove_all(data());
    for (const std::vector<std::string>& call : {std::vector<std::string>{"check", "haus"},
                                                 {"add", "haus"},
                                                 {"remove", "haus"},
                                                 {"verify"}}) {
        SCOPED_TRACE(call.front());
        const auto result = cli(call);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_NE(result.err.find("Datenordner"), std::string::npos) << result.err;
    }
    // A list file that cannot be read is also a file failure, and the import must not make the
    // Data folder either.
    EXPECT_EQ(cli({"import", (dir_ / "missing.txt").string()}).exitCode, 3);
    EXPECT_FALSE(fs::exists(data()));
}

// A complete settings file that shows count as the number of words.
std::string settingsWithCount(const std::string& count) {
    // Five quoted values, the third of them the word count, then the empty ones. Together there
    // are 21 values, the number verify demands.
    std::string text =
        "\"Legewort-Check\"\r\n\"Mai 2026\"\r\n\"" + count + "\"\r\n\"-\"\r\n\"0\"\r\n";
    // n runs from 6 to 21, which adds 16 empty values to the first five.
    for (int n = 6; n <= 21; ++n) {
        text += "\"\"\r\n";
    }
    return text;
}

// The date an import writes names the month in German, whatever the system's locale.
TEST(MonthAndYear, NamesEveryMonthInGerman) {
    // The five-digit year shows that the year is written out whole, neither padded nor cut.
    const struct {
        const char* name;
        std::chrono::year_month month;
        const char* text;
    } cases[] = {
        {"January", std::chrono::year(2026) / std::chrono::January, "Januar 2026"},
        {"February", std::chrono::year(2026) / std::chrono::February, "Februar 2026"},
        {"March, with its umlaut", std::chrono::year(2026) / std::chrono::March, "März 2026"},
        {"April", std::chrono::year(2026) / std::chrono::April, "April 2026"},
        {"May", std::chrono::year(2026) / std::chrono::May, "Mai 2026"},
        {"June", std::chrono::year(2026) / std::chrono::June, "Juni 2026"},
        {"July", std::chrono::year(2026) / std::chrono::July, "Juli 2026"},
        {"August", std::chrono::year(2026) / std::chrono::August, "August 2026"},
        {"September", std::chrono::year(2026) / std::chrono::September, "September 2026"},
        {"October", std::chrono::year(2026) / std::chrono::October, "Oktober 2026"},
        {"November", std::chrono::year(2026) / std::chrono::November, "November 2026"},
        {"December", std::chrono::year(2026) / std::chrono::December, "Dezember 2026"},
        {"another year", std::chrono::year(1999) / std::chrono::December, "Dezember 1999"},
        {"a year of five digits", std::chrono::year(10000) / std::chrono::January, "Januar 10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cli::monthAndYear(c.month), c.text);
    }
}

// The settings file holds Windows-1252: März has its ä as one byte.
std::string thisMonth() {
    return utf8ToCp1252(cli::monthAndYear(cli::currentMonth())).value();
}

// The UTF-8 list has ten lines, and the blank one is not counted, so 9 are read. HAUS and BAUM are
// listed already and haus repeats Haus, which makes 3 doubles. ÄPFEL, trimmed of its blanks, is
// the one word taken. 日本, foo-bar, ABC (dropped by --drop-abbreviations), x (below 2) and the 16
// letters of langlanglanglang (above 15) make the 5 skipped. 1 + 3 + 5 = 9, and 3 words end up in
// the list.
TEST_F(CliTest, ImportReadsEitherEncodingAndSkipsWhatIsNoWord) {
    // UTF-8, with a mark, blanks, CR LF and bad lines.
    writeFile(
        dir_ / "utf8.txt",
        "\xEF\xBB\xBFHaus\r\n  äpfel \nhaus\nBaum\n日本\nfoo-bar\nABC\nx\n\nlanglanglanglang\n");
    // Windows-1252: Öl and Straße.
    writeFile(dir_ / "ansi.txt",
              "\xD6l\r\nStra\xDF"
              "e\r\n");
    // An old settings file with only six values: the import must keep the title and the values it
    // does not own, and fill in the rest.
    writeFile(data("legewort.ini"),
              "\"Mein Titel\"\r\n\"alt\"\r\n\"1\"\r\n\"+\"\r\n\"3\"\r\n\"frei\"\r\n");

    auto result = cli({"import", (dir_ / "utf8.txt").string(), "--drop-abbreviations",
                       "--min-letters", "2", "--max-letters", "15"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "gelesen: 9\naufgenommen: 1\ndoppelt: 3\nübergangen: 5\n"
              "  Zeichen außerhalb von Windows-1252: 1\n  Zeichen, die keine Buchstaben sind: 1\n"
              "  Abkürzungen: 1\n  zu kurz: 1\n  zu lang: 1\n"
              "Wörter in der Liste: 3\n");
    EXPECT_EQ(readFile(data("U.txt")), "UNHF\r\n") << "HAUS was there already";
    // The letter file is named Ä.txt, and its first byte 0xC4 is Ä in Windows-1252.
    EXPECT_EQ(readFile(data("Ä.txt")),
              "\xC4"
              "CSRY\r\n");
    EXPECT_EQ(readFile(data("O.txt")), "ONHZ\r\n");

    // Here 0xD6 and 0xDF are followed by ASCII letters, so the bytes are no valid UTF-8, and the
    // import reads them as the Windows-1252 Ö and ß.
    result = cli({"import", (dir_ / "ansi.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(data("Ö.txt")), "\xD6Y\r\n");
    // Straße keeps its ß as one byte and is not spelled out as SS.
    EXPECT_EQ(readFile(data("F.txt")), "FGEN\xDFR\r\n");
    // The date becomes this month and the count becomes 5 (3 words plus ÖL and STRASSE); "Mein
    // Titel", "+", "3" and "frei" stay. The values from 7 to 21 are added empty, which gives 21
    // values in all.
    EXPECT_EQ(
        readFile(data("legewort.ini")), "\"Mein Titel\"\r\n\"" + thisMonth() +
                                            "\"\r\n\"5\"\r\n\"+\"\r\n\"3\"\r\n\"frei\"\r\n" + [] {
                                                std::string rest;
                                                for (int n = 7; n <= 21; ++n) {
                                                    rest += "\"\"\r\n";
                                                }
                                                return rest;
                                            }());
}

TEST_F(CliTest, ImportMergesOrReplaces) {
    // One wrong line and a missing final line end, so that a merge can be shown to keep what is
    // there.
    writeFile(data("U.txt"), "ONHZ-falsch\r\nUNHF");  // no line end at the end
    writeFile(dir_ / "list.txt", "Haus\nHund\nZebra\n");

    auto result = cli({"import", (dir_ / "list.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The merge keeps the existing bytes, adds the missing CR LF and appends only HUND, since HAUS
    // is listed already.
    EXPECT_EQ(readFile(data("U.txt")), "ONHZ-falsch\r\nUNHF\r\nUHAQ\r\n") << "kept byte for byte";
    EXPECT_EQ(readFile(data("M.txt")), "MROEN\r\n");
    EXPECT_TRUE(fs::exists(data("O.txt")));
    // Five lines are counted across U.txt (three), O.txt and M.txt, the wrong line among them.
    EXPECT_NE(result.out.find("Wörter in der Liste: 5\n"), std::string::npos) << result.out;

    result = cli({"import", (dir_ / "list.txt").string(), "--replace"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // --replace writes only the list's words: the wrong line is gone, and the lines come out in
    // this order although Haus comes first in the list.
    EXPECT_EQ(readFile(data("U.txt")), "UHAQ\r\nUNHF\r\n");
    EXPECT_FALSE(fs::exists(data("O.txt"))) << "BAUM is not in the new list";
    EXPECT_NE(result.out.find("Wörter in der Liste: 3\n"), std::string::npos) << result.out;
    // The import must leave no temporary file in the Data folder.
    EXPECT_FALSE(fs::exists(data("import.tmp")));
    const auto defaults = readFile(data("legewort.ini"));
    // 18 is the length of the quoted default title with its CR LF: 14 characters, two quotes and
    // two line-end bytes.
    EXPECT_EQ(defaults.substr(0, 18), "\"Legewort-Check\"\r\n") << "made with defaults";
    EXPECT_NE(defaults.find("\r\n\"3\"\r\n\"-\"\r\n\"0\"\r\n"), std::string::npos) << defaults;
}

TEST_F(CliTest, VerifyReportsEveryKindOfFault) {
    // A clean folder with a correct count verifies with exit 0 first, so every report below comes
    // from the edited U.txt.
    writeFile(data("legewort.ini"), settingsWithCount("2"));
    auto result = cli({"verify"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "2 Wörter in 2 Buchstabendateien; keine Fehler\n");

    writeFile(data("U.txt"), std::string("UNHF\r\nONHZ\r\nUNHF\r\nU,A\r\n\"UA\"\r\nU A\r\nU1\r\n"
                                         "Uxy\r\nU\x01\r\n\r\nUOK\nULAST"));
    result = cli({"verify"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
              "U.txt:2: Wort in der falschen Buchstabendatei (gehört in O.txt)\n"
              "U.txt:3: doppelt (wie Zeile 1)\n"
              "U.txt:4: Komma in der Zeile\n"
              "U.txt:5: Wort in der falschen Buchstabendatei (gehört in \".txt)\n"
              "U.txt:5: Anführungszeichen in der Zeile\n"
              "U.txt:6: Leerzeichen in der Zeile\n"
              "U.txt:7: Zeichen, das kein Buchstabe ist\n"
              "U.txt:8: Kleinbuchstaben (werden nie gefunden)\n"
              "U.txt:9: Byte, das kein Windows-1252-Text ist\n"
              "U.txt:10: leere Zeile\n"
              "U.txt:11: Zeile endet nicht mit CR LF\n"
              "U.txt:12: Zeile endet nicht mit CR LF\n"
              "Hinweis: legewort.ini: die Wortzahl in legewort.ini stimmt nicht (dort 2, in der "
              "Liste 4; verify --repair setzt sie)\n"
              "4 Wörter in 2 Buchstabendateien; 12 Fehler\n");
}

TEST_F(CliTest, VerifyNotesACountThatAddAndRemoveLeftAndRepairSetsIt) {
    writeFile(data("legewort.ini"), settingsWithCount("2"));
    // add changes the list but not the count in legewort.ini, which leaves the 2 there against 3
    // words.
    ASSERT_EQ(cli({"add", "haut"}).exitCode, 0);
    auto result = cli({"verify"});
    EXPECT_EQ(result.exitCode, 0) << "a count that differs is no error";
    EXPECT_EQ(result.out,
              "Hinweis: legewort.ini: die Wortzahl in legewort.ini stimmt nicht (dort 2, in der "
              "Liste 3; verify --repair setzt sie)\n"
              "3 Wörter in 2 Buchstabendateien; keine Fehler\n");

    // --repair writes the new count. The file must match settingsWithCount("3") exactly, so
    // nothing else in it changes, and the next verify has no note.
    result = cli({"verify", "--repair"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "legewort.ini: Wortzahl auf 3 gesetzt\n"
              "3 Wörter in 2 Buchstabendateien; keine Fehler\n");
    EXPECT_EQ(readFile(data("legewort.ini")), settingsWithCount("3"));
    EXPECT_EQ(cli({"verify"}).out, "3 Wörter in 2 Buchstabendateien; keine Fehler\n");
}

// Every command takes a word under the same rule: composed (NFC) and upper-cased, letters only,
// 2 to 15 of them. check says "nicht erlaubt" to a letter the list cannot hold; the other
// commands refuse it.
TEST_F(CliTest, TheRuleForAWordIsTheSameForEveryCommand) {
    // A combining diaeresis or caron is composed first: Ü and Š both exist in Windows-1252, so
    // these are words. A mark with no letter before it stays a mark: check shows it and says not
    // allowed (exit 1), and the other commands refuse it.
    const struct {
        const char* name;
        std::string typed;
        int checkExit;      // 2: refused
        bool word;          // add, remove and import take it
        const char* shown;  // as check prints it, for a word
    } cases[] = {
        {"in the list", "haus", 0, true, "HAUS"},
        {"an umlaut", "Tür", 1, true, "TÜR"},
        {"u and a combining diaeresis", "Tu\xCC\x88r", 1, true, "TÜR"},
        {"a combining caron", "s\xCC\x8Cmid", 1, true, "ŠMID"},
        {"two letters", "ab", 1, true, "AB"},
        {"fifteen letters", "abcdefghijklmno", 1, true, "ABCDEFGHIJKLMNO"},
        {"one letter", "a", 2, false, ""},
        {"sixteen letters", "abcdefghijklmnop", 2, false, ""},
        {"a digit", "Haus1", 2, false, ""},
        {"digits only", "123", 2, false, ""},
        {"a sign", "Haus!", 2, false, ""},
        {"a hyphen", "E-Mail", 2, false, ""},
        {"an apostrophe", "geht's", 2, false, ""},
        {"a blank inside", "Ha us", 2, false, ""},
        {"a tab inside", "Ha\tus", 2, false, ""},
        {"a path", "../x", 2, false, ""},
        {"the euro sign", "€uro", 2, false, ""},
        {"a mark with no letter before it", "\xCC\x88hm", 1, false, "\xCC\x88HM"},
        {"a letter outside Windows-1252", "ħaus", 1, false, "ħAUS"},
    };
    // Snapshot of the fixture state; a refused word must leave exactly this.
    const std::string before = test::listTree(data()) + readFile(data("U.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = cli({"check", c.typed});
        EXPECT_EQ(check.exitCode, c.checkExit) << check.err;
        if (c.checkExit != 2) {
            EXPECT_TRUE(check.out.starts_with(std::string(c.shown) + ": ")) << check.out;
        }
        const auto add = cli({"add", c.typed});
        EXPECT_EQ(add.exitCode, c.word ? 0 : 2) << add.err;
        const auto remove = cli({"remove", c.typed});
        EXPECT_EQ(remove.exitCode, c.word ? 0 : 2) << remove.err;
        // The import gets the same typed text as a one-line list.
        writeFile(dir_ / "list.txt", c.typed + "\n");
        const auto import = cli({"import", (dir_ / "list.txt").string()});
        EXPECT_EQ(import.exitCode, c.word ? 0 : 2) << import.err;
        if (c.word) {
            EXPECT_NE(import.out.find("gelesen: 1\n"), std::string::npos) << import.out;
            EXPECT_NE(import.out.find("übergangen: 0\n"), std::string::npos) << import.out;
        } else {
            EXPECT_EQ(test::listTree(data()) + readFile(data("U.txt")), before)
                << "a refused word changes nothing";
        }
        // Each case starts again from the two seeded words, since add and import may have listed
        // the word.
        fs::remove_all(data());
        fs::remove(dir_ / "list.txt");
        writeFile(data("U.txt"), "UNHF\r\n");
        writeFile(data("O.txt"), "ONHZ\r\n");
    }
    // Input that is no valid UTF-8 is refused with exit 2 before any word rule applies, by add and
    // check alike.
    const auto malformed = cli({"add", "Ha\xFFus"});
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_EQ(malformed.err, "abgelehnt: die Eingabe ist kein gültiges UTF-8\n");
    EXPECT_EQ(cli({"check", "Ha\xFFus"}).exitCode, 2);
}

TEST_F(CliTest, DoubleDashEndsTheOptions) {
    writeFile(data("U.txt"), "UNHF\r\n-NOP\r\n");
    // After --, "-abc" is read as a word, not as an option, and is refused for its dash.
    auto result = cli({"remove", "--", "-abc"});
    EXPECT_EQ(result.exitCode, 2) << "read as a word, and refused as one";
    EXPECT_EQ(result.err, "abgelehnt: \"-ABC\" enthält Zeichen, die keine Buchstaben sind\n");
    result = cli({"check", "--", "haus", "baum"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // A file name starting with a dash is taken as the list after --.
    writeFile(dir_ / "-list.txt", "Zebra\n");
    result = cli({"import", "--", (dir_ / "-list.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(data("M.txt")), "MROEN\r\n");
}

// A list that is no list, or that would leave no word, is refused before anything changes.
TEST_F(CliTest, ImportRefusesNonsenseAndChangesNothing) {
    std::string random;
    // Fixed seed 16, so the same 200000 bytes on every run.
    std::mt19937 generator(16);
    for (int i = 0; i < 200000; ++i) {
        random.push_back(static_cast<char>(generator()));
    }
    std::string fewNuls(5000, 'a');
    // A single NUL in the middle of 5000 letters, among otherwise valid lines.
    fewNuls[2500] = '\0';
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"an empty file", "", "enthält kein gültiges Wort"},
        {"only blank lines", "\n  \r\n\t\n", "enthält kein gültiges Wort"},
        {"random bytes", random, "ist keine Wortliste"},
        {"text with a NUL byte", "haus\n" + fewNuls + "\nbaum\n", "ist keine Wortliste"},
        {"control characters", std::string(100, '\x01') + "\nhaus\n", "ist keine Wortliste"},
        {"only lines that are no words", "Haus1\nx\nE-Mail\n", "enthält kein gültiges Wort"},
    };
    writeFile(data("legewort.ini"), settingsWithCount("2"));
    // The Data tree plus the bytes of every file directly in it, so that any write or new file
    // shows up.
    const auto snapshot = [&] {
        std::string all = test::listTree(dir_ / "Data");
        for (const auto& entry : fs::directory_iterator(data())) {
            all += readFile(entry.path());
        }
        return all;
    };
    const std::string before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir_ / "list.txt", c.bytes);
        // Merge and --replace must refuse alike.
        for (const bool replace : {false, true}) {
            std::vector<std::string> call = {"import", (dir_ / "list.txt").string()};
            if (replace) {
                call.push_back("--replace");
            }
            const auto result = cli(call);
            EXPECT_EQ(result.exitCode, 2) << result.err;
            EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("die Wortliste ist unverändert"), std::string::npos);
            EXPECT_EQ(result.out, "") << "no summary for an import that did not happen";
            EXPECT_EQ(snapshot(), before);
        }
    }
    // The exact message for a list with no word. The summary, 3 read and 3 skipped (Haus1 and
    // E-Mail are no letters, x is too short), goes to stderr, and stdout stays empty.
    writeFile(dir_ / "list.txt", "Haus1\nx\nE-Mail\n");
    EXPECT_EQ(cli({"import", (dir_ / "list.txt").string()}).err,
              "Fehler: " + (dir_ / "list.txt").string() +
                  " enthält kein gültiges Wort; die Wortliste ist unverändert\n"
                  "gelesen: 3\nübergangen: 3\n  Zeichen, die keine Buchstaben sind: 2\n"
                  "  zu kurz: 1\n");
}

TEST_F(CliTest, ImportReadsUtf16AndSkipsAUtf8Mark) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-16 little-endian", std::string("\xFF\xFEZ\0e\0b\0r\0a\0\r\0\n\0\xD6\0l\0\n\0", 22)},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0Z\0e\0b\0r\0a\0\n\0\xD6\0l", 18)},
        {"UTF-8 with its mark", "\xEF\xBB\xBFZebra\r\n\xC3\x96l\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir_ / "list.txt", c.bytes);
        const auto result = cli({"import", (dir_ / "list.txt").string(), "--replace"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // Each encoding must give the same two letter files.
        EXPECT_EQ(readFile(data("M.txt")), "MROEN\r\n");
        EXPECT_EQ(readFile(data("Ö.txt")), "\xD6Y\r\n");
        // With --replace, the seeded U.txt is gone after each import.
        EXPECT_FALSE(fs::exists(data("U.txt"))) << "replaced";
    }
}

TEST_F(CliTest, ImportMakesTheDataFolderButNoChainOfParents) {
    writeFile(dir_ / "list.txt", "Zebra\n");
    // --data names a folder two levels below anything that exists: the import fails with 3 and
    // makes no parent.
    auto result =
        test::runProcess({LEGEWORT_CLI, "--data", (dir_ / "no" / "such" / "Data").string(),
                          "import", (dir_ / "list.txt").string()});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_FALSE(fs::exists(dir_ / "no"));
    fs::create_directory(dir_ / "new");
    result = test::runProcess({LEGEWORT_CLI, "--data", (dir_ / "new" / "Data").string(), "import",
                               (dir_ / "list.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // With the parent present, only Data is made, and it holds just the new letter file and a
    // settings file.
    EXPECT_EQ(test::listTree(dir_ / "new"), "Data\nData/M.txt\nData/legewort.ini\n");
}

// The names in a folder, sorted; links are not followed, so a link in a circle is just a name.
std::string namesIn(const fs::path& folder) {
    // Only entry names are taken, and no path is resolved, so a link that points to itself is
    // listed like any other name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& name : names) {
        all += name + "\n";
    }
    return all;
}

// Each state of the folder that would make the list go wrong, alone: verify names it and exits
// with 1; --repair removes what killed writers left and nothing else.
TEST_F(CliTest, VerifySeesEveryBrokenStateOfTheFolder) {
    using Breaker = std::function<void(const fs::path& data)>;
    const struct {
        const char* name;
        Breaker breakIt;
        std::string report;
        bool repaired;
    } cases[] = {
        {"a temporary file left by a killed writer",
         [](const fs::path& d) { writeFile(d / ".U.txt~k3Xq9a", "UNHF\r\n"); },
         ".U.txt~k3Xq9a: Überbleibsel", true},
        {"a staging folder left by a killed import",
         [](const fs::path& d) {
             // The staging folder lies beside Data, not inside it.
             writeFile(d.parent_path() / ".Data~import-k3Xq9a" / "U.txt", "");
         },
         ".Data~import-k3Xq9a: Überbleibsel", true},
        {"a link to nothing",
         [](const fs::path& d) { fs::create_symlink("nowhere.txt", d / "Z.txt"); },
         "Z.txt: Verknüpfung, die nicht auf eine Datei führt (ins Leere)", false},
        {"a link in a circle", [](const fs::path& d) { fs::create_symlink("Z.txt", d / "Z.txt"); },
         "Z.txt: Verknüpfung, die nicht auf eine Datei führt (im Kreis)", false},
        {"a folder named like a letter file",
         [](const fs::path& d) { fs::create_directory(d / "Z.txt"); },
         "Z.txt: keine gewöhnliche Datei (ein Ordner)", false},
        {"a stray file that looks like a leftover",
         [](const fs::path& d) { writeFile(d / ".notes~backup", "x"); },
         ".notes~backup: keine Buchstabendatei", false},
        {"a stray file", [](const fs::path& d) { writeFile(d / "notes.txt", "x"); },
         "notes.txt: keine Buchstabendatei", false},
        {"a letter file named after a digit", [](const fs::path& d) { writeFile(d / "1.txt", ""); },
         "1.txt: keine Buchstabendatei (ihr Name ist kein Buchstabe)", false},
        {"a word longer than the board",
         [](const fs::path& d) {
             // A line of 1 << 20 = 1048576 letters, far beyond the 15 the board allows.
             writeFile(d / "U.txt", "UNHF\r\n" + std::string(1 << 20, 'U') + "\r\n");
         },
         "U.txt:2: länger als 15 Buchstaben", false},
        {"a byte-order mark",
         [](const fs::path& d) { writeFile(d / "U.txt", "\xEF\xBB\xBFUNHF\r\n"); },
         "U.txt:1: Byte-Order-Mark am Dateianfang", false},
        {"a NUL byte",
         [](const fs::path& d) { writeFile(d / "U.txt", std::string("UNHF\r\n\0UNHF\r\n", 13)); },
         "U.txt:2: Wort in der falschen Buchstabendatei (gehört in \\x00.txt)", false},
        {"a line without CR LF", [](const fs::path& d) { writeFile(d / "U.txt", "UNHF\n"); },
         "U.txt:1: Zeile endet nicht mit CR LF", false},
        {"no settings file", [](const fs::path& d) { fs::remove(d / "legewort.ini"); },
         "legewort.ini: legewort.ini fehlt", false},
        {"garbage for settings",
         [](const fs::path& d) { writeFile(d / "legewort.ini", "\x01\x02 kein Text\r\n"); },
         "legewort.ini: legewort.ini hat nicht 21 Werte in Anführungszeichen", false},
    };
    // A count that is not the list's is a note, not a broken state: see
    // VerifyNotesACountThatAddAndRemoveLeftAndRepairSetsIt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes the whole temporary folder, including anything beside Data, and builds
        // a clean state again.
        fs::remove_all(dir_.path());
        writeFile(data("U.txt"), "UNHF\r\n");
        writeFile(data("O.txt"), "ONHZ\r\n");
        writeFile(data("legewort.ini"), settingsWithCount("2"));
        // The clean state must verify, so that the exit 1 below comes only from the breaker.
        ASSERT_EQ(cli({"verify"}).exitCode, 0);

        c.breakIt(dir_ / "Data");
        // Names at both levels, since a staging folder sits beside Data.
        const std::string broken = namesIn(dir_.path()) + namesIn(data());
        const auto result = cli({"verify"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.out.find(c.report), std::string::npos) << result.out;
        // A NUL byte must never reach the output raw.
        EXPECT_EQ(result.out.find('\0'), std::string::npos) << "no raw NUL on the terminal";

        const auto repair = cli({"verify", "--repair"});
        // Leftovers are removed and the repair exits 0. Every other broken state still fails, and
        // the repair must leave it exactly as it was.
        EXPECT_EQ(repair.exitCode, c.repaired ? 0 : 1) << repair.out;
        if (!c.repaired) {
            EXPECT_EQ(namesIn(dir_.path()) + namesIn(data()), broken)
                << "only leftovers are removed";
        }
    }
}

}  // namespace
}  // namespace legewort
