#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/temp_dir.h"
#include "wordlist/write_lock.h"

namespace legewort {
namespace {

using namespace std::chrono_literals;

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
    std::thread waiting([&] { waiter = WriteLock::acquire(data, 2000ms); });
    std::this_thread::sleep_for(100ms);  // blocked on the old folder by now
    std::filesystem::rename(data, app / "old");
    std::filesystem::create_directory(data);
    holder.reset();
    waiting.join();
    ASSERT_TRUE(waiter->held());
    EXPECT_EQ(WriteLock::acquire(data, 0ms).status(), WriteLock::Status::Busy);
    EXPECT_TRUE(WriteLock::acquire(app / "old", 0ms).held());
}

// The waiter is handed the lock when it is dropped, long before its wait is over.
TEST(WriteLock, AWaiterGetsTheLockAsSoonAsItIsDropped) {
    const test::TempDir data;
    auto holder = std::make_optional(WriteLock::acquire(data.path(), 0ms));
    std::chrono::steady_clock::duration waited{};
    std::thread waiting([&] {
        const auto start = std::chrono::steady_clock::now();
        const WriteLock lock = WriteLock::acquire(data.path(), 5000ms);
        waited = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(lock.held());
    });
    std::this_thread::sleep_for(300ms);
    holder.reset();
    waiting.join();
    EXPECT_LT(waited, 4000ms) << "the wait ended when the lock was dropped";
}

}  // namespace
}  // namespace legewort
