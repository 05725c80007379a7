// Self-play on a small list: every move each player chooses checked against the brute-force
// oracle's legal plays and scores, and the choice against the best of them by the player's own
// measure.

#include <gtest/gtest.h>

#include <set>

#include "game/equity.h"
#include "game/self_play.h"
#include "tests/finder/brute_force.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace game;

// This one list builds both the lexicon the players search and the word set the oracle checks
// against.
const std::vector<std::string> kWords = {
    "AB",    "AN",    "AS",    "DA",      "DU",   "ER",    "ES",     "IN",     "JA",     "JE",
    "OB",    "SO",    "UM",    "ZU",      "AUS",  "BAD",   "DAS",    "DEN",    "DER",    "DIE",
    "EIS",   "EINS",  "ENDE",  "ERDE",    "HAUS", "HUND",  "NASE",   "NEIN",   "RAD",    "REIS",
    "ROSE",  "SAND",  "SEE",   "SEIN",    "SIE",  "SINN",  "TEE",    "UND",    "ZEIT",   "RATEN",
    "RASEN", "ARTEN", "NASEN", "SEINE",   "ENTE", "TANTE", "ESSEN",  "HASE",   "EI",     "EN",
    "NE",    "RE",    "TE",    "ET",      "NU",   "AM",    "MA",     "IM",     "UR",     "OH",
    "ÖL",    "ÄH",    "QUIZ",  "XYLOFON", "TEST", "STERN", "REISEN", "SENDER", "RINDER", "INSEL"};

// Wraps a player: before each move, the oracle's plays for the same board and rack; after, the
// move checked against them.
class Checked : public Player {
public:
    // `byEquity` picks how the best of the oracle's plays is judged: by equity with `leaves`, or
    // by points alone.
    Checked(Player& inner, const Leaves& leaves, bool byEquity)
        : inner_(inner), leaves_(leaves), byEquity_(byEquity) {}
    std::string name() const override { return inner_.name(); }

    Move choose(const Game& game, const finder::Lexicon& lexicon) override {
        // The oracle's word set is built on the first call and shared by every Checked object.
        static const std::set<std::vector<finder::Letter>> words = [] {
            std::set<std::vector<finder::Letter>> set;
            for (const std::string& word : kWords) {
                set.insert(test::letters(word));
            }
            return set;
        }();
        const finder::Rack& rack = game.rack(game.toMove());
        // The oracle's plays are found for the same board and rack that the wrapped player sees,
        // before it chooses.
        const std::vector<finder::Play> legal = test::bruteForcePlays(words, game.board(), rack);
        const Move move = inner_.choose(game, lexicon);
        const Equity equity(leaves_, game.board(), rack);
        const auto worth = [&](const finder::Play& play) {
            return byEquity_ ? equity.value(finder::FoundPlay::of(play)) : play.score;
        };
        // If the oracle finds no play, `best` stays at -1e9, below any real worth.
        double best = -1e9;
        for (const finder::Play& play : legal) {
            best = std::max(best, worth(play));
        }
        ++moves_;
        switch (move.kind) {
            case Move::Kind::Place: {
                // A placement must equal one of the oracle's plays, carry its score and match the
                // best worth. Ties are allowed, since only the worth is compared.
                const auto found = std::find(legal.begin(), legal.end(), move.play);
                EXPECT_NE(found, legal.end()) << "a play the oracle does not know";
                if (found != legal.end()) {
                    EXPECT_EQ(found->score, move.play.score);
                    EXPECT_DOUBLE_EQ(worth(move.play), best);
                }
                ++placements_;
                break;
            }
            // The score player may exchange only when no play exists. The equity player must give
            // back exactly the tiles of bestExchange, and that exchange must be worth at least the
            // best play.
            case Move::Kind::Exchange:
                EXPECT_TRUE(game.canExchange());
                if (!byEquity_) {
                    EXPECT_TRUE(legal.empty());
                } else {
                    const auto exchange = bestExchange(leaves_, rack, game.bagSize());
                    EXPECT_TRUE(exchange.has_value());
                    if (exchange) {
                        EXPECT_EQ(move.exchanged, exchange->tiles);
                        EXPECT_GE(exchange->equity, best);
                    }
                }
                break;
            case Move::Kind::Pass:
                // A pass is never right while a play exists.
                EXPECT_TRUE(legal.empty());
                if (!byEquity_ && game.canExchange()) {
                    // Only after six turns in a row without a tile laid.
                    const auto& h = game.history();
                    EXPECT_GE(h.size(), 6u);
                    // The size test inside the condition keeps `h.end() - 6` from running before
                    // the start of a short history.
                    EXPECT_TRUE(h.size() >= 6 &&
                                std::none_of(h.end() - 6, h.end(), [](const Turn& t) {
                                    return t.move.kind == Move::Kind::Place;
                                }));
                }
                break;
        }
        return move;
    }

