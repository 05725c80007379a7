#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace legewort::cli {

struct CliArguments {
    std::optional<std::filesystem::path> dataDir;  // --data; else Data beside the program
    std::string command;                           // check, add, ..., find, selfplay, replay
    std::vector<std::string> operands;             // words, the file to import, or the rack
    bool replace = false;                          // import --replace
    std::size_t minLetters = 2;                    // import --min-letters, within the board's
    std::size_t maxLetters = 15;                   // import --max-letters, 2 to 15
    bool dropAbbreviations = false;                // import --drop-abbreviations
    bool repair = false;                           // verify --repair
    std::optional<std::string> boardFile;          // find --board
    std::optional<std::string> pattern;            // find --pattern
    std::optional<std::size_t> best;               // find --best
    bool tsv = false;                              // find --tsv, analyse --tsv
    bool feed = false;                             // find --feed
    std::optional<std::string> sort;               // find --sort (equity, score)
    int games = 0;                                 // selfplay --games
    std::uint64_t seed = 1;                        // selfplay --seed
    std::optional<std::string> players;            // selfplay --players A,B
    std::optional<std::string> gcgFolder;          // selfplay --gcg
};

// What the command line asks for: a command to run, a text to print (--help, --version), or a
// wrong call with its reason in German.
struct ParsedArguments {
    std::optional<CliArguments> arguments;
    std::string output;
    std::string error;
};

// args without the program's name.
ParsedArguments parseArguments(const std::vector<std::string>& args);

// The help text, in German.
std::string usage();

}  // namespace legewort::cli
