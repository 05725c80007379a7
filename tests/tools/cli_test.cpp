#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    CliTest() {
        writeFile(data("U.txt"), "UNHF\r\n");
        writeFile(data("O.txt"), "ONHZ\r\n");
    }

    fs::path data(const std::string& name = {}) const { return dir_ / "Data" / name; }

    test::ProcessResult cli(std::vector<std::string> args) const {
        args.insert(args.begin(), {LEGEWORT_CLI, "--data", data().string()});
        return test::runProcess(args);
    }

    test::TempDir dir_;
};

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const auto result = cli(args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

// What the tool says to a wrong call, to --help and to a word outside the rules, compared with a
// transcript recorded once: the German texts are part of the tool.
TEST_F(CliTest, HelpAndWrongCallsMatchTheirTranscript) {
    const std::vector<std::string> calls[] = {{"--help"},
                                              {"import", "--help"},
                                              {"check", "abenteuerl"},
                                              {"check", ""},
                                              {"check", "a", "b", "c", "d", "e", "f"},
                                              {"check"},
                                              {"add"},
                                              {"add", "a", "b"},
                                              {"add", "zehnbuchst"},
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
    const std::string before = test::listTree(dir_.path()) + readFile(data("U.txt"));
    std::string transcript;
    for (const auto& call : calls) {
        const auto result = cli(call);
        transcript += "$ legewort-cli";
        for (const auto& arg : call) {
            transcript += " " + (arg.empty() ? "''" : arg);
        }
        transcript += "\nexit " + std::to_string(result.exitCode) + "\n" + result.out;
        // A wrong call's reason; the help that follows it is the one shown above.
        transcript += result.err.substr(0, result.err.find('\n') + 1);
    }
    const fs::path golden = fs::path(LEGEWORT_GOLDEN_DIR) / "cli_calls.txt";
    // After a deliberate change of the texts: LEGEWORT_RECORD_GOLDEN=1, run once, review the diff.
    if (std::getenv("LEGEWORT_RECORD_GOLDEN") != nullptr) {
        writeFile(golden, transcript);
    }
    EXPECT_EQ(transcript, readFile(golden));
    EXPECT_EQ(test::listTree(dir_.path()) + readFile(data("U.txt")), before);

    const auto version = cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("legewort-cli ") && version.out.size() > 14) << version.out;
    // The word list's licences ask for attribution where a user can see it.
    for (const char* credit : {"GPL", "Björn Jacke", "CC-BY-SA-4.0", "Ludan Stoecklé"}) {
        EXPECT_NE(version.out.find(credit), std::string::npos) << credit;
    }
}

TEST_F(CliTest, AddAndRemoveMaintainTheLetterFiles) {
    auto result = cli({"add", "Apfel"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "\"APFEL\" hinzugefügt\n");
    EXPECT_EQ(readFile(data("N.txt")), "NCSRY\r\n");
    EXPECT_EQ(cli({"add", "neunbuchs"}).exitCode, 0) << "the check run's nine letters";
    EXPECT_EQ(cli({"add", "haus"}).exitCode, 0);
    EXPECT_EQ(readFile(data("U.txt")), "UNHF\r\nUNHF\r\n");

    result = cli({"remove", "haus"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "\"HAUS\" entfernt (2 Zeilen)\n");
    EXPECT_EQ(readFile(data("U.txt")), "");
    result = cli({"remove", "haus"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "\"HAUS\" steht nicht in der Liste\n");
    EXPECT_EQ(cli({"remove", "xylophon"}).exitCode, 1) << "no letter file";
    EXPECT_FALSE(fs::exists(data("K.txt")));
}

TEST_F(CliTest, FileFailuresExitWithThree) {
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
    EXPECT_EQ(cli({"import", (dir_ / "missing.txt").string()}).exitCode, 3);
    EXPECT_FALSE(fs::exists(data()));
}

// The settings file holds Windows-1252: März has its ä as one byte.
std::string thisMonth() {
    return utf8ToCp1252(cli::monthAndYear(cli::currentMonth())).value();
}

TEST_F(CliTest, ImportReadsEitherEncodingAndSkipsWhatIsNoWord) {
    // UTF-8, with a mark, blanks, CR LF and bad lines.
    writeFile(
        dir_ / "utf8.txt",
        "\xEF\xBB\xBFHaus\r\n  äpfel \nhaus\nBaum\n日本\nfoo-bar\nABC\nx\n\nlanglanglanglang\n");
    // Windows-1252: Öl and Straße.
    writeFile(dir_ / "ansi.txt",
              "\xD6l\r\nStra\xDF"
              "e\r\n");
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
    EXPECT_EQ(readFile(data("Ä.txt")),
              "\xC4"
              "CSRY\r\n");
    EXPECT_EQ(readFile(data("O.txt")), "ONHZ\r\n");

    result = cli({"import", (dir_ / "ansi.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(data("Ö.txt")), "\xD6Y\r\n");
    EXPECT_EQ(readFile(data("F.txt")), "FGEN\xDFR\r\n");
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
    writeFile(data("U.txt"), "ONHZ-falsch\r\nUNHF");  // no line end at the end
    writeFile(dir_ / "list.txt", "Haus\nHund\nZebra\n");

    auto result = cli({"import", (dir_ / "list.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(data("U.txt")), "ONHZ-falsch\r\nUNHF\r\nUHAQ\r\n") << "kept byte for byte";
    EXPECT_EQ(readFile(data("M.txt")), "MROEN\r\n");
    EXPECT_TRUE(fs::exists(data("O.txt")));
    EXPECT_NE(result.out.find("Wörter in der Liste: 5\n"), std::string::npos) << result.out;

    result = cli({"import", (dir_ / "list.txt").string(), "--replace"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(data("U.txt")), "UHAQ\r\nUNHF\r\n");
    EXPECT_FALSE(fs::exists(data("O.txt"))) << "BAUM is not in the new list";
    EXPECT_NE(result.out.find("Wörter in der Liste: 3\n"), std::string::npos) << result.out;
    EXPECT_FALSE(fs::exists(data("import.tmp")));
    const auto defaults = readFile(data("legewort.ini"));
    EXPECT_EQ(defaults.substr(0, 18), "\"Legewort-Check\"\r\n") << "made with defaults";
    EXPECT_NE(defaults.find("\r\n\"3\"\r\n\"-\"\r\n\"0\"\r\n"), std::string::npos) << defaults;
}

TEST_F(CliTest, VerifyReportsEveryKindOfFault) {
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
              "4 Wörter in 2 Buchstabendateien; 12 Fehler\n");
}

}  // namespace
}  // namespace legewort
