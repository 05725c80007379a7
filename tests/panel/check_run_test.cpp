/*
 * Drives the check panel through the fixture the way a user does: words are typed into entries,
 * checkWords runs a check, and the assertions read the panel state. That state covers the verdict
 * text and colour, both symbols, each entry's colour and allowed flag, the reset button and the
 * pending focus request. Each test begins after startUp, and the looped tests call clearPanel
 * between cases so no verdict, symbol or button carries over. Some tests write list files under
 * Data while running, which shows that a lookup reads those files at check time.
 */
#include <gtest/gtest.h>

#include "panel/clear_keys.h"
#include "tests/support/panel_fixture.h"

namespace legewort {
namespace {

using test::PanelTest;

// Fixture with the panel already started; useEntries changes how many entries a test fills.
class CheckRunTest : public PanelTest {
protected:
    // startUp runs before every test, so each one can type and check straight away.
    void SetUp() override { panel_.startUp(); }

    // Sets the word count through the menu, as the user does.
    void useEntries(int count) { panel_.setWordCount(count); }
};

// A single allowed word gets a quoted, upper-cased verdict in green, and focus goes to the reset
// button; clearPanel then hides verdict, symbol and button and sends focus back to entry 0.
TEST_F(CheckRunTest, OneAllowedWordThenReset) {
    panel_.wordEdited(0);
    type({"haus"});
    panel_.checkWords();
    EXPECT_EQ(state().verdict.text, "\"HAUS\" ist erlaubt");
    EXPECT_EQ(state().verdict.colour, Colour::Green);
    EXPECT_TRUE(state().verdict.visible);
    EXPECT_TRUE(state().allowedSymbolVisible);
    EXPECT_FALSE(state().notAllowedSymbolVisible);
    // With one word the entry is emptied after the check, while runs of several words keep their
    // upper-cased texts.
    EXPECT_EQ(state().entries[0].text, "");
    EXPECT_EQ(state().allowed_flag[0], Allowed::Yes);
    EXPECT_EQ(state().resetButton, (ResetButton{true, Colour::LightGreen}));
    EXPECT_EQ(panel_.takeFocusRequest(), Focus::toResetButton());

    panel_.clearPanel();
    EXPECT_FALSE(state().verdict.visible);
    EXPECT_FALSE(state().allowedSymbolVisible);
    EXPECT_FALSE(state().resetButton.visible);
    EXPECT_EQ(panel_.takeFocusRequest(), Focus::toEntry(0));
}

// The same letter typed as u and a combining diaeresis is the list's Ü.
TEST_F(CheckRunTest, ALetterTypedWithACombiningMarkIsTheSameLetter) {
    // The list file is written after startUp, so the lookup below can only match the word by
    // reading it at check time.
    test::writeFile(dir_ / "Data" / "G.txt",
                    "G\xDC"
                    "E\r\n");  // TÜR
    // The typed text is u followed by the two bytes of a combining diaeresis, which must fold into
    // one letter to match the list.
    type({"tu\xCC\x88r"});
    panel_.checkWords();
    EXPECT_EQ(state().verdict.text, "\"TÜR\" ist erlaubt");
}

// Each case fails the lookup for a different reason, yet all give the same red verdict, the
// not-allowed symbol and a light-red reset button.
TEST_F(CheckRunTest, OneWordOutsideTheList) {
    const struct {
        const char* name;
        std::string typed;
        std::string verdict;
    } cases[] = {
        {"a digit in the word", "maus2", "\"MAUS2\" ist nicht erlaubt"},
        {"the encoded form is no word", "unhf", "\"UNHF\" ist nicht erlaubt"},
        {"taken as typed, blank included", "haus ", "\"HAUS \" ist nicht erlaubt"},
        {"no letter file for its first letter", "öl", "\"ÖL\" ist nicht erlaubt"},  // no Ö.txt
        {"outside Windows-1252", "ħaus", "\"ħAUS\" ist nicht erlaubt"},
    };
    // clearPanel at the end of each pass resets verdict, symbols and button, so every case is
    // judged on its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type({c.typed});
        panel_.checkWords();
        EXPECT_EQ(state().verdict.text, c.verdict);
        EXPECT_EQ(state().verdict.colour, Colour::Red);
        EXPECT_TRUE(state().notAllowedSymbolVisible);
        EXPECT_EQ(state().resetButton, (ResetButton{true, Colour::LightRed}));
        EXPECT_EQ(state().allowed_flag[0], Allowed::No);
        panel_.clearPanel();
    }
    // After all the failed lookups the data directory holds exactly these files, so no lookup
    // created a file.
    EXPECT_EQ(test::listTree(dir_.path()),
              "Data\nData/O.txt\nData/U.txt\nData/Z.txt\nData/legewort.ini\n");
}

// Each entry is coloured by its own lookup, while the verdict sums them up: green only when every
// word is allowed, red once any one is not.
TEST_F(CheckRunTest, SeveralWordsAreColouredOneByOne) {
    const struct {
        const char* name;
        std::initializer_list<std::string> words;
        std::vector<Colour> colours;
        std::string verdict;
        Colour verdictColour;
    } cases[] = {
        {"all allowed",
         {"haus", "baum", "maus"},
         {Colour::Green, Colour::Green, Colour::Green},
         "alle Wörter sind erlaubt",
         Colour::Green},
        {"the middle one not allowed",
         {"haus", "xyz", "maus"},
         {Colour::Green, Colour::Red, Colour::Green},
         "mindestens ein Wort ist nicht erlaubt",
         Colour::Red},
        {"none allowed",
         {"x", "y", "z"},
         {Colour::Red, Colour::Red, Colour::Red},
         "mindestens ein Wort ist nicht erlaubt",
         Colour::Red},
    };
    // Three entries are set once for all cases, and each case fills all three.
    useEntries(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type(c.words);
        panel_.checkWords();
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            EXPECT_EQ(state().entries[i].colour, c.colours[i]) << "entry " << i;
        }
        EXPECT_EQ(state().verdict.text, c.verdict);
        EXPECT_EQ(state().verdict.colour, c.verdictColour);
        EXPECT_EQ(state().resetButton.background,
                  c.verdictColour == Colour::Green ? Colour::LightGreen : Colour::LightRed);
        // All cases but the last start with haus, so entry 0 must read HAUS, or X for the case
        // that starts with x.
        EXPECT_EQ(state().entries[0].text, std::string(*c.words.begin()) == "x" ? "X" : "HAUS")
            << "several words keep their texts, upper-cased";
        EXPECT_EQ(panel_.takeFocusRequest(), Focus::toResetButton());
        panel_.clearPanel();
    }
}

