#include "write_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

namespace legewort {

namespace {

using Clock = std::chrono::steady_clock;

// Interrupts a blocked flock() of the waiting thread once its wait is over. A real-time signal
// no other part of the program uses; its handler does nothing, it only makes flock() return.
int wakeSignal() {
    return SIGRTMIN + 2;
}

void ignoreWake(int) {}

// Installed at the first wait that needs it and never changed after: a disposition is the
// process's, and it is the same for every waiter.
bool installWakeHandler() {
    struct sigaction current {};
    if (::sigaction(wakeSignal(), nullptr, &current) != 0) {
        return false;
    }
    if (current.sa_handler == ignoreWake) {
        return true;
    }
    if (current.sa_handler != SIG_DFL) {
        return false;  // someone else's: the wait falls back to polling
    }
    struct sigaction action {};
    action.sa_handler = ignoreWake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: flock() must return with EINTR
    return ::sigaction(wakeSignal(), &action, nullptr) == 0;
}

// A timer that sends the wake signal to this thread at the deadline and then every few
// milliseconds, so a signal that arrives just before flock() starts to block is followed by
// another. Deleted with the object.
class WakeTimer {
public:
    explicit WakeTimer(Clock::duration untilDeadline) {
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = wakeSignal();
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
            return;
        }
        armed_ = true;
        const auto nanoseconds =
            std::max<long long>(1, std::chrono::nanoseconds(untilDeadline).count());
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
        when.it_value.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
        when.it_interval.tv_nsec = 5 * 1000000;
        if (::timer_settime(timer_, 0, &when, nullptr) != 0) {
            ::timer_delete(timer_);
            armed_ = false;
        }
    }
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;
    ~WakeTimer() {
        if (armed_) {
            ::timer_delete(timer_);
        }
    }

    bool armed() const { return armed_; }

private:
    timer_t timer_{};
    bool armed_ = false;
};

// Lets the wake signal through to this thread while the object lives.
class WakeSignalUnblocked {
public:
    WakeSignalUnblocked() {
        sigset_t wake;
        sigemptyset(&wake);
        sigaddset(&wake, wakeSignal());
        ::pthread_sigmask(SIG_UNBLOCK, &wake, &previous_);
    }
    WakeSignalUnblocked(const WakeSignalUnblocked&) = delete;
    WakeSignalUnblocked& operator=(const WakeSignalUnblocked&) = delete;
    ~WakeSignalUnblocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_{};
};

enum class Outcome { Locked, Busy, Failed };

// Waiting in flock() itself: the system hands the lock on as soon as it is dropped, to waiters
// that were blocked in turn, rather than to whoever polls next.
Outcome lockBefore(int descriptor, Clock::time_point deadline) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        return Outcome::Locked;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
        return Outcome::Failed;
    }
    const bool canBlock = installWakeHandler();
    const WakeSignalUnblocked unblocked;
    const WakeTimer timer(deadline - Clock::now());
    while (Clock::now() < deadline) {
        const bool blocking = canBlock && timer.armed();
        if (::flock(descriptor, blocking ? LOCK_EX : LOCK_EX | LOCK_NB) == 0) {
            return Outcome::Locked;
        }
        if (errno != EINTR && errno != EWOULDBLOCK) {
            return Outcome::Failed;
        }
        if (!blocking) {
            ::usleep(2000);
        }
    }
    return Outcome::Busy;
}

bool sameFolder(int descriptor, const std::filesystem::path& folder) {
    struct stat locked {};
    struct stat now {};
    return ::fstat(descriptor, &locked) == 0 && ::stat(folder.c_str(), &now) == 0 &&
           locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
}

}  // namespace

WriteLock WriteLock::acquire(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    while (true) {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            return WriteLock(-1, Status::Failed);
        }
        switch (lockBefore(descriptor, deadline)) {
            case Outcome::Locked:
                // An import swaps in a new folder under the same name; a lock on the old one,
                // taken while waiting, protects nothing.
                if (sameFolder(descriptor, folder)) {
                    return WriteLock(descriptor, Status::Held);
                }
                ::close(descriptor);
                if (Clock::now() >= deadline) {
                    return WriteLock(-1, Status::Busy);
                }
                continue;
            case Outcome::Busy:
                ::close(descriptor);
                return WriteLock(-1, Status::Busy);
            case Outcome::Failed:
                ::close(descriptor);
                return WriteLock(-1, Status::Failed);
        }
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
