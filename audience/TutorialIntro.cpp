/*
 * Plays the tutorial's opening as a list of beats, interpreted one after another. Script() holds
 * the list and pc_ the current place; Update runs beats until one has to wait, and Run performs a
 * single beat and returns whether it is finished. Everything visible goes through stage_, while
 * text_ types the lines. Start comes first, as Update does nothing before it. The tap flag belongs
 * to the caller and is cleared by the beats that use it.
 */
#include "audience/TutorialIntro.h"

namespace {

using B = TutorialIntro::Beat;
using Op = TutorialIntro::Op;
using W = LOCALIZINGWORD;

// These helpers keep the script readable; fields they do not set keep Beat's defaults.
B Fade() { return {Op::Fade, 1}; }
B Streamer(int32_t step, Animations ani, Emotions emo) {
    B b{Op::Streamer, step};
    b.ani = ani;
    b.emo = emo;
    return b;
}
B Picture(int32_t step, int32_t slot, const char* name, bool localized, float delay, bool shake,
          bool koreanAndJapaneseOnly = false) {
    B b{Op::Picture, step};
    b.slot = slot;
    b.picture = name;
    b.localized = localized;
    b.delay = delay;
    b.shake = shake;
    b.koreanAndJapaneseOnly = koreanAndJapaneseOnly;
    return b;
}
B Type(int32_t step, IntroText where, W word) {
    B b{Op::Type, step};
    b.where = where;
    b.word = word;
    return b;
}
B Wait(int32_t step) { return {Op::WaitTap, step}; }
B Hide(int32_t step) { return {Op::Hide, step}; }
B Headline(int32_t step, bool big) {
    B b{Op::Headline, step};
    b.big = big;
    return b;
}

// Same numbering as the suffix table in PictureName, where 0 gives "_kor" and 2 gives "_jpn".
constexpr int32_t kKorean = 0, kJapanese = 2;

}  // namespace

// Built on the first call and shared afterwards. The order of the list decides what plays; a
// beat's step number is only what Step() reports.
const std::vector<TutorialIntro::Beat>& TutorialIntro::Script() {
    using A = Animations;
    using E = Emotions;
    using T = IntroText;
    // Each step after the first pair clears what the one before showed, so a balloon never
    // lingers beside the next one's words.
    static const std::vector<Beat> script = {
        Fade(),
        Streamer(2, A::Yawn, E::Angry1),
        Picture(2, 0, "ui_intro_ment_0", true, 0, false),
        Picture(2, 1, "ui_intro_ment_1", true, 0.3f, false),
        Type(2, T::Balloon1, W::INTRO_MENT_3),
        Wait(2),
        Type(3, T::Balloon2, W::INTRO_MENT_4),
        Wait(3),
        Hide(3),
        Streamer(4, A::Angry, E::Angry2),
        Type(4, T::Balloon1, W::INTRO_MENT_5),
        Wait(4),
        Hide(4),
        Streamer(5, A::Whatever_Gesture, E::Surprise1),
        Picture(5, 0, "ui_intro_ment_2", false, 0, true),
        Headline(5, true),
        Type(5, T::Label1, W::INTRO_MENT_6),
        Wait(5),
        Type(5, T::Balloon2, W::INTRO_MENT_7),
        Wait(5),
        Headline(5, false),
        Hide(5),
        Streamer(6, A::Cry, E::Sad1),
        Type(6, T::Balloon1, W::INTRO_MENT_8),
        Wait(6),
        Hide(6),
        Streamer(7, A::Thinking, E::Smile1),
        Type(7, T::Label1, W::INTRO_MENT_9),
        Type(7, T::Label2, W::INTRO_MENT_10),
        Wait(7),
        Hide(7),
        Streamer(8, A::Look_Away_Gesture, E::Smile2),
        Type(8, T::Balloon1, W::INTRO_MENT_11),
        Wait(8),
        Hide(8),
        Streamer(9, A::Talking_1, E::Smile1),
        Picture(9, 0, "ui_intro_ment_3", true, 0, true),
        Picture(9, 1, "ui_intro_ment_4", true, 0, true, true),
        Type(9, T::Balloon1, W::INTRO_MENT_12),
        Wait(9),
        Hide(10),
        {Op::Live, 10},
        Streamer(10, A::Idle, E::NONE),
    };
    return script;
}