    // These counters are public so the test can check, after the games, that many real placements
    // were checked.
    int moves_ = 0;
    int placements_ = 0;

private:
    // These are references, so the wrapped player and the leaves must outlive the Checked object.
    Player& inner_;
    const Leaves& leaves_;
    bool byEquity_;
};

TEST(SelfPlay, EveryMoveIsALegalPlayOfTheOracleAndTheBestByItsMeasure) {
    const finder::Lexicon lexicon = test::lexiconOf(kWords);
    const FeatureLeaves& leaves = trainedLeaves();
    EquityPlayer equityPlayer(leaves);
    ScorePlayer scorePlayer;
    const ZeroLeaves zero;
    // The equity player is judged with its own trained leaves, and the score player with zero
    // leaves, so by points alone.
    Checked equity(equityPlayer, leaves, true);
    Checked score(scorePlayer, zero, false);
    for (std::uint64_t seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE(seed);
        // Odd seeds let the equity player move first and even seeds the score player.
        const bool equityFirst = seed % 2 == 1;
        const Game g = equityFirst ? playGame(lexicon, seed, equity, score)
                                   : playGame(lexicon, seed, score, equity);
        EXPECT_TRUE(g.over());
        // The totals add up from the moves and the end adjustments.
        std::array<int, kPlayers> sum{};
        for (const Turn& turn : g.history()) {
            sum[static_cast<std::size_t>(turn.player)] += turn.move.score();
        }
        for (const EndAdjustment& end : g.endAdjustments()) {
            sum[static_cast<std::size_t>(end.player)] += end.points;
        }
        EXPECT_EQ(sum[0], g.score(0));
        EXPECT_EQ(sum[1], g.score(1));
    }
    // Each player must have laid tiles more than ten times, so the checks cover real plays and not
    // only passes.
    EXPECT_GT(equity.placements_, 10);
    EXPECT_GT(score.placements_, 10);
}

// The board with tiles of the unseen ones laid apart from it (not next to a tile of the board,
// from the top left on) until at most five are unseen: the bag is then empty.
finder::Board withTheBagEmptied(const finder::Board& board, const finder::Rack& rack) {
    finder::Board filled = board;
    // Unseen tiles are counted from the original board and rack, and the tiles laid are taken from
    // them.
    Leave unseen = unseenTiles(board, rack);
    // A square counts as apart when no tile of the original board lies on it or next to it. Tiles
    // laid by this helper may touch one another.
    const auto apart = [&](int row, int column) {
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = column - 1; c <= column + 1; ++c) {
                if (finder::Board::inside({r, c}) && board.at({r, c}).occupied) {
                    return false;
                }
            }
        }
        return true;
    };
    // `tile` is kept across squares, so unseen tiles are laid in order of kind, lowest first.
    Tile tile = 0;
    // The loop stops once at most five tiles are unseen. Counting as in the equity test, five
    // unseen leaves nothing in the bag.
    for (int square = 0; square < finder::kBoardSize * finder::kBoardSize && unseen.size > 5;
         ++square) {
        const int row = square / finder::kBoardSize;
        const int column = square % finder::kBoardSize;
        if (!apart(row, column)) {
            continue;
        }
        while (unseen.counts[tile] == 0) {
            ++tile;
        }
        unseen.remove(tile);
        filled.place({row, column}, tile == kBlank ? finder::Letter{0} : tile, tile == kBlank);
    }
    return filled;
}

