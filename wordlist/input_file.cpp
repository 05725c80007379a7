#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace legewort {

std::optional<InputFile> InputFile::open(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return InputFile(descriptor, static_cast<std::size_t>(status.st_size));
}

InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), sizeHint_(other.sizeHint_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        sizeHint_ = other.sizeHint_;
    }
    return *this;
}

InputFile::~InputFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::optional<std::size_t> InputFile::read(char* buffer, std::size_t capacity) {
    while (true) {
        const ssize_t count = ::read(descriptor_, buffer, capacity);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

std::optional<std::string> InputFile::readAll() {
    std::string content;
    // One byte beyond the size seen at open, so a file that grew meanwhile is read to its end.
    std::size_t capacity = sizeHint_ + 1;
    std::size_t length = 0;
    while (true) {
        content.resize(capacity);
        const auto count = read(content.data() + length, capacity - length);
        if (!count) {
            return std::nullopt;
        }
        if (*count == 0) {
            break;
        }
        length += *count;
        if (length == capacity) {
            capacity *= 2;
        }
    }
    content.resize(length);
    return content;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    auto file = InputFile::open(path);
    if (!file) {
        return std::nullopt;
    }
    return file->readAll();
}

}  // namespace legewort
