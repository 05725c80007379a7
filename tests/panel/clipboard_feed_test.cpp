/*
 * Tests the clipboard feed. SetUp switches it on, and feed puts a text on the window's clipboard
 * and calls pollFeed, as a timer tick would. A proposal is a count digit, any one separator, then
 * that many words, each followed by a blank. A well-formed proposal fills the entries, marks the
 * word count, shows the text in the mirror and runs the check at once, while a malformed one
 * leaves the entries empty or only partly filled. A text is acted on only when it differs from the
 * last one read, an off feed never reads the clipboard, and no text stops the timer or pushes
 * last_entry past 4.
 */
#include <gtest/gtest.h>

#include "tests/support/panel_fixture.h"

namespace legewort {
namespace {

using test::PanelTest;

// Fixture that starts the panel and switches the feed on, so every test begins with the timer
// running.
class FeedTest : public PanelTest {
protected:
    void SetUp() override {
        panel_.startUp();
        panel_.toggleFeed();
    }

    // Puts the text on the clipboard and lets the timer tick.
    void feed(const std::string& text) {
        // Setting the clipboard does nothing by itself; the text counts only once pollFeed reads
        // it.
        window_.clipboard = text;
        panel_.pollFeed();
    }

    // Collects every entry's text in order, so a case can compare all entries in one assertion.
    std::vector<std::string> entryTexts() const {
        std::vector<std::string> texts;
        for (const auto& entry : state().entries) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    // Returns the index of the one set word-count mark, or -1 when none is set; a second set mark
    // fails the test.
    int markedIndex() const {
        int marked = -1;
        for (int i = 0; i < 5; ++i) {
            if (state().wordCountMarks[static_cast<std::size_t>(i)]) {
                EXPECT_EQ(marked, -1) << "more than one mark";
                marked = i;
            }
        }
        return marked;
    }
};

// Three words fill the first three entries, set the mark at index 2, show the proposal in the
// mirror and are checked with no further call.
TEST_F(FeedTest, AProposalIsPlacedAndCheckedAtOnce) {
    feed("3 HAUS BAUM MAUS ");
    EXPECT_EQ(entryTexts(), (std::vector<std::string>{"HAUS", "BAUM", "MAUS", "", ""}));
    EXPECT_EQ(markedIndex(), 2);
    EXPECT_EQ(state().last_entry, 2);
    EXPECT_EQ(state().verdict.text, "alle Wörter sind erlaubt");
    EXPECT_EQ(state().mirrorText, "3 HAUS BAUM MAUS ");
    EXPECT_TRUE(state().timerEnabled);
    EXPECT_TRUE(state().entries[2].visible);
    EXPECT_FALSE(state().entries[3].visible);
}

TEST_F(FeedTest, FeedTextsAndWhatTheyLeave) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> entries;
        int mark;             // -1: none set
        std::string verdict;  // empty: no verdict shown
    } cases[] = {
        {"a too long word is skipped",
         "2 HAUS ABENTEUERLICH MAUS ",
         {"", "", "", "", ""},
         0,
         "\"HAUS\" ist erlaubt"},
        {"no blank after the last word", "2 HAUS MAUS", {"HAUS", "", "", "", ""}, -1, ""},
        {"not a digit", "HAUS ", {"", "", "", "", ""}, -1, ""},
        {"two blanks give an empty word",
         "2 HAUS  ",
         {"HAUS", "", "", "", ""},
         1,
         " > 9 Buchstaben!"},
        {"lower case is checked upper-cased",
         "1 maus ",
         {"", "", "", "", ""},
         0,
         "\"MAUS\" ist erlaubt"},
        {"a sixth word cannot be placed", "6 A B C D E F ", {"A", "B", "C", "D", "E"}, -1, ""},
        {"zero with more text", "0 HAUS ", {"", "", "", "", ""}, -1, ""},
        {"only the words counted", "1 HAUS BAUM ", {"", "", "", "", ""}, 0, "\"HAUS\" ist erlaubt"},
        {"outside Windows-1252", "1 ħaus ", {"", "", "", "", ""}, 0, "\"ħAUS\" ist nicht erlaubt"},
        {"any separator", "1xHAUS ", {"", "", "", "", ""}, 0, "\"HAUS\" ist erlaubt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // After the priming feed, clearPanel removes whatever that text placed or checked, so the
        // state afterwards shows only what the case's own text does.
        feed(c.text + "\x01");  // a different text first, so the case is always new
        panel_.clearPanel();
        feed(c.text);
        // Cases that check a single word expect empty entries, just as a one-word check typed by
        // hand empties its entry.
        EXPECT_EQ(entryTexts(), c.entries);
        EXPECT_EQ(markedIndex(), c.mark);
        EXPECT_EQ(state().verdict.visible, !c.verdict.empty());
        if (!c.verdict.empty()) {
            EXPECT_EQ(state().verdict.text, c.verdict);
        }
        EXPECT_TRUE(state().timerEnabled);
    }
}

// A lone 0 goes back to one visible empty entry with the first count marked, and it hides the
// verdict and both symbols left by the earlier check.
TEST_F(FeedTest, ZeroAloneReturnsToOneEmptyEntry) {
    feed("2 HAUS XYZ ");
    ASSERT_TRUE(state().notAllowedSymbolVisible);
    feed("0");
    EXPECT_EQ(markedIndex(), 0);
    EXPECT_EQ(state().last_entry, 0);
    EXPECT_FALSE(state().verdict.visible);
    EXPECT_FALSE(state().allowedSymbolVisible);
    EXPECT_FALSE(state().notAllowedSymbolVisible);
    EXPECT_TRUE(state().entries[0].visible);
    EXPECT_FALSE(state().entries[1].visible);
}

// The second identical feed is ignored even after clearPanel; once the feed is off, the read
// counter stays put and the mirror keeps the last text read.
TEST_F(FeedTest, TheSameTextIsParsedOnceAndAnOffFeedNeverReadsTheClipboard) {
    feed("1 XYZ ");
    panel_.clearPanel();
    feed("1 XYZ ");
    EXPECT_FALSE(state().verdict.visible) << "no second run";

    panel_.toggleFeed();
    EXPECT_FALSE(state().feedOn);
    EXPECT_FALSE(state().timerEnabled);
    // clipboardReads counts each read, so an unchanged value shows that pollFeed left the
    // clipboard alone.
    const int reads = window_.clipboardReads;
    feed("1 HAUS ");
    EXPECT_EQ(window_.clipboardReads, reads);
    EXPECT_EQ(state().mirrorText, "1 XYZ ");
}

// An empty clipboard leaves the whole state as it was and still counts the last proposal as seen,
// so feeding that proposal again starts no second check.
TEST_F(FeedTest, AnEmptyClipboardIsNoProposal) {
    feed("1 HAUS ");
    ASSERT_EQ(state().verdict.text, "\"HAUS\" ist erlaubt");
    // Copies the whole state so that one equality test can prove nothing changed.
    const CheckPanelState checked = state();
    feed("");  // emptied, or holding a picture
    EXPECT_EQ(state(), checked) << "nothing cleared";
    panel_.clearPanel();
    feed("1 HAUS ");  // the same proposal once more
    EXPECT_FALSE(state().verdict.visible) << "checked once";
}

// The count fed here moves the mark to index 3, yet the settings bytes and the view size stay as
// they were.
TEST_F(FeedTest, TheFeedNeverSavesTheSettings) {
    const std::string before = settingsBytes();
    feed("4 HAUS BAUM MAUS HAUS ");
    EXPECT_EQ(markedIndex(), 3);
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(state().viewSize, ViewSize::Normal);
}

// Whatever the parse makes of these texts, the timer must keep running and last_entry must stay
// within the five entries.
TEST_F(FeedTest, SurvivesAnyText) {
    // A leading 5 followed by a megabyte of A gives a count and then a single word far over nine
    // letters, with no closing blank.
    std::string huge(1024 * 1024, 'A');
    huge[0] = '5';
    std::string blanks(5000, ' ');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a megabyte of letters after the count", huge},
        {"only blanks", blanks},
        {"the highest count alone", "5"},
        {"a count above five alone", "9"},
        {"NUL bytes inside the words", std::string("3 \0A \0 B ", 9)},
        {"a NUL byte alone", std::string(1, '\0')},
        {"characters outside Windows-1252 and a stray byte", "5 ħ ü 😀 \xFF "},
        {"an emoji as the separator", "1\xF0\x9F\x98\x80HAUS "},
        {"a count above five with five words", "9 A B C D E "},
        {"a word of 300 letters", std::string("2 ") + std::string(300, 'B') + " C "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feed(c.text);
        EXPECT_TRUE(state().timerEnabled);
        // last_entry indexes the entries, so 4 is its highest valid value.
        EXPECT_LE(state().last_entry, 4);
    }
}

}  // namespace
}  // namespace legewort
