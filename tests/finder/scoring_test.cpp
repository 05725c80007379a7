// Scores a player can count by hand on the printed board, each checked twice: the scorer of a
// single play, and the same play as the move generator finds it.

#include <gtest/gtest.h>

#include "finder/move_generator.h"
#include "finder/play.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace finder;

const std::vector<std::string> kWords = {"HAUS", "HAUSE", "SO", "US", "OMA", "ZU", "UM", "SPIELEN"};

// Lays a word on the board: upper case a tile, lower case a blank.
Board withWord(Board board, Position start, Direction direction, const std::string& word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int offset = static_cast<int>(i);
        const Position p = direction == Direction::Across
                               ? Position{start.row, start.column + offset}
                               : Position{start.row + offset, start.column};
        const char c = word[i];
        const bool blank = c >= 'a' && c <= 'z';
        board.place(p, static_cast<Letter>((blank ? c - 'a' : c - 'A')), blank);
    }
    return board;
}

// The play of laying word (upper case a tile, lower case a blank, '_' a square already covered).
Play playOf(Position start, Direction direction, const std::string& word) {
    Play play{start, direction, {}, 0};
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '_') {
            continue;
        }
        const int offset = static_cast<int>(i);
        const Position p = direction == Direction::Across
                               ? Position{start.row, start.column + offset}
                               : Position{start.row + offset, start.column};
        const bool blank = word[i] >= 'a' && word[i] <= 'z';
        play.tiles.push_back(
            {p, static_cast<Letter>(blank ? word[i] - 'a' : word[i] - 'A'), blank});
    }
    return play;
}

Rack rackFor(const Play& play) {
    Rack rack;
    for (const LaidTile& tile : play.tiles) {
        tile.blank ? rack.addBlank() : rack.add(tile.letter);
    }
    return rack;
}

TEST(Scoring, HandCountedPlays) {
    const Board haus = withWord(Board(), {7, 4}, Direction::Across, "HAUS");  // 8E-8H
    const struct {
        const char* name;
        Board board;
        Play play;
        std::string coordinate;
        std::vector<std::string> words;
        int score;
    } cases[] = {
        // H2 A1 U1 S1 = 5, S on the centre doubles: 10.
        {"first play over the centre",
         Board(),
         playOf({7, 4}, Direction::Across, "HAUS"),
         "8E",
         {"HAUS"},
         10},
        // H on D8 (double letter) 4, A U S E 4, E on the centre doubles: 16.
        {"double letter and double word",
         Board(),
         playOf({7, 3}, Direction::Across, "HAUSE"),
         "8D",
         {"HAUSE"},
         16},
        // The same with a blank as H: 0 + 4, doubled: 8.
        {"a blank on a double letter",
         Board(),
         playOf({7, 3}, Direction::Across, "hAUSE"),
         "8D",
         {"hAUSE"},
         8},
        // Only E is new, on I8 (plain): the centre under the old S no longer doubles: 6.
        {"premium under an old tile",
         haus,
         playOf({7, 4}, Direction::Across, "____E"),
         "8E",
         {"HAUSE"},
         6},
        // S on G9 (double letter) 2 + O 2 = 4; cross words US 1+2 = 3 and SO 1+2 = 3: 10.
        {"two cross words",
         haus,
         playOf({8, 6}, Direction::Across, "SO"),
         "9G",
         {"SO", "US", "SO"},
         10},
        // O on F6 (triple letter) 6, M 3, A (old) 1: 10, down from F6.
        {"triple letter, down", haus, playOf({5, 5}, Direction::Down, "OM_"), "F6", {"OMA"}, 10},
        // S P I(D8 double: 2) E L E N(centre) = 12, doubled 24, all seven tiles +50: 74.
        {"all seven tiles",
         Board(),
         playOf({7, 1}, Direction::Across, "SPIELEN"),
         "8B",
         {"SPIELEN"},
         74},
        // Z on A1 (triple word) 3 + U 1 = 4, tripled 12; cross word UM 1+3 = 4: 16.
        {"triple word and a cross word",
         withWord(Board(), {1, 1}, Direction::Across, "M"),
         playOf({0, 0}, Direction::Across, "ZU"),
         "1A",
         {"ZU", "UM"},
         16},
        // A blank laid on the triple word: 0 + 1, tripled 3; UM 4: 7.
        {"a blank on a triple word",
         withWord(Board(), {1, 1}, Direction::Across, "M"),
         playOf({0, 0}, Direction::Across, "zU"),
         "1A",
         {"zU", "UM"},
         7},
        // Z 3 + U on D4 (double word) 1 = 4, doubled 8; the cross word US through D4 doubles
        // too: (1 + 1) * 2 = 4: 12.
        {"a double word under a cross word",
         withWord(Board(), {4, 3}, Direction::Across, "S"),
         playOf({3, 2}, Direction::Across, "ZU"),
         "4C",
         {"ZU", "US"},
         12},
        // An old blank counts 0 in its cross word: SO 4, US 3, sO 0 + 2: 9.
        {"an old blank in a cross word",
         withWord(Board(), {7, 4}, Direction::Across, "HAUs"),
         playOf({8, 6}, Direction::Across, "SO"),
         "9G",
         {"SO", "US", "sO"},
         9},
    };
    const Lexicon lexicon = test::lexiconOf(kWords);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scorePlay(c.board, c.play), c.score);
        EXPECT_EQ(coordinate(c.play.start, c.play.direction), c.coordinate);
        std::vector<std::string> words;
        for (const Word& word : wordsFormed(c.board, c.play)) {
            words.push_back(word.text(true));
        }
        EXPECT_EQ(words, c.words);
        const auto plays = findPlays(lexicon, c.board, rackFor(c.play));
        const auto found = std::find_if(plays.begin(), plays.end(), [&](const Play& p) {
            return p.start == c.play.start && p.direction == c.play.direction &&
                   p.tiles == c.play.tiles;
        });
        ASSERT_NE(found, plays.end());
        EXPECT_EQ(found->score, c.score);
    }
}

TEST(Scoring, WordsFormedReadAsOnTheBoard) {
    const Board board = withWord(Board(), {7, 4}, Direction::Across, "HAUs");
    const Play play = playOf({8, 6}, Direction::Across, "So");
    std::vector<std::string> texts;
    for (const Word& word : wordsFormed(board, play)) {
        texts.push_back(word.text(true));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"So", "US", "so"}));
    EXPECT_EQ(wordsFormed(board, play).front().text(false), "SO");
}

TEST(Scoring, CoordinatesAsPlayersWriteThem) {
    const struct {
        Position start;
        Direction direction;
        const char* text;
    } cases[] = {
        {{7, 7}, Direction::Across, "8H"},  {{7, 7}, Direction::Down, "H8"},
        {{0, 0}, Direction::Across, "1A"},  {{14, 14}, Direction::Down, "O15"},
        {{9, 2}, Direction::Across, "10C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(coordinate(c.start, c.direction), c.text);
    }
}

}  // namespace
}  // namespace legewort
