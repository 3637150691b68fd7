// The options window headless: opened as the broadcast screen's gear opens it, pressed
// through its entries, with a recording stand-in for the rest of the game.
#include "ProgressionFixture.h"
#include "platform/Transform.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "platform/UrlOpener.h"
#include "progression/Option.h"
#include "progression/OptionHooks.h"
#include "shell/MessageWindow.h"
#include "shell/PopupManager.h"
#include "shell/WindowResources.h"

namespace {

// Answers the window from plain fields that a test sets, and records each request instead of
// acting on it. Changing services or signedIn while the window is open imitates a change of state
// from outside.
struct RecordingOptionHooks : OptionHooks {
    bool services = false;
    bool signedIn = false;
    bool dev = false;
    std::string storeUrl;
    // One list for several kinds of request, so their order can be checked too. Frame rates and
    // scores have lists of their own, as opening the window can send them without a press.
    std::vector<std::string> calls;
    std::vector<int> frameRates;
    std::vector<int64_t> scores;
    platform::RecordingUrlOpener opener;

    bool HasGameServices() const override { return services; }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn() override { calls.push_back("signIn"); }
    void SignOut() override { calls.push_back("signOut"); }
    void SaveToCloud() override { calls.push_back("save"); }
    void RestoreFromCloud() override { calls.push_back("restore"); }
    void ShowLeaderboard() override { calls.push_back("leaderboard"); }
    void ShowAchievements() override { calls.push_back("achievements"); }
    void SendLeaderboard(int64_t s) override { scores.push_back(s); }
    void SetFrameRate(int f) override { frameRates.push_back(f); }
    void UpdateUIReverse() override { calls.push_back("reverse"); }
    void OpenPowerSaving() override { calls.push_back("powerSaving"); }
    std::string StoreUrl() const override { return storeUrl; }
    // An address that is let through ends up in opener.opened, which the store page test counts.
    bool OpenURL(const std::string& url) override { return opener.OpenURL(url); }
    std::string Version() const override { return "1.2.3"; }
    bool DevMode() const override { return dev; }
    // The prefix tells logged events apart from the requests in the same list.
    void LogEvent(const std::string& e) override { calls.push_back("event:" + e); }
};

class OptionTest : public ProgressionFixture {
protected:
    OptionTest() {
        // Three equal columns per key, so the text is the same whichever one is read. The words
        // and the hooks are in place before Reboot starts the game again.
        resources.texts["Language_translation"] +=
            "\"UI_OPTION\",\"Settings\",\"Settings\",\"Settings\"\n"
            "\"OPTION_SIGN_IN\",\"Sign in\",\"Sign in\",\"Sign in\"\n"
            "\"OPTION_SIGN_OUT\",\"Sign out\",\"Sign out\",\"Sign out\"\n"
            "\"OPTION_NO_STORE_PAGE\",\"No store page\",\"No store page\",\"No store page\"\n"
            "\"OPTION_NO_SERVICES\",\"No services\",\"No services\",\"No services\"\n";
        OptionHooks::Instance = &hooks;
        Reboot();
    }
    // hooks dies with the fixture, so the global pointer is cleared before it dangles.
    ~OptionTest() override { OptionHooks::Instance = nullptr; }

    // The prefabs and the popup manager have to be set up again after each restart. The store is
    // kept, and so are the hooks with all they have recorded.
    void Reboot() {
        Restart();
        WindowResources::Register(engine->prefabs());
        popups = engine->CreateObject("Popups")->AddComponent<PopupManager>();
        Frames(1);
    }
    // Null when no popup is open or when the one on show is not an Option; the frames give the
    // window time to set itself up.
    Option* Open() {
        popups->Show(POPUP::Option);
        Frames(2);
        return popups->uwPopup ? dynamic_cast<Option*>(popups->uwPopup) : nullptr;
    }
    platform::GameObject* Entry(Option* w, std::string_view name) {
        platform::Transform* t = w->gameObject().transform().FindDeep(name);
        return t ? &t->gameObject() : nullptr;
    }
    // False for an entry that is missing or hidden, which lets a test tell a hidden control from
    // one that did nothing. The extra frame lets labels and pictures catch up.
    bool Press(Option* w, std::string_view name) {
        platform::GameObject* o = Entry(w, name);
        if (!o || !o->activeInHierarchy()) return false;
        o->GetComponent<platform::UIButton>()->Fire();
        Frames(1);
        return true;
    }
    static std::string Notice() {
        const MessageWindow* m = MessageWindow::Instance();
        return m && m->labelShortMsg ? m->labelShortMsg->text() : std::string();
    }

