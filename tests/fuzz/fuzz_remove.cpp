// Removing a word: the word is gone, every line that did not hold it is kept byte for byte and
// in order, and every other word can still be found.

#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "tests/support/field_by_field.h"
#include "wordlist/field_reader.h"
#include "wordlist/field_removal.h"

namespace {

// The lines of a text, each with its line end.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            lines.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

bool holds(std::string_view line, std::string_view word) {
    legewort::FieldReader reader(line);
    while (const auto field = reader.readField()) {
        if (*field == word) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    legewort::fuzz::WordAndText input;
    if (!legewort::fuzz::WordAndText::from(data, size, input)) {
        return 0;
    }
    const auto result = legewort::removeField(input.text, input.word);
    FUZZ_REQUIRE(!legewort::test::containsFieldByField(result.text, input.word));

    // Lines without the word appear in the result in their order, byte for byte.
    std::size_t searchFrom = 0;
    for (const std::string_view line : linesOf(input.text)) {
        if (holds(line, input.word)) {
            continue;
        }
        const std::size_t at = result.text.find(line, searchFrom);
        FUZZ_REQUIRE(at != std::string::npos);
        searchFrom = at + line.size();
    }
    legewort::FieldReader reader(input.text);
    while (const auto field = reader.readField()) {
        if (!field->empty() && *field != input.word) {
            FUZZ_REQUIRE(legewort::test::containsFieldByField(result.text, *field));
        }
    }
    return 0;
}
