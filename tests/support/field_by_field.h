#pragma once

#include <string_view>

#include "wordlist/field_reader.h"

namespace legewort::test {

// Lookup as the list defines it, slowly and plainly: read fields from the start until one equals
// word. The fast search must always agree with it.
inline bool containsFieldByField(std::string_view text, std::string_view word) {
    FieldReader reader(text);
    while (true) {
        const auto field = reader.readField();
        if (field && *field == word) {
            return true;
        }
        if (reader.atEnd()) {
            return false;
        }
    }
}

}  // namespace legewort::test
