#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "wordlist/data_location.h"
#include "wordlist/word_rule.h"

namespace legewort::cli {

// Why the rule refused a word, in German, for the message.
std::string wordFaultText(const CheckedWord& word, LetterRange range);

// check WORD...: one line per word, then the verdict the window would show.
int runCheck(const std::vector<std::string>& words, const DataLocation& data, std::ostream& out,
             std::ostream& err);

// add WORD and remove WORD, under the same rule for a word as check and import. Adding a word
// that is in the list already writes nothing.
int runAdd(const std::string& word, const DataLocation& data, std::ostream& out, std::ostream& err);
int runRemove(const std::string& word, const DataLocation& data, std::ostream& out,
              std::ostream& err);

}  // namespace legewort::cli