// A word over nine letters or an empty entry halts the run at that entry: the entries before it
// are checked and flagged, the bad one is emptied and gets focus, and no per-word colour or reset
// button is shown.
TEST_F(CheckRunTest, ATooLongOrEmptyEntryStopsTheRun) {
    useEntries(3);
    panel_.clearPanel();  // hides the reset button
    type({"haus", "baum", "abenteuerl"});
    panel_.checkWords();
    EXPECT_EQ(state().verdict.text, "ABENTEUERL > 9 Buchstaben!");
    EXPECT_EQ(state().verdict.colour, Colour::Red);
    EXPECT_TRUE(state().notAllowedSymbolVisible);
    EXPECT_EQ(state().entries[0].text, "HAUS");
    EXPECT_EQ(state().entries[1].text, "BAUM");
    EXPECT_EQ(state().entries[2].text, "");
    EXPECT_EQ(state().allowed_flag[0], Allowed::Yes);
    EXPECT_EQ(state().allowed_flag[1], Allowed::Yes);
    EXPECT_EQ(state().entries[0].colour, Colour::WindowText) << "no per-word verdict";
    // The button stays hidden, but its background is already set to light red.
    EXPECT_EQ(state().resetButton, (ResetButton{false, Colour::LightRed}));
    EXPECT_EQ(panel_.takeFocusRequest(), Focus::toEntry(2)) << "moved on by the entries before";

    // An empty first entry halts the run at once, so the message has nothing before its blank and
    // entry 1 keeps its text as typed.
    type({"", "baum", "maus"});
    panel_.checkWords();
    EXPECT_EQ(state().verdict.text, " > 9 Buchstaben!");
    EXPECT_EQ(state().entries[1].text, "baum") << "the run ended before entry 1";
}

