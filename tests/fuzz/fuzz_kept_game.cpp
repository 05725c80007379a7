// The reader of the game Wertomatik keeps, on any bytes: whatever it takes is written back in
// the same form and read again as the same position.

#include "tests/fuzz/fuzz_input.h"
#include "wertomatik/kept_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace legewort::wertomatik;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ParsedPosition parsed = parseKeptPosition(bytes);
    FUZZ_REQUIRE(parsed.position.has_value() != !parsed.error.empty());
    if (!parsed.position) {
        return 0;
    }
    const std::string text = keptPositionText(*parsed.position);
    const ParsedPosition again = parseKeptPosition(text);
    FUZZ_REQUIRE(again.position.has_value());
    FUZZ_REQUIRE(*again.position == *parsed.position);
    FUZZ_REQUIRE(keptPositionText(*again.position) == text);
    return 0;
}
