#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace legewort::bench {

// A new folder under the system's temporary folder; the run ends if none can be made.
std::filesystem::path makeTempDir();

// Start-up as a whole process, as the player starts the program: runs this program (self) again
// as "self mode app" once per iteration and waits for it to end.
void processStartUp(benchmark::State& state, const char* self, const std::string& mode,
                    const std::string& app);

}  // namespace legewort::bench
