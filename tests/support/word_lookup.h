#pragma once

#include <string_view>

#include "wordlist/word_list.h"

namespace legewort::test {

// Whether the list holds the encoded word; a letter file that cannot be read holds none.
inline bool lookup(const WordList& list, std::string_view encodedWord) {
    return list.tryLookup(encodedWord).value_or(false);
}

}  // namespace legewort::test
