#pragma once

#include <optional>
#include <utility>

namespace legewort {

// Owns one file descriptor and closes it exactly once; moving hands the ownership on.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.fd_, -1));
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

struct Pipe {
    UniqueFd readEnd;
    UniqueFd writeEnd;
};

// A pipe whose read end does not block, so that a slow or stuck clipboard owner can never hold
// up the thread that reads; both ends are closed on exec so no child process keeps a transfer
// open. Empty when the process is out of descriptors.
std::optional<Pipe> makeNonBlockingPipe();

}  // namespace legewort
