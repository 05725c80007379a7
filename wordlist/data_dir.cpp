#include "data_dir.h"

#include <system_error>

#include "cp1252.h"
#include "normalise.h"
#include "utf8.h"

namespace legewort {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataFolder = "Data";

enum class EntryKind { Any, Folder };

// The entry of folder named cp1252Name in any letter case, tried under its UTF-8 and its
// Windows-1252 spelling before the folder is listed.
std::optional<fs::path> findEntry(const fs::path& folder, std::string_view cp1252Name,
                                  EntryKind kind) {
    const auto fits = [kind](const fs::path& candidate) {
        std::error_code error;
        const auto status = fs::status(candidate, error);
        return !error && fs::exists(status) && (kind == EntryKind::Any || fs::is_directory(status));
    };
    const fs::path utf8Spelling = folder / cp1252ToUtf8(cp1252Name);
    if (fits(utf8Spelling)) {
        return utf8Spelling;
    }
    const fs::path byteSpelling = folder / std::string(cp1252Name);
    if (byteSpelling != utf8Spelling && fits(byteSpelling)) {
        return byteSpelling;
    }
    const std::string wanted = normalise(cp1252Name);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path candidate = it->path();
        if (foldedFileName(candidate.filename().string()) == wanted && fits(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> foldedFileName(std::string_view storedName) {
    if (isValidUtf8(storedName)) {
        const auto cp1252 = utf8ToCp1252(storedName);
        if (!cp1252) {
            return std::nullopt;
        }
        return normalise(*cp1252);
    }
    return normalise(storedName);
}

std::optional<DataDir> DataDir::locate(const fs::path& appDir) {
    if (auto folder = findEntry(appDir, kDataFolder, EntryKind::Folder)) {
        return DataDir(std::move(*folder));
    }
    return std::nullopt;
}

std::optional<DataDir> DataDir::locateOrCreate(const fs::path& appDir) {
    if (auto found = locate(appDir)) {
        return found;
    }
    // Only the one folder: a mistyped path must not grow a chain of new folders.
    std::error_code error;
    fs::create_directory(appDir / kDataFolder, error);
    return locate(appDir);
}

std::optional<DataDir> DataDir::open(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return std::nullopt;
    }
    return DataDir(folder);
}

std::optional<fs::path> DataDir::find(std::string_view name) const {
    return findEntry(path_, name, EntryKind::Any);
}

fs::path DataDir::resolve(std::string_view name) const {
    return find(name).value_or(path_ / cp1252ToUtf8(name));
}

}  // namespace legewort
