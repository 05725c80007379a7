#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/rack.h"
#include "game/bag.h"

namespace legewort::game {

// The tiles a player keeps after a move, counted by kind (29 letters, then the blank).
struct Leave {
    std::array<std::uint8_t, kTileKinds> counts{};
    int size = 0;

    static Leave of(const finder::Rack& rack);
    void add(Tile tile) {
        ++counts[tile];
        ++size;
    }
    void remove(Tile tile) {
        --counts[tile];
        --size;
    }
    int faceValue() const;
    // As a rack is written: letters in order, then `?` per blank.
    std::string text() const;
};

// What keeping these tiles is worth in points over the next turns, for 0 to 7 tiles, blanks
// included. The empty leave is worth 0.
class Leaves {
public:
    virtual ~Leaves() = default;
    virtual double value(const Leave& kept) const = 0;
};

// Every leave worth 0: equity is then points alone.
class ZeroLeaves : public Leaves {
public:
    double value(const Leave&) const override { return 0; }
};

// A leave valued by a few features, each with a weight: each kind of tile held at all, each
// further copy of it (duplicates), and the vowel/consonant balance (vowels A E I O U Ä Ö Ü,
// blanks apart), and each pair of two kinds kept together. 30 + 30 + 36 + 435 weights instead
// of a table of every leave: trained in minutes on a few thousand games, where a full table of
// the 1.4 million leaves of one to six tiles needs millions of games before its rare entries mean
// anything.
class FeatureLeaves : public Leaves {
public:
    static constexpr int kTileFeature = 0;
    static constexpr int kDuplicateFeature = kTileKinds;
    static constexpr int kBalanceFeature = 2 * kTileKinds;
    static constexpr int kBalanceSide = finder::kRackSize + 1;
    // Pairs of two different kinds held together (a < b at a * kTileKinds + b); zero unless
    // trained with them.
    static constexpr int kPairFeature = kBalanceFeature + kBalanceSide * kBalanceSide;
    static constexpr int kFeatureCount = kPairFeature + kTileKinds * kTileKinds;

    FeatureLeaves() : weights_(kFeatureCount, 0.0) {}

    double value(const Leave& kept) const override;

    // The features of a leave with their amounts (for training: value = sum weight * amount).
    struct Feature {
        int index;
        double amount;
    };
    static void features(const Leave& kept, std::vector<Feature>& out, bool pairs = false);

    const std::vector<double>& weights() const { return weights_; }
    void setWeights(std::vector<double> weights);

    // The table as text (UTF-8, LF): a comment, `list-hash HEX`, then one weight per line
    // (`tile A 1.25`, `duplicate E -3.5`, `balance 2 3 0.75`, `pair C H 4.5` where not zero;
    // `?` the blank).
    std::string text(std::string_view listHash, std::string_view comment) const;
    struct Parsed;
    static Parsed parse(std::string_view text);

private:
    std::vector<double> weights_;
    bool hasPairs_ = false;  // pair weights are looked at only when some are set
};

struct FeatureLeaves::Parsed {
    std::optional<FeatureLeaves> leaves;
    std::string listHash;
    std::string error;
};

bool isVowel(Tile tile);

// The leave values trained on the default list and built into the program.
const FeatureLeaves& trainedLeaves();
// The hash of the list they were trained on.
std::string trainedLeavesListHash();

}  // namespace legewort::game
