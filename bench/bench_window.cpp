// The main window against plain Qt and against the logic alone, measured in the same run:
// (a) start-up (construct, load, show, first paint) beside an empty QMainWindow with a menu bar,
//     once within one process (warm: fonts and plugins already loaded) and once as a whole
//     process, as the player starts the program (this program started again in a child mode);
// (b) a five-word check run through the window beside the same check run on the logic alone,
//     both on a generated list of 2,000,000 words.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "panel/check_panel.h"
#include "process_start_up.h"
#include "ratio_reporter.h"
#include "tests/support/fake_window.h"
#include "ui/check_window.h"
#include "wordlist/rot13.h"
#include "wordlist/text_file.h"

namespace fs = std::filesystem;
using namespace legewort;

namespace {

const std::array<std::string, 5> kWords = {"haus", "baum", "maus", "wortspiel", "zzzzq"};

struct Fixture {
    fs::path smallApp;  // a few words: start-up measures the window, not the list
    fs::path bigApp;    // 2,000,000 words
};

void writeSettings(const fs::path& data) {
    std::string ini;
    for (const char* item : {"Legewort-Check", "Dezember 2026", "2.000.000", "-", "4"}) {
        printLine(ini, std::string("\"") + item + "\"");
    }
    for (int n = 6; n <= 21; ++n) {
        printLine(ini, "\"\"");
    }
    std::ofstream(data / "legewort.ini", std::ios::binary) << ini;
}

Fixture makeFixture() {
    Fixture f{bench::makeTempDir(), bench::makeTempDir()};
    fs::create_directories(f.smallApp / "Data");
    std::ofstream(f.smallApp / "Data" / "U.txt", std::ios::binary) << "UNHF\r\n";
    writeSettings(f.smallApp / "Data");

    fs::create_directories(f.bigApp / "Data");
    std::array<std::string, 26> files;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::uniform_int_distribution<int> length(4, 9);
    for (int i = 0; i < 2'000'000; ++i) {
        std::string word;
        for (int n = length(random); n > 0; --n) {
            word.push_back(static_cast<char>(letter(random)));
        }
        printLine(files[static_cast<std::size_t>(word[0] - 'A')], word);
    }
    // The four real words stand last in their letter files, so each lookup reads the whole file.
    for (const auto& word : {"HAUS", "BAUM", "MAUS", "WORTSPIEL"}) {
        const std::string encoded = Rot13(word);
        printLine(files[static_cast<std::size_t>(encoded[0] - 'A')], encoded);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::ofstream(f.bigApp / "Data" / (std::string(1, char('A' + i)) + ".txt"),
                      std::ios::binary)
            << files[i];
    }
    writeSettings(f.bigApp / "Data");
    return f;
}

const Fixture& fixture() {
    static const Fixture f = makeFixture();
    return f;
}

// Construct, show and paint an empty main window with a menu bar.
void startEmptyMainWindow(QMainWindow& window) {
    window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Ende"));
    window.menuBar()->addAction(QStringLiteral("&Info"));
    window.setCentralWidget(new QWidget);
    window.show();
    window.repaint();
}

void startCheckWindow(CheckWindow& window) {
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

void checkWindowStartUp(benchmark::State& state) {
    for (auto _ : state) {
        CheckWindow window(fixture().smallApp);
        startCheckWindow(window);
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}

void checkRunOnTheLogic(benchmark::State& state) {
    legewort::test::FakeWindow window;
    CheckPanel panel(fixture().bigApp, window);
    panel.startUp();
    panel.setWordCount(5);
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            panel.setEntryText(i, kWords[static_cast<std::size_t>(i)]);
        }
        panel.checkWords();
        if (panel.state().verdict.text != "mindestens ein Wort ist nicht erlaubt") {
            state.SkipWithError("unexpected verdict");
        }
    }
}

void checkRunThroughTheWindow(benchmark::State& state) {
    CheckWindow window(fixture().bigApp);
    window.load();
    window.show();
    std::array<QLineEdit*, 5> entries{};
    for (int i = 0; i < 5; ++i) {
        entries[static_cast<std::size_t>(i)] =
            window.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
    }
    auto* check = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    for (auto _ : state) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i]->selectAll();
            entries[i]->insert(QString::fromStdString(kWords[i]));  // as a paste does
        }
        check->click();
        if (!window.panel().state().notAllowedSymbolVisible) {
            state.SkipWithError("unexpected verdict");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Child mode: one start-up as a whole process.
    if (argc == 3 &&
        (std::string(argv[1]) == "--child-empty" || std::string(argv[1]) == "--child-check")) {
        QApplication app(argc, argv);
        if (std::string(argv[1]) == "--child-empty") {
            QMainWindow window;
            startEmptyMainWindow(window);
        } else {
            CheckWindow window{fs::path(argv[2])};
            startCheckWindow(window);
        }
        return 0;
    }
    const char* self = argv[0];
    bench::InterleavedArguments args(argc, argv, 8);
    QApplication app(args.argc(), args.argv());
    benchmark::Initialize(&args.argc(), args.argv());
    fixture();
    benchmark::RegisterBenchmark("empty_main_window_start_up", emptyMainWindowStartUp)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check_window_start_up", checkWindowStartUp)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("empty_main_window_process", bench::processStartUp, self,
                                 std::string("--child-empty"), fixture().smallApp.string())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check_window_process", bench::processStartUp, self,
                                 std::string("--child-check"), fixture().smallApp.string())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check_run_on_the_logic", checkRunOnTheLogic)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("check_run_through_the_window", checkRunThroughTheWindow)
        ->Unit(benchmark::kMicrosecond);

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({
        {"start_up_in_process", {"check_window_start_up", "empty_main_window_start_up"}},
        {"start_up_process", {"check_window_process", "empty_main_window_process"}},
        {"check_run", {"check_run_through_the_window", "check_run_on_the_logic"}},
    });
    std::error_code error;
    fs::remove_all(fixture().smallApp, error);
    fs::remove_all(fixture().bigApp, error);
    benchmark::Shutdown();
    return 0;
}
