/*
 * Turns words typed in the window into word-list operations: lookups, and adding or removing a
 * word. Lookups compose the text, convert it to CP-1252 and look up its Rot13 form. Adding and
 * removing first check the word with checkWord. They report through MaintainedWord what the entry
 * should show and why a word was refused.
 */
#include "typed_words.h"

#include "wordlist/cp1252.h"
#include "wordlist/rot13.h"
#include "wordlist/word_rule.h"

namespace legewort {

namespace {

enum class Change { Append, Remove };

MaintainedWord maintain(const WordList& words, std::string_view typed, std::size_t maxLetters,
                        Change change) {
    // Starts as a length refusal that keeps the typed text; only a word without fault reaches the
    // list and gets Refusal::None.
    MaintainedWord outcome{std::string(typed), false, MaintainedWord::Refusal::Length, {}};
    const CheckedWord word = checkWord(typed, {1, maxLetters});
    switch (word.fault) {
        case WordFault::Empty:
        case WordFault::TooShort:
        case WordFault::TooLong:
            // Empty, too short and too long are all reported as a Length refusal.
            return outcome;  // the entry keeps what was typed
        case WordFault::NotUtf8:
        case WordFault::NotInCodePage:
            // For these faults the entry shows checkWord's shown form instead of the raw typing.
            outcome.entryText = word.shown;
            outcome.refusal = MaintainedWord::Refusal::NotStorable;
            return outcome;
        case WordFault::NotLetter:
            outcome.entryText = word.shown;
            outcome.refusal = MaintainedWord::Refusal::NotLetters;
            return outcome;
        case WordFault::None:
            break;
    }
    outcome.entryText = word.shown;
    outcome.refusal = MaintainedWord::Refusal::None;
    outcome.result =
        change == Change::Append ? words.append(word.encoded) : words.remove(word.encoded);
    // A failed append or remove still reports Refusal::None, with written false and the result
    // carrying the failure.
    outcome.written = outcome.result.ok();
    return outcome;
}

}  // namespace

namespace {

std::optional<bool> lookupIn(const WordList& words, const std::optional<DataDir>& folder,
                             std::string_view upperCased) {
    // Composed like every typed word; beyond that the window looks up whatever fits in its
    // entries, since a hand-edited list may hold more than letters.
    const auto cp1252 = utf8ToCp1252(composeUtf8(upperCased));
    // Text with no CP-1252 form counts as not found rather than as no answer.
    if (!cp1252) {
        return false;
    }
    // An empty result reaches tryLookupTypedWord's caller as it is; the other overloads read it as
    // not found.
    return words.tryLookup(Rot13(*cp1252), folder);
}

}  // namespace

std::optional<bool> tryLookupTypedWord(const WordList& words, std::string_view upperCased) {
    return lookupIn(words, words.folder(), upperCased);
}

// Takes the folder from the caller, so all the lookups of one check run share the folder it read
// once.
bool lookupTypedWord(const WordList& words, const std::optional<DataDir>& folder,
                     std::string_view upperCased) {
    return lookupIn(words, folder, upperCased).value_or(false);
}

bool lookupTypedWord(const WordList& words, std::string_view upperCased) {
    return tryLookupTypedWord(words, upperCased).value_or(false);
}

MaintainedWord addTypedWord(const WordList& words, std::string_view typed, std::size_t maxLetters) {
    return maintain(words, typed, maxLetters, Change::Append);
}

MaintainedWord removeTypedWord(const WordList& words, std::string_view typed,
                               std::size_t maxLetters) {
    return maintain(words, typed, maxLetters, Change::Remove);
}

}  // namespace legewort
