/*
 * Tests WordList against a temporary app folder, with words stored in encoded form (the tests pass
 * them through Rot13). Each word sits on its own line in a letter file inside the Data folder, and
 * the file is named after the encoded word's first byte. The fixture gives each test a fresh
 * folder and a list bound to it. The helpers writeFile, readFile and listTree set up and inspect
 * the files directly, so every check compares the exact bytes on disk. The tests cover lookup,
 * append and remove, how names are matched, leftovers of interrupted writes, keys that must not
 * become paths, and damaged files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/word_lookup.h"
#include "wordlist/data_dir.h"
#include "wordlist/rot13.h"
#include "wordlist/word_list.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

class WordListTest : public testing::Test {
protected:
    // Joins name under the app folder's Data folder; with the default empty name it yields the
    // Data folder itself, as create_directories calls below use it.
    fs::path data(const std::string& name = {}) const { return app_ / "Data" / name; }

    // Declared before list_ so it is constructed first: list_ is built from app_.path() and would
    // otherwise read an unconstructed member.
    test::TempDir app_;
    WordList list_{app_.path()};
};

TEST_F(WordListTest, LooksUpTheEncodedWordInItsLetterFile) {
    // Lookup matches whole lines only, so a word whose encoding is merely a prefix of a stored
    // line is not found.
    writeFile(data("U.txt"), "NOPQ\r\nUNHF\r\nHAUSE\r\n");
    writeFile(data("\xC4.txt"),
              "\xC4"
              "CSRY\r\n");  // ÄPFEL, with its name as one byte
    EXPECT_TRUE(test::lookup(list_, Rot13("HAUS")));
    EXPECT_TRUE(test::lookup(list_, Rot13("\xC4PFEL")));
    EXPECT_FALSE(test::lookup(list_, Rot13("HAU")));
    // The file holds upper-case encoded bytes, so a lower-case key finds nothing.
    EXPECT_FALSE(test::lookup(list_, "unhf"));  // case-sensitive
    EXPECT_FALSE(test::lookup(list_, Rot13("MAUS")));
}

TEST_F(WordListTest, LookupOfAWordWithoutLetterFileCreatesNothing) {
    writeFile(data("U.txt"), "UNHF\r\n");
    // A snapshot of every path under the app folder, compared afterwards to show that a miss
    // creates neither a folder nor a file.
    const std::string before = test::listTree(app_.path());
    EXPECT_FALSE(test::lookup(list_, "ONHZ"));
    EXPECT_EQ(test::listTree(app_.path()), before);
}

TEST_F(WordListTest, FindsFolderAndFilesInAnyLetterCaseAndSpelling) {
    const struct {
        const char* name;
        const char* folder;
        const char* file;
        const char* word;
    } cases[] = {
        {"all lower case", "data", "u.txt", "UNHF"},
        {"all upper case", "DATA", "U.TXT", "UNHF"},
        {"mixed-case folder, UTF-8 name", "dAtA", "Ä.txt",
         "\xC4"
         "CSRY"},
        {"lower-case UTF-8 name", "Data", "ä.TXT",
         "\xC4"
         "CSRY"},
        {"lower-case name as one Windows-1252 byte", "Data", "\xE4.txt",
         "\xC4"
         "CSRY"},
    };
    // Each case gets its own app folder and list, because the folder name differs from case to
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir app;
        writeFile(app / c.folder / c.file, std::string(c.word) + "\r\n");
        const WordList list(app.path());
        // The word's first byte is \xC4, but the file may be named with that byte, with UTF-8 Ä or
        // ä, or in any letter case; all of these are found.
        EXPECT_TRUE(test::lookup(list, c.word));
        // Append must write into the file that already exists under whatever spelling it has,
        // rather than create a second file beside it.
        ASSERT_TRUE(list.append(c.word).ok());
        EXPECT_EQ(readFile(app / c.folder / c.file),
                  std::string(c.word) + "\r\n" + c.word + "\r\n");
        // Two lines are removed: the one written by hand and the duplicate just appended. The file
        // is left empty but still present.
        EXPECT_EQ(list.remove(c.word).removed, 2u);
        EXPECT_EQ(readFile(app / c.folder / c.file), "");
    }
}

TEST_F(WordListTest, AppendCreatesNewFilesUnderUtf8NamesAndKeepsDuplicates) {
    fs::create_directories(data());
    ASSERT_TRUE(list_
                    .append("\xC4"
                            "CSRY")
                    .ok());
    ASSERT_TRUE(list_.append("UNHF").ok());
    ASSERT_TRUE(list_.append("UNHF").ok());
    // A new letter file gets the UTF-8 name Ä.txt, while its line holds the single byte \xC4 as
    // given.
    EXPECT_EQ(readFile(data("Ä.txt")),
              "\xC4"
              "CSRY\r\n");
    // Appending the same word twice leaves two equal lines; append does not check for duplicates.
    EXPECT_EQ(readFile(data("U.txt")), "UNHF\r\nUNHF\r\n");
    EXPECT_TRUE(test::lookup(list_,
                             "\xC4"
                             "CSRY"));
}

TEST_F(WordListTest, AppendEndsAnUnfinishedLastLineFirst) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"no line end", "ONHZ", "ONHZ\r\nUNHF\r\n"},
        {"ends with CR LF", "ONHZ\r\n", "ONHZ\r\nUNHF\r\n"},
        {"ends with LF", "ONHZ\n", "ONHZ\nUNHF\r\n"},
        {"ends with CR", "ONHZ\r", "ONHZ\rUNHF\r\n"},
        {"empty file", "", "UNHF\r\n"},
    };
    // Every case rewrites the same U.txt through the fixture's list. A lone LF or CR already
    // counts as a line end and is kept as it is, but the appended line always ends in CR LF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(data("U.txt"), c.before);
        ASSERT_TRUE(list_.append("UNHF").ok());
        EXPECT_EQ(readFile(data("U.txt")), c.after);
    }
}

TEST_F(WordListTest, RemoveDropsEveryEqualLineAndKeepsTheRestInOrder) {
    // The last UNHF has no line end and is still removed. UNHFR differs and stays, and HAUS keeps
    // its LF.
    writeFile(data("U.txt"), "UNHF\r\nUBY\r\nUNHF\r\nUNHFR\r\nHAUS\nUNHF");
    const EditResult result = list_.remove("UNHF");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.removed, 3u);
    EXPECT_EQ(readFile(data("U.txt")), "UBY\r\nUNHFR\r\nHAUS\n");
    // Only the letter file is left, so remove must clean up the temporary file it writes through.
    EXPECT_EQ(test::listTree(app_.path()), "Data\nData/U.txt\n") << "no temporary file stays";
}

TEST_F(WordListTest, RemovingAnAbsentWordLeavesTheFileAsItWas) {
    const std::string content = "UBY\r\n  odd line, kept\r\n";
    writeFile(data("U.txt"), content);
    const EditResult result = list_.remove("UNHF");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.removed, 0u);
    // Compared byte for byte: with nothing removed, the odd line with its leading blanks is not
    // rewritten.
    EXPECT_EQ(readFile(data("U.txt")), content);
}

TEST_F(WordListTest, RemoveWithoutLetterFileCreatesNothingAndEmptyStaysEmpty) {
    fs::create_directories(data());
    EXPECT_TRUE(list_.remove("UNHF").ok());
    // Remove with no letter file reports ok and must not create an empty file.
    EXPECT_FALSE(fs::exists(data("U.txt")));
    writeFile(data("U.txt"), "");
    EXPECT_TRUE(list_.remove("UNHF").ok());
    EXPECT_EQ(readFile(data("U.txt")), "");
}

TEST_F(WordListTest, LeftoverTemporaryFilesAreNeverTakenForTheLetterFile) {
    writeFile(data("U.txt"), "UNHF\r\nUBY\r\n");
    // An older version's temporary file may hold the only copy of words: it is left alone.
    writeFile(data("tmp.txt"), "UNHF\r\nHOLD\r\n");
    // One of ours, left by a writer that was killed: it goes.
    writeFile(data(".U.txt~k3Xq9a"), "UNHF\r\nHALF");
    // Only U.txt is counted: the UNHF lines in both leftovers add nothing to the removed count.
    EXPECT_EQ(list_.remove("UNHF").removed, 1u);
    EXPECT_EQ(readFile(data("U.txt")), "UBY\r\n");
    EXPECT_EQ(readFile(data("tmp.txt")), "UNHF\r\nHOLD\r\n");
    // The listing shows that the suffixed leftover is gone and that no other file was added.
    EXPECT_EQ(test::listTree(app_.path()), "Data\nData/U.txt\nData/tmp.txt\n");
}

// Each key is rejected before it can form a file name, for lookup, append and remove alike. The
// tree snapshot shows that nothing was created or changed, including outside.txt next to the Data
// folder.
TEST_F(WordListTest, UnsafeKeysNeverFormAPath) {
    writeFile(data("U.txt"), "UNHF\r\n");
    writeFile(app_ / "outside.txt", "UNHF\r\n");
    const std::string before = test::listTree(app_.path());
    const struct {
        const char* name;
        std::string word;
    } cases[] = {
        {"a slash", "/"},
        {"a backslash", "\\"},
        {"an absolute path", "/etc/passwd"},
        {"a path out of the folder", "\\..\\outside"},
        {"a NUL byte", std::string("\0A", 2)},
        {"a control character", "\x01"},
        {"DEL", "\x7F"},
        {"a colon", ":A"},
        {"an asterisk", "*"},
        {"a question mark", "?"},
        {"a double quote", "\""},
        {"a less-than sign", "<"},
        {"a greater-than sign", ">"},
        {"a vertical bar", "|"},
        {"a byte Windows-1252 leaves undefined", "\x81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(test::lookup(list_, c.word));
        EXPECT_EQ(list_.append(c.word).status, EditStatus::UnsafeKey);
        EXPECT_EQ(list_.remove(c.word).status, EditStatus::UnsafeKey);
    }
    // An empty word has no first byte to name a file by, and is rejected as well.
    EXPECT_FALSE(test::lookup(list_, ""));
    EXPECT_EQ(list_.append("").status, EditStatus::UnsafeKey);
    EXPECT_EQ(test::listTree(app_.path()), before);
}

TEST_F(WordListTest, MissingDataFolderFindsNothingAndWritesNothing) {
    EXPECT_FALSE(test::lookup(list_, "UNHF"));
    EXPECT_EQ(list_.append("UNHF").status, EditStatus::NoDataDir);
    EXPECT_EQ(list_.remove("UNHF").status, EditStatus::NoDataDir);
    // Append does not create the Data folder, so the app folder stays empty.
    EXPECT_EQ(test::listTree(app_.path()), "");
}

TEST_F(WordListTest, ALetterFileThatIsAFolderFailsWithoutHarm) {
    fs::create_directories(data("U.txt"));
    writeFile(data("U.txt") / "inside", "UNHF\r\n");
    EXPECT_FALSE(test::lookup(list_, "UNHF"));
    // Append and remove report different statuses here, and the file inside the folder survives
    // both.
    EXPECT_EQ(list_.append("UNHF").status, EditStatus::WriteFailed);
    EXPECT_EQ(list_.remove("UNHF").status, EditStatus::ReadFailed);
    EXPECT_EQ(readFile(data("U.txt") / "inside"), "UNHF\r\n");
}

TEST_F(WordListTest, BadFilesAreReadWithoutLosingALine) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) {
        // A fixed byte pattern, so every run reads the same garbage.
        garbage.push_back(static_cast<char>((i * 7919) % 256));
    }
    // Ten megabytes of U on a single line, to show that an overlong line neither hides the line
    // after it nor is cut when the file is rewritten.
    const std::string longLine(10 * 1024 * 1024, 'U');
    const struct {
        const char* name;
        std::string content;
        bool found;
        std::string afterRemove;
    } cases[] = {
        {"binary garbage", garbage + "\r\nUNHF\r\n" + garbage, true, garbage + "\r\n" + garbage},
        {"nul inside a line", std::string("UN\0HF\r\nUNHF\r\n", 13), true,
         std::string("UN\0HF\r\n", 7)},
        {"ten megabytes without line end", longLine, false, longLine},
        {"long line then the word", longLine + "\r\nUNHF", true, longLine + "\r\n"},
        {"cr only", "UBY\rUNHF\rONHZ\r", true, "UBY\rONHZ\r"},
        {"empty", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(data("U.txt"), c.content);
        EXPECT_EQ(test::lookup(list_, "UNHF"), c.found);
        EXPECT_TRUE(list_.remove("UNHF").ok());
        // Compared inside EXPECT_TRUE, so a failure does not print the ten-megabyte contents.
        EXPECT_TRUE(readFile(data("U.txt")) == c.afterRemove);
        EXPECT_FALSE(test::lookup(list_, "UNHF"));
    }
}

}  // namespace
}  // namespace legewort
