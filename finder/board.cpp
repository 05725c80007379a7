/*
 * Parses a 15 by 15 board from text, stores its squares row by row and maps positions to premium
 * squares by mirroring one quarter layout. Parsing strips a byte-order mark, composes the UTF-8,
 * splits lines and checks each character, returning either a board or a German message with the
 * 1-based line and column of the first fault. Each letter goes through CP1252 to a Letter, with
 * lower case marking a blank. text writes a board back in the same format.
 */
#include "finder/board.h"

#include <vector>

#include "wordlist/cp1252.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort::finder {

namespace {

// One quarter of the standard layout, mirrored into the other three: W triple word, w double
// word, L triple letter, l double letter.
constexpr std::array<std::string_view, 8> kQuarter = {
    "W..l...W", ".w...L..", "..w...l.", "l..w...l", "....w...", ".L...L..", "..l...l.", "W..l...w",
};

// Indexes up to kCentre stand for themselves; later ones are folded back by their distance from
// the centre, so index kCentre + k reads the quarter at kCentre - k.
int mirrored(int index) {
    return index <= kCentre ? index : 2 * kCentre - index;
}

}  // namespace

// E.g. row 0, column 3 reads 'l' in the quarter's first row, a double letter.
Premium premiumAt(Position position) {
    const char mark = kQuarter[static_cast<std::size_t>(mirrored(position.row))]
                              [static_cast<std::size_t>(mirrored(position.column))];
    switch (mark) {
        case 'W':
            return Premium::TripleWord;
        case 'w':
            return Premium::DoubleWord;
        case 'L':
            return Premium::TripleLetter;
        case 'l':
            return Premium::DoubleLetter;
        default:
            return Premium::None;
    }
}

// Word premiums give 1 here and letter premiums give 1 in wordMultiplier, so both multipliers of a
// square can be applied together.
int letterMultiplier(Premium premium) {
    return premium == Premium::TripleLetter ? 3 : premium == Premium::DoubleLetter ? 2 : 1;
}

int wordMultiplier(Premium premium) {
    return premium == Premium::TripleWord ? 3 : premium == Premium::DoubleWord ? 2 : 1;
}

Board::Parsed Board::parse(std::string_view bytes) {
    Board board;
    // An editor may put a byte-order mark before the first line; letters may be typed with a
    // combining diaeresis, composed as every typed word is.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // Composing first makes a letter plus combining diaeresis one character, so it fills one
    // column below.
    const std::string utf8 = composeUtf8(bytes);
    // The failed result: no board, the message, and the position for the caller.
    const auto fault = [](int line, int column, const std::string& what) {
        return Parsed{
            std::nullopt,
            "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column) + ": " + what,
            line, column};
    };
    std::vector<std::string_view> lines;
    // Splits on '\n' only; a trailing '\r' is stripped per line later, so both line-end styles
    // parse, and a final newline adds no empty line because the loop stops when rest is empty.
    for (std::string_view rest = utf8; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // Empty lines after the board, as an editor may leave them, are no fault.
    while (lines.size() > kBoardSize && (lines.back().empty() || lines.back() == "\r")) {
        lines.pop_back();
    }
    for (std::size_t index = 0; index < lines.size() && index < kBoardSize; ++index) {
        const int line = static_cast<int>(index) + 1;
        std::string_view text = lines[index];
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        int column = 0;
        while (!text.empty()) {
            ++column;
            const std::string_view character = utf8Prefix(text, 1);
            // When no character can be taken, one byte is consumed so the loop always moves on.
            text.remove_prefix(character.empty() ? 1 : character.size());
            // The column is counted before the check, so a sixteenth character reports column 16.
            if (column > kBoardSize) {
                return fault(line, column, "mehr als 15 Zeichen in der Zeile");
            }
            if (character == ".") {
                continue;
            }
            const auto byte = utf8ToCp1252(character);
            const bool single = byte && byte->size() == 1;
            // Letters found by the upper-case lookup are tiles; letters found only by the any-case
            // lookup are placed as blanks.
            const auto upper = single ? letterOfCp1252((*byte)[0]) : std::nullopt;
            const auto any = single ? letterOfCp1252AnyCase((*byte)[0]) : std::nullopt;
            const Position position{line - 1, column - 1};
            if (upper) {
                board.place(position, *upper, false);
            } else if (any) {
                board.place(position, *any, true);
            } else {
                // Only a single CP1252 byte that is not a control character is quoted in the
                // message; anything else gets the generic wording.
                const bool printable =
                    single && static_cast<unsigned char>((*byte)[0]) >= 0x20 && (*byte)[0] != 0x7F;
                const std::string shown =
                    printable ? "„" + std::string(character) + "“" : "ein Steuer- oder Fehlzeichen";
                return fault(line, column,
                             shown + " ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ein Punkt");
            }
        }
        // A line of 12 characters ends with column 12 and reports column 13, the first missing
        // one.
        if (column < kBoardSize) {
            return fault(line, column + 1,
                         "die Zeile hat " + std::to_string(column) + " statt 15 Zeichen");
        }
    }
    if (lines.size() > kBoardSize) {
        return fault(kBoardSize + 1, 1, "mehr als 15 Zeilen");
    }
    if (lines.size() < kBoardSize) {
        return fault(static_cast<int>(lines.size()) + 1, 1,
                     "die Datei hat " + std::to_string(lines.size()) + " statt 15 Zeilen");
    }
    // Success carries an empty message and line and column 0.
    return {board, {}, 0, 0};
}

void Board::place(Position position, Letter letter, bool blank) {
    // Squares are stored row-major: row 2, column 3 sits at 2 * 15 + 3 = 33.
    squares_[static_cast<std::size_t>(position.row * kBoardSize + position.column)] =
        Square{true, blank, letter};
}

void Board::clear(Position position) {
    squares_[static_cast<std::size_t>(position.row * kBoardSize + position.column)] = Square{};
}

bool Board::empty() const {
    for (const Square& square : squares_) {
        if (square.occupied) {
            return false;
        }
    }
    return true;
}

// Square (r, c) goes to (c, r), so transposing twice gives back the original board.
Board Board::transposed() const {
    Board result;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            result.squares_[static_cast<std::size_t>(column * kBoardSize + row)] =
                at({row, column});
        }
    }
    return result;
}

// Fifteen lines of fifteen characters, each line ending in '\n' and '.' for empty squares, the
// layout parse reads; utf8OfLetter receives the blank flag.
std::string Board::text() const {
    std::string text;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Square& square = at({row, column});
            text += square.occupied ? utf8OfLetter(square.letter, square.blank) : ".";
        }
        text += '\n';
    }
    return text;
}

}  // namespace legewort::finder
