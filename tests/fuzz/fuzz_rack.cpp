// The rack reader on any text: a rack it reads holds 1 to 7 tiles, as many as it counts, and
// reads back the same from its own text; a refusal says why.

#include <string>

#include "finder/rack.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace legewort::finder;
    const Rack::Parsed parsed =
        Rack::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.rack) {
        FUZZ_REQUIRE(!parsed.error.empty());
        return 0;
    }
    const Rack& rack = *parsed.rack;
    int tiles = rack.blanks();
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        FUZZ_REQUIRE(rack.count(letter) >= 0);
        tiles += rack.count(letter);
    }
    FUZZ_REQUIRE(tiles == rack.size() && tiles >= 1 && tiles <= kRackSize);
    const Rack::Parsed again = Rack::parse(rack.text());
    FUZZ_REQUIRE(again.rack.has_value() && again.rack->text() == rack.text());
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        FUZZ_REQUIRE(again.rack->count(letter) == rack.count(letter));
    }
    FUZZ_REQUIRE(again.rack->blanks() == rack.blanks());
    return 0;
}
