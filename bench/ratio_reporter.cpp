/*
 * Extends the console reporter to keep each benchmark's seconds per iteration over its repetitions
 * and compare them as medians; ReportRuns must have seen the runs before secondsPerIteration or
 * printRatios is called. InterleavedArguments builds the command line the library parses, adding
 * repetitions and random interleaving when the user chose neither.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace legewort::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        // Only iteration runs are kept; aggregate rows the library reports with repetitions, such
        // as mean or median, would otherwise enter the list.
        if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
            seconds_[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                           static_cast<double>(run.iterations));
        }
    }
}

double RatioReporter::secondsPerIteration(const std::string& name) const {
    const auto it = seconds_.find(name);
    if (it == seconds_.end() || it->second.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    // E.g. times 3, 1, 2 sort to 1, 2, 3 and give 2; four times 1, 2, 3, 4 give (2 + 3) / 2 = 2.5.
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void RatioReporter::printRatios(
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& ratios) const {
    for (const auto& [label, pair] : ratios) {
        const double measured = secondsPerIteration(pair.first);
        const double baseline = secondsPerIteration(pair.second);
        if (measured <= 0 || baseline <= 0) {
            std::printf("ratio %s not measured\n", label.c_str());
            continue;
        }
        // Both names are present in seconds_ here, since nonzero medians were found for them; the
        // count shown is the smaller of the two repetition counts.
        const std::size_t runs =
            std::min(seconds_.at(pair.first).size(), seconds_.at(pair.second).size());
        if (runs > 1) {
            std::printf("ratio %s %.2f (medians of %zu runs each)\n", label.c_str(),
                        measured / baseline, runs);
        } else {
            std::printf("ratio %s %.2f\n", label.c_str(), measured / baseline);
        }
    }
}

InterleavedArguments::InterleavedArguments(int argc, char** argv, int repetitions) {
    pointers_.assign(argv, argv + argc);
    // Any flag that sets repetitions or interleaving itself leaves the command line as given.
    const bool chosen = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        const std::string_view view = arg;
        return view.starts_with("--benchmark_repetitions") ||
               view.starts_with("--benchmark_enable_random_interleaving");
    });
    if (!chosen) {
        added_ = {"--benchmark_repetitions=" + std::to_string(repetitions),
                  "--benchmark_enable_random_interleaving=true"};
        for (auto& arg : added_) {
            // pointers_ points into added_'s strings, which stay in place because added_ is not
            // changed afterwards.
            pointers_.push_back(arg.data());
        }
    }
    // argc excludes the null pointer appended next, which ends argv as in a C main.
    argc_ = static_cast<int>(pointers_.size());
    pointers_.push_back(nullptr);
}

}  // namespace legewort::bench
