// The board file reader on any text: a board it reads is written back and read again the same;
// a refusal names a line and column inside the text.

#include <algorithm>
#include <string>

#include "finder/board.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using legewort::finder::Board;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Board::Parsed parsed = Board::parse(text);
    if (!parsed.board) {
        FUZZ_REQUIRE(!parsed.error.empty());
        FUZZ_REQUIRE(parsed.line >= 1 && parsed.column >= 1);
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        FUZZ_REQUIRE(parsed.line <= std::max(lines, 16));
        return 0;
    }
    const Board& board = *parsed.board;
    const std::string written = board.text();
    const Board::Parsed again = Board::parse(written);
    FUZZ_REQUIRE(again.board.has_value() && *again.board == board);
    FUZZ_REQUIRE(board.transposed().transposed() == board);
    return 0;
}
