/*
 * Plays the title's entrance and picks the title resource for a language. Awake hides the parts,
 * so it has to run before Co_TitltAnimation, which brings them in one after another: background,
 * under-word, words, then the two sliding pieces. A missing tween is skipped, but the fixed pauses
 * around it still pass.
 */
#include "shell/TitleAnimController.h"

#include <cctype>
#include <string>

#include "platform/Engine.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/YieldInstructionCache.h"

namespace {

void PopIn(platform::TweenScale* t) {
    if (!t) return;
    t->from = {0, 0, 0};
    t->to = {1, 1, 1};
    t->duration = TitleAnimController::kPopSeconds;
    t->ResetToBeginning();
    t->PlayForward();
}

void SlideIn(platform::TweenPosition* t) {
    if (!t) return;
    // Awake switched this object off. Unlike PopIn, the end points are left as set on the tween.
    t->gameObject().SetActive(true);
    t->duration = TitleAnimController::kPopSeconds;
    t->ResetToBeginning();
    t->PlayForward();
}

// A missing tween counts as finished, so the wait loops cannot hang on it.
bool Running(const platform::Tweener* t) { return t && t->isPlaying(); }

}  // namespace

std::string_view TitleAnimController::ResourceForLocale(std::string_view localeName) {
    std::string lang;
    for (char c : localeName) {
        // Keeps only the language part: "ja_JP.UTF-8" becomes "ja". Regions are dropped, so
        // "zh_CN" and "zh_TW" get the same resource.
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (lang == "zh" || lang == "zho" || lang == "chi" || lang == "chinese") return "TitleAnim_Twn";
    if (lang == "ja" || lang == "jpn" || lang == "japanese") return "TitleAnim_Jpn";
    if (lang == "ko" || lang == "kor" || lang == "korean") return "TitleAnim_Kor";
    if (lang == "th" || lang == "tha" || lang == "thai") return "TitleAnim_Tha";
    return "TitleAnim_Eng";
}

void TitleAnimController::Awake() {
    if (tweenSBG) tweenSBG->transform().localScale = {0, 0, 0};
    if (tweenSUnderWord) tweenSUnderWord->transform().localScale = {0, 0, 0};
    if (tweenPMic) tweenPMic->gameObject().SetActive(false);
    if (tweenPLive) tweenPLive->gameObject().SetActive(false);
    for (auto* w : tweenSWords)
        if (w) w->transform().localScale = {0, 0, 0};
}

platform::Co TitleAnimController::Co_TitltAnimation() {
    PopIn(tweenSBG);
    co_await platform::YieldInstructionCache::WaitForSeconds(kGapSeconds);
    PopIn(tweenSUnderWord);
    while (Running(tweenSBG)) co_await platform::NextFrame{};
    // Words start waitWordTime apart, whether or not the previous one has finished; afterwards
    // only the last is waited for.
    for (auto* w : tweenSWords) {
        PopIn(w);
        co_await platform::YieldInstructionCache::WaitForSeconds(waitWordTime);
    }
    // back() on an empty list is undefined, hence the check.
    if (!tweenSWords.empty())
        while (Running(tweenSWords.back())) co_await platform::NextFrame{};
    SlideIn(tweenPLive);
    co_await platform::YieldInstructionCache::WaitForSeconds(kGapSeconds);
    SlideIn(tweenPMic);
    while (Running(tweenPMic)) co_await platform::NextFrame{};
}
