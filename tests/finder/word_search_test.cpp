// Rack and pattern searches against a plain scan of every word.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "finder/word_search.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace finder;

// Several words here are the start of another (HAUS and HAUSE, SEE and SEEN, REIS and REISE, ÖL
// and ÖLE), and some hold Ä or Ö, so a search must report both members of a pair and handle the
// letters after Z.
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
    // Copies the rack's counts so that spelling uses up tiles locally and the caller's rack is
    // left unchanged.
    std::array<int, kLetterCount> counts{};
    for (Letter l = 0; l < kLetterCount; ++l) {
        counts[l] = rack.count(l);
    }
    int blanks = rack.blanks();
    FoundWord found{word, std::vector<bool>(word.size(), false), 0};
    // Goes letter by letter, taking a real tile before a blank. Real tiles of one letter are
    // interchangeable, so this greedy choice uses as many of them as possible and gives the word's
    // best points. Example: SEE from the rack "SE?" takes S and the first E as tiles, and the
    // second E from the blank, so blanks[2] is true.
    for (std::size_t i = 0; i < word.size(); ++i) {
        // A free position is a letter the pattern fixes, so it counts its full points and uses no
        // tile.
        if (free[i]) {
            found.points += letterPoints(word[i]);
        } else if (counts[word[i]] > 0) {
            --counts[word[i]];
            found.points += letterPoints(word[i]);
        } else if (blanks > 0) {
            --blanks;
            found.blanks[i] = true;
        } else {
            // This letter has neither a tile nor a blank left, so the rack cannot spell the word.
            return std::nullopt;
        }
    }
    return found;
}

// Reduces each result to text and points, so a comparison checks what was found, what it scores
// and the order.
std::vector<std::pair<std::string, int>> summary(const std::vector<FoundWord>& words) {
    std::vector<std::pair<std::string, int>> result;
    for (const FoundWord& word : words) {
        result.emplace_back(word.text(), word.points);
    }
    return result;
}

TEST(WordsFromRack, EqualAScanOfEveryWord) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    // The racks cover two blanks, a lone blank, Ä on the rack, a rack that spells only itself, and
    // "XY", which spells no word of the list.
    for (const char* typed : {"EINRS??", "HAUSEMÄ", "?", "??", "ÖLE", "QUIZ", "XY", "RAUMTS?"}) {
        SCOPED_TRACE(typed);
        const Rack rack = Rack::parse(typed).rack.value();
        std::vector<std::pair<std::string, int>> expected;
        for (const auto& word : lexicon.allWords()) {
            // With every position false in free, the whole word must come from the rack.
            if (const auto found = spell(word, rack, std::vector<bool>(word.size(), false))) {
                expected.emplace_back(found->text(), found->points);
            }
        }
        // A stable sort on falling points keeps the lexicon's order among words with equal points,
        // so wordsFromRack must break ties the same way.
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
                // The FoundWord is built only to get the word's text. The points come from
                // faceValue, because without a rack no letter is a blank.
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
    // A fixed seed keeps the 300 patterns the same on every run.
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
            // Only Pattern::matches decides what is expected here. Both sides are sorted below, so
            // this test checks membership and points, not order.
            if (pattern.matches(word)) {
                expected.push_back(FoundWord{word, std::vector<bool>(word.size()), 0}.text());
            }
        }
        std::vector<std::string> found;
        for (const FoundWord& word : wordsMatching(lexicon, pattern, std::nullopt)) {
            found.push_back(word.text());
            // Without a rack, every found word must score its full face value.
            EXPECT_EQ(word.points, faceValue(word.letters));
        }
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

// Calls use(free) for every way the word fits the tokens from token and letter at on: free[i]
// when the pattern's fixed letter takes letter i, so it does not come from the rack.
void eachFit(const std::vector<Pattern::Token>& tokens, std::size_t token,
             const std::vector<Letter>& word, std::size_t at, std::vector<bool>& free,
             const std::function<void(const std::vector<bool>&)>& use) {
    // All tokens are used up, but the fit counts only if every letter of the word is used up as
    // well.
    if (token == tokens.size()) {
        if (at == word.size()) {
            use(free);
        }
        return;
    }
    const Pattern::Token& t = tokens[token];
    // An Any token covers any run of letters, including an empty one. Its letters stay not free,
    // so they must come from the rack.
    if (t.kind == Pattern::Token::Kind::Any) {
        for (std::size_t end = at; end <= word.size(); ++end) {
            eachFit(tokens, token + 1, word, end, free, use);
        }
        return;
    }
    if (at < word.size() && (t.letters & letterBit(word[at])) != 0) {
        free[at] = t.kind == Pattern::Token::Kind::Fixed;
        eachFit(tokens, token + 1, word, at + 1, free, use);
        // Resetting after the recursion gives the next branch the same clean vector.
        free[at] = false;
    }
}

std::vector<std::vector<Letter>> smallRandomList(std::mt19937& random) {
    const std::vector<Letter> alphabet = {0, 4, 13, 17, 18, 19, 26};  // A E N R S T Ä
    std::set<std::vector<Letter>> words;
    // The set drops repeated words, so the loop stops at exactly 400 distinct words of 2 to 8
    // letters. The set is also sorted, so the list reaches the builder in order.
    while (words.size() < 400) {
        std::vector<Letter> word(2 + random() % 7);
        for (Letter& letter : word) {
            letter = alphabet[random() % alphabet.size()];
        }
        words.insert(word);
    }
    return {words.begin(), words.end()};
}

