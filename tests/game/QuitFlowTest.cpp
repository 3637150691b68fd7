// The back key, the quit dialog, the stored quit time and the comeback reminders.
#include <gtest/gtest.h>

#include "GameSessionFixture.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/QuitWindow.h"
#include "shell/SoundManager.h"
#include "shell/UI_Window.h"

namespace {

// A bare window registered under the popup's name, so the back key has a popup to close without
// the real shop's content.
class ShopWindow : public UI_Window {
public:
    std::string_view WindowName() const override { return "Shop"; }
};

class QuitFlowTest : public GameSessionFixture {
protected:
    // The prefab is registered after StartGame because the engine is reached through the running
    // session, and before any test asks PopupManager to show it.
    void StartAndSettle() {
        StartGame();
        engine().prefabs().Register("Shop", [](platform::GameObject& root) {
            root.AddComponent<platform::UIPanel>();
            root.AddComponent<ShopWindow>();
        });
        Frames(10);  // clips loaded, words chosen
    }
    // The running total of sounds played; tests compare it before and after a step. Without a
    // sound manager it is -1.
    int Clicks() const { return SoundManager::Instance() ? SoundManager::Instance()->m_totalcount : -1; }
    platform::GameObject& Button(const char* name) {
        platform::Transform* t = QuitWindow::Instance()->transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t->gameObject();
    }
    std::string Word(LOCALIZINGWORD w) const { return LanguageMGR::Instance()->Get_LocalizingWord(w); }
};

TEST_F(QuitFlowTest, BackClosesThePopupFirstThenOpensAndCancelsTheQuitDialog) {
    StartAndSettle();
    PopupManager::Instance()->Show(POPUP::Shop);
    platform::GameObject* shop = PopupManager::Instance()->objPopup;
    ASSERT_NE(shop, nullptr);

    // Taken with the popup open: closing the popup must leave the count alone, and only cancelling
    // the quit dialog may raise it, by one.
    const int clicks = Clicks();
    PressBack();
    EXPECT_EQ(PopupManager::Instance()->nPopupType, POPUP::NONE);
    EXPECT_EQ(QuitWindow::Instance(), nullptr);
    EXPECT_EQ(Clicks(), clicks);
    Frames(1);

    PressBack();
    ASSERT_NE(QuitWindow::Instance(), nullptr);
    Frames(1);
    // Its labels show the three words in the run's language.
    ASSERT_EQ(QuitWindow::Instance()->labelLocalization.size(), 3u);
    EXPECT_EQ(QuitWindow::Instance()->labelLocalization[0]->text(), Word(LOCALIZINGWORD::UI_APP_QUIT));
    EXPECT_EQ(QuitWindow::Instance()->labelLocalization[1]->text(), Word(LOCALIZINGWORD::UI_OK));
    // Two empty strings would also compare equal, so the word itself must be there for the label
    // checks to mean anything.
    EXPECT_FALSE(Word(LOCALIZINGWORD::UI_APP_QUIT).empty());

    PressBack();
    EXPECT_EQ(QuitWindow::Instance(), nullptr);
    EXPECT_EQ(Clicks(), clicks + 1);  // the cancel handler's click
    Frames(1);
    // Cancelling leaves no trace: no quit is requested and no quit time is stored, even a frame
    // later.
    EXPECT_FALSE(game->QuitRequested());
    EXPECT_FALSE(store.HasKey("APP_EXIT_TIME"));
}

TEST_F(QuitFlowTest, TouchingOutsideTheBoxClosesSilently) {
    StartAndSettle();
    PressBack();
    Frames(1);
    const int clicks = Clicks();
    // Design points run down from the top, so y 100 is near the upper edge; the tap at y 820
    // further on lands on the box.
    Tap(540, 100);  // the dim screen above the box
    EXPECT_EQ(QuitWindow::Instance(), nullptr);
    EXPECT_EQ(Clicks(), clicks);
    // A tap on the box itself does not reach the screen behind it.
    PressBack();
    Frames(1);
    Tap(540, 820);
    EXPECT_NE(QuitWindow::Instance(), nullptr);
}

TEST_F(QuitFlowTest, OkStoresTheQuitTimeSchedulesThreeRemindersOnePerFrameAndQuits) {
    StartAndSettle();
    PressBack();
    Frames(1);
    // The clock is manual and moves only when a test advances it, so the time read before the
    // press is still the time stored at the click.
    const std::string expectedTime = now.LocalNow().ToText();
    // Compared after the click to show that the quit time was also flushed, not just set in the
    // store.
    const int flushes = store.FlushCount();

    // Press OK: down this frame, released the next, which clicks.
    platform::GameObject& ok = Button("OK");
    const platform::DesignPoint p = Where(ok);
    window.Script().PushTap(p.x, p.y);
    Frames(1);
    // Pressing down alone does nothing; the button acts on release, one frame later.
    EXPECT_FALSE(store.HasKey("APP_EXIT_TIME"));
    Frames(1);  // the click: time stored, first reminder scheduled in the same step
    EXPECT_EQ(store.GetText("APP_EXIT_TIME"), expectedTime);
    EXPECT_GT(store.FlushCount(), flushes);
    EXPECT_EQ(notifications->Pending().size(), 1u);
    EXPECT_FALSE(game->QuitRequested());
    // From here each frame does one thing: the second reminder, the third, then the quit. The quit
    // request must wait until all three are scheduled, or the last ones would be lost.
    Frames(1);
    EXPECT_EQ(notifications->Pending().size(), 2u);
    Frames(1);
    EXPECT_EQ(notifications->Pending().size(), 3u);
    EXPECT_FALSE(game->QuitRequested());
    Frames(1);
    EXPECT_TRUE(game->QuitRequested());

    const auto pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 3u);
    const DateTime quitAt = now.LocalNow();
    const int hours[] = {3, 10, 24};
    const LOCALIZINGWORD titles[] = {LOCALIZINGWORD::UI_NOTIFICATION_3HOUR_TITLE, LOCALIZINGWORD::UI_NOTIFICATION_10HOUR_TITLE,
                                     LOCALIZINGWORD::UI_NOTIFICATION_24HOUR_TITLE};
    const LOCALIZINGWORD texts[] = {LOCALIZINGWORD::UI_NOTIFICATION_3HOUR_MSG, LOCALIZINGWORD::UI_NOTIFICATION_10HOUR_MSG,
                                    LOCALIZINGWORD::UI_NOTIFICATION_24HOUR_MSG};
    for (int i = 0; i < 3; ++i) {
        // Due times count from the moment of quitting. With the clock at 21:15:30 on 4 May, 3
        // hours is 10800 seconds, so the first is due at 00:15:30 on 5 May.
        EXPECT_EQ(pending[i].due, quitAt.AddSeconds(hours[i] * 3600)) << i;
        EXPECT_EQ(pending[i].notification.title, Word(titles[i])) << i;
        EXPECT_EQ(pending[i].notification.message, Word(texts[i])) << i;
        EXPECT_FALSE(pending[i].notification.title.empty()) << i;
        EXPECT_FLOAT_EQ(pending[i].notification.smallIconColor.r, 0.3137255f);
        EXPECT_FLOAT_EQ(pending[i].notification.smallIconColor.a, 1.0f);
    }

