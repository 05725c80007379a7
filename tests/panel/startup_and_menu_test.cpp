/*
 * Tests what startUp takes from the settings file and writes back, and what the menu commands
 * change. Items are passed to settingsFile in order: title, date, word count, "+" or "-" for the
 * view, the index of the last word entry, then further items that every save must keep. Each case
 * checks both the panel state and the exact bytes on disk, so a save that rewrites an item it does
 * not own fails.
 */
#include <gtest/gtest.h>

#include "panel/layout_table.h"
#include "tests/support/panel_fixture.h"

namespace legewort {
namespace {

using test::PanelTest;
using test::settingsFile;

bool visible(const CheckPanelState& state, int entry) {
    return state.entries[static_cast<std::size_t>(entry)].visible;
}

// Counts the visible entries in state.entries, used to check that last_entry k shows k + 1
// entries.
int visibleEntries(const CheckPanelState& state) {
    int count = 0;
    for (const auto& entry : state.entries) {
        count += entry.visible ? 1 : 0;
    }
    return count;
}

TEST_F(PanelTest, StartUpOpensAsTheSettingsSay) {
    // The date is stored with the single byte \xE4, and state shows it as "März"; the data line is
    // built from items 2 and 3.
    writeSettings(settingsFile({"Mein Legewort", "M\xE4rz 2026", "1.234", "+", "2", "sechs"}));
    EXPECT_TRUE(panel_.startUp());
    EXPECT_EQ(state().viewSize, ViewSize::Enlarged);
    EXPECT_EQ(state().last_entry, 2);
    EXPECT_EQ(visibleEntries(state()), 3);
    EXPECT_TRUE(visible(state(), 2));
    EXPECT_EQ(state().title, "Mein Legewort");
    EXPECT_EQ(state().dataLine, "Stand der Daten: März 2026 mit 1.234 Wörtern");
    EXPECT_EQ(state().dateText, "März 2026");
    EXPECT_EQ(state().countText, "1.234");
    EXPECT_FALSE(state().resetButton.visible);
    EXPECT_EQ(panel_.takeFocusRequest(), Focus::toEntry(0));
    // Opening with valid settings leaves the file byte for byte as it was.
    EXPECT_EQ(settingsBytes(),
              settingsFile({"Mein Legewort", "M\xE4rz 2026", "1.234", "+", "2", "sechs"}));

    const std::vector<std::pair<int, int>> tabs = {{4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}};
    EXPECT_EQ(window_.tabPositions, tabs);
    const std::vector<WindowId> centred = {WindowId::check, WindowId::add, WindowId::del,
                                           WindowId::info};
    EXPECT_EQ(window_.centred, centred);
    const auto& lastLayout = window_.geometry.back();
    // The last layout batch ends with the window height and width, here the enlarged k = 2 row of
    // the layout table: 6210 high and 8040 wide.
    EXPECT_EQ(lastLayout.back(), (GeometryStep{Control::Window, 0, Property::Width, 8040}));
    EXPECT_EQ(lastLayout[lastLayout.size() - 2],
              (GeometryStep{Control::Window, 0, Property::Height, 6210}));
}

TEST_F(PanelTest, StartUpWithoutUsableSettingsUsesDefaultsAndWritesTheFileWhole) {
    // Missing items are filled with "-" and "0". Item 5 is read as a whole number after trimming
    // blanks, so 7 or trailing text becomes "0", while "04" is kept as 4. Item 4 is kept even when
    // it is neither sign.
    const struct {
        const char* name;
        std::optional<std::string> settings;
        std::string written;
    } cases[] = {
        {"no settings file", std::nullopt, settingsFile({"Legewort-Check", "", "", "-", "0"})},
        {"three items", "\"Titel\"\r\n\"Mai\"\r\n\"7\"\r\n",
         settingsFile({"Titel", "Mai", "7", "-", "0"})},
        {"item 5 out of range", settingsFile({"T", "D", "C", "+", "7", "x"}),
         settingsFile({"T", "D", "C", "+", "0", "x"})},
        {"item 5 not a number", settingsFile({"T", "D", "C", "-", "zwei"}),
         settingsFile({"T", "D", "C", "-", "0"})},
        {"item 5 with blanks", settingsFile({"T", "D", "C", "-", " 2 "}),
         settingsFile({"T", "D", "C", "-", "2"})},
        {"item 5 with a leading zero", settingsFile({"T", "D", "C", "-", "04"}),
         settingsFile({"T", "D", "C", "-", "4"})},
        {"item 5 a number with more after it", settingsFile({"T", "D", "C", "-", "2x"}),
         settingsFile({"T", "D", "C", "-", "0"})},
        {"item 4 neither - nor +", settingsFile({"T", "D", "C", "?", "1"}),
         settingsFile({"T", "D", "C", "?", "1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, FakeWindow and CheckPanel, so no case sees the fixture's
        // settings or another case's file.
        test::TempDir dir;
        if (c.settings) {
            test::writeFile(dir / "Data" / "legewort.ini", *c.settings);
        } else {
            std::filesystem::create_directories(dir / "Data");
        }
        test::FakeWindow window;
        CheckPanel panel(dir.path(), window);
        EXPECT_TRUE(panel.startUp());
        EXPECT_EQ(test::readFile(dir / "Data" / "legewort.ini"), c.written);
        // Only a written "+" item turns on the enlarged view; "?" behaves as normal.
        EXPECT_EQ(panel.state().viewSize, c.written.find("\"+\"") != std::string::npos
                                              ? ViewSize::Enlarged
                                              : ViewSize::Normal);
    }
}

TEST_F(PanelTest, StartUpGoesOnWhenTheSettingsCannotBeSaved) {
    // With no Data folder the save fails, so startUp returns false, yet the panel still opens with
    // the default title and one entry.
    std::filesystem::remove_all(dir_ / "Data");
    EXPECT_FALSE(panel_.startUp());
    EXPECT_EQ(state().title, "Legewort-Check");
    EXPECT_EQ(state().last_entry, 0);
    EXPECT_TRUE(visible(state(), 0));
}

TEST_F(PanelTest, MenuCommandsChangeOnlyTheirOwnChoiceAndSaveIt) {
    writeSettings(settingsFile({"T", "D", "C", "-", "0", "frei"}));
    panel_.startUp();

    // The count 3 is stored as index "2" in item 5 and marks the third entry of wordCountMarks.
    EXPECT_TRUE(panel_.setWordCount(3));  // "&3"
    EXPECT_EQ(settingsBytes(), settingsFile({"T", "D", "C", "-", "2", "frei"}));
    EXPECT_EQ(visibleEntries(state()), 3);
    EXPECT_EQ(state().wordCountMarks, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(state().viewSize, ViewSize::Normal);

    // Changing the view rewrites only item 4 and keeps the word count.
    EXPECT_TRUE(panel_.enlargeView());
    EXPECT_EQ(settingsBytes(), settingsFile({"T", "D", "C", "+", "2", "frei"}));
    EXPECT_EQ(state().last_entry, 2);
    EXPECT_EQ(visibleEntries(state()), 3);

    EXPECT_TRUE(panel_.normalView());
    EXPECT_EQ(settingsBytes(), settingsFile({"T", "D", "C", "-", "2", "frei"}));

    panel_.openAddDialog();
    panel_.openRemoveDialog();
    panel_.openInfo();
    const std::vector<WindowId> shown = {WindowId::add, WindowId::del, WindowId::info};
    // The dialogs are recorded as shown, in call order.
    EXPECT_EQ(window_.shown, shown);
}

TEST_F(PanelTest, ExitAndClosingSaveOneWordAndEndTheProgram) {
    writeSettings(settingsFile({"T", "D", "C", "+", "4"}));
    panel_.startUp();
    // Closing stores "0" as item 5 whatever was chosen before, here 4, and keeps the view; each
    // end of the program counts once in window_.ended.
    EXPECT_TRUE(panel_.windowClosed());
    EXPECT_EQ(settingsBytes(), settingsFile({"T", "D", "C", "+", "0"}));
    EXPECT_EQ(window_.ended, 1);

    // Even after choosing five entries, exit saves "0" again.
    panel_.setWordCount(4);
    EXPECT_TRUE(panel_.exit());
    EXPECT_EQ(settingsBytes(), settingsFile({"T", "D", "C", "+", "0"}));
    EXPECT_EQ(window_.ended, 2);
}

}  // namespace
}  // namespace legewort
