/*
 * Builds and runs the options window. Build lays out a three-column grid of tiles and ties each
 * one to a click method, and Start paints their current state. A switch press goes through Flip,
 * which changes and saves the value in the user data, and then through the matching update method,
 * which redraws the tile from that data. Sign-in, cloud, store and screen requests leave through
 * Hooks(). The window keeps no copy of the switches; the one state it remembers is the sign-in
 * status last drawn, which Update compares with the service.
 */
#include "progression/Option.h"

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/Global.h"
#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "platform/UrlOpener.h"
#include "progression/MenuText.h"
#include "progression/OptionHooks.h"
#include "progression/OptionSwitches.h"
#include "progression/ProgressionHooks.h"
#include "shell/SoundManager.h"

namespace {

using namespace platform::build;
using platform::GameObject;
using platform::UILabel;
using platform::UISprite;

// Falls back to an object whose defaults do nothing and answer false or empty, so callers need no
// null test. Instance is read on each call, so hooks installed later take effect without reopening
// the window.
OptionHooks& Hooks() {
    static OptionHooks none;
    return OptionHooks::Instance ? *OptionHooks::Instance : none;
}

GameManager* GM() { return GameManager::Instance(); }

// The pitch exceeds the tile size by 20 units across and 14 down, which is the gap between
// neighbouring tiles.
constexpr float kTilePitchX = 300;
constexpr float kTilePitchY = 226;
constexpr float kTileW = 280;
constexpr float kTileH = 212;

struct Tile {
    UISprite* picture = nullptr;
    UILabel* label = nullptr;
};

// One entry of the window's grid of three columns: its picture above its word.
Tile AddTile(GameObject& grid, int index, const char* name, const char* picture, std::function<void()> fn) {
    const int col = index % 3, row = index / 3;
    // Columns sit at x = -300, 0 and 300, and rows run downwards. Index 4 is column 1 of row 1: x
    // = 0 and y = -106 - 10 - 226 = -342.
    GameObject* o = Child(grid, name, kTilePitchX * static_cast<float>(col - 1),
                          -kTileH / 2 - 10 - kTilePitchY * static_cast<float>(row));
    Tile t;
    Sprite(*o, "ui_menu_row", kTileW, kTileH, parts::kPanel);
    t.picture = Sprite(*Child(*o, "Picture", 0, 26), picture, 140, 140, parts::kPanelIcon);
    t.label = parts::FitLabel(*Child(*o, "Label", 0, -74), 32, true, menu::kInk, parts::kText, kTileW - 24, 50);
    menu::OnClick(*o, std::move(fn));
    return t;
}

}  // namespace

void Option::Awake() {
    MenuWindow::Awake();
    // The first window to wake holds Instance and a later one leaves it alone. OnDestroy clears it
    // only for the holder, so destroying a second window keeps the pointer to the first.
    if (!Instance) Instance = this;
}

void Option::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    MenuWindow::OnDestroy();
}

void Option::Start() {
    MenuWindow::Start();
    labelTitle->SetText(menu::Word(LOCALIZINGWORD::UI_OPTION));
    const std::string version = Hooks().Version();
    // An empty version blanks the label, so a lone "v" is not shown.
    labelVersion->SetText(version.empty() ? std::string() : OptionSwitches::VersionLabel(version));
    UpdateOptionSFX();
    UpdateOptionBGM();
    UpdateOptionPush();
    UpdateOptionDragTouch();
    UpdateOptionUIReverse();
    UpdateOptionGoogle();
    // This also sends the frame rate and reapplies the resolution, so merely opening the window
    // does both.
    UpdateOptionGraphic();
    if (spriteOptions[7]) spriteOptions[7]->SetSprite("ui_option_fb_off");
    if (objTest) objTest->SetActive(Hooks().DevMode());

    UserData* user = User();
    // Step 10 is the first that sends a score. The wait of 60 seconds is set before the score goes
    // out, and viewers is widened before the addition so that the sum is not formed in a narrower
    // type.
    if (user && user->TutorialStep > 9 && GM()) {
        Hooks().SetLeaderboardWait(60);
        Hooks().SendLeaderboard(int64_t{user->viewers} + GM()->GetTotalView());
    }
}

