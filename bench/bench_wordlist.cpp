// Lookup and removal on a letter file of 300,000 nine-letter lines, each beside a baseline from
// the same run: reading the whole file into memory for lookups, copying the file with the same
// flush to disk for removal. Also times the field-by-field reader, to show what the fast path wins.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "ratio_reporter.h"
#include "tests/support/field_by_field.h"
#include "tests/support/word_lookup.h"
#include "wordlist/data_dir.h"
#include "wordlist/field_reader.h"
#include "wordlist/field_search.h"
#include "wordlist/input_file.h"
#include "wordlist/text_file.h"
#include "wordlist/word_list.h"

namespace fs = std::filesystem;
using namespace legewort;

namespace {

// Paths and words set once per process and shared by every benchmark; lastWord and middleWord are
// taken from the generated letter file, and missingWord is built so that no line can equal it.
struct Fixture {
    fs::path app;
    fs::path letterFile;
    fs::path copyTarget;
    fs::path copyTemp;
    std::string lastWord;
    std::string middleWord;
    std::string missingWord = "UZZZZZZZZ";
};

Fixture makeFixture() {
    Fixture f;
    // mkdtemp replaces the six X with a unique suffix in place, so pattern then holds the new
    // folder's path; failure ends the run, since no benchmark can work without the fixture.
    std::string pattern = (fs::temp_directory_path() / "legewort-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    f.app = pattern;
    fs::create_directories(f.app / "Data");
    f.letterFile = f.app / "Data" / "U.txt";
    f.copyTarget = f.app / "copy.txt";
    f.copyTemp = f.app / "copy.tmp";
    std::mt19937 random(42);
    std::uniform_int_distribution<int> letter('A', 'Y');  // never Z, so the missing word is missing
    std::string content;
    constexpr int kLines = 300000;
    for (int line = 0; line < kLines; ++line) {
        // Every word starts with U, as the lines of the U letter file do, and has nine letters: U
        // plus eight drawn ones.
        std::string word = "U";
        for (int i = 0; i < 8; ++i) {
            word.push_back(static_cast<char>(letter(random)));
        }
        printLine(content, word);
        if (line == kLines / 2) {
            f.middleWord = word;
        }
        f.lastWord = word;
    }
    std::ofstream(f.letterFile, std::ios::binary) << content;
    return f;
}

// The function-local static builds the fixture on the first call only; main calls it before
// registering, so generating the file is timed by no benchmark.
const Fixture& fixture() {
    static const Fixture f = makeFixture();
    return f;
}

// Baseline for lookups: reading the whole letter file, with DoNotOptimize keeping the result from
// being dropped.
void readWholeFileBaseline(benchmark::State& state) {
    for (auto _ : state) {
        auto content = readWholeFile(fixture().letterFile);
        benchmark::DoNotOptimize(content);
    }
}

void lookupLast(benchmark::State& state) {
    // The list is built outside the timing loop, so each iteration times one lookup of a word that
    // sits at the end of the file.
    const WordList list(fixture().app);
    for (auto _ : state) {
        if (!test::lookup(list, fixture().lastWord)) {
            state.SkipWithError("last word not found");
        }
    }
}

// An absent word also makes the lookup cover the whole file, and it must report not found.
void lookupMissing(benchmark::State& state) {
    const WordList list(fixture().app);
    for (auto _ : state) {
        if (test::lookup(list, fixture().missingWord)) {
            state.SkipWithError("missing word found");
        }
    }
}

// Reads and scans in each iteration; main reports its time beside the plain read in a separate
// line, not in the ratio table.
void fieldByFieldLookupLast(benchmark::State& state) {
    for (auto _ : state) {
        const auto content = readWholeFile(fixture().letterFile);
        if (!content || !test::containsFieldByField(*content, fixture().lastWord)) {
            state.SkipWithError("last word not found");
        }
    }
}

// The search alone, over the whole file in memory, with vectors of each width this CPU offers: the
// figures behind which paths the search keeps.
void searchInMemory(benchmark::State& state, VectorWidth width) {
    // Widths beyond what widestVectors reports are skipped with an error instead of being run.
    if (width > widestVectors()) {
        state.SkipWithError("this CPU has no vectors that wide");
        return;
    }
    // The file is read once before timing, so only findSubstring from offset 0 is measured; for
    // the missing word it must return npos.
    const auto content = readWholeFile(fixture().letterFile);
    for (auto _ : state) {
        if (findSubstring(*content, 0, fixture().missingWord, width) != std::string_view::npos) {
            state.SkipWithError("missing word found");
        }
    }
}

// The least a crash-safe rewrite must do: write a copy, flush it, rename it over the old file and
// flush the folder. No lock, no checks.
bool plainCopyWithFlush(const std::string& content) {
    // O_TRUNC empties the temporary left by the previous iteration; O_CLOEXEC keeps the descriptor
    // out of child processes.
    const int file =
        ::open(fixture().copyTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    // A short write counts as failure, and fsync must succeed so the copy's bytes are on disk
    // before the rename makes it visible.
    const bool written =
        ::write(file, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
        ::fsync(file) == 0;
    ::close(file);
    // rename replaces copyTarget in one step, and the same temporary name is reused in the next
    // iteration.
    if (!written || ::rename(fixture().copyTemp.c_str(), fixture().copyTarget.c_str()) != 0) {
        return false;
    }
    // Flushing the folder makes the rename itself durable.
    const int folder = ::open(fixture().app.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
    return true;
}

void copyWithFlushBaseline(benchmark::State& state) {
    for (auto _ : state) {
        const auto content = readWholeFile(fixture().letterFile);
        if (!content || !plainCopyWithFlush(*content)) {
            state.SkipWithError("copy failed");
        }
    }
}

// Each removal must remove exactly one line; appending the word again with the timer paused
// restores the file, so every iteration removes from the same content.
void removeOne(benchmark::State& state) {
    const WordList list(fixture().app);
    for (auto _ : state) {
        if (list.remove(fixture().middleWord).removed != 1) {
            state.SkipWithError("word not removed");
        }
        state.PauseTiming();
        list.append(fixture().middleWord);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Adds eight repetitions in random interleaved order unless the command line sets its own,
    // before Initialize parses the flags.
    bench::InterleavedArguments args(argc, argv, 8);
    benchmark::Initialize(&args.argc(), args.argv());
    fixture();
    benchmark::RegisterBenchmark("read_whole_file", readWholeFileBaseline)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lookup_last", lookupLast)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lookup_missing", lookupMissing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("field_by_field_lookup_last", fieldByFieldLookupLast)
        ->Unit(benchmark::kMicrosecond);
    // One registration per width, each passing its width to searchInMemory as an extra argument.
    for (const auto& [name, width] : {std::pair{"search_in_memory/128", VectorWidth::Bits128},
                                      std::pair{"search_in_memory/256", VectorWidth::Bits256},
                                      std::pair{"search_in_memory/512", VectorWidth::Bits512}}) {
        benchmark::RegisterBenchmark(name, searchInMemory, width)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("copy_with_flush", copyWithFlushBaseline)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark("remove", removeOne)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

    legewort::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A median of 0 means a benchmark did not run, so the line is printed only when both exist;
    // e.g. 900 us against a 300 us read prints 900 and 3.00.
    const double plainRead = reporter.secondsPerIteration("read_whole_file");
    if (plainRead > 0 && reporter.secondsPerIteration("field_by_field_lookup_last") > 0) {
        std::printf(
            "field-by-field reader, lookup of the last line: %.0f us, %.2f times the plain read\n",
            reporter.secondsPerIteration("field_by_field_lookup_last") * 1e6,
            reporter.secondsPerIteration("field_by_field_lookup_last") / plainRead);
    }
    // Each entry pairs a label with (measured, baseline); printRatios divides their medians.
    reporter.printRatios({
        {"lookup_last", {"lookup_last", "read_whole_file"}},
        {"lookup_missing", {"lookup_missing", "read_whole_file"}},
        {"remove", {"remove", "copy_with_flush"}},
        // What the search adds to a lookup beside the read, at each vector width.
        {"search_128", {"search_in_memory/128", "read_whole_file"}},
        {"search_256", {"search_in_memory/256", "read_whole_file"}},
        {"search_512", {"search_in_memory/512", "read_whole_file"}},
    });
    std::error_code error;
    // Deletes the temporary folder and all in it; errors land in error so that Shutdown still
    // runs.
    fs::remove_all(fixture().app, error);
    benchmark::Shutdown();
    return 0;
}
