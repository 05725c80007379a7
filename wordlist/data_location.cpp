#include "data_location.h"

namespace legewort {

std::optional<DataDir> DataLocation::locate() const {
    return besideProgram_ ? DataDir::locate(path_) : DataDir::open(path_);
}

std::optional<DataDir> DataLocation::locateOrCreate() const {
    if (besideProgram_) {
        return DataDir::locateOrCreate(path_);
    }
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    return DataDir::open(path_);
}

}  // namespace legewort
