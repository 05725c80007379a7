// The word-finder on the default list, each beside a baseline from the same run: the index made
// ready (from the cache, and built cold) against reading the letter files; words from a rack and
// all plays on a mid-game board against a brute-force scan of the whole list (the tests' oracle),
// and the best play alone against all plays; patterns without a rack, the best three, against
// Pattern::matches on every word.
//
// bench_finder [DATA]: DATA defaults to the Data folder beside the program.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "bench/mid_game_board.h"
#include "finder/move_generator.h"
#include "finder/pattern.h"
#include "finder/word_index.h"
#include "finder/word_search.h"
#include "ratio_reporter.h"
#include "tests/finder/brute_force.h"
#include "wordlist/input_file.h"
#include "wordlist/letter_files.h"

namespace fs = std::filesystem;
using namespace legewort;
using namespace legewort::finder;

namespace {

struct Fixture {
    DataDir data;
    fs::path cache;
    Lexicon lexicon;
    std::set<std::vector<Letter>> words;  // for the brute force
    Board board;
    Rack rack;
};

Fixture* fixture = nullptr;

// The baseline for the index timings: every letter file read whole and only its size summed, so
// the work stays in reading. A file that cannot be read counts as zero bytes rather than ending
// the run.
void readLetterFiles(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const LetterFile& file : letterFilesIn(fixture->data)) {
            bytes += readWholeFile(file.path).value_or("").size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// Each iteration loads with the temporary folder as cache; main's first load into that same folder
// must already have left the cache there. An iteration that builds the index instead is marked
// with an error, so a rebuild is never reported under this name.
void indexFromCache(benchmark::State& state) {
    for (auto _ : state) {
        const IndexLoad load = loadIndex(fixture->data, IndexOptions{fixture->cache});
        if (!load.fromCache) {
            state.SkipWithError("not from the cache");
        }
    }
}

// What Wertomatik spends before each search to see whether the list changed.
void listChangedCheck(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(letterFilesKey(fixture->data));
    }
}

void indexCold(benchmark::State& state) {
    for (auto _ : state) {
        // Default options name no cache folder, so every iteration builds the index from the
        // letter files; the edge count is read so that the built lexicon is used.
        const IndexLoad load = loadIndex(fixture->data, IndexOptions{});
        benchmark::DoNotOptimize(load.lexicon->edgeCount());
    }
}

void rackWords(benchmark::State& state) {
    for (auto _ : state) {
        const auto words = wordsFromRack(fixture->lexicon, fixture->rack);
        benchmark::DoNotOptimize(words.size());
    }
}

// Every listed word checked against the rack.
void rackWordsScan(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t found = 0;
        // Every word in the set is tested, whatever its length, so the cost grows with the whole
        // list and not with the rack.
        for (const auto& word : fixture->words) {
            // Value-initialised, so each word's letter counts start from zero.
            std::array<int, kLetterCount> need{};
            for (const Letter letter : word) {
                ++need[letter];
            }
            int missing = 0;
            for (Letter letter = 0; letter < kLetterCount; ++letter) {
                missing += std::max(0, need[letter] - fixture->rack.count(letter));
            }
            found += missing <= fixture->rack.blanks() ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}

// Patterns whose stars can split a word many ways, the last of 15 signs.
const char* const kPatterns[] = {"*?*", "*?*?*", "*[AEIOU]*[AEIOU]*[AEIOU]*", "*E*",
                                 "*?*?*?*?*?*?*?*"};

std::vector<Pattern> parsedPatterns() {
    std::vector<Pattern> patterns;
    for (const char* text : kPatterns) {
        patterns.push_back(Pattern::parse(text).pattern.value());
    }
    return patterns;
}

void patternWords(benchmark::State& state) {
    // Parsed before the timed loop, so parsing is not part of the measurement.
    const std::vector<Pattern> patterns = parsedPatterns();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const Pattern& pattern : patterns) {
            // The 3 asks each search for at most three words, while the scan below tests every
            // pattern against every word; the two totals differ, and only their times are
            // compared.
            found += wordsMatching(fixture->lexicon, pattern, std::nullopt, 3).size();
        }
        benchmark::DoNotOptimize(found);
    }
}

