#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace legewort {

// A regular file opened for reading; closed when the object goes. Folders, FIFOs, devices and
// other special files are refused at open, without waiting on them, so a letter file or a kept
// board that is a FIFO or a link to /dev/zero never blocks or floods a reader.
class InputFile {
public:
    // errno tells why when empty: ENOENT for a missing file, EISDIR for a folder, ENODEV for any
    // other special file.
    static std::optional<InputFile> open(const std::filesystem::path& path);
    // The entry name (as stored, no folder part) inside the open folder folderDescriptor.
    static std::optional<InputFile> openIn(int folderDescriptor, const std::string& name);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Bytes read into buffer; 0 at the end; empty on a read error.
    std::optional<std::size_t> read(char* buffer, std::size_t capacity);

    // The size when the file was opened.
    std::size_t sizeHint() const { return sizeHint_; }

    // The rest of the file; empty on a read error or, with errno EFBIG, when it holds more than
    // limit bytes.
    std::optional<std::string> readAll(std::size_t limit = kNoLimit);

    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

private:
    explicit InputFile(int descriptor, std::size_t sizeHint)
        : descriptor_(descriptor), sizeHint_(sizeHint) {}
    static std::optional<InputFile> checked(int descriptor);

    int descriptor_ = -1;
    std::size_t sizeHint_ = 0;
};

// A folder opened for reading its entries; closed when the object goes. Entries are reached
// through the handle, so a folder renamed or swapped meanwhile is not seen.
class FolderHandle {
public:
    static std::optional<FolderHandle> open(const std::filesystem::path& path);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    enum class EntryKind { Missing, File, Folder, Other };
    // What the entry is, following a link.
    EntryKind kindOf(const std::string& name) const;
    // The entries' names as stored, without "." and "..".
    std::vector<std::string> names() const;
    std::optional<InputFile> openFile(const std::string& name) const {
        return InputFile::openIn(descriptor_, name);
    }

private:
    explicit FolderHandle(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// The whole file, or empty if it is missing, not a regular file, unreadable or (errno EFBIG)
// longer than limit; errno tells which.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::size_t limit = InputFile::kNoLimit);

// Why a small file such as a kept board was not read, in German: "fehlt", "ist ein Ordner", ...
std::string readFailureText(int error);

}  // namespace legewort