// The search against a scan that tries every word with Pattern::matches and every way it fits,
// the best points of all: with and without a rack, the best few, and the visitor's words.
TEST(WordsMatching, RandomPatternsAndRacksEqualEveryWayAWordFits) {
    std::mt19937 random(5);
    const auto list = smallRandomList(random);
    Lexicon::Builder builder;
    for (const auto& word : list) {
        builder.add(word);
    }
    const Lexicon lexicon = builder.finish();
    // "*" appears twice so that stars come up more often.
    const std::string pieces[] = {"?", "*", "*", "E", "S", "A", "[ÄAE]", "R", "N", "[NRT]"};
    // E appears twice and "?" adds blanks. Q is in no word, because the alphabet above has no Q.
    const std::string tiles[] = {"A", "E", "N", "R", "S", "T", "Ä", "?", "E", "Q"};
    std::size_t withRack = 0;
    std::size_t withBlanks = 0;
    std::size_t without = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 7);
        for (int i = 0; i < length; ++i) {
            text += pieces[random() % std::size(pieces)];
        }
        std::optional<Rack> rack;
        std::string rackText = "none";
        // Every fourth round, starting with round 0, searches without a rack.
        if (round % 4 != 0) {
            rackText.clear();
            const int size = 1 + static_cast<int>(random() % kRackSize);
            for (int i = 0; i < size; ++i) {
                rackText += tiles[random() % std::size(tiles)];
            }
            rack = Rack::parse(rackText).rack.value();
        }
        SCOPED_TRACE(text + " rack " + rackText);
        const Pattern pattern = Pattern::parse(text).pattern.value();
        std::vector<FoundWord> expected;
        for (const auto& word : list) {
            if (!pattern.matches(word)) {
                continue;
            }
            std::optional<FoundWord> best;
            std::vector<bool> free(word.size(), false);
            // A word can fit the pattern in several ways. Each way is spelled with its own free
            // positions, and only the highest score is kept, so each word appears once.
            eachFit(pattern.tokens(), 0, word, 0, free, [&](const std::vector<bool>& fixed) {
                const auto found =
                    rack ? spell(word, *rack, fixed)
                         : std::optional(
                               FoundWord{word, std::vector<bool>(word.size()), faceValue(word)});
                // Using a strict comparison keeps the first fit among those with equal points.
                if (found && (!best || found->points > best->points)) {
                    best = found;
                }
            });
            if (best) {
                expected.push_back(*best);
            }
        }
        // Sorted on falling points with ties in list order, to match the search's order.
        std::stable_sort(
            expected.begin(), expected.end(),
            [](const FoundWord& a, const FoundWord& b) { return a.points > b.points; });
        const auto found = wordsMatching(lexicon, pattern, rack);
        EXPECT_EQ(summary(found), summary(expected));
        (rack ? withRack : without) += found.size();
        for (const FoundWord& word : found) {
            // The blanks shown are the ones the points leave out.
            int points = 0;
            int blanks = 0;
            for (std::size_t i = 0; i < word.letters.size(); ++i) {
                points += word.blanks[i] ? 0 : letterPoints(word.letters[i]);
                blanks += word.blanks[i] ? 1 : 0;
            }
            EXPECT_EQ(points, word.points) << word.text(true);
            // Without a rack, no letter may be shown as a blank.
            EXPECT_LE(blanks, rack ? rack->blanks() : 0) << word.text(true);
            withBlanks += blanks > 0 ? 1 : 0;
        }
        // Asks for the best 1 to 4 words, which must be the first of the full result and must not
        // run past its end.
        const std::size_t best = 1 + random() % 4;
        const auto few = wordsMatching(lexicon, pattern, rack, best);
        EXPECT_EQ(summary(few),
                  summary({found.begin(), found.begin() + static_cast<std::ptrdiff_t>(
                                                              std::min(best, found.size()))}));
        std::vector<std::vector<Letter>> visited;
        // The visitor must meet the words in lexicographic order, each only once, and as many as
        // wordsMatching returns.
        visitWordsMatching(lexicon, pattern, rack,
                           [&](const FoundWord& word) { visited.push_back(word.letters); });
        EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()));
        EXPECT_EQ(std::adjacent_find(visited.begin(), visited.end()), visited.end())
            << "a word met twice";
        EXPECT_EQ(visited.size(), found.size());
    }
    // The rounds found words, or they compared nothing.
    EXPECT_GT(without, 1000u);
    EXPECT_GT(withRack, 500u);
    EXPECT_GT(withBlanks, 100u);
}

TEST(WordsFromRack, TheBestFewAreTheFirstOfAll) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    const Rack rack = Rack::parse("EINRS??").rack.value();
    const auto all = wordsFromRack(lexicon, rack);
    // More than five results are needed so that asking for 1 or 3 really cuts the list.
    ASSERT_GT(all.size(), 5u);
    // Covers a cut, the exact size, and a request larger than the result, which std::min limits to
    // every word.
    for (const std::size_t best : {std::size_t{1}, std::size_t{3}, all.size(), all.size() + 4}) {
        SCOPED_TRACE(best);
        EXPECT_EQ(wordsFromRack(lexicon, rack, best),
                  std::vector<FoundWord>(
                      all.begin(),
                      all.begin() + static_cast<std::ptrdiff_t>(std::min(best, all.size()))));
    }
}

}  // namespace
}  // namespace legewort
