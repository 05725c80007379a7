/*
 * Plays a two-player game. apply checks a move against a copy of the mover's rack and against the
 * board, then commits it, refills the rack from the bag and records the turn with the rack held
 * before the move. The game ends when a placement empties the rack with the bag empty, or after
 * four passes in a row; settleEnd then settles the leftover racks. setRack lets a replayed record
 * replace the racks drawn from the seeded bag, while the bag keeps the tiles this player cannot
 * see. known_ holds what the record has shown of each rack.
 */
#include "game/game.h"

#include <algorithm>

#include "finder/move_generator.h"

namespace legewort::game {

using finder::Rack;

namespace {

// True when part fits inside rack, letter by letter and in blanks.
bool contains(const Rack& rack, const Rack& part) {
    for (finder::Letter letter = 0; letter < finder::kLetterCount; ++letter) {
        if (part.count(letter) > rack.count(letter)) {
            return false;
        }
    }
    return part.blanks() <= rack.blanks();
}

std::string tileText(Tile tile) {
    return tile == kBlank ? "?" : finder::utf8OfLetter(tile);
}

}  // namespace

Game::Game(std::uint64_t seed) : bag_(seed) {
    for (int player = 0; player < kPlayers; ++player) {
        refill(player);
    }
}

Game::Game(std::uint64_t seed, std::vector<Tile> bag) : bag_(seed, std::move(bag)) {
    for (int player = 0; player < kPlayers; ++player) {
        refill(player);
    }
}

// Draws only what the rack lacks of kRackSize, so a full rack draws nothing.
void Game::refill(int player) {
    Rack& rack = racks_[static_cast<std::size_t>(player)];
    for (const Tile tile : bag_.draw(finder::kRackSize - rack.size())) {
        addTile(rack, tile);
    }
}

std::string Game::apply(Move move) {
    if (over_) {
        return "das Spiel ist schon zu Ende";
    }
    const auto self = static_cast<std::size_t>(toMove_);
    // All checks work on this copy, so a refused move changes nothing; the rack is committed only
    // after the switch.
    Rack after = racks_[self];
    switch (move.kind) {
        case Move::Kind::Place: {
            if (move.play.tiles.empty()) {
                return "der Zug legt keinen Stein";
            }
            for (const finder::LaidTile& tile : move.play.tiles) {
                if (!finder::Board::inside(tile.position) || board_.at(tile.position).occupied) {
                    return "ein Stein liegt auf einem besetzten Feld oder neben dem Brett";
                }
                // A blank leaves the rack as kBlank, whatever letter it is laid as.
                if (!removeTile(after, tile.blank ? kBlank : tile.letter)) {
                    return "„" + tileText(tile.blank ? kBlank : tile.letter) +
                           "“ ist nicht auf dem Bänkchen";
                }
            }
            // Scored on the board before the tiles land; only then does the board take them.
            move.play.score = finder::scorePlay(board_, move.play);
            board_ = finder::afterPlay(board_, move.play);
            passes_ = 0;
            break;
        }
        case Move::Kind::Exchange: {
            if (!canExchange()) {
                return "tauschen geht nur, solange mindestens sieben Steine im Beutel sind";
            }
            if (move.exchanged.empty()) {
                return "der Tausch nennt keinen Stein";
            }
            for (const Tile tile : move.exchanged) {
                // Codes above kBlank are not tiles; std::min makes the message show "?" for them.
                if (tile > kBlank || !removeTile(after, tile)) {
                    return "„" + tileText(std::min(tile, kBlank)) + "“ ist nicht auf dem Bänkchen";
                }
            }
            passes_ = 0;
            break;
        }
        case Move::Kind::Pass:
            ++passes_;
            break;
    }
    racks_[self] = after;
    // known_ is the rest of the rack before the refill: the tiles a record has shown, which
    // setRack requires later.
    known_[self] = after;
    scores_[self] += move.score();
    // Drawing before putting back keeps the player from drawing the tiles just exchanged.
    if (move.kind == Move::Kind::Exchange) {
        refill(toMove_);
        bag_.putBack(move.exchanged);
    } else {
        refill(toMove_);
    }
    // Stored with an empty rack first because move is moved in; the rack before the move is set
    // from the stored copy below.
    history_.push_back({toMove_, Rack(), std::move(move), scores_[self]});
    // The rack before the move: what is left plus what was laid or put back.
    Rack before = after;
    const Move& done = history_.back().move;
    for (const finder::LaidTile& tile : done.play.tiles) {
        addTile(before, tile.blank ? kBlank : tile.letter);
    }
    for (const Tile tile : done.exchanged) {
        addTile(before, tile);
    }
    history_.back().rack = before;

    // finish runs before toMove_ advances, so with nobody out the settlement starts with the
    // player after the mover: player 1's fourth pass in a row starts it with player 0.
    if (done.kind == Move::Kind::Place && racks_[self].size() == 0 && bag_.size() == 0) {
        wentOut_ = toMove_;
        finish();
    } else if (passes_ >= kPassesToEnd) {
        finish();
    }
    toMove_ = (toMove_ + 1) % kPlayers;
    return {};
}

void Game::finish() {
    over_ = true;
    adjustments_ = settleEnd(wentOut_, racks_, scores_, (toMove_ + 1) % kPlayers);
}

// The player who went out gains the value of all other racks, pooled into one rack; then every
// other player, in seat order from first, loses their own rack's value. Example: player 0 goes out
// while player 1 holds tiles worth 7, giving +7 for player 0, then -7 for player 1.
std::vector<EndAdjustment> settleEnd(std::optional<int> wentOut,
                                     const std::array<Rack, kPlayers>& left,
                                     std::array<int, kPlayers>& scores, int first) {
    std::vector<EndAdjustment> adjustments;
    if (wentOut) {
        first = *wentOut;
        Rack others;
        int gain = 0;
        for (int player = 0; player < kPlayers; ++player) {
            if (player != *wentOut) {
                for (const Tile tile : tilesOf(left[static_cast<std::size_t>(player)])) {
                    addTile(others, tile);
                }
                gain += left[static_cast<std::size_t>(player)].faceValue();
            }
        }
        scores[static_cast<std::size_t>(first)] += gain;
        adjustments.push_back({first, others, gain, scores[static_cast<std::size_t>(first)]});
    }
    for (int i = 0; i < kPlayers; ++i) {
        const int player = (first + i) % kPlayers;
        if (wentOut && player == *wentOut) {
            continue;
        }
        const auto seat = static_cast<std::size_t>(player);
        const int loss = left[seat].faceValue();
        scores[seat] -= loss;
        adjustments.push_back({player, left[seat], -loss, scores[seat]});
    }
    return adjustments;
}

std::string Game::setRack(int player, const Rack& rack) {
    const auto self = static_cast<std::size_t>(player);
    const auto other = static_cast<std::size_t>((player + 1) % kPlayers);
    // The new rack must hold the tiles shown as left after this player's last move.
    if (!contains(rack, known_[self])) {
        return "das Bänkchen " + rack.text() + " hält nicht die Steine " + known_[self].text() +
               ", die nach dem letzten Zug blieben";
    }
    // Everything unseen by this player goes back into the bag for a moment: the own rack and the
    // tiles the other player drew but the record has not shown yet.
    Bag& bag = bag_;
    // The own rack and the other player's unshown tiles go back, so the new rack is taken from
    // everything this player cannot see.
    bag.putBack(tilesOf(racks_[self]));
    Rack hidden = racks_[other];
    std::vector<Tile> hiddenTiles;
    for (const Tile tile : tilesOf(known_[other])) {
        removeTile(hidden, tile);
    }
    hiddenTiles = tilesOf(hidden);
    bag.putBack(hiddenTiles);
    std::vector<Tile> taken;
    std::string error;
    for (const Tile tile : tilesOf(rack)) {
        if (!bag.take(tile)) {
            error = "„" + tileText(tile) + "“ ist nicht mehr im Beutel";
            break;
        }
        taken.push_back(tile);
    }
    // A missing tile undoes each bag change in reverse order, so racks_ and the bag still match.
    if (!error.empty()) {
        bag.putBack(taken);
        for (const Tile tile : hiddenTiles) {
            bag.take(tile);
        }
        for (const Tile tile : tilesOf(racks_[self])) {
            bag.take(tile);
        }
        return error;
    }
    racks_[self] = rack;
    known_[self] = rack;
    // The other player's unshown tiles are drawn again from what is left.
    racks_[other] = known_[other];
    // The other player keeps its shown tiles and draws as many tiles as it had unshown, which may
    // differ from those it held before.
    for (const Tile tile : bag.draw(static_cast<int>(hiddenTiles.size()))) {
        addTile(racks_[other], tile);
    }
    return {};
}

// Tiles are compared as sorted lists of position, letter and blank flag, so neither their order
// nor the play's start and direction matter. Only plays of the same count are compared, and the
// first match ends the search.
bool isLegalPlacement(const finder::Lexicon& lexicon, const finder::Board& board, const Rack& rack,
                      const finder::Play& play) {
    class Match : public finder::PlayVisitor {
    public:
        explicit Match(const finder::LaidTiles& tiles) : tiles_(tiles.begin(), tiles.end()) {
            std::sort(tiles_.begin(), tiles_.end());
        }
        void visit(const finder::FoundPlay& found) override {
            if (found_ || found.count != tiles_.size()) {
                return;
            }
            std::vector<finder::LaidTile> tiles;
            for (std::size_t i = 0; i < found.count; ++i) {
                const auto& tile = found.tiles[i];
                tiles.push_back({{tile.row, tile.column}, tile.letter, tile.blank});
            }
            std::sort(tiles.begin(), tiles.end());
            found_ = tiles == tiles_;
        }
        bool found() const { return found_; }

    private:
        std::vector<finder::LaidTile> tiles_;
        bool found_ = false;
    };
    Match match(play.tiles);
    finder::visitPlays(lexicon, board, rack, match);
    return match.found();
}

}  // namespace legewort::game
