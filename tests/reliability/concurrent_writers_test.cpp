// Several real programs on one Data folder at once, as players run them: legewort-cli adding,
// removing and importing, and the window's logic (in a child process of its own) changing the
// view and adding words. Afterwards nothing that a program reported as done may be missing,
// nothing else may have changed, and no temporary file may be left.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/settings_file.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tools/german_text.h"
#include "wordlist/cp1252.h"
#include "wordlist/normalise.h"
#include "wordlist/rot13.h"
#include "wordlist/text_file.h"
#include "wordlist/word_list.h"
#include "wordlist/write_lock.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Words no role adds or removes, per letter file h and b. After every 300th index a victim
// follows, so each file also holds 67 victims (indices 0 to 66).
constexpr int kUntouchedPerFile = 20000;

// A plain word: first letter, a letter that names its group, and the number in letters.
std::string plainWord(char first, char group, int number, int digits) {
    // Digits are base 26 with 'a' as zero, built least significant first and then reversed:
    // plainWord('h', 'c', 1002, 5) gives "hc" + "aabmo", since 1002 = 1*676 + 12*26 + 14. The
    // group letters keep the sets apart: 'a' untouched, 'v' victims, 'c' tool adds, 'w' window
    // adds, 'i' imports.
    std::string word{first, group};
    std::string tail;
    for (int i = 0; i < digits; ++i, number /= 26) {
        tail.push_back(static_cast<char>('a' + number % 26));
    }
    word.append(tail.rbegin(), tail.rend());
    return word;
}

std::string encoded(const std::string& plain) {
    // Produces the form the letter files hold, so expected lines can be compared with file lines
    // directly.
    return Rot13(normalise(plain));
}

std::string letterFileOf(char first) {
    // A letter file is named after its encoded first letter, which gives the five-character names
    // the directory check later demands.
    return encoded(std::string(1, first)) + ".txt";
}

