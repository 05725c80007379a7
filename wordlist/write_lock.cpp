#include "write_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace legewort {

WriteLock WriteLock::acquire(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return WriteLock(-1, Status::Failed);
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Changes take milliseconds: poll often at first, then back off a little.
    auto pause = std::chrono::milliseconds(1);
    while (true) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return WriteLock(descriptor, Status::Held);
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(descriptor);
            return WriteLock(-1, Status::Failed);
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::close(descriptor);
            return WriteLock(-1, Status::Busy);
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

WriteLock::WriteLock(WriteLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      status_(std::exchange(other.status_, Status::Failed)) {}

WriteLock& WriteLock::operator=(WriteLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
        status_ = std::exchange(other.status_, Status::Failed);
    }
    return *this;
}

WriteLock::~WriteLock() {
    release();
}

void WriteLock::release() {
    // Closing the folder's descriptor drops the lock.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace legewort
