/*
 * Counts failed writes and thins out the log lines about failures and recoveries.
 */
#include "platform/WriteFailureLog.h"

#include "platform/Log.h"

namespace platform {

void WriteFailureLog::Failed(std::string_view what) {
    ++total_;
    failing_ = true;
    if (total_ == 1) {
        Log(prefix_ + std::string(what) + " (further failures are counted)");
    } else if (total_ == nextReport_) {
        Log(prefix_ + std::to_string(total_) + " writes failed so far; the latest: " + std::string(what));
        nextReport_ *= 10;
    }
}

void WriteFailureLog::Succeeded() {
    // Only the first success after a failure can log.
    if (!failing_) return;
    failing_ = false;
    // A recovery told at 3 failures sets the next threshold to 10; one told at 10 sets it to 100.
    if (nextRecoveryReport_ != 0 && total_ < nextRecoveryReport_) return;
    Log(prefix_ + "writes work again (" + std::to_string(total_) + " failed so far)");
    nextRecoveryReport_ = 10;
    while (nextRecoveryReport_ <= total_) nextRecoveryReport_ *= 10;
}

}  // namespace platform
