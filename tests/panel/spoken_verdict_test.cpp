/*
 * Drives the panel through a real check for each table case and compares the sentence that
 * spokenVerdict builds from the panel state afterwards.
 */
#include <gtest/gtest.h>

#include "panel/spoken_verdict.h"
#include "tests/support/panel_fixture.h"

namespace legewort {
namespace {

using test::PanelTest;

class SpokenVerdictTest : public PanelTest {
protected:
    // Every test starts after startUp, so the settings are read before any case sets its own word
    // count.
    void SetUp() override { panel_.startUp(); }
};

// Each case runs a real check on the list holding HAUS, BAUM and MAUS.
TEST_F(SpokenVerdictTest, SaysWhatTheCheckRunFound) {
    // Shared tail of both too-long cases; a 10-letter word already gets it, and in a run over
    // several entries the word is named with its 1-based position.
    const std::string tooLong = " hat mehr als 9 Buchstaben und kann nicht geprüft werden";
    const struct {
        const char* name;
        int entries;
        std::initializer_list<std::string> words;
        std::string spoken;
    } cases[] = {
        {"one word allowed", 1, {"haus"}, "\"HAUS\" ist erlaubt"},
        {"one word not allowed", 1, {"quatsch"}, "\"QUATSCH\" ist nicht erlaubt"},
        {"one word too long", 1, {"abcdefghij"}, "\"ABCDEFGHIJ\"" + tooLong},
        {"one empty entry", 1, {""}, "kein Wort eingegeben"},
        {"several allowed", 3, {"haus", "baum", "maus"}, "alle Wörter sind erlaubt"},
        {"several, those not allowed named in order",
         4,
         {"xyz", "haus", "plxq", "maus"},
         "mindestens ein Wort ist nicht erlaubt: Wort 1 \"XYZ\", Wort 3 \"PLXQ\""},
        {"several, stopped at a long word",
         3,
         {"haus", "abcdefghijk", "quatsch"},
         "Wort 2: \"ABCDEFGHIJK\"" + tooLong},
        {"several, stopped at the last entry, empty",
         3,
         {"haus", "xyz", ""},
         "Wort 3: kein Wort eingegeben"},
        {"several, stopped at the first entry", 2, {"", "haus"}, "Wort 1: kein Wort eingegeben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own entry count first, since one entry and several give different
        // sentences for allowed words ("\"HAUS\" ist erlaubt" against "alle Wörter sind erlaubt").
        panel_.setWordCount(c.entries);
        panel_.clearPanel();
        type(c.words);
        panel_.checkWords();
        EXPECT_EQ(spokenVerdict(state()), c.spoken);
    }
}

}  // namespace
}  // namespace legewort
