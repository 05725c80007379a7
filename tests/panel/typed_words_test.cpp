#include <gtest/gtest.h>

#include "panel/typed_words.h"
#include "tests/support/temp_dir.h"

namespace legewort {
namespace {

class WordMaintenanceTest : public testing::Test {
protected:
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
    EXPECT_EQ(removed.result.removed, 2u);
    EXPECT_EQ(removed.entryText, "HAUS");
    EXPECT_EQ(letterFile(), "");
}

TEST_F(WordMaintenanceTest, WordsOutsideTheRulesAreLeftAlone) {
    const struct {
        const char* typed;
        const char* entryText;
    } cases[] = {
        {"", ""},
        {"neunbuchs", "neunbuchs"},  // nine letters: only the check run takes them
        {"hħus", "HħUS"},            // cannot be stored in Windows-1252
        {"/etc", "/ETC"},            // its key is no file name
    };
    const std::string before = test::listTree(dir_.path()) + letterFile();
    for (const auto& c : cases) {
        for (const auto& outcome :
             {addTypedWord(words_, c.typed), removeTypedWord(words_, c.typed)}) {
            EXPECT_FALSE(outcome.written) << c.typed;
            EXPECT_EQ(outcome.entryText, c.entryText) << c.typed;
        }
    }
    EXPECT_EQ(test::listTree(dir_.path()) + letterFile(), before);
    EXPECT_TRUE(addTypedWord(words_, "achtbuch").written);
    EXPECT_TRUE(addTypedWord(words_, "neunbuchs", 9).written);
}

}  // namespace
}  // namespace legewort
