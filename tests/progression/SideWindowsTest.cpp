// The power-saving screen, the review request and the update notes headless.
#include "ProgressionFixture.h"
#include "platform/InputProvider.h"
#include "platform/Transform.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UrlOpener.h"
#include "progression/OptionHooks.h"
#include "progression/PowerSavingRules.h"
#include "progression/PowerSavingWindow.h"
#include "progression/ReviewWindow.h"
#include "progression/UpdateWindow.h"
#include "shell/WindowResources.h"

namespace {

// The clock: hour as it is, minutes in two digits, the colon flipping every half second so it
// blinks once a second, and nothing redrawn between refreshes.
TEST(PowerSavingRulesTest, ClockFormatsAndBlinksOncePerSecond) {
    PowerSavingRules r;
    ASSERT_TRUE(r.TickClock(0.016f, 9, 5));
    EXPECT_EQ(r.Hour(), "9");
    EXPECT_EQ(r.Minute(), "05");
    const bool first = r.ColonShown();
    EXPECT_FALSE(r.TickClock(0.25f, 9, 6));
    EXPECT_EQ(r.Minute(), "05");
    EXPECT_TRUE(r.TickClock(0.25f, 23, 59));
    EXPECT_EQ(r.Hour(), "23");
    EXPECT_EQ(r.Minute(), "59");
    EXPECT_NE(r.ColonShown(), first);
    EXPECT_TRUE(r.TickClock(0.5f, 0, 0));
    EXPECT_EQ(r.Hour(), "0");
    EXPECT_EQ(r.Minute(), "00");
    EXPECT_EQ(r.ColonShown(), first);
}

// A tap or a short drag leaves the screen open, a long enough swipe closes it; another
// finger's release, a second press during a swipe and presses while closing are ignored.
TEST(PowerSavingRulesTest, OnlyALongEnoughSwipeOfTheSameFingerCloses) {
    const float d = PowerSavingRules::kCloseDistance;
    const struct {
        float dx, dy;
        bool closes;
    } cases[] = {{0, 0, false}, {d - 1, 0, false}, {0, -(d - 1), false}, {d, 0, true}, {0, d, true},
                 {d * 0.8f, d * 0.8f, true}, {d * 0.7f, d * 0.7f, false}};
    for (const auto& c : cases) {
        PowerSavingRules r;
        ASSERT_TRUE(r.OnPress(0, 100, 100, false));
        r.OnMove(100 + c.dx, 100 + c.dy);
        EXPECT_EQ(r.OnRelease(0, false), c.closes) << c.dx << "," << c.dy;
        EXPECT_FALSE(r.IsDragging());
    }
    PowerSavingRules r;
    ASSERT_TRUE(r.OnPress(1, 0, 0, false));
    EXPECT_FALSE(r.OnPress(2, 500, 500, false));  // a second finger starts nothing
    r.OnMove(0, 2 * d);
    EXPECT_FALSE(r.OnRelease(2, false));
    EXPECT_TRUE(r.IsDragging());
    EXPECT_FALSE(r.OnRelease(1, true));  // closing already
    EXPECT_TRUE(r.OnRelease(1, false));
    EXPECT_FALSE(PowerSavingRules().OnPress(0, 0, 0, true));
}

struct ScreenHooks : OptionHooks {
    std::vector<int> frameRates;
    std::vector<bool> room;
    std::string storeUrl;
    platform::RecordingUrlOpener opener;
    void SetFrameRate(int f) override { frameRates.push_back(f); }
    void ShowRoom(bool shown) override { room.push_back(shown); }
    std::string StoreUrl() const override { return storeUrl; }
    bool OpenURL(const std::string& url) override { return opener.OpenURL(url); }
    std::string Version() const override { return "2.0.0"; }
};

class SideWindowsTest : public ProgressionFixture {
protected:
    SideWindowsTest() {
        resources.texts["Language_translation"] +=
            "\"UI_POWER_SAVING\",\"Swipe\",\"Swipe\",\"Swipe\"\n"
            "\"UI_UPDATE_MENT\",\"New!\",\"New!\",\"New!\"\n"
            "\"UI_UPDATE_MENT_TITLE_1\",\"Features\",\"Features\",\"Features\"\n"
            "\"OPTION_NO_STORE_PAGE\",\"No store page\",\"No store page\",\"No store page\"\n";
        OptionHooks::Instance = &hooks;
        Restart();
        engine->SetInputProvider(&input);
        WindowResources::Register(engine->prefabs());
        Frames(1);
    }
    ~SideWindowsTest() override { OptionHooks::Instance = nullptr; }

