/*
 * Checks that a data folder has one lock holder at a time, that the lock ends with its owner's
 * scope or process, and that a folder which cannot be locked is told apart from a busy one. One
 * test forks a child to hold the lock while the parent probes it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/DataDirLock.h"
#include "TempDir.h"

namespace {

using platform::DataDirLock;

TEST(DataDirLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    TempDir dir;
    {
        DataDirLock first = DataDirLock::Acquire(dir.Path());
        ASSERT_TRUE(first.held()) << first.why();
        DataDirLock second = DataDirLock::Acquire(dir.Path());
        EXPECT_EQ(second.state(), DataDirLock::State::Busy);
        EXPECT_NE(second.why().find("already running"), std::string::npos) << second.why();
        DataDirLock moved = std::move(first);  // moving keeps it held
        EXPECT_EQ(DataDirLock::Acquire(dir.Path()).state(), DataDirLock::State::Busy);
    }
    // The closing brace destroyed moved, the last owner, so the folder can be locked again.
    EXPECT_TRUE(DataDirLock::Acquire(dir.Path()).held());
}

// A game that is killed leaves no stale lock behind: the kernel drops it with the process.
TEST(DataDirLockTest, AKilledHolderLeavesTheFolderFree) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataDirLock lock = DataDirLock::Acquire(dir.Path());
        const char c = lock.held() ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has tried to lock, so the Busy check cannot run too early.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(DataDirLock::Acquire(dir.Path()).state(), DataDirLock::State::Busy);
    kill(child, SIGKILL);
    int status = 0;
    // kill returns before the child is necessarily gone; waiting for its exit ensures the lock has
    // been dropped.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(DataDirLock::Acquire(dir.Path()).held());
    close(ready[0]);
    close(ready[1]);
}

TEST(DataDirLockTest, AFolderThatCannotHoldALockIsReportedNotBusy) {
    DataDirLock lock = DataDirLock::Acquire("/nonexistent/streamer-folder");
    EXPECT_EQ(lock.state(), DataDirLock::State::Unavailable);
    EXPECT_FALSE(lock.why().empty());
}

}  // namespace
