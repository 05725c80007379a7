/*
 * Builds the checker's one-line feed from a play's words, keeping in order those that fit its
 * limits, and phrases the note on the words left out.
 */
#include "finder/feed_line.h"

#include "wordlist/utf8.h"

namespace legewort::finder {

FeedLine feedLine(const std::vector<std::string>& words) {
    FeedLine line;
    for (const std::string& word : words) {
        // A word too long takes no slot, so a later short word can still be one of the five.
        if (utf8Length(word) <= kFeedMaxLetters && line.placed.size() < kFeedMaxWords) {
            line.placed.push_back(word);
        } else {
            line.dropped.push_back(word);
        }
    }
    if (line.placed.empty()) {
        // The checker reads a lone "0" as no proposal and clears its boxes.
        line.text = "0";
        return line;
    }
    line.text = std::to_string(line.placed.size()) + " ";
    for (const std::string& word : line.placed) {
        line.text += word + " ";
    }
    return line;
}

std::string feedNote(const FeedLine& line) {
    if (line.dropped.empty()) {
        return {};
    }
    // Counts every word of the play, placed or not: six short words give five placed, one dropped,
    // and "6 Wörter".
    const std::size_t words = line.placed.size() + line.dropped.size();
    std::string names;
    for (const std::string& word : line.dropped) {
        names += (names.empty() ? "" : ", ") + word;
    }
    return "der Zug bildet " + std::to_string(words) + (words == 1 ? " Wort" : " Wörter") +
           "; die Prüfung nimmt höchstens fünf Wörter mit je höchstens neun Buchstaben. Nicht "
           "übergeben: " +
           names;
}

}  // namespace legewort::finder