    // A finger on the screen, in design units (y down).
    void Touch(platform::TouchPhase phase, float x, float y) {
        platform::InputSnapshot s;
        s.touches.push_back({0, phase, x, y});
        input.Push(s);
        Frames(1);
    }
    static bool Press(platform::GameObject& window, std::string_view name) {
        platform::Transform* t = window.transform().FindDeep(name);
        if (!t) return false;
        return t->gameObject().GetComponent<platform::UIButton>()->Fire();
    }

    ScreenHooks hooks;
    platform::ScriptedInput input;
};

// While the screen is open the broadcast screen takes no touches, the room is hidden and the
// game draws at its low rate; a tap leaves it open, a swipe fades it out and brings all back
// (the frame rate of the player's graphics switch).
TEST_F(SideWindowsTest, PowerSavingHidesTheRoomSlowsFramesAndASwipeCloses) {
    user().IsHighGraphic = false;
    PowerSavingWindow* w = PowerSavingWindow::OpenWindow();
    ASSERT_NE(w, nullptr);
    Frames(2);
    EXPECT_EQ(PowerSavingWindow::Instance, w);
    EXPECT_FALSE(user().IsBright);
    EXPECT_EQ(hooks.room, std::vector<bool>{false});
    EXPECT_EQ(hooks.frameRates, std::vector<int>{PowerSavingRules::kFrameRate});
    EXPECT_EQ(w->labelMent->text(), "Swipe");
    EXPECT_FALSE(w->labelHour->text().empty());
    EXPECT_EQ(w->labelMin->text().size(), 2u);

    Touch(platform::TouchPhase::Began, 540, 900);
    Touch(platform::TouchPhase::Ended, 540, 900);
    EXPECT_EQ(PowerSavingWindow::Instance, w);

    Touch(platform::TouchPhase::Began, 300, 900);
    Touch(platform::TouchPhase::Moved, 600, 900);
    Touch(platform::TouchPhase::Ended, 600, 900);
    EXPECT_EQ(PowerSavingWindow::Instance, nullptr);
    EXPECT_TRUE(user().IsBright);
    EXPECT_EQ(hooks.room, (std::vector<bool>{false, true}));
    EXPECT_EQ(hooks.frameRates.back(), 30);
    // The fade runs half a second, then the window is gone.
    EXPECT_NE(engine->FindObject("PowerSavingWindow"), nullptr);
    EXPECT_TRUE(RunUntil([&] { return engine->FindObject("PowerSavingWindow") == nullptr; }, 64));
}

// OK opens only a secure store page (else a notice) and closes; cancel just closes. The
// request comes only for the third donation.
TEST_F(SideWindowsTest, ReviewRequestOpensTheStorePageAndComesAtTheThirdDonationOnly) {
    for (int count : {1, 2, 4, 5}) EXPECT_FALSE(ReviewWindow::ShouldAsk(count)) << count;
    EXPECT_TRUE(ReviewWindow::ShouldAsk(3));

    for (const char* url : {"", "https://store.example.com/app"}) {
        hooks.storeUrl = url;
        ReviewWindow* w = ReviewWindow::OpenWindow();
        ASSERT_NE(w, nullptr);
        Frames(1);
        EXPECT_FALSE(ReviewWindow::ShouldAsk(3));  // one is open
        ASSERT_TRUE(Press(w->gameObject(), "OK"));
        Frames(1);
        EXPECT_EQ(ReviewWindow::Instance, nullptr);
    }
    EXPECT_EQ(hooks.opener.opened, std::vector<std::string>{"https://store.example.com/app"});

    ReviewWindow* w = ReviewWindow::OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->gameObject(), "Cancel"));
    Frames(1);
    EXPECT_EQ(ReviewWindow::Instance, nullptr);
    EXPECT_EQ(hooks.opener.opened.size(), 1u);
}

TEST_F(SideWindowsTest, UpdateNotesShowTheWordsAndTheVersion) {
    UpdateWindow* w = UpdateWindow::OpenWindow();
    ASSERT_NE(w, nullptr);
    Frames(1);
    EXPECT_EQ(w->labelVersion->text(), "v 2.0.0");
    ASSERT_GE(w->labelLocalization.size(), 3u);
    EXPECT_EQ(w->labelLocalization[1]->text(), "New!");
    EXPECT_EQ(w->labelLocalization[2]->text(), "Features");
    EXPECT_EQ(UpdateWindow::OpenWindow(), w);  // one at a time
    ASSERT_TRUE(Press(w->gameObject(), "OK"));
    Frames(1);
    EXPECT_EQ(UpdateWindow::Instance, nullptr);
}

}  // namespace
