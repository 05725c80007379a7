#include "typed_words.h"

#include "wordlist/cp1252.h"
#include "wordlist/normalise.h"
#include "wordlist/rot13.h"
#include "wordlist/utf8.h"

namespace legewort {

namespace {

enum class Change { Append, Remove };

MaintainedWord maintain(const WordList& words, std::string_view typed, std::size_t maxLetters,
                        Change change) {
    MaintainedWord outcome{std::string(typed), false, MaintainedWord::Refusal::Length, {}};
    const std::size_t length = utf8Length(typed);
    if (length == 0 || length > maxLetters) {
        return outcome;
    }
    outcome.entryText = normaliseUtf8(typed);
    const auto cp1252 = utf8ToCp1252(outcome.entryText);
    if (!cp1252) {
        outcome.refusal = MaintainedWord::Refusal::NotStorable;
        return outcome;
    }
    outcome.refusal = MaintainedWord::Refusal::None;
    const std::string encoded = Rot13(*cp1252);
    outcome.result = change == Change::Append ? words.append(encoded) : words.remove(encoded);
    outcome.written = outcome.result.ok();
    return outcome;
}

}  // namespace

std::optional<bool> tryLookupTypedWord(const WordList& words, std::string_view upperCased) {
    const auto cp1252 = utf8ToCp1252(upperCased);
    if (!cp1252) {
        return false;
    }
    return words.tryLookup(Rot13(*cp1252));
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
