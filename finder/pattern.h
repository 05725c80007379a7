#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/tiles.h"

namespace legewort::finder {

// A word pattern as players write it: a letter stands for itself, `?` for one letter, `*` for
// any number of letters (none too), `[ÄAE]` for one of the letters listed. Letters in either
// case.
class Pattern {
public:
    struct Token {
        enum class Kind : std::uint8_t { Fixed, One, Any } kind = Kind::Fixed;
        LetterSet letters = 0;  // Fixed: the one letter; One: the letters allowed
    };

    struct Parsed;
    static Parsed parse(std::string_view utf8);

    const std::vector<Token>& tokens() const { return tokens_; }

    // Whether the word fits the pattern.
    bool matches(const std::vector<Letter>& word) const;

private:
    std::vector<Token> tokens_;
};

struct Pattern::Parsed {
    std::optional<Pattern> pattern;
    std::string error;  // German, when there is no pattern
};

}  // namespace legewort::finder
