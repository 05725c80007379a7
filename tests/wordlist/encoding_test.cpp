/*
 * Checks the byte conversions the word list relies on: Windows-1252 to UTF-8 and back,
 * upper-casing of code-page bytes and of UTF-8, the Rot13 the letter files are stored in, and
 * counting UTF-8 characters. utf8ToCp1252 returns an empty optional for text the code page cannot
 * hold and for malformed UTF-8. Rot13 is checked against an arithmetic definition over all 256
 * byte values.
 */
#include <gtest/gtest.h>

#include "wordlist/cp1252.h"
#include "wordlist/normalise.h"
#include "wordlist/rot13.h"
#include "wordlist/utf8.h"

namespace legewort {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    // All 256 values are tried, so no byte is lost or merged with another on the way through
    // UTF-8.
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string utf8 = cp1252ToUtf8(byte);
        EXPECT_TRUE(isValidUtf8(utf8)) << value;
        EXPECT_EQ(utf8ToCp1252(utf8), byte) << value;
    }
}

TEST(Cp1252, MapsTheCodePageOwnCharacters) {
    EXPECT_EQ(cp1252ToUtf8("\x80"), "€");
    EXPECT_EQ(cp1252ToUtf8("\xC4\xD6\xDC\xE4\xF6\xFC\xDF"), "ÄÖÜäöüß");
    EXPECT_EQ(cp1252ToUtf8("\x84\x93\x96"), "„“–");
    EXPECT_EQ(utf8ToCp1252("Größe"), std::string("Gr\xF6\xDF"
                                                 "e"));
    EXPECT_EQ(utf8ToCp1252("Œ…š"), std::string("\x8C\x85\x9A"));
}

TEST(Cp1252, RefusesWhatItCannotHold) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"a letter the code page lacks", "ħaus"},
        {"CJK characters", "日本"},
        {"a character beyond 16 bits", "😀"},
        {"a sequence cut short", "\xC3"},
        {"a lead byte without continuation", "\xC3\x28"},
        {"an encoded surrogate", "\xED\xA0\x80"},
        {"an overlong encoding", "\xC0\xAF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Malformed input, such as a surrogate or an overlong form, is refused just like
        // characters outside the code page.
        EXPECT_FALSE(utf8ToCp1252(c.text));
    }
}

// normalise works on code-page bytes, not UTF-8. Letters go to their capitals, ß stays because it
// has no capital, and bytes without case stay.
TEST(Normalise, UpperCasesTheGermanWay) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain letters", "haus", "HAUS"},
        {"umlauts", "\xE4\xF6\xFC", "\xC4\xD6\xDC"},
        {"ß has no capital",
         "stra\xDF"
         "e",
         "STRA\xDF"
         "E"},
        {"accented letters", "\xE9\xE0\xF1\xE7\xF8\xFE", "\xC9\xC0\xD1\xC7\xD8\xDE"},
        {"š œ ž ÿ, whose capitals lie below 0xA0", "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {"÷ µ, digits and punctuation stay",
         "\xF7\xB5"
         "1 ,\"-",
         "\xF7\xB5"
         "1 ,\"-"},
        {"already upper case", "HAUS", "HAUS"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(normalise(c.in), c.out);
    }
}

// normaliseUtf8 upper-cases what the code page can hold and passes the rest through unchanged,
// even a byte that is not valid UTF-8.
TEST(Normalise, Utf8TextKeepsWhatTheCodePageCannotHold) {
    EXPECT_EQ(normaliseUtf8("äpfel"), "ÄPFEL");
    EXPECT_EQ(normaliseUtf8("ħaus"), "ħAUS");
    EXPECT_EQ(normaliseUtf8("straße"), "STRAßE");
    EXPECT_EQ(normaliseUtf8(std::string("a\xFFz")), std::string("A\xFFZ"));
}

// The rotation as the list defines it, by position in the alphabet counted from 1.
char rot13ByDefinition(char byte) {
    const int c = static_cast<unsigned char>(byte);
    if (c >= 97 && c <= 122) {
        // Worked: 'a' is 97, and (97−84)%26=13 gives 'n'; 'z' is 122, and 38%26=12 gives 'm'.
        return "abcdefghijklmnopqrstuvwxyz"[(c - 84) % 26];
    }
    if (c >= 65 && c <= 90) {
        // 'A' is 65, and (65−52)%26=13 gives 'N'.
        return "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[(c - 52) % 26];
    }
    // Bytes that are not ASCII letters, umlauts included, are left as they are.
    return byte;
}

TEST(Rot13, FollowsTheDefinitionAndIsItsOwnInverse) {
    std::string all;
    std::string expected;
    for (int value = 0; value < 256; ++value) {
        all.push_back(static_cast<char>(value));
        expected.push_back(rot13ByDefinition(static_cast<char>(value)));
    }
    EXPECT_EQ(Rot13(all), expected);
    EXPECT_EQ(Rot13(Rot13(all)), all);
}

TEST(Rot13, EncodesTheListExamples) {
    EXPECT_EQ(Rot13("HAUS"), "UNHF");
    // The Ä byte stays; only the ASCII letters rotate.
    EXPECT_EQ(Rot13("\xC4PFEL"),
              "\xC4"
              "CSRY");  // ÄPFEL
    EXPECT_EQ(Rot13("AMNZ amnz"), "NZAM nzam");
    EXPECT_EQ(Rot13(""), "");
}

TEST(Utf8, CountsCharactersNotBytes) {
    EXPECT_EQ(utf8Length("ÄPFEL"), 5u);
    EXPECT_EQ(utf8Length("😀a"), 2u);
    // Each invalid byte counts as one character.
    EXPECT_EQ(utf8Length("\xFF\xFE"), 2u);
    EXPECT_EQ(utf8Length(""), 0u);
}

}  // namespace
}  // namespace legewort
