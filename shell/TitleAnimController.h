#pragma once
// The title logo that builds itself up: the plate and the underline pop in, then the letters
// one by one, then the live badge and the microphone slide into place. One logo resource per
// language, chosen by the device's system language.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace platform {
class TweenPosition;
class TweenScale;
}  // namespace platform

class TitleAnimController : public platform::Component {
public:
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kGapSeconds = 0.07f;

    platform::TweenScale* tweenSBG = nullptr;
    platform::TweenScale* tweenSUnderWord = nullptr;
    std::vector<platform::TweenScale*> tweenSWords;
    platform::TweenPosition* tweenPMic = nullptr;
    platform::TweenPosition* tweenPLive = nullptr;
    float waitWordTime = 0.06f;

    // "TitleAnim_Twn" for Chinese, "TitleAnim_Jpn", "TitleAnim_Kor", "TitleAnim_Tha", else
    // "TitleAnim_Eng"; from a locale name such as "zh_TW.UTF-8".
    static std::string_view ResourceForLocale(std::string_view localeName);

    platform::Co Co_TitltAnimation();

    void Awake() override;
};
