#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace legewort {

namespace {

// Owns a file descriptor for one operation.
class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    int get() const { return value_; }
    bool valid() const { return value_ >= 0; }
    bool close() {
        if (value_ < 0) {
            return true;
        }
        const bool ok = ::close(value_) == 0;
        value_ = -1;
        return ok;
    }

private:
    int value_;
};

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Makes a rename in the folder survive a power cut.
void syncFolder(const std::filesystem::path& folder) {
    Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.valid()) {
        ::fsync(descriptor.get());
    }
}

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::string_view content) {
    Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.valid()) {
        return false;
    }
    const bool written = writeAll(file.get(), content) && ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

bool appendLineToFile(const std::filesystem::path& path, std::string_view line) {
    Descriptor file(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!file.valid()) {
        return false;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    std::string bytes;
    if (status.st_size > 0) {
        char last = 0;
        if (::pread(file.get(), &last, 1, status.st_size - 1) != 1) {
            return false;
        }
        if (last != '\n' && last != '\r') {
            bytes.append(kLineEnd);
        }
    }
    printLine(bytes, line);
    if (!writeAll(file.get(), bytes)) {
        // A full disk may take part of the line: take it back, so no broken word stays.
        [[maybe_unused]] const int ignored = ::ftruncate(file.get(), status.st_size);
        return false;
    }
    const bool flushed = ::fsync(file.get()) == 0;
    return file.close() && flushed;
}

void reportOversizeWritesAsErrors() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace legewort
