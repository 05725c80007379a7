/*
 * Locates the Data folder and the files in it by names given as Windows-1252 bytes. Names match
 * without regard to letter case, and whether they are stored as UTF-8 or as Windows-1252. Every
 * lookup goes through findEntry: two direct probes of the exact spellings, then a scan of the
 * folder's listing compared through foldedFileName. A DataDir either reopens its folder by path at
 * each use through handle(), or, after pinned(), keeps one opened FolderHandle that all its copies
 * share.
 */
#include "data_dir.h"

#include <cerrno>
#include <system_error>

#include "cp1252.h"
#include "normalise.h"
#include "utf8.h"

namespace legewort {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataFolder = "Data";

using EntryKind = FolderHandle::EntryKind;

// When any entry is wanted, a folder fits too; when a folder is wanted, a file never fits.
bool fits(EntryKind found, bool folderWanted) {
    return found != EntryKind::Missing && (!folderWanted || found == EntryKind::Folder);
}

// The name of folder's entry cp1252Name in any letter case, tried under its UTF-8 and its
// Windows-1252 spelling before the folder is listed.
std::optional<std::string> findEntry(const FolderHandle& folder, std::string_view cp1252Name,
                                     bool folderWanted) {
    // The probes come first because each costs one lookup, while the scan lists the whole folder.
    const std::string utf8Spelling = cp1252ToUtf8(cp1252Name);
    if (fits(folder.kindOf(utf8Spelling), folderWanted)) {
        return utf8Spelling;
    }
    const std::string byteSpelling(cp1252Name);
    // For a pure ASCII name the two spellings are equal, so the second probe is skipped.
    if (byteSpelling != utf8Spelling && fits(folder.kindOf(byteSpelling), folderWanted)) {
        return byteSpelling;
    }
    const std::string wanted = normalise(cp1252Name);
    for (const std::string& name : folder.names()) {
        // A name whose folded form is empty, because it has characters Windows-1252 lacks, never
        // matches. When several entries differ only in case, the first in names() order wins.
        if (foldedFileName(name) == wanted && fits(folder.kindOf(name), folderWanted)) {
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> foldedFileName(std::string_view storedName) {
    // A name is taken as UTF-8 whenever it decodes as such, so a Windows-1252 name whose high
    // bytes happen to form valid UTF-8 is read as UTF-8.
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
    const auto app = FolderHandle::open(appDir);
    if (!app) {
        return std::nullopt;
    }
    // Only a folder counts; a file named Data is passed over.
    if (auto name = findEntry(*app, kDataFolder, true)) {
        return DataDir(appDir / *name);
    }
    return std::nullopt;
}

std::optional<DataDir> DataDir::locateOrCreate(const fs::path& appDir) {
    if (auto found = locate(appDir)) {
        return found;
    }
    // Only the one folder: a mistyped path must not grow a chain of new folders.
    std::error_code error;
    // The error is ignored and the second locate decides, so a folder that another process made
    // meanwhile is found as well.
    fs::create_directory(appDir / kDataFolder, error);
    return locate(appDir);
}

std::optional<DataDir> DataDir::open(const fs::path& folder) {
    if (!FolderHandle::open(folder)) {
        return std::nullopt;
    }
    return DataDir(folder);
}

std::optional<DataDir> DataDir::pinned() const {
    auto folder = FolderHandle::open(path_);
    if (!folder) {
        return std::nullopt;
    }
    DataDir copy(path_);
    // Copies of the returned DataDir share this handle, so all of them read the folder as it was
    // opened here.
    copy.handle_ = std::make_shared<const FolderHandle>(std::move(*folder));
    return copy;
}

std::shared_ptr<const FolderHandle> DataDir::handle() const {
    if (handle_) {
        return handle_;
    }
    auto folder = FolderHandle::open(path_);
    // Unpinned, every call opens the folder afresh, so two calls may see different folders if one
    // is swapped in under the same name between them.
    return folder ? std::make_shared<const FolderHandle>(std::move(*folder)) : nullptr;
}

std::optional<std::string> DataDir::findName(const FolderHandle& folder,
                                             std::string_view name) const {
    return findEntry(folder, name, false);
}

std::optional<fs::path> DataDir::find(std::string_view name) const {
    const auto folder = handle();
    if (!folder) {
        return std::nullopt;
    }
    if (auto stored = findName(*folder, name)) {
        return path_ / *stored;
    }
    return std::nullopt;
}

fs::path DataDir::resolve(std::string_view name) const {
    // A name not found becomes a path with its UTF-8 spelling, the spelling new files get.
    return find(name).value_or(path_ / cp1252ToUtf8(name));
}

std::vector<std::string> DataDir::entryNames() const {
    const auto folder = handle();
    return folder ? folder->names() : std::vector<std::string>();
}

std::optional<InputFile> DataDir::openFile(std::string_view name) const {
    const auto folder = handle();
    if (!folder) {
        errno = ENOENT;
        return std::nullopt;
    }
    // The letter file is nearly always under its own name: opened at once, it costs no look
    // beforehand. Only when it is not is the folder searched for another spelling.
    const std::string utf8Spelling = cp1252ToUtf8(name);
    // Any error other than ENOENT, such as a refused permission, is returned as it is rather than
    // masked by a search for another spelling.
    if (auto file = folder->openFile(utf8Spelling); file || errno != ENOENT) {
        return file;
    }
    const auto stored = findName(*folder, name);
    if (!stored) {
        // Set again, so the caller gets ENOENT as promised, whatever the scan left in errno.
        errno = ENOENT;
        return std::nullopt;
    }
    return folder->openFile(*stored);
}

std::optional<InputFile> DataDir::openEntry(const std::string& storedName) const {
    const auto folder = handle();
    if (!folder) {
        errno = ENOENT;
        return std::nullopt;
    }
    // No other spelling is tried; the name must match the stored name byte for byte.
    return folder->openFile(storedName);
}

}  // namespace legewort
