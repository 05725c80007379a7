// Equity: the unseen tiles and the bag as a player counts them, the end-of-game terms, the best
// exchange, and the trained leave values.

#include <gtest/gtest.h>

#include "finder/rack.h"
#include "game/equity.h"
#include "game/leaves.h"
#include "game/self_play.h"

namespace legewort {
namespace {

using namespace game;
using finder::Letter;

finder::Rack rackOf(const char* utf8) {
    return finder::Rack::parse(utf8).rack.value();
}

Leave leaveOf(const char* utf8) {
    return Leave::of(rackOf(utf8));
}

// The tiles of a text, any number (`?` a blank).
std::vector<Tile> tilesOfText(const std::string& utf8) {
    std::vector<Tile> tiles;
    // The text is cut into 7-byte chunks, one rack's worth each, so it should hold single-byte
    // letters and `?`: "EINRST?ABCDEFG" becomes "EINRST?" and "ABCDEFG", 14 tiles in all.
    for (std::size_t at = 0; at < utf8.size(); at += 7) {
        const auto part = tilesOf(rackOf(utf8.substr(at, 7).c_str()));
        tiles.insert(tiles.end(), part.begin(), part.end());
    }
    return tiles;
}

// A board holding every tile of the set except those given (positions need not form words).
finder::Board boardWithout(const std::vector<Tile>& apart) {
    // Each kind starts at its full count in the set, and every tile in `apart` takes one away; the
    // tiles that remain all go on the board.
    std::array<int, kTileKinds> left{};
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        left[tile] = tileCount(tile);
    }
    for (const Tile tile : apart) {
        --left[tile];
    }
    finder::Board board;
    // Squares are filled row by row from the top left: square s lies at row s / kBoardSize and
    // column s % kBoardSize.
    int square = 0;
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        for (int i = 0; i < left[tile]; ++i, ++square) {
            // A blank is laid with letter 0 and the blank flag set, as the board stores blanks.
            board.place({square / finder::kBoardSize, square % finder::kBoardSize},
                        tile == kBlank ? Letter{0} : tile, tile == kBlank);
        }
    }
    return board;
}

