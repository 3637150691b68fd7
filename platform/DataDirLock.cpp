#include "platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

// flock belongs to the open file, not the process: a second open in the same process is refused
// too, and the kernel drops the lock when the process ends however it ends.
DataDirLock DataDirLock::Acquire(const std::filesystem::path& dir) {
    DataDirLock lock;
    const std::string file = (dir / std::string(kLockFileName)).string();
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder may still hold the file from an earlier run; locking it read-only still
    // tells two games apart.
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        lock.why_ = "cannot make " + file + ": " + std::strerror(errno);
        return lock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) {
            lock.state_ = State::Busy;
            lock.why_ = "the game is already running on " + dir.string();
        } else {
            lock.why_ = "cannot lock " + file + ": " + std::strerror(err);
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), why_(std::move(other.why_)) {
    other.state_ = State::Unavailable;
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unavailable);
        why_ = std::move(other.why_);
    }
    return *this;
}

DataDirLock::~DataDirLock() { Release(); }

void DataDirLock::Release() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
}

}  // namespace platform
