/*
 * Simulates rewarded ads that callers own while the client drives them. The client lists raw
 * pointers to its ads and each ad points back to it; whichever is destroyed first clears the
 * other's pointer. Ads change state in Load, Show, Tick and Close, and queue their events on the
 * client. FireQueued then runs the handlers at the end of the client's Tick or CloseByPlayer.
 */
#include "platform/SimulatedRewardedAdClient.h"

#include <algorithm>

namespace platform {

// One ad with its own state and timers. A shown or failed ad ends as Used and needs another Load
// before it can show again.
class SimulatedRewardedAdClient::Ad final : public RewardedAd {
public:
    enum class State { Idle, Loading, Loaded, Showing, Used };

    Ad(SimulatedRewardedAdClient& owner, RewardedAdEvents events)
        : owner_(&owner), events_(std::move(events)) {}
    ~Ad() override {
        if (owner_) owner_->Forget(this);
    }

    void Load(const AdRequest&) override {
        // A load during the video would lose its outcome, so it is ignored. In other states Load
        // starts the wait afresh, even if an ad was already loaded.
        if (state_ == State::Showing) return;
        state_ = State::Loading;
        timer_ = owner_ ? owner_->behaviour_.loadSeconds : 0.0f;
    }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        // Once the client is gone there is no queue, so Show does nothing and raises no event.
        if (!owner_) return;
        if (state_ != State::Loaded) {
            Raise(events_.failedToShow, std::string("Ad is not ready."));
            return;
        }
        if (owner_->random_->Value() < owner_->behaviour_.showFailureRate) {
            state_ = State::Used;
            Raise(events_.failedToShow, std::string("Internal error while showing the ad."));
            return;
        }
        state_ = State::Showing;
        elapsed_ = 0;
        Raise(events_.opening);
    }

    // Called from the client's walk over its ads, so owner_ is set here and needs no check.
    void Tick(float dt) {
        if (state_ == State::Loading) {
            timer_ -= dt;
            if (timer_ > 0) return;
            const auto& b = owner_->behaviour_;
            // Failure is drawn first, then fill. With rates 0.1 and 0.8, a draw of 0.05 is an
            // error, 0.5 then 0.9 is "No fill." and 0.5 then 0.7 loads.
            if (owner_->random_->Value() < b.loadFailureRate) {
                state_ = State::Idle;
                Raise(events_.failedToLoad, std::string("Internal error."));
            } else if (owner_->random_->Value() >= b.fillRate) {
                state_ = State::Idle;
                Raise(events_.failedToLoad, std::string("No fill."));
            } else {
                state_ = State::Loaded;
                Raise(events_.loaded);
            }
        } else if (state_ == State::Showing) {
            elapsed_ += dt;
            if (elapsed_ >= owner_->behaviour_.videoSeconds) Finish(true);
        }
    }
    void Close() {
        // Closing early still raises closed, but without the reward.
        if (state_ == State::Showing) Finish(elapsed_ >= owner_->behaviour_.videoSeconds);
    }
    bool showing() const { return state_ == State::Showing; }
    float secondsLeft() const { return std::max(0.0f, owner_->behaviour_.videoSeconds - elapsed_); }
    void Detach() { owner_ = nullptr; }

private:
    void Finish(bool watched) {
        state_ = State::Used;
        // Queued before closed, so the owner knows of the reward by the time it handles the close.
        if (watched) Raise(events_.userEarnedReward, 1.0, std::string("Reward"));
        Raise(events_.closed);
    }
    // Handlers run after the client's walk over its ads: a handler may well destroy this ad
    // (a close asks for a new one at once).
    template <class F, class... A>
    void Raise(const F& handler, A... args) {
        if (!handler || !owner_) return;
        // The handler and its arguments are captured by copy, so the queued event stays valid
        // after the ad is destroyed.
        owner_->Queue([handler, args...] { handler(args...); });
    }

    SimulatedRewardedAdClient* owner_;
    RewardedAdEvents events_;
    State state_ = State::Idle;
    float timer_ = 0;
    float elapsed_ = 0;
};

SimulatedRewardedAdClient::SimulatedRewardedAdClient(AdNetworkBehaviour behaviour, RandomSource& random)
    : behaviour_(behaviour), random_(&random) {}

SimulatedRewardedAdClient::~SimulatedRewardedAdClient() {
    // Callers may keep their ads longer than the client; detaching stops those ads from calling
    // Forget on a destroyed object.
    for (Ad* ad : ads_) ad->Detach();
}

void SimulatedRewardedAdClient::Initialize(const std::string&) {
    initialized_ = true;
}

std::unique_ptr<RewardedAd> SimulatedRewardedAdClient::CreateRewardedAd(const std::string&,
                                                                        RewardedAdEvents events) {
    auto ad = std::make_unique<Ad>(*this, std::move(events));
    // Only a raw pointer is kept, as the caller owns the ad; its destructor takes it off the list
    // through Forget.
    ads_.push_back(ad.get());
    return ad;
}

void SimulatedRewardedAdClient::Forget(Ad* ad) {
    std::erase(ads_, ad);
}

void SimulatedRewardedAdClient::Tick(float dtSeconds) {
    // A Load made before Initialize is accepted, but its timer stands still until then.
    if (!initialized_) return;
    // Ads only queue their events here, so no handler can create or destroy an ad during the walk.
    for (Ad* ad : ads_) ad->Tick(dtSeconds);
    FireQueued();
}

void SimulatedRewardedAdClient::FireQueued() {
    // Show and Load may be called from inside a handler; keep firing until quiet.
    while (!pending_.empty()) {
        // Swapped out first, because a handler that queues an event would otherwise grow the
        // vector being walked.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& e : batch) e();
    }
}

bool SimulatedRewardedAdClient::Showing() const {
    return std::any_of(ads_.begin(), ads_.end(), [](const Ad* a) { return a->showing(); });
}

float SimulatedRewardedAdClient::SecondsLeft() const {
    // If several ads are showing, the one created first gives the time.
    for (const Ad* a : ads_)
        if (a->showing()) return a->secondsLeft();
    return 0;
}

void SimulatedRewardedAdClient::CloseByPlayer() {
    for (Ad* a : std::vector<Ad*>(ads_))
        if (a->showing()) a->Close();
    // Delivers the close at once instead of waiting for the next Tick.
    FireQueued();
}

}  // namespace platform
