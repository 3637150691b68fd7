/*
 * Takes the opener's result out of the future on first use.
 */
#include "platform/OpeningPreferences.h"

#include <utility>

namespace platform {

OpeningPreferences::OpeningPreferences(Opener open) : opening_(std::async(std::launch::async, std::move(open))) {}

OpeningPreferences::~OpeningPreferences() {
    if (opening_.valid()) opening_.wait();
}

Preferences& OpeningPreferences::Opened() const {
    // A future gives up its result only once, so later and concurrent callers share the stored
    // one.
    std::call_once(taken_, [this] { store_ = opening_.get(); });
    return *store_;
}

}  // namespace platform
