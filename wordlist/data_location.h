#pragma once

#include <filesystem>
#include <optional>

#include "wordlist/data_dir.h"

namespace legewort {

// Where the data folder is: the folder "Data" beside the program (found in any letter case), or
// a folder named directly, as the command-line tool's --data does. Found anew at every use.
class DataLocation {
public:
    static DataLocation besideProgram(std::filesystem::path appDir) {
        return DataLocation(std::move(appDir), true);
    }
    static DataLocation folder(std::filesystem::path dataDir) {
        return DataLocation(std::move(dataDir), false);
    }

    std::optional<DataDir> locate() const;
    // As locate, but makes the folder when there is none.
    std::optional<DataDir> locateOrCreate() const;

private:
    DataLocation(std::filesystem::path path, bool besideProgram)
        : path_(std::move(path)), besideProgram_(besideProgram) {}

    std::filesystem::path path_;
    bool besideProgram_;
};

}  // namespace legewort
