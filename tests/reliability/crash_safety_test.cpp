#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "settings/settings_file.h"
#include "tests/reliability/crash_scenario.h"
#include "tests/support/run_process.h"
#include "tests/support/save_settings.h"
#include "tests/support/temp_dir.h"
#include "wordlist/text_file.h"
#include "wordlist/write_lock.h"

extern char** environ;

namespace legewort {
namespace {

using namespace test::crash;
namespace fs = std::filesystem;

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool beingChanged(std::string_view line) {
    return line == kRemovedWord || line.substr(0, 4) == kImportPrefix;
}

// Starts the child, kills it with SIGKILL the delay after it began its first step, and says in
// which step it died. The delay is counted from the first step, not from the start: a kill
// during the child's own start-up tests nothing.
char killChildAfter(const fs::path& appDir, Operation operation, std::chrono::microseconds delay) {
    int output[2];
    EXPECT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string program = LEGEWORT_CRASH_CHILD;
    std::string app = appDir.string();
    std::string step(1, operation);
    char* args[] = {program.data(), app.data(), step.data(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(::posix_spawn(&child, args[0], &actions, nullptr, args, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char last = '-';  // ended before its first step
    if (::read(output[0], &last, 1) == 1) {
        std::this_thread::sleep_for(delay);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended early";
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(output[0], buffer, sizeof buffer)) > 0) {
        last = buffer[count - 1];
    }
    ::close(output[0]);
    return last;
}

// Kills a child at many points during remove, append, import and settings save on a letter file
// of 200,000 lines, and checks after each kill that nothing was lost or mixed.
TEST(CrashSafety, KillsAtAnyPointLoseNothing) {
    const test::TempDir app;
    std::vector<std::string> base;
    std::string letterFile;
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> letter('A', 'Z');
    for (int i = 0; i < kBaseLines; ++i) {
        std::string word = "UA";  // never the removed word nor an imported one
        for (int n = 0; n < 7; ++n) {
            word.push_back(static_cast<char>(letter(random)));
        }
        printLine(letterFile, word);
        base.push_back(word);
        if (i == kBaseLines / 2) {
            printLine(letterFile, kRemovedWord);
        }
    }
    test::writeFile(app / "Data" / "U.txt", letterFile);
    ASSERT_TRUE(test::saveSettings(app.path(), settingsVersion('A')));
    const std::set<std::string> settingsVersions = {formatSettings(settingsVersion('A')),
                                                    formatSettings(settingsVersion('B'))};

    constexpr int kRunsPerStep = 50;
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    std::map<char, int> killedIn;
    int runs = 0;
    for (const Operation operation : {kRemove, kAppend, kImport, kSave}) {
        for (int run = 0; run < kRunsPerStep; ++run, ++runs) {
            const auto delay = std::chrono::microseconds(delayMicroseconds(random));
            const char step = killChildAfter(app.path(), operation, delay);
            ++killedIn[step];
            const std::string where = "run " + std::to_string(runs) + ", killed in step " + step;
            ASSERT_EQ(step, operation) << "the kill did not land in the operation, " << where;

            // Every line that was not being changed is there, once, in its order.
            const std::string text = test::readFile(app / "Data" / "U.txt");
            const auto lines = linesOf(text);
            std::size_t next = 0;
            for (const std::string_view line : lines) {
                if (!beingChanged(line)) {
                    ASSERT_LT(next, base.size()) << where;
                    ASSERT_EQ(line, base[next]) << where;
                    ++next;
                }
            }
            ASSERT_EQ(next, base.size()) << where;

            // The killed writer's lock is gone with it: the next writer need not wait.
            ASSERT_TRUE(WriteLock::acquire(app / "Data", std::chrono::milliseconds(0)).held())
                << where;

            // No word is only in a temporary file.
            for (const auto& entry : fs::directory_iterator(app / "Data")) {
                const std::string temp = entry.path().filename().string();
                if (temp == "U.txt" || temp == "legewort.ini") {
                    continue;
                }
                ASSERT_EQ(temp.front(), '.') << temp << " is no temporary file, " << where;
                if (!temp.starts_with(".U.txt~")) {
                    continue;  // the settings' own: the check below covers the settings file
                }
                const std::set<std::string_view> inLetterFile(lines.begin(), lines.end());
                const std::string tempText = test::readFile(entry.path());
                auto tempLines = linesOf(tempText);
                // Cut off mid-write, it ends with part of a line: part of a word of the list.
                if (!tempText.empty() && tempText.back() != '\n') {
                    std::string_view part = tempLines.back();
                    tempLines.pop_back();
                    if (!part.empty() && part.back() == '\r') {
                        part.remove_suffix(1);
                    }
                    const auto startsWith = [](std::string_view text, std::string_view prefix) {
                        return text.substr(0, prefix.size()) == prefix;
                    };
                    const auto candidate = inLetterFile.lower_bound(part);
                    const bool partOfAWord =
                        (candidate != inLetterFile.end() && startsWith(*candidate, part)) ||
                        startsWith(kRemovedWord, part) || startsWith(kImportPrefix, part) ||
                        beingChanged(part);
                    ASSERT_TRUE(partOfAWord) << part << " cut off in " << temp << ", " << where;
                }
                for (const std::string_view line : tempLines) {
                    ASSERT_TRUE(beingChanged(line) || inLetterFile.count(line) > 0)
                        << line << " only in " << temp << ", " << where;
                }
            }

            // The settings are the old or the new ones, never a mix.
            ASSERT_EQ(settingsVersions.count(test::readFile(app / "Data" / "legewort.ini")), 1u)
                << "settings mixed, " << where;
        }
    }
    std::cout << "crash safety: " << runs << " runs, each killed with SIGKILL at a random point;"
              << " killed in remove " << killedIn[kRemove] << ", append " << killedIn[kAppend]
              << ", import " << killedIn[kImport] << ", settings save " << killedIn[kSave]
              << ", before the first step " << killedIn['-'] << "\n";
}

// What a Data folder holds, entry by entry: name, kind, permission bits and content (or a
// link's target), in the order of the names.
std::string snapshotOf(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& path = entry.path();
        std::string what;
        if (entry.is_symlink()) {
            what = "link to " + fs::read_symlink(path).string();
        } else {
            what = "mode " + std::to_string(static_cast<int>(fs::status(path).permissions())) +
                   ": " + test::readFile(path);
        }
        entries[path.filename().string()] = what;
    }
    std::string all;
    for (const auto& [name, what] : entries) {
        all += name + " = " + what + "\n";
    }
    return all;
}

// Starts legewort-cli with its output going nowhere; its process id.
pid_t spawnQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    EXPECT_EQ(::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Starts legewort-cli, kills it with SIGKILL after the delay; true if it was still running.
bool killCliAfter(std::vector<std::string> args, std::chrono::microseconds delay) {
    const pid_t child = spawnQuietly(std::move(args));
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the import failed on its own";
    }
    return WIFSIGNALED(status);
}

// When an import writes, as shares of its whole run: the first and the last moment a staging
// folder stood beside Data. Shares, since looking for the folder slows the run it measures.
// Empty when none was seen.
std::optional<std::pair<double, double>> writingShare(std::vector<std::string> args,
                                                      const fs::path& app) {
    const pid_t child = spawnQuietly(std::move(args));
    const auto started = std::chrono::steady_clock::now();
    const auto sinceStart = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    std::optional<std::pair<double, double>> seen;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        std::error_code error;
        for (fs::directory_iterator it(app, error), end; !error && it != end; it.increment(error)) {
            if (it->path().filename().string().find("~import-") != std::string::npos) {
                const double now = sinceStart();
                seen = seen ? std::make_pair(seen->first, now) : std::make_pair(now, now);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double total = sinceStart();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the import failed on its own";
    if (!seen || total <= 0) {
        return std::nullopt;
    }
    return std::make_pair(seen->first / total, seen->second / total);
}

// An import, merging or replacing, killed at many points: afterwards the Data folder is exactly
// the old one or exactly the new one, settings, permission bits and links included.
TEST(CrashSafety, AnImportIsOneChange) {
    const test::TempDir work;
    const fs::path pristine = work / "pristine" / "Data";
    std::mt19937 random(16);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(4, 12);
    const auto randomWords = [&](int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            std::string word;
            for (int n = length(random); n > 0; --n) {
                word.push_back(static_cast<char>(letter(random)));
            }
            list += word + "\n";
        }
        return list;
    };
    test::writeFile(work / "old.txt", randomWords(30000));
    test::writeFile(work / "new.txt", randomWords(30000));
    fs::create_directories(pristine);
    const auto import = [&](const fs::path& data, const char* list, bool replace) {
        std::vector<std::string> args = {LEGEWORT_CLI, "--data", data.string(), "import",
                                         (work / list).string()};
        if (replace) {
            args.push_back("--replace");
        }
        return args;
    };
    ASSERT_EQ(test::runProcess(import(pristine, "old.txt", false)).exitCode, 0);
    // What the owner set stays: a file only the owner reads, a second name that is a link.
    fs::permissions(pristine / "U.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("U.txt", pristine / "Haus-Wörter");
    test::writeFile(pristine / "legewort.ini", formatSettings(settingsVersion('A')));

    const fs::path data = work / "app" / "Data";
    const auto restore = [&] {
        fs::remove_all(work / "app");
        fs::create_directories(work / "app");
        fs::copy(pristine, data, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    };
    int runs = 0;
    for (const bool replace : {false, true}) {
        restore();
        const std::string before = snapshotOf(data);
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(test::runProcess(import(data, "new.txt", replace)).exitCode, 0);
        const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        const std::string after = snapshotOf(data);
        ASSERT_NE(before, after);
        EXPECT_TRUE(fs::is_symlink(data / "Haus-Wörter"));
        EXPECT_EQ(fs::status(data / "U.txt").permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);

        // Half the kills spread over the whole run, half steered into the writing, whose place
        // in the run differs between builds (a sanitizer's build reads and merges far slower).
        restore();
        const auto writing = writingShare(import(data, "new.txt", replace), work / "app");
        ASSERT_TRUE(writing) << "no staging folder was ever seen beside Data";
        const auto at = [&](double share) {
            return static_cast<long long>(share * static_cast<double>(duration.count()));
        };
        std::uniform_int_distribution<long long> anywhere(0, duration.count() * 5 / 4);
        std::uniform_int_distribution<long long> whileWriting(at(writing->first),
                                                              at(writing->second));
        int killed = 0, old = 0, midway = 0;
        for (int run = 0; run < 40; ++run, ++runs) {
            restore();
            const long long delay = run % 2 == 0 ? anywhere(random) : whileWriting(random);
            killed +=
                killCliAfter(import(data, "new.txt", replace), std::chrono::microseconds(delay));
            const std::string now = snapshotOf(data);
            const std::string where =
                std::string(replace ? "replace" : "merge") + ", run " + std::to_string(run);
            ASSERT_TRUE(now == before || now == after) << "a mix of old and new, " << where;
            old += now == before;
            // A staging folder beside Data: the kill landed while the import was writing.
            midway += test::listTree(work / "app").find("~import-") != std::string::npos;
            // What the killed import left beside the folder goes with the next repair, which
            // still reports the link and the hand-made settings as faults of the list.
            const auto repair =
                test::runProcess({LEGEWORT_CLI, "--data", data.string(), "verify", "--repair"});
            ASSERT_EQ(repair.exitCode, 1) << where << "\n" << repair.out << repair.err;
            ASSERT_EQ(test::listTree(work / "app").find("~"), std::string::npos) << where;
        }
        std::cout << "import" << (replace ? " --replace" : "") << " of 30,000 words ("
                  << duration.count() / 1000 << " ms): 40 runs, " << killed
                  << " killed with SIGKILL, " << midway
                  << " of them while it was writing; afterwards the old list " << old
                  << " times, the new " << 40 - old << " times, never a mix\n";
        // The kills must reach into the writing, not only before or after it. Half of them are
        // aimed there; in a release build about half of those land (20 to 24 of 40 here), but a
        // sanitizer's build varies its timing from run to run so much that as few as 2 did.
        EXPECT_GE(midway, 1) << "no kill landed while the import was writing";
    }
}

}  // namespace
}  // namespace legewort