// Nine two-byte letters count as nine characters, so the word passes the length check and is
// rejected only by the lookup.
TEST_F(CheckRunTest, NineLettersAreAllowedAndCountedAsCharacters) {
    type({"äääääääää"});
    panel_.checkWords();
    EXPECT_EQ(state().verdict.text, "\"ÄÄÄÄÄÄÄÄÄ\" ist nicht erlaubt");
}

// Without clearPanel between runs, the symbol from the first run stays up when the second run sets
// the other.
TEST_F(CheckRunTest, TwoRunsWithoutResetShowBothSymbols) {
    type({"haus"});
    panel_.checkWords();
    type({"nein"});
    panel_.checkWords();
    EXPECT_TRUE(state().allowedSymbolVisible);
    EXPECT_TRUE(state().notAllowedSymbolVisible);
}

// Editing one entry hides the verdict and the not-allowed symbol but keeps the other entries'
// colours and the reset button; clearWords empties the entries yet keeps the verdict; a clear key
// empties them, hides the verdict and symbol and leaves the button.
TEST_F(CheckRunTest, KeysAndClicksBringThePanelBackToInput) {
    useEntries(2);
    type({"haus", "xyz"});
    panel_.checkWords();
    panel_.wordEdited(1);
    EXPECT_EQ(state().entries[1].colour, Colour::WindowText);
    EXPECT_EQ(state().entries[0].colour, Colour::Green);
    EXPECT_FALSE(state().verdict.visible);
    EXPECT_FALSE(state().notAllowedSymbolVisible);
    EXPECT_TRUE(state().resetButton.visible);

    panel_.checkWords();
    // Drops the focus request from this check, so the assertion after clearWords sees only the
    // request that clearWords makes.
    panel_.takeFocusRequest();
    panel_.clearWords();
    EXPECT_EQ(state().entries[0].text, "");
    EXPECT_TRUE(state().verdict.visible) << "a symbol click leaves the verdict";
    EXPECT_TRUE(state().notAllowedSymbolVisible);
    EXPECT_EQ(panel_.takeFocusRequest(), Focus::toEntry(0));

    type({"haus", "xyz"});
    // Any key other than Delete or Escape leaves the typed text alone.
    panel_.pressClearKey(ClearKey::Other);
    EXPECT_EQ(state().entries[0].text, "haus") << "only Delete and Escape clear";
    panel_.pressClearKey(ClearKey::Escape);
    EXPECT_EQ(state().entries[0].text, "");
    EXPECT_FALSE(state().verdict.visible);
    EXPECT_FALSE(state().notAllowedSymbolVisible);
    EXPECT_TRUE(state().resetButton.visible) << "the clear key leaves the reset button";
    EXPECT_EQ(panel_.takeFocusRequest(), Focus::toEntry(0));
    type({"haus"});
    panel_.pressClearKey(ClearKey::Delete);
    EXPECT_EQ(state().entries[0].text, "");
}

// The same word is looked up twice with a list file written in between, so the flag can only
// change if each lookup reads the files anew.
TEST_F(CheckRunTest, AChangeMadeByHandCountsAtTheNextLookup) {
    type({"neu"});
    panel_.checkWords();
    EXPECT_EQ(state().allowed_flag[0], Allowed::No);
    test::writeFile(dir_ / "Data" / "a.txt", "ARH\r\n");  // NEU
    type({"neu"});
    panel_.checkWords();
    EXPECT_EQ(state().allowed_flag[0], Allowed::Yes);
}

}  // namespace
}  // namespace legewort
