/*
 * Builds the overlay's objects once in Awake, hidden, and then lets LateUpdate follow the video
 * sources. No playing state is kept here: Current asks the sources each time, and LateUpdate
 * copies the answer into the content's visibility, the bar and the countdown. The close button
 * goes the same way, telling the source to close and then refreshing the screen.
 */
#include "services/SponsoredVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"

namespace {

using platform::GameObject;
using platform::UILabel;
using platform::UISprite;
using platform::build::Child;
using platform::build::Sprite;

constexpr float kCardWidth = 860, kCardHeight = 520;
constexpr float kBarWidth = 760;

UILabel* Label(GameObject& o, float size, int depth) {
    return platform::build::CenteredLabel(o, size, true, {255, 255, 255, 255}, depth);
}

}  // namespace

void SponsoredVideoOverlay::Awake() {
    GameObject& root = gameObject();
    auto* panel = root.AddComponent<platform::UIPanel>();
    panel->depth = kPanelDepth;

    // The parts hang from a child rather than from the component's own object, so hiding them does
    // not switch off the object whose LateUpdate must show them again.
    content_ = Child(root, "SponsoredVideo", 0, 0);
    // Everything below stays untouchable while the video plays.
    auto* blocker = content_->AddComponent<platform::BoxCollider>();
    blocker->size = {platform::kDesignWidth, platform::kDesignHeight, 0};
    Sprite(*content_, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, 0)->SetAlpha(0.88f);

    GameObject* card = Child(*content_, "Card", 0, 80);
    Sprite(*card, "ui_ad_card", kCardWidth, kCardHeight, 1);
    GameObject* badge = Child(*card, "Badge", -330, 200);
    // Depth 3 keeps the text above the badge's sprite, which is added after it at depth 2.
    Label(*badge, 44, 3)->SetText("[2A1B5C]AD[-]");
    Sprite(*badge, "ui_ad_bar", 120, 60, 2);

    // Track and fill have their pivot at the left edge, so starting at -380 centres the 760-wide
    // bar and lets it fill rightwards.
    GameObject* bar = Child(*content_, "Progress", -kBarWidth / 2, -240);
    // A faint track under the fill, so the first moments read as a bar and not a stray streak.
    UISprite* track = Sprite(*Child(*bar, "Track"), "ui_ad_bar", kBarWidth, 22, 1);
    track->pivot = platform::UIWidget::Pivot::Left;
    track->SetColor({255, 255, 255, 70});
    sprProgress_ = Sprite(*bar, "ui_ad_bar", kBarWidth, 22, 2);
    sprProgress_->pivot = platform::UIWidget::Pivot::Left;
    sprProgress_->type = UISprite::Type::Filled;
    sprProgress_->fillDirection = platform::FillDirection::Horizontal;
    sprProgress_->fillAmount = 0;

    lblCountdown_ = Label(*Child(*content_, "Countdown", 0, -330), 72, 2);

    GameObject* close = Child(*content_, "Close", 400, 470);
    Sprite(*close, "ui_ad_close", 110, 110, 4);
    auto* col = close->AddComponent<platform::BoxCollider>();
    // The touch area is 130 wide against the sprite's 110, so a tap up to 10 units outside the
    // picture still closes.
    col->size = {130, 130, 0};
    col->depth = 4;
    auto* btn = close->AddComponent<platform::UIButton>();
    btn->onClick.push_back([this] { OnClickClose(); });

    content_->SetActive(false);
}

// Null sources are skipped, and if several are showing the first in the list wins.
platform::SponsoredVideo* SponsoredVideoOverlay::Current() const {
    for (platform::SponsoredVideo* s : sources_)
        if (s && s->Showing()) return s;
    return nullptr;
}

// Tells what the overlay displays, which can trail Current until the next LateUpdate. False before
// Awake.
bool SponsoredVideoOverlay::Visible() const {
    return content_ && content_->activeSelf();
}

void SponsoredVideoOverlay::OnClickClose() {
    if (platform::SponsoredVideo* v = Current()) v->CloseByPlayer();
    // Refreshes at once, so the screen need not wait for the next frame's LateUpdate to follow the
    // source.
    LateUpdate();
}

void SponsoredVideoOverlay::LateUpdate() {
    platform::SponsoredVideo* v = Current();
    if (!content_) return;
    if (content_->activeSelf() != (v != nullptr)) content_->SetActive(v != nullptr);
    if (!v) return;
    const float left = v->SecondsLeft();
    const float length = v->LengthSeconds();
    // With 7.5 of 30 seconds left the bar is at 1 - 0.25 = 0.75, and the rounded-up countdown
    // reads 8. A length of zero gives a full bar instead of a division by zero.
    sprProgress_->fillAmount = length > 0 ? 1.0f - left / length : 1.0f;
    // The text changes once a second; setting it again each frame would lay it out again.
    std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    if (lblCountdown_->text() != seconds) lblCountdown_->SetText(std::move(seconds));
}
