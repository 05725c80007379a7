// Rack and pattern searches against a plain scan of every word.

#include <gtest/gtest.h>

#include <random>

#include "finder/word_search.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace finder;

const std::vector<std::string> kWords = {"AB",   "AN",    "ER",     "ES",    "HAUS",  "HAUSE",
                                         "MAUS", "MÄUSE", "SEE",    "SEEN",  "ÄRA",   "ERA",
                                         "REIS", "REISE", "SIRENE", "EISEN", "NIERE", "QUIZ",
                                         "RAUM", "TRAUM", "SENIOR", "ÖL",    "ÖLE",   "ZEUS"};

struct Scanned {
    std::string word;
    int points;
};

// The best face value of the word from the rack: each letter from a real tile while there is
// one, else from a blank; empty if the rack cannot spell it. free: letters fixed elsewhere.
std::optional<FoundWord> spell(const std::vector<Letter>& word, const Rack& rack,
                               const std::vector<bool>& free) {
    std::array<int, kLetterCount> counts{};
    for (Letter l = 0; l < kLetterCount; ++l) {
        counts[l] = rack.count(l);
    }
    int blanks = rack.blanks();
    FoundWord found{word, std::vector<bool>(word.size(), false), 0};
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (free[i]) {
            found.points += letterPoints(word[i]);
        } else if (counts[word[i]] > 0) {
            --counts[word[i]];
            found.points += letterPoints(word[i]);
        } else if (blanks > 0) {
            --blanks;
            found.blanks[i] = true;
        } else {
            return std::nullopt;
        }
    }
    return found;
}

std::vector<std::pair<std::string, int>> summary(const std::vector<FoundWord>& words) {
    std::vector<std::pair<std::string, int>> result;
    for (const FoundWord& word : words) {
        result.emplace_back(word.text(), word.points);
    }
    return result;
}

TEST(WordsFromRack, EqualAScanOfEveryWord) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    for (const char* typed : {"EINRS??", "HAUSEMÄ", "?", "??", "ÖLE", "QUIZ", "XY", "RAUMTS?"}) {
        SCOPED_TRACE(typed);
        const Rack rack = Rack::parse(typed).rack.value();
        std::vector<std::pair<std::string, int>> expected;
        for (const auto& word : lexicon.allWords()) {
            if (const auto found = spell(word, rack, std::vector<bool>(word.size(), false))) {
                expected.emplace_back(found->text(), found->points);
            }
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        EXPECT_EQ(summary(wordsFromRack(lexicon, rack)), expected);
    }
}

TEST(WordsFromRack, BlanksCountNothingAndShowInLowerCase) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    const auto found = wordsFromRack(lexicon, Rack::parse("QUI?").rack.value());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text(true), "QUIz");
    EXPECT_EQ(found[0].points, 12);
}

TEST(WordsMatching, PatternsWithAndWithoutARack) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    const struct {
        const char* name;
        std::string pattern;
        std::optional<std::string> rack;
        std::vector<std::pair<std::string, int>> words;
    } cases[] = {
        {"no rack", "?AUS*", std::nullopt, {{"HAUSE", 6}, {"MAUS", 6}, {"HAUS", 5}}},
        {"listed letters", "[ÄAE]RA", std::nullopt, {{"ÄRA", 8}, {"ERA", 3}}},
        {"a star alone", "*", std::nullopt, {}},  // filled below: every word
        {"the rack fills the gaps", "?AUS*", std::string("HM"), {{"MAUS", 6}, {"HAUS", 5}}},
        {"fixed letters come free", "RE??", std::string("SI"), {{"REIS", 4}}},
        {"a blank in the gap", "RE??", std::string("S?"), {{"REIS", 3}}},
        {"a star uses the rack", "*E", std::string("HAUS"), {{"HAUSE", 6}}},
        {"nothing fits", "Q*", std::string("ABC"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pattern pattern = Pattern::parse(c.pattern).pattern.value();
        std::optional<Rack> rack;
        if (c.rack) {
            rack = Rack::parse(*c.rack).rack.value();
        }
        // The scan: each word the pattern matches, each way its letters can be fixed or taken.
        std::vector<std::pair<std::string, int>> expected = c.words;
        if (c.pattern == "*") {
            for (const auto& word : lexicon.allWords()) {
                expected.emplace_back(FoundWord{word, std::vector<bool>(word.size()), 0}.text(),
                                      faceValue(word));
            }
            std::stable_sort(expected.begin(), expected.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
        }
        EXPECT_EQ(summary(wordsMatching(lexicon, pattern, rack)), expected);
    }
}

TEST(WordsMatching, RandomPatternsEqualAScan) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    std::mt19937 random(23);
    const std::string pieces[] = {"?", "*", "E", "S", "A", "[ÄAE]", "R", "U"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < length; ++i) {
            text += pieces[random() % std::size(pieces)];
        }
        SCOPED_TRACE(text);
        const Pattern pattern = Pattern::parse(text).pattern.value();
        std::vector<std::string> expected;
        for (const auto& word : lexicon.allWords()) {
            if (pattern.matches(word)) {
                expected.push_back(FoundWord{word, std::vector<bool>(word.size()), 0}.text());
            }
        }
        std::vector<std::string> found;
        for (const FoundWord& word : wordsMatching(lexicon, pattern, std::nullopt)) {
            found.push_back(word.text());
            EXPECT_EQ(word.points, faceValue(word.letters));
        }
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace legewort
