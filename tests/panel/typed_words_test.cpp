/*
 * Adds and removes typed words in the word list through addTypedWord and removeTypedWord, checking
 * the letter file on disk and the text handed back for the entry. Words that break a rule must
 * leave every file untouched for both actions. An eight-letter word, a word with a combining mark,
 * and a nine-letter word with an explicit limit of 9 are written.
 */
#include <gtest/gtest.h>

#include "panel/typed_words.h"
#include "tests/support/temp_dir.h"

namespace legewort {
namespace {

class WordMaintenanceTest : public testing::Test {
protected:
    // The letter file starts with one line, the same line that adding "haus" appends again.
    WordMaintenanceTest() { test::writeFile(dir_ / "Data" / "U.txt", "UNHF\r\n"); }

    std::string letterFile() const { return test::readFile(dir_ / "Data" / "U.txt"); }

    test::TempDir dir_;
    WordList words_{dir_.path()};
};

TEST_F(WordMaintenanceTest, AddWritesTheEncodedWordAndKeepsItUpperCased) {
    const MaintainedWord added = addTypedWord(words_, "haus");
    EXPECT_TRUE(added.written);
    EXPECT_EQ(added.entryText, "HAUS");
    EXPECT_EQ(letterFile(), "UNHF\r\nUNHF\r\n");

    const MaintainedWord removed = removeTypedWord(words_, "Haus");
    // Removing drops every copy, here both lines, which leaves the file empty.
    EXPECT_EQ(removed.result.removed, 2u);
    EXPECT_EQ(removed.entryText, "HAUS");
    EXPECT_EQ(letterFile(), "");
}

TEST_F(WordMaintenanceTest, WordsOutsideTheRulesAreLeftAlone) {
    const struct {
        const char* name;
        const char* typed;
        const char* entryText;
    } cases[] = {
        {"empty word", "", ""},
        {"nine letters: only the check run takes them", "neunbuchs", "neunbuchs"},
        {"cannot be stored in Windows-1252", "hħus", "HħUS"},
        {"its key is no file name", "/etc", "/ETC"},
        {"a digit: letters only", "haus1", "HAUS1"},
        {"a blank inside", "ha us", "HA US"},
    };
    // The tree listing and the file content together catch both a new file and a changed line.
    const std::string before = test::listTree(dir_.path()) + letterFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<const char*, MaintainedWord> outcomes[] = {
            {"add", addTypedWord(words_, c.typed)}, {"remove", removeTypedWord(words_, c.typed)}};
        for (const auto& [action, outcome] : outcomes) {
            EXPECT_FALSE(outcome.written) << action;
            EXPECT_EQ(outcome.entryText, c.entryText) << action;
        }
    }
    EXPECT_EQ(test::listTree(dir_.path()) + letterFile(), before);
    EXPECT_TRUE(addTypedWord(words_, "achtbuch").written);
    // "u" followed by a combining diaeresis is composed into "Ü", as the returned entry text
    // shows.
    const MaintainedWord composed = addTypedWord(words_, "tu\xCC\x88r");
    EXPECT_TRUE(composed.written);
    EXPECT_EQ(composed.entryText, "TÜR");
    // The third argument raises the letter limit, so nine letters are accepted.
    EXPECT_TRUE(addTypedWord(words_, "neunbuchs", 9).written);
}

}  // namespace
}  // namespace legewort
