#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "finder/tiles.h"

namespace legewort::finder {

inline constexpr int kBoardSize = 15;
inline constexpr int kCentre = 7;  // row and column of H8, zero-based
// A board file is read only up to this size: 15 lines of 15 characters, umlauts in two bytes and
// a byte-order mark, leave room to spare; anything larger is no board.
inline constexpr std::size_t kMaxBoardFileBytes = 64 * 1024;

// A square of the board: rows 0-14 from the top (1-15 as players count), columns 0-14 from the
// left (A-O).
struct Position {
    int row = 0;
    int column = 0;

    friend bool operator==(const Position&, const Position&) = default;
    friend auto operator<=>(const Position&, const Position&) = default;
};

enum class Premium : std::uint8_t { None, DoubleLetter, TripleLetter, DoubleWord, TripleWord };

// The standard layout; the centre is a double word.
Premium premiumAt(Position position);
int letterMultiplier(Premium premium);
int wordMultiplier(Premium premium);

// What lies on a square: nothing, or a tile showing a letter, possibly a blank laid as that
// letter.
struct Square {
    bool occupied = false;
    bool blank = false;
    Letter letter = 0;

    friend bool operator==(const Square&, const Square&) = default;
};

class Board {
public:
    // An empty board.
    Board() = default;

    // Reads a board file: 15 lines of 15 characters (UTF-8, LF or CR LF; a last line end may be
    // missing), `.` an empty square, an upper-case letter (umlauts included) a tile, a lower-case
    // letter a blank laid as that letter; a byte-order mark first and combining diaereses are
    // taken. Refused with a German message naming the line and column of the first fault.
    struct Parsed;
    static Parsed parse(std::string_view utf8);

    const Square& at(Position position) const {
        return squares_[static_cast<std::size_t>(position.row * kBoardSize + position.column)];
    }
    void place(Position position, Letter letter, bool blank);
    void clear(Position position);

    bool empty() const;
    static bool inside(Position position) {
        return position.row >= 0 && position.row < kBoardSize && position.column >= 0 &&
               position.column < kBoardSize;
    }

    // Rows become columns: a play down on this board is a play across on the transposed one.
    Board transposed() const;

    // The board in its own file format (LF line ends).
    std::string text() const;

    friend bool operator==(const Board&, const Board&) = default;

private:
    std::array<Square, kBoardSize * kBoardSize> squares_{};
};

struct Board::Parsed {
    std::optional<Board> board;
    std::string error;  // German, naming line and column, when there is no board
    int line = 0;       // 1-based line of the fault
    int column = 0;     // 1-based character of the fault in that line
};

}  // namespace legewort::finder
