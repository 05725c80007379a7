#pragma once

#include <optional>
#include <vector>

#include "finder/lexicon.h"
#include "finder/pattern.h"
#include "finder/rack.h"

namespace legewort::finder {

// A word found by a search, with its face value: the sum of its tiles' points, blanks 0.
struct FoundWord {
    std::vector<Letter> letters;
    std::vector<bool> blanks;  // per letter: spelled with a blank from the rack
    int points = 0;

    // Upper case, or with letters from blanks in lower case.
    std::string text(bool blanksLowerCase = false) const;
    friend bool operator==(const FoundWord&, const FoundWord&) = default;
};

// Every word the rack alone can spell, each once with its best face value (real tiles before
// blanks). Sorted best first: by points, then by word.
std::vector<FoundWord> wordsFromRack(const Lexicon& lexicon, const Rack& rack);

// Every word that fits the pattern. With a rack, the letters the pattern does not fix (`?`, `*`,
// `[...]`) must come from the rack, and the points count the fixed letters in full and the
// rack's blanks as 0; without one, any letters fit and every letter counts. Same order.
std::vector<FoundWord> wordsMatching(const Lexicon& lexicon, const Pattern& pattern,
                                     const std::optional<Rack>& rack);

}  // namespace legewort::finder
