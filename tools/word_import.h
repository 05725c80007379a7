#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "wordlist/data_dir.h"
#include "wordlist/write_lock.h"

namespace legewort::cli {

struct ImportOptions {
    bool replace = false;  // replace the letter files instead of adding to them
    std::size_t minLetters = 1;
    std::size_t maxLetters = 0;  // 0: no limit
    bool dropAbbreviations = false;
};

enum class SkipReason { NotInCodePage, NotLetters, Abbreviation, TooShort, TooLong, kCount };

struct ImportSummary {
    std::size_t read = 0;        // non-empty lines
    std::size_t imported = 0;    // words new to the list
    std::size_t duplicates = 0;  // repeated in the file or already in the list
    std::array<std::size_t, static_cast<std::size_t>(SkipReason::kCount)> skipped{};
    std::size_t wordsInList = 0;  // distinct words in all letter files afterwards
    std::string error;            // empty when every file was written

    std::size_t skippedTotal() const;
};

// Called now and then with the bytes read so far and the text's size.
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

// Reads a plain word list, one word per line, in UTF-8 or (when it is no valid UTF-8)
// Windows-1252; upper-cases and encodes each word, skips what cannot be a word, drops
// duplicates and writes the letter files, each replaced atomically. The caller holds the Data
// folder's write lock for the whole import, so no other change falls between two letter files.
ImportSummary importWordList(std::string_view text, const DataDir& dataDir, const WriteLock& lock,
                             const ImportOptions& options, const ImportProgress& progress = {});

}  // namespace legewort::cli
