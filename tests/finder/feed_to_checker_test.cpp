// The feed line of a play, handed to the checker's own feed logic: exactly the words the line
// names stand in the boxes, and all of them are allowed, since they come from the same list.

#include <gtest/gtest.h>

#include "finder/feed_line.h"
#include "finder/move_generator.h"
#include "finder/play.h"
#include "finder/word_index.h"
#include "finder/word_search.h"
#include "panel/check_panel.h"
#include "tests/finder/finder_fixture.h"
#include "tests/support/fake_window.h"

namespace legewort {
namespace {

using namespace finder;

const std::vector<std::string> kWords = {"HAUSE",  "AH",           "DA",    "ZU", "ES",     "HE",
                                         "SONNEN", "SONNENSCHEIN", "ÄRGER", "ÖL", "SCHEIN", "ÜBER"};

class FeedToChecker : public testing::Test {
protected:
    FeedToChecker() {
        test::writeDataFolder(dir_ / "Data", kWords);
        panel_.startUp();
        panel_.toggleFeed();
        lexicon_ = *loadIndex(DataDir::open(dir_ / "Data").value(), IndexOptions{}).lexicon;
    }

    // The words the checker checked after the line was put on the clipboard: those in its
    // boxes, or for a single word (whose box a check empties) the one its verdict names.
    std::vector<std::string> feed(const std::string& line) {
        window_.clipboard = line;
        panel_.pollFeed();
        const CheckPanelState& state = panel_.state();
        std::vector<std::string> shown;
        for (const auto& entry : state.entries) {
            if (!entry.text.empty()) {
                shown.push_back(entry.text);
            }
        }
        const std::string& verdict = state.verdict.text;
        if (shown.empty() && state.verdict.visible && verdict.starts_with('"')) {
            shown.push_back(verdict.substr(1, verdict.find('"', 1) - 1));
            EXPECT_EQ(verdict, "\"" + shown.front() + "\" ist erlaubt");
        }
        return shown;
    }

    std::vector<std::string> wordsOf(const Board& board, const Play& play) {
        std::vector<std::string> words;
        for (const Word& word : wordsFormed(board, play)) {
            words.push_back(word.text());
        }
        return words;
    }

    test::TempDir dir_;
    test::FakeWindow window_;
    CheckPanel panel_{dir_.path(), window_};
    Lexicon lexicon_;
};

Board boardOf(const std::vector<std::pair<Position, std::string>>& words) {
    Board board;
    for (const auto& [start, letters] : words) {
        const auto word = test::letters(letters);
        for (std::size_t i = 0; i < word.size(); ++i) {
            board.place({start.row, start.column + static_cast<int>(i)}, word[i], false);
        }
    }
    return board;
}

TEST_F(FeedToChecker, PlacesExactlyTheProposedWords) {
    const struct {
        const char* name;
        Board board;
        std::string rack;
        Position start;  // of the play across to feed
        std::string line;
        std::vector<std::string> dropped;
    } cases[] = {
        {"one word, the first play", Board(), "HAUSE", {7, 3}, "1 HAUSE ", {}},
        // HAUSE under A D Z E H forms AH DA ZU ES HE: six words, the checker takes five.
        {"six words",
         boardOf({{{6, 3}, "ADZEH"}}),
         "HAUSE",
         {7, 3},
         "5 HAUSE AH DA ZU ES ",
         {"HE"}},
        // SCHEIN after SONNEN reads SONNENSCHEIN, twelve letters; A above H forms AH.
        {"a main word over nine letters",
         boardOf({{{7, 0}, "SONNEN"}, {{6, 8}, "A"}}),
         "SCHEIN",
         {7, 0},
         "1 AH ",
         {"SONNENSCHEIN"}},
        {"umlauts count as one letter", Board(), "ÄRGER", {7, 3}, "1 ÄRGER ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rack rack = Rack::parse(c.rack).rack.value();
        const auto plays = findPlays(lexicon_, c.board, rack);
        const auto play = std::find_if(plays.begin(), plays.end(), [&](const Play& p) {
            return p.start == c.start && p.direction == Direction::Across &&
                   p.tiles.size() == static_cast<std::size_t>(rack.size());
        });
        ASSERT_NE(play, plays.end());
        const FeedLine line = feedLine(wordsOf(c.board, *play));
        EXPECT_EQ(line.text, c.line);
        EXPECT_EQ(line.dropped, c.dropped);
        EXPECT_EQ(feed(line.text), line.placed);
        EXPECT_TRUE(panel_.state().allowedSymbolVisible);
        EXPECT_FALSE(panel_.state().notAllowedSymbolVisible);
    }
}

TEST_F(FeedToChecker, TheBestWordOfARack) {
    const auto words = wordsFromRack(lexicon_, Rack::parse("ÜBER").rack.value());
    ASSERT_FALSE(words.empty());
    const FeedLine line = feedLine({words.front().text()});
    EXPECT_EQ(line.text, "1 ÜBER ");
    EXPECT_EQ(feed(line.text), (std::vector<std::string>{"ÜBER"}));
    EXPECT_TRUE(panel_.state().allowedSymbolVisible);
}

TEST(FeedLine, WhatIsLeftOut) {
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::string text;
        std::vector<std::string> dropped;
    } cases[] = {
        {"five words", {"A1", "B2", "C3", "D4", "E5"}, "5 A1 B2 C3 D4 E5 ", {}},
        {"seven words",
         {"AA", "BB", "CC", "DD", "EE", "FF", "GG"},
         "5 AA BB CC DD EE ",
         {"FF", "GG"}},
        {"nine letters fit", {"NEUNBUCHS"}, "1 NEUNBUCHS ", {}},
        {"ten letters do not", {"ZEHNBUCHST", "AB"}, "1 AB ", {"ZEHNBUCHST"}},
        {"a long word among others keeps its place free",
         {"AB", "ZEHNBUCHST", "CD", "EF", "GH", "IJ", "KL"},
         "5 AB CD EF GH IJ ",
         {"ZEHNBUCHST", "KL"}},
        {"nothing fits", {"SONNENSCHEIN"}, "0", {"SONNENSCHEIN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FeedLine line = feedLine(c.words);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.dropped, c.dropped);
    }
}

}  // namespace
}  // namespace legewort
