// legewort-train-leaves: trains the leave values by self-play on a Data folder's list. Run by
// data/leave_recipe.sh; never by the build or the tests.
//
// legewort-train-leaves DATA OUT --generations G --games N --seed S --list-hash H
//
// Each generation plays N games of the equity player against itself with the current values
// (all zero at first), seeded S + generation * N + game. Every turn that keeps tiles while the
// bag still holds some gives one sample: the features of the kept tiles, and as target what
// followed from them, the points of the same player's next move plus the value (current
// weights) of the tiles that move keeps in turn. A ridge regression of the targets on the
// features and an intercept (the outcome after keeping nothing) gives the next generation's
// weights, each then measured against the empty leave. After each
// generation the weights are written to OUT.gen-K and a line to standard output (the log).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "finder/word_index.h"
#include "game/equity.h"
#include "game/leaves.h"
#include "game/self_play.h"
#include "wordlist/data_location.h"

using namespace legewort;
using namespace legewort::game;

namespace {

struct Sample {
    std::vector<FeatureLeaves::Feature> features;
    double target = 0;
};

// Solves (A + lambda I) x = b by Gaussian elimination with partial pivoting; A symmetric.
std::vector<double> solveRidge(std::vector<std::vector<double>> a, std::vector<double> b,
                               double lambda) {
    const std::size_t n = b.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {  // the last weight, the intercept, is not shrunk
        a[i][i] += lambda;
    }
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) {
                pivot = r;
            }
        }
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c < n; ++c) {
                a[r][c] -= f * a[col][c];
            }
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n, 0);
    for (std::size_t i = n; i-- > 0;) {
        double sum = b[i];
        for (std::size_t c = i + 1; c < n; ++c) {
            sum -= a[i][c] * x[c];
        }
        x[i] = sum / a[i][i];
    }
    return x;
}

// The samples of one game: per player, each turn's kept tiles against what the next turn made.
void collect(const Game& game, const FeatureLeaves& leaves, bool pairs,
             std::vector<Sample>& samples) {
    const auto& history = game.history();
    // Replay the board to know the kept tiles and the bag after each turn.
    finder::Board board;
    struct Kept {
        Leave leave;
        bool counts = false;  // the bag still held tiles: the leave mattered
    };
    std::vector<Kept> kept(history.size());
    int bag = kTilesInSet - 2 * finder::kRackSize;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const Turn& turn = history[i];
        Leave leave = Leave::of(turn.rack);
        for (const finder::LaidTile& tile : turn.move.play.tiles) {
            leave.remove(tile.blank ? kBlank : tile.letter);
        }
        for (const Tile tile : turn.move.exchanged) {
            leave.remove(tile);
        }
        const int laid = static_cast<int>(turn.move.play.tiles.size());
        kept[i] = {leave, bag - laid > 0 && turn.move.kind != Move::Kind::Pass};
        bag = std::max(0, bag - laid);
    }
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (!kept[i].counts) {
            continue;
        }
        // The same player's next turn.
        const std::size_t next = i + kPlayers;
        if (next >= history.size()) {
            continue;
        }
        Sample sample;
        FeatureLeaves::features(kept[i].leave, sample.features, pairs);
        sample.target =
            history[next].move.score() + (kept[next].counts ? leaves.value(kept[next].leave) : 0.0);
        samples.push_back(std::move(sample));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "legewort-train-leaves DATA OUT [--generations G] [--games N] [--seed S] "
                     "[--list-hash H] [--ridge L] [--pairs]\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::string out = argv[2];
    int generations = 6;
    int games = 500;
    std::uint64_t seed = 1;
    std::string listHash = "unknown";
    double ridge = 50;
    bool pairs = false;
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--pairs") {
            pairs = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << option << " needs a value\n";
            return 2;
        }
        const std::string value = argv[i + 1];
        if (option == "--generations") {
            generations = std::stoi(value);
        } else if (option == "--games") {
            games = std::stoi(value);
        } else if (option == "--seed") {
            seed = std::stoull(value);
        } else if (option == "--list-hash") {
            listHash = value;
        } else if (option == "--ridge") {
            ridge = std::stod(value);
        } else {
            std::cerr << "unknown option " << option << "\n";
            return 2;
        }
    }
    const auto dataDir = DataLocation::folder(data).locate();
    if (!dataDir) {
        std::cerr << "no Data folder at " << data << "\n";
        return 3;
    }
    const finder::IndexLoad index = finder::loadIndex(*dataDir, {});
    if (index.status != finder::IndexStatus::Ok) {
        std::cerr << "cannot read the list\n";
        return 3;
    }
    const auto started = std::chrono::steady_clock::now();
    FeatureLeaves leaves;
    for (int generation = 0; generation < generations; ++generation) {
        std::vector<Sample> samples;
        EquityPlayer first(leaves);
        EquityPlayer second(leaves);
        double spread = 0;
        for (int g = 0; g < games; ++g) {
            const std::uint64_t gameSeed =
                seed + static_cast<std::uint64_t>(generation) * static_cast<std::uint64_t>(games) +
                static_cast<std::uint64_t>(g);
            const Game game = playGame(*index.lexicon, gameSeed, first, second);
            spread += game.score(0) - game.score(1);
            collect(game, leaves, pairs, samples);
        }
        double mean = 0;
        for (const Sample& s : samples) {
            mean += s.target;
        }
        mean /= static_cast<double>(std::max<std::size_t>(1, samples.size()));
        // One more weight, always 1 and not shrunk: the outcome after keeping nothing, so that
        // the leave weights measure against the empty leave, which is worth 0 by definition.
        const auto n = static_cast<std::size_t>(FeatureLeaves::kFeatureCount) + 1;
        const std::size_t intercept = n - 1;
        std::vector<std::vector<double>> a(n, std::vector<double>(n, 0));
        std::vector<double> b(n, 0);
        for (const Sample& s : samples) {
            for (const auto& f : s.features) {
                for (const auto& g : s.features) {
                    a[static_cast<std::size_t>(f.index)][static_cast<std::size_t>(g.index)] +=
                        f.amount * g.amount;
                }
                b[static_cast<std::size_t>(f.index)] += f.amount * (s.target - mean);
                a[static_cast<std::size_t>(f.index)][intercept] += f.amount;
                a[intercept][static_cast<std::size_t>(f.index)] += f.amount;
            }
            a[intercept][intercept] += 1;
            b[intercept] += s.target - mean;
        }
        std::vector<double> solved = solveRidge(a, b, ridge);
        const double emptyOutcome = mean + solved[intercept];
        solved.pop_back();
        leaves.setWeights(solved);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char line[256];
        Leave blank;
        blank.add(kBlank);
        std::snprintf(line, sizeof line,
                      "generation %d: %d games, %zu samples, mean target %.2f, after an empty "
                      "leave %.2f, first seat's mean spread %.1f, blank %.2f, %.0f s\n",
                      generation, games, samples.size(), mean, emptyOutcome, spread / games,
                      leaves.value(blank), seconds);
        std::cout << line << std::flush;
        const std::string comment =
            "Leave values trained by self-play (data/leave_recipe.sh): generation " +
            std::to_string(generation) + " of " + std::to_string(generations) + ", " +
            std::to_string(games) + " games each, seed " + std::to_string(seed) + ", ridge " +
            std::to_string(ridge);
        std::ofstream(out + ".gen-" + std::to_string(generation)) << leaves.text(listHash, comment);
        std::ofstream(out) << leaves.text(listHash, comment);
    }
    return 0;
}
