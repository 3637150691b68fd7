#pragma once
// The main-mission banner at the top left of the broadcast screen: the title plate, the
// mission line with its progress, the flight of a new mission from the chat into the banner,
// and the completed look (the plate stretches, turns cyan and breathes; a flash fills it).
#include <string>

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Vector3.h"

namespace platform {
class Transform;
class TweenAlpha;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace platform

class UserData;

class MainMissionBanner : public platform::Component {
public:
    static constexpr platform::Vector3 kShown{0, -119, 0};
    static constexpr platform::Vector3 kHidden{-960, -119, 0};
    static constexpr platform::Vector3 kParked{-961, -119, 0};

    platform::Transform* trsPlate = nullptr;  // parent of spriteMainMissionBG; slides in and out
    platform::UISprite* spriteMainMissionBG = nullptr;
    platform::UISprite* spriteMainMissionFG = nullptr;
    platform::UILabel* labelTitle = nullptr;
    platform::UILabel* labelMaintMissionContents = nullptr;
    platform::UISprite* spriteContentsBG = nullptr;
    platform::UISprite* spriteEffect = nullptr;  // the spark that flies in with a new mission
    // The second background: a glow behind the plate that swells and fades when the flash fills.
    platform::UISprite* spriteMainMissionBG2 = nullptr;
    platform::TweenAlpha* tweenAlphaBG2 = nullptr;
    platform::TweenScale* tweenScaleBG2 = nullptr;

    static constexpr const char* kPlainBG = "ui_main_bg_0";
    static constexpr const char* kCompleteBG = "ui_main_bg_1";

    void Update_MainMission(const UserData& user);
    void Update_MainMissionComplete(bool _isComplete);
    // A new mission: the spark flies from a point given in world units to the banner.
    void Setting_MainMission(platform::Vector3 worldFrom);
    bool IsCompleteLook() const { return completeLook_; }
    bool IsArriving() const { return arrival_ != Arrival::None; }

    void Update() override;

private:
    enum class Arrival { None, Flying, Growing, Shrinking };
    // Something of the banner still changes from frame to frame.
    bool Moving() const;
    void StepSlide(float dt);
    void StepArrival(float dt);
    void StepStretch(float dt);
    void StepFlash(float dt);
    void SetPlateWidth(float w);
    void SetScale(float s);
    void PlayCompleteFlash();

    bool completeLook_ = false;
    bool hasMission_ = false;
    // The slide out: from where the plate stood to hidden over 0.15 s.
    bool sliding_ = false;
    platform::Vector3 slideFrom_{};
    float slideT_ = 0;
    Arrival arrival_ = Arrival::None;
    platform::Vector3 effectPos_{};
    float approach_ = 700, sideways_ = 1500;
    bool turned_ = false;
    float scale_ = 1;
    // Completion look: 0 off, 1 stretching to the first width, 2 breathing.
    int stretch_ = 0;
    float width_ = 0, target_ = 0, speed_ = 0;
    platform::Color plateColor_{219, 1, 76, 255};
    // Fill flash: 0 off, 1 filling, 2 full (reset next frame).
    int flash_ = 0;
    float flashFill_ = 0;
};
