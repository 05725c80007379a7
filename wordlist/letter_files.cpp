#include "letter_files.h"

#include <algorithm>
#include <system_error>

#include "letter_file_name.h"

namespace legewort {

namespace fs = std::filesystem;

std::vector<LetterFile> letterFilesIn(const DataDir& dataDir) {
    std::vector<LetterFile> files;
    std::error_code error;
    for (fs::directory_iterator it(dataDir.path(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) {
            continue;
        }
        const auto folded = foldedFileName(it->path().filename().string());
        if (const auto key = folded ? letterFileKey(*folded) : std::nullopt) {
            files.push_back({*key, it->path()});
        }
    }
    std::sort(files.begin(), files.end(), [](const LetterFile& a, const LetterFile& b) {
        return static_cast<unsigned char>(a.key) < static_cast<unsigned char>(b.key);
    });
    return files;
}

}  // namespace legewort
