#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
// blanks). Sorted best first: by points, then by word; with best, only that many of them.
std::vector<FoundWord> wordsFromRack(const Lexicon& lexicon, const Rack& rack,
                                     std::size_t best = SIZE_MAX);

// Called once per word a search finds, in letter order, as the walk meets it; the word is only
// valid during the call.
using WordVisitor = std::function<void(const FoundWord&)>;

// Every word that fits the pattern. With a rack, the letters the pattern does not fix (`?`, `*`,
// `[...]`) must come from the rack, and the points count the fixed letters in full and the
// rack's blanks as 0; without one, any letters fit and every letter counts. Each word once, with
// its best points. The walk follows the pattern as a set of places in it (with a rack: places
// and the tiles left) for every prefix of the list at once, so its time is bounded by the
// prefixes it visits and its memory by the longest word, however the stars could split a word.
void visitWordsMatching(const Lexicon& lexicon, const Pattern& pattern,
                        const std::optional<Rack>& rack, const WordVisitor& visit);

// The same words sorted as wordsFromRack sorts; with best, only that many, kept as they come, so
// memory does not grow with the matches.
std::vector<FoundWord> wordsMatching(const Lexicon& lexicon, const Pattern& pattern,
                                     const std::optional<Rack>& rack, std::size_t best = SIZE_MAX);

}  // namespace legewort::finder
