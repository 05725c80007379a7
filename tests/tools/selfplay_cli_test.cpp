// legewort-cli selfplay and replay as a script calls them: whole games on a small list written as
// GCG records, read back and replayed, and a broken record refused with exit 2 naming its line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/finder/finder_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "wordlist/input_file.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;

// A small list of short words, enough for whole games between the equity and score players.
const std::vector<std::string> kWords = {
    "AB",   "AN",    "AS",    "DA",   "DU",   "ER",   "ES",    "IN",    "JA",    "JE",    "OB",
    "SO",   "UM",    "ZU",    "AUS",  "BAD",  "DAS",  "DEN",   "DER",   "DIE",   "EIS",   "EINS",
    "ENDE", "ERDE",  "HAUS",  "HUND", "NASE", "NEIN", "RAD",   "REIS",  "ROSE",  "SAND",  "SEE",
    "SEIN", "SIE",   "SINN",  "TEE",  "UND",  "ZEIT", "RATEN", "RASEN", "ARTEN", "NASEN", "SEINE",
    "ENTE", "TANTE", "ESSEN", "HASE", "EI",   "EN",   "NE",    "RE",    "TE",    "ET"};

// Points the cache and config folders into the test's temporary folder, so no game reads or writes
// the user's own. The destructor removes both variables.
class SelfPlayCliTest : public testing::Test {
protected:
    SelfPlayCliTest() {
        test::writeDataFolder(dir_ / "Data", kWords);
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    ~SelfPlayCliTest() override {
        ::unsetenv("XDG_CACHE_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // Prepends the binary and --data. The first of args is the subcommand.
    test::ProcessResult cli(std::vector<std::string> args) const {
        args.insert(args.begin(), {LEGEWORT_CLI, "--data", (dir_ / "Data").string()});
        return test::runProcess(args);
    }

    test::TempDir dir_;
};

TEST_F(SelfPlayCliTest, PlaysWritesAndReplaysGames) {
    const fs::path records = dir_ / "games";
    const auto run = cli({"selfplay", "--games", "3", "--seed", "5", "--gcg", records.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One line per game, then the summary of three lines.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6) << run.out;
    EXPECT_NE(run.out.find("Spiele: 3; equity gewinnt"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Gewinnanteil equity"), std::string::npos);
    EXPECT_NE(run.out.find("Mittlerer Abstand equity − score"), std::string::npos);
    // The same seed, the same games.
    EXPECT_EQ(cli({"selfplay", "--games", "3", "--seed", "5"}).out, run.out);
    // Records are numbered from 0001 in game order. Each must start with the UTF-8 encoding line
    // and the first player, use CRLF line ends, name both players and replay to its end.
    for (const char* name : {"0001.gcg", "0002.gcg", "0003.gcg"}) {
        SCOPED_TRACE(name);
        const auto text = readWholeFile(records / name);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(text->starts_with("#character-encoding UTF-8\r\n#player1 "));
        EXPECT_NE(text->find("equity equity\r\n"), std::string::npos);
        EXPECT_NE(text->find("score score\r\n"), std::string::npos);
        const auto replay = cli({"replay", (records / name).string()});
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_NE(replay.out.find("(Ende)"), std::string::npos);
    }
    // Seats alternate: the second game's record starts with the score player.
    EXPECT_TRUE(readWholeFile(records / "0002.gcg")->find("#player1 score") != std::string::npos);

    // A record with one score changed: exit 2, the line named.
    std::string text = *readWholeFile(records / "0001.gcg");
    const std::size_t line4 = text.find('\n', text.find("#player2")) + 1;
    // The first " +" after it is that move's score. A 1 inserted after the plus gives the score
    // one more leading digit, so it no longer matches the move.
    const std::size_t plus = text.find(" +", line4);
    text.insert(plus + 2, "1");  // +12 becomes +112
    test::writeFile(dir_ / "broken.gcg", text);
    const auto broken = cli({"replay", (dir_ / "broken.gcg").string()});
    // A broken record is refused like a wrong call: exit 2, with the line number in stderr.
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("Zeile 4: "), std::string::npos) << broken.err;
}

// Each call must be refused with exit 2, nothing on stdout, and stderr starting with Fehler.
TEST_F(SelfPlayCliTest, RefusesWrongCalls) {
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"no games", {"selfplay"}},
        {"zero games", {"selfplay", "--games", "0"}},
        {"unknown player", {"selfplay", "--games", "1", "--players", "equity,random"}},
        {"one player", {"selfplay", "--games", "1", "--players", "equity"}},
        {"replay without a file", {"replay"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = cli(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(run.err.starts_with("Fehler: ")) << run.err;
    }
}

// One game with seed 7. The first ">score: " line is the second move, since the first game seats
// the equity player first.
TEST_F(SelfPlayCliTest, AnalysesEachMoveOfARecord) {
    const fs::path records = dir_ / "games";
    ASSERT_EQ(cli({"selfplay", "--games", "1", "--seed", "7", "--gcg", records.string()}).exitCode,
              0);
    std::string text = *readWholeFile(records / "0001.gcg");
    // The second move's rack left out, as a record of a game at the table has it.
    const std::size_t second = text.find(">score: ");
    ASSERT_NE(second, std::string::npos);
    const std::size_t rackAt = second + std::string(">score: ").size();
    // Removes the rack token and the space after it, leaving the move as a record kept at a table
    // gives it.
    text.erase(rackAt, text.find(' ', rackAt) + 1 - rackAt);
    test::writeFile(dir_ / "table.gcg", text);
    int moves = 0;  // the move lines, not the end lines
    std::istringstream record(text);
    for (std::string line; std::getline(record, line);) {
        // Counts lines starting with > except the end-of-game lines, which hold ": (". The TSV
        // output must have one row per counted move after its header.
        moves += line.starts_with(">") && line.find(": (") == std::string::npos;
    }

    const auto run = cli({"analyse", "--tsv", (dir_ / "table.gcg").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
            fields.push_back(line.substr(from, tab - from));
        }
        fields.push_back(line.substr(from));
        rows.push_back(fields);
    }
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"MOVE", "PLAYER", "PLAYED", "EQUITY", "BEST",
                                                 "BEST_EQUITY", "LOSS"}));
    EXPECT_EQ(static_cast<int>(rows.size()) - 1, moves) << run.out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows[i].size(), 7u);
        EXPECT_EQ(rows[i][0], std::to_string(i));
        // The second move, now without a rack, cannot be analysed. The BEST column says why, and
        // its numbers are not checked.
        if (i == 2) {
            EXPECT_EQ(rows[i][1], "score");
            EXPECT_EQ(rows[i][4], "übersprungen: Bänkchen unbekannt");
            continue;
        }
        // The loss is what the best gave more, never below 0.
        const double equity = std::stod(rows[i][3]);
        const double best = std::stod(rows[i][5]);
        const double loss = std::stod(rows[i][6]);
        // The move played may exceed the best only by rounding. The loss must be best minus played
        // within 0.11, which leaves room for each printed value being rounded.
        EXPECT_GE(best + 0.05, equity);
        EXPECT_NEAR(loss, best - equity, 0.11);
    }
    // For people: the same moves, the sums, and the worst marked.
    const auto plain = cli({"analyse", (dir_ / "table.gcg").string()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // The readable form gives the sum of equity lost and still names the skipped move.
    EXPECT_NE(plain.out.find("Summe verloren equity: "), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("übersprungen: Bänkchen unbekannt"), std::string::npos);

    // A broken record: exit 2 with the line.
    text.insert(text.find(" +") + 2, "1");
    test::writeFile(dir_ / "broken.gcg", text);
    const auto broken = cli({"analyse", (dir_ / "broken.gcg").string()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("Zeile 4: "), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace legewort
