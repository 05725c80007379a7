#include "game/self_play.h"

#include <algorithm>
#include <stdexcept>

namespace legewort::game {

namespace {

class Points : public finder::PlayValuation {
public:
    double value(const finder::FoundPlay& play) const override { return play.score; }
    double mostBeyondPoints(int) const override { return 0; }
};

// Six turns in a row without a tile laid: on a board where nothing fits, two players could
// exchange for ever (an exchange is no pass), so from here on they pass and the game ends.
bool stalled(const Game& game) {
    constexpr std::size_t kScorelessTurns = 6;
    const auto& history = game.history();
    if (history.size() < kScorelessTurns) {
        return false;
    }
    return std::none_of(history.end() - kScorelessTurns, history.end(),
                        [](const Turn& turn) { return turn.move.kind == Move::Kind::Place; });
}

}  // namespace

std::optional<finder::Play> bestPlay(const finder::Lexicon& lexicon, const finder::Board& board,
                                     const finder::Rack& rack,
                                     const finder::PlayValuation& valuation) {
    std::vector<finder::Play> plays = finder::findPlays(lexicon, board, rack, 1, &valuation);
    if (plays.empty()) {
        return std::nullopt;
    }
    return std::move(plays.front());
}

Move EquityPlayer::choose(const Game& game, const finder::Lexicon& lexicon) {
    const finder::Rack& rack = game.rack(game.toMove());
    const Equity equity(leaves_, game.board(), rack);
    const std::optional<finder::Play> best = bestPlay(lexicon, game.board(), rack, equity);
    // The bag as the game counts it, which is what the player sees too.
    const auto exchange = game.canExchange() && !stalled(game)
                              ? bestExchange(leaves_, rack, game.bagSize())
                              : std::nullopt;
    // Passing keeps the whole rack: an exchange must beat that too.
    const double keepAll = leaves_.value(Leave::of(rack));
    if (exchange && exchange->equity > keepAll &&
        (!best || exchange->equity > equity.value(finder::FoundPlay::of(*best)))) {
        return Move::exchange(exchange->tiles);
    }
    if (best) {
        return Move::place(*best);
    }
    return Move::pass();
}

Move ScorePlayer::choose(const Game& game, const finder::Lexicon& lexicon) {
    const finder::Rack& rack = game.rack(game.toMove());
    if (auto play = bestPlay(lexicon, game.board(), rack, Points())) {
        return Move::place(std::move(*play));
    }
    if (game.canExchange() && !stalled(game)) {
        return Move::exchange(tilesOf(rack));
    }
    return Move::pass();
}

std::unique_ptr<Player> makePlayer(const std::string& name, const Leaves& leaves) {
    if (name == "equity") {
        return std::make_unique<EquityPlayer>(leaves);
    }
    if (name == "score") {
        return std::make_unique<ScorePlayer>();
    }
    return nullptr;
}

Game playGame(const finder::Lexicon& lexicon, std::uint64_t seed, Player& first, Player& second) {
    Game game(seed);
    Player* players[kPlayers] = {&first, &second};
    for (int turn = 0; turn < 1000 && !game.over(); ++turn) {
        const std::string error = game.apply(players[game.toMove()]->choose(game, lexicon));
        if (!error.empty()) {
            throw std::logic_error("self-play chose a move the game refuses: " + error);
        }
    }
    return game;
}

}  // namespace legewort::game
