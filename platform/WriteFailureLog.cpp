#include "platform/WriteFailureLog.h"

#include "platform/Log.h"

namespace platform {

void WriteFailureLog::Failed(std::string_view what) {
    ++failures_;
    if (failures_ == 1) {
        Log(prefix_ + std::string(what) + " (further failures are counted)");
        nextReport_ = 10;
    } else if (failures_ == nextReport_) {
        Log(prefix_ + std::to_string(failures_) + " writes failed so far; the latest: " + std::string(what));
        nextReport_ *= 10;
    }
}

void WriteFailureLog::Succeeded() {
    if (failures_ == 0) return;
    Log(prefix_ + "writes work again after " + std::to_string(failures_) + " failed");
    failures_ = 0;
}

}  // namespace platform
