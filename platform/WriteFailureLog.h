#pragma once
// Logs failing writes without flooding the log: a full disk fails every tap, so only the first
// failure is told in full, then a running count at 10, 100, 1000, ... failures, and one line
// when writes work again.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class WriteFailureLog {
public:
    explicit WriteFailureLog(std::string prefix) : prefix_(std::move(prefix)) {}

    void Failed(std::string_view what);
    void Succeeded();

    // Failures since writes last worked.
    uint64_t failures() const { return failures_; }

private:
    std::string prefix_;
    uint64_t failures_ = 0;
    uint64_t nextReport_ = 10;
};

}  // namespace platform
