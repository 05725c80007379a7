/*
 * Wraps POSIX descriptors for reading: open and openIn both hand a fresh descriptor to checked,
 * which owns it from then on, refuses anything but a regular file with errno set, and records the
 * size seen at that moment. read retries interrupted calls, and readAll builds the whole content
 * on top of it. FolderHandle keeps a folder descriptor through which entries are inspected, listed
 * and opened, and readFailureText turns the errno left by these calls into a German phrase.
 */
#include "input_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace legewort {

namespace {

// Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer; no
// controlling terminal from a tty device opened by mistake.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

}  // namespace

std::optional<InputFile> InputFile::checked(int descriptor) {
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // Saved because close may overwrite errno, so the caller sees why fstat failed.
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        // A FIFO, device or socket, which the non-blocking open reached without waiting, ends here
        // with ENODEV.
        errno = S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
        return std::nullopt;
    }
    // Reads of a regular file never wait anyway; the flag goes so that none can return EAGAIN.
    const int flags = ::fcntl(descriptor, F_GETFL);
    // If F_GETFL fails, the flag simply stays and the file is still returned.
    if (flags >= 0) {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    return InputFile(descriptor, static_cast<std::size_t>(status.st_size));
}

std::optional<InputFile> InputFile::open(const std::filesystem::path& path) {
    return checked(::open(path.c_str(), kOpenFlags));
}

std::optional<InputFile> InputFile::openIn(int folderDescriptor, const std::string& name) {
    return checked(::openat(folderDescriptor, name.c_str(), kOpenFlags));
}

// The source is left holding -1, so only one object ever closes the descriptor.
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

// Retries only when a signal interrupted the read; any other error gives empty, with errno left
// for the caller.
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

std::optional<std::string> InputFile::readAll(std::size_t limit) {
    // Checked against the size at open before anything is read; the loop checks again as bytes
    // arrive.
    if (sizeHint_ > limit) {
        errno = EFBIG;
        return std::nullopt;
    }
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
        if (length > limit) {
            // It grew past the limit while being read.
            errno = EFBIG;
            return std::nullopt;
        }
        // Example: a 10-byte file starts with capacity 11; reading 10 bytes leaves room, the next
        // read returns 0 and ends the loop. Only a file that grew to fill all 11 doubles the
        // capacity to 22.
        if (length == capacity) {
            capacity *= 2;
        }
    }
    // Drops the unread tail that the last resize left.
    content.resize(length);
    return content;
}

std::optional<FolderHandle> FolderHandle::open(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    return FolderHandle(descriptor);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FolderHandle::~FolderHandle() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

FolderHandle::EntryKind FolderHandle::kindOf(const std::string& name) const {
    struct stat status {};
    // Flags 0 follows links; any failure, not only a missing entry, is reported as Missing.
    if (::fstatat(descriptor_, name.c_str(), &status, 0) != 0) {
        return EntryKind::Missing;
    }
    if (S_ISREG(status.st_mode)) {
        return EntryKind::File;
    }
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

std::vector<std::string> FolderHandle::names() const {
    std::vector<std::string> names;
    // A listing of its own: the stream takes over and closes the duplicate, and starts at the
    // folder's beginning whatever another listing did.
    const int listing = ::openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return names;
    }
    DIR* stream = ::fdopendir(listing);
    // fdopendir took no ownership on failure, so the duplicate is closed here.
    if (stream == nullptr) {
        ::close(listing);
        return names;
    }
    // A readdir error ends the loop like the end of the folder, so the list may be partial.
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(stream);
    return names;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t limit) {
    auto file = InputFile::open(path);
    if (!file) {
        return std::nullopt;
    }
    return file->readAll(limit);
}

std::string readFailureText(int error) {
    // Any error not listed, 0 included, falls to the general phrase.
    switch (error) {
        case ENOENT:
            return "fehlt";
        case EISDIR:
            return "ist ein Ordner";
        case ENODEV:
            return "ist keine gewöhnliche Datei";
        case EFBIG:
            return "ist zu groß";
        case EACCES:
        case EPERM:
            return "darf nicht gelesen werden";
        default:
            return "ist nicht lesbar";
    }
}

}  // namespace legewort
