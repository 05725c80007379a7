#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace legewort::bench {

// Console output as usual, plus the mean time of each benchmark, so that main can print each
// measurement as a ratio against its baseline from the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Seconds per iteration of the named benchmark; 0 if it did not run.
    double secondsPerIteration(const std::string& name) const;

    // Prints "ratio <label> <measured/baseline>" for each pair.
    void printRatios(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>&
                         ratios) const;

private:
    std::map<std::string, double> seconds_;
};

}  // namespace legewort::bench
