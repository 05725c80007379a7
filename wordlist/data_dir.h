#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/input_file.h"

namespace legewort {

// The folder "Data" beside the program. Its name and the names inside it are matched without
// regard to letter case, and a name may be stored as UTF-8 (what a copy from another system
// gives) or as Windows-1252 bytes; new files get UTF-8 names.
//
// A located folder is found by its path at every use, as a writer under the write lock needs it.
// A reader of several letter files takes pinned(): that one is opened once, and every entry is
// looked up and read through the handle, so it sees exactly the list that was there when it
// began, even when an import swaps a new folder in under the same name meanwhile.
class DataDir {
public:
    // The Data folder of appDir, whatever its letter case; empty if there is none.
    static std::optional<DataDir> locate(const std::filesystem::path& appDir);
    // As locate, but makes "Data" when there is none; empty if that fails.
    static std::optional<DataDir> locateOrCreate(const std::filesystem::path& appDir);
    // The given folder itself, if it is one.
    static std::optional<DataDir> open(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }

    // The folder as it is at this moment, opened once for every use of the copy returned;
    // empty if it is gone.
    std::optional<DataDir> pinned() const;

    // The existing entry named name (Windows-1252) in any letter case or encoding.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    // The existing entry, or the path a new file of that name gets.
    std::filesystem::path resolve(std::string_view name) const;

    // The names of the entries, as stored.
    std::vector<std::string> entryNames() const;

    // The regular file named name (Windows-1252) in any letter case or encoding, opened for
    // reading; empty with errno ENOENT when there is none, else errno tells why it was refused.
    std::optional<InputFile> openFile(std::string_view name) const;
    // The entry stored under exactly this name.
    std::optional<InputFile> openEntry(const std::string& storedName) const;

private:
    explicit DataDir(std::filesystem::path path) : path_(std::move(path)) {}
    // The pinned handle, or the folder opened now.
    std::shared_ptr<const FolderHandle> handle() const;
    std::optional<std::string> findName(const FolderHandle& folder, std::string_view name) const;

    std::filesystem::path path_;
    std::shared_ptr<const FolderHandle> handle_;  // when pinned; shared by copies
};

// Upper-cased Windows-1252 form of a name as stored on disk (UTF-8 if it is valid UTF-8, else
// Windows-1252), for matching names without regard to letter case; empty if it has characters
// Windows-1252 cannot hold.
std::optional<std::string> foldedFileName(std::string_view storedName);

}  // namespace legewort
