// The finder's order, stated once as a key: the cases where packing values and tiles into
// integers could go wrong (negative and fractional values, minus zero, blanks, a play that is the
// start of another, the last letters and the last tile).

#include <gtest/gtest.h>

#include <string>

#include "finder/move_generator.h"

namespace legewort {
namespace {

using namespace finder;

// A play of one position: direction, first square and the tiles' letters, '1' '2' '3' for Ä Ö Ü
// (the letters after Z), each followed by '*' when a blank shows it.
FoundPlay found(Direction direction, int row, int column, const std::string& letters) {
    FoundPlay play;
    play.direction = direction;
    play.row = static_cast<std::uint8_t>(row);
    play.column = static_cast<std::uint8_t>(column);
    for (const char c : letters) {
        if (c == '*') {
            play.tiles[play.count - 1].blank = true;
            continue;
        }
        play.tiles[play.count++].letter = c >= '1' && c <= '3' ? static_cast<Letter>(26 + (c - '1'))
                                                               : static_cast<Letter>(c - 'A');
    }
    return play;
}

struct OrderCase {
    const char* name;
    double firstValue;
    FoundPlay first;
    double secondValue;
    FoundPlay second;
    bool same;  // the same play: neither comes first
};

constexpr Direction kAcross = Direction::Across;
constexpr Direction kDown = Direction::Down;

const OrderCase kOrderCases[] = {
    {"higher value first", 30, found(kDown, 14, 14, "Z"), 20, found(kAcross, 0, 0, "A"), false},
    {"fractions", 10.25, found(kAcross, 7, 7, "B"), 10.0, found(kAcross, 7, 7, "A"), false},
    {"negative values", -1.5, found(kAcross, 7, 7, "B"), -2.0, found(kAcross, 7, 7, "A"), false},
    {"zero before a negative value", 0.0, found(kDown, 9, 9, "Z"), -0.25, found(kAcross, 0, 0, "A"),
     false},
    {"minus zero is zero", -0.0, found(kAcross, 3, 4, "AB"), 0.0, found(kAcross, 3, 4, "AB"), true},
    {"across before down", 12, found(kAcross, 9, 9, "Z"), 12, found(kDown, 0, 0, "A"), false},
    {"row before column", 12, found(kAcross, 3, 14, "Z"), 12, found(kAcross, 4, 0, "A"), false},
    {"column", 12, found(kDown, 5, 1, "Z"), 12, found(kDown, 5, 2, "A"), false},
    {"letter", 12, found(kAcross, 7, 7, "EA"), 12, found(kAcross, 7, 7, "EB"), false},
    {"real tile before a blank", 12, found(kAcross, 7, 7, "AE"), 12, found(kAcross, 7, 7, "AE*"),
     false},
    {"a blank before the next letter", 12, found(kAcross, 7, 7, "E*"), 12,
     found(kAcross, 7, 7, "F"), false},
    {"Z before Ä", 12, found(kAcross, 7, 7, "Z"), 12, found(kAcross, 7, 7, "1"), false},
    {"Ä before Ö", 12, found(kAcross, 7, 7, "Z1"), 12, found(kAcross, 7, 7, "Z2"), false},
    {"Ü as a blank last", 12, found(kAcross, 7, 7, "3"), 12, found(kAcross, 7, 7, "3*"), false},
    {"the start of another first", 12, found(kAcross, 7, 7, "AB"), 12, found(kAcross, 7, 7, "ABA"),
     false},
    {"the seventh tile", 62, found(kAcross, 7, 1, "ABCDEFG"), 62, found(kAcross, 7, 1, "ABCDEFH"),
     false},
    {"all seven the same", 62, found(kDown, 1, 7, "ABCDEFG*"), 62, found(kDown, 1, 7, "ABCDEFG*"),
     true},
};

TEST(PlayKey, OrdersAsStated) {
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        const int forward = comparePlays(c.firstValue, c.first, c.secondValue, c.second);
        const int backward = comparePlays(c.secondValue, c.second, c.firstValue, c.first);
        if (c.same) {
            EXPECT_EQ(forward, 0);
            EXPECT_EQ(backward, 0);
        } else {
            EXPECT_LT(forward, 0);
            EXPECT_GT(backward, 0);
        }
    }
}

}  // namespace
}  // namespace legewort
