#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace legewort::fuzz {

// Splits a fuzzer's input into a word (1 to 16 bytes, its length from the first byte), a block
// size (1 to 64, from the second byte) and the text that follows.
struct WordAndText {
    std::string word;
    std::size_t blockSize = 1;
    std::string_view text;

    static bool from(const std::uint8_t* data, std::size_t size, WordAndText& out) {
        if (size < 2) {
            return false;
        }
        const std::size_t length = 1 + data[0] % 16;
        out.blockSize = 1 + data[1] % 64;
        if (size < 2 + length) {
            return false;
        }
        out.word.assign(reinterpret_cast<const char*>(data) + 2, length);
        out.text = std::string_view(reinterpret_cast<const char*>(data) + 2 + length,
                                    size - 2 - length);
        return true;
    }
};

// Stops the fuzzer with a report when a property does not hold.
#define FUZZ_REQUIRE(condition)                                                             \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            __builtin_trap();                                                               \
        }                                                                                   \
    } while (false)

}  // namespace legewort::fuzz