std::string untouchedWord(char first, int i) {
    return plainWord(first, 'a', i, 6);
}
std::string victimWord(char first, int i) {
    return plainWord(first, 'v', i, 5);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Lines end in CR LF; the CR is dropped so lines compare equal to encoded words.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

enum class Kind { CliAdd, CliRemove, Window, Import };

struct Role {
    Kind kind;
    char first;  // first letter of the plain words it works on
    int count;   // words (for the window also rounds of view changes; for import: runs)
};

struct Scenario {
    const char* name;
    std::vector<Role> roles;
};

// Forty adders on one letter file at once, 2,800 calls in all, each waiting its turn in the
// lock. Whether one gives up after its two seconds depends on the machine's load, so that is
// only reported; that waiters are handed the lock in turn is WriteLock's own test.
Scenario fortyWritersOnOneFile() {
    // Forty roles, indices 0 to 39, each add 70 words numbered roleNumber * 1000 + i, so no two
    // adders share a word.
    Scenario scenario{"forty writers on one letter file", {}};
    for (int i = 0; i < 40; ++i) {
        scenario.roles.push_back({Kind::CliAdd, 'h', 70});
    }
    return scenario;
}

// Lets gtest print a scenario by its name.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// What the programs reported, gathered from all threads.
struct Outcomes {
    // Guards every member below, since all role threads write here at once.
    std::mutex mutex;
    std::set<std::string> added;       // encoded words whose add or import said done
    std::set<std::string> notAdded;    // encoded words whose add said it gave up
    std::set<std::string> removed;     // encoded victims whose remove said done
    std::set<std::string> kept;        // encoded victims whose remove said it gave up
    std::string lastImportCount;       // "Wörter in der Liste" of the last import that succeeded
    std::map<std::string, int> count;  // operations per kind, for the report
    int processes = 0;
    std::vector<std::string> faults;

    // The count is taken under the lock, but the process runs outside it so programs overlap.
    test::ProcessResult start(const std::vector<std::string>& argv) {
        {
            const std::lock_guard guard(mutex);
            ++processes;
        }
        return test::runProcess(argv);
    }
    void note(std::set<std::string>& into, const std::string& word, const char* kind) {
        const std::lock_guard guard(mutex);
        into.insert(word);
        ++count[kind];
    }
    void fault(const std::string& what) {
        const std::lock_guard guard(mutex);
        faults.push_back(what);
    }
};

class ConcurrentWriters : public testing::TestWithParam<Scenario> {
protected:
    // Builds both letter files from scratch and a settings file whose items 6 and up hold "frei
    // n", so any save that touches an item it does not own shows in the final comparison.
    ConcurrentWriters() {
        for (const char first : {'h', 'b'}) {
            std::string content;
            for (int i = 0; i < kUntouchedPerFile; ++i) {
                printLine(content, encoded(untouchedWord(first, i)));
                if (i % 300 == 0) {
                    printLine(content, encoded(victimWord(first, i / 300)));
                }
            }
            test::writeFile(data(letterFileOf(first)), content);
        }
        settings_ = IniItems::defaults();
        for (int n = 6; n <= IniItems::kCount; ++n) {
            settings_[n] = "frei " + std::to_string(n);
        }
        test::writeFile(data("legewort.ini"), formatSettings(settings_));
    }

    // With no name it gives the Data folder itself.
    fs::path data(const std::string& name = {}) const { return app_ / "Data" / name; }

    std::vector<std::string> cli(std::initializer_list<std::string> args) const {
        // Every tool call is pointed at this test's Data folder.
        std::vector<std::string> argv = {LEGEWORT_CLI, "--data", data().string()};
        argv.insert(argv.end(), args);
        return argv;
    }

    void run(const Role& role, int roleNumber, Outcomes& outcomes) const {
        switch (role.kind) {
            case Kind::CliAdd:
                for (int i = 0; i < role.count; ++i) {
                    // roleNumber * 1000 + i keeps the words of different roles apart as long as
                    // count stays under 1000.
                    const std::string word = plainWord(role.first, 'c', roleNumber * 1000 + i, 5);
                    const auto result = outcomes.start(cli({"add", word}));
                    // Exit code 0 means done and 3 means it gave up waiting; anything else is
                    // recorded as a fault.
                    if (result.exitCode == 0) {
                        outcomes.note(outcomes.added, encoded(word), "add");
                    } else if (result.exitCode == 3) {
                        outcomes.note(outcomes.notAdded, encoded(word), "add given up");
                    } else {
                        outcomes.fault("add " + word + ": " + result.err);
                    }
                }
                break;
            case Kind::CliRemove:
                for (int i = 0; i < role.count; ++i) {
                    // Removers work on victims 0 to count - 1; with 60 per role they stay within
                    // the 67 victims of each file.
                    const std::string word = victimWord(role.first, i);
                    const auto result = outcomes.start(cli({"remove", word}));
                    if (result.exitCode == 0) {
                        outcomes.note(outcomes.removed, encoded(word), "remove");
                    } else if (result.exitCode == 3) {
                        outcomes.note(outcomes.kept, encoded(word), "remove given up");
                    } else {
                        outcomes.fault("remove " + word + ": " + result.err);
                    }
                }
                break;
            case Kind::Window: {
                // The child gets the app folder, the number of rounds and one word per round.
                std::vector<std::string> argv = {LEGEWORT_WINDOW_LOGIC_CHILD, app_.path().string(),
                                                 std::to_string(role.count)};
                for (int i = 0; i < role.count; ++i) {
                    argv.push_back(plainWord(role.first, 'w', roleNumber * 1000 + i, 5));
                }
                const auto result = outcomes.start(argv);
                if (result.exitCode != 0) {
                    outcomes.fault("window logic ended with " + std::to_string(result.exitCode));
                }
                std::istringstream lines(result.out);
                // Each reported word follows one status token; a report starting with "not" has
                // one more token before the word, which the second read into status skips.
                for (std::string status, word; lines >> status;) {
                    if (status == "not") {
                        lines >> status >> word;
                        outcomes.note(outcomes.notAdded, encoded(word), "window add given up");
                    } else {
                        lines >> word;
                        outcomes.note(outcomes.added, encoded(word), "window add");
                    }
                }
                break;
            }
            case Kind::Import:
                for (int run = 0; run < role.count; ++run) {
                    std::vector<std::string> words;
                    std::string list;
                    for (int i = 0; i < 200; ++i) {
                        // Even-indexed words go to the role's own letter and odd ones to 'h', so
                        // imports also write into a file other roles may use.
                        const char first = i % 2 == 0 ? role.first : 'h';
                        words.push_back(plainWord(first, 'i', run * 1000 + i, 5));
                        list += words.back() + "\n";
                    }
                    const fs::path file = app_ / ("import-" + std::to_string(run) + ".txt");
                    test::writeFile(file, list);
                    const auto result = outcomes.start(cli({"import", file.string()}));
                    // A given-up import counts as adding none of its 200 words.
                    if (result.exitCode == 3) {
                        for (const auto& word : words) {
                            outcomes.note(outcomes.notAdded, encoded(word), "import given up");
                        }
                        continue;
                    }
                    if (result.exitCode != 0) {
                        outcomes.fault("import: " + result.err);
                        continue;
                    }
                    for (const auto& word : words) {
                        outcomes.note(outcomes.added, encoded(word), "import word");
                    }
                    // The count printed after this label is what the settings file is expected to
                    // hold once all runs end.
                    const std::string label = "Wörter in der Liste: ";
                    const auto at = result.out.find(label);
                    // The lock orders this write against other threads; with one import role its
                    // runs are sequential, so the last success wins.
                    const std::lock_guard guard(outcomes.mutex);
                    outcomes.lastImportCount = result.out.substr(
                        at + label.size(), result.out.find('\n', at) - at - label.size());
                }
                break;
        }
    }

    // Temporary app folder holding Data; settings_ keeps the items written at start for the final
    // comparison.
    test::TempDir app_;
    IniItems settings_;
};

TEST_P(ConcurrentWriters, NothingReportedDoneIsLostAndNothingElseChanges) {
    const Scenario& scenario = GetParam();
    Outcomes outcomes;
    {
        // The threads join when this block ends, so all programs have finished before any check
        // runs.
        std::vector<std::jthread> programs;
        for (std::size_t i = 0; i < scenario.roles.size(); ++i) {
            programs.emplace_back(
                [&, i] { run(scenario.roles[i], static_cast<int>(i), outcomes); });
        }
    }
    for (const auto& fault : outcomes.faults) {
        ADD_FAILURE() << fault;
    }

    // Only letter files and the settings file: no temporary file is left.
    std::map<std::string, std::vector<std::string>> files;
    // Any leftover temporary file in Data fails the assertion, since only legewort.ini and
    // one-letter files are allowed.
    for (const auto& entry : fs::directory_iterator(data())) {
        const std::string name = entry.path().filename().string();
        if (name == "legewort.ini") {
            continue;
        }
        ASSERT_TRUE(name.size() == 5 && name.ends_with(".txt")) << name << " left in Data";
        files[name] = linesOf(test::readFile(entry.path()));
    }

    std::map<std::string, int> seen;
    // seen counts every line over all letter files, so a word written to the wrong file is still
    // counted.
    for (const auto& [name, lines] : files) {
        for (const auto& line : lines) {
            ++seen[line];
        }
    }
    // Every untouched word is there once and in its order.
    for (const char first : {'h', 'b'}) {
        const std::string name = letterFileOf(first);
        int next = 0;
        // Looks for the untouched words as a subsequence: added lines may sit between them, but
        // each must come after the one before.
        for (const auto& line : files[name]) {
            if (next < kUntouchedPerFile && line == encoded(untouchedWord(first, next))) {
                ++next;
            }
        }
        EXPECT_EQ(next, kUntouchedPerFile) << name << ": untouched words lost or out of order";
        for (int i = 0; i < kUntouchedPerFile; ++i) {
            // Exactly once over all files, which also rules out duplicates.
            EXPECT_EQ(seen[encoded(untouchedWord(first, i))], 1) << untouchedWord(first, i);
        }
    }
    for (const auto& word : outcomes.added) {
        // Rot13 of the stored form gives the normalised plain word back for the message.
        EXPECT_EQ(seen[word], 1) << Rot13(word) << " was reported added";
    }
    // A word whose program gave up must be absent, and a victim whose remove gave up must still be
    // there once.
    for (const auto& word : outcomes.notAdded) {
        EXPECT_EQ(seen[word], 0) << Rot13(word) << " was reported not added";
    }
    for (const auto& word : outcomes.removed) {
        EXPECT_EQ(seen[word], 0) << Rot13(word) << " was reported removed";
    }
    for (const auto& word : outcomes.kept) {
        EXPECT_EQ(seen[word], 1) << Rot13(word) << " was reported kept";
    }

    // Each item holds what its owner wrote last: the window the view and word count, the import
    // the date and count, nobody the rest.
    IniItems expected = settings_;
    // Only when a window role ran do items 4 and 5 change, to "+" and "0"; the tool and import
    // roles never touch them.
    const bool windowRan = std::any_of(scenario.roles.begin(), scenario.roles.end(),
                                       [](const Role& role) { return role.kind == Kind::Window; });
    if (windowRan) {
        expected[IniItems::kViewSize] = "+";
        expected[IniItems::kEntryCount] = "0";
    }
    // A successful import sets the date to the current month and the word count to the number it
    // reported, both stored in Windows-1252.
    if (!outcomes.lastImportCount.empty()) {
        expected[IniItems::kDate] =
            utf8ToCp1252(cli::monthAndYear(cli::currentMonth())).value_or("");
        expected[IniItems::kWordCount] = utf8ToCp1252(outcomes.lastImportCount).value_or("");
    }
    EXPECT_EQ(test::readFile(data("legewort.ini")), formatSettings(expected));

    // Log line with the number of processes and the operations per kind from outcomes.count.
    std::cout << scenario.name << ": " << outcomes.processes << " processes, "
              << scenario.roles.size() << " at a time;";
    for (const auto& [kind, number] : outcomes.count) {
        std::cout << " " << kind << " " << number << ",";
    }
    std::cout << " words lost: 0 of " << outcomes.added.size() << " added and "
              << kUntouchedPerFile * 2 << " untouched\n";
}

// Five scenarios; each test is named after its scenario.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ConcurrentWriters,
    testing::Values(Scenario{"two removers on two letter files",
                             {{Kind::CliRemove, 'h', 60}, {Kind::CliRemove, 'b', 60}}},
                    Scenario{"an adder and a remover on one letter file",
                             {{Kind::CliAdd, 'h', 100}, {Kind::CliRemove, 'h', 60}}},
                    Scenario{"the window open while imports run",
                             {{Kind::Window, 'm', 150}, {Kind::Import, 'k', 3}}},
                    Scenario{"all at once, the window twice",
                             {{Kind::CliAdd, 'h', 60},
                              {Kind::CliAdd, 'k', 60},
                              {Kind::CliRemove, 'h', 60},
                              {Kind::CliRemove, 'b', 60},
                              {Kind::Window, 'm', 30},
                              {Kind::Window, 'h', 30},
                              {Kind::Import, 'k', 3}}},
                    fortyWritersOnOneFile()),
    [](const testing::TestParamInfo<Scenario>& info) {
        std::string name;
        for (const char c : std::string(info.param.name)) {
            // Test names allow only letters, digits and underscores, so every other character
            // becomes '_'.
            name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        }
        return name;
    });