void Option::Update() {
    // UpdateOptionGoogle stores the state it draws, so with services available the two sides agree
    // again after one redraw and the check stays cheap.
    MenuWindow::Update();
    // Sign-in finishes off the window's own presses (the service's retry).
    if (Hooks().IsSignedIn() != shownSignedIn_) UpdateOptionGoogle();
}

namespace {

// The press is acknowledged even when there is no game manager or user data; in that case nothing
// is flipped or saved.
void Flip(OptionSwitch s) {
    menu::Click();
    if (GameManager* gm = GM(); gm && gm->userData) OptionSwitches::Flip(*gm->userData, s);
}

// Reads the state back from the user data instead of taking it from the caller, so the picture
// follows what Flip left there. Without a sprite or user data the tile keeps its present picture.
void DrawSwitch(UISprite* sprite, OptionSwitch s) {
    const GameManager* gm = GM();
    if (!sprite || !gm || !gm->userData) return;
    sprite->SetSprite(OptionSwitches::Picture(*gm->userData, s));
}

}  // namespace

void Option::OnClickSFX() {
    Flip(OptionSwitch::SFX);
    UpdateOptionSFX();
}

void Option::OnClickBGM() {
    Flip(OptionSwitch::BGM);
    // The volume of the current track is worked out again after the flip, so that the calculation
    // can see the new setting.
    if (SoundManager* sound = SoundManager::Instance())
        sound->ChangeVolume_BGM(Global::SoundVolume_soundenum(sound->m_play_bgm));
    UpdateOptionBGM();
}

void Option::OnClickPush() {
    Flip(OptionSwitch::Push);
    UpdateOptionPush();
}

void Option::OnClickDragTouch() {
    Flip(OptionSwitch::DragTouch);
    UpdateOptionDragTouch();
}

void Option::OnClickUIReverse() {
    Flip(OptionSwitch::UIReverse);
    // The hook is passed no value, so the switch has to be flipped before this call.
    Hooks().UpdateUIReverse();
    UpdateOptionUIReverse();
}

void Option::OnClickGraphic() {
    Flip(OptionSwitch::Graphic);
    UpdateOptionGraphic();
}

void Option::OnClickBright() {
    menu::Click();
    // The calls after Close go through the free function Hooks() and touch no member, so they do
    // not depend on what closing does to this window.
    Close();
    Hooks().OpenPowerSaving();
    Hooks().LogEvent("sleep_mode");
}

void Option::OnClickRanking() {
    menu::Click();
    if (!Hooks().HasGameServices()) return menu::Notice(LOCALIZINGWORD::OPTION_NO_SERVICES);
    Hooks().ShowLeaderboard();
}

void Option::OnClickAchievement() {
    menu::Click();
    if (!Hooks().HasGameServices()) return menu::Notice(LOCALIZINGWORD::OPTION_NO_SERVICES);
    Hooks().ShowAchievements();
}

void Option::OnClickGoogle() {
    menu::Click();
    if (!Hooks().HasGameServices()) return menu::Notice(LOCALIZINGWORD::OPTION_NO_SERVICES);
    // The button offers what the state allows: sign out while signed in, else sign in.
    if (Hooks().IsSignedIn()) {
        Hooks().SignOut();
    } else {
        Hooks().SignIn();
    }
    // Draws whatever the service reports at this moment; a sign-in that completes later is picked
    // up by Update.
    UpdateOptionGoogle();
}

// Unlike OnClickRanking, this and OnClickDataLoad call menu::Click only when they refuse; with
// services present the press is left wholly to the hook.
void Option::OnClickDataSave() {
    if (!Hooks().HasGameServices()) {
        menu::Click();
        return menu::Notice(LOCALIZINGWORD::OPTION_NO_SERVICES);
    }
    Hooks().SaveToCloud();
}

void Option::OnClickDataLoad() {
    if (!Hooks().HasGameServices()) {
        menu::Click();
        return menu::Notice(LOCALIZINGWORD::OPTION_NO_SERVICES);
    }
    Hooks().RestoreFromCloud();
}

// One notice covers two failures: an address that fails the check, which is then not passed to
// OpenURL, and an OpenURL that returns false.
void Option::OnClickGrade() {
    menu::Click();
    const std::string url = Hooks().StoreUrl();
    // Only a secure web address goes to the desktop's handler; anything else could name a
    // local file or program.
    if (!platform::IsOpenableStoreUrl(url) || !Hooks().OpenURL(url)) menu::Notice(LOCALIZINGWORD::OPTION_NO_STORE_PAGE);
}

