#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace legewort::bench {

// Console output as usual, plus the time per iteration of every run of each benchmark, so that
// main can print each measurement as a ratio against its baseline from the same run. With
// repetitions the ratio is taken between medians, which a noisy neighbour moves far less than a
// mean.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Median seconds per iteration of the named benchmark over its repetitions; 0 if it did not
    // run.
    double secondsPerIteration(const std::string& name) const;

    // Prints "ratio <label> <measured/baseline>" for each pair, and how many repetitions of each
    // the medians were taken over when there were several.
    void printRatios(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>&
                         ratios) const;

private:
    std::map<std::string, std::vector<double>> seconds_;
};

// The command line with repetitions in random interleaved order added, unless it chooses its
// own: a slow spell of the machine then falls on measurement and baseline alike.
class InterleavedArguments {
public:
    InterleavedArguments(int argc, char** argv, int repetitions);

    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> added_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

}  // namespace legewort::bench
