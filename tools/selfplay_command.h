#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "wordlist/data_location.h"

namespace legewort::cli {

struct SelfPlayRequest {
    int games = 0;                                          // --games
    std::uint64_t seed = 1;                                 // --seed
    std::array<std::string, 2> players{"equity", "score"};  // --players A,B
    std::optional<std::filesystem::path> gcgFolder;         // --gcg
    std::optional<std::filesystem::path> cacheFolder;       // where the index is cached
};

// selfplay --games N [--seed S] [--players A,B] [--gcg DIR]: N whole games on the Data folder's
// list, the seats alternating (A first in the even games), one line per game and a summary.
int runSelfPlay(const SelfPlayRequest& request, const DataLocation& data, std::ostream& out,
                std::ostream& err);

// replay FILE: reads a GCG record and replays it on the list; exit 2 naming the first wrong line.
int runReplay(const std::filesystem::path& file, const DataLocation& data,
              const std::optional<std::filesystem::path>& cacheFolder, std::ostream& out,
              std::ostream& err);

// analyse FILE [--tsv]: every move of a GCG record valued against the best move by equity in its
// position, one line each (MOVE PLAYER PLAYED EQUITY BEST BEST_EQUITY LOSS); a move whose rack
// the record does not give is skipped and says so. Without --tsv, the sums and the moves that
// lost most follow.
int runAnalyse(const std::filesystem::path& file, bool tsv, const DataLocation& data,
               const std::optional<std::filesystem::path>& cacheFolder, std::ostream& out,
               std::ostream& err);

}  // namespace legewort::cli
