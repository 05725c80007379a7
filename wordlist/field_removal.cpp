/*
 * Drops every field equal to a word from a list text: FieldSearch finds each line that holds it,
 * the bytes before that line are copied unchanged, and the line is read again with FieldReader and
 * written out field by field without the word.
 */
#include "field_removal.h"

#include "field_reader.h"
#include "field_search.h"
#include "text_file.h"

namespace legewort {

namespace {

void printField(std::string& out, std::string_view field) {
    // Quotes only where reading back would split at a comma or trim an outer blank; " b", for
    // example, is written in quotes so its blank stays.
    const bool needsQuotes = field.find(',') != std::string_view::npos ||
                             (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (needsQuotes) {
        out.push_back('"');
        out.append(field);
        out.push_back('"');
        out.append(kLineEnd);
    } else {
        printLine(out, field);
    }
}

std::size_t lineEndLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

FieldRemoval removeField(std::string_view text, std::string_view word) {
    FieldRemoval result;
    result.text.reserve(text.size());
    const FieldSearch search(word);
    std::size_t kept = 0;  // start of the bytes not yet copied
    while (const auto line = search.findLine(text, kept)) {
        result.text.append(text.substr(kept, line->begin - kept));
        FieldReader reader(text.substr(line->begin, line->end - line->begin));
        while (const auto field = reader.readField()) {
            if (*field == word) {
                ++result.removed;
            } else {
                printField(result.text, *field);
            }
        }
        // Skips the line's own end, since every kept field already ends in a line end; kept then
        // sits at a line start, as findLine requires.
        kept = line->end + lineEndLength(text, line->end);
    }
    result.text.append(text.substr(kept));
    return result;
}

}  // namespace legewort
