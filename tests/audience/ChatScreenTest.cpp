/*
 * Runs the live broadcast screen with its chat held quiet and lets one event at a time happen: a
 * chat line, a mission, a fever or a donation. A chat row's weights decide which kind of line is
 * posted, a mission line puts a mission into the player's record, and the banner and the mission
 * window show that record. A recorder stands in for the streamer, so the tests can count the
 * gestures and balloons asked of her. The fixture's start must come first, since it clears the
 * record and hooks the recorder in; registrations and stored values have to be set before it.
 * Layout tests repeat the whole start and teardown for each language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../broadcast/BroadcastFixture.h"
#include "audience/AudienceHooks.h"
#include "audience/AudienceResources.h"
#include "audience/ChatObj.h"
#include "audience/ChattingManager.h"
#include "audience/Donation.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/MainMissionBanner.h"
#include "broadcast/MainMissionRules.h"
#include "core/Constants.h"
#include "platform/UIButton.h"
#include "platform/UIPanel.h"
#include "shell/MissionRows.h"
#include "shell/UI_Window.h"
#include "progression/LuckyBox.h"
#include "progression/MissionWindow.h"
#include "progression/ProgressionResources.h"
#include "progression/ReviewWindow.h"

namespace {

// The chat's hooks, recording what the streamer is asked to do.
class RecordingAudience : public AudienceHooks {
public:
    // Requests are kept in the order they came, and tests clear the lists to tell one phase from
    // the next.
    std::vector<Animations> animations;
    std::vector<Emotions> emotions;
    std::vector<std::pair<std::string, int32_t>> balloons;
    void ChangeAnimation(Animations a) override { animations.push_back(a); }
    void OnOffEmotion(Emotions e, bool on) override {
        // Switching an expression off leaves no entry, so the list tells what was asked to be
        // shown, not what is still showing.
        if (on) emotions.push_back(e);
    }
    void OpenSpeechBalloon(const std::string& text, int32_t type, float) override { balloons.emplace_back(text, type); }
};

// A stand-in mission window that records what reaches it.
class FakeMissionWindow : public UI_Window, public MissionRows {
public:
    // The same name the donation test registers this window under, in place of the real one.
    std::string_view WindowName() const override { return "Mission"; }
    int32_t RowCount() const override { return 7; }
    // Adds up the changes per row without a range check: the row has to be 0 to 6, which RowCount
    // and the array's size agree on.
    void SetRowProgress(int32_t row, int32_t delta) override { progress[static_cast<size_t>(row)] += delta; }
    void Setting_MainMission() override { ++refreshed; }
    std::array<int32_t, 7> progress{};
    int refreshed = 0;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning x 0 to
// 10 and one starting at x 10 give 10 < 10, which is false.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Disjoint rectangles give a size of 0 rather than a negative one: spans 0 to 10 and 20 to 30 give
// x0 = 20 and x1 = 10, and the width -10 is raised to 0.
platform::Rect Intersection(const platform::Rect& a, const platform::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class ChatScreenTest : public BroadcastFixture {
protected:
    // The window's static hook points at this member, so it must be unhooked before the fixture is
    // destroyed.
    RecordingAudience streamer;

    void SetUp() override {
        // Registered here because the screen is built later, when a test calls Start.
        extraRegistrations.push_back(AudienceResources::Register);
        extraRegistrations.push_back(ProgressionResources::Register);
        // A player past the first broadcast: the chat runs from the start.
        store.SetInt("TUTORIAL_COMPLETE", 1);
        // The guide's steps run from 0 to 9, so 10 means it is over.
        store.SetInt("TUTORIAL_STEP", 10);
    }
    void TearDown() override {
        // The static pointer outlives the fixture and would dangle. Some tests call TearDown
        // themselves between two starts, and the framework calls it once more at the end, so it
        // has to bear being run twice.
        if (BroadcastWindow::audience == &streamer) BroadcastWindow::audience = nullptr;
        BroadcastFixture::TearDown();
    }
    // The screen open with a quiet chat: no line, donation or mission came by chance while the
    // scene opened, and none comes until a test asks for it.
    void Start() {
        StartGame();
        HoldIncome();
        // chatSpeed is the wait until the next line, so a huge value holds the chat still.
        Chat().chat().chatSpeed = 1e6f;
        // A donation may have opened while the scene started. It is closed before the block time
        // is zeroed, because ending a donation can leave a fresh 30 s block behind.
        if (Donation::Instance) Donation::Instance->Close();
        Chat().chat().donationLimitedTime = 0;
        // With no mission and step 0, the next mission line issues the first mission of the chain.
        User().MainMission = MISSION::NONE;
        User().MainMissionFirstStep = 0;
        // Saved as well as set, so that the store agrees with the live record.
        User().SaveData(Datas::MAINMISSION_TYPE);
        User().SaveData(Datas::MAINMISSION_STEP);
        // The chat and the banner are told after the record has changed; told earlier, they would
        // still read the old mission.
        Chat().UpdateMissionTime();
        W()->Update_MainMission();
        Frames(1);
        // Hooked in last, so gestures and balloons from the opening are not recorded and a test
        // can expect exactly one of each.
        BroadcastWindow::audience = &streamer;
    }
    ChattingManager& Chat() const { return *ChattingManager::Instance(); }
    void PostLines(int n) {
        for (int i = 0; i < n; ++i) {
            // The tiny wait is set again before each frame, so that a line falls due in each of
            // the n frames.
            Chat().chat().chatSpeed = 0.0001f;
            Frames(1);
        }
    }
    // Only this line kind can be drawn.
    void OnlyKind(int32_t slot) {
        // With the other weights at 0, whatever number is drawn lands on this slot. The game
        // writes weights too (a fever sets its own slot to 200, a claimed mission sets the mission
        // slot to 150), so the limit holds only until such an event.
        Chat().chat().randomMsg.fill(0);
        Chat().chat().randomMsg[static_cast<size_t>(slot)] = 100;
    }
};

TEST_F(ChatScreenTest, LinesSitAtTheirRowsWithTheirTextsAndNicknameColours) {
    Start();
    ASSERT_NE(ChattingManager::Instance(), nullptr);
    EXPECT_TRUE(Chat().isUpdate());
    // The rows are a fixed set of ten, reused as lines come in.
    ASSERT_EQ(Chat().chatObjList.size(), 10u);
    OnlyKind(ChatSimulation::kNormal);
    // While this block time runs the chat opens no donation, which would otherwise come between
    // the posted lines.
    Chat().chat().donationLimitedTime = 1e6f;
    PostLines(3);
    const auto& rows = Chat().chat().chatObjList;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ChatObj* o = Chat().chatObjList[i];
        EXPECT_EQ(o->line, rows[i].line);
        // Object i shows row i, but its height follows from the row's line number and not from i,
        // since the newest line may sit at any index.
        EXPECT_EQ(o->transform().localPosition, (platform::Vector3{0, ChatSimulation::RowY(rows[i].line), 0})) << i;
        if (rows[i].line == 0) continue;
        EXPECT_EQ(o->labelMsg->text(), rows[i].msg);
        EXPECT_EQ(o->labelNickName->text(), rows[i].nick);
        EXPECT_EQ(o->labelNickName->color(), rows[i].nickColor);
        const auto& colours = Chat().chat().nickColor;
        EXPECT_NE(std::find(colours.begin(), colours.end(), rows[i].nickColor), colours.end());
        EXPECT_FALSE(rows[i].msg.empty());
    }
    // The newest line glides into place from below rather than jumping.
    const ChatObj* newest = Chat().chatObjList[static_cast<size_t>(Chat().chat().NewestIndex())];
    // Just the body inside the row is offset during the glide. The row's own transform is at its
    // final place at once, which is why the position check above already holds.
    EXPECT_LT(newest->trsBody->localPosition.y, 0);
    Seconds(0.5f);
    EXPECT_EQ(newest->trsBody->localPosition.y, 0);
}

TEST_F(ChatScreenTest, TheToggleCyclesThreeSavedHeightsAndTheChatNeverCoversAControl) {
    for (const char* locale : {"ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"}) {
        language = platform::FixedSystemLanguage{locale};
        // The three taps below save their last height, and the store survives a restart. Each
        // language therefore starts from 0 again, from which the first tap leads to ChatScale_10.
        store.SetInt("CHAT_SCALE", 0);
        Start();
        OnlyKind(ChatSimulation::kNormal);
        Chat().chat().donationLimitedTime = 1e6f;
        // Ten lines fill the ten rows, so even the tallest clip has something to show.
        PostLines(10);
        Seconds(1);
        platform::GameObject& toggle = Chat().spriteChatScale->transform().parent()->gameObject();
        struct Look {
            CHAT_SCALE scale;
            float iconY, clipY, clipHeight, turn;
        };
        // In the order the taps bring them, so the entries cannot be rearranged. The tallest look
        // is the one whose icon is turned, by 180 degrees.
        const Look looks[] = {{CHAT_SCALE::ChatScale_10, 1415, 470, 1240, 180},
                              {CHAT_SCALE::ChatScale_1, 500, 15, 310, 0},
                              {CHAT_SCALE::ChatScale_6, 960, 240, 750, 0}};
        for (const Look& look : looks) {
            TapObject(toggle);
            Seconds(0.5f);  // the opening's slide of the toggle has long ended; let taps settle
            EXPECT_EQ(User().chatScale, look.scale) << locale;
            EXPECT_EQ(store.GetInt("CHAT_SCALE"), ToInt(look.scale));
            EXPECT_EQ(toggle.transform().localPosition.y, look.iconY);
            EXPECT_EQ(Chat().spriteChatScale->transform().localEulerAngles.z, look.turn);
            EXPECT_EQ(Chat().panelClipping->baseClipRegion.y, look.clipY);
            EXPECT_EQ(Chat().panelClipping->baseClipRegion.height, look.clipHeight);

            // What the chat draws: its lines' plates inside the clip.
            const platform::Rect clip = Chat().panelClipping->DesignClipRect();
            // Plates are cut to the clip before they are compared: a part outside the clip is not
            // seen and covers nothing.
            std::vector<platform::Rect> drawn;
            for (const ChatObj* o : Chat().chatObjList)
                if (o->line >= 1 && Overlap(o->spriteBack->DesignBounds(), clip))
                    drawn.push_back(Intersection(o->spriteBack->DesignBounds(), clip));
            // Without a minimum number of visible lines, the overlap loops below could pass by
            // having nothing to check.
            EXPECT_GE(drawn.size(), look.scale == CHAT_SCALE::ChatScale_1 ? 2u : 6u) << locale;
            // Every control of the screen (buttons, counters, the level plate) and the banner.
            std::vector<const platform::UIWidget*> controls;
            for (platform::UIButton* b : W()->gameObject().GetComponentsInChildren<platform::UIButton>()) {
                // The toggle belongs to the chat itself and is left out.
                if (&b->gameObject() == &toggle) continue;
                if (auto* s = b->gameObject().GetComponent<platform::UISprite>()) controls.push_back(s);
            }
            for (platform::UISprite* s : W()->trsLevelPlate->gameObject().GetComponentsInChildren<platform::UISprite>())
                controls.push_back(s);
            // The chat's own labels lie on its plates by design, and empty labels show nothing, so
            // neither counts as a control.
            for (platform::UILabel* l : W()->gameObject().GetComponentsInChildren<platform::UILabel>())
                if (!l->transform().IsChildOf(Chat().transform()) && !l->text().empty()) controls.push_back(l);
            // Guards against an empty search making the overlap checks pass.
            ASSERT_GT(controls.size(), 20u);
            for (const platform::Rect& r : drawn)
                for (const platform::UIWidget* c : controls)
                    EXPECT_FALSE(Overlap(r, c->DesignBounds()))
                        << locale << " size " << ToInt(look.scale) << ": chat covers " << c->gameObject().name;
        }
        // The next language needs a screen built anew, because the texts are laid out at the
        // start.
        TearDown();
    }
}

TEST_F(ChatScreenTest, TheMainMissionBannerCoversNoControlForAnyMissionInAnyLanguage) {
    for (const char* locale : {"ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"}) {
        language = platform::FixedSystemLanguage{locale};
        Start();
        // Fetched after each start, since the previous window and its banner are gone.
        MainMissionBanner* banner = W()->mainMissionBanner;
        std::vector<const platform::UIWidget*> controls;
        for (platform::UIButton* b : W()->gameObject().GetComponentsInChildren<platform::UIButton>()) {
            // The banner is itself tappable; its own parts would always overlap it.
            if (b->transform().IsChildOf(banner->transform())) continue;
            if (auto* sprite = b->gameObject().GetComponentInChildren<platform::UISprite>()) controls.push_back(sprite);
        }
        for (platform::UILabel* l : W()->gameObject().GetComponentsInChildren<platform::UILabel>())
            if (!l->transform().IsChildOf(banner->transform()) && !l->transform().IsChildOf(Chat().transform()) &&
                !l->text().empty())
                controls.push_back(l);
        ASSERT_GT(controls.size(), 20u);
        for (int32_t k = 0; k < ToInt(MISSION::END); ++k) {
            User().MainMission = static_cast<MISSION>(k);
            // Long figures make the line as wide as it is likely to get: 20000 gives a progress of
            // 19999, and 300000 viewers give 299999.
            User().MainMissionMax = k == ToInt(MISSION::CollectViewer) ? 300000 : 20000;
            User().MainMissionCur = User().MainMissionMax - 1;
            // For the buying kinds this value is not a count to reach: the shortcut test sets it
            // to 9 for a pet and the window shows 0 / 1. It is replaced after the progress was
            // worked out, which stays at 19999.
            if (k >= ToInt(MISSION::BuyEquipment) && k <= ToInt(MISSION::BuyPet)) User().MainMissionMax = 8;
            W()->Update_MainMission();
            // Put straight at its resting place, so no slide has to be waited for with each
            // mission.
            banner->trsPlate->localPosition = MainMissionBanner::kShown;
            Frames(1);
            for (const platform::UIWidget* part :
                 {static_cast<const platform::UIWidget*>(banner->spriteMainMissionBG),
                  static_cast<const platform::UIWidget*>(banner->spriteContentsBG)})
                for (const platform::UIWidget* c : controls)
                    EXPECT_FALSE(Overlap(part->DesignBounds(), c->DesignBounds()))
                        << locale << " mission " << k << ": the banner covers " << c->gameObject().name;
            // The line fits its strip.
            const platform::UILabel* line = banner->labelMaintMissionContents;
            const platform::Rect strip = banner->spriteContentsBG->DesignBounds();
            EXPECT_FALSE(line->text().empty()) << locale << " mission " << k;
            // The text's right end is the label's left edge plus the printed width; the label's
            // box alone would not tell whether the words run out of the strip.
            EXPECT_LE(line->DesignBounds().x + line->printedWidth(), strip.x + strip.w) << locale << " mission " << k;
        }
        TearDown();
    }
}

TEST_F(ChatScreenTest, AFeverOnTheScreenCheersInTheChatAndItsEndFadesTheWave) {
    Start();
    OnlyKind(ChatSimulation::kNormal);
    Chat().chat().donationLimitedTime = 1e6f;
    PostLines(3);
    // The live gauge fills at 300, so from 299 a single tap on the stream starts the fever.
    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    EXPECT_EQ(Chat().chat().randomMsg[ChatSimulation::kFever], 200);
    EXPECT_TRUE(Chat().chat().isProgress);
    Seconds(1);
    // Looked up again, because the fever may have posted lines since.
    const ChatObj* newest = Chat().chatObjList[static_cast<size_t>(Chat().chat().NewestIndex())];
    EXPECT_FLOAT_EQ(newest->spriteProgress->fillAmount, 1);
    Seconds(10);
    // By now 11 s have passed since the tap, which is beyond the fever's length.
    EXPECT_FALSE(W()->IsFeverOn());
    EXPECT_EQ(Chat().chat().randomMsg[ChatSimulation::kFever], 0);
    // The same row as before the fever ended, so this shows its wave fading and not a new row
    // starting empty.
    EXPECT_FLOAT_EQ(newest->spriteProgress->fillAmount, 0);
}

TEST_F(ChatScreenTest, AMissionLineIssuesTheFirstMissionIntoTheBannerAndAFeverCompletesItAcrossARestart) {
    Start();
    OnlyKind(ChatSimulation::kMission);
    PostLines(1);
    EXPECT_EQ(User().MainMission, MISSION::Tutorial);
    EXPECT_EQ(store.GetInt("MAINMISSION_TYPE"), ToInt(MISSION::Tutorial));
    const ChatRow& row = Chat().chat().chatObjList[static_cast<size_t>(Chat().chat().NewestIndex())];
    EXPECT_EQ(row.chatType, ChatType::Mission);
    // Exactly one gesture and one balloon: a mission that was announced twice would fail here.
    ASSERT_EQ(streamer.animations.size(), 1u);
    EXPECT_EQ(streamer.animations[0], Animations::Clapping);
    ASSERT_EQ(streamer.balloons.size(), 1u);
    EXPECT_EQ(streamer.balloons[0].second, 2);

    MainMissionBanner* banner = W()->mainMissionBanner;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsArriving());
    EXPECT_TRUE(banner->updateWanted());
    // The arrival flight is over within four seconds; only then does the banner rest at its shown
    // place.
    Seconds(4);
    EXPECT_FALSE(banner->IsArriving());
    EXPECT_EQ(banner->trsPlate->localPosition, MainMissionBanner::kShown);
    EXPECT_FALSE(banner->updateWanted()) << "a banner standing still takes no frames";
    EXPECT_EQ(banner->labelMaintMissionContents->text(),
              MainMissionRules::BannerText(User(), [this](std::string_view w) { return words->Get_LocalizingWord(w); }));
    EXPECT_FALSE(banner->IsCompleteLook());

    // The first mission asks for one fever, so the tap that fills the gauge also completes the
    // mission.
    W()->rules.progressLiveCur = 299;
    TapStream();
    EXPECT_EQ(User().MainMissionCur, 1);
    EXPECT_TRUE(banner->IsCompleteLook());
    EXPECT_EQ(W()->spriteAlram[4]->alpha(), 1.0f) << "the mission button's dot lights up";

    // The restart uses StartGame and not Start, because Start would wipe the completed mission
    // from the record and the store.
    TearDown();
    StartGame();
    EXPECT_EQ(User().MainMission, MISSION::Tutorial);
    EXPECT_TRUE(W()->mainMissionBanner->IsCompleteLook()) << "the completed look is rebuilt at start";
    EXPECT_EQ(Chat().chat().randomMsg[ChatSimulation::kMission], 0) << "no new mission while one is active";

    // Tapping the completed banner claims it: the chain's money through the reward window.
    // (The chat is kept quiet, so no donation window comes over the banner meanwhile.)
    HoldIncome();
    // The quieting that Start would have done is repeated by hand here, without touching the
    // mission.
    Chat().chat().chatSpeed = 1e6f;
    if (Donation::Instance) Donation::Instance->Close();
    Seconds(1);
    // Read after the income is held, so the later difference is the reward alone.
    const Decimal money = User().Money();
    TapObject(W()->mainMissionBanner->trsPlate->gameObject());
    Frames(2);
    auto* missions = dynamic_cast<MissionWindow*>(PopupManager::Instance()->uwPopup);
    ASSERT_NE(missions, nullptr) << "the banner opens the missions";
    ASSERT_TRUE(missions->objMainMission->activeSelf());
    EXPECT_EQ(missions->lblMainMissionProgress->text(), "1 / 1");
    // The one button serves two purposes: on a finished mission it claims the reward, on an
    // unfinished one it is a shortcut.
    EXPECT_EQ(missions->lblProcess->text(), words->Get_LocalizingWord(LOCALIZINGWORD::UI_GET_REWARD));
    TapObject(*missions->btnProcess);
    ASSERT_NE(LuckyBox::Instance, nullptr);
    EXPECT_FALSE(missions->objMainMission->activeSelf()) << "the claimed mission leaves the window";
    EXPECT_EQ(User().MainMission, MISSION::NONE);
    // A stored -1 stands for no mission.
    EXPECT_EQ(store.GetInt("MAINMISSION_TYPE"), -1);
    EXPECT_EQ(links.events.back(), (LoggedEvent{"main_mission_clear", "tutorial", 1}));
    EXPECT_EQ(Chat().chat().randomMsg[ChatSimulation::kMission], 150) << "the chat may post the next one";
    // The money arrives by way of the reward window, so it is compared after a few seconds and not
    // right after the tap.
    Seconds(3);
    EXPECT_EQ(User().Money(), money + Decimal(50000));
    // Claiming again does nothing: there is no mission.
    EXPECT_FALSE(BroadcastMissions::ClaimMainMission());

    // The next mission of the chain flies in onto a banner in its plain look again.
    OnlyKind(ChatSimulation::kMission);
    PostLines(1);
    EXPECT_EQ(User().MainMission, MISSION::ChangeCamera);
    Seconds(4);
    // The earlier pointer belonged to the window torn down in the restart.
    banner = W()->mainMissionBanner;
    EXPECT_FALSE(banner->IsArriving());
    EXPECT_FALSE(banner->IsCompleteLook());
    // The colour, the fill and the text colour were changed by the completed look; a banner reused
    // for the next mission has to undo each of them.
    EXPECT_EQ(banner->spriteMainMissionBG->color(), (platform::Color{219, 1, 76, 255}));
    EXPECT_EQ(banner->spriteMainMissionFG->fillAmount, 0);
    EXPECT_EQ(banner->labelMaintMissionContents->color(), (platform::Color{0, 0, 0, 255}));
}

TEST_F(ChatScreenTest, ACompletedBannerStretchesToCyanFlashesItsSecondBackgroundAndShowsTheCompleteEffect) {
    Start();
    OnlyKind(ChatSimulation::kMission);
    PostLines(1);
    ASSERT_EQ(User().MainMission, MISSION::Tutorial);
    Seconds(4);
    MainMissionBanner* banner = W()->mainMissionBanner;
    ASSERT_NE(banner->spriteMainMissionBG2, nullptr);
    EXPECT_EQ(banner->spriteMainMissionBG->spriteName, MainMissionBanner::kPlainBG);
    EXPECT_EQ(banner->spriteMainMissionBG2->alpha(), 0.0f) << "the glow waits unseen";

    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(banner->IsCompleteLook());
    // Read before the next frame moves the stretch, as the width to compare with.
    const float plain = banner->spriteMainMissionBG->width();
    Frames(1);
    EXPECT_GT(banner->spriteMainMissionBG->width(), plain) << "the plate stretches from its own width";
    auto completeEffect = [] {
        // Effects stay in the list while unused, so an entry counts only when it is active. Empty
        // entries are skipped.
        for (platform::GameObject* e : GameManager::Instance()->listEffects)
            if (e && e->activeSelf() && e->name.find(CString::MissionCompleteEffect) != std::string::npos) return e;
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<platform::GameObject*>(nullptr);
    };
    // The flash fills in 0.4 s; until then the plate keeps its first background.
    Frames(11);
    EXPECT_EQ(banner->spriteMainMissionBG->spriteName, MainMissionBanner::kPlainBG);
    EXPECT_EQ(completeEffect(), nullptr);
    // At 60 frames a second, the 1 + 11 frames so far are 0.2 s, halfway through the flash; 14
    // more make 26 frames or 0.43 s, just past its end at 0.4 s.
    Frames(14);
    EXPECT_EQ(banner->spriteMainMissionBG->spriteName, MainMissionBanner::kCompleteBG);
    platform::GameObject* effect = completeEffect();
    ASSERT_NE(effect, nullptr) << "the complete effect comes from the pool";
    // It hangs beside the plate's foreground, so it moves along with the banner.
    EXPECT_EQ(effect->transform().parent(), banner->spriteMainMissionFG->transform().parent());
    EXPECT_TRUE(banner->tweenAlphaBG2->enabled());
    EXPECT_TRUE(banner->tweenScaleBG2->enabled());
    Seconds(1);
    EXPECT_NEAR(banner->spriteMainMissionBG2->alpha(), 0.0f, 1e-3f) << "the glow has faded out";
    EXPECT_EQ(banner->spriteMainMissionBG2->transform().localScale, banner->tweenScaleBG2->to);
    EXPECT_EQ(completeEffect(), nullptr) << "the effect went back to the pool after half a second";
    EXPECT_EQ(banner->spriteMainMissionBG->color(), (platform::Color{38, 193, 226, 255}));
    EXPECT_NE(banner->labelTitle->text().find("Clear"), std::string::npos);

    // Claimed: the plate goes back to its first background and slides away.
    ASSERT_TRUE(BroadcastMissions::ClaimMainMission());
    Frames(2);
    EXPECT_FALSE(banner->IsCompleteLook());
    EXPECT_EQ(banner->spriteMainMissionBG->spriteName, MainMissionBanner::kPlainBG);
    Seconds(0.5f);
    EXPECT_EQ(banner->trsPlate->localPosition, MainMissionBanner::kHidden);
    EXPECT_FALSE(banner->updateWanted());
}

// A banner at rest takes no frames; losing its mission still slides it away.
TEST_F(ChatScreenTest, AStillBannerWhoseMissionGoesSlidesAway) {
    Start();
    OnlyKind(ChatSimulation::kMission);
    PostLines(1);
    Seconds(4);
    MainMissionBanner* banner = W()->mainMissionBanner;
    ASSERT_EQ(banner->trsPlate->localPosition, MainMissionBanner::kShown);
    ASSERT_FALSE(banner->updateWanted());
    // Cleared directly rather than claimed, so no reward or claim plays a part.
    User().MainMission = MISSION::NONE;
    // The resting banner takes no frames and would not notice the change by itself; this call
    // wakes it.
    banner->Update_MainMission(User());
    Seconds(0.5f);
    EXPECT_EQ(banner->trsPlate->localPosition, MainMissionBanner::kHidden);
    EXPECT_FALSE(banner->updateWanted());
}

TEST_F(ChatScreenTest, ADonationOffersTenAndTwentyJewelsAndClosingBlocksTheNextForThirtySeconds) {
    Start();
    Donation::OpenDonation("CatButler", 10, "Hello!", true);
    ASSERT_NE(Donation::Instance, nullptr);
    Frames(1);
    EXPECT_NE(Donation::Instance->lblMent->text().find("CatButler"), std::string::npos);
    EXPECT_NE(Donation::Instance->lblMent->text().find("Hello!"), std::string::npos);
    EXPECT_EQ(Donation::Instance->lblReward[0]->text(), "×10");
    EXPECT_EQ(Donation::Instance->lblReward[1]->text(), "×20");
    // The last argument of OpenDonation asks for the production, which is the balloon and the
    // gesture counted here.
    ASSERT_EQ(streamer.balloons.size(), 1u);
    EXPECT_NE(streamer.balloons[0].first.find("CatButler"), std::string::npos) << "the streamer thanks the donor";
    ASSERT_EQ(streamer.animations.size(), 1u);
    const Animations a = streamer.animations[0];
    EXPECT_TRUE(a == Animations::Donation_1 || a == Animations::Donation_Costume_1);

    // No second window while one is open.
    Chat().CalculationDonation("Other", "hi");
    Donation* first = Donation::Instance;
    Donation::OpenDonation("Other", 10, "hi", true);
    // The pointer is unchanged, so the open window was neither replaced nor doubled.
    EXPECT_EQ(Donation::Instance, first);

    const int32_t jewels = User().Jewel();
    links.answerAds = true;
    Donation::Instance->OnClickFreeMovieReward();
    EXPECT_EQ(links.adRequests, 1);
    Frames(2);
    EXPECT_EQ(User().Jewel(), jewels) << "nothing before the ad is watched";
    ASSERT_NE(Donation::Instance, nullptr);

    // The plain reward can still be taken while the ad is outstanding. It pays 10, counts the
    // donation and closes the window.
    Donation::Instance->OnClickBaseReward();
    EXPECT_EQ(User().Jewel(), jewels + 10);
    EXPECT_EQ(store.GetInt("DONATION_COUNT"), 1);
    EXPECT_EQ(Donation::Instance, nullptr);
    EXPECT_FLOAT_EQ(Chat().chat().donationLimitedTime, 30);
    Frames(2);

    // With the skip-ads flag the ad button pays twice the amount at once; a tutorial donation
    // (no production) shows no balloon and no gesture.
    User().IsSkipAds = true;
    streamer.balloons.clear();
    streamer.animations.clear();
    // Opens although the 30 s block has barely begun: the block holds back the chat's own
    // donations, not a direct call.
    Donation::OpenDonation("Tutor", 10, "first!", false);
    Frames(1);
    EXPECT_TRUE(streamer.balloons.empty());
    EXPECT_TRUE(streamer.animations.empty());
    Donation::Instance->OnClickFreeMovieReward();
    // 10 from the first donation and twice 10 from this one.
    EXPECT_EQ(User().Jewel(), jewels + 30);
    EXPECT_EQ(User().donationCount, 2);
}

// The review request follows the third donation taken and no other: not the second, not a
// donation window closed untaken at three, not the fourth.
TEST_F(ChatScreenTest, TheReviewRequestFollowsTheThirdDonationOnly) {
    Start();
    // A failed ASSERT inside leaves just this lambda and not the test, so the steps after the call
    // still run.
    auto take = [&] {
        Donation::OpenDonation("Fan", 10, "hi", false);
        Frames(1);
        ASSERT_NE(Donation::Instance, nullptr);
        Donation::Instance->OnClickBaseReward();
        Frames(1);
    };
    take();
    take();
    EXPECT_EQ(ReviewWindow::Instance, nullptr);
    take();
    ASSERT_NE(ReviewWindow::Instance, nullptr);
    // Closed, so that the null checks below speak of a new request and not of this one.
    ReviewWindow::Instance->OnClickCancel();
    Frames(1);
    Donation::OpenDonation("Fan", 10, "hi", false);
    Frames(1);
    // The count is still 3 here, so a request that looked at the count whenever a window closed
    // would appear again.
    Donation::Instance->Close();
    Frames(1);
    EXPECT_EQ(ReviewWindow::Instance, nullptr);
    take();
    EXPECT_EQ(User().donationCount, 4);
    EXPECT_EQ(ReviewWindow::Instance, nullptr);
}

TEST_F(ChatScreenTest, WithTheMissionWindowOpenANewMissionAndADonationReachItAtOnce) {
    // Added before Start, so that the popup shown below is built as the recording window.
    extraResources.push_back(
        {"Mission", [](platform::GameObject& root) { root.AddComponent<FakeMissionWindow>(); }});
    Start();
    PopupManager::Instance()->Show(POPUP::Mission);
    auto* window = dynamic_cast<FakeMissionWindow*>(PopupManager::Instance()->uwPopup);
    ASSERT_NE(window, nullptr);
    OnlyKind(ChatSimulation::kMission);
    PostLines(1);
    // Posting the mission refreshes the open window once, without it being reopened.
    EXPECT_EQ(window->refreshed, 1);

    Donation::OpenDonation("CatButler", 10, "Hello!", true);
    Frames(1);
    const int32_t cur = User().MainMissionCur;
    Donation::Instance->OnClickBaseReward();
    // The mission's number serves as the row index.
    EXPECT_EQ(window->progress[ToInt(MISSION::Donation)], 1) << "the window's Donation row counts it";
    EXPECT_EQ(User().MainMissionCur, cur) << "and not the rules behind the window";
}

TEST_F(ChatScreenTest, TheShortcutOfABuyPetMissionClosesTheMissionsAndOpensThePets) {
    Start();
    User().MainMission = MISSION::BuyPet;
    // This names the pet to buy and not a count, so the window shows 0 / 1 and not 0 / 9.
    User().MainMissionMax = 9;
    User().MainMissionCur = 0;
    PopupManager::Instance()->Show(POPUP::Mission);
    Frames(2);
    auto* missions = dynamic_cast<MissionWindow*>(PopupManager::Instance()->uwPopup);
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->lblMainMissionProgress->text(), "0 / 1");
    EXPECT_EQ(missions->lblProcess->text(), words->Get_LocalizingWord(LOCALIZINGWORD::UI_SHORTCUT));
    TapObject(*missions->btnProcess);
    // A few frames for the missions to close and the pet window to open in their place.
    Frames(3);
    EXPECT_EQ(PopupManager::Instance()->nPopupType, POPUP::Pet);
    EXPECT_EQ(User().MainMission, MISSION::BuyPet) << "a shortcut claims nothing";
}

// An ad that finishes after its donation window has gone (a restored save closes it) grants
// nothing and touches no window.
TEST_F(ChatScreenTest, AnAdFinishingAfterItsDonationWindowClosedGrantsNothing) {
    Start();
    links.answerAds = true;
    Donation::OpenDonation("CatButler", 10, "Hello!", true);
    Frames(1);
    Donation::Instance->OnClickFreeMovieReward();
    ASSERT_TRUE(static_cast<bool>(GM().adsCallback));
    // A copy, so it can still be called below whatever becomes of the stored callback when the
    // window closes.
    const std::function<void()> reward = GM().adsCallback;
    const int32_t jewels = User().Jewel();
    Donation::Instance->Close();
    Frames(2);
    ASSERT_EQ(Donation::Instance, nullptr);
    // The ad's late answer has to notice that its window is gone, or it would pay out or reach
    // into a destroyed object.
    reward();
    EXPECT_EQ(User().Jewel(), jewels);
    EXPECT_EQ(User().donationCount, 0);
}

TEST_F(ChatScreenTest, InAFeverTheDonorIsThankedButTheStreamerKeepsDancing) {
    Start();
    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    // Cleared after the fever has begun, so what is recorded from here on comes from the donation.
    streamer.animations.clear();
    streamer.balloons.clear();
    Donation::OpenDonation("CatButler", 10, "Hello!", true);
    Frames(1);
    EXPECT_EQ(streamer.balloons.size(), 1u);
    EXPECT_TRUE(streamer.animations.empty());
    Donation::Instance->Close();
}

}  // namespace

TEST_F(ChatScreenTest, TheMissionWindowShowsTheMainMissionsDetailRewardAndProgressFittingInEveryLanguage) {
    struct Case {
        REWARD reward;
        int32_t amount;
        // Whether the mission is one of the opening chain (step 5 below) or a random one after it
        // (step 16).
        bool chain;
        const char* icon;  // null: hidden
    };
    // The rewards cover amounts of different lengths, both kinds of mission and, with Hobby, a
    // reward that has no icon.
    const Case cases[] = {
        {REWARD::Money, 50000, true, "ui_goods_icon_0"}, {REWARD::Money, 300, false, "ui_goods_icon_0"},
        {REWARD::Jewel, 200, true, "ui_goods_icon_1"},   {REWARD::LuckyBox, 10, false, "ui_shop_item_1"},
        {REWARD::Kimbab, 15, false, "ui_shop_item_4"},   {REWARD::Hobby, 1, false, nullptr},
        {REWARD::CareerPoint, 1500, true, "ui_goods_icon_3"}, {REWARD::Costume, 1, true, "ui_portrait_3"},
    };
    for (const char* locale : {"ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"}) {
        language = platform::FixedSystemLanguage{locale};
        Start();
        PopupManager::Instance()->Show(POPUP::Mission);
        Frames(2);
        auto* w = dynamic_cast<MissionWindow*>(PopupManager::Instance()->uwPopup);
        ASSERT_NE(w, nullptr);
        // No mission: the section is hidden and the list takes its place.
        EXPECT_FALSE(w->objMainMission->activeSelf());
        EXPECT_EQ(w->frame.trsGrid->localPosition.y, MissionWindow::kListTopAlone);

        // A mission is set before the card is measured, since the section is hidden without one.
        // The card's bounds then serve for the cases below.
        User().MainMission = MISSION::Fever;
        User().MainMissionMax = 20;
        User().MainMissionCur = 5;
        w->Setting_MainMission();
        const platform::Rect card = w->objMainMission->GetComponent<platform::UISprite>()->DesignBounds();
        for (const Case& c : cases) {
            const std::string where = std::string(locale) + " reward " + std::to_string(ToInt(c.reward));
            User().MainMissionReward = c.reward;
            User().MainMissionRewardAmount = Decimal(c.amount);
            User().MainMissionFirstStep = c.chain ? 5 : 16;
            // The costume is the chain's renewal reward; its target is the costume's number.
            const bool costume = c.reward == REWARD::Costume;
            // The costume case needs the renewal mission, which also changes the expected detail
            // text from MISSION_DETAIL_11 to MISSION_DETAIL_14.
            User().MainMission = costume ? MISSION::Rebirth : MISSION::Fever;
            User().MainMissionMax = costume ? 1 : 20;
            User().MainMissionCur = costume ? 0 : 5;
            w->Setting_MainMission();
            Frames(1);
            ASSERT_TRUE(w->objMainMission->activeSelf()) << where;
            EXPECT_EQ(w->frame.trsGrid->localPosition.y, MissionWindow::kListTopUnderMain) << where;
            EXPECT_EQ(w->lblMainMissionDetail->text(),
                      words->Get_LocalizingWord(costume ? "MISSION_DETAIL_14" : "MISSION_DETAIL_11"))
                << where;
            EXPECT_FALSE(w->labelRewardAmount->text().empty()) << where;
            EXPECT_EQ(w->spriteReward->gameObject().activeSelf(), c.icon != nullptr) << where;
            if (c.icon) {
                EXPECT_EQ(w->spriteReward->spriteName, c.icon) << where;
            }
            // The icon stands 45 left of the amount (the caption 45 further), or the caption 22.
            const float amountWidth = w->labelRewardAmount->printedWidth();
            // Positions count leftwards from the amount's right end. With an amount 100 wide the
            // icon stands at -145 and the caption at -190; without an icon the caption moves in to
            // -122.
            const float captionX = w->labelReward->transform().localPosition.x;
            if (c.icon) {
                EXPECT_FLOAT_EQ(w->spriteReward->transform().localPosition.x, -amountWidth - 45) << where;
                EXPECT_FLOAT_EQ(captionX, -amountWidth - 90) << where;
            } else {
                EXPECT_FLOAT_EQ(captionX, -amountWidth - 22) << where;
            }
            // Every text of the card fits inside it, and the reward does not run into the bar.
            const platform::Rect bar = w->sprMainMissionBar->DesignBounds();
            // Long words in one language may push a text out of the card, so each label is held
            // against the card's four edges.
            for (const platform::UILabel* l : {w->lblMainMissionTitle, w->lblMainMissionDetail, w->labelRewardAmount,
                                               w->labelReward, w->lblProcess, w->lblMainMissionProgress}) {
                const platform::Rect r = l->DesignBounds();
                EXPECT_GE(r.x, card.x) << where << ": " << l->text();
                EXPECT_LE(r.x + r.w, card.x + card.w) << where << ": " << l->text();
                EXPECT_GE(r.y, card.y) << where << ": " << l->text();
                EXPECT_LE(r.y + r.h, card.y + card.h) << where << ": " << l->text();
            }
            EXPECT_FALSE(Overlap(w->labelReward->DesignBounds(), w->lblMainMissionDetail->DesignBounds())) << where;
            EXPECT_FALSE(Overlap(bar, w->lblMainMissionDetail->DesignBounds())) << where;
            EXPECT_FALSE(Overlap(bar, w->labelReward->DesignBounds())) << where;
            if (c.icon) {
                EXPECT_FALSE(Overlap(bar, w->spriteReward->DesignBounds())) << where;
            }
        }
        // Progress while the window is open reaches its bar and its button.
        User().MainMission = MISSION::Fever;
        User().MainMissionMax = 20;
        User().MainMissionCur = 5;
        w->Setting_MainMission();
        // 5 of 20 is a quarter of the bar.
        EXPECT_FLOAT_EQ(w->sprMainMissionBar->fillAmount, 0.25f);
        EXPECT_EQ(w->lblMainMissionProgress->text(), "5 / 20");
        W()->rules.progressLiveCur = 299;
        // 5 + 15 reaches the target of 20. Setting_MainMission is not called again, so the open
        // window has to follow the record by itself.
        User().OnProgressMissionForDelta(MISSION::Fever, 15);
        Frames(1);
        EXPECT_FLOAT_EQ(w->sprMainMissionBar->fillAmount, 1.0f);
        EXPECT_EQ(w->lblProcess->text(), words->Get_LocalizingWord(LOCALIZINGWORD::UI_GET_REWARD));
        // Claimed: the section hides and the list moves up into its place, its first row at the top.
        TapObject(*w->btnProcess);
        EXPECT_FALSE(w->objMainMission->activeSelf());
        EXPECT_EQ(w->frame.trsGrid->localPosition.y, MissionWindow::kListTopAlone);
        // Removes this language's screen before the next one is built.
        TearDown();
    }
}
