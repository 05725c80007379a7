#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "wordlist/word_list.h"

namespace legewort {

// What adding or removing a typed word did.
struct MaintainedWord {
    enum class Refusal { None, Length, NotStorable, NotLetters };

    std::string entryText;  // the entry's text afterwards: upper-cased when the length was right
    bool written = false;   // the word list did what was asked
    Refusal refusal = Refusal::None;  // why the word list was not asked
    EditResult result;                // what the word list said, when it was asked
};

// The check run admits 1 to 9 characters; the add and delete dialogs one fewer.
inline constexpr std::size_t kCheckMaxLetters = 9;
inline constexpr std::size_t kDialogMaxLetters = 8;

// Whether an upper-cased (UTF-8) word is in the list. A word with characters outside
// Windows-1252 cannot be in it.
bool lookupTypedWord(const WordList& words, std::string_view upperCased);
// The same, but empty when the word's letter file is there and cannot be read.
std::optional<bool> tryLookupTypedWord(const WordList& words, std::string_view upperCased);
// The same through a Data folder opened once for several words (WordList::folder()).
bool lookupTypedWord(const WordList& words, const std::optional<DataDir>& folder,
                     std::string_view upperCased);

// The dialogs' operations on a typed (UTF-8) word, under the one rule for a word (NFC, upper
// case, letters only) with the dialogs' length: the text is upper-cased and written back,
// encoded and appended to or removed from its letter file. A word with characters outside
// Windows-1252 cannot be stored and is left alone, never written with stand-ins; one with other
// characters than letters (a digit, a blank, a slash) is left alone too.
MaintainedWord addTypedWord(const WordList& words, std::string_view typed,
                            std::size_t maxLetters = kDialogMaxLetters);
MaintainedWord removeTypedWord(const WordList& words, std::string_view typed,
                               std::size_t maxLetters = kDialogMaxLetters);

}  // namespace legewort
