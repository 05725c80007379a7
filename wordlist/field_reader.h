#pragma once

#include <optional>
#include <string_view>

namespace legewort {

// Reads a line-oriented text field by field, the way the list and the settings are read:
// leading blanks are skipped; a field that starts with a double quote runs to the next double
// quote (or the end of its line) and the rest of the line up to the next comma is dropped; any
// other field runs to the first comma or line end, without its trailing blanks. The separator
// (a comma, or a line end: CR LF, a lone CR or a lone LF) is consumed, so after the last field of
// a text that ends with a line end, atEnd() is true.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // Empty once the end of the text has been reached.
    std::optional<std::string_view> readField();
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

inline bool isLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace legewort
