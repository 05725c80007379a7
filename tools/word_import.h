#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/data_dir.h"
#include "wordlist/file_fault.h"
#include "wordlist/word_rule.h"
#include "wordlist/write_lock.h"

namespace legewort::cli {

struct ImportOptions {
    bool replace = false;  // replace the letter files instead of adding to them
    LetterRange letters = kBoardLetters;
    bool dropAbbreviations = false;
};

enum class SkipReason { NotInCodePage, NotLetters, Abbreviation, TooShort, TooLong, kCount };

// Called now and then with the bytes read so far and the text's size.
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

// An import in three steps: reading the list, merging it with the letter files, writing the
// result in one change.

// 1. The words of a plain word list, one per line, in UTF-8 (a byte-order mark is skipped),
// UTF-16 with its byte-order mark, or (when it is no valid UTF-8) Windows-1252; each upper-cased
// and encoded under the one rule for a word, what cannot be a word skipped, repeats dropped.
struct ListReading {
    std::array<std::vector<std::string>, 256> byKey;  // encoded words, sorted and distinct
    std::size_t read = 0;                             // non-empty lines
    std::size_t words = 0;                            // distinct words
    std::size_t repeated = 0;                         // lines that repeat a word of the list
    std::array<std::size_t, static_cast<std::size_t>(SkipReason::kCount)> skipped{};
    bool binary = false;  // NUL bytes, or mostly control characters: no list at all

    std::size_t skippedTotal() const;
};
ListReading readWordList(std::string_view bytes, const ImportOptions& options,
                         const ImportProgress& progress = {});

// 2. What the list does to each letter file, and the counts the summary reports.
struct FileChange {
    std::string name;  // Windows-1252, as the data folder matches names
    std::optional<std::filesystem::path> existing;  // the entry there now, if any
    std::string content;
    bool remove = false;  // the file goes (a replace that leaves its letter without words)
};
struct ImportPlan {
    std::vector<FileChange> changes;  // only files whose content changes
    std::size_t imported = 0;         // words new to the list
    std::size_t duplicates = 0;       // repeated in the file or already in the list
    std::size_t wordsInList = 0;      // distinct words in all letter files afterwards
    FileFault fault{};                // a letter file that could not be read
};
ImportPlan mergeWithList(const ListReading& reading, const DataDir& dataDir,
                         const ImportOptions& options);

// 3. The changed files, the settings among them, put in place in one step: the whole data
// folder is built anew beside it and swapped in (see StagedFolder), so the list is the old one
// or the new one, never a mix. A file without write permission, a letter file that links out of
// the folder and a folder inside it stop the change before anything is touched. The caller
// holds the Data folder's write lock for all three steps.
FileFault writeChanges(const std::vector<FileChange>& changes, const DataDir& dataDir,
                       const WriteLock& lock);

}  // namespace legewort::cli
