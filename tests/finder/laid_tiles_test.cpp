// A play's tiles: room for seven in place, more on the heap. What could go wrong is the move from
// one to the other, and copies and moves of either kind.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "finder/laid_tiles.h"

namespace legewort {
namespace {

using namespace finder;

// n tiles along row 8, each a letter of its own.
std::vector<LaidTile> row(int n) {
    std::vector<LaidTile> tiles;
    for (int i = 0; i < n; ++i) {
        tiles.push_back({{7, i}, static_cast<Letter>(i), i % 3 == 0});
    }
    return tiles;
}

LaidTiles pushed(const std::vector<LaidTile>& tiles) {
    LaidTiles laid;
    for (const LaidTile& tile : tiles) {
        laid.push_back(tile);
    }
    return laid;
}

void expectHolds(const LaidTiles& laid, const std::vector<LaidTile>& tiles) {
    EXPECT_EQ(std::vector<LaidTile>(laid.begin(), laid.end()), tiles);
}

TEST(LaidTiles, HoldWhatWasPutInInPlaceAndOnTheHeap) {
    struct Case {
        const char* name;
        int count;
    };
    const Case cases[] = {
        {"none", 0},           {"one", 1},
        {"a rack's seven", 7}, {"one more than fit in place", 8},
        {"a whole row", 15},   {"more than twice what fits in place", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LaidTile> tiles = row(c.count);
        LaidTiles laid = pushed(tiles);
        expectHolds(laid, tiles);

        const LaidTiles copied(laid);
        expectHolds(copied, tiles);
        EXPECT_EQ(copied, laid);

        LaidTiles assigned = pushed(row(9));  // on the heap before
        assigned = laid;
        expectHolds(assigned, tiles);

        LaidTiles moved(std::move(laid));
        expectHolds(moved, tiles);
        EXPECT_TRUE(laid.empty());  // NOLINT(bugprone-use-after-move): a moved-from one is empty
        laid.push_back(tiles.empty() ? LaidTile{} : tiles.front());  // and usable again
        EXPECT_EQ(laid.size(), 1u);

        LaidTiles moveAssigned = pushed(row(3));
        moveAssigned = std::move(moved);
        expectHolds(moveAssigned, tiles);

        // A copy is its own: changing it leaves the original as it was.
        LaidTiles changed(copied);
        changed.push_back({{0, 0}, 5, false});
        expectHolds(copied, tiles);
        EXPECT_NE(changed, copied);
    }
}

TEST(LaidTiles, OrderAndResizeAsAVectorWould) {
    const std::vector<LaidTile> three = row(3);
    const std::vector<LaidTile> nine = row(9);
    EXPECT_LT(pushed(three), pushed(nine));  // the start of another comes first
    EXPECT_EQ(pushed(three) <=> pushed(three), std::strong_ordering::equal);

    LaidTiles laid = pushed(nine);
    laid.resize(2);
    expectHolds(laid, {nine[0], nine[1]});
    laid.resize(10);  // grown again: the new tiles are default ones, as a vector's would be
    EXPECT_EQ(laid.size(), 10u);
    EXPECT_EQ(laid[2], LaidTile{});
    EXPECT_EQ(laid[9], LaidTile{});
}

}  // namespace
}  // namespace legewort
