// The move generator against a brute-force search: every word of a small list tried at every
// square in both directions with every choice of real tile or blank, its cross words checked and
// its score counted here, independently of the finder's code. Random boards and racks, fixed
// seed: the plays and their scores must be the same, exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "finder/move_generator.h"
#include "finder/play.h"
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

struct Tile {
    Letter letter;
    bool blank;
};

// The brute force: every placement of every word.
class Oracle {
public:
    Oracle(const Board& board, const Rack& rack) : board_(board), rack_(rack) {
        for (const std::string& word : kWords) {
            words_.insert(test::letters(word));
        }
    }

    std::vector<Play> plays() {
        for (const auto& word : words_) {
            for (const Direction direction : {Direction::Across, Direction::Down}) {
                for (int row = 0; row < kBoardSize; ++row) {
                    for (int column = 0; column < kBoardSize; ++column) {
                        tryWord(word, {row, column}, direction);
                    }
                }
            }
        }
        std::sort(found_.begin(), found_.end(), betterPlay);
        return found_;
    }

private:
    static Position at(Position start, Direction direction, int i) {
        return direction == Direction::Across ? Position{start.row, start.column + i}
                                              : Position{start.row + i, start.column};
    }

    bool occupied(Position p) const { return Board::inside(p) && board_.at(p).occupied; }

    void tryWord(const std::vector<Letter>& word, Position start, Direction direction) {
        const int length = static_cast<int>(word.size());
        if (!Board::inside(at(start, direction, length - 1)) ||
            occupied(at(start, direction, -1)) || occupied(at(start, direction, length))) {
            return;
        }
        std::vector<LaidTile> laid;
        for (int i = 0; i < length; ++i) {
            const Position p = at(start, direction, i);
            if (occupied(p)) {
                if (board_.at(p).letter != word[static_cast<std::size_t>(i)]) {
                    return;
                }
            } else {
                laid.push_back({p, word[static_cast<std::size_t>(i)], false});
            }
        }
        if (laid.empty()) {
            return;
        }
        choose(laid, 0, start, direction);
    }

    // Every way to take the tiles from the rack: a real tile or a blank for each letter.
    void choose(std::vector<LaidTile>& laid, std::size_t next, Position start,
                Direction direction) {
        if (next == laid.size()) {
            judge(laid, start, direction);
            return;
        }
        std::array<int, kLetterCount> used{};
        int blanksUsed = 0;
        for (std::size_t i = 0; i < next; ++i) {
            laid[i].blank ? ++blanksUsed : ++used[laid[i].letter];
        }
        const Letter letter = laid[next].letter;
        if (used[letter] < rack_.count(letter)) {
            laid[next].blank = false;
            choose(laid, next + 1, start, direction);
        }
        if (blanksUsed < rack_.blanks()) {
            laid[next].blank = true;
            choose(laid, next + 1, start, direction);
        }
    }

    void judge(const std::vector<LaidTile>& laid, Position start, Direction direction) {
        Board after = board_;
        for (const LaidTile& tile : laid) {
            after.place(tile.position, tile.letter, tile.blank);
        }
        const Direction other =
            direction == Direction::Across ? Direction::Down : Direction::Across;
        bool touches = false;
        bool centre = false;
        for (const LaidTile& tile : laid) {
            centre = centre || tile.position == Position{kCentre, kCentre};
            for (const Position p : {Position{tile.position.row - 1, tile.position.column},
                                     Position{tile.position.row + 1, tile.position.column},
                                     Position{tile.position.row, tile.position.column - 1},
                                     Position{tile.position.row, tile.position.column + 1}}) {
                touches = touches || occupied(p);
            }
        }
        if (board_.empty() ? !centre : !touches) {
            return;
        }
        // The main word, then each cross word: letters, and whether each square is new.
        int score = wordScore(after, start, direction, laid);
        bool crossesSomething = false;
        for (const LaidTile& tile : laid) {
            Position first = tile.position;
            while (Board::inside(at(first, other, -1)) && after.at(at(first, other, -1)).occupied) {
                first = at(first, other, -1);
            }
            std::vector<Letter> cross;
            for (Position p = first; Board::inside(p) && after.at(p).occupied;
                 p = at(p, other, 1)) {
                cross.push_back(after.at(p).letter);
            }
            if (cross.size() < 2) {
                continue;
            }
            crossesSomething = true;
            if (words_.count(cross) == 0) {
                return;
            }
            score += wordScore(after, first, other, laid);
        }
        // One tile with neighbours both ways is reported once, across.
        if (laid.size() == 1 && direction == Direction::Down && crossesSomething) {
            return;
        }
        if (laid.size() == 7) {
            score += 50;
        }
        Play play;
        play.start = start;
        play.direction = direction;
        play.tiles = laid;
        play.score = score;
        found_.push_back(play);
    }

    static int wordScore(const Board& after, Position first, Direction direction,
                         const std::vector<LaidTile>& laid) {
        int sum = 0;
        int factor = 1;
        for (Position p = first; Board::inside(p) && after.at(p).occupied;
             p = at(p, direction, 1)) {
            const Square& square = after.at(p);
            int points = square.blank ? 0 : letterPoints(square.letter);
            const bool isNew = std::any_of(laid.begin(), laid.end(),
                                           [&](const LaidTile& t) { return t.position == p; });
            if (isNew) {
                const Premium premium = premiumAt(p);
                points *= premium == Premium::DoubleLetter   ? 2
                          : premium == Premium::TripleLetter ? 3
                                                             : 1;
                factor *= premium == Premium::DoubleWord   ? 2
                          : premium == Premium::TripleWord ? 3
                                                           : 1;
            }
            sum += points;
        }
        return sum * factor;
    }

    const Board& board_;
    const Rack& rack_;
    std::set<std::vector<Letter>> words_;
    std::vector<Play> found_;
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

}  // namespace
}  // namespace legewort
