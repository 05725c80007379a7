// The game room on the default list: all plays of a rack with two blanks on a mid-game board
// against the best one only (by points and by equity), printed as ratios; then self-play of the
// equity player against the score player, seats alternating: games per second on one core, the
// share of the time spent outside move generation, the win rate and the mean spread with 95 %
// intervals.
//
// bench_game [DATA [GAMES]]: DATA defaults to the Data folder beside the program, GAMES to 200
// (the strength goal is measured over 10,000).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/mid_game_board.h"
#include "finder/move_generator.h"
#include "finder/word_index.h"
#include "game/equity.h"
#include "game/leaves.h"
#include "game/self_play.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;
using namespace legewort;
using namespace legewort::finder;

namespace {

// Built once in main and reached by the three timed benchmarks through the global pointer below,
// which main sets before any of them runs.
struct Fixture {
    Lexicon lexicon;
    Board board;
    Rack rack;
};

Fixture* fixture = nullptr;

void allPlays(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(findPlays(fixture->lexicon, fixture->board, fixture->rack).size());
    }
}

void bestPlayByScore(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            findPlays(fixture->lexicon, fixture->board, fixture->rack, 1).size());
    }
}

// The equity valuation is made inside the loop, so its cost for this board and rack is timed
// together with the search, as a player pays it on every turn.
void bestPlayByEquity(benchmark::State& state) {
    for (auto _ : state) {
        const game::Equity equity(game::trainedLeaves(), fixture->board, fixture->rack);
        benchmark::DoNotOptimize(
            game::bestPlay(fixture->lexicon, fixture->board, fixture->rack, equity).has_value());
    }
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Game g uses seed 1000 + g, and the seats alternate by parity: g = 0 puts the equity player first
// on seed 1000, g = 1 puts the score player first on seed 1001. Seat 0 is always whoever moved
// first, which is why the spread below is taken from the equity player's side.
void selfPlay(const Lexicon& lexicon, int games) {
    game::EquityPlayer equity(game::trainedLeaves());
    game::ScorePlayer score;
    int wins = 0;
    int draws = 0;
    double sum = 0;
    double sumSquares = 0;
    double total = 0;
    double generation = 0;
    long turns = 0;
    for (int g = 0; g < games; ++g) {
        const bool equityFirst = g % 2 == 0;
        const auto begin = std::chrono::steady_clock::now();
        const game::Game played =
            equityFirst
                ? game::playGame(lexicon, 1000 + static_cast<std::uint64_t>(g), equity, score)
                : game::playGame(lexicon, 1000 + static_cast<std::uint64_t>(g), score, equity);
        total += seconds(begin);
        const int spread = played.score(equityFirst ? 0 : 1) - played.score(equityFirst ? 1 : 0);
        // A loss adds to neither counter; a draw later counts half a win.
        spread > 0 ? ++wins : spread == 0 ? ++draws : 0;
        sum += spread;
        sumSquares += static_cast<double>(spread) * spread;
        // The same positions again, the search for the best play alone, as each player asks
        // for it: by equity (the valuation made for the position included) or by points.
        Board board;
        for (const game::Turn& turn : played.history()) {
            // Player 0 is the first seat, so a turn was the equity player's when its seat matches
            // equityFirst.
            const bool byEquity = (turn.player == 0) == equityFirst;
            const auto start = std::chrono::steady_clock::now();
            if (byEquity) {
                const game::Equity valuation(game::trainedLeaves(), board, turn.rack);
                benchmark::DoNotOptimize(findPlays(lexicon, board, turn.rack, 1, &valuation));
            } else {
                benchmark::DoNotOptimize(findPlays(lexicon, board, turn.rack, 1));
            }
            // These searches are timed apart from the games, after each one ends, and total holds
            // only the games' own time; the printed share is this repeated search time divided by
            // that.
            generation += seconds(start);
            if (turn.move.kind == game::Move::Kind::Place) {
                board = afterPlay(board, turn.move.play);
            }
            ++turns;
        }
    }
    const double n = games;
    // Draws count half. With 200 games, 110 wins and 10 draws, rate is 115 / 200 = 0.575 and the
    // half-width is 1.96 × √(0.575 × 0.425 / 200) ≈ 0.069, giving about 50.6 % to 64.4 %.
    const double rate = (wins + 0.5 * draws) / n;
    const double rateHalf = 1.96 * std::sqrt(rate * (1 - rate) / n);
    const double mean = sum / n;
    // The sample standard deviation from the running sums, (Σx² − n·mean²) / (n − 1), floored at
    // zero against rounding; a single game gives 0.
    const double sd =
        n > 1 ? std::sqrt(std::max(0.0, (sumSquares - n * mean * mean) / (n - 1))) : 0;
    std::printf("self-play, equity against score, %d games, %ld turns:\n", games, turns);
    std::printf("  games per second on one core: %.1f\n", n / total);
    std::printf("  the best play's search alone: %.1f %% of the time; outside it: %.1f %%\n",
                100 * generation / total, 100 * (1 - generation / total));
    std::printf("  equity wins %.1f %% (95 %%: %.1f to %.1f), draws %d\n", 100 * rate,
                100 * (rate - rateHalf), 100 * (rate + rateHalf), draws);
    std::printf("  mean spread %+.1f points (95 %%: %+.1f to %+.1f)\n", mean,
                mean - 1.96 * sd / std::sqrt(n), mean + 1.96 * sd / std::sqrt(n));
    std::printf("ratio outside_generation/self_play %.3f\n", 1 - generation / total);
}

fs::path programFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    legewort::bench::InterleavedArguments arguments(argc, argv, 8);
    benchmark::Initialize(&arguments.argc(), arguments.argv());
    // Read back from arguments after Initialize, so DATA and GAMES are taken from what remains
    // once the benchmark library's flags are gone.
    argc = arguments.argc();
    argv = arguments.argv();
    const fs::path dataPath = argc > 1 ? fs::path(argv[1]) : programFolder() / "Data";
    const int games = argc > 2 ? std::stoi(argv[2]) : 200;
    const auto data = DataDir::open(dataPath);
    if (!data) {
        std::fprintf(stderr, "no Data folder at %s\n", dataPath.c_str());
        return 1;
    }
    // No cache folder: the index is built from the letter files on every start of this program.
    IndexLoad load = loadIndex(*data, IndexOptions{});
    if (!load.lexicon) {
        std::fprintf(stderr, "the letter files cannot be read\n");
        return 1;
    }
    Fixture f{std::move(*load.lexicon), {}, Rack::parse("EINRS??").rack.value()};
    f.board = bench::midGameBoard(f.lexicon);
    fixture = &f;
    std::printf("leaves trained on list %s\n", game::trainedLeavesListHash().c_str());
    std::printf("mid-game board, rack %s, %zu plays\n", f.rack.text().c_str(),
                findPlays(f.lexicon, f.board, f.rack).size());

    benchmark::RegisterBenchmark("all_plays", allPlays)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("best_play_by_score", bestPlayByScore)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("best_play_by_equity", bestPlayByEquity)
        ->Unit(benchmark::kMillisecond);
    legewort::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({
        {"best_play_by_score/all_plays", {"best_play_by_score", "all_plays"}},
        {"best_play_by_equity/all_plays", {"best_play_by_equity", "all_plays"}},
    });
    // Run after the timed benchmarks and outside them; its results are printed directly rather
    // than through the reporter.
    selfPlay(f.lexicon, games);
    benchmark::Shutdown();
    return 0;
}