    RecordingOptionHooks hooks;
    PopupManager* popups = nullptr;
};

// Every switch is stored the moment it flips (no close, no other save needed): the store holds
// the new value, the picture follows, and a restart opens the window with it.
TEST_F(OptionTest, EverySwitchIsSavedWhenItFlipsAndSurvivesARestart) {
    struct Case {
        const char* entry;
        int slot;
        // A pointer to member, so that one loop can read each flag from both the live data and the
        // stored copy.
        bool UserData::*field;
        const char* pictureAfter;
    };
    // The pictures follow from a new player's settings: SFX starts on and flips to off, while Drag
    // starts off and flips to on.
    const Case cases[] = {
        {"SFX", 0, &UserData::IsSFX, "ui_option_sfx_off"},
        {"BGM", 1, &UserData::IsBGM, "ui_option_bgm_off"},
        {"Push", 3, &UserData::ISPush, "ui_option_push_off"},
        {"Drag", 9, &UserData::IsTouchDrag, "ui_option_drag_on"},
        {"Reverse", 10, &UserData::IsBottomUIReverse, "ui_option_reverse_ui_off"},
        {"Graphic", 13, &UserData::IsHighGraphic, "ui_option_low_graphic"},
    };
    Option* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->labelTitle->text(), "Settings");
    EXPECT_EQ(w->labelVersion->text(), "v 1.2.3");
    for (const Case& c : cases) {
        // Read before the press; the store is then expected to hold the opposite value while the
        // window is still open.
        const bool before = user().*c.field;
        ASSERT_TRUE(Press(w, c.entry)) << c.entry;
        EXPECT_EQ(Saved().get()->*c.field, !before) << c.entry;
        EXPECT_EQ(w->spriteOptions[static_cast<size_t>(c.slot)]->spriteName, c.pictureAfter) << c.entry;
    }
    EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), "reverse"), 1);

    Reboot();
    w = Open();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(w->spriteOptions[static_cast<size_t>(c.slot)]->spriteName, c.pictureAfter) << c.entry;
    }
}

// Low graphics drop the frame rate to 30 at once, and opening the window again keeps 30.
TEST_F(OptionTest, GraphicsSwitchSetsTheFrameRateAndReopeningKeepsIt) {
    Option* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(hooks.frameRates.empty());
    EXPECT_EQ(hooks.frameRates.back(), 60);
    ASSERT_TRUE(Press(w, "Graphic"));
    EXPECT_EQ(hooks.frameRates.back(), 30);
    popups->Close();
    Frames(1);
    Reboot();
    ASSERT_NE(Open(), nullptr);
    // back() is the latest request, so a reopened window that asked for 60 would fail here.
    EXPECT_EQ(hooks.frameRates.back(), 30);
}

