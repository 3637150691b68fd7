/*
 * Runs one ad through loading, ready and showing, then back to loading, with Tick moving the time.
 * Events are queued by Emit and delivered by FireQueued at the end of Tick or CloseByPlayer, so
 * Show never calls a listener itself.
 */
#include "platform/SimulatedPlacementAdClient.h"

#include <algorithm>

namespace platform {
namespace {
constexpr const char* kDefaultPlacement = "rewardedVideo";
}

SimulatedPlacementAdClient::SimulatedPlacementAdClient(AdNetworkBehaviour behaviour, RandomSource& random)
    : behaviour_(behaviour), random_(&random) {}

void SimulatedPlacementAdClient::Initialize(const std::string& gameId, bool) {
    // An empty id leaves the state Off, where Tick loads nothing. A repeated call must not restart
    // a load or cut off a video.
    if (initialized_ || gameId.empty()) return;
    initialized_ = true;
    StartLoad();
}

void SimulatedPlacementAdClient::AddListener(PlacementAdListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void SimulatedPlacementAdClient::RemoveListener(PlacementAdListener* listener) {
    std::erase(listeners_, listener);
}

bool SimulatedPlacementAdClient::IsReady(const std::string&) const {
    // The id is ignored because one state serves every placement.
    return state_ == State::Ready;
}

void SimulatedPlacementAdClient::StartLoad() {
    state_ = State::Loading;
    timer_ = behaviour_.loadSeconds;
}

void SimulatedPlacementAdClient::Show(const std::string& placementId) {
    const std::string id = placementId.empty() ? kDefaultPlacement : placementId;
    // A refused Show leaves the state alone, so a running load or video goes on.
    if (state_ != State::Ready) {
        Emit([](PlacementAdListener& l) { l.OnPlacementError("Placement is not ready."); });
        return;
    }
    showing_ = id;
    if (random_->Value() < behaviour_.showFailureRate) {
        Finish(ShowResult::Failed);
        return;
    }
    state_ = State::Showing;
    elapsed_ = 0;
    Emit([id](PlacementAdListener& l) { l.OnPlacementStart(id); });
}

void SimulatedPlacementAdClient::Tick(float dtSeconds) {
    if (state_ == State::Loading) {
        timer_ -= dtSeconds;
        if (timer_ <= 0) {
            // No fill or a failed load simply tries again later; the placement is not ready meanwhile.
            const bool failed = random_->Value() < behaviour_.loadFailureRate;
            // The second draw happens only if the load did not fail. With uniform draws from 0 to
            // 1, a failure rate of 0.1 and a fill rate of 0.8 give 0.9 * 0.8 = 0.72 ready.
            const bool filled = !failed && random_->Value() < behaviour_.fillRate;
            if (filled) {
                state_ = State::Ready;
                Emit([](PlacementAdListener& l) { l.OnPlacementReady(kDefaultPlacement); });
            } else {
                StartLoad();
            }
        }
    } else if (state_ == State::Showing) {
        elapsed_ += dtSeconds;
        if (elapsed_ >= behaviour_.videoSeconds) Finish(ShowResult::Finished);
    }
    FireQueued();
}

float SimulatedPlacementAdClient::SecondsLeft() const {
    return state_ == State::Showing ? std::max(0.0f, behaviour_.videoSeconds - elapsed_) : 0.0f;
}

void SimulatedPlacementAdClient::CloseByPlayer() {
    if (state_ != State::Showing) return;
    // Closing a 30-second video at 12 seconds reports Skipped.
    Finish(elapsed_ >= behaviour_.videoSeconds ? ShowResult::Finished : ShowResult::Skipped);
    FireQueued();
}

void SimulatedPlacementAdClient::Finish(ShowResult result) {
    const std::string id = showing_;
    // Loading restarts before the listeners hear of the finish, so a Show from their callback is
    // answered with "not ready".
    StartLoad();
    Emit([id, result](PlacementAdListener& l) { l.OnPlacementFinish(id, result); });
}

void SimulatedPlacementAdClient::Emit(std::function<void(PlacementAdListener&)> call) {
    pending_.push_back(std::move(call));
}

void SimulatedPlacementAdClient::FireQueued() {
    while (!pending_.empty()) {
        // Calls queued by a listener land in the emptied pending_ and run in the next pass, not in
        // the vector being walked.
        auto batch = std::move(pending_);
        pending_.clear();
        // Listeners may add or remove others during a call. The copy keeps the loop valid, and the
        // second lookup skips those removed meanwhile.
        for (auto& call : batch)
            for (PlacementAdListener* l : std::vector<PlacementAdListener*>(listeners_))
                if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    }
}

}  // namespace platform
