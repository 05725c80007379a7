/*
 * Checks the settings file through loadSettings, formatSettings, updateSettings and the
 * saveSettings helper. A save writes 21 quoted items on CR LF lines, and the items come back byte
 * for byte through repeated saves. Short, missing or oversized files keep what they hold and
 * default the rest. A save goes to the name already on disk, clears its own leftovers and changes
 * nothing when it fails. updateSettings re-reads the file first, so only the caller's change lands
 * on top.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings_file.h"
#include "tests/support/save_settings.h"
#include "tests/support/temp_dir.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Items are indexed 1 to IniItems::kCount. The free items carry leading and trailing blanks, a
// comma and two bytes above 127, so any trimming, splitting or re-encoding in a round trip would
// show.
IniItems sampleItems() {
    IniItems items;
    items[1] = "Legewort-Check, Ausgabe 2";
    items[2] = "Dezember 2026";
    items[3] = "123.456";
    items[4] = "+";
    items[5] = "2";
    for (int n = 6; n <= IniItems::kCount; ++n) {
        items[n] = "  frei " + std::to_string(n) + ", \xE9\xE4 ";  // blanks, comma, é ä
    }
    return items;
}

TEST(SettingsFile, WritesTwentyOneQuotedCrLfLines) {
    const test::TempDir app;
    fs::create_directories(app / "Data");
    IniItems items = IniItems::defaults();
    items[2] = "M\xE4rz 2026";
    ASSERT_TRUE(test::saveSettings(app.path(), items));
    // These are the defaults with only item 2 changed: the title, an empty item 3, "-" and "0",
    // then 16 empty lines for items 6 to 21.
    std::string expected = "\"Legewort-Check\"\r\n\"M\xE4rz 2026\"\r\n\"\"\r\n\"-\"\r\n\"0\"\r\n";
    for (int n = 6; n <= 21; ++n) {
        expected += "\"\"\r\n";
    }
    EXPECT_EQ(readFile(app / "Data" / "legewort.ini"), expected);
}

TEST(SettingsFile, ItemsComeBackByteForByteThroughManySaves) {
    const test::TempDir app;
    fs::create_directories(app / "Data");
    const IniItems items = sampleItems();
    ASSERT_TRUE(test::saveSettings(app.path(), items));
    const std::string firstBytes = readFile(app / "Data" / "legewort.ini");
    // Each round saves what it just loaded, so any drift would build up; after three rounds the
    // bytes must still equal the first save.
    for (int round = 0; round < 3; ++round) {
        const SettingsLoad load = loadSettings(app.path());
        EXPECT_EQ(load.itemsRead, 21);
        EXPECT_EQ(load.items, items);
        ASSERT_TRUE(test::saveSettings(app.path(), load.items));
    }
    EXPECT_EQ(readFile(app / "Data" / "legewort.ini"), firstBytes);
}

TEST(SettingsFile, MissingOrShortFilesKeepWhatWasReadAndDefaultTheRest) {
    std::string twentyTwo;
    for (int n = 1; n <= 22; ++n) {
        twentyTwo += "\"" + std::to_string(n) + "\"\r\n";
    }
    // With three items, item 5 falls back to "0". A last item without CR LF still counts, giving
    // 5. Of 22 lines only 21 are read, so item 5 is "5". An empty file gives the default title and
    // an empty date.
    const struct {
        const char* name;
        std::string bytes;
        int itemsRead;
        std::string title;
        std::string date;
        std::string entryCount;
    } cases[] = {
        {"three items", "\"Mein Titel\"\r\n\"Mai\"\r\n\"12\"\r\n", 3, "Mein Titel", "Mai", "0"},
        {"no line end at the end", "\"T\"\r\n\"D\"\r\n\"C\"\r\n\"+\"\r\n\"3\"", 5, "T", "D", "3"},
        {"an extra line is ignored", twentyTwo, 21, "1", "2", "5"},
        {"empty file", "", 0, "Legewort-Check", "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir app;
        writeFile(app / "Data" / "legewort.ini", c.bytes);
        const SettingsLoad load = loadSettings(app.path());
        EXPECT_EQ(load.itemsRead, c.itemsRead);
        EXPECT_EQ(load.items[1], c.title);
        EXPECT_EQ(load.items[2], c.date);
        EXPECT_EQ(load.items[5], c.entryCount);
    }
    const test::TempDir app;
    EXPECT_EQ(loadSettings(app.path()).items, IniItems::defaults()) << "no Data folder";
    fs::create_directories(app / "Data" / "legewort.ini");
    EXPECT_EQ(loadSettings(app.path()).itemsRead, 0) << "settings file is a folder";
}

TEST(SettingsFile, SaveKeepsTheNameOnDiskAndRemovesItsOwnLeftovers) {
    const test::TempDir app;
    // The folder and file names are upper case. The listing after the save shows no new
    // Data/legewort.ini, so the save went to the existing names, and the load reads it there.
    writeFile(app / "DATA" / "LEGEWORT.INI", "\"alt\"\r\n");
    writeFile(app / "DATA" / ".LEGEWORT.INI~a1B2c3", "left by a killed writer");
    writeFile(app / "DATA" / "legewort.ini.tmp", "not ours: left alone");
    ASSERT_TRUE(test::saveSettings(app.path(), sampleItems()));
    // Of the two extra files, only the one named like the save's own leftover (dot, name, tilde,
    // suffix) is gone.
    EXPECT_EQ(test::listTree(app.path()), "DATA\nDATA/LEGEWORT.INI\nDATA/legewort.ini.tmp\n");
    EXPECT_EQ(loadSettings(app.path()).items, sampleItems());
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFileAndSaysSo) {
    const test::TempDir app;
    fs::create_directories(app / "Data" / "legewort.ini");
    EXPECT_FALSE(test::saveSettings(app.path(), sampleItems())) << "the settings file is a folder";
    // The save returns false and the tree is unchanged, so a save that cannot replace the file
    // leaves no temporary file behind.
    EXPECT_EQ(test::listTree(app.path()), "Data\nData/legewort.ini\n");

    const test::TempDir noData;
    EXPECT_FALSE(test::saveSettings(noData.path(), sampleItems()));
    EXPECT_EQ(test::listTree(noData.path()), "");
}

TEST(SettingsFile, AnUpdateKeepsWhatAnotherProgramWroteMeanwhile) {
    const test::TempDir app;
    fs::create_directories(app / "Data");
    const DataLocation location = DataLocation::besideProgram(app.path());
    IniItems window = sampleItems();  // what the window read at start-up
    ASSERT_TRUE(test::saveSettings(app.path(), window));
    IniItems imported = window;  // meanwhile an import sets the date and count
    imported[2] = "Januar 2027";
    imported[3] = "300.893";
    ASSERT_TRUE(test::saveSettings(app.path(), imported));

    window[4] = "+";
    window[5] = "3";
    // The callback runs on the items as now read from disk. The import's items 2 and 3 survive,
    // though window still holds the old ones.
    const SettingsUpdate update = updateSettings(location, window, [&](IniItems& items) {
        items[4] = window[4];
        items[5] = window[5];
    });
    ASSERT_TRUE(update.saved());
    IniItems expected = imported;
    expected[4] = "+";
    expected[5] = "3";
    EXPECT_EQ(update.items, expected);
    EXPECT_EQ(readFile(app / "Data" / "legewort.ini"), formatSettings(expected));

    // Items the file lacks come from what the caller holds.
    writeFile(app / "Data" / "legewort.ini", "\"Titel\"\r\n\"Mai\"\r\n");
    // The file holds only items 1 and 2. The result takes those from the file, items 3 to 21 from
    // window, then item 5 from the callback.
    ASSERT_TRUE(updateSettings(location, window, [](IniItems& items) { items[5] = "1"; }).saved());
    IniItems merged = window;
    merged[1] = "Titel";
    merged[2] = "Mai";
    merged[5] = "1";
    EXPECT_EQ(readFile(app / "Data" / "legewort.ini"), formatSettings(merged));
}

}  // namespace
}  // namespace legewort
