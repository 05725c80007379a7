#pragma once

#include <string>
#include <vector>

namespace legewort::test {

struct ProcessResult {
    int exitCode = -1;  // -1 if it did not exit normally
    std::string out;
    std::string err;
};

// Runs the program with the arguments and collects what it prints.
ProcessResult runProcess(const std::vector<std::string>& argv);

}  // namespace legewort::test
