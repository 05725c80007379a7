// The fast lookup against reading field by field: both must agree, in memory and read in blocks
// of any size.

#include <algorithm>
#include <cstring>

#include "tests/fuzz/fuzz_input.h"
#include "tests/support/field_by_field.h"
#include "wordlist/field_reader.h"
#include "wordlist/field_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    legewort::fuzz::WordAndText input;
    if (!legewort::fuzz::WordAndText::from(data, size, input)) {
        return 0;
    }
    const bool expected = legewort::test::containsFieldByField(input.text, input.word);
    const legewort::FieldSearch search(input.word);
    FUZZ_REQUIRE(search.findLine(input.text).has_value() == expected);

    std::size_t offset = 0;
    const auto read = [&](char* buffer, std::size_t capacity) -> std::optional<std::size_t> {
        const std::size_t count = std::min(capacity, input.text.size() - offset);
        std::memcpy(buffer, input.text.data() + offset, count);
        offset += count;
        return count;
    };
    FUZZ_REQUIRE(search.inBlocks(read, input.blockSize) == expected);
    return 0;
}
