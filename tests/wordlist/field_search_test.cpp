/*
 * Checks FieldSearch, findSubstring and removeField against slow field-by-field reading, on many
 * seeded random texts and on fixed examples. RandomTexts builds texts from the few bytes that
 * matter to the field rules. wordsFor pairs each text with words that are in it and words that
 * mostly are not. The file search runs at block sizes from 1 to 9 bytes so that fields and line
 * ends fall across block edges. findSubstring is checked at each vector width the CPU offers
 * against std::string::find.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/field_by_field.h"
#include "tests/support/temp_dir.h"
#include "wordlist/field_reader.h"
#include "wordlist/field_removal.h"
#include "wordlist/field_search.h"
#include "wordlist/input_file.h"

namespace legewort {
namespace {

// Texts made of the bytes that matter to field reading, so commas, quotes, blanks and every kind
// of line end meet at random.
class RandomTexts {
public:
    // A fixed seed makes every failing round reproducible.
    explicit RandomTexts(unsigned seed) : random_(seed) {}

    std::string text() {
        // A, B, CR and LF are listed twice, so they are drawn twice as often as the other bytes.
        static constexpr char kBytes[] = {'A', 'B',  'N',  'A',  'B',  ',',  '"',
                                          ' ', '\r', '\n', '\r', '\n', '\0', '\xC4'};
        std::string out;
        const int length = pick(0, 80);
        for (int i = 0; i < length; ++i) {
            // sizeof counts the 14 listed bytes, since the array has no terminating nul, so the
            // last index is 13.
            out.push_back(kBytes[pick(0, sizeof(kBytes) - 1)]);
        }
        return out;
    }

    std::string word() {
        // Words may hold blanks, commas and quotes, so many can never be a field and must not be
        // found.
        static constexpr char kBytes[] = {'A', 'B', 'N', ' ', ',', '"', '\xC4'};
        std::string out;
        const int length = pick(1, 4);
        for (int i = 0; i < length; ++i) {
            out.push_back(kBytes[pick(0, sizeof(kBytes) - 1)]);
        }
        return out;
    }

    // Both ends are inclusive.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::mt19937 random_;
};

// Random words and every field that the text itself holds.
std::vector<std::string> wordsFor(std::string_view text, RandomTexts& random) {
    std::vector<std::string> words = {random.word(), random.word(), random.word()};
    FieldReader reader(text);
    while (const auto field = reader.readField()) {
        // Empty fields are left out of the words.
        if (!field->empty()) {
            words.emplace_back(*field);
        }
    }
    return words;
}

TEST(FieldSearch, AgreesWithFieldByFieldReadingInMemory) {
    RandomTexts random(20261213);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random.text();
        for (const auto& word : wordsFor(text, random)) {
            // Only whether findLine finds a line is compared here.
            ASSERT_EQ(FieldSearch(word).findLine(text).has_value(),
                      test::containsFieldByField(text, word))
                << "text: " << testing::PrintToString(text) << " word: " << word;
        }
    }
}

TEST(FieldSearch, AgreesWithFieldByFieldReadingOnDiskAtAnyBlockSize) {
    const test::TempDir dir;
    const auto path = dir / "U.txt";
    RandomTexts random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = random.text();
        test::writeFile(path, text);
        for (const auto& word : wordsFor(text, random)) {
            // Blocks of 1 to 9 bytes put field and line boundaries across block edges.
            const std::size_t blockSize = random.pick(1, 9);
            auto file = InputFile::open(path);
            ASSERT_TRUE(file);
            ASSERT_EQ(FieldSearch(word).inFile(*file, blockSize),
                      test::containsFieldByField(text, word))
                << "text: " << testing::PrintToString(text) << " word: " << word
                << " block: " << blockSize;
        }
    }
}

TEST(FieldSearch, SubstringSearchFindsTheFirstOccurrenceAcrossVectorWidths) {
    std::string text(200, 'A');
    text.replace(150, 9, "UNHFABCDE");
    text.replace(170, 9, "UNHFABCDE");
    EXPECT_EQ(findSubstring(text, 0, "UNHFABCDE"), 150u);
    // The search starts one past the first match, at 151, and finds 170; from 171 on, no copy is
    // left.
    EXPECT_EQ(findSubstring(text, 151, "UNHFABCDE"), 170u);
    EXPECT_EQ(findSubstring(text, 171, "UNHFABCDE"), std::string_view::npos);
    EXPECT_EQ(findSubstring(text, 0, "U"), 150u);
    // From 199 only one byte remains, which is too short for AA.
    EXPECT_EQ(findSubstring(text, 199, "AA"), std::string_view::npos);
    // NUL is placed at every offset from 0 to 61 of a 64-byte text, so a match starts at each
    // position a vector block can hold.
    for (std::size_t at = 0; at + 3 <= 64; ++at) {
        std::string shifted(64, 'x');
        shifted.replace(at, 3, "NUL");
        EXPECT_EQ(findSubstring(shifted, 0, "NUL"), at);
    }
}

// Every vector path this machine offers, against the plain search, on texts long enough to run
// through several vector blocks and end in the tail each path leaves to the plain search.
class SubstringSearchAtWidth : public testing::TestWithParam<VectorWidth> {};

TEST_P(SubstringSearchAtWidth, AgreesWithThePlainSearch) {
    // Widths above widestVectors() would need instructions this CPU lacks, so those instances are
    // skipped.
    if (GetParam() > widestVectors()) {
        GTEST_SKIP() << "this CPU has no vectors that wide";
    }
    std::mt19937 random(4711);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 4000; ++round) {
        // Up to 400 bytes over a six-byte alphabet make partial and full matches frequent.
        std::string text(static_cast<std::size_t>(pick(0, 400)), 'A');
        for (char& c : text) {
            c = "ABUN\r\n"[pick(0, 5)];
        }
        std::string needle;
        if (!text.empty() && pick(0, 1) == 1) {
            const auto at = static_cast<std::size_t>(pick(0, static_cast<int>(text.size()) - 1));
            // Half the needles are cut from the text and so occur in it. A cut near the end may be
            // shorter than asked, down to one byte.
            needle = text.substr(at, static_cast<std::size_t>(pick(2, 15)));
        } else {
            needle.resize(static_cast<std::size_t>(pick(2, 15)));
            for (char& c : needle) {
                c = "ABUN"[pick(0, 3)];
            }
        }
        // from may equal the text size, where both searches must give npos.
        const auto from = static_cast<std::size_t>(pick(0, static_cast<int>(text.size())));
        ASSERT_EQ(findSubstring(text, from, needle, GetParam()), text.find(needle, from))
            << "text: " << testing::PrintToString(text) << " needle: " << needle
            << " from: " << from;
    }
}

// Gives each instance a readable suffix, indexing the names by the width's integer value.
std::string widthName(const testing::TestParamInfo<VectorWidth>& info) {
    static constexpr const char* kNames[] = {"Plain", "Bits128", "Bits256", "Bits512"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryPath, SubstringSearchAtWidth,
                         testing::Values(VectorWidth::None, VectorWidth::Bits128,
                                         VectorWidth::Bits256, VectorWidth::Bits512),
                         widthName);

// For each random text and word: the word is gone afterwards, and removed is non-zero exactly when
// the word was there. An untouched text stays byte for byte, and every other word is present
// afterwards exactly when it was before.
TEST(FieldRemoval, RemovesTheWordAndKeepsEveryOtherWord) {
    RandomTexts random(99);
    for (int round = 0; round < 5000; ++round) {
        const std::string text = random.text();
        const auto words = wordsFor(text, random);
        const std::string& removed = words[random.pick(0, static_cast<int>(words.size()) - 1)];
        const FieldRemoval result = removeField(text, removed);
        const std::string context = "text: " + testing::PrintToString(text) + " word: " + removed;
        ASSERT_FALSE(test::containsFieldByField(result.text, removed)) << context;
        ASSERT_EQ(result.removed > 0, test::containsFieldByField(text, removed)) << context;
        if (result.removed == 0) {
            ASSERT_EQ(result.text, text) << context;
        }
        for (const auto& other : words) {
            if (other != removed) {
                ASSERT_EQ(test::containsFieldByField(result.text, other),
                          test::containsFieldByField(text, other))
                    << context << " other: " << other;
            }
        }
    }
}

TEST(FieldRemoval, LeavesOtherLinesByteForByte) {
    const std::string text = "  ONHZ\nUNHF\r\nNO,\"X,Y\",UNHF\r\nQBT\rUNHF";
    const FieldRemoval result = removeField(text, "UNHF");
    EXPECT_EQ(result.removed, 3u);
    // Traced: the whole UNHF line goes. The line with NO, "X,Y" and UNHF loses UNHF, and its other
    // fields come back one per CRLF line. The last, unterminated UNHF goes and leaves QBT with its
    // CR. The first line keeps its blanks and LF. That makes 3 removals.
    EXPECT_EQ(result.text, "  ONHZ\nNO\r\n\"X,Y\"\r\nQBT\r");
}

}  // namespace
}  // namespace legewort
