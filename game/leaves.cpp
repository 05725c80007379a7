/*
 * Stores a leave as counts per tile kind and values it as a sum of feature weights: a weight for
 * each kind held, one per extra copy, one for the vowel/consonant split and, when any is set, one
 * for each pair of kinds held. features() lists the same indices that value() adds up, so weights
 * trained on features() are read back through value(). text() and parse() carry the weights as
 * lines keyed by tile names, which tileName() and tileOfName() map both ways. parse() ends by
 * calling setWeights(), so hasPairs_ matches the weights it read.
 */
#include "game/leaves.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace legewort::game {

namespace {

// The blank is written `?` and every other kind as its UTF-8 letter; tileOfName() and the weight
// file rely on these names.
std::string tileName(Tile tile) {
    return tile == kBlank ? "?" : finder::utf8OfLetter(tile);
}

// Inverts tileName() by trying each kind in turn; a name that matches none gives nullopt, which
// parse() reports as unreadable.
std::optional<Tile> tileOfName(std::string_view name) {
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        if (tileName(tile) == name) {
            return tile;
        }
    }
    return std::nullopt;
}

}  // namespace

bool isVowel(Tile tile) {
    // A E I O U Ä Ö Ü
    return tile == 0 || tile == 4 || tile == 8 || tile == 14 || tile == 20 || tile == 26 ||
           tile == 27 || tile == 28;
}

Leave Leave::of(const finder::Rack& rack) {
    Leave leave;
    for (const Tile tile : tilesOf(rack)) {
        leave.add(tile);
    }
    return leave;
}

// Each kind's count times its points, summed; two copies of a 3-point kind add 6.
int Leave::faceValue() const {
    int value = 0;
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        value += counts[tile] * tilePoints(tile);
    }
    return value;
}

std::string Leave::text() const {
    std::string text;
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        for (int i = 0; i < counts[tile]; ++i) {
            text += tileName(tile);
        }
    }
    return text;
}

// Mirrors value(): one entry per kind held with amount 1, a duplicate entry with amount count - 1
// only when more than one copy is held, then one balance entry. An empty leave yields no entries
// at all, which matches value() returning 0. Pairs are listed only when asked for.
void FeatureLeaves::features(const Leave& kept, std::vector<Feature>& out, bool pairs) {
    out.clear();
    if (kept.size == 0) {
        return;
    }
    int vowels = 0;
    int consonants = 0;
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        const int count = kept.counts[tile];
        if (count == 0) {
            continue;
        }
        out.push_back({kTileFeature + tile, 1.0});
        if (count > 1) {
            out.push_back({kDuplicateFeature + tile, static_cast<double>(count - 1)});
        }
        // Blanks count toward neither side of the balance, so two blanks and an E give the balance
        // of one vowel and no consonant.
        if (tile != kBlank) {
            (isVowel(tile) ? vowels : consonants) += count;
        }
    }
    // With kBalanceSide 8, two vowels and three consonants land at offset 2 * 8 + 3 = 19. For a
    // leave of up to seven tiles, vowels + consonants stays below kBalanceSide, inside the entries
    // that text() writes.
    out.push_back({kBalanceFeature + vowels * kBalanceSide + consonants, 1.0});
    if (pairs) {
        for (Tile a = 0; a < kTileKinds; ++a) {
            // The inner loop runs only when kind a is held, so each pair of held kinds a < b is
            // listed once, at kPairFeature + a * kTileKinds + b; kinds 2 and 5 give kPairFeature +
            // 65.
            for (Tile b = a + 1; a < kTileKinds && kept.counts[a] > 0 && b < kTileKinds; ++b) {
                if (kept.counts[b] > 0) {
                    out.push_back({kPairFeature + a * kTileKinds + b, 1.0});
                }
            }
        }
    }
}

// Adds up the weights of the features that features() would list, with each duplicate weight
// scaled by count - 1, without building the list.
double FeatureLeaves::value(const Leave& kept) const {
    if (kept.size == 0) {
        return 0;
    }
    double sum = 0;
    int vowels = 0;
    int consonants = 0;
    // The kinds held, at most seven: the pairs are taken among them only.
    std::array<Tile, finder::kRackSize> held{};
    std::size_t kinds = 0;
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        const int count = kept.counts[tile];
        if (count == 0) {
            continue;
        }
        if (kinds < held.size()) {
            held[kinds++] = tile;
        }
        sum += weights_[static_cast<std::size_t>(kTileFeature + tile)];
        // For a single copy, count - 1 is 0, so the duplicate weight drops out.
        sum += (count - 1) * weights_[static_cast<std::size_t>(kDuplicateFeature + tile)];
        if (tile != kBlank) {
            (isVowel(tile) ? vowels : consonants) += count;
        }
    }
    sum += weights_[static_cast<std::size_t>(kBalanceFeature + vowels * kBalanceSide + consonants)];
    // Skipped when setWeights() found every pair weight zero, since the pairs would add nothing.
    if (hasPairs_) {
        for (std::size_t i = 0; i < kinds; ++i) {
            for (std::size_t j = i + 1; j < kinds; ++j) {
                sum += weights_[static_cast<std::size_t>(kPairFeature + held[i] * kTileKinds +
                                                         held[j])];
            }
        }
    }
    return sum;
}

