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
    LineEnd,  // a line that does not end with CR LF
};

struct FaultReport {
    std::filesystem::path file;
    std::size_t line = 0;  // counted from 1
    Fault fault;
    std::string detail;  // German, for the message
};

struct Verification {
    std::vector<FaultReport> faults;
    std::size_t files = 0;
    std::size_t words = 0;   // distinct lines that are words, in all letter files
    std::string unreadable;  // a letter file that could not be read, if any
};

Verification verifyLetterFiles(const DataDir& dataDir);

// The German name of a fault, for the report.
const char* faultName(Fault fault);

}  // namespace legewort::cli
