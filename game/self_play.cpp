#include "game/self_play.h"

#include <algorithm>
#include <stdexcept>

namespace legewort::game {

namespace {

// Keeps the best play seen, by the valuation and the finder's one order.
class BestVisitor : public finder::PlayVisitor {
public:
    explicit BestVisitor(const finder::PlayValuation& valuation) : valuation_(valuation) {}

    void visit(const finder::FoundPlay& play) override {
        const double value = valuation_.value(play);
        if (!best_ || finder::comparePlays(value, play, value_, *best_) < 0) {
            best_ = play;
            value_ = value;
        }
    }
    const std::optional<finder::FoundPlay>& best() const { return best_; }
    double value() const { return value_; }

private:
    const finder::PlayValuation& valuation_;
    std::optional<finder::FoundPlay> best_;
    double value_ = 0;
};

class Points : public finder::PlayValuation {
public:
    double value(const finder::FoundPlay& play) const override { return play.score; }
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
    BestVisitor visitor(valuation);
    finder::visitPlays(lexicon, board, rack, visitor);
    if (!visitor.best()) {
        return std::nullopt;
    }
    return visitor.best()->toPlay();
}

Move EquityPlayer::choose(const Game& game, const finder::Lexicon& lexicon) {
    const finder::Rack& rack = game.rack(game.toMove());
    const Equity equity(leaves_, game.board(), rack);
    BestVisitor visitor(equity);
    finder::visitPlays(lexicon, game.board(), rack, visitor);
    // The bag as the game counts it, which is what the player sees too.
    const auto exchange = game.canExchange() && !stalled(game)
                              ? bestExchange(leaves_, rack, game.bagSize())
                              : std::nullopt;
    // Passing keeps the whole rack: an exchange must beat that too.
    const double keepAll = leaves_.value(Leave::of(rack));
    if (exchange && exchange->equity > keepAll &&
        (!visitor.best() || exchange->equity > visitor.value())) {
        return Move::exchange(exchange->tiles);
    }
    if (visitor.best()) {
        return Move::place(visitor.best()->toPlay());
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
