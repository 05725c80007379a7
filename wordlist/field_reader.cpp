/*
 * Splits a text into fields one call at a time: readField moves pos_ past one field and its
 * separator, so repeated calls walk the text, and the caller stops at the first empty result.
 */
#include "field_reader.h"

namespace legewort {

std::optional<std::string_view> FieldReader::readField() {
    // An empty text gives no field at all, and a trailing comma, as in "a,", is followed by no
    // empty last field.
    if (atEnd()) {
        return std::nullopt;
    }
    const std::size_t size = text_.size();
    while (pos_ < size && text_[pos_] == ' ') {
        ++pos_;
    }
    std::string_view field;
    if (pos_ < size && text_[pos_] == '"') {
        const std::size_t start = ++pos_;
        while (pos_ < size && text_[pos_] != '"' && !isLineEnd(text_[pos_])) {
            ++pos_;
        }
        field = text_.substr(start, pos_ - start);
        if (pos_ < size && text_[pos_] == '"') {
            ++pos_;
        }
        // Example: in the text  "a,b" x ,c the field is a,b, and " x " is skipped up to the comma,
        // which the step below consumes.
        while (pos_ < size && text_[pos_] != ',' && !isLineEnd(text_[pos_])) {
            ++pos_;
        }
    } else {
        const std::size_t start = pos_;
        while (pos_ < size && text_[pos_] != ',' && !isLineEnd(text_[pos_])) {
            ++pos_;
        }
        std::size_t end = pos_;
        while (end > start && text_[end - 1] == ' ') {
            --end;
        }
        field = text_.substr(start, end - start);
    }
    if (pos_ < size) {
        const char separator = text_[pos_++];
        if (separator == '\r' && pos_ < size && text_[pos_] == '\n') {
            ++pos_;
        }
    }
    return field;
}

}  // namespace legewort
