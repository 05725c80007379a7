/*
 * Builds the screen-reader sentence for the last check run from the panel state alone. A too-long
 * stop is told apart by kTooLongSuffix at the end of the shown verdict, and the several-words case
 * by last_entry above 0.
 */
#include "panel/spoken_verdict.h"

#include <string_view>

#include "panel/typed_words.h"
#include "panel/verdict_texts.h"

namespace legewort {

namespace {

std::string inQuotes(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// The name a screen reader gives the entry.
std::string entryName(int index) {
    return "Wort " + std::to_string(index + 1);
}

}  // namespace

std::string spokenVerdict(const CheckPanelState& state) {
    const std::string& shown = state.verdict.text;
    const bool several = state.last_entry > 0;
    // A shown verdict of a word plus the suffix speaks that word in quotes; the suffix alone, left
    // by an empty entry, speaks "kein Wort eingegeben".
    if (shown.ends_with(kTooLongSuffix)) {
        const std::string_view word =
            std::string_view(shown).substr(0, shown.size() - kTooLongSuffix.size());
        std::string text = word.empty() ? std::string("kein Wort eingegeben")
                                        : inQuotes(word) + " hat mehr als " +
                                              std::to_string(kCheckMaxLetters) +
                                              " Buchstaben und kann nicht geprüft werden";
        if (several) {
            // The stop empties the entry it stopped at; every entry before it holds a word.
            int stopped = 0;
            // Counts the leading non-empty entries. Capping at last_entry means a stop at the
            // final entry still names that entry.
            while (stopped < state.last_entry &&
                   !state.entries[static_cast<std::size_t>(stopped)].text.empty()) {
                ++stopped;
            }
            text = entryName(stopped) + ": " + text;
        }
        return text;
    }
    // One word, or several that are all allowed, is spoken exactly as shown.
    if (!several || shown != kSomeNotAllowed) {
        return shown;
    }
    std::string text(kSomeNotAllowed);
    const char* separator = ": ";
    // Example: entries 1 and 3 flagged No give the verdict, then ": ", then Wort 2 and Wort 4,
    // each followed by its text in quotes, joined by ", ".
    for (int i = 0; i <= state.last_entry && i < kEntryCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (state.allowed_flag[index] == Allowed::No) {
            text += separator + entryName(i) + " " + inQuotes(state.entries[index].text);
            separator = ", ";
        }
    }
    return text;
}

}  // namespace legewort