// Pads or cuts the vector to kFeatureCount, filling with zeros, so a short vector leaves the
// missing features at 0. It then records whether any pair weight is non-zero.
void FeatureLeaves::setWeights(std::vector<double> weights) {
    weights_ = std::move(weights);
    weights_.resize(kFeatureCount, 0.0);
    hasPairs_ = std::any_of(weights_.begin() + kPairFeature, weights_.end(),
                            [](double w) { return w != 0.0; });
}

// Each line of the comment becomes a `# ` line, which parse() skips. Tile, duplicate and balance
// weights are written even when zero; a pair line is left out when its weight prints as zero, and
// parse() then leaves that weight at 0.
std::string FeatureLeaves::text(std::string_view listHash, std::string_view comment) const {
    std::string text;
    std::istringstream lines{std::string(comment)};
    for (std::string line; std::getline(lines, line);) {
        text += "# " + line + "\n";
    }
    text += "list-hash " + std::string(listHash) + "\n";
    char number[32];
    const auto weight = [&](int index) {
        std::snprintf(number, sizeof number, "%.3f", weights_[static_cast<std::size_t>(index)]);
        return std::string(number);
    };
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        text += "tile " + tileName(tile) + " " + weight(kTileFeature + tile) + "\n";
    }
    for (Tile tile = 0; tile < kTileKinds; ++tile) {
        text += "duplicate " + tileName(tile) + " " + weight(kDuplicateFeature + tile) + "\n";
    }
    // Only splits with v + c below kBalanceSide are written, which are the only ones a leave can
    // reach.
    for (int v = 0; v < kBalanceSide; ++v) {
        for (int c = 0; v + c < kBalanceSide; ++c) {
            text += "balance " + std::to_string(v) + " " + std::to_string(c) + " " +
                    weight(kBalanceFeature + v * kBalanceSide + c) + "\n";
        }
    }
    for (Tile a = 0; a < kTileKinds; ++a) {
        for (Tile b = a + 1; b < kTileKinds; ++b) {
            const std::string w = weight(kPairFeature + a * kTileKinds + b);
            // Comparing the printed text also drops weights that round to zero at three decimals,
            // such as 0.0004, of either sign.
            if (w != "0.000" && w != "-0.000") {
                text += "pair " + tileName(a) + " " + tileName(b) + " " + w + "\n";
            }
        }
    }
    return text;
}

// Starts from all-zero weights and sets one per line, so a feature absent from the text stays 0
// and a later line for the same feature wins. The first line with an unknown kind, a bad name, a
// pair not in a < b order, an out-of-range balance or no number returns an error naming that
// 1-based line, with no leaves. Fields after the weight are ignored.
FeatureLeaves::Parsed FeatureLeaves::parse(std::string_view text) {
    FeatureLeaves leaves;
    Parsed parsed;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        int index = -1;
        if (kind == "list-hash") {
            // `list-hash` takes no weight; its value is only handed back in parsed.listHash.
            fields >> parsed.listHash;
            continue;
        }
        if (kind == "tile" || kind == "duplicate") {
            std::string name;
            fields >> name;
            const auto tile = tileOfName(name);
            if (tile) {
                index = (kind == "tile" ? kTileFeature : kDuplicateFeature) + *tile;
            }
        } else if (kind == "pair") {
            std::string first;
            std::string second;
            fields >> first >> second;
            const auto a = tileOfName(first);
            const auto b = tileOfName(second);
            if (a && b && *a < *b) {
                index = kPairFeature + *a * kTileKinds + *b;
            }
        } else if (kind == "balance") {
            int v = -1;
            int c = -1;
            fields >> v >> c;
            if (v >= 0 && c >= 0 && v + c < kBalanceSide) {
                index = kBalanceFeature + v * kBalanceSide + c;
            }
        }
        double weight = 0;
        if (index < 0 || !(fields >> weight)) {
            parsed.error = "Zeile " + std::to_string(number) + ": unlesbar";
            return parsed;
        }
        leaves.weights_[static_cast<std::size_t>(index)] = weight;
    }
    // Routed through setWeights() so that hasPairs_ reflects the pair weights just read.
    leaves.setWeights(std::move(leaves.weights_));
    parsed.leaves = std::move(leaves);
    return parsed;
}

}  // namespace legewort::game
