#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"
#include "wordlist/write_lock.h"

namespace legewort {
namespace {

using namespace std::chrono_literals;

// Longer than any test may run: a waiter that is never handed the lock is left to CTest's
// timeout, so no wait in these tests depends on how fast the machine is.
constexpr std::chrono::milliseconds kForever = 24h;

// How many lock requests wait on the folder, as the kernel lists them in /proc/locks: a
// request that waits reads "1: -> FLOCK  ADVISORY  WRITE 1234 fe:00:404740 0 EOF", the inode
// number last in its device field.
std::size_t waitersOn(const std::filesystem::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return 0;
    }
    const std::string inode = ":" + std::to_string(status.st_ino);
    std::ifstream locks("/proc/locks");
    std::size_t count = 0;
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, arrow, kind, advisory, mode, pid, device;
        fields >> number >> arrow >> kind >> advisory >> mode >> pid >> device;
        if (arrow == "->" && kind == "FLOCK" && device.ends_with(inode)) {
            ++count;
        }
    }
    return count;
}

// Returns once count requests are blocked on the folder's lock.
void waitUntilWaiting(const std::filesystem::path& folder, std::size_t count) {
    while (waitersOn(folder) < count) {
        std::this_thread::sleep_for(1ms);
    }
}

TEST(WriteLock, OneHolderAtATimeUntilItLetsGo) {
    const test::TempDir data;
    {
        const WriteLock first = WriteLock::acquire(data.path(), 0ms);
        ASSERT_TRUE(first.held());
        // A second open of the folder is another holder, as another process would be.
        EXPECT_EQ(WriteLock::acquire(data.path(), 50ms).status(), WriteLock::Status::Busy);
    }
    EXPECT_TRUE(WriteLock::acquire(data.path(), 0ms).held());
    EXPECT_EQ(WriteLock::acquire(data.path() / "missing", 0ms).status(), WriteLock::Status::Failed);
}

// An import swaps a new folder in under the same name; a writer that waited on the old one
// must not believe it holds the lock on the list.
TEST(WriteLock, AWaiterWhoseFolderWasReplacedLocksTheNewOne) {
    const test::TempDir app;
    const auto data = app / "Data";
    std::filesystem::create_directory(data);
    auto holder = std::make_optional(WriteLock::acquire(data, 0ms));
    ASSERT_TRUE(holder->held());
    std::optional<WriteLock> waiter;
    std::thread waiting([&] { waiter = WriteLock::acquire(data, kForever); });
    waitUntilWaiting(data, 1);  // blocked on the old folder
    std::filesystem::rename(data, app / "old");
    std::filesystem::create_directory(data);
    holder.reset();
    waiting.join();
    ASSERT_TRUE(waiter->held());
    EXPECT_EQ(WriteLock::acquire(data, 0ms).status(), WriteLock::Status::Busy);
    EXPECT_TRUE(WriteLock::acquire(app / "old", 0ms).held());
}

// The waiter is handed the lock when it is dropped, not when its wait is over: its wait never
// ends on its own here.
TEST(WriteLock, AWaiterGetsTheLockAsSoonAsItIsDropped) {
    const test::TempDir data;
    auto holder = std::make_optional(WriteLock::acquire(data.path(), 0ms));
    ASSERT_TRUE(holder->held());
    std::optional<WriteLock> waiter;
    std::thread waiting([&] { waiter = WriteLock::acquire(data.path(), kForever); });
    waitUntilWaiting(data.path(), 1);
    holder.reset();
    waiting.join();
    EXPECT_TRUE(waiter->held());
}

// Many writers blocked at once: each is handed the lock in turn, alone, and none is passed over.
TEST(WriteLock, WaitersTakeTheLockInTurn) {
    constexpr int kWaiters = 12;
    const test::TempDir data;
    auto holder = std::make_optional(WriteLock::acquire(data.path(), 0ms));
    ASSERT_TRUE(holder->held());
    std::atomic<int> inside = 0;
    std::atomic<int> together = 0;  // times a holder found another one inside
    std::atomic<int> held = 0;
    {
        std::vector<std::jthread> waiters;
        for (int i = 0; i < kWaiters; ++i) {
            waiters.emplace_back([&] {
                const WriteLock lock = WriteLock::acquire(data.path(), kForever);
                if (!lock.held()) {
                    return;
                }
                ++held;
                together += inside.fetch_add(1) != 0;
                std::this_thread::yield();
                --inside;
            });
        }
        waitUntilWaiting(data.path(), kWaiters);
        holder.reset();
    }
    EXPECT_EQ(held, kWaiters);
    EXPECT_EQ(together, 0);
}

}  // namespace
}  // namespace legewort
