// The finder's window against plain Qt and against the core alone, measured in the same run:
// (a) start-up (construct, load, show, first paint) beside an empty QMainWindow with a menu bar,
//     within one process and as a whole process (this program started again in a child mode);
//     the word list loads beside it and is measured on its own;
// (b) a search on a mid-game board with a rack holding two blanks, on the default list: through
//     the window (Enter in the rack until the list is painted) beside findPlays alone;
// (c) undo, redo and showing an earlier position of a 40-move game through the window's keys and
//     clicks, with the board and the move list painted, against one frame (16 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "finder/move_generator.h"
#include "finder/word_index.h"
#include "game/gcg.h"
#include "game/self_play.h"
#include "process_start_up.h"
#include "ratio_reporter.h"
#include "wertomatik/board_view.h"
#include "wertomatik/finder_window.h"
#include "wordlist/data_dir.h"

namespace fs = std::filesystem;
using namespace legewort;
using namespace legewort::finder;
using wertomatik::FinderWindow;

namespace {

// Racks laid one after the other, best play first, to make a board as a game leaves it.
const std::array<const char*, 8> kOpening = {"ERNSTAL", "HAUSIEN", "GEBORTL", "MUTIGER",
                                             "KLANGEN", "WORTSPI", "DUNKELS", "FROHLIE"};
constexpr const char* kRack = "ERT??SA";

struct Fixture {
    fs::path gameRecord;  // a game of at least 40 moves
    fs::path temp;
    fs::path smallApp;  // one word: start-up measures the window, not the list
    fs::path bigApp;    // the default list, beside the program
    Lexicon lexicon;
    Board board;
};

Fixture makeFixture(const fs::path& programDir) {
    Fixture f;
    f.temp = bench::makeTempDir();
    f.smallApp = f.temp / "small";
    fs::create_directories(f.smallApp / "Data");
    std::ofstream(f.smallApp / "Data" / "U.txt", std::ios::binary) << "UNHF\r\n";
    f.bigApp = programDir;
    const auto data = DataDir::locate(f.bigApp);
    if (!data) {
        std::fprintf(stderr, "no Data folder beside %s\n", f.bigApp.c_str());
        std::exit(1);
    }
    IndexLoad index = loadIndex(*data, IndexOptions{f.temp / "cache"});
    if (index.status != IndexStatus::Ok) {
        std::fprintf(stderr, "the default list could not be read\n");
        std::exit(1);
    }
    f.lexicon = std::move(*index.lexicon);
    for (const char* rack : kOpening) {
        const auto plays = findPlays(f.lexicon, f.board, *Rack::parse(rack).rack, 1);
        if (!plays.empty()) {
            f.board = afterPlay(f.board, plays.front());
        }
    }
    // Every third turn two tiles exchanged while the bag allows: a game long enough.
    for (std::uint64_t seed = 1; seed < 100 && f.gameRecord.empty(); ++seed) {
        game::Game g(seed);
        game::ScorePlayer score;
        while (!g.over() && g.history().size() < 40) {
            const auto tiles = game::tilesOf(g.rack(g.toMove()));
            g.apply(g.history().size() % 3 == 2 && g.canExchange()
                        ? game::Move::exchange({tiles[0], tiles[1]})
                        : score.choose(g, f.lexicon));
        }
        if (g.history().size() >= 40) {
            f.gameRecord = f.temp / "partie.gcg";
            std::ofstream(f.gameRecord, std::ios::binary) << game::writeGcg(g, {"a", "b"});
        }
    }
    return f;
}

Fixture* theFixture = nullptr;

void startEmptyMainWindow(QMainWindow& window) {
    window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
    window.menuBar()->addMenu(QStringLiteral("&Zug"));
    window.setCentralWidget(new QWidget);
    window.show();
    window.repaint();
}

void startFinderWindow(FinderWindow& window) {
    window.load();
    window.show();
    window.repaint();
}

void emptyMainWindowStartUp(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        startEmptyMainWindow(window);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}

void finderWindowStartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto* window = new FinderWindow(theFixture->smallApp, theFixture->temp / "config");
        startFinderWindow(*window);
        state.PauseTiming();
        window->waitForWordList();
        delete window;
        state.ResumeTiming();
    }
}

// The default list as the window gets it at start-up, with the cache file in place.
void wordListLoad(benchmark::State& state) {
    const auto data = DataDir::locate(theFixture->bigApp);
    for (auto _ : state) {
        IndexLoad index = loadIndex(*data, IndexOptions{theFixture->temp / "cache"});
        benchmark::DoNotOptimize(index.lexicon);
        if (!index.fromCache) {
            state.SkipWithError("not from the cache");
        }
    }
}

void searchOnTheCore(benchmark::State& state) {
    // A lexicon loaded here, as the window loads its own: both searches then run on memory
    // taken the same way, which moves the timings more than anything else.
    const auto data = DataDir::locate(theFixture->bigApp);
    const Lexicon lexicon = *loadIndex(*data, IndexOptions{theFixture->temp / "cache"}).lexicon;
    const Rack rack = *Rack::parse(kRack).rack;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto plays = findPlays(lexicon, theFixture->board, rack);
        found = plays.size();
        benchmark::DoNotOptimize(plays.data());
    }
    state.counters["plays"] = static_cast<double>(found);
}

