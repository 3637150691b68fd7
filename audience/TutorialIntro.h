#pragma once
// The story before the first broadcast: the streamer wakes up bored and broke, gets the idea of
// streaming and switches on her old computer; balloons and captions type out, pictures pop in,
// and each beat waits for a tap. It ends showing the live button. The window draws
// (TutorialIntroStage); this decides, one frame at a time (Update), so tests run it without
// the engine.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audience/TypedText.h"
#include "core/Animations.h"
#include "shell/LOCALIZINGWORD.h"

// Where a line types: in one of the two balloons, or as one of the two captions.
enum class IntroText : int32_t { Balloon1, Balloon2, Label1, Label2 };

class TutorialIntroStage {
public:
    virtual ~TutorialIntroStage() = default;
    // Starts the one-second fade of the foreground that opens the story.
    virtual void FadeForeground() = 0;
    virtual bool ForegroundFaded() const = 0;
    virtual void Streamer(Animations ani, Emotions emo) = 0;
    // A picture pops in at one of the two picture places after `delay` seconds, and shakes.
    virtual void ShowPicture(int32_t slot, const std::string& name, float delay, bool shake) = 0;
    // Pictures, balloons and their texts.
    virtual void HideAll() = 0;
    // A balloon shows with its text (a caption without one) as typed so far; `full` is the
    // whole line, so the text can be placed for its final size from the first character on.
    virtual void ShowText(IntroText where, std::string_view shown, std::string_view full) = 0;
    // The first caption as a big bold headline, or back to its normal look.
    virtual void Headline(bool big) = 0;
    // The "next" marker fades in while a tap is awaited and goes when it comes.
    virtual void ShowNext(bool shown) = 0;
    virtual void ShowLiveButton() = 0;
    virtual std::string Word(LOCALIZINGWORD word) const = 0;
    // 0 Korean, 1 English, 2 Japanese.
    virtual int32_t Language() const = 0;
};

class TutorialIntro {
public:
    enum class Op : int32_t { Fade, Streamer, Picture, Type, WaitTap, Hide, Headline, Live };
    struct Beat {
        Op op;
        int32_t step = 0;  // the story's step (1..10) this beat belongs to
        Animations ani = Animations::NONE;
        Emotions emo = Emotions::NONE;
        int32_t slot = 0;
        const char* picture = nullptr;  // base name; localized pictures take a language suffix
        bool localized = false;
        bool koreanAndJapaneseOnly = false;
        float delay = 0;
        bool shake = false;
        IntroText where = IntroText::Balloon1;
        LOCALIZINGWORD word = LOCALIZINGWORD::NONE;
        bool big = false;
    };

    static const std::vector<Beat>& Script();
    // "ui_intro_ment_0" with the language's suffix ("_kor", "_eng", "_jpn").
    static std::string PictureName(const char* base, bool localized, int32_t language);

    explicit TutorialIntro(TutorialIntroStage& stage) : stage_(stage) {}

    void Start();
    // One frame; `tapped` is the window's tap flag, cleared when a beat takes it (a tap that
    // completes a typed line does not also answer the wait after it).
    void Update(float dt, bool& tapped);

    bool Running() const { return started_ && !AtLiveButton(); }
    bool AtLiveButton() const { return started_ && pc_ >= Script().size(); }
    // The story's step (1..10), 0 before the start.
    int32_t Step() const;
    bool WaitingForTap() const { return started_ && pc_ < Script().size() && Script()[pc_].op == Op::WaitTap; }
    bool Typing() const { return typing_; }

private:
    // Runs the beat at pc_; false while it waits.
    bool Run(const Beat& b, float dt, bool& tapped);

    TutorialIntroStage& stage_;
    bool started_ = false;
    size_t pc_ = 0;
    bool entered_ = false;  // the beat at pc_ has begun
    bool typing_ = false;
    TypedText text_;
};
