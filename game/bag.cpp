/*
 * Converts between bag tiles (a letter, or kBlank) and racks, and keeps the undrawn tiles in an
 * unordered vector. Bag draws with its own seeded generator, so the same seed and the same calls
 * give the same tiles. draw and take both remove a tile by moving the last tile into its slot, so
 * the vector's order changes but its contents stay right.
 */
#include "game/bag.h"

#include <algorithm>

namespace legewort::game {

int tilePoints(Tile tile) {
    return tile == kBlank ? 0 : finder::letterPoints(tile);
}

int tileCount(Tile tile) {
    return tile == kBlank ? finder::kBlankTiles : finder::tilesInSet(tile);
}

// Each letter is repeated as many times as the rack holds it, in ascending letter order; the
// blanks come last.
std::vector<Tile> tilesOf(const finder::Rack& rack) {
    std::vector<Tile> tiles;
    for (finder::Letter letter = 0; letter < finder::kLetterCount; ++letter) {
        tiles.insert(tiles.end(), static_cast<std::size_t>(rack.count(letter)), letter);
    }
    tiles.insert(tiles.end(), static_cast<std::size_t>(rack.blanks()), kBlank);
    return tiles;
}

void addTile(finder::Rack& rack, Tile tile) {
    tile == kBlank ? rack.addBlank() : rack.add(tile);
}

bool removeTile(finder::Rack& rack, Tile tile) {
    return tile == kBlank ? rack.removeBlank() : rack.remove(tile);
}

// Each call advances the state by a fixed step and mixes it, so the output depends only on the
// seed and the number of calls.
std::uint64_t Random::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The top 32 bits act as a fraction of 2^32: a value of 2^31 with bound 102 gives 51.
std::uint32_t Random::below(std::uint32_t bound) {
    // Lemire's multiply-shift; the tiny bias for bounds of at most 102 does not matter here.
    return static_cast<std::uint32_t>(((next() >> 32) * bound) >> 32);
}

// Tiles are laid in by kind; order does not matter, as draw picks by a random index.
Bag::Bag(std::uint64_t seed) : random_(seed) {
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        tiles_.insert(tiles_.end(), static_cast<std::size_t>(tileCount(tile)), tile);
    }
}

int Bag::count(Tile tile) const {
    return static_cast<int>(std::count(tiles_.begin(), tiles_.end(), tile));
}

std::vector<Tile> Bag::draw(int n) {
    std::vector<Tile> drawn;
    // Stops early once the bag is empty; n of zero or less returns nothing.
    while (n-- > 0 && !tiles_.empty()) {
        const std::size_t at = random_.below(static_cast<std::uint32_t>(tiles_.size()));
        drawn.push_back(tiles_[at]);
        // Moving the last tile into the drawn slot makes each removal constant time.
        tiles_[at] = tiles_.back();
        tiles_.pop_back();
    }
    return drawn;
}

bool Bag::take(Tile tile) {
    // Takes the first match and removes it the same way as draw.
    const auto at = std::find(tiles_.begin(), tiles_.end(), tile);
    if (at == tiles_.end()) {
        return false;
    }
    *at = tiles_.back();
    tiles_.pop_back();
    return true;
}

void Bag::putBack(const std::vector<Tile>& tiles) {
    // The tiles are appended unshuffled; any later draw still picks among all tiles at random.
    tiles_.insert(tiles_.end(), tiles.begin(), tiles.end());
}

}  // namespace legewort::game
