#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace legewort {

// The folder "Data" beside the program. Its name and the names inside it are matched without
// regard to letter case, and a name may be stored as UTF-8 (what a copy from another system
// gives) or as Windows-1252 bytes; new files get UTF-8 names.
class DataDir {
public:
    // The Data folder of appDir, whatever its letter case; empty if there is none.
    static std::optional<DataDir> locate(const std::filesystem::path& appDir);
    // As locate, but makes "Data" when there is none; empty if that fails.
    static std::optional<DataDir> locateOrCreate(const std::filesystem::path& appDir);
    // The given folder itself, if it is one.
    static std::optional<DataDir> open(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }

    // The existing entry named name (Windows-1252) in any letter case or encoding.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    // The existing entry, or the path a new file of that name gets.
    std::filesystem::path resolve(std::string_view name) const;

private:
    explicit DataDir(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

// Upper-cased Windows-1252 form of a name as stored on disk (UTF-8 if it is valid UTF-8, else
// Windows-1252), for matching names without regard to letter case; empty if it has characters
// Windows-1252 cannot hold.
std::optional<std::string> foldedFileName(std::string_view storedName);

}  // namespace legewort
