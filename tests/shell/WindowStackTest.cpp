// Window registration and panel depths, popups by kind, and the toast.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/TweenAlpha.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "shell/BroadcastPopupHooks.h"
#include "shell/MessageWindow.h"
#include "shell/PopupManager.h"
#include "shell/UIManager.h"
#include "shell/UI_Window.h"
#include "shell/WindowResources.h"

namespace {

// A window named after its resource, with `panels` panels below its own, the last one kept
// out of depth ordering.
template <const char* Name>
class TestWindow : public UI_Window {
public:
    std::string_view WindowName() const override { return Name; }
};
constexpr char kShop[] = "Shop";
constexpr char kHobby[] = "Hobby";
constexpr char kDonation[] = "Donation";

// Builds the prefab body shared by the three test windows: the root and List panels get their
// depths from the manager, while Fixed carries the ignore tag and keeps its own. A window opened
// on an empty stack therefore reads 1, 2, 77.
template <const char* Name>
void Build(platform::GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    root.AddComponent<TestWindow<Name>>();
    root.CreateChild("List")->AddComponent<platform::UIPanel>();
    platform::GameObject* fixed = root.CreateChild("Fixed");
    fixed->tag = std::string(UIManager::kIgnoreDepthTag);
    // 77 is well above the depths these tests hand out, so a renumbered Fixed panel would show up
    // in the comparison.
    fixed->AddComponent<platform::UIPanel>()->depth = 77;
}

// Writes each hook call down as text in order of arrival, so one vector comparison checks which
// hooks ran, with what argument and in what sequence.
class RecordingBroadcast final : public BroadcastPopupHooks {
public:
    std::vector<std::string> calls;
    void OnProcessAddChildGoods(platform::Transform* parent) override {
        calls.push_back("goods to " + (parent ? parent->gameObject().name : std::string("none")));
    }
    void OnProcessGoodsToDefault() override { calls.push_back("goods back"); }
    void OnProcessTopBar(bool popupMode) override { calls.push_back(popupMode ? "top bar popup" : "top bar default"); }
};

// Each test gets its own engine and scene. ui and popups point at components that belong to the
// scene's root object, so they are usable only once SetUp has loaded the scene.
class WindowStackTest : public ::testing::Test {
protected:
    platform::Engine engine;
    UIManager* ui = nullptr;
    PopupManager* popups = nullptr;
    RecordingBroadcast broadcast;

    void SetUp() override {
        // The names registered here are the ones Open passes to CreateUI, so the prefabs have to
        // be in place before a test opens a window.
        engine.prefabs().Register(kShop, Build<kShop>);
        engine.prefabs().Register(kHobby, Build<kHobby>);
        engine.prefabs().Register(kDonation, Build<kDonation>);
        WindowResources::Register(engine.prefabs());
        engine.scenes().RegisterScene("Test", [this](platform::Engine& e) {
            platform::GameObject* root = e.CreateObject("UI Root");
            ui = root->AddComponent<UIManager>();
            popups = root->AddComponent<PopupManager>();
            popups->broadcast = &broadcast;
            // The popup anchor hangs below the base anchor, which hangs below UI Root. Each anchor
            // thus has a parent with a different name, and the recorded "goods to ..." text tells
            // which anchor a popup used.
            platform::GameObject* base = root->CreateChild("BaseAnchor");
            platform::GameObject* popup = base->CreateChild("PopupAnchor");
            ui->SetDefaultAnchors(&root->CreateChild("WindowAnchor")->transform(), &base->transform(), &popup->transform());
        });
        engine.LoadFirstScene("Test");
    }