TEST(Equity, CountsTheBagFromTheBoardAndTheRack) {
    struct Case {
        const char* name;
        std::vector<Tile> apart;  // tiles not on the board: the rack's and the opponent's
        const char* rack;
        int unseen;
        int bag;
    };
    // This wraps tilesOfText so the case table can be written with plain string literals.
    const auto tiles = [](const char* utf8) { return tilesOfText(utf8); };
    auto withBag = tiles("EEEEEEE");
    const auto more = tiles("NNNNNNN");
    withBag.insert(withBag.end(), more.begin(), more.end());
    // Each expected count is the set minus the board and minus the own rack: 102 - 7 = 95 unseen
    // on an empty board. The bag is then the unseen count less the opponent's seven: 95 gives 88,
    // while 7 or 3 unseen give 0. In the last case the board lacks 7 E and 7 N, the rack holds the
    // Es, and the 7 Ns are unseen.
    const Case cases[] = {
        {"empty board", {}, "EINRST?", 95, 88},
        {"the opponent's seven left", tiles("EINRST?ABCDEFG"), "EINRST?", 7, 0},
        {"the opponent's three left", tiles("EINRST?ABC"), "EINRST?", 3, 0},
        {"the own seven and the opponent's seven", withBag, "EEEEEEE", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const finder::Board board = c.apart.empty() ? finder::Board() : boardWithout(c.apart);
        const Leave unseen = unseenTiles(board, rackOf(c.rack));
        EXPECT_EQ(unseen.size, c.unseen);
        EXPECT_EQ(bagFromUnseen(unseen.size), c.bag);
    }
    // A blank on the board is counted as a blank, whatever letter it shows.
    finder::Board board;
    // Letter 4 is E, laid as a blank. The unseen count for blanks drops from the set's two to 1,
    // and E stays at the set's 15 less the rack's one, giving 14.
    board.place({7, 7}, 4, true);
    const Leave unseen = unseenTiles(board, rackOf("E"));
    EXPECT_EQ(unseen.counts[kBlank], 1);
    EXPECT_EQ(unseen.counts[4], 14);
}

TEST(Equity, UsesTheEndOfGameTermsWithTheBagEmpty) {
    const ZeroLeaves zero;
    // We hold EINRST?, the opponent ABCD (3 + 4 + 1 = 9 points with the A).
    const finder::Board board = boardWithout(tilesOfText("EINRST?ABCD"));
    const Equity equity(zero, board, rackOf("EINRST?"));
    ASSERT_EQ(equity.bag(), 0);
    struct Case {
        const char* name;
        const char* kept;
        double term;
    };
    const Case cases[] = {
        {"going out gains the opponent's tiles twice", "", 2.0 * 9},
        {"keeping tiles costs twice their value and the turn", "EI", -2.0 * 2 - kNotOutPenalty},
        {"a kept blank costs only the turn", "?", -kNotOutPenalty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty kept text stands for going out and is given as an empty Leave, not parsed.
        EXPECT_DOUBLE_EQ(equity.leaveTerm(c.kept[0] == '\0' ? Leave{} : leaveOf(c.kept)), c.term);
    }
    // With tiles in the bag the leave values count instead.
    FeatureLeaves leaves;
    // Every weight is zero except the blank's tile feature, so the value of "?" is 25 and an empty
    // leave is worth 0.
    std::vector<double> blankWorth(FeatureLeaves::kFeatureCount, 0.0);
    blankWorth[FeatureLeaves::kTileFeature + kBlank] = 25;
    leaves.setWeights(blankWorth);
    // On an empty board the bag holds 88, so leaveTerm must equal the plain leave value.
    const Equity early(leaves, finder::Board(), rackOf("EINRST?"));
    EXPECT_DOUBLE_EQ(early.leaveTerm(leaveOf("?")), leaves.value(leaveOf("?")));
    EXPECT_DOUBLE_EQ(early.leaveTerm(Leave{}), 0);
}

TEST(Equity, OffersNoExchangeWithSixOrFewerInTheBag) {
    const FeatureLeaves& leaves = trainedLeaves();
    struct Case {
        const char* name;
        int bag;
        bool offered;
    };
    // These cases draw the line between seven in the bag, where an exchange is offered, and six,
    // where none is.
    const Case cases[] = {
        {"full bag", 88, true}, {"seven", 7, true}, {"six", 6, false}, {"none", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto exchange = bestExchange(leaves, rackOf("QXYVJÖÜ"), c.bag);
        EXPECT_EQ(exchange.has_value(), c.offered);
        if (exchange) {
            // The tiles given back and the tiles kept together make up the whole rack of seven.
            EXPECT_EQ(exchange->tiles.size() + static_cast<std::size_t>(exchange->kept.size), 7u);
        }
    }
}

TEST(Equity, BestExchangeKeepsTheLeaveWorthMost) {
    std::vector<double> weights(FeatureLeaves::kFeatureCount, 0.0);
    // A feature's index is its base plus the tile index, with 'A'..'Z' mapped to 0..25 and '?' to
    // kBlank. The lambda returns a reference so a weight can be set in place.
    const auto weight = [&](int feature, char tile) -> double& {
        return weights[static_cast<std::size_t>(feature + (tile == '?' ? kBlank : tile - 'A'))];
    };
    weight(FeatureLeaves::kTileFeature, '?') = 20;
    weight(FeatureLeaves::kTileFeature, 'S') = 8;
    weight(FeatureLeaves::kTileFeature, 'Q') = -9;
    weight(FeatureLeaves::kTileFeature, 'E') = 1;
    weight(FeatureLeaves::kDuplicateFeature, 'E') = -4;
    weight(FeatureLeaves::kTileFeature, 'U') = -1;
    FeatureLeaves leaves;
    leaves.setWeights(weights);
    // Keeping E, S and ? is worth 1 + 8 + 20 = 29. Keeping Q (-9) or a U (-1) would lower that,
    // and a second E brings the duplicate weight of -4. The expected exchange equity of 29 is just
    // the leave value.
    const auto exchange = bestExchange(leaves, rackOf("EEQSUU?"), 50);
    ASSERT_TRUE(exchange.has_value());
    EXPECT_EQ(exchange->kept.text(), "ES?");
    EXPECT_DOUBLE_EQ(exchange->equity, 29);
}

TEST(TrainedLeaves, ValueTheBlankAboveAnySingleLetter) {
    const FeatureLeaves& leaves = trainedLeaves();
    Leave blank;
    blank.add(kBlank);
    // This loop compares the blank with every non-blank tile kind.
    for (Tile tile = 0; tile < kBlank; ++tile) {
        Leave single;
        single.add(tile);
        SCOPED_TRACE(single.text());
        EXPECT_GT(leaves.value(blank), leaves.value(single));
    }
    EXPECT_NE(trainedLeavesListHash(), "none");
}

TEST(TrainedLeaves, ReadBackWhatTheyWrite) {
    std::vector<double> weights(FeatureLeaves::kFeatureCount);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // The weights run through 17 values from -2 to 2 in quarter steps. Quarter steps are exact
        // in binary, so the written text can parse back to the same numbers.
        weights[i] = static_cast<double>(i % 17) * 0.25 - 2;
    }
    FeatureLeaves leaves;
    leaves.setWeights(weights);
    const std::string text = leaves.text("abc123", "a comment\nover two lines");
    const auto parsed = FeatureLeaves::parse(text);
    ASSERT_TRUE(parsed.leaves.has_value()) << parsed.error;
    EXPECT_EQ(parsed.listHash, "abc123");
    EXPECT_EQ(parsed.leaves->text("abc123", "a comment\nover two lines"), text);
    // "ß" is no tile letter, and a pair written H C, out of the order C H that the next test uses,
    // is refused.
    EXPECT_FALSE(FeatureLeaves::parse("tile ß 1.0\n").leaves.has_value());
    EXPECT_FALSE(FeatureLeaves::parse("pair H C 1.0\n").leaves.has_value());
}

TEST(TrainedLeaves, CountAPairOnlyWhenBothAreKept) {
    // C alone gives -3, H alone -1, and C with H gives -3 - 1 + 5.5 = 1.5. E carries no weight. A
    // second C adds nothing, because the pair is counted once and no duplicate weight is set.
    const auto parsed = FeatureLeaves::parse("tile C -3\ntile H -1\npair C H 5.5\n");
    ASSERT_TRUE(parsed.leaves.has_value()) << parsed.error;
    const FeatureLeaves& leaves = *parsed.leaves;
    struct Case {
        const char* name;
        const char* kept;
        double value;
    };
    const Case cases[] = {
        {"C alone", "C", -3},       {"H alone", "H", -1},          {"C and H", "CH", 1.5},
        {"C, H and E", "CEH", 1.5}, {"C twice and H", "CCH", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(leaves.value(leaveOf(c.kept)), c.value);
    }
}

}  // namespace
}  // namespace legewort
