#pragma once
// A lock on the data folder held while the game runs, so a second game (or a tool that writes)
// started on the same folder finds out instead of writing over the first one's save.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kLockFileName = "streamer.lock";

class DataDirLock {
public:
    enum class State {
        Held,         // this process holds the folder
        Busy,         // another process holds it
        Unavailable,  // no lock could be made (a read-only folder): nobody can write there anyway
    };

    // Tries once, without waiting. The lock goes when this object does, or with the process.
    static DataDirLock Acquire(const std::filesystem::path& dir);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Why the lock is not held; empty when it is.
    const std::string& why() const { return why_; }

private:
    DataDirLock() = default;
    void Release();

    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string why_;
};

}  // namespace platform