// Every position of a few seeded games: the best few plays by equity, found by the bound, are the
// first of all plays in the full order, and no play is worth more than its points and the bound,
// with tiles in the bag and with the bag emptied.
TEST(SelfPlay, TheBestFewByEquityAreTheFirstOfAllInEveryPosition) {
    const finder::Lexicon lexicon = test::lexiconOf(kWords);
    const FeatureLeaves& trained = trainedLeaves();
    const ZeroLeaves zero;
    EquityPlayer equityPlayer(trained);
    ScorePlayer scorePlayer;
    const struct {
        const char* name;
        const Leaves& leaves;
        Player& first;
        Player& second;
        std::uint64_t seed;
        bool bagEmptied;
    } cases[] = {
        {"trained leaves, equity against score", trained, equityPlayer, scorePlayer, 21, false},
        {"trained leaves, equity against itself", trained, equityPlayer, equityPlayer, 23, false},
        {"zero leaves: points alone", zero, scorePlayer, equityPlayer, 24, false},
        {"the bag emptied: going out and tiles kept", trained, equityPlayer, scorePlayer, 25, true},
        {"the bag emptied, zero leaves", zero, scorePlayer, equityPlayer, 26, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Game played = playGame(lexicon, c.seed, c.first, c.second);
        finder::Board board;
        int positions = 0;
        for (const Turn& turn : played.history()) {
            // `board` is rebuilt from the history move by move. In the emptied cases each position
            // gets its own extra tiles.
            const finder::Board position =
                c.bagEmptied ? withTheBagEmptied(board, turn.rack) : board;
            const Equity equity(c.leaves, position, turn.rack);
            // This confirms that the helper empties the bag in exactly the emptied cases and that
            // the bag is never empty in the others.
            ASSERT_EQ(equity.bag() == 0, c.bagEmptied);
            // SIZE_MAX asks for every play, in the finder's full order by equity.
            const auto all = finder::findPlays(lexicon, position, turn.rack, SIZE_MAX, &equity);
            positions += all.empty() ? 0 : 1;
            for (const finder::Play& play : all) {
                const finder::FoundPlay found = finder::FoundPlay::of(play);
                // No play's equity may exceed its points plus mostBeyondPoints for the number of
                // tiles it lays.
                ASSERT_LE(equity.value(found),
                          play.score + equity.mostBeyondPoints(static_cast<int>(found.count)))
                    << turn.rack.text();
            }
            // A search limited to 1, 3 or 20 plays must return exactly the first plays of the full
            // list. std::min covers positions with fewer plays than the limit.
            for (const std::size_t best : {1, 3, 20}) {
                SCOPED_TRACE("best " + std::to_string(best) + ", rack " + turn.rack.text() + "\n" +
                             position.text());
                ASSERT_EQ(finder::findPlays(lexicon, position, turn.rack, best, &equity),
                          std::vector<finder::Play>(all.begin(),
                                                    all.begin() + static_cast<std::ptrdiff_t>(
                                                                      std::min(best, all.size()))));
            }
            // Only a placement changes the board. Passes and exchanges leave it as it was.
            if (turn.move.kind == Move::Kind::Place) {
                board = finder::afterPlay(board, turn.move.play);
            }
        }
        // More than ten positions must have had at least one play.
        EXPECT_GT(positions, 10);
    }
}

TEST(SelfPlay, TheSameSeedPlaysTheSameGame) {
    const finder::Lexicon lexicon = test::lexiconOf(kWords);
    EquityPlayer equity(trainedLeaves());
    ScorePlayer score;
    // Two games from the same seed with the same players must match move for move and end with the
    // same score.
    const Game a = playGame(lexicon, 99, equity, score);
    const Game b = playGame(lexicon, 99, equity, score);
    ASSERT_EQ(a.history().size(), b.history().size());
    for (std::size_t i = 0; i < a.history().size(); ++i) {
        EXPECT_EQ(a.history()[i].move, b.history()[i].move);
    }
    EXPECT_EQ(a.score(0), b.score(0));
}

}  // namespace
}  // namespace legewort
