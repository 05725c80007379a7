#include "ratio_reporter.h"

#include <cstdio>

namespace legewort::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
            seconds_[run.run_name.function_name] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
}

double RatioReporter::secondsPerIteration(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? 0.0 : it->second;
}

void RatioReporter::printRatios(
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& ratios) const {
    for (const auto& [label, pair] : ratios) {
        const double measured = secondsPerIteration(pair.first);
        const double baseline = secondsPerIteration(pair.second);
        if (measured > 0 && baseline > 0) {
            std::printf("ratio %s %.2f\n", label.c_str(), measured / baseline);
        } else {
            std::printf("ratio %s not measured\n", label.c_str());
        }
    }
}

}  // namespace legewort::bench
