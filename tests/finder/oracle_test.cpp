// The move generator against a brute-force search: every word of a small list tried at every
// square in both directions with every choice of real tile or blank, its cross words checked and
// its score counted here, independently of the finder's code. Random boards and racks, fixed
// seed: the plays and their scores must be the same, exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "finder/move_generator.h"
#include "finder/play.h"
#include "tests/finder/brute_force.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace finder;

const std::vector<std::string> kWords = {
    "AB",       "AD",     "AH",     "AM",     "AN",       "AS",      "DA",      "DU",     "EH",
    "ER",       "ES",     "HA",     "HE",     "IM",       "IN",      "JA",      "JE",     "OB",
    "OH",       "SO",     "UM",     "UN",     "UR",       "US",      "WO",      "ZU",     "ÄH",
    "ÖD",       "ÜB",     "AAL",    "ABER",   "ALLE",     "ARM",     "AUS",     "BAD",    "BAUM",
    "BAUMHAUS", "BIER",   "BUS",    "DACH",   "DAS",      "DEN",     "DER",     "DIE",    "EIS",
    "EINS",     "ENDE",   "ERDE",   "ESEL",   "HAUS",     "HAUSE",   "HAUSTÜR", "HERZ",   "HUND",
    "IGEL",     "JAHR",   "KATZE",  "KÄSE",   "LAUS",     "MAUS",    "MEER",    "NASE",   "NEIN",
    "ÖL",       "ÖDE",    "OMA",    "OPA",    "QUIZ",     "RAD",     "REIS",    "REISE",  "ROSE",
    "SAND",     "SEE",    "SEIN",   "SIE",    "SINN",     "SONNE",   "STERN",   "TEE",    "TÜR",
    "UHR",      "UND",    "ÜBER",   "VASE",   "WEG",      "XYLOFON", "YETI",    "ZEIT",   "ZUG",
    "ÄRA",      "ÄNDERN", "RASEN",  "ARTEN",  "RATEN",    "NASEN",   "SEINE",   "REISEN", "DENEN",
    "ERNST",    "SENDER", "RINDER", "STERNE", "ANSTEHEN", "SIEDEN",  "NADEL",   "INSEL",  "ENTE",
    "ENTEN",    "TANTE",  "ESSEN",  "HASE",
};

// The brute force, on the small list.
class Oracle {
public:
    Oracle(const Board& board, const Rack& rack) : board_(board), rack_(rack) {}
    std::vector<Play> plays() const { return test::bruteForcePlays(words(), board_, rack_); }

private:
    static const std::set<std::vector<Letter>>& words() {
        static const std::set<std::vector<Letter>> listed = [] {
            std::set<std::vector<Letter>> set;
            for (const std::string& word : kWords) {
                set.insert(test::letters(word));
            }
            return set;
        }();
        return listed;
    }

    const Board& board_;
    const Rack& rack_;
};

// A rack drawn from the German set's letters (weighted by their counts), with up to two blanks.
Rack randomRack(std::mt19937& random, int size, int blanks) {
    std::vector<Letter> bag;
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        bag.insert(bag.end(), static_cast<std::size_t>(tilesInSet(letter)), letter);
    }
    std::shuffle(bag.begin(), bag.end(), random);
    Rack rack;
    for (int i = 0; i < blanks; ++i) {
        rack.addBlank();
    }
    for (int i = blanks; i < size; ++i) {
        rack.add(bag[static_cast<std::size_t>(i)]);
    }
    return rack;
}

// A board grown by playing random legal plays of the oracle, some of its tiles blanks.
Board grownBoard(std::mt19937& random, int turns) {
    Board board;
    for (int turn = 0; turn < turns; ++turn) {
        const Rack rack = randomRack(random, 7, static_cast<int>(random() % 2));
        const auto plays = Oracle(board, rack).plays();
        if (!plays.empty()) {
            board = afterPlay(board, plays[random() % plays.size()]);
        }
    }
    return board;
}

// Tiles strewn at random, forming words or not: plays must still only form listed words.
Board strewnBoard(std::mt19937& random) {
    Board board;
    const int tiles = 4 + static_cast<int>(random() % 20);
    for (int i = 0; i < tiles; ++i) {
        const Position p{static_cast<int>(random() % kBoardSize),
                         static_cast<int>(random() % kBoardSize)};
        board.place(p, static_cast<Letter>(random() % kLetterCount), random() % 5 == 0);
    }
    return board;
}

std::string describe(const Board& board, const Play& play) {
    std::string text =
        coordinate(play.start, play.direction) + " " + std::to_string(play.score) + " ";
    for (const Word& word : wordsFormed(board, play)) {
        text += word.text(true) + " ";
    }
    return text;
}

