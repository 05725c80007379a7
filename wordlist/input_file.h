#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace legewort {

// A regular file opened for reading; closed when the object goes. Folders and other special
// files are refused at open, so a letter file that is a folder reads as missing.
class InputFile {
public:
    static std::optional<InputFile> open(const std::filesystem::path& path);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Bytes read into buffer; 0 at the end; empty on a read error.
    std::optional<std::size_t> read(char* buffer, std::size_t capacity);

    // The size when the file was opened.
    std::size_t sizeHint() const { return sizeHint_; }

    // The rest of the file; empty on a read error.
    std::optional<std::string> readAll();

private:
    explicit InputFile(int descriptor, std::size_t sizeHint)
        : descriptor_(descriptor), sizeHint_(sizeHint) {}

    int descriptor_ = -1;
    std::size_t sizeHint_ = 0;
};

// The whole file, or empty if it is missing, not a regular file or unreadable.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace legewort
