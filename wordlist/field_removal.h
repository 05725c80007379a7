#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace legewort {

struct FieldRemoval {
    std::string text;
    std::size_t removed = 0;  // fields equal to the word that were dropped
};

// The text without the fields equal to word (not empty). A line that holds no such field is kept
// byte for byte, line end included; in a line that does, every other field is kept on a line of
// its own, quoted where it would not read back the same otherwise, so no other word is lost.
FieldRemoval removeField(std::string_view text, std::string_view word);

}  // namespace legewort
