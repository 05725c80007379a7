// The game Wertomatik keeps between runs: one file for board and rack, never overwritten when
// it cannot be read, never emptied by a full disk, and kept by one window at a time.

#include "wertomatik/kept_game.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/temp_dir.h"
#include "wordlist/text_file.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using namespace legewort::finder;
using wertomatik::KeptGame;
using wertomatik::KeptPosition;
using wertomatik::keptPositionText;
using wertomatik::parseKeptPosition;

std::string emptyRows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += "...............\r\n";
    }
    return rows;
}

KeptPosition positionWith(std::string_view row8, std::string rack) {
    std::string text = emptyRows(7) + std::string(row8) + "\r\n" + emptyRows(7);
    return {*Board::parse(text).board, std::move(rack)};
}

TEST(KeptPosition, BoardAndRackInOneFile) {
    const KeptPosition position = positionWith(".......HAuS....", "EN?Ö");
    const std::string text = keptPositionText(position);
    EXPECT_EQ(text, emptyRows(7) + ".......HAuS....\r\n" + emptyRows(7) + "Bänkchen: EN?Ö\r\n");
    const auto parsed = parseKeptPosition(text);
    ASSERT_TRUE(parsed.position) << parsed.error;
    EXPECT_EQ(*parsed.position, position);
}

TEST(KeptPosition, FaultsNameTheLine) {
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"a digit on the board", emptyRows(2) + "1..............\r\n" + emptyRows(12),
         "Zeile 3, Spalte 1"},
        {"something after the rack", emptyRows(15) + "Bänkchen: AB\r\nmehr\r\n", "Zeile 17"},
        {"a rack of eight tiles", emptyRows(15) + "Bänkchen: ABCDEFGH\r\n", "Zeile 16"},
        {"no label", emptyRows(15) + "AB\r\n", "Zeile 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseKeptPosition(c.text);
        EXPECT_FALSE(parsed.position);
        EXPECT_TRUE(parsed.error.starts_with(c.error)) << parsed.error;
    }
}

class KeptGameTest : public testing::Test {
protected:
    fs::path folder() const { return dir_ / "config"; }
    fs::path file() const { return KeptGame::positionFile(folder()); }

    test::TempDir dir_;
};

TEST_F(KeptGameTest, WhatIsSavedIsOpenedAgain) {
    const KeptPosition position = positionWith(".......HAUS....", "ab?");
    {
        KeptGame kept(folder());
        EXPECT_FALSE(kept.open().position);
        EXPECT_EQ(kept.save(position), std::nullopt);
    }
    KeptGame again(folder());
    const KeptGame::Opened opened = again.open();
    ASSERT_TRUE(opened.position);
    EXPECT_EQ(*opened.position, position);
    EXPECT_EQ(opened.message, "");
    EXPECT_FALSE(opened.readOnly);
}

TEST_F(KeptGameTest, AFileThatCannotBeReadIsMovedAsideUntouched) {
    const std::string badBoard = emptyRows(2) + "1..............\r\n" + emptyRows(12);
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string why;  // in the message
        bool keepsBytes;  // a regular file whose bytes can be compared
    } cases[] = {
        {"a bad character", [&](const fs::path& f) { test::writeFile(f, badBoard); },
         "Zeile 3, Spalte 1", true},
        {"larger than a board can be",
         [](const fs::path& f) { test::writeFile(f, std::string(70 * 1024, '.')); }, "zu groß",
         true},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "ein Ordner",
         false},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "keine gewöhnliche Datei", false},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "keine gewöhnliche Datei", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        fs::create_directories(folder());
        c.make(file());
        const std::string before = c.keepsBytes ? test::readFile(file()) : "";

        KeptGame kept(folder());
        const KeptGame::Opened opened = kept.open();
        EXPECT_FALSE(opened.position);
        const fs::path aside = file().string() + ".unlesbar";
        EXPECT_NE(opened.message.find(c.why), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find(aside.string()), std::string::npos) << opened.message;
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        if (c.keepsBytes) {
            EXPECT_EQ(test::readFile(aside), before);
        }
        // Nothing new is written until the player changes something.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
    }
}

