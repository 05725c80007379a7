#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "wordlist/data_location.h"

namespace legewort::cli {

struct FindRequest {
    std::optional<std::filesystem::path> boardFile;  // --board
    std::optional<std::string> pattern;              // --pattern
    std::optional<std::size_t> best;                 // --best
    bool tsv = false;                                // --tsv
    bool feed = false;                               // --feed
    bool byScore = false;                            // --sort score; else by equity
    std::optional<std::string> rack;                 // RACK, as typed
    // Where the index is cached; none: built every time.
    std::optional<std::filesystem::path> cacheFolder;
};

// find [--board FILE] [--pattern PATTERN] [--best N] [--sort equity|score] [--tsv] [--feed]
// [RACK]: the words the rack spells, the words fitting a pattern, or the plays on a board, best
// first (plays by equity unless --sort score, with the best exchange as a row of its own).
int runFind(const FindRequest& request, const DataLocation& data, std::ostream& out,
            std::ostream& err);

}  // namespace legewort::cli