std::string TutorialIntro::PictureName(const char* base, bool localized, int32_t language) {
    std::string name = base;
    if (!localized) return name;
    static constexpr const char* kSuffix[] = {"_kor", "_eng", "_jpn"};
    // Language 2 turns "ui_intro_ment_0" into "ui_intro_ment_0_jpn"; a number outside 0 to 2 falls
    // back to "_eng".
    return name + kSuffix[language >= 0 && language <= 2 ? language : 1];
}

void TutorialIntro::Start() {
    started_ = true;
    pc_ = 0;
    entered_ = false;
    typing_ = false;
    // The first beat runs at once with no time passed and a tap flag of its own, so the fade
    // begins here and no player's tap is used up.
    bool none = false;
    Update(0, none);
}

int32_t TutorialIntro::Step() const {
    if (!started_) return 0;
    // 0 before Start, 1 during the fade, and 10 once the list has run out.
    return pc_ < Script().size() ? Script()[pc_].step : 10;
}

void TutorialIntro::Update(float dt, bool& tapped) {
    if (!started_) return;
    const std::vector<Beat>& script = Script();
    // Beats that do not wait run in the same frame; the next frame's time goes to the next wait.
    while (pc_ < script.size()) {
        // An unfinished beat keeps its place and is run again next frame. A tap that ends Wait(3)
        // therefore also runs Hide(3), Streamer(4) and the start of the next line in one frame.
        if (!Run(script[pc_], dt, tapped)) return;
        ++pc_;
        entered_ = false;
        dt = 0;
    }
}

bool TutorialIntro::Run(const Beat& b, float dt, bool& tapped) {
    // True for one call per beat: Update clears entered_ only when it moves on, so one-time
    // actions are not repeated while a beat waits.
    const bool first = !entered_;
    entered_ = true;
    switch (b.op) {
        case Op::Fade:
            if (first) stage_.FadeForeground();
            return stage_.ForegroundFaded();
        case Op::Streamer: stage_.Streamer(b.ani, b.emo); return true;
        case Op::Picture: {
            const int32_t lang = stage_.Language();
            // Skipping counts as finished, so in other languages the script goes straight on.
            if (b.koreanAndJapaneseOnly && lang != kKorean && lang != kJapanese) return true;
            stage_.ShowPicture(b.slot, PictureName(b.picture, b.localized, lang), b.delay, b.shake);
            return true;
        }
        case Op::Type:
            if (first) {
                // A tap made before the line began does not skip it.
                tapped = false;
                typing_ = true;
                text_.Start(stage_.Word(b.word));
            } else {
                text_.Update(dt, tapped);
                // The tap is spent on the line being typed; left set, it would also satisfy the
                // WaitTap that follows and the finished line would vanish unread.
                tapped = false;
            }
            // Shown before the Done test, so the last characters reach the screen in the frame
            // that completes the line.
            stage_.ShowText(b.where, text_.Shown(), text_.Full());
            if (!text_.Done()) return false;
            typing_ = false;
            return true;
        // In the script this always follows a Type beat, which clears the tap, so the next mark
        // stays up until a fresh tap in a later frame.
        case Op::WaitTap:
            if (first) stage_.ShowNext(true);
            if (!tapped) return false;
            tapped = false;
            stage_.ShowNext(false);
            return true;
        case Op::Hide: stage_.HideAll(); return true;
        case Op::Headline: stage_.Headline(b.big); return true;
        case Op::Live: stage_.ShowLiveButton(); return true;
    }
    return true;
}
