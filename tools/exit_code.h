#pragma once

#include <string_view>

namespace legewort::cli {

// What the tool's exit status says.
enum ExitCode : int {
    kOk = 0,         // all allowed, added, removed, imported, the list is clean
    kNegative = 1,   // a word is not allowed, not in the list, or the list has faults
    kRefused = 2,    // wrong call or a word that breaks the rules
    kFileError = 3,  // a file or folder could not be read or written
};

// Said with kFileError when another program held the list's write lock for the whole wait.
inline constexpr std::string_view kListBusy =
    "Fehler: ein anderes Programm ändert gerade die Wortliste; bitte gleich noch einmal "
    "versuchen\n";

}  // namespace legewort::cli
