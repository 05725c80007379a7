#include "letter_files.h"

#include <algorithm>

#include "letter_file_name.h"

namespace legewort {

std::vector<LetterFile> letterFilesIn(const DataDir& dataDir) {
    std::vector<LetterFile> files;
    for (std::string& name : dataDir.entryNames()) {
        const auto folded = foldedFileName(name);
        const auto key = folded ? letterFileKey(*folded) : std::nullopt;
        // Opened to tell a regular file, so the listing and the reads go through one handle.
        if (key && dataDir.openEntry(name)) {
            files.push_back({*key, dataDir.path() / name, std::move(name)});
        }
    }
    std::sort(files.begin(), files.end(), [](const LetterFile& a, const LetterFile& b) {
        return static_cast<unsigned char>(a.key) < static_cast<unsigned char>(b.key);
    });
    return files;
}

}  // namespace legewort
