#pragma once

namespace legewort::cli {

// What the tool's exit status says.
enum ExitCode : int {
    kOk = 0,         // all allowed, added, removed, imported, the list is clean
    kNegative = 1,   // a word is not allowed, not in the list, or the list has faults
    kRefused = 2,    // wrong call or a word that breaks the rules
    kFileError = 3,  // a file or folder could not be read or written
};

}  // namespace legewort::cli