// The sign-in entry offers what the state allows and says so; without a game-services
// manager every services entry gives a notice and calls nothing.
TEST_F(OptionTest, SignInOffersSignInOrSignOutAndServicesNeedAManager) {
    Option* w = Open();
    ASSERT_NE(w, nullptr);
    for (const char* entry : {"Google", "DataSave", "DataLoad", "Ranking", "Achievement"}) {
        ASSERT_TRUE(Press(w, entry));
        EXPECT_EQ(Notice(), "No services") << entry;
    }
    EXPECT_TRUE(hooks.calls.empty());

    hooks.services = true;
    Frames(1);
    EXPECT_EQ(w->labelGoogle->text(), "Sign in");
    ASSERT_TRUE(Press(w, "Google"));
    hooks.signedIn = true;  // the service signs in later
    // The window is not told of the sign-in; within a frame it has picked up the new state by
    // itself.
    Frames(1);
    EXPECT_EQ(w->labelGoogle->text(), "Sign out");
    EXPECT_EQ(w->spriteOptions[6]->spriteName, "ui_option_google_on_eng");
    // The recording hooks only note the sign-out, so signedIn stays true for the presses that
    // follow.
    ASSERT_TRUE(Press(w, "Google"));
    for (const char* entry : {"DataSave", "DataLoad", "Ranking", "Achievement"}) ASSERT_TRUE(Press(w, entry));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"signIn", "signOut", "save", "restore", "leaderboard",
                                                     "achievements"}));
}

// Only an https address from the settings reaches the desktop's handler; anything else
// (none, plain http, a local file, a program) shows the notice.
TEST_F(OptionTest, StorePageOpensOnlyASecureAddress) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://store.example.com/streamer", true},
        {"", false},
        {"http://store.example.com/streamer", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///local", false},
        {"https://x.example/a b", false},
        {"HTTPS://store.example.com", false},
    };
    Option* w = Open();
    ASSERT_NE(w, nullptr);
    for (const auto& c : cases) {
        hooks.storeUrl = c.url;
        hooks.opener.opened.clear();
        // A notice from the case before would still be read, so it is blanked. The check for null
        // is needed because no message window may exist yet when the first case runs.
        if (MessageWindow::Instance()) MessageWindow::Instance()->labelShortMsg->SetText("");
        ASSERT_TRUE(Press(w, "Grade"));
        EXPECT_EQ(hooks.opener.opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(Notice(), c.opens ? "" : "No store page") << c.url;
    }
}

// The development controls exist only in a development run.
TEST_F(OptionTest, TestControlsAreHiddenUnlessDevelopmentRun) {
    user().Money(Decimal(7));
    Option* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Press(w, "Test1"));
    w->OnClickTest1();  // a stray call does nothing either
    EXPECT_EQ(user().Money(), Decimal(7));
    popups->Close();
    Frames(1);

    hooks.dev = true;
    w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w, "Test1"));
    ASSERT_TRUE(Press(w, "Test2"));
    ASSERT_TRUE(Press(w, "Test3"));
    // One read after the three presses and before any close, so the presses themselves must have
    // saved. Test1 turns 7 into 70.
    const auto saved = Saved();
    EXPECT_EQ(saved->money, Decimal(70));
    EXPECT_EQ(saved->jewel, 1000);
    EXPECT_EQ(saved->careerPoint, 1000);
    EXPECT_TRUE(screen.Called("money") && screen.Called("jewel") && screen.Called("career"));
}

// Opening sends the leaderboard score only once the tutorial is over; the power-saving entry
// closes the window, opens the screen and logs it.
TEST_F(OptionTest, LeaderboardScoreAfterTheTutorialAndPowerSavingEntry) {
    // Step 9 still counts as tutorial and step 10 as finished, so the two openings sit on either
    // side of the limit.
    user().TutorialStep = 9;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(hooks.scores.empty());
    popups->Close();
    Frames(1);
    user().TutorialStep = 10;
    user().viewers = 42;
    Option* w = Open();
    ASSERT_NE(w, nullptr);
    // The list was never cleared: one entry means that the first opening sent nothing and the
    // second sent its score once.
    ASSERT_EQ(hooks.scores.size(), 1u);
    EXPECT_EQ(hooks.scores[0], 42 + gm->GetTotalView());

    ASSERT_TRUE(Press(w, "Bright"));
    Frames(1);
    EXPECT_EQ(popups->uwPopup, nullptr);
    // The exact list shows that neither opening logged or requested anything else here.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"powerSaving", "event:sleep_mode"}));
}

}  // namespace
