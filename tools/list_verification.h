#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "wordlist/data_dir.h"

namespace legewort::cli {

// What in a letter file makes a lookup go wrong.
enum class Fault {
    WrongFile,  // the word's key names another letter file, so it is never found
    Duplicate,  // the same line again
    Comma,      // read as two fields
    Quote,      // read differently from what stands there
    Blank,      // blanks are skipped or kept, never matched by a typed word
    NotLetter,  // a character no word of the game holds
    LowerCase,  // words are looked up in upper case only
    NotText,    // a byte that is no Windows-1252 text
    EmptyLine,
    LineEnd,        // a line that does not end with CR LF
    TooLong,        // more letters than the board has squares
    ByteOrderMark,  // read as part of the first word
    // The folder as a whole; reported without a line number.
    Leftover,         // a temporary file or staging folder of a writer that was killed
    BrokenLink,       // a link to nothing, or one that leads in a circle
    NotAFile,         // a folder or special file where files belong
    Stray,            // a file that is neither a letter file nor the settings
    SettingsMissing,  // legewort.ini is not there
    SettingsBroken,   // not 21 values in double quotes, or unreadable
    SettingsCount,    // the number of words it shows is not the list's
};

struct FaultReport {
    std::filesystem::path file;
    std::size_t line = 0;  // counted from 1; 0 for a fault of the whole file
    Fault fault;
    std::string detail;  // German, for the message
};

struct Verification {
    std::vector<FaultReport> faults;
    std::size_t files = 0;
    std::size_t words = 0;   // distinct lines that are words, in all letter files
    std::string unreadable;  // a letter file that could not be read, if any
};

// The letter files, line by line.
Verification verifyLetterFiles(const DataDir& dataDir);

// The letter files and everything else in the data folder and beside it: leftovers of killed
// writers, links, folders, stray files and the settings file, its count against the list.
Verification verifyDataFolder(const DataDir& dataDir);

// Removes the leftovers of killed writers (temporary files in the folder, staging folders beside
// it) under the write lock; false if the lock or a removal failed.
bool repairLeftovers(const DataDir& dataDir);

// The German name of a fault, for the report.
const char* faultName(Fault fault);

}  // namespace legewort::cli