void patternWordsScan(benchmark::State& state) {
    const std::vector<Pattern> patterns = parsedPatterns();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const Pattern& pattern : patterns) {
            for (const auto& word : fixture->words) {
                found += pattern.matches(word) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

// Each pattern once, timed alone, with its words from the search and from the scan.
void measurePatterns(const Fixture& f) {
    for (const char* text : kPatterns) {
        const Pattern pattern = Pattern::parse(text).pattern.value();
        const auto begin = std::chrono::steady_clock::now();
        std::size_t found = 0;
        // No limit here: every match is visited and counted, so the count printed beside it can be
        // compared with the scan's full count. Only this visit falls inside the timed span; the
        // scan after it is not timed.
        visitWordsMatching(f.lexicon, pattern, std::nullopt, [&](const FoundWord&) { ++found; });
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        std::size_t scanned = 0;
        for (const auto& word : f.words) {
            scanned += pattern.matches(word) ? 1 : 0;
        }
        std::printf("pattern %-28s %7zu words (scan: %zu) in %.1f ms\n", text, found, scanned, ms);
    }
}

void boardPlays(benchmark::State& state) {
    for (auto _ : state) {
        const auto plays = findPlays(fixture->lexicon, fixture->board, fixture->rack);
        benchmark::DoNotOptimize(plays.size());
    }
}

// The best play alone (find --best 1): the search by the bound.
void boardBestPlay(benchmark::State& state) {
    for (auto _ : state) {
        const auto plays = findPlays(fixture->lexicon, fixture->board, fixture->rack, 1);
        benchmark::DoNotOptimize(plays.size());
    }
}

void boardPlaysBruteForce(benchmark::State& state) {
    for (auto _ : state) {
        // The oracle walks the plain word set rather than the lexicon; main registers it for a
        // single iteration.
        const auto plays = test::bruteForcePlays(fixture->words, fixture->board, fixture->rack);
        benchmark::DoNotOptimize(plays.size());
    }
}

// What the other choice would cost: a GADDAG of the same words (every word once per letter, as
// the reversed prefix up to that letter, a separator, and the rest), built by the same
// minimisation. Measured once, for the comment in finder/move_generator.cpp.
void measureGaddag(const Lexicon& lexicon) {
    constexpr Letter kSeparator = kLetterCount;  // the edge format holds letters up to 31
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::string> entries;
    // For a word of letters A, B, C the splits give three entries: A, separator, B C; then B A,
    // separator, C; then C B A with no separator, because nothing follows it. A word of n letters
    // thus yields n entries.
    for (const auto& word : lexicon.allWords()) {
        for (std::size_t split = 1; split <= word.size(); ++split) {
            // The last split elements of the reversed range are the word's first split letters,
            // read backwards.
            std::string entry(word.rend() - static_cast<std::ptrdiff_t>(split), word.rend());
            if (split < word.size()) {
                entry.push_back(static_cast<char>(kSeparator));
                entry.append(word.begin() + static_cast<std::ptrdiff_t>(split), word.end());
            }
            entries.push_back(std::move(entry));
        }
    }
    // Sorted and made unique before any entry is added, and the builder then takes them in this
    // order.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    Lexicon::Builder builder;
    for (const std::string& entry : entries) {
        // Each char of an entry holds one Letter value, the separator included, so the cast reads
        // back exactly entry.size() letters.
        builder.add(std::span(reinterpret_cast<const Letter*>(entry.data()), entry.size()));
    }
    const Lexicon gaddag = builder.finish();
    // The time covers making the entries, sorting them and the builder's finish, not just the last
    // step.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("GADDAG of the same words: %zu entries, %zu edges, %.2f MB, built in %.2f s\n",
                entries.size(), gaddag.edgeCount(), static_cast<double>(gaddag.byteSize()) / 1e6,
                seconds);
}

fs::path programFolder() {
    std::error_code error;
    // On failure the error_code overload returns an empty path, so the parent is empty and main
    // looks for Data relative to the working directory.
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    // Called first so that the benchmark library takes its own flags out of argv before argv[1] is
    // read as DATA.
    benchmark::Initialize(&argc, argv);
    const fs::path dataPath = argc > 1 ? fs::path(argv[1]) : programFolder() / "Data";
    const auto data = DataDir::open(dataPath);
    if (!data) {
        std::fprintf(stderr, "no Data folder at %s\n", dataPath.c_str());
        return 1;
    }
    std::string cache = (fs::temp_directory_path() / "legewort-bench-finder-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so cache afterwards names the folder
    // actually made; it is removed again at the end of main.
    if (::mkdtemp(cache.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    IndexLoad load = loadIndex(*data, IndexOptions{fs::path(cache)});
    if (!load.lexicon) {
        std::fprintf(stderr, "the letter files cannot be read\n");
        return 1;
    }
    // The words and board are left empty here and filled just below; the rack has five letters and
    // two blanks.
    Fixture f{*data, cache, std::move(*load.lexicon), {}, {}, Rack::parse("EINRS??").rack.value()};
    // The words are moved out of the list that allWords returns into the set, which keeps them
    // sorted and unique.
    for (auto& word : f.lexicon.allWords()) {
        f.words.insert(std::move(word));
    }
    f.board = bench::midGameBoard(f.lexicon);
    // Set only once f is complete; f lives until main returns, which outlasts every benchmark run.
    fixture = &f;
    std::printf("list: %zu words that can be laid, index %zu edges, %.2f MB\n",
                f.lexicon.wordCount(), f.lexicon.edgeCount(),
                static_cast<double>(f.lexicon.byteSize()) / 1e6);
    std::printf("mid-game board, rack %s:\n%s", f.rack.text().c_str(), f.board.text().c_str());
    const auto plays = findPlays(f.lexicon, f.board, f.rack);
    const auto brute = test::bruteForcePlays(f.words, f.board, f.rack);
    // A check printed before any timing: the finder's plays against the oracle's, compared with
    // ==. A difference is reported but does not stop the run.
    std::printf("plays: %zu, brute force: %zu, %s\n", plays.size(), brute.size(),
                plays == brute ? "the same" : "DIFFERENT");
    std::printf("words from the rack: %zu\n", wordsFromRack(f.lexicon, f.rack).size());
    measureGaddag(f.lexicon);
    measurePatterns(f);

    benchmark::RegisterBenchmark("read_letter_files", readLetterFiles)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("index_from_cache", indexFromCache)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("list_changed_check", listChangedCheck)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("index_cold", indexCold)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rack_words", rackWords)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rack_words_scan", rackWordsScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pattern_words", patternWords)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pattern_words_scan", patternWordsScan)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("board_plays", boardPlays)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("board_best_play", boardBestPlay)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("board_plays_brute_force", boardPlaysBruteForce)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    legewort::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each measured path is paired with its baseline from this same run, under the label shown.
    reporter.printRatios({
        {"index_from_cache/read_letter_files", {"index_from_cache", "read_letter_files"}},
        {"index_cold/read_letter_files", {"index_cold", "read_letter_files"}},
        {"list_changed_check/read_letter_files", {"list_changed_check", "read_letter_files"}},
        {"rack_words/rack_words_scan", {"rack_words", "rack_words_scan"}},
        {"pattern_words/pattern_words_scan", {"pattern_words", "pattern_words_scan"}},
        {"board_plays/board_plays_brute_force", {"board_plays", "board_plays_brute_force"}},
        {"board_best_play/board_plays", {"board_best_play", "board_plays"}},
    });
    std::error_code error;
    // The error_code overload, so a failed removal at exit is ignored rather than thrown.
    fs::remove_all(cache, error);
    benchmark::Shutdown();
    return 0;
}
