#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "wordlist/data_dir.h"

namespace legewort {

struct LetterFile {
    char key;  // Windows-1252, upper case
    std::filesystem::path path;
    std::string storedName;  // the entry's name in the folder, for DataDir::openEntry
};

// The letter files in the data folder: every regular file named one character and ".txt", in
// any letter case and either spelling; ordered by key.
std::vector<LetterFile> letterFilesIn(const DataDir& dataDir);

}  // namespace legewort
