// The rules of a whole game: the bag, drawing and refilling, exchanges, the two ways a game ends
// and the rack adjustment at the end (German rule).

#include <gtest/gtest.h>

#include <numeric>

#include "game/bag.h"
#include "game/game.h"

namespace legewort {
namespace {

using namespace game;
using finder::Letter;

// 'A'..'Z' map to tiles 0..25. Ä, Ö and Ü are tiles 26..28, as the Bag test below uses.
Letter letter(char c) {
    return static_cast<Letter>(c - 'A');
}

// The rack of the player to move laid in one row from 8E on: the rules do not look at words.
Move layWholeRack(const Game& g) {
    // Row 7, column 4 is square 8E. The tiles run across columns 4 to 10, one per rack tile,
    // whether or not they form a word.
    finder::Play play{{7, 4}, finder::Direction::Across, {}, 0};
    int column = 4;
    for (const Tile tile : tilesOf(g.rack(g.toMove()))) {
        // A blank on the rack is laid as a blank showing letter 0.
        play.tiles.push_back({{7, column++}, tile == kBlank ? Letter{0} : tile, tile == kBlank});
    }
    return Move::place(play);
}

// A bag of n tiles: E, N, S, ... in turn, with a Q among them.
std::vector<Tile> smallBag(int n) {
    std::vector<Tile> tiles;
    // The seven kinds repeat in this order, so smallBag(14) holds exactly two of each, blanks
    // included.
    const std::vector<Tile> kinds = {letter('E'), letter('N'), letter('S'), letter('Q'),
                                     letter('A'), letter('R'), kBlank};
    for (int i = 0; i < n; ++i) {
        tiles.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    }
    return tiles;
}

TEST(Bag, HoldsTheGermanSet) {
    struct Case {
        const char* name;
        Tile tile;
        int count;
    };
    const Case cases[] = {
        {"blank", kBlank, 2},  {"E", letter('E'), 15}, {"N", letter('N'), 9}, {"S", letter('S'), 7},
        {"D", letter('D'), 4}, {"H", letter('H'), 4},  {"Q", letter('Q'), 1}, {"Y", letter('Y'), 1},
        {"X", letter('X'), 1}, {"Ä", Tile{26}, 1},     {"Ö", Tile{27}, 1},    {"Ü", Tile{28}, 1},
        {"C", letter('C'), 2},
    };
    const Bag bag(1);
    EXPECT_EQ(bag.size(), 102);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bag.count(c.tile), c.count);
    }
    int points = 0;
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        points += bag.count(tile) * tilePoints(tile);
    }
    // This groups the set's tiles by point value: 64 one-point tiles, 13 two-point tiles and so
    // on, 202 points in all.
    EXPECT_EQ(points, 1 * 64 + 2 * 13 + 3 * 8 + 4 * 7 + 6 * 4 + 8 * 2 + 10 * 2);
}

TEST(Bag, DrawsTheSameTilesForTheSameSeed) {
    Bag a(42);
    Bag b(42);
    Bag c(43);
    // Two bags with the same seed draw the same 20 tiles, and a different seed draws others. 102 -
    // 20 = 82 tiles remain.
    const auto drawnA = a.draw(20);
    EXPECT_EQ(drawnA, b.draw(20));
    EXPECT_NE(drawnA, c.draw(20));
    EXPECT_EQ(a.size(), 82);
    // Drawing past the end gives what is left.
    EXPECT_EQ(a.draw(100).size(), 82u);
    EXPECT_EQ(a.size(), 0);
    EXPECT_TRUE(a.draw(1).empty());
}

