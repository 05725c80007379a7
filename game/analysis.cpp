/*
 * Values each recorded move of the chosen players against the best move in the same position.
 * analyseGame walks the moves made so far, skipping End moves and players not chosen. A move whose
 * rack, or whose exchanged tiles, the record lacks gets a reason and no value. Every other move
 * goes to value, which builds an Equity from leaves, board and rack and compares the move with the
 * pass, the best play and the best exchange. Finally, the up to three valued moves with a positive
 * loss are picked, largest loss first.
 */
#include "game/analysis.h"

#include <algorithm>

#include "game/equity.h"
#include "game/self_play.h"

namespace legewort::game {

namespace {

std::string tilesText(const std::vector<Tile>& tiles) {
    std::string text;
    for (const Tile tile : tiles) {
        // A blank shows as "?"; a letter shows as its UTF-8 text.
        text += tile == kBlank ? "?" : finder::utf8OfLetter(tile);
    }
    return text;
}

// The caller passes only moves whose rack is known, so the dereference of move.rack holds.
void value(MoveCost& cost, const TableMove& move, const finder::Board& board,
           const finder::Lexicon& lexicon, const Leaves& leaves) {
    const finder::Rack& rack = *move.rack;
    const Equity equity(leaves, board, rack);
    switch (move.kind) {
        case TableMove::Kind::Place:
            cost.equity = equity.value(finder::FoundPlay::of(move.play));
            break;
        case TableMove::Kind::Exchange: {
            // An exchange scores no points: its equity is the learned value of the tiles kept, as
            // bestExchange values its candidates.
            Leave kept = Leave::of(rack);
            for (const Tile tile : move.exchanged) {
                kept.remove(tile);
            }
            cost.equity = leaves.value(kept);
            break;
        }
        // Any other kind, such as a pass, keeps the whole rack and scores only its leave term.
        default:
            cost.equity = equity.leaveTerm(Leave::of(rack));
            break;
    }
    // The pass first: a play or exchange must beat it.
    cost.best = "Passen";
    cost.bestEquity = equity.leaveTerm(Leave::of(rack));
    if (const auto play = bestPlay(lexicon, board, rack, equity)) {
        const double playEquity = equity.value(finder::FoundPlay::of(*play));
        // The comparison is strict, so a play that only ties the pass leaves "Passen" as best.
        if (playEquity > cost.bestEquity) {
            cost.bestEquity = playEquity;
            TableMove best;
            best.kind = TableMove::Kind::Place;
            best.play = *play;
            cost.best = moveText(best, board);
        }
    }
    // bestExchange gives nothing while the bag, counted from the unseen tiles, holds fewer than
    // kExchangeMinimum.
    if (const auto exchange = bestExchange(leaves, rack, equity.bag())) {
        if (exchange->equity > cost.bestEquity) {
            cost.bestEquity = exchange->equity;
            cost.best = "Tausch " + tilesText(exchange->tiles);
        }
    }
    // The move made may be better than any found, when it used a word the list lacks.
    cost.loss = std::max(0.0, cost.bestEquity - cost.equity);
}

}  // namespace

GameCost analyseGame(const TableGame& game, const finder::Lexicon& lexicon, const Leaves& leaves,
                     std::array<bool, kPlayers> players) {
    GameCost result;
    for (int i = 0; i < game.position(); ++i) {
        const TableMove& move = game.moves()[static_cast<std::size_t>(i)];
        if (move.kind == TableMove::Kind::End || !players[static_cast<std::size_t>(move.player)]) {
            continue;
        }
        MoveCost cost;
        cost.move = i;
        cost.player = move.player;
        cost.played = moveText(move, game.boardAt(i));
        // An unknown rack is checked first, so an exchange with no rack reports the rack as the
        // reason.
        if (!move.rack) {
            cost.skipped = "Bänkchen unbekannt";
        } else if (move.kind == TableMove::Kind::Exchange && move.exchanged.empty()) {
            cost.skipped = "getauschte Steine unbekannt";
        } else {
            value(cost, move, game.boardAt(i), lexicon, leaves);
            // Only valued moves add to a player's total; skipped moves stay in moves with loss 0.
            result.lost[static_cast<std::size_t>(move.player)] += cost.loss;
        }
        result.moves.push_back(std::move(cost));
    }
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(result.moves.size()); ++i) {
        if (result.moves[static_cast<std::size_t>(i)].skipped.empty() &&
            result.moves[static_cast<std::size_t>(i)].loss > 0) {
            order.push_back(i);
        }
    }
    // The stable sort keeps earlier moves first among equal losses: losses 5, 8, 5 at indexes 0,
    // 1, 2 give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return result.moves[static_cast<std::size_t>(a)].loss >
               result.moves[static_cast<std::size_t>(b)].loss;
    });
    order.resize(std::min<std::size_t>(order.size(), 3));
    result.worst = std::move(order);
    return result;
}

}  // namespace legewort::game