    // Goes straight to the UI manager, so PopupManager knows nothing of windows opened this way.
    // Returns null if no object was created or it has no window component.
    UI_Window* Open(const char* name) {
        platform::GameObject* o = ui->CreateUI(name, ui->UI_parent);
        return o ? o->GetComponent<UI_Window>() : nullptr;
    }
    // Lists the depths in the order Panel() gives them, with the tagged panel included.
    static std::vector<int> Depths(UI_Window* w) {
        std::vector<int> out;
        for (auto* p : w->Panel()) out.push_back(p->depth);
        return out;
    }
    // Advances whole frames of 1/60 s, so Step(60) is one second.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
};

TEST_F(WindowStackTest, NewerWindowsGetHigherDepthsAndClosingTheTopFreesThem) {
    UI_Window* shop = Open(kShop);
    Step();  // registered on its first frame
    EXPECT_EQ(Depths(shop), (std::vector<int>{1, 2, 77}));
    UI_Window* hobby = Open(kHobby);
    Step();
    EXPECT_EQ(Depths(hobby), (std::vector<int>{3, 4, 77}));
    EXPECT_EQ(ui->Depth, 4);
    EXPECT_EQ(ui->windowList, (std::vector<UI_Window*>{shop, hobby}));

    ui->InitializationUIWindow(hobby);  // already listed: nothing changes
    EXPECT_EQ(ui->Depth, 4);
    // Two windows with two ordered panels each make 4; the tagged panels are not in the list.
    EXPECT_EQ(ui->panelList.size(), 4u);

    hobby->CloseUI();
    Step();
    // The top window's 3 and 4 are released, which leaves the shop's 2 as the highest depth, and
    // the next window starts again at 3.
    EXPECT_EQ(ui->Depth, 2);
    UI_Window* donation = Open(kDonation);
    Step();
    EXPECT_EQ(Depths(donation), (std::vector<int>{3, 4, 77}));

    // Both windows close within one frame, the lower one first, and the depth still has to come
    // back to 0.
    shop->CloseUI();
    donation->CloseUI();
    Step();
    EXPECT_EQ(ui->Depth, 0);
    EXPECT_TRUE(ui->windowList.empty());
    EXPECT_TRUE(ui->panelList.empty());
}

// Runs a job inside the next frame's updates, as a button handler would.
struct Opener : platform::Component {
    std::function<void()> job;
    void Update() override {
        // The job is taken out before it is called, so it runs once, and a job that sets a new one
        // does not have it wiped afterwards.
        if (auto j = std::exchange(job, nullptr)) j();
    }
};

TEST_F(WindowStackTest, OpeningAWindowAgainReplacesTheFirstEvenInTheSameFrame) {
    UI_Window* first = Open(kShop);
    // No frame has run yet, so the first window is replaced before it was ever registered.
    UI_Window* second = Open(kShop);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->gameObject().isDestroyQueued());
    Step();
    EXPECT_EQ(ui->UI_parent->childCount(), 1);
    EXPECT_EQ(ui->windowList, (std::vector<UI_Window*>{second}));
    EXPECT_EQ(Depths(second), (std::vector<int>{1, 2, 77}));

