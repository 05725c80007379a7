#include "data_location.h"

namespace legewort {

std::optional<DataDir> DataLocation::locate() const {
    return besideProgram_ ? DataDir::locate(path_) : DataDir::open(path_);
}

std::optional<DataDir> DataLocation::locateOrCreate() const {
    if (besideProgram_) {
        return DataDir::locateOrCreate(path_);
    }
    // Only the folder itself, never a chain of parents that a typing mistake made up.
    std::error_code error;
    std::filesystem::create_directory(path_, error);
    return DataDir::open(path_);
}

}  // namespace legewort
