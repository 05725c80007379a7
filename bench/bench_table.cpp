// A game at the table on the default list: undo, redo and stepping through the history of a
// game of at least 40 moves, and the analysis of that game, each printed as a ratio against its
// budget (16 ms, one frame, for a step; 2 s for the analysis). Under 1 is within budget.
//
// bench_table [DATA]: DATA defaults to the Data folder beside the program.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "finder/word_index.h"
#include "game/analysis.h"
#include "game/gcg.h"
#include "game/self_play.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;
using namespace legewort;

namespace {

constexpr double kStepBudget = 0.016;
constexpr double kAnalysisBudget = 2.0;
constexpr int kMoves = 40;

struct Fixture {
    finder::Lexicon lexicon;
    game::TableGame game;
};
Fixture* fixture = nullptr;

// The equity player, exchanging two tiles every third turn while the bag allows: games long
// enough for the history to matter.
class SlowPlayer : public game::Player {
public:
    explicit SlowPlayer(const game::Leaves& leaves) : equity_(leaves) {}
    std::string name() const override { return "langsam"; }
    game::Move choose(const game::Game& g, const finder::Lexicon& lexicon) override {
        const std::vector<game::Tile> tiles = game::tilesOf(g.rack(g.toMove()));
        if (++turn_ % 3 == 0 && g.canExchange() && tiles.size() >= 2) {
            return game::Move::exchange({tiles[0], tiles[1]});
        }
        return equity_.choose(g, lexicon);
    }

private:
    game::EquityPlayer equity_;
    int turn_ = 0;
};

void undo(benchmark::State& state) {
    game::TableGame g = fixture->game;
    for (auto _ : state) {
        if (!g.undo()) {
            g.setPosition(static_cast<int>(g.moves().size()));
        }
        benchmark::DoNotOptimize(g.board());
        benchmark::DoNotOptimize(g.score(0));
    }
}

void redo(benchmark::State& state) {
    game::TableGame g = fixture->game;
    g.setPosition(0);
    for (auto _ : state) {
        if (!g.redo()) {
            g.setPosition(0);
        }
        benchmark::DoNotOptimize(g.board());
        benchmark::DoNotOptimize(g.score(0));
    }
}

// What showing an earlier position takes: its board, both scores and the move's text.
void step(benchmark::State& state) {
    const game::TableGame& g = fixture->game;
    int at = 0;
    for (auto _ : state) {
        at = (at + 1) % static_cast<int>(g.moves().size());
        finder::Board board = g.boardAt(at);
        benchmark::DoNotOptimize(board);
        benchmark::DoNotOptimize(g.scoreAt(at, 0) + g.scoreAt(at, 1));
        benchmark::DoNotOptimize(game::moveText(g.moves()[static_cast<std::size_t>(at)], board));
    }
}

void analysis(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            game::analyseGame(fixture->game, fixture->lexicon, game::trainedLeaves()));
    }
}

fs::path programFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    legewort::bench::InterleavedArguments arguments(argc, argv, 5);
    benchmark::Initialize(&arguments.argc(), arguments.argv());
    argc = arguments.argc();
    argv = arguments.argv();
    const fs::path dataPath = argc > 1 ? fs::path(argv[1]) : programFolder() / "Data";
    const auto data = DataDir::open(dataPath);
    if (!data) {
        std::fprintf(stderr, "no Data folder at %s\n", dataPath.c_str());
        return 1;
    }
    finder::IndexLoad load = finder::loadIndex(*data, finder::IndexOptions{});
    if (!load.lexicon) {
        std::fprintf(stderr, "the letter files cannot be read\n");
        return 1;
    }
    Fixture f{std::move(*load.lexicon), {}};
    // The first seed whose game runs to 40 moves, read back from its record as a game at the
    // table: every rack known, so the analysis values every move.
    for (std::uint64_t seed = 1; seed < 100; ++seed) {
        SlowPlayer first(game::trainedLeaves());
        SlowPlayer second(game::trainedLeaves());
        const game::Game played = game::playGame(f.lexicon, seed, first, second);
        if (played.history().size() < static_cast<std::size_t>(kMoves)) {
            continue;
        }
        game::TableReplay replay =
            game::readTableGcg(game::writeGcg(played, {"a", "b"}), f.lexicon);
        if (!replay.game) {
            std::fprintf(stderr, "seed %llu: %s\n", static_cast<unsigned long long>(seed),
                         replay.error.c_str());
            return 1;
        }
        f.game = std::move(*replay.game);
        std::printf("seed %llu: %zu moves\n", static_cast<unsigned long long>(seed),
                    f.game.moves().size());
        break;
    }
    if (f.game.moves().size() < static_cast<std::size_t>(kMoves)) {
        std::fprintf(stderr, "no game of %d moves\n", kMoves);
        return 1;
    }
    fixture = &f;
    benchmark::RegisterBenchmark("undo", undo);
    benchmark::RegisterBenchmark("redo", redo);
    benchmark::RegisterBenchmark("step", step);
    benchmark::RegisterBenchmark("analysis", analysis)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    legewort::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, budget] : {std::pair{"undo", kStepBudget},
                                       {"redo", kStepBudget},
                                       {"step", kStepBudget},
                                       {"analysis", kAnalysisBudget}}) {
        std::printf("ratio %s/budget %.6f\n", name, reporter.secondsPerIteration(name) / budget);
    }
    benchmark::Shutdown();
    return 0;
}
