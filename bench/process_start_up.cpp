/*
 * Helpers for start-up benchmarks: a fresh temporary folder, and whole-process start-up timing
 * that spawns this program again in a child mode and waits for each child to exit.
 */
#include "process_start_up.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

extern char** environ;

namespace legewort::bench {

std::filesystem::path makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "legewort-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

void processStartUp(benchmark::State& state, const char* self, const std::string& mode,
                    const std::string& app) {
    for (auto _ : state) {
        // The child's argv is "self mode app", ended by the null pointer posix_spawn requires.
        std::array<char*, 4> args = {const_cast<char*>(self), const_cast<char*>(mode.c_str()),
                                     const_cast<char*>(app.c_str()), nullptr};
        pid_t child = 0;
        int status = 0;
        // A failed spawn, a wait that returns another pid, an abnormal end or a nonzero exit stops
        // the benchmark at the first bad child.
        if (::posix_spawn(&child, self, nullptr, nullptr, args.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("child failed");
            return;
        }
    }
}

}  // namespace legewort::bench
