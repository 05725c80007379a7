#pragma once

#include <filesystem>
#include <ostream>

#include "tools/word_import.h"
#include "wordlist/data_location.h"

namespace legewort::cli {

// import FILE: the word list into the letter files, then the settings' date and word count.
int runImport(const std::filesystem::path& file, const ImportOptions& options,
              const DataLocation& data, std::ostream& out, std::ostream& err);

// verify: what in the data folder would make a lookup go wrong; with repair, the leftovers of
// killed writers are removed first.
int runVerify(const DataLocation& data, bool repair, std::ostream& out, std::ostream& err);

}  // namespace legewort::cli
