#pragma once

#include <chrono>
#include <filesystem>

namespace legewort {

// The Data folder's write lock: while a process holds it, no other process changes a letter
// file or the settings file there. It is an advisory lock on the folder itself, so no lock file
// lies about, and the system drops it when its holder ends, even by SIGKILL. Readers take none:
// every replacement is a rename, so they see the old file or the new one.
class WriteLock {
public:
    enum class Status {
        Held,
        Busy,    // another process kept it for the whole wait
        Failed,  // the folder could not be opened
    };

    // Long enough for any single change by another program, short enough that a window never
    // seems to hang.
    static constexpr std::chrono::milliseconds kDefaultWait{2000};

    // Takes the lock on folder, waiting up to wait while another process holds it.
    static WriteLock acquire(const std::filesystem::path& folder,
                             std::chrono::milliseconds wait = kDefaultWait);

    WriteLock(WriteLock&& other) noexcept;
    WriteLock& operator=(WriteLock&& other) noexcept;
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock();

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }

private:
    WriteLock(int descriptor, Status status) : descriptor_(descriptor), status_(status) {}
    void release();

    int descriptor_ = -1;
    Status status_ = Status::Failed;
};

}  // namespace legewort
