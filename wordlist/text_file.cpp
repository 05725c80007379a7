#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <random>
#include <utility>

#include "data_dir.h"
#include "letter_file_name.h"

namespace legewort {

namespace {

// Owns a file descriptor for one operation.
class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    Descriptor(Descriptor&& other) noexcept : value_(std::exchange(other.value_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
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

// A file without any write permission bit was protected on purpose: not even root changes it.
bool isWriteProtected(mode_t mode) {
    return (mode & 0222) == 0;
}

// Makes a rename in the folder survive a power cut.
void syncFolder(const std::filesystem::path& folder) {
    Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.valid()) {
        ::fsync(descriptor.get());
    }
}

// Temporary files are named after their target, with a random tail: ".U.txt~k3Xq9a".
constexpr std::size_t kRandomTail = 6;

std::string temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + "~";
}

// A writer killed between creating its temporary file and renaming it leaves the file behind.
// Every writer holds the write lock, so any such file that is there now is a leftover.
void removeLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (std::filesystem::directory_iterator it(target.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && isTemporaryFileName(name)) {
            ::unlink(it->path().c_str());
        }
    }
}

// A new file beside target that no other process can have open; mode as the file will have it,
// so its content is never readable by more users than target's.
std::pair<Descriptor, std::filesystem::path> createTemporaryBeside(
    const std::filesystem::path& target, mode_t mode) {
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    const std::string prefix = temporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (std::size_t i = 0; i < kRandomTail; ++i) {
            name.push_back(kAlphabet[pick(random)]);
        }
        std::filesystem::path path = target.parent_path() / name;
        Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (file.valid() || errno != EEXIST) {
            return {std::move(file), std::move(path)};
        }
    }
    return {Descriptor(-1), std::filesystem::path()};
}

}  // namespace

std::string withCrLf(std::string_view lfText) {
    std::string out;
    out.reserve(lfText.size() + lfText.size() / 8);
    for (const char c : lfText) {
        if (c == '\n') {
            out += kLineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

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

bool isTemporaryFileName(std::string_view name) {
    const auto tilde = name.rfind('~');
    if (name.size() < 2 || name.front() != '.' || tilde == std::string_view::npos || tilde < 2 ||
        name.size() - tilde - 1 != kRandomTail) {
        return false;
    }
    const std::string_view tail = name.substr(tilde + 1);
    if (!std::all_of(tail.begin(), tail.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
        return false;
    }
    // Only the programs' own files get temporary twins: a letter file, the settings file or a
    // file Wertomatik keeps.
    const auto target = foldedFileName(name.substr(1, tilde - 1));
    return target && (letterFileKey(*target) || target->ends_with(".INI") ||
                      target->starts_with("WERTOMATIK-"));
}

int writeRefusal(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (isWriteProtected(status.st_mode)) {
        return EACCES;
    }
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return 0;
}

namespace {

// The one way a whole file is replaced; see replaceFileAtomically. errno tells why it failed.
bool replaceFile(const std::filesystem::path& target, std::string_view content,
                 bool removeLeftovers) {
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    std::filesystem::path real = target;
    if (exists) {
        std::error_code error;
        real = std::filesystem::canonical(target, error);
        // A file the user may not write keeps its content, as an append to it would fail.
        if (error || !S_ISREG(existing.st_mode) || isWriteProtected(existing.st_mode) ||
            ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0) {
            errno = S_ISDIR(existing.st_mode) ? EISDIR : EACCES;
            return false;
        }
    }
    if (removeLeftovers) {
        removeLeftoverTemporaries(real);
    }
    auto [file, temp] = createTemporaryBeside(real, exists ? existing.st_mode & 07777 : 0644);
    if (!file.valid()) {
        return false;
    }
    if (exists) {
        // Only root may give the file to its owner; anyone else writes their own files anyway.
        [[maybe_unused]] const int ignored = ::fchown(file.get(), existing.st_uid, existing.st_gid);
    }
    // Every step is checked: a write cut short by a full disk, a failed flush or close, and the
    // old file stays as it was.
    const bool written = (!exists || ::fchmod(file.get(), existing.st_mode & 07777) == 0) &&
                         writeAll(file.get(), content) && ::fsync(file.get()) == 0;
    const int writeError = errno;
    const bool closed = file.close();
    if (written && closed && ::rename(temp.c_str(), real.c_str()) == 0) {
        syncFolder(real.parent_path());
        return true;
    }
    const int error = written ? errno : writeError;
    ::unlink(temp.c_str());
    errno = error;
    return false;
}

}  // namespace

bool replaceFileAtomically([[maybe_unused]] const WriteLock& lock,
                           const std::filesystem::path& target, std::string_view content) {
    assert(lock.held());
    return replaceFile(target, content, true);
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    errno = 0;
    return replaceFile(target, content, false);
}

bool appendLineToFile([[maybe_unused]] const WriteLock& lock, const std::filesystem::path& path,
                      std::string_view line) {
    assert(lock.held());
    Descriptor file(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!file.valid()) {
        return false;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        isWriteProtected(status.st_mode)) {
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

void reportOversizeWritesAsErrors() {
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace legewort