void expectSamePlays(const Board& board, const Rack& rack, const Lexicon& lexicon) {
    const std::vector<Play> expected = Oracle(board, rack).plays();
    const std::vector<Play> found = findPlays(lexicon, board, rack);
    SCOPED_TRACE("rack " + rack.text() + "\n" + board.text());
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_EQ(found[i], expected[i]) << "found " << describe(board, found[i]) << "\nexpected "
                                         << describe(board, expected[i]);
        // The scorer the window uses for a single play agrees as well.
        EXPECT_EQ(scorePlay(board, found[i]), found[i].score);
    }
}

TEST(MoveGeneratorOracle, EmptyBoardFirstPlays) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    std::mt19937 random(1);
    const struct {
        const char* name;
        Rack rack;
    } cases[] = {
        {"seven letters", randomRack(random, 7, 0)},
        {"one blank", randomRack(random, 7, 1)},
        {"two blanks", randomRack(random, 7, 2)},
        {"a bingo's letters", Rack::parse("ANSTEHN").rack.value()},
        {"XYLOFON with a blank", Rack::parse("XYLOFO?").rack.value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamePlays(Board(), c.rack, lexicon);
    }
}

TEST(MoveGeneratorOracle, GrownBoardsAndRandomRacks) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    std::mt19937 random(17);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Board board = grownBoard(random, 1 + round % 8);
        const Rack rack = randomRack(random, 1 + static_cast<int>(random() % 7),
                                     round % 5 == 0   ? 2
                                     : round % 3 == 0 ? 1
                                                      : 0);
        expectSamePlays(board, rack, lexicon);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(MoveGeneratorOracle, StrewnTilesAndRandomRacks) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    std::mt19937 random(29);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Board board = strewnBoard(random);
        const Rack rack =
            randomRack(random, 1 + static_cast<int>(random() % 7), static_cast<int>(random() % 3));
        expectSamePlays(board, rack, lexicon);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(MoveGeneratorOracle, BestKeepsTheFirstPlaysOfTheFullOrder) {
    const Lexicon lexicon = test::lexiconOf(kWords);
    std::mt19937 random(5);
    const Board board = grownBoard(random, 6);
    const Rack rack = Rack::parse("EINRS??").rack.value();
    const auto all = findPlays(lexicon, board, rack);
    ASSERT_GT(all.size(), 10u);
    for (const std::size_t best : {std::size_t{1}, std::size_t{10}, all.size(), all.size() + 3}) {
        SCOPED_TRACE(best);
        const auto kept = findPlays(lexicon, board, rack, best);
        EXPECT_EQ(kept, std::vector<Play>(
                            all.begin(),
                            all.begin() + static_cast<std::ptrdiff_t>(std::min(best, all.size()))));
    }
}

// Valuations beside points, each with the bound the best-few search prunes by.
class KeepingPays : public PlayValuation {
public:
    explicit KeepingPays(int rackSize) : rackSize_(rackSize) {}
    double value(const FoundPlay& play) const override {
        return play.score + 4.5 * (rackSize_ - play.count);
    }
    double mostBeyondPoints(int laid) const override { return 4.5 * (rackSize_ - laid); }

private:
    int rackSize_;
};

// As at the end of a game: going out gains much, every tile kept costs its points and more.
class GoingOutPays : public PlayValuation {
public:
    explicit GoingOutPays(const Rack& rack) : rack_(rack) {}
    double value(const FoundPlay& play) const override {
        if (play.count == rack_.size()) {
            return play.score + 40.0;
        }
        int kept = rack_.faceValue();
        for (std::size_t i = 0; i < play.count; ++i) {
            kept -= play.tiles[i].blank ? 0 : letterPoints(play.tiles[i].letter);
        }
        return play.score - 2.0 * kept - 10.0;
    }
    double mostBeyondPoints(int laid) const override { return laid == rack_.size() ? 40.0 : -10.0; }

private:
    Rack rack_;
};

// Many plays of the same value, so that the order after the value decides which are kept.
class RoundedDown : public PlayValuation {
public:
    double value(const FoundPlay& play) const override { return 10.0 * (play.score / 10); }
    double mostBeyondPoints(int) const override { return 0.0; }
};

// No bound given: nothing may be pruned, and the result is still the same.
class NoBound : public PlayValuation {
public:
    double value(const FoundPlay& play) const override { return play.score % 7; }
};

// So many random words of two to 1 + lengths letters from A to F, from a seed.
Lexicon randomWords(unsigned seed, std::size_t count, unsigned lengths) {
    std::mt19937 random(seed);
    std::set<std::vector<Letter>> words;
    while (words.size() < count) {
        std::vector<Letter> word(2 + random() % lengths);
        for (Letter& letter : word) {
            letter = static_cast<Letter>(random() % 6);
        }
        words.insert(word);
    }
    Lexicon::Builder builder;
    for (const auto& word : words) {
        builder.add(word);
    }
    return builder.finish();
}

