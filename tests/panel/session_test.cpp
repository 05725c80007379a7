#include <gtest/gtest.h>

#include "tests/support/panel_fixture.h"

namespace legewort {
namespace {

using test::PanelTest;
using test::settingsFile;

// A whole session as a player has it: start, check by hand, change the view, feed proposals,
// and leave; the settings file holds the view and one word at the end.
TEST_F(PanelTest, AWholeSessionThroughTheLogic) {
    writeSettings(settingsFile({"Legewort-Check", "Dezember 2026", "356.010", "-", "1", "x", "y"}));
    ASSERT_TRUE(panel_.startUp());
    EXPECT_EQ(state().last_entry, 1);

    type({"haus", "quatsch"});
    panel_.checkWords();
    EXPECT_EQ(state().verdict.text, "mindestens ein Wort ist nicht erlaubt");
    EXPECT_EQ(state().entries[1].colour, Colour::Red);
    panel_.clearPanel();

    ASSERT_TRUE(panel_.enlargeView());
    ASSERT_TRUE(panel_.setWordCount(1));
    panel_.wordEdited(0);
    type({"Maus"});
    panel_.checkWords();
    EXPECT_EQ(state().verdict.text, "\"MAUS\" ist erlaubt");
    panel_.clearPanel();

    panel_.toggleFeed();
    window_.clipboard = "3 HAUS BAUM MAUS ";
    panel_.pollFeed();
    EXPECT_EQ(state().verdict.text, "alle Wörter sind erlaubt");
    window_.clipboard = "2 HAUS BAUMX ";
    panel_.pollFeed();
    EXPECT_EQ(state().verdict.text, "mindestens ein Wort ist nicht erlaubt");
    EXPECT_TRUE(state().allowedSymbolVisible && state().notAllowedSymbolVisible);
    EXPECT_EQ(settingsBytes(),
              settingsFile({"Legewort-Check", "Dezember 2026", "356.010", "+", "0", "x", "y"}))
        << "the feed saved nothing";

    ASSERT_TRUE(panel_.exit());
    EXPECT_EQ(window_.ended, 1);
    EXPECT_EQ(settingsBytes(),
              settingsFile({"Legewort-Check", "Dezember 2026", "356.010", "+", "0", "x", "y"}));
}

}  // namespace
}  // namespace legewort
