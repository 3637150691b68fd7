/*
 * Writes the two income labels and animates them during a bonus. Pulse picks a colour from the
 * engine's clock, stores a format string carrying that colour in the window and asks the window to
 * redraw. UpdateTouch and UpdateSecond fill whichever format is stored there with the current
 * income.
 */
#include "broadcast/IncomeLabels.h"

#include <cmath>
#include <string>

#include "broadcast/BroadcastWindow.h"
#include "core/TextFormat.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/UILabel.h"

namespace {

using platform::Color;

UserData& User() { return *GameManager::Instance()->userData; }

// The colour markup of a pulsing label, every frame while a bonus runs: " [RRGGBBAA] + {0:n0}[-]".
std::string PulseFormat(Color c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Each channel overwrites two letters, starting at index 2 after the space and the bracket:
    // {226, 206, 38, 255} gives [E2CE26FF].
    std::string out = " [RRGGBBAA] + {0:n0}[-]";
    const uint8_t channels[] = {c.r, c.g, c.b, c.a};
    for (size_t i = 0; i < 4; ++i) {
        out[2 + 2 * i] = kHex[channels[i] >> 4];
        out[3 + 2 * i] = kHex[channels[i] & 15];
    }
    return out;
}

Color Lerp(Color a, Color b, float t) {
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Rises from 0 to length and falls back, for t of zero or more. With length 0.7, a t of 1.0 gives
// 0.7 - 0.3 = 0.4.
float PingPong(double t, float length) {
    const double period = 2.0 * length;
    const double m = std::fmod(t, period);
    return static_cast<float>(length - std::abs(m - length));
}

}  // namespace

void IncomeLabels::UpdateTouch(BroadcastWindow& w) {
    if (!w.labelTouch || !GameManager::Instance()) return;
    const std::string amount = Global::Get_NumberString(User().MoneyPerTouch(), true, false);
    w.labelTouch->SetText(w.Word(LOCALIZINGWORD::UI_PER_TOUCH) + TextFormat::Format(w.RevenuePerTouch, {amount}));
}

void IncomeLabels::UpdateSecond(BroadcastWindow& w) {
    if (!w.labelSecond || !GameManager::Instance()) return;
    const std::string amount = Global::Get_NumberString(User().MoneyPerSecond(), true, false);
    w.labelSecond->SetText(w.Word(LOCALIZINGWORD::UI_PER_SECOND) +
                         TextFormat::Format(w.RevenuePerSecond, {amount}));
}

void IncomeLabels::Pulse(BroadcastWindow& w) {
    const bool touch = w.IsFeverOn() || w.rules.IsRunning(SHOP_ITEM::Kimbab);
    const bool second = w.rules.IsRunning(SHOP_ITEM::Drink);
    if (!touch && !second) return;  // most frames: no bonus runs, nothing pulses
    const double t = w.engine().time().time;
    // Because the peak is 0.7, the colour goes at most 70% of the way to the second one.
    const Color c = Lerp(w.color226_206_38, w.color219_1_76, PingPong(t, 0.7f));
    if (touch) {
        w.colorTouch = c;
        // The coloured format outlives the bonus until someone stores another, as
        // ItemTray::StopForDataLoad does.
        w.RevenuePerTouch = PulseFormat(c);
        w.UpdateUITouchMoney();
    }
    if (second) {
        w.colorSecond = c;
        w.RevenuePerSecond = PulseFormat(c);
        w.UpdateUISecondMoney();
    }
}

