// Field reading of any bytes: every field lies within the text and the reader ends.

#include "tests/fuzz/fuzz_input.h"
#include "wordlist/field_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    legewort::FieldReader reader(text);
    std::size_t fields = 0;
    while (const auto field = reader.readField()) {
        FUZZ_REQUIRE(field->data() >= text.data());
        FUZZ_REQUIRE(field->data() + field->size() <= text.data() + text.size());
        FUZZ_REQUIRE(field->find_first_of("\r\n") == std::string_view::npos);
        FUZZ_REQUIRE(++fields <= size + 1);
    }
    FUZZ_REQUIRE(reader.atEnd());
    return 0;
}
