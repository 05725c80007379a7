#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "finder/rack.h"
#include "finder/tiles.h"

namespace legewort::game {

// A tile as the bag holds it: a letter, or a blank.
using Tile = std::uint8_t;
inline constexpr Tile kBlank = finder::kLetterCount;
inline constexpr int kTileKinds = finder::kLetterCount + 1;
inline constexpr int kTilesInSet = 102;
inline constexpr int kExchangeMinimum = 7;  // tiles the bag must hold for an exchange

// Points of a tile (a blank 0).
int tilePoints(Tile tile);
// How many of the tile the German set holds.
int tileCount(Tile tile);
// The tiles of a rack, letters in order, blanks last.
std::vector<Tile> tilesOf(const finder::Rack& rack);
void addTile(finder::Rack& rack, Tile tile);
bool removeTile(finder::Rack& rack, Tile tile);

// A small random generator of our own (SplitMix64), so that a seed draws the same tiles with any
// compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number in [0, bound), bound > 0.
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint64_t state_;
};

// The tiles not yet drawn. Draws are deterministic from the seed.
class Bag {
public:
    // The full German set: 102 tiles.
    explicit Bag(std::uint64_t seed);
    // A bag of the given tiles (smaller games in tests).
    Bag(std::uint64_t seed, std::vector<Tile> tiles) : tiles_(std::move(tiles)), random_(seed) {}

    int size() const { return static_cast<int>(tiles_.size()); }
    int count(Tile tile) const;

    // Up to n tiles, fewer when the bag runs out.
    std::vector<Tile> draw(int n);
    // Takes one given tile out (a game replayed from its record); false if the bag has none.
    bool take(Tile tile);
    void putBack(const std::vector<Tile>& tiles);

private:
    std::vector<Tile> tiles_;
    Random random_;
};

}  // namespace legewort::game
