#include <gtest/gtest.h>

#include <chrono>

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

}  // namespace
}  // namespace legewort
