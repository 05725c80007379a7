#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace legewort::finder {

// The checker's feed takes one line: the number of words (one digit), a blank, then each word
// followed by a blank. It places at most five words of at most nine letters each.
inline constexpr std::size_t kFeedMaxWords = 5;
inline constexpr std::size_t kFeedMaxLetters = 9;

struct FeedLine {
    std::string text;                  // UTF-8, upper case, byte for byte what the checker reads
    std::vector<std::string> placed;   // the words in the line, in order
    std::vector<std::string> dropped;  // the words left out: longer than nine letters, or
                                       // beyond the fifth word that fits
};

// The line for the words (UTF-8, main word first). Words the checker cannot show are left out,
// so that every word in the line is placed and checked; the caller tells the user about them.
FeedLine feedLine(const std::vector<std::string>& words);

// What the player is told when words were left out of the line ("der Zug bildet 6 Wörter; die
// Prüfung nimmt … Nicht übergeben: …"), lower case first so that each program puts its own
// start before it; empty when every word is in the line.
std::string feedNote(const FeedLine& line);

}  // namespace legewort::finder
