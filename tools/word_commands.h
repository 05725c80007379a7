#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "wordlist/data_location.h"

namespace legewort::cli {

// check WORD...: one line per word, then the verdict the window would show.
int runCheck(const std::vector<std::string>& words, const DataLocation& data, std::ostream& out,
             std::ostream& err);

// add WORD and remove WORD: the dialogs' operations, with the check run's length rule.
int runAdd(const std::string& word, const DataLocation& data, std::ostream& out, std::ostream& err);
int runRemove(const std::string& word, const DataLocation& data, std::ostream& out,
              std::ostream& err);

}  // namespace legewort::cli
