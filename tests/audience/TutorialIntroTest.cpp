// The introduction's story and its typed lines, without the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "audience/TutorialIntro.h"
#include "audience/TypedText.h"

namespace {

// Start already shows the first character, so frames[0] is what stands before any time has passed
// and frames[i] is the text after i ticks.
TEST(TypedTextTest, TypesOneCharacterPerTickAndKeepsEscapedBreaksWhole) {
    struct Case {
        const char* name;
        std::string text;
        // In the third case the text is four characters, a, backslash, n and b, yet it has only
        // three frames because backslash and n arrive in the same tick.
        std::vector<std::string> frames;  // what shows at the start and after each tick
    };
    const Case cases[] = {
        {"latin", "Hey", {"H", "He", "Hey"}},
        {"korean syllables are one character each", "방송", {"방", "방송"}},
        {"an escaped break comes in one step", "a\\nb", {"a", "a\\n", "a\\nb"}},
        {"a backslash without an n is one character", "a\\b", {"a", "a\\", "a\\b"}},
    };
    for (const Case& c : cases) {
        TypedText t;
        t.Start(c.text);
        // The check comes before the tick, so the last pass ticks once more on a text that already
        // shows whole. Done is asked only after that extra tick.
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(t.Shown(), c.frames[i]) << c.name << ", tick " << i;
            t.Update(TypedText::kSecondsPerCharacter, false);
        }
        EXPECT_TRUE(t.Done()) << c.name;
    }
}

TEST(TypedTextTest, WaitsBetweenCharactersAndATapShowsTheRest) {
    TypedText t;
    t.Start("Hello");
    // Half a character's time adds nothing and returns false.
    EXPECT_FALSE(t.Update(TypedText::kSecondsPerCharacter * 0.5f, false));
    EXPECT_EQ(t.Shown(), "H");
    // No time passes here, so only the tap can have brought out the remaining four characters.
    EXPECT_TRUE(t.Update(0, true));
    EXPECT_EQ(t.Shown(), "Hello");
}

// Records what the story asks of the screen.
class FakeStage : public TutorialIntroStage {
public:
    int32_t language = 1;
    // Set by the test, not by FadeForeground, so each test decides when the fade ends.
    bool faded = false;
    int fades = 0;
    // Moves and pictures are appended in call order and never cleared, so a test can compare the
    // whole sequence.
    std::vector<std::pair<Animations, Emotions>> moves;
    std::vector<std::string> pictures;
    std::map<IntroText, std::string> texts;
    bool next = false, live = false, headline = false;
    int hides = 0;

    void FadeForeground() override { ++fades; }
    bool ForegroundFaded() const override { return faded; }
    void Streamer(Animations a, Emotions e) override { moves.emplace_back(a, e); }
    void ShowPicture(int32_t, const std::string& name, float, bool) override { pictures.push_back(name); }
    // Clearing the texts keeps the map equal to what is on screen. The next, live and headline
    // flags are left alone, so a test sees whether the story switches them itself.
    void HideAll() override {
        ++hides;
        texts.clear();
    }
    void ShowText(IntroText where, std::string_view shown, std::string_view) override { texts[where] = std::string(shown); }
    void Headline(bool big) override { headline = big; }
    void ShowNext(bool shown) override { next = shown; }
    void ShowLiveButton() override { live = true; }
    // Gives each word id its own text of at least two characters, so a first character alone can
    // be told from a whole line.
    std::string Word(LOCALIZINGWORD w) const override { return "w" + std::to_string(static_cast<int>(w)); }
    int32_t Language() const override { return language; }
};

constexpr float kFrame = 1.0f / 60.0f;

// Frames until the story waits for a tap (or at most `seconds`).
void RunUntilWaiting(TutorialIntro& intro, float seconds = 10) {
    bool tap = false;
    for (float t = 0; t < seconds && !intro.WaitingForTap() && !intro.AtLiveButton(); t += kFrame) intro.Update(kFrame, tap);
}

void Tap(TutorialIntro& intro) {
    bool tap = true;
    intro.Update(kFrame, tap);
}

