// The pattern reader and the pattern search on any text, over a small list: the search finds
// exactly the words a plain matcher accepts, each once, in order, with the points every way the
// word fits allows at best (with a rack, when the stars are few enough to try every way), and
// the best few are the first of all.
//
// Input: a byte whose low bit asks for a rack and whose rest picks how many best words to keep,
// a byte with the rack's length in bytes, the rack's text, then the pattern's text.

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "finder/lexicon.h"
#include "finder/pattern.h"
#include "finder/rack.h"
#include "finder/word_search.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace legewort::finder;

std::vector<std::vector<Letter>> words;
const Lexicon* lexicon = nullptr;

// Whether tokens [token, end) fit word [at, end): a table filled from the back.
bool fits(const std::vector<Pattern::Token>& tokens, const std::vector<Letter>& word) {
    const std::size_t n = tokens.size();
    const std::size_t m = word.size();
    std::vector<std::vector<bool>> fit(n + 1, std::vector<bool>(m + 1, false));
    fit[n][m] = true;
    for (std::size_t t = n; t-- > 0;) {
        for (std::size_t at = m + 1; at-- > 0;) {
            if (tokens[t].kind == Pattern::Token::Kind::Any) {
                fit[t][at] = fit[t + 1][at] || (at < m && fit[t][at + 1]);
            } else {
                fit[t][at] =
                    at < m && (tokens[t].letters & letterBit(word[at])) != 0 && fit[t + 1][at + 1];
            }
        }
    }
    return fit[0][0];
}

// Every way the word fits: free[i] when a fixed letter of the pattern takes letter i.
void eachFit(const std::vector<Pattern::Token>& tokens, std::size_t token,
             const std::vector<Letter>& word, std::size_t at, std::vector<bool>& free,
             const std::function<void()>& use) {
    if (token == tokens.size()) {
        if (at == word.size()) {
            use();
        }
        return;
    }
    const Pattern::Token& t = tokens[token];
    if (t.kind == Pattern::Token::Kind::Any) {
        for (std::size_t end = at; end <= word.size(); ++end) {
            eachFit(tokens, token + 1, word, end, free, use);
        }
    } else if (at < word.size() && (t.letters & letterBit(word[at])) != 0) {
        free[at] = t.kind == Pattern::Token::Kind::Fixed;
        eachFit(tokens, token + 1, word, at + 1, free, use);
        free[at] = false;
    }
}

// The best points of the word from the rack with the free letters given; -1 if it cannot.
int bestPoints(const std::vector<Letter>& word, const Rack& rack, const std::vector<bool>& free) {
    std::array<int, kLetterCount> counts{};
    for (Letter l = 0; l < kLetterCount; ++l) {
        counts[l] = rack.count(l);
    }
    int blanks = rack.blanks();
    int points = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (free[i]) {
            points += letterPoints(word[i]);
        } else if (counts[word[i]] > 0) {
            --counts[word[i]];
            points += letterPoints(word[i]);
        } else if (blanks > 0) {
            --blanks;
        } else {
            return -1;
        }
    }
    return points;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::mt19937 random(3);
    const Letter alphabet[] = {0, 4, 13, 17, 18, 19, 26, 27, 16};  // A E N R S T Ä Ö Q
    std::set<std::vector<Letter>> sorted;
    while (sorted.size() < 500) {
        std::vector<Letter> word(2 + random() % 14);
        for (Letter& letter : word) {
            letter = alphabet[random() % std::size(alphabet)];
        }
        sorted.insert(word);
    }
    words.assign(sorted.begin(), sorted.end());
    Lexicon::Builder builder;
    for (const auto& word : words) {
        builder.add(word);
    }
    static const Lexicon built = builder.finish();
    lexicon = &built;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size - 2 < data[1]) {
        return 0;
    }
    const bool withRack = (data[0] & 1) != 0;
    const std::size_t best = 1 + (data[0] >> 1) % 8;
    const std::string_view rackText(reinterpret_cast<const char*>(data) + 2, data[1]);
    const std::string_view patternText(reinterpret_cast<const char*>(data) + 2 + data[1],
                                       size - 2 - data[1]);
    const Pattern::Parsed parsed = Pattern::parse(patternText);
    if (!parsed.pattern) {
        FUZZ_REQUIRE(!parsed.error.empty());
        return 0;
    }
    const Pattern& pattern = *parsed.pattern;
    std::optional<Rack> rack;
    if (withRack) {
        rack = Rack::parse(rackText).rack;
        if (!rack) {
            return 0;
        }
    }
    const std::vector<FoundWord> found = wordsMatching(*lexicon, pattern, rack);
    for (std::size_t i = 1; i < found.size(); ++i) {
        const FoundWord& a = found[i - 1];
        const FoundWord& b = found[i];
        FUZZ_REQUIRE(a.points > b.points || (a.points == b.points && a.letters < b.letters));
    }
    std::set<std::vector<Letter>> foundWords;
    for (const FoundWord& word : found) {
        FUZZ_REQUIRE(fits(pattern.tokens(), word.letters));
        FUZZ_REQUIRE(pattern.matches(word.letters));
        int points = 0;
        int blanks = 0;
        for (std::size_t i = 0; i < word.letters.size(); ++i) {
            points += word.blanks[i] ? 0 : letterPoints(word.letters[i]);
            blanks += word.blanks[i] ? 1 : 0;
        }
        FUZZ_REQUIRE(points == word.points && blanks <= (rack ? rack->blanks() : 0));
        foundWords.insert(word.letters);
    }
    FUZZ_REQUIRE(foundWords.size() == found.size());
    const auto stars =
        std::count_if(pattern.tokens().begin(), pattern.tokens().end(),
                      [](const Pattern::Token& t) { return t.kind == Pattern::Token::Kind::Any; });
    if (!rack) {
        for (const auto& word : words) {
            FUZZ_REQUIRE(fits(pattern.tokens(), word) == (foundWords.count(word) == 1));
            FUZZ_REQUIRE(pattern.matches(word) == (foundWords.count(word) == 1));
        }
    } else if (stars <= 3) {
        std::size_t expected = 0;
        for (const auto& word : words) {
            int most = -1;
            std::vector<bool> free(word.size(), false);
            eachFit(pattern.tokens(), 0, word, 0, free,
                    [&] { most = std::max(most, bestPoints(word, *rack, free)); });
            if (most < 0) {
                continue;
            }
            ++expected;
            const auto at = std::find_if(found.begin(), found.end(),
                                         [&](const FoundWord& f) { return f.letters == word; });
            FUZZ_REQUIRE(at != found.end() && at->points == most);
        }
        FUZZ_REQUIRE(expected == found.size());
    }
    const std::vector<FoundWord> few = wordsMatching(*lexicon, pattern, rack, best);
    FUZZ_REQUIRE(few.size() == std::min(best, found.size()));
    for (std::size_t i = 0; i < few.size(); ++i) {
        FUZZ_REQUIRE(few[i].letters == found[i].letters && few[i].points == found[i].points);
    }
    return 0;
}
