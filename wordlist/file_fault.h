#pragma once

#include <filesystem>

namespace legewort {

// Why a change of the list's files failed: the system's error number and the file it concerns,
// for a message that names both. No error when error is 0.
struct FileFault {
    int error = 0;
    std::filesystem::path path;

    bool failed() const { return error != 0; }
};

}  // namespace legewort
