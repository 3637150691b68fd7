#pragma once
// Logs failing writes without flooding the log: a full disk fails every tap, and a nearly full
// one fails and recovers over and over. The first failure of the run is told in full, then the
// running count at 10, 100, 1000, ... failures; a recovery is told the first time and then again
// only once the count has passed the next power of ten.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class WriteFailureLog {
public:
    explicit WriteFailureLog(std::string prefix) : prefix_(std::move(prefix)) {}

    void Failed(std::string_view what);
    void Succeeded();

    // Whether the latest write failed.
    bool failing() const { return failing_; }
    // Failures in this run so far.
    uint64_t failures() const { return total_; }

private:
    std::string prefix_;
    uint64_t total_ = 0;
    uint64_t nextReport_ = 10;
    uint64_t nextRecoveryReport_ = 0;  // 0: none told yet
    bool failing_ = false;
};

}  // namespace platform
