/*
 * Takes the lock on a data directory twice to see the second attempt refused with an error, and
 * checks that a directory that cannot hold the lock gives only a warning. The lock lasts as long
 * as the object that Take returns.
 */
#include "engine/store/DataDirectoryLock.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kl {
namespace {

namespace fs = std::filesystem;

fs::path LockTestDirectory() {
    // XDG_DATA_HOME must be set, as a path cannot be built from null.
    fs::path dir = fs::path(std::getenv("XDG_DATA_HOME")) / "lock-test";
    fs::create_directories(dir);
    return dir;
}

TEST(DataDirectoryLockTest, ASecondCopyIsToldTheGameIsRunning) {
    const fs::path dir = LockTestDirectory();
    auto first = DataDirectoryLock::Take(dir);
    ASSERT_NE(first, nullptr);
    log::Capture capture;
    EXPECT_EQ(DataDirectoryLock::Take(dir), nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "kitline is already running"));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, dir.string()));
    first.reset();
    EXPECT_NE(DataDirectoryLock::Take(dir), nullptr);  // the first copy has ended
}

TEST(DataDirectoryLockTest, ADirectoryWithoutRoomForTheLockStillRuns) {
    log::Capture capture;
    // Nobody creates "missing", yet Take still returns an object.
    EXPECT_NE(DataDirectoryLock::Take(LockTestDirectory() / "missing"), nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "runs without it"));
}

}  // namespace
}  // namespace kl