void searchThroughTheWindow(benchmark::State& state) {
    FinderWindow window(theFixture->bigApp, theFixture->temp / "config");
    window.load();
    window.show();
    window.waitForWordList();
    window.session().setBoard(theFixture->board);
    window.rackEdit()->setText(QString::fromLatin1(kRack));
    std::size_t found = 0;
    for (auto _ : state) {
        QTest::keyClick(window.rackEdit(), Qt::Key_Return);
        window.playList()->viewport()->repaint();
        found = window.session().plays().size();  // the list folds blank variants
    }
    state.counters["plays"] = static_cast<double>(found);
}

// The game opened in the window, the focus on the board as after typing a move.
void openGame(FinderWindow& window) {
    window.load();
    window.show();
    window.waitForWordList();
    if (!window.openGameFrom(QString::fromStdString(theFixture->gameRecord.string()))) {
        std::fprintf(stderr, "the game record was refused\n");
        std::exit(1);
    }
    window.activateWindow();
    // Not every platform reports activation; the steps check that their keys arrive.
    static_cast<void>(QTest::qWaitForWindowActive(&window));
    window.boardView()->setFocus();
}

void paint(FinderWindow& window) {
    window.boardView()->repaint();
    window.moveList()->viewport()->repaint();
}

// Ctrl+Z until the start, then Ctrl+Shift+Z to the end, and again: one key a step.
void undoRedoThroughTheWindow(benchmark::State& state, bool undo) {
    FinderWindow window(theFixture->bigApp, theFixture->temp / "config");
    openGame(window);
    const Qt::KeyboardModifiers redo = Qt::ControlModifier | Qt::ShiftModifier;
    if (!undo) {
        while (window.session().game().canUndo()) {
            window.session().undo();
        }
    }
    for (auto _ : state) {
        const bool more =
            undo ? window.session().game().canUndo() : window.session().game().canRedo();
        if (!more) {
            state.PauseTiming();
            while (undo ? window.session().game().canRedo() : window.session().game().canUndo()) {
                QTest::keyClick(&window, Qt::Key_Z, undo ? redo : Qt::ControlModifier);
            }
            state.ResumeTiming();
        }
        const int before = window.session().game().position();
        QTest::keyClick(&window, Qt::Key_Z, undo ? Qt::ControlModifier : redo);
        paint(window);
        if (window.session().game().position() == before) {
            state.SkipWithError("the key did not reach the game");
            break;
        }
    }
    state.counters["moves"] = static_cast<double>(window.session().game().moves().size());
}

// A click on each move in turn shows the board as it stood then.
void stepThroughTheWindow(benchmark::State& state) {
    FinderWindow window(theFixture->bigApp, theFixture->temp / "config");
    openGame(window);
    QTreeWidget* moves = window.moveList();
    int at = 0;
    for (auto _ : state) {
        at = (at + 1) % moves->topLevelItemCount();
        moves->scrollToItem(moves->topLevelItem(at));
        QTest::mouseClick(moves->viewport(), Qt::LeftButton, {},
                          moves->visualItemRect(moves->topLevelItem(at)).center());
        paint(window);
        if (window.session().viewedStep() != at + 1 &&
            !(at + 1 == window.session().game().position() && window.session().viewedStep() < 0)) {
            state.SkipWithError("the click did not show the move");
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc == 3 &&
        (std::string(argv[1]) == "--child-empty" || std::string(argv[1]) == "--child-finder")) {
        QApplication app(argc, argv);
        if (std::string(argv[1]) == "--child-empty") {
            QMainWindow window;
            startEmptyMainWindow(window);
        } else {
            const fs::path config = bench::makeTempDir();
            {
                FinderWindow window{fs::path(argv[2]), config};
                startFinderWindow(window);
                window.waitForWordList();
            }
            fs::remove_all(config);
        }
        return 0;
    }
    const char* self = argv[0];
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture fixture = makeFixture(LEGEWORT_PROGRAM_DIR);
    theFixture = &fixture;
    benchmark::RegisterBenchmark("empty_main_window_start_up", emptyMainWindowStartUp)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("finder_window_start_up", finderWindowStartUp)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("empty_main_window_process", bench::processStartUp, self,
                                 std::string("--child-empty"), theFixture->smallApp.string())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("finder_window_process", bench::processStartUp, self,
                                 std::string("--child-finder"), theFixture->smallApp.string())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search_on_the_core", searchOnTheCore)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search_through_the_window", searchThroughTheWindow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("default_list_load_from_cache", wordListLoad)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("undo_through_the_window", undoRedoThroughTheWindow, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("redo_through_the_window", undoRedoThroughTheWindow, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("step_through_the_window", stepThroughTheWindow)
        ->Unit(benchmark::kMillisecond);

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({
        {"start_up_in_process", {"finder_window_start_up", "empty_main_window_start_up"}},
        {"start_up_process", {"finder_window_process", "empty_main_window_process"}},
        {"search", {"search_through_the_window", "search_on_the_core"}},
    });
    // Against one frame: under 1 is within it.
    for (const char* name :
         {"undo_through_the_window", "redo_through_the_window", "step_through_the_window"}) {
        std::printf("ratio %s/frame_16ms %.4f\n", name, reporter.secondsPerIteration(name) / 0.016);
    }
    std::error_code error;
    fs::remove_all(fixture.temp, error);
    benchmark::Shutdown();
    return 0;
}
