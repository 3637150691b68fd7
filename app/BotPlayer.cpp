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

void BotPlayer::PlayPoint(const BotView& view, float& x, float& y) {
    const platform::Rect& a = view.playArea;
    for (int i = 0; i < kPlayPointTries; ++i) {
        x = a.x + Uniform(0.0f, a.w);
        y = a.y + Uniform(0.0f, a.h);
        if (!view.OnInterface(x, y)) return;
    }
}
