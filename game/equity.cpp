/*
 * Computes a move's equity: its points plus a leave term for the tiles kept. unseenTiles is the
 * full set minus the board and the rack. bagFromUnseen treats a full rack's worth of those tiles
 * as the opponent's rack and the rest as the bag. Equity precomputes the leave term for every
 * sub-multiset of the rack that could be laid, so value is one table lookup. leaveTerm switches to
 * an endgame rule once the bag is empty. bestExchange tries every subset to keep.
 */
#include "game/equity.h"

#include <algorithm>
#include <limits>

namespace legewort::game {

// takeOut leaves a count already at zero alone, so a board or rack holding more of a kind than the
// set has cannot wrap the count.
Leave unseenTiles(const finder::Board& board, const finder::Rack& rack) {
    Leave unseen;
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        unseen.counts[tile] = static_cast<std::uint8_t>(tileCount(tile));
        unseen.size += tileCount(tile);
    }
    const auto takeOut = [&](Tile tile) {
        if (unseen.counts[tile] > 0) {
            unseen.remove(tile);
        }
    };
    for (int row = 0; row < finder::kBoardSize; ++row) {
        for (int column = 0; column < finder::kBoardSize; ++column) {
            const finder::Square& square = board.at({row, column});
            if (square.occupied) {
                takeOut(square.blank ? kBlank : square.letter);
            }
        }
    }
    for (const Tile tile : tilesOf(rack)) {
        takeOut(tile);
    }
    return unseen;
}

// With kRackSize + 3 unseen tiles, the bag holds 3; with fewer unseen tiles than kRackSize, it
// holds 0.
int bagFromUnseen(int unseen) {
    return std::max(0, unseen - finder::kRackSize);
}

Equity::Equity(const Leaves& leaves, const finder::Board& board, const finder::Rack& rack)
    : leaves_(leaves), rack_(Leave::of(rack)) {
    const Leave unseen = unseenTiles(board, rack);
    bag_ = bagFromUnseen(unseen.size);
    unseenValue_ = unseen.faceValue();
    // Every way to keep part of the rack, numbered by how many of each kind are laid (a digit
    // per kind on the rack): a play's leave term is then one lookup, and the most a play of so
    // many tiles can add is known before the search.
    int ways = 1;
    // Example: a rack with two of one letter, one of a later letter and a blank gives digits 1, 3
    // and 6, and 12 ways. Number 4 means one of the first letter and one of the second were laid.
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        if (rack_.counts[tile] > 0) {
            digit_[tile] = ways;
            ways *= rack_.counts[tile] + 1;
        }
    }
    // The entries start at minus infinity so std::max can raise them; a count that cannot be laid
    // keeps that value.
    mostBeyond_.fill(-std::numeric_limits<double>::infinity());
    byLaid_.resize(static_cast<std::size_t>(ways));
    for (int number = 0; number < ways; ++number) {
        Leave kept = rack_;
        for (Tile tile = 0; tile < kTileKinds; ++tile) {
            if (rack_.counts[tile] > 0) {
                const int laid = number / digit_[tile] % (rack_.counts[tile] + 1);
                for (int i = 0; i < laid; ++i) {
                    kept.remove(tile);
                }
            }
        }
        const double term = leaveTerm(kept);
        byLaid_[static_cast<std::size_t>(number)] = term;
        const auto laid = static_cast<std::size_t>(rack_.size - kept.size);
        mostBeyond_[laid] = std::max(mostBeyond_[laid], term);
    }
}

double Equity::mostBeyondPoints(int laid) const {
    // A count outside 0 to kRackSize returns plus infinity, a bound that never excludes a play.
    if (laid < 0 || laid > finder::kRackSize) {
        return std::numeric_limits<double>::infinity();
    }
    return mostBeyond_[static_cast<std::size_t>(laid)];
}

Leave Equity::kept(const finder::FoundPlay& play) const {
    Leave kept = rack_;
    for (std::size_t i = 0; i < play.count; ++i) {
        kept.remove(play.tiles[i].blank ? kBlank : play.tiles[i].letter);
    }
    return kept;
}

double Equity::leaveTerm(const Leave& kept) const {
    // While the bag has tiles, the learned leave value counts. With an empty bag, going out gains
    // twice the face value of the opponent's unseen tiles; otherwise the player loses twice the
    // face value kept, plus kNotOutPenalty.
    if (bag_ > 0) {
        return leaves_.value(kept);
    }
    if (kept.size == 0) {
        return 2.0 * unseenValue_;
    }
    return -2.0 * kept.faceValue() - kNotOutPenalty;
}

double Equity::value(const finder::FoundPlay& play) const {
    std::array<std::uint8_t, kTileKinds> laid{};
    int number = 0;
    for (std::size_t i = 0; i < play.count; ++i) {
        const Tile tile = play.tiles[i].blank ? kBlank : play.tiles[i].letter;
        // Using more of a kind than the rack holds would carry into the next digit and index the
        // wrong entry, so this case takes the slow path.
        if (++laid[tile] > rack_.counts[tile]) {
            return play.score + leaveTerm(kept(play));  // not a play of this rack
        }
        number += digit_[tile];
    }
    return play.score + byLaid_[static_cast<std::size_t>(number)];
}

std::optional<Exchange> bestExchange(const Leaves& leaves, const finder::Rack& rack, int bag) {
    if (bag < kExchangeMinimum) {
        return std::nullopt;
    }
    const std::vector<Tile> tiles = tilesOf(rack);
    const auto n = static_cast<unsigned>(tiles.size());
    std::optional<Exchange> best;
    // Every subset kept, by bit mask; the same multiset comes up more than once when tiles repeat.
    for (unsigned mask = 0; mask + 1 < (1u << n); ++mask) {
        Leave kept;
        std::vector<Tile> out;
        for (unsigned i = 0; i < n; ++i) {
            if ((mask & (1u << i)) != 0) {
                kept.add(tiles[i]);
            } else {
                out.push_back(tiles[i]);
            }
        }
        const double value = leaves.value(kept);
        // Among equal values, fewer tiles out wins; otherwise the first mask found stays.
        if (!best || value > best->equity ||
            (value == best->equity && out.size() < best->tiles.size())) {
            best = Exchange{std::move(out), kept, value};
        }
    }
    return best;
}

}  // namespace legewort::game
