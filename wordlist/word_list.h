#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "wordlist/data_location.h"
#include "wordlist/file_fault.h"

namespace legewort {

enum class EditStatus {
    Ok,
    UnsafeKey,    // the word's key cannot stand in a file name; nothing was touched
    NoDataDir,    // there is no Data folder beside the program
    ReadFailed,   // the letter file could not be read (a folder, no permission)
    WriteFailed,  // the letter file could not be written; it is as it was
    Busy,         // another program kept changing the list for the whole wait; nothing changed
};

struct EditResult {
    EditStatus status = EditStatus::Ok;
    std::size_t removed = 0;    // lines dropped by remove
    bool alreadyThere = false;  // appendIfMissing found the word and wrote nothing
    FileFault fault{};          // the system's reason for ReadFailed and WriteFailed

    bool ok() const { return status == EditStatus::Ok; }
};

// The list of allowed words: encoded words (Windows-1252), one per line, in one letter file per
// key in the data folder. Nothing is cached: every call reads the files anew, so a change made by
// hand counts at the next lookup.
class WordList {
public:
    // The list in the Data folder beside the program.
    explicit WordList(std::filesystem::path appDir)
        : location_(DataLocation::besideProgram(std::move(appDir))) {}
    explicit WordList(DataLocation location) : location_(std::move(location)) {}

    // Whether a field of the word's letter file equals the encoded word; empty when the letter
    // file is there and cannot be read (a folder, no permission). Never creates a file.
    std::optional<bool> tryLookup(std::string_view encodedWord) const;

    // The Data folder as it is now, for several lookups that must see one list: each lookup
    // through it reads the folder that was there when it was opened, even if an import swaps
    // in a new one meanwhile.
    std::optional<DataDir> folder() const {
        const auto found = location_.locate();
        return found ? found->pinned() : std::nullopt;
    }
    std::optional<bool> tryLookup(std::string_view encodedWord,
                                  const std::optional<DataDir>& dataDir) const;

    // Appends the encoded word as a new last line, creating its letter file when missing.
    EditResult append(std::string_view encodedWord) const;

    // The same, unless the word is in its letter file already: then nothing is written. The
    // lookup and the append happen under one hold of the write lock.
    EditResult appendIfMissing(std::string_view encodedWord) const;

    // Drops every line equal to the encoded word; the letter file is replaced atomically, so a
    // crash loses nothing else. A missing letter file has nothing to remove and is not created.
    EditResult remove(std::string_view encodedWord) const;

    // Both change the list only while holding the Data folder's write lock, from reading the
    // letter file until its new version is on disk, so changes by other programs are never lost.

private:
    EditResult appendWord(std::string_view encodedWord, bool onlyIfMissing) const;

    DataLocation location_;
};

}  // namespace legewort
