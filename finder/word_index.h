#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "finder/lexicon.h"
#include "wordlist/data_dir.h"

namespace legewort::finder {

// The lexicon of a Data folder as its letter files stand on disk now. Every load reads all
// letter files (the list on disk stays the only truth) and hashes their bytes; a cached lexicon
// is used only when it was built from exactly these bytes, so an edit of any kind, by any
// program or by hand, counts at the next load.
enum class IndexStatus {
    Ok,
    ReadFailed,  // a letter file is there but cannot be read
};

struct IndexLoad {
    IndexStatus status = IndexStatus::Ok;
    std::optional<Lexicon> lexicon;  // set when status is Ok
    std::filesystem::path failedFile;
    std::uint64_t contentKey = 0;  // what letterFilesKey gives for the files it was built from
    bool fromCache = false;        // the lexicon came from the cache file
    bool cacheWritten = false;
    std::size_t wordsSkipped = 0;  // listed words that cannot be laid (ß, É, ...) or too long
};

struct IndexOptions {
    // The folder for the cache file; none: build every time. Never inside Data.
    std::optional<std::filesystem::path> cacheFolder;
};

IndexLoad loadIndex(const DataDir& dataDir, const IndexOptions& options);

// A hash of the letter files' names, presence, sizes and bytes as they are now: a window that
// keeps a lexicon compares it with its IndexLoad's before a search, so an edit by any program
// counts at once. Empty when a letter file cannot be read.
std::optional<std::uint64_t> letterFilesKey(const DataDir& dataDir);

// The user's cache folder for the index: $XDG_CACHE_HOME/legewort, else ~/.cache/legewort; empty
// when neither is set.
std::optional<std::filesystem::path> defaultCacheFolder();

// The cache file for a Data folder inside cacheFolder (one per Data folder, so two lists do not
// take turns overwriting one file).
std::filesystem::path cacheFileFor(const std::filesystem::path& cacheFolder,
                                   const DataDir& dataDir);

}  // namespace legewort::finder