TEST_F(KeptGameTest, ASecondFileMovedAsideDoesNotReplaceTheFirst) {
    for (const char* text : {"erstes", "zweites"}) {
        test::writeFile(file(), text);
        KeptGame kept(folder());
        EXPECT_FALSE(kept.open().position);
    }
    EXPECT_EQ(test::readFile(file().string() + ".unlesbar"), "erstes");
    EXPECT_EQ(test::readFile(file().string() + ".unlesbar-2"), "zweites");
}

TEST_F(KeptGameTest, ASecondWindowOnTheSameFolderNeverWrites) {
    KeptGame first(folder());
    first.open();
    ASSERT_EQ(first.save(positionWith(".......HAUS....", "AB")), std::nullopt);

    KeptGame second(folder());
    const KeptGame::Opened opened = second.open();
    EXPECT_TRUE(opened.readOnly);
    EXPECT_NE(opened.message.find("anderen Wertomatik-Fenster"), std::string::npos);
    ASSERT_TRUE(opened.position);
    EXPECT_EQ(opened.position->rack, "AB");
    EXPECT_TRUE(second.save(positionWith(".......BAUM....", "")).has_value());
    EXPECT_EQ(test::readFile(file()), keptPositionText(positionWith(".......HAUS....", "AB")));

    // Once the first is gone, the next window keeps the game again.
    first = KeptGame(folder());
    KeptGame third(folder());
    EXPECT_FALSE(third.open().readOnly);
}

TEST_F(KeptGameTest, TheOldPairIsReadOnceAndKeptAsOneFile) {
    fs::create_directories(folder());
    test::writeFile(KeptGame::oldBoardFile(folder()),
                    emptyRows(7) + "...BAUM........\r\n" + emptyRows(7));
    test::writeFile(KeptGame::oldRackFile(folder()), "EN?\r\n");
    KeptGame kept(folder());
    const KeptGame::Opened opened = kept.open();
    ASSERT_TRUE(opened.position);
    EXPECT_EQ(*opened.position, positionWith("...BAUM........", "EN?"));
    EXPECT_EQ(test::readFile(file()), keptPositionText(*opened.position));
    EXPECT_FALSE(fs::exists(KeptGame::oldBoardFile(folder())));
    EXPECT_FALSE(fs::exists(KeptGame::oldRackFile(folder())));
}

// A folder on a tmpfs of a few pages, filled up; empty when this process may not mount.
class FullDisk {
public:
    explicit FullDisk(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        mounted_ =
            ::geteuid() == 0 && ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=16k") == 0;
    }
    ~FullDisk() {
        if (mounted_) {
            ::umount2(where_.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    void fill() const {
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::string page(4096, 'x');
        for (int i = 0; i < 16 && filler; ++i) {
            filler.write(page.data(), static_cast<std::streamsize>(page.size()));
            filler.flush();
        }
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

TEST_F(KeptGameTest, AFailedWriteLeavesTheKeptGameAndSaysWhy) {
    reportOversizeWritesAsErrors();
    const KeptPosition first = positionWith(".......HAUS....", "ABC");
    const KeptPosition second = positionWith(".......BAUM....", "DEF");
    const struct {
        const char* name;
        bool fullDisk;  // else: the file size limit
        std::string why;
    } cases[] = {
        {"a full disk", true, "der Datenträger ist voll"},
        {"the file size limit", false, "die Datei wäre größer, als das System erlaubt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / c.name;
        FullDisk disk(where);
        if (c.fullDisk && !disk.mounted()) {
            std::cout << "[ INFO ] no tmpfs can be mounted here (needs root): " << c.name
                      << " is tested by the file size limit only\n";
            continue;
        }
        KeptGame kept(where / "config");
        kept.open();
        ASSERT_EQ(kept.save(first), std::nullopt);
        std::optional<std::string> error;
        if (c.fullDisk) {
            disk.fill();
            error = kept.save(second);
        } else {
            rlimit old{};
            ::getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = 100;
            ::setrlimit(RLIMIT_FSIZE, &small);
            error = kept.save(second);
            ::setrlimit(RLIMIT_FSIZE, &old);
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, c.why);
        EXPECT_EQ(test::readFile(KeptGame::positionFile(where / "config")),
                  keptPositionText(first));
        // No temporary file is left behind either.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(where / "config")) {
            ++entries;
        }
        EXPECT_EQ(entries, 1u);
    }
}

}  // namespace
}  // namespace legewort
