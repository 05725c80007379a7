// Reading the Data folder: only regular files, never waiting on a FIFO or device, and several
// files read through one handle, so that a folder swapped in meanwhile is not half seen.

#include "wordlist/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/temp_dir.h"
#include "wordlist/input_file.h"
#include "wordlist/rot13.h"
#include "wordlist/utf8.h"
#include "wordlist/word_list.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;

TEST(InputFile, RefusesWhatIsNoRegularFileWithoutWaiting) {
    test::TempDir dir;
    // A FIFO with no writer would block a plain open for reading, so the test passes only if
    // InputFile refuses it at once.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    // The link leads to a character device, so the type of the link's target decides, not the link
    // itself.
    fs::create_symlink("/dev/zero", dir / "zero");
    const struct {
        const char* name;
        fs::path path;
        int error;
    } cases[] = {
        {"a FIFO no one writes to", dir / "fifo", ENODEV},
        {"a link to /dev/zero", dir / "zero", ENODEV},
        {"a folder", dir / "folder", EISDIR},
        {"nothing", dir / "missing", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // errno is cleared first so that a value left by an earlier call cannot satisfy the check.
        errno = 0;
        EXPECT_FALSE(InputFile::open(c.path));
        EXPECT_EQ(errno, c.error);
        // readWholeFile refuses the same paths and yields no content.
        EXPECT_FALSE(readWholeFile(c.path, 1024));
    }
}

TEST(InputFile, ReadsUpToALimit) {
    test::TempDir dir;
    test::writeFile(dir / "f", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass a limit of 100, while a limit of 99 refuses the file
    // with EFBIG.
    EXPECT_EQ(readWholeFile(dir / "f", 100).value_or(""), std::string(100, 'x'));
    errno = 0;
    EXPECT_FALSE(readWholeFile(dir / "f", 99));
    EXPECT_EQ(errno, EFBIG);
}

// Two letter files, HAUS under H and BAUM under B, in the list's own encoding.
void writeList(const fs::path& data, const std::string& hWord, const std::string& bWord) {
    // File names are the Rot13 of the letter, and the words inside are also Rot13, each followed
    // by CRLF.
    test::writeFile(data / (Rot13("H") + ".txt"), Rot13(hWord) + "\r\n");
    test::writeFile(data / (Rot13("B") + ".txt"), Rot13(bWord) + "\r\n");
}

TEST(DataDir, APinnedFolderIsReadWhenAnotherIsSwappedIn) {
    test::TempDir dir;
    writeList(dir / "app" / "Data", "HAUS", "BAUM");
    // pinned() holds the Data folder that exists now, so later openFile calls go through that
    // folder even after the path names another one.
    const auto data = DataDir::locate(dir / "app")->pinned();
    ASSERT_TRUE(data);
    auto first = data->openFile(Rot13("H") + ".txt");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->readAll().value_or(""), Rot13("HAUS") + "\r\n");

    // An import swaps in a new folder between two reads.
    writeList(dir / "app" / "Data.new", "HAUT", "BAUT");
    // The old folder is moved aside before the new one takes its name, as an import does.
    fs::rename(dir / "app" / "Data", dir / "app" / "Data.old");
    fs::rename(dir / "app" / "Data.new", dir / "app" / "Data");

    auto second = data->openFile(Rot13("B") + ".txt");
    ASSERT_TRUE(second);
    // Read through the pin, B still gives the old BAUM.
    EXPECT_EQ(second->readAll().value_or(""), Rot13("BAUM") + "\r\n");
    // A reader that starts now sees the new list.
    auto fresh = DataDir::locate(dir / "app")->openFile(Rot13("B") + ".txt");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->readAll().value_or(""), Rot13("BAUT") + "\r\n");
}

TEST(DataDir, SeveralLookupsThroughOneFolderSeeOneList) {
    test::TempDir dir;
    writeList(dir / "app" / "Data", "HAUS", "BAUM");
    const WordList list(dir / "app");
    // folder() pins the current Data folder. Lookups given it all see one list, and lookups
    // without it resolve the path again.
    const auto folder = list.folder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(list.tryLookup(Rot13("HAUS"), folder), true);

    writeList(dir / "app" / "Data.new", "HAUT", "BAUT");
    fs::rename(dir / "app" / "Data", dir / "app" / "Data.old");
    fs::rename(dir / "app" / "Data.new", dir / "app" / "Data");

    EXPECT_EQ(list.tryLookup(Rot13("BAUM"), folder), true);
    // BAUT is only in the new list, so the pinned old folder does not find it.
    EXPECT_EQ(list.tryLookup(Rot13("BAUT"), folder), false);
    // Without a folder the lookup sees the new list, which holds BAUT.
    EXPECT_EQ(list.tryLookup(Rot13("BAUT")), true);
}

TEST(DataDir, ALetterFileThatIsAFifoIsUnreadableNotAHang) {
    test::TempDir dir;
    writeList(dir / "app" / "Data", "HAUS", "BAUM");
    fs::remove(dir / "app" / "Data" / (Rot13("H") + ".txt"));
    ASSERT_EQ(::mkfifo((dir / "app" / "Data" / (Rot13("H") + ".txt")).c_str(), 0600), 0);
    const WordList list(dir / "app");
    // A FIFO in place of a letter file gives nullopt, meaning unreadable, not false for not found;
    // the other letters still work.
    EXPECT_EQ(list.tryLookup(Rot13("HAUS")), std::nullopt);
    EXPECT_EQ(list.tryLookup(Rot13("BAUM")), true);
}

// printableUtf8 keeps valid printable UTF-8. It writes every control byte, invalid byte or cut-off
// sequence as a backslash, an x and two upper-case hex digits. A C1 control has both of its UTF-8
// bytes escaped.
TEST(PrintableUtf8, EscapesWhatCouldDriveATerminal) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text with umlauts", "HÄUSER?", "HÄUSER?"},
        {"an escape sequence", "\x1b[2J", "\\x1B[2J"},
        {"a C1 control in UTF-8",
         "A\xC2\x9B"
         "1m",
         "A\\xC2\\x9B1m"},
        {"an invalid byte",
         "A\xFF"
         "B",
         "A\\xFFB"},
        {"a cut-off sequence", "\xC3", "\\xC3"},
        {"a line break", "A\nB", "A\\x0AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printableUtf8(c.text), c.shown);
    }
}

}  // namespace
}  // namespace legewort
