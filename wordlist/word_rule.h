#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace legewort {

// How many letters a word may have; each caller says its own (the board's 2 to 15 for the
// command-line tool, the window's entries their 9 and 8).
struct LetterRange {
    std::size_t min = 1;
    std::size_t max = 0;
};

// The board is 15 squares wide, and a play is at least two tiles long.
inline constexpr LetterRange kBoardLetters{2, 15};

enum class WordFault {
    None,
    NotUtf8,        // the typed bytes are no UTF-8 text
    Empty,          // nothing was typed
    NotInCodePage,  // a character that Windows-1252 cannot hold, so no word of the list
    NotLetter,      // a digit, a blank, a sign: no tile shows it
    TooShort,
    TooLong,
};

// A typed word after the one rule every command and dialog applies to it.
struct CheckedWord {
    std::string shown;    // UTF-8, composed and upper-cased: what is shown back
    std::string encoded;  // Windows-1252 and Rot13, as the letter files hold it; set when ok()
    std::size_t letters = 0;
    WordFault fault = WordFault::None;

    bool ok() const { return fault == WordFault::None; }
};

// The rule for a typed UTF-8 word: composed to NFC first (a letter typed as base letter plus a
// combining mark is the same letter), upper-cased the German way, then letters only and within
// range.
CheckedWord checkWord(std::string_view typedUtf8, LetterRange range);

// The same rule for a word that is already Windows-1252 (a line of a Windows-1252 list).
CheckedWord checkCp1252Word(std::string_view cp1252, LetterRange range);

// Only the verdict of that rule, and the word as the letter files hold it: for reading long
// lists, where nothing is shown back.
WordFault cp1252WordFault(std::string_view cp1252, LetterRange range);
std::string encodeWord(std::string_view cp1252);

// NFC and German upper case, without the rest of the rule: what the window's entries show.
// Malformed bytes stay as they are.
std::string normaliseTypedWord(std::string_view typedUtf8);

// The letters of the Windows-1252 code page written as a base letter and one combining mark
// (diaeresis, acute, grave, circumflex, ring, tilde, cedilla, caron), composed into one
// character; everything else stays. That is all of NFC a Windows-1252 word can need.
std::string composeUtf8(std::string_view utf8);

}  // namespace legewort
