/*
 * Builds a new Data folder beside the real one and swaps it in. create makes and locks a private
 * staging folder; carry and write fill it through descriptors opened in create; commit exchanges
 * the two folders by name and removes the old one. Until commit succeeds, the destructor deletes
 * the staging folder. Folders left by killed runs are recognised by their name pattern alone.
 */
#include "staged_folder.h"
#include "wordlist/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <utility>

namespace legewort {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStagingMark = "~import-";
constexpr std::size_t kRandomTail = 6;

// For a real folder /x/Data the prefix is ".Data~import-", 13 characters, so a staging name is
// always 19 characters with the six-character tail.
std::string stagingPrefix(const fs::path& real) {
    return "." + real.filename().string() + std::string(kStagingMark);
}

// Uniqueness comes from mkdir failing on a clash, not from this tail; create simply tries another
// one.
std::string randomTail() {
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string tail;
    for (std::size_t i = 0; i < kRandomTail; ++i) {
        tail.push_back(kAlphabet[pick(random)]);
    }
    return tail;
}

void closeDescriptor(int& descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

// Writes a new file in folder and flushes it; 0 or the system's error.
int writeNewFile(int folder, const std::string& name, std::string_view content,
                 const struct stat* like) {
    // O_EXCL makes the call fail with EEXIST instead of overwriting an entry already in the
    // staging folder.
    const int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) {
        return errno;
    }
    int error = 0;
    if (like != nullptr) {
        // Only root may give the file to its owner; anyone else writes their own files anyway.
        [[maybe_unused]] const int ignored = ::fchown(file, like->st_uid, like->st_gid);
        // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
        // bits of st_mode.
        if (::fchmod(file, like->st_mode & 07777) != 0) {
            error = errno;
        }
    }
    if (error == 0 && !writeAll(file, content)) {
        error = errno;
    }
    if (error == 0 && ::fsync(file) != 0) {
        error = errno;
    }
    // The close is always done, but its error counts only when no earlier step failed, so the
    // first cause is the one reported.
    if (::close(file) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

}  // namespace

// On failure fault is set and the returned object has no staging descriptor, so valid() is false;
// its destructor cleans up whatever was made.
StagedFolder StagedFolder::create(const DataDir& dataDir, [[maybe_unused]] const WriteLock& lock,
                                  FileFault& fault) {
    assert(lock.held());
    StagedFolder staged;
    std::error_code error;
    staged.real_ = fs::canonical(dataDir.path(), error);
    if (error) {
        fault = {error.value(), dataDir.path()};
        return staged;
    }
    staged.dataDescriptor_ = ::open(staged.real_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (staged.dataDescriptor_ < 0) {
        fault = {errno, staged.real_};
        return staged;
    }
    const std::string prefix = stagingPrefix(staged.real_);
    // Up to 100 random names are tried; only EEXIST leads to another try, and any other mkdir
    // error ends create.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = staged.real_.parent_path() / (prefix + randomTail());
        // Private while it is built; it gets the Data folder's bits when it takes its place.
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            staged.staging_ = std::move(candidate);
            break;
        }
        if (errno != EEXIST) {
            fault = {errno, staged.real_.parent_path()};
            return staged;
        }
    }
    if (staged.staging_.empty()) {
        fault = {EEXIST, staged.real_.parent_path()};
        return staged;
    }
    staged.stagingDescriptor_ = ::open(staged.staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If opening or locking fails, the half-made folder is removed at once.
    if (staged.stagingDescriptor_ < 0 || ::flock(staged.stagingDescriptor_, LOCK_EX) != 0) {
        fault = {errno, staged.staging_};
        staged.discard();
    }
    return staged;
}

// The moved-from object gets committed_ true and descriptors of -1, so its destructor neither
// deletes the staging folder nor closes descriptors now owned here.
StagedFolder::StagedFolder(StagedFolder&& other) noexcept
    : real_(std::move(other.real_)),
      staging_(std::move(other.staging_)),
      dataDescriptor_(std::exchange(other.dataDescriptor_, -1)),
      stagingDescriptor_(std::exchange(other.stagingDescriptor_, -1)),
      committed_(std::exchange(other.committed_, true)) {}

// After commit, staging_ names the old folder, which commit has already removed, so only an
// uncommitted folder is deleted here.
StagedFolder::~StagedFolder() {
    if (!committed_) {
        discard();
    }
    closeDescriptor(stagingDescriptor_);
    closeDescriptor(dataDescriptor_);
}

// Errors of remove_all are ignored; a folder that cannot be removed stays for
// leftoverStagingFolders to find.
void StagedFolder::discard() {
    closeDescriptor(stagingDescriptor_);
    if (!staging_.empty()) {
        std::error_code error;
        fs::remove_all(staging_, error);
    }
}

// A hard link is tried first. Only EPERM or EMLINK lead to the fallbacks below: a symbolic link is
// recreated with the same target, and a regular file is copied with its bits and owner. Any other
// entry type returns the link error.
FileFault StagedFolder::carry(const std::string& name) {
    // A hard link of the entry itself: a symbolic link is linked, not followed.
    if (::linkat(dataDescriptor_, name.c_str(), stagingDescriptor_, name.c_str(), 0) == 0) {
        return {};
    }
    const int linkError = errno;
    struct stat status {};
    if ((linkError != EPERM && linkError != EMLINK) ||
        ::fstatat(dataDescriptor_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return {linkError, real_ / name};
    }
    if (S_ISLNK(status.st_mode)) {
        // A link another user owns: a new link to the same place.
        std::string target(PATH_MAX, '\0');
        const ssize_t length =
            ::readlinkat(dataDescriptor_, name.c_str(), target.data(), target.size());
        if (length < 0) {
            return {errno, real_ / name};
        }
        target.resize(static_cast<std::size_t>(length));
        if (::symlinkat(target.c_str(), stagingDescriptor_, name.c_str()) != 0) {
            return {errno, real_ / name};
        }
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        return {linkError, real_ / name};
    }
    // The system may refuse to link a file of another user: then a copy with the same bits.
    const int source = ::openat(dataDescriptor_, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        return {errno, real_ / name};
    }
    std::string content;
    char buffer[64 * 1024];
    ssize_t count = 0;
    // Reads the whole file into memory, retrying after EINTR. The loop ends at end of file or on
    // another read error.
    while ((count = ::read(source, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
        if (count > 0) {
            content.append(buffer, static_cast<std::size_t>(count));
        }
    }
    const int readError = count < 0 ? errno : 0;
    ::close(source);
    if (readError != 0) {
        return {readError, real_ / name};
    }
    // status comes from fstatat without following links on a regular file, so the copy takes that
    // file's owner and bits.
    if (const int error = writeNewFile(stagingDescriptor_, name, content, &status); error != 0) {
        return {error, real_ / name};
    }
    return {};
}

FileFault StagedFolder::write(const std::string& name, std::string_view content,
                              const fs::path& like) {
    struct stat status {};
    // stat follows a link in like; if like cannot be looked at, the file gets 0644 just as for an
    // empty like.
    const bool hasModel = !like.empty() && ::stat(like.c_str(), &status) == 0;
    if (const int error =
            writeNewFile(stagingDescriptor_, name, content, hasModel ? &status : nullptr);
        error != 0) {
        return {error, real_ / name};
    }
    return {};
}

// The staging folder takes the Data folder's owner and bits and is flushed first, so the folder
// that appears under the Data name is complete.
FileFault StagedFolder::commit() {
    struct stat data {};
    if (::fstat(dataDescriptor_, &data) != 0) {
        return {errno, real_};
    }
    [[maybe_unused]] const int ignored = ::fchown(stagingDescriptor_, data.st_uid, data.st_gid);
    if (::fchmod(stagingDescriptor_, data.st_mode & 07777) != 0 ||
        ::fsync(stagingDescriptor_) != 0) {
        return {errno, staging_};
    }
    const fs::path parent = real_.parent_path();
    const int parentDescriptor = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentDescriptor < 0) {
        return {errno, parent};
    }
    const std::string realName = real_.filename().string();
    const std::string stagingName = staging_.filename().string();
    // RENAME_EXCHANGE swaps both names in one step, so some folder is always under the Data name.
    // On failure nothing moved, and the destructor discards the staging folder.
    if (::renameat2(parentDescriptor, stagingName.c_str(), parentDescriptor, realName.c_str(),
                    RENAME_EXCHANGE) != 0) {
        const int error = errno;
        ::close(parentDescriptor);
        return {error, real_};
    }
    committed_ = true;
    // The swap survives a power cut once the parent folder is on disk.
    ::fsync(parentDescriptor);
    ::close(parentDescriptor);
    // The old folder now lies under the staging name; its entries are only names of files
    // that the new folder links too, or that were replaced.
    std::error_code error;
    // A failure here leaves the old folder under a staging name for leftoverStagingFolders, yet
    // commit still returns success.
    fs::remove_all(staging_, error);
    return {};
}

// Returns an empty list when the Data path cannot be resolved. A listing error ends the loop with
// what was found so far.
std::vector<fs::path> leftoverStagingFolders(const DataDir& dataDir) {
    std::vector<fs::path> found;
    std::error_code error;
    const fs::path real = fs::canonical(dataDir.path(), error);
    if (error) {
        return found;
    }
    const std::string prefix = stagingPrefix(real);
    for (fs::directory_iterator it(real.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        // The exact length check skips a user's folder that merely starts with the prefix, and
        // links to folders are excluded.
        if (name.size() == prefix.size() + kRandomTail && name.starts_with(prefix) &&
            it->is_directory(kindError) && !it->is_symlink(kindError)) {
            found.push_back(it->path());
        }
    }
    return found;
}

bool removeLeftoverStagingFolders(const DataDir& dataDir, [[maybe_unused]] const WriteLock& lock) {
    assert(lock.held());
    // Every folder is tried even after a failure; the result is false if any one removal reported
    // an error.
    bool all = true;
    for (const fs::path& folder : leftoverStagingFolders(dataDir)) {
        std::error_code error;
        fs::remove_all(folder, error);
        all = all && !error;
    }
    return all;
}

}  // namespace legewort
