/*
 * Tests the word rule. composeUtf8 joins a base letter and a following combining mark into one
 * precomposed letter, but only where the code page has that letter. checkWord takes a typed UTF-8
 * word and a letter range and returns a CheckedWord. Its fault names the first rule broken, shown
 * holds the upper-cased form for display, and encoded holds the code-page bytes passed through the
 * list's encoding, left empty whenever there is a fault. checkCp1252Word applies the same rule to
 * Windows-1252 input. utf16ToUtf8 converts UTF-16 bytes in either byte order.
 */
#include <gtest/gtest.h>

#include "wordlist/cp1252.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort {
namespace {

// A letter typed as base letter and combining mark is the letter itself.
TEST(WordRule, ComposesTheLettersOfTheCodePage) {
    // Each case pairs typed bytes, where \xCC\x88 and the like are UTF-8 combining marks, with the
    // expected composed text.
    const struct {
        const char* name;
        const char* typed;
        const char* composed;
    } cases[] = {
        {"diaeresis", "Tu\xCC\x88r", "Tür"},
        {"capital with diaeresis",
         "U\xCC\x88"
         "BER",
         "ÜBER"},
        {"acute", "Cafe\xCC\x81", "Café"},
        {"grave", "a\xCC\x80", "à"},
        {"circumflex", "e\xCC\x82", "ê"},
        {"ring", "A\xCC\x8A", "Å"},
        {"tilde", "n\xCC\x83", "ñ"},
        {"cedilla", "c\xCC\xA7", "ç"},
        {"caron", "S\xCC\x8C", "Š"},
        {"y with diaeresis", "Y\xCC\x88", "Ÿ"},
        {"already composed", "Tür", "Tür"},
        {"a mark at the start stays", "\xCC\x88u", "\xCC\x88u"},
        {"a pair the code page lacks stays", "q\xCC\x88", "q\xCC\x88"},
        {"only the first of two marks joins", "u\xCC\x88\xCC\x81", "ü\xCC\x81"},
        {"malformed bytes stay", "u\xFF\xCC\x88", "u\xFF\xCC\x88"},
    };
    // SCOPED_TRACE names the failing case, because all cases share the same EXPECT line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composeUtf8(c.typed), c.composed);
    }
}

TEST(WordRule, OneVerdictForEveryTypedWord) {
    // Both bounds are inclusive: one letter passes and ten letters are too long.
    constexpr LetterRange kWindow{1, 9};
    const struct {
        const char* name;
        const char* typed;
        LetterRange range;
        WordFault fault;
        const char* shown;
        std::string encoded;
    } cases[] = {
        {"a plain word", "haus", kBoardLetters, WordFault::None, "HAUS", "UNHF"},
        {"composed first", "tu\xCC\x88r", kBoardLetters, WordFault::None, "TÜR",
         "G\xDC"
         "E"},
        {"ß stays", "straße", kBoardLetters, WordFault::None, "STRAßE", "FGEN\xDFR"},
        {"one letter on the board", "a", kBoardLetters, WordFault::TooShort, "A", ""},
        {"one letter in the window", "a", kWindow, WordFault::None, "A", "N"},
        {"sixteen letters", "abcdefghijklmnop", kBoardLetters, WordFault::TooLong,
         "ABCDEFGHIJKLMNOP", ""},
        {"ten letters in the window", "abcdefghij", kWindow, WordFault::TooLong, "ABCDEFGHIJ", ""},
        {"nothing", "", kBoardLetters, WordFault::Empty, "", ""},
        {"a digit", "haus1", kBoardLetters, WordFault::NotLetter, "HAUS1", ""},
        {"a blank", "ha us", kBoardLetters, WordFault::NotLetter, "HA US", ""},
        {"the euro sign", "€uro", kBoardLetters, WordFault::NotLetter, "€URO", ""},
        {"a letter the code page lacks", "ħaus", kBoardLetters, WordFault::NotInCodePage, "ħAUS",
         ""},
        {"no UTF-8", "ha\xFFus", kBoardLetters, WordFault::NotUtf8, "ha\xFFus", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown is filled even when there is a fault, so the user sees what was read. For input
        // that is not UTF-8 it is the raw bytes, not upper-cased.
        const CheckedWord word = checkWord(c.typed, c.range);
        EXPECT_EQ(word.fault, c.fault);
        EXPECT_EQ(word.shown, c.shown);
        EXPECT_EQ(word.encoded, c.encoded);
    }
}

TEST(WordRule, AWindows1252WordFollowsTheSameRule) {
    // The letter is upper-cased and encoded, while the umlaut byte passes through the encoding
    // unchanged.
    EXPECT_EQ(checkCp1252Word("\xD6l", kBoardLetters).encoded, "\xD6Y");
    EXPECT_EQ(checkCp1252Word("\xD6", kBoardLetters).fault, WordFault::TooShort);
    // A byte that is not a letter gives NotLetter, as in the UTF-8 rule.
    EXPECT_EQ(checkCp1252Word("\x80uro", kBoardLetters).fault, WordFault::NotLetter);
}

TEST(Utf16, DecodesBothByteOrdersAndPairs) {
    // The flag chooses big-endian: false reads H\0 as H, true reads \0H as H.
    EXPECT_EQ(utf16ToUtf8(std::string("H\0\xE4\0", 4), false), "Hä");
    EXPECT_EQ(utf16ToUtf8(std::string("\0H\0\xE4", 4), true), "Hä");
    EXPECT_EQ(utf16ToUtf8(std::string("\x3D\xD8\x00\xDE", 4), false), "\xF0\x9F\x98\x80");
    // A high surrogate followed by something other than a low one becomes U+FFFD, and the next
    // unit is still decoded.
    EXPECT_EQ(utf16ToUtf8(std::string("\x3D\xD8H\0", 4), false), "\xEF\xBF\xBDH")
        << "a lone surrogate";
}

}  // namespace
}  // namespace legewort