// While another program changes the list, the window's and the tool's changes give up after the
// wait, say so and change nothing.
TEST(WriteLockHeldElsewhere, ChangesGiveUpAndChangeNothing) {
    const test::TempDir app;
    test::writeFile(app / "Data" / "U.txt", "UNHF\r\n");
    test::writeFile(app / "Data" / "legewort.ini", "\"alt\"\r\n");
    // The snapshot covers the folder listing and both files, so a new file counts as a change too.
    const auto snapshot = [&] {
        return test::listTree(app.path()) + test::readFile(app / "Data" / "U.txt") +
               test::readFile(app / "Data" / "legewort.ini");
    };
    const std::string before = snapshot();
    const WordList list(app.path());
    // Holding the lock for the whole test makes every writer below find it taken.
    const WriteLock other = WriteLock::acquire(app / "Data");
    ASSERT_TRUE(other.held());

    // Four writers start at once on separate threads, one of them the tool in its own process;
    // each must report busy once its wait ends.
    auto append = std::async(std::launch::async, [&] { return list.append("UBY").status; });
    auto remove = std::async(std::launch::async, [&] { return list.remove("UNHF").status; });
    auto save = std::async(std::launch::async, [&] {
        return updateSettings(DataLocation::besideProgram(app.path()), IniItems::defaults(),
                              [](IniItems& items) { items[5] = "2"; })
            .status;
    });
    auto tool = std::async(std::launch::async, [&] {
        return test::runProcess({LEGEWORT_CLI, "--data", (app / "Data").string(), "add", "hby"});
    });
    EXPECT_EQ(append.get(), EditStatus::Busy);
    EXPECT_EQ(remove.get(), EditStatus::Busy);
    EXPECT_EQ(save.get(), SettingsStatus::Busy);
    const auto toolResult = tool.get();
    // The tool reports busy with exit code 3 and a German message on stderr.
    EXPECT_EQ(toolResult.exitCode, 3);
    EXPECT_NE(toolResult.err.find("ein anderes Programm ändert gerade die Wortliste"),
              std::string::npos)
        << toolResult.err;
    // Nothing on disk changed, not even a temporary file.
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace legewort
