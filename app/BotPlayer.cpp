#include "app/BotPlayer.h"

#include <array>

#include "app/CasualBot.h"
#include "app/GrinderBot.h"
#include "app/IdleBot.h"

namespace {
constexpr std::array<std::string_view, 3> kNames = {"idle", "casual", "grinder"};
constexpr int kPlayPointTries = 16;
}  // namespace

std::unique_ptr<BotPlayer> BotPlayer::Create(std::string_view name, uint32_t seed) {
    if (name == "idle") return std::make_unique<IdleBot>(seed);
    if (name == "casual") return std::make_unique<CasualBot>(seed);
    if (name == "grinder") return std::make_unique<GrinderBot>(seed);
    return nullptr;
}

std::span<const std::string_view> BotPlayer::Names() {
    return kNames;
}

platform::Touch BotPlayer::PressInside(const platform::Rect& r, int32_t finger) {
    platform::Touch t;
    t.fingerId = finger;
    t.phase = platform::TouchPhase::Began;
    t.x = r.x + r.w * Uniform(0.3f, 0.7f);
    t.y = r.y + r.h * Uniform(0.3f, 0.7f);
    return t;
}

std::optional<platform::Rect> BotPlayer::CareerButton(const BotView& view, bool renew) {
    const BotView::Career& c = view.career;
    careerWait_ -= view.dt;
    if (c.profileOpen) {
        if (renew && c.confirmButton) return c.confirmButton;
        if (renew && c.renewalAllowed && c.renewalButton) return c.renewalButton;
        if (!c.wearingBest && c.wearBestButton) return c.wearBestButton;
        if (!c.wearingBest && c.changeCostumeButton) return c.changeCostumeButton;
        // A renewal under way closes the window itself.
        if (c.confirmButton) return std::nullopt;
        return c.closeButton;
    }
    if (c.uploadOpen) {
        if (c.uploadVideoButton) return c.uploadVideoButton;
        if (c.revenueButton) return c.revenueButton;
        if (c.editButton) return c.editButton;
        careerWait_ = kCareerGlanceSeconds;
        return c.closeButton;
    }
    if (view.dismissButton) return std::nullopt;
    // A renewal is taken the moment it is allowed; the rest waits for the next glance.
    if (renew && c.renewalAllowed && c.profileButton) return c.profileButton;
    if (careerWait_ > 0) return std::nullopt;
    if (!c.wearingBest && c.profileButton) return c.profileButton;
    if (c.videoWork && c.uploadButton) return c.uploadButton;
    careerWait_ = kCareerGlanceSeconds;
    return std::nullopt;
}

void BotPlayer::PlayPoint(const BotView& view, float& x, float& y) {
    const platform::Rect& a = view.playArea;
    for (int i = 0; i < kPlayPointTries; ++i) {
        x = a.x + Uniform(0.0f, a.w);
        y = a.y + Uniform(0.0f, a.h);
        if (!view.OnInterface(x, y)) return;
    }
}