TEST(TutorialIntroTest, WaitsForTheFadeThenTypesTheFirstLineAndWaitsForATap) {
    FakeStage stage;
    TutorialIntro intro(stage);
    intro.Start();
    EXPECT_EQ(stage.fades, 1);
    // With the fade still open the story reaches no wait, so this runs the full two seconds.
    RunUntilWaiting(intro, 2);
    EXPECT_TRUE(stage.moves.empty()) << "nothing happens before the fade has ended";
    stage.faded = true;
    // A tap during the fade does not skip the first line.
    bool early = true;
    intro.Update(kFrame, early);
    ASSERT_FALSE(stage.moves.empty());
    EXPECT_EQ(stage.moves[0], std::make_pair(Animations::Yawn, Emotions::Angry1));
    EXPECT_EQ(stage.pictures, (std::vector<std::string>{"ui_intro_ment_0_eng", "ui_intro_ment_1_eng"}));
    const std::string line = stage.Word(LOCALIZINGWORD::INTRO_MENT_3);
    // A skipped line would show the whole word here instead of its first letter.
    EXPECT_EQ(stage.texts[IntroText::Balloon1], line.substr(0, 1)) << "the first character shows at once";
    EXPECT_FALSE(stage.next);
    RunUntilWaiting(intro);
    EXPECT_EQ(stage.texts[IntroText::Balloon1], line);
    EXPECT_TRUE(stage.next);
    EXPECT_EQ(intro.Step(), 2);
}

TEST(TutorialIntroTest, ATapWhileTypingCompletesTheLineWithoutAnsweringTheWaitAfterIt) {
    FakeStage stage;
    // With the fade over before Start, the first line is already typing when Start returns, with
    // no Update needed.
    stage.faded = true;
    TutorialIntro intro(stage);
    intro.Start();
    ASSERT_TRUE(intro.Typing());
    Tap(intro);
    EXPECT_EQ(stage.texts[IntroText::Balloon1], stage.Word(LOCALIZINGWORD::INTRO_MENT_3));
    EXPECT_TRUE(intro.WaitingForTap());
    // The step stays at 2 through the wait; only the second tap moves it to 3.
    EXPECT_EQ(intro.Step(), 2);
    // The next tap answers the wait, and the next line types from its first character.
    Tap(intro);
    EXPECT_EQ(intro.Step(), 3);
    EXPECT_TRUE(intro.Typing());
    EXPECT_EQ(stage.texts[IntroText::Balloon2], stage.Word(LOCALIZINGWORD::INTRO_MENT_4).substr(0, 1));
}

// The whole story, tapping as soon as each wait comes: the streamer's moves and lines by step,
// and the pictures each language shows.
TEST(TutorialIntroTest, TheWholeStoryEndsAtTheLiveButtonWithEveryLineTyped) {
    struct Case {
        int32_t language;
        std::vector<std::string> pictures;
    };
    // Picture 2 has no language suffix, and language 1 shows no picture 4.
    const Case cases[] = {
        {0, {"ui_intro_ment_0_kor", "ui_intro_ment_1_kor", "ui_intro_ment_2", "ui_intro_ment_3_kor", "ui_intro_ment_4_kor"}},
        {1, {"ui_intro_ment_0_eng", "ui_intro_ment_1_eng", "ui_intro_ment_2", "ui_intro_ment_3_eng"}},
        {2, {"ui_intro_ment_0_jpn", "ui_intro_ment_1_jpn", "ui_intro_ment_2", "ui_intro_ment_3_jpn", "ui_intro_ment_4_jpn"}},
    };
    for (const Case& c : cases) {
        FakeStage stage;
        stage.faded = true;
        stage.language = c.language;
        TutorialIntro intro(stage);
        intro.Start();
        std::vector<std::string> lines;
        bool headlineSeen = false;
        // Twenty taps is only a bound against a story that never ends.
        for (int taps = 0; taps < 20 && !intro.AtLiveButton(); ++taps) {
            RunUntilWaiting(intro);
            // Sampled at each stop, since the headline is off again by the end.
            headlineSeen = headlineSeen || stage.headline;
            if (intro.AtLiveButton()) break;
            // Collected before the tap, because going on may clear or replace the texts. Lines
            // seen twice do no harm, as the check below only searches for them.
            for (const auto& [where, text] : stage.texts) lines.push_back(text);
            EXPECT_FALSE(stage.live) << "language " << c.language;
            Tap(intro);
        }
        ASSERT_TRUE(intro.AtLiveButton()) << "language " << c.language;
        EXPECT_TRUE(stage.live);
        EXPECT_FALSE(stage.next);
        EXPECT_FALSE(stage.headline) << "the headline is back to normal text";
        EXPECT_TRUE(headlineSeen);
        EXPECT_EQ(stage.pictures, c.pictures) << "language " << c.language;
        EXPECT_EQ(stage.moves.back(), std::make_pair(Animations::Idle, Emotions::NONE));
        // Walks the ids by number, so it relies on INTRO_MENT_3 to INTRO_MENT_12 standing in order
        // in the enum.
        for (int w = static_cast<int>(LOCALIZINGWORD::INTRO_MENT_3); w <= static_cast<int>(LOCALIZINGWORD::INTRO_MENT_12); ++w) {
            const std::string word = stage.Word(static_cast<LOCALIZINGWORD>(w));
            EXPECT_NE(std::find(lines.begin(), lines.end(), word), lines.end()) << word << " was typed out whole";
        }
    }
}

}  // namespace