    // The next start, an hour later, cancels them on its first frame.
    StopGame();
    // One hour is less than the shortest delay of three, so none of the reminders has come due and
    // all must still be pending.
    now.AdvanceSeconds(3600);
    StartGame();
    // StartGame makes a new notifications object on the same schedule file, so these three were
    // read back from disk; the game's first frame then clears them.
    EXPECT_EQ(notifications->Pending().size(), 3u);
    Frames(1);
    EXPECT_TRUE(notifications->Pending().empty());
}

TEST_F(QuitFlowTest, WithRemindersOffNothingIsScheduledAndTheGameEndsOneFrameLater) {
    // Set before the game starts, since the user data takes the option from the store while
    // loading; the assertion below confirms it arrived.
    store.SetInt("OPTION_PUSH", 0);
    StartAndSettle();
    ASSERT_FALSE(GameManager::Instance()->userData->ISPush);
    PressBack();
    Frames(1);
    // The handler is called directly, twice within one frame, so the second call comes while the
    // first quit is still under way.
    QuitWindow::Instance()->OnClickOK();
    QuitWindow::Instance()->OnClickOK();  // a second press changes nothing
    EXPECT_TRUE(store.HasKey("APP_EXIT_TIME"));
    EXPECT_FALSE(game->QuitRequested());
    Frames(1);
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_TRUE(notifications->Pending().empty());
}

TEST_F(QuitFlowTest, BackKeyAndQuitDialogWorkInTheMainScene) {
    StartAndSettle();
    engine().scenes().LoadScene("Main");
    Frames(2);
    ASSERT_EQ(engine().scenes().ActiveSceneName(), "Main");
    EXPECT_NE(engine().FindObject("World"), nullptr);
    PressBack();
    ASSERT_NE(QuitWindow::Instance(), nullptr);
    Frames(1);
    QuitWindow::Instance()->OnClickOK();
    EXPECT_TRUE(store.HasKey("APP_EXIT_TIME"));
    // The click schedules the first reminder, two more frames add the others and a third requests
    // the quit, so four frames leave one to spare.
    Frames(4);
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_EQ(notifications->Pending().size(), 3u);
}

}  // namespace