void Option::OnClickFaceBook() { menu::Click(); }

void Option::OnClickCoupon() { menu::Click(); }

// DevMode is asked again at the press instead of relying on the tile being hidden. The display is
// refreshed even when there is no user to change.
void Option::OnClickTest1() {
    if (!Hooks().DevMode()) return;
    if (UserData* user = User()) OptionSwitches::TestMoney(*user);
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->UpdateUIMoney();
}

void Option::OnClickTest2() {
    if (!Hooks().DevMode()) return;
    if (UserData* user = User()) OptionSwitches::TestJewel(*user);
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->UpdateUIJewel();
}

void Option::OnClickTest3() {
    if (!Hooks().DevMode()) return;
    if (UserData* user = User()) OptionSwitches::TestCareer(*user);
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->UpdateUICareerPoint();
}

// The slot numbers here must match those in Build's entry table, which decides where each tile's
// picture is stored.
void Option::UpdateOptionSFX() { DrawSwitch(spriteOptions[0], OptionSwitch::SFX); }
void Option::UpdateOptionBGM() { DrawSwitch(spriteOptions[1], OptionSwitch::BGM); }
void Option::UpdateOptionPush() { DrawSwitch(spriteOptions[3], OptionSwitch::Push); }
void Option::UpdateOptionDragTouch() { DrawSwitch(spriteOptions[9], OptionSwitch::DragTouch); }
void Option::UpdateOptionUIReverse() { DrawSwitch(spriteOptions[10], OptionSwitch::UIReverse); }

void Option::UpdateOptionGoogle() {
    const bool available = Hooks().HasGameServices();
    // Signed in counts only while services are available, so without them the tile shows the
    // signed-out state and offers sign-in.
    shownSignedIn_ = available && Hooks().IsSignedIn();
    const GameManager* gm = GM();
    // Without a game manager the picture takes the Korean ending.
    const LANGUAGE language = gm ? gm->gameData.nLanguage : LANGUAGE::KOREAN;
    if (spriteOptions[6]) spriteOptions[6]->SetSprite(OptionSwitches::SignInPicture(shownSignedIn_, language));
    if (labelGoogle)
        labelGoogle->SetText(menu::Word(shownSignedIn_ ? LOCALIZINGWORD::OPTION_SIGN_OUT : LOCALIZINGWORD::OPTION_SIGN_IN));
    if (labelConnected)
        labelConnected->SetText(
            menu::Word(shownSignedIn_ ? LOCALIZINGWORD::OPTION_CONNECTED : LOCALIZINGWORD::OPTION_DISCONNECTED));
}

void Option::UpdateOptionGraphic() {
    DrawSwitch(spriteOptions[13], OptionSwitch::Graphic);
    GameManager* gm = GM();
    // Missing user data counts as high quality, giving the high label and 60 frames a second,
    // while DrawSwitch leaves the picture as it was.
    const bool high = gm && gm->userData ? gm->userData->IsHighGraphic : true;
    if (labelGraphic)
        labelGraphic->SetText(menu::Word(high ? LOCALIZINGWORD::OPTION_GRAPHIC_HIGH : LOCALIZINGWORD::OPTION_GRAPHIC_LOW));
    Hooks().SetFrameRate(OptionSwitches::FrameRate(high));
    if (gm) gm->ApplyResolution();
}