TEST(Game, DrawsAndRefills) {
    struct Case {
        const char* name;
        int bag;        // tiles in the bag at the start
        int laid;       // tiles player 0 lays
        int rackAfter;  // player 0's rack after refilling
        int bagAfter;
    };
    // Fourteen tiles are dealt first, so a bag of 16 leaves 2: laying 3 and drawing 2 leaves a
    // rack of 6. A bag of 17 leaves 3, enough to refill to 7. A bag of 14 leaves none, so laying 1
    // leaves 6. The full bag goes 102 - 14 - 3 = 85.
    const Case cases[] = {
        {"full bag, three laid", 102, 3, 7, 85},
        {"two left, three laid", 16, 3, 6, 0},
        {"three left, three laid", 17, 3, 7, 0},
        {"empty bag, one laid", 14, 1, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 102 selects the seeded standard set. Any other count uses the small cyclic bag.
        Game g = c.bag == 102 ? Game(7) : Game(7, smallBag(c.bag));
        EXPECT_EQ(g.rack(0).size(), 7);
        EXPECT_EQ(g.rack(1).size(), 7);
        EXPECT_EQ(g.bagSize(), c.bag - 14);
        Move move = layWholeRack(g);
        // Only the first `laid` tiles of the row are kept. The rules check tiles, not words.
        move.play.tiles.resize(static_cast<std::size_t>(c.laid));
        ASSERT_EQ(g.apply(move), "");
        EXPECT_EQ(g.rack(0).size(), c.rackAfter);
        EXPECT_EQ(g.bagSize(), c.bagAfter);
        EXPECT_EQ(g.toMove(), 1);
        EXPECT_FALSE(g.over());
    }
}

TEST(Game, RefusesTilesNotOnTheRack) {
    Game g(7, smallBag(20));
    const finder::Rack before = g.rack(0);
    // Z is not among smallBag's kinds, so no rack dealt from it can hold one. Both the placement
    // and the exchange must be refused and leave the rack, the turn and the history untouched.
    finder::Play play{{7, 7}, finder::Direction::Across, {{{7, 7}, letter('Z'), false}}, 0};
    EXPECT_NE(g.apply(Move::place(play)), "");
    EXPECT_NE(g.apply(Move::exchange({letter('Z')})), "");
    EXPECT_EQ(g.rack(0), before);
    EXPECT_EQ(g.toMove(), 0);
    EXPECT_TRUE(g.history().empty());
}

TEST(Game, ExchangesOnlyWithSevenInTheBag) {
    struct Case {
        const char* name;
        int bag;  // tiles in the bag when player 0 exchanges
        bool allowed;
    };
    const Case cases[] = {
        {"full bag", 88, true},
        {"seven", 7, true},
        {"six", 6, false},
        {"one", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 88 is the full set after the deal of 14. Otherwise the small bag is sized so that
        // exactly `bag` tiles remain after the deal.
        Game g = c.bag == 88 ? Game(3) : Game(3, smallBag(14 + c.bag));
        ASSERT_EQ(g.bagSize(), c.bag);
        EXPECT_EQ(g.canExchange(), c.allowed);
        const finder::Rack before = g.rack(0);
        // The first two rack tiles are exchanged. When allowed, two go into the bag and two come
        // out, so the bag size, the rack size and the score stay the same.
        const std::vector<Tile> out = {tilesOf(before)[0], tilesOf(before)[1]};
        const std::string error = g.apply(Move::exchange(out));
        EXPECT_EQ(error.empty(), c.allowed) << error;
        EXPECT_EQ(g.bagSize(), c.bag);
        EXPECT_EQ(g.rack(0).size(), 7);
        EXPECT_EQ(g.score(0), 0);
        EXPECT_EQ(g.toMove(), c.allowed ? 1 : 0);
        if (!c.allowed) {
            EXPECT_EQ(g.rack(0), before);
        }
    }
}

TEST(Game, EndsAfterFourPassesInARow) {
    struct Case {
        const char* name;
        const char* moves;  // P pass, X exchange of one tile, by turns
        bool over;
    };
    // An exchange breaks the run of passes. "PPXP" has one pass after the X, while "PPXPPPP" has
    // four and ends the game.
    const Case cases[] = {
        {"three passes", "PPP", false},
        {"four passes", "PPPP", true},
        {"an exchange is no pass", "PPXP", false},
        {"four passes after an exchange", "PPXPPPP", true},
        {"three passes after an exchange", "PXPPP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(11);
        for (const char* m = c.moves; *m != '\0'; ++m) {
            // Game(11) starts with a full bag, so exchanging the mover's first tile is always
            // allowed here.
            const Move move =
                *m == 'P' ? Move::pass() : Move::exchange({tilesOf(g.rack(g.toMove()))[0]});
            ASSERT_EQ(g.apply(move), "");
        }
        EXPECT_EQ(g.over(), c.over);
        EXPECT_FALSE(g.wentOut().has_value());
        if (c.over) {
            // Once the game is over, any further move is refused.
            EXPECT_NE(g.apply(Move::pass()), "");
        }
    }
}

TEST(Game, AdjustsTheRacksAtTheEnd) {
    struct Case {
        const char* name;
        bool goOut;  // player 0 lays the whole rack with the bag empty, else four passes
    };
    const Case cases[] = {{"going out", true}, {"four passes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both racks take all 14 tiles, so the bag is empty from the start and laying a whole rack
        // goes out.
        Game g(5, smallBag(14));
        const int value0 = g.rack(0).faceValue();
        const int value1 = g.rack(1).faceValue();
        // If both racks were worth 0 points, the end adjustments below could not be told apart
        // from none.
        ASSERT_GT(value0 + value1, 0);
        int laidScore = 0;
        if (c.goOut) {
            ASSERT_EQ(g.apply(layWholeRack(g)), "");
            laidScore = g.history().back().move.score();
        } else {
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(g.apply(Move::pass()), "");
            }
        }
        ASSERT_TRUE(g.over());
        if (c.goOut) {
            EXPECT_EQ(g.wentOut(), 0);
            // The one who went out gains the other's tiles once; the other loses them.
            EXPECT_EQ(g.score(0), laidScore + value1);
            EXPECT_EQ(g.score(1), -value1);
            ASSERT_EQ(g.endAdjustments().size(), 2u);
            EXPECT_EQ(g.endAdjustments()[0].player, 0);
            EXPECT_EQ(g.endAdjustments()[0].points, value1);
            EXPECT_EQ(g.endAdjustments()[0].rack, g.rack(1));
            EXPECT_EQ(g.endAdjustments()[1].points, -value1);
        } else {
            // After four passes each player loses the face value of their own rack, and each
            // adjustment records the rack, the points and the resulting total.
            EXPECT_EQ(g.score(0), -value0);
            EXPECT_EQ(g.score(1), -value1);
            ASSERT_EQ(g.endAdjustments().size(), 2u);
            for (const EndAdjustment& end : g.endAdjustments()) {
                EXPECT_EQ(end.points, -end.rack.faceValue());
                EXPECT_EQ(end.total, g.score(end.player));
            }
        }
    }
}

TEST(Game, LayingTheWholeRackWithTilesInTheBagGoesOn) {
    // After the deal, 6 tiles are left, so laying all seven draws those 6 and the game goes on
    // with a rack of 6.
    Game g(5, smallBag(20));
    ASSERT_EQ(g.apply(layWholeRack(g)), "");
    EXPECT_FALSE(g.over());
    EXPECT_EQ(g.rack(0).size(), 6);
    EXPECT_EQ(g.history().back().move.score() >= 50, true);  // all seven: 50 more
}

}  // namespace
}  // namespace legewort