    // Reopened from a handler: the old one is gone at the end of that frame, and the new one
    // takes the freed depths on its first frame.
    auto* opener = engine.CreateObject("Opener")->AddComponent<Opener>();
    UI_Window* third = nullptr;
    opener->job = [&] { third = Open(kShop); };
    Step(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(ui->UI_parent->childCount(), 1);
    EXPECT_EQ(ui->windowList, (std::vector<UI_Window*>{third}));
    EXPECT_EQ(Depths(third), (std::vector<int>{1, 2, 77}));
}

TEST_F(WindowStackTest, DonationOpensUnderTheBaseAnchorAndOtherPopupsUnderThePopupAnchor) {
    popups->Show(POPUP::Donation);
    ASSERT_NE(popups->objPopup, nullptr);
    EXPECT_EQ(popups->objPopup->transform().parent(), ui->UI_BaseParent);
    EXPECT_EQ(popups->nPopupType, POPUP::Donation);
    // The currency bar goes to the parent of the popup's anchor.
    EXPECT_EQ(broadcast.calls, (std::vector<std::string>{"goods to UI Root", "top bar popup"}));

    broadcast.calls.clear();
    popups->Show(POPUP::Shop);  // on top; the donation popup is forgotten
    EXPECT_EQ(popups->objPopup->transform().parent(), ui->UI_PopupParent);
    EXPECT_EQ(popups->nPopupType, POPUP::Shop);
    EXPECT_EQ(broadcast.calls, (std::vector<std::string>{"goods to BaseAnchor", "top bar popup"}));
}

TEST_F(WindowStackTest, AKindWithoutAWindowOpensNothingAndLeavesTheScreenAlone) {
    popups->Show(POPUP::Upload);
    EXPECT_EQ(popups->objPopup, nullptr);
    EXPECT_EQ(popups->uwPopup, nullptr);
    // The requested kind is recorded even though no window came of it.
    EXPECT_EQ(popups->nPopupType, POPUP::Upload);
    EXPECT_TRUE(broadcast.calls.empty());
    EXPECT_EQ(ui->UI_PopupParent->childCount(), 0);
    // Closing then only resets the bar and the kind.
    popups->Close();
    EXPECT_EQ(popups->nPopupType, POPUP::NONE);
    EXPECT_EQ(broadcast.calls, (std::vector<std::string>{"goods back", "top bar default"}));
}

TEST_F(WindowStackTest, CloseDestroysThePopupAndRunsTheShortcutOnce) {
    popups->Show(POPUP::Hobby);
    platform::GameObject* shown = popups->objPopup;
    int shortcuts = 0;
    popups->shortcutCallback = [&] {
        ++shortcuts;
        // Checked inside the callback, because the kind must already be reset when the shortcut
        // runs; a shortcut may want to open another popup.
        EXPECT_EQ(popups->nPopupType, POPUP::NONE);
    };
    // Drops the calls made by Show, so that only those of Close are compared.
    broadcast.calls.clear();
    popups->Close();
    EXPECT_TRUE(shown->isDestroyQueued());
    EXPECT_EQ(broadcast.calls, (std::vector<std::string>{"goods back", "top bar default"}));
    EXPECT_EQ(shortcuts, 1);
    // The callback is cleared after use, which is why the second Close leaves the count at 1.
    EXPECT_FALSE(popups->shortcutCallback);
    popups->Close();
    EXPECT_EQ(shortcuts, 1);
}

TEST_F(WindowStackTest, APopupThatClosesItselfIsForgotten) {
    popups->Show(POPUP::Shop);
    popups->uwPopup->CloseUI();
    Step();
    EXPECT_EQ(popups->objPopup, nullptr);
    EXPECT_EQ(popups->uwPopup, nullptr);
    popups->Close();  // must not touch the destroyed window
    EXPECT_EQ(popups->nPopupType, POPUP::NONE);
}

class ToastTest : public WindowStackTest {
protected:
    // Asks for the instance on every call, since it becomes null once the toast has gone. Alpha
    // relies on a toast being present.
    MessageWindow* Toast() { return MessageWindow::Instance(); }
    float Alpha() { return Toast()->gameObject().GetComponent<platform::UIPanel>()->alpha(); }
};

TEST_F(ToastTest, SitsAboveTheCentreWithoutAPopupAndAtTheCentreWithOne) {
    MessageWindow::OpenWindowShortMsg("Not enough jewels", false, 1.0f, false, false);
    ASSERT_NE(Toast(), nullptr);
    EXPECT_EQ(Toast()->trfShortMsg->localPosition, platform::Vector3(0, 295, 0));
    EXPECT_EQ(Toast()->labelShortMsg->text(), "Not enough jewels");
    // The background follows the height of the text with 54 added: a label 30 high gives a
    // background of 84.
    EXPECT_FLOAT_EQ(Toast()->spriteShortBG->height(), Toast()->labelShortMsg->height() + 54);
    EXPECT_FALSE(Toast()->spriteBG->gameObject().activeSelf());
    EXPECT_FALSE(Toast()->boxColBG->enabled());

    popups->Show(POPUP::Shop);
    // Opening the popup moves a toast that is already showing, without a frame in between.
    EXPECT_EQ(Toast()->trfShortMsg->localPosition, platform::Vector3(0, 0, 0));
    MessageWindow::OpenWindowShortMsg("Again", false, 1.0f, true, true);
    EXPECT_EQ(Toast()->trfShortMsg->localPosition, platform::Vector3(0, 0, 0));
    EXPECT_TRUE(Toast()->spriteBG->gameObject().activeSelf());
    EXPECT_TRUE(Toast()->boxColBG->enabled());
}

TEST_F(ToastTest, FadesInWaitsAndFadesOutThenIsGone) {
    MessageWindow::OpenWindowShortMsg("Saved", false, 1.0f, false, false);
    MessageWindow* toast = Toast();
    Step();
    EXPECT_LT(Alpha(), 1.0f);
    // 0.3 s in, 1 s shown, 0.3 s out, with a frame of slack per phase.
    int frames = 0;
    // The limit of 1000 frames makes a toast that never goes away fail the checks below instead of
    // hanging the run.
    while (MessageWindow::Instance() == toast && frames < 1000) {
        Step();
        ++frames;
    }
    // At 60 frames a second the phases take 18, 60 and 18 frames, 96 in all. One was stepped
    // before the count began, so about 95 remain.
    EXPECT_GE(frames, 93);
    EXPECT_LE(frames, 100);
    EXPECT_EQ(MessageWindow::Instance(), nullptr);
    EXPECT_EQ(ui->UI_parent->childCount(), 0);
}

TEST_F(ToastTest, AnImmutableNoticeStaysUntilReplacedByAnotherOrTerminated) {
    MessageWindow::OpenWindowShortMsg("Saving...", true, MessageWindow::kInfinite, true, true);
    MessageWindow* toast = Toast();
    Step(600);  // ten seconds: still there
    ASSERT_EQ(Toast(), toast);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    MessageWindow::OpenWindowShortMsg("Tap faster!", false, 1.0f, false, false);
    // An ordinary message is dropped while an immutable notice is up.
    EXPECT_EQ(toast->labelShortMsg->text(), "Saving...");

    MessageWindow::OpenWindowShortMsg("Loading...", true, MessageWindow::kInfinite, true, true);
    // The second notice reuses the same window, so the pointer taken earlier still shows the new
    // text.
    EXPECT_EQ(toast->labelShortMsg->text(), "Loading...");
    Step();
    EXPECT_LT(Alpha(), 1.0f);  // its sequence started over with the fade-in

    // One second is well past the 0.3 s fade-in, so the fade-out measured next starts from full
    // opacity.
    Step(60);
    toast->isTerminated = true;
    const int frames = [&] {
        for (int i = 1; i < 200; ++i) {
            Step();
            if (!MessageWindow::Instance()) return i;
        }
        // A toast that never goes away gives -1, which fails the lower bound. The fade-out alone
        // is 0.3 s, or 18 frames.
        return -1;
    }();
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 22);
}

}  // namespace