// Random words of two to eight letters from A to F: many plays, bingos among them.
Lexicon manyWords() {
    return randomWords(43, 6000, 7);
}

// A rack of the letters A to F with so many blanks.
Rack rackOfAToF(std::mt19937& random, int size, int blanks) {
    Rack rack;
    for (int i = 0; i < size; ++i) {
        i < blanks ? rack.addBlank() : rack.add(static_cast<Letter>(random() % 6));
    }
    return rack;
}

// A board grown by the best plays of random racks, so that it holds long words and premiums in
// reach.
Board grownByBestPlays(const Lexicon& lexicon, std::mt19937& random, int turns) {
    Board board;
    for (int turn = 0; turn < turns; ++turn) {
        const auto plays = findPlays(lexicon, board, rackOfAToF(random, 7, 0), 5);
        if (!plays.empty()) {
            board = afterPlay(board, plays[random() % plays.size()]);
        }
    }
    return board;
}

TEST(MoveGeneratorOracle, BestByTheBoundKeepsTheFirstPlaysOfTheFullOrder) {
    const Lexicon small = test::lexiconOf(kWords);
    const Lexicon many = manyWords();
    enum class Value { Points, KeepingPays, GoingOutPays, RoundedDown, NoBound };
    const struct Case {
        const char* name;
        const Lexicon& lexicon;
        bool manyLetters;  // the boards and racks of manyWords(), else of the small list
        int blanks;
        Value value;
    } cases[] = {
        {"points, small list, no blank", small, false, 0, Value::Points},
        {"points, small list, two blanks", small, false, 2, Value::Points},
        {"points, bingos, no blank", many, true, 0, Value::Points},
        {"points, bingos, two blanks", many, true, 2, Value::Points},
        {"keeping tiles pays, one blank", many, true, 1, Value::KeepingPays},
        {"keeping tiles pays, small list", small, false, 1, Value::KeepingPays},
        {"going out pays, no blank", many, true, 0, Value::GoingOutPays},
        {"going out pays, two blanks", small, false, 2, Value::GoingOutPays},
        {"ties in value, two blanks", many, true, 2, Value::RoundedDown},
        {"ties in value, small list", small, false, 1, Value::RoundedDown},
        {"no bound given", many, true, 1, Value::NoBound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(71);
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const int size = round % 4 == 3 ? 3 + static_cast<int>(random() % 4) : 7;
            const Board board = round == 0       ? Board()
                                : c.manyLetters  ? grownByBestPlays(c.lexicon, random, round % 6)
                                : round % 2 == 0 ? grownBoard(random, round % 8)
                                                 : strewnBoard(random);
            const Rack rack = c.manyLetters ? rackOfAToF(random, size, std::min(c.blanks, size))
                                            : randomRack(random, size, std::min(c.blanks, size));
            const KeepingPays keeping(rack.size());
            const GoingOutPays goingOut(rack);
            const RoundedDown rounded;
            const NoBound noBound;
            const std::map<Value, const PlayValuation*> valuations = {
                {Value::Points, nullptr},
                {Value::KeepingPays, &keeping},
                {Value::GoingOutPays, &goingOut},
                {Value::RoundedDown, &rounded},
                {Value::NoBound, &noBound}};
            const PlayValuation* valuation = valuations.at(c.value);
            const auto all = findPlays(c.lexicon, board, rack, SIZE_MAX, valuation);
            for (const std::size_t best : {1, 2, 5, 40}) {
                SCOPED_TRACE("best " + std::to_string(best) + ", rack " + rack.text() + "\n" +
                             board.text());
                const auto kept = findPlays(c.lexicon, board, rack, best, valuation);
                ASSERT_EQ(kept, std::vector<Play>(all.begin(),
                                                  all.begin() + static_cast<std::ptrdiff_t>(
                                                                    std::min(best, all.size()))));
            }
        }
    }
}

TEST(MoveGenerator, BestKeepsTheFirstPlaysAmongMany) {
    // Enough plays that the best are picked out while the search runs.
    const Lexicon lexicon = randomWords(41, 4000, 5);
    const Rack rack = Rack::parse("ABCDE??").rack.value();
    const auto all = findPlays(lexicon, Board(), rack);
    ASSERT_GT(all.size(), 20000u);
    for (const std::size_t best : {std::size_t{1}, std::size_t{100}, std::size_t{5000}}) {
        SCOPED_TRACE(best);
        EXPECT_EQ(findPlays(lexicon, Board(), rack, best),
                  std::vector<Play>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(best)));
    }
}

}  // namespace
}  // namespace legewort