void Option::Build(GameObject& root) {
    // The component is added before the tiles because their click handlers capture its pointer.
    auto* w = root.AddComponent<Option>();
    w->frame = menu::BuildFrame(root, *w);
    w->labelTitle = w->frame.lblTitle;
    w->labelVersion = w->frame.lblTotalRight;
    w->labelConnected = w->frame.lblTotalLeft;
    GameObject& grid = w->frame.trsGrid->gameObject();

    struct Entry {
        int slot;  // spriteOptions slot, -1: none
        const char* name;
        const char* picture;
        LOCALIZINGWORD word;
        void (Option::*fn)();
    };
    // The order of rows sets the place in the grid, while slot sets only where the picture is
    // kept. Moving a row is therefore harmless, but changing a slot also means changing the update
    // method that draws it.
    const Entry entries[] = {
        {0, "SFX", "ui_option_sfx_on", LOCALIZINGWORD::OPTION_SFX, &Option::OnClickSFX},
        {1, "BGM", "ui_option_bgm_on", LOCALIZINGWORD::OPTION_BGM, &Option::OnClickBGM},
        {3, "Push", "ui_option_push_on", LOCALIZINGWORD::OPTION_PUSH, &Option::OnClickPush},
        {9, "Drag", "ui_option_drag_off", LOCALIZINGWORD::OPTION_DRAG_TOUCH, &Option::OnClickDragTouch},
        {10, "Reverse", "ui_option_reverse_ui_on", LOCALIZINGWORD::OPTION_UI_REVERSE, &Option::OnClickUIReverse},
        {13, "Graphic", "ui_option_high_graphic", LOCALIZINGWORD::NONE, &Option::OnClickGraphic},
        {5, "Bright", "ui_option_bright", LOCALIZINGWORD::OPTION_POWER_SAVING, &Option::OnClickBright},
        {6, "Google", "ui_option_google_off_eng", LOCALIZINGWORD::NONE, &Option::OnClickGoogle},
        {2, "Grade", "ui_option_grade", LOCALIZINGWORD::OPTION_RATE, &Option::OnClickGrade},
        {4, "DataSave", "ui_option_save", LOCALIZINGWORD::OPTION_DATA_SAVE, &Option::OnClickDataSave},
        {8, "DataLoad", "ui_option_load", LOCALIZINGWORD::OPTION_DATA_LOAD, &Option::OnClickDataLoad},
        {11, "Ranking", "ui_option_ranking", LOCALIZINGWORD::OPTION_LEADERBOARD, &Option::OnClickRanking},
        {12, "Achievement", "ui_option_achievement", LOCALIZINGWORD::OPTION_ACHIEVEMENT, &Option::OnClickAchievement},
    };
    int index = 0;
    for (const Entry& e : entries) {
        // The member pointer is copied because the table is gone once Build returns, while the
        // handler runs later. w is captured as a plain pointer, so the window must outlive any
        // press on its tiles.
        const auto fn = e.fn;
        Tile t = AddTile(grid, index++, e.name, e.picture, [w, fn] { (w->*fn)(); });
        if (e.slot >= 0) w->spriteOptions[static_cast<size_t>(e.slot)] = t.picture;
        // NONE marks the graphics and sign-in tiles, whose words depend on state and are set by
        // their update methods. The two lists grow together, so a word and its label share an
        // index.
        if (e.word != LOCALIZINGWORD::NONE) {
            w->localizationWord.push_back(e.word);
            w->labelLocalization.push_back(t.label);
        }
        if (e.fn == &Option::OnClickGraphic) w->labelGraphic = t.label;
        if (e.fn == &Option::OnClickGoogle) w->labelGoogle = t.label;
    }

    // The development controls, on their own row; shown only in a development run.
    w->objTest = Child(grid, "Test", 0, 0);
    // Rounds up to a multiple of three so that the test tiles begin a new row: 13 entries leave
    // index at 13, which becomes (13 + 2) / 3 * 3 = 15, the start of row 5.
    index = (index + 2) / 3 * 3;
    const Entry tests[] = {
        {-1, "Test1", "ui_option_test", LOCALIZINGWORD::OPTION_TEST_MONEY, &Option::OnClickTest1},
        {-1, "Test2", "ui_option_test", LOCALIZINGWORD::OPTION_TEST_JEWEL, &Option::OnClickTest2},
        {-1, "Test3", "ui_option_test", LOCALIZINGWORD::OPTION_TEST_CAREER, &Option::OnClickTest3},
    };
    for (const Entry& e : tests) {
        const auto fn = e.fn;
        // The parent sits at the grid's origin, so the offsets from AddTile land just as they
        // would in the grid itself.
        Tile t = AddTile(*w->objTest, index++, e.name, e.picture, [w, fn] { (w->*fn)(); });
        w->localizationWord.push_back(e.word);
        w->labelLocalization.push_back(t.label);
    }
    // Stays hidden until Start has asked DevMode.
    w->objTest->SetActive(false);
}
