/*
 * Runs a two-page window where the player edits a nickname, reads career figures, picks a costume
 * and confirms a renewal. Build creates the widgets and wires clicks to handlers; Start fills them
 * from the player's record, and the handlers later change that record through the rule classes and
 * redraw what is affected. The current page, the nickname edit and a running renewal are shared
 * state, which WaitClose reads to decide what a back press undoes. Costumes count from 1 in the
 * record while rows count from 0, so code crossing between them adds or subtracts one.
 */
#include "progression/AbilityWindow.h"

#include "core/Animations.h"
#include "core/GameManager.h"
#include "core/Global.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NowSource.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "progression/CareerRules.h"
#include "progression/MenuText.h"
#include "progression/NicknameRules.h"
#include "progression/ProgressionHooks.h"
#include "progression/RenewalService.h"
#include "progression/Wardrobe.h"

namespace {

using namespace platform::build;

// Tints for the renewal box when renewing is allowed and when it is not; kFocus below marks the
// focused costume row.
constexpr platform::Color kRenewalOn{241, 56, 90, 255};
constexpr platform::Color kRenewalOff{200, 196, 214, 255};
constexpr platform::Color kFocus{255, 187, 41, 255};

// The sprite number is one above the costume number: costume 1 gives ui_portrait_2, the same
// sprite Build starts with.
std::string Portrait(int32_t costume) { return "ui_portrait_" + std::to_string(costume + 1); }
// Takes the row index, not the costume number: row 0, which is costume 1, gives ui_costume_0_01.
std::string CostumeIcon(int32_t idx) { return "ui_costume_" + std::to_string(idx) + "_01"; }

// A caption on the left and its value on the right of one line of a box.
UILabel* StatLine(GameObject& box, const char* name, float y, LOCALIZINGWORD caption) {
    // Caption and value hang from opposite edges, x -410 and 410, so each grows towards the
    // middle. Only the value label is returned, because the caption gets its text here and the
    // callers refresh just the value.
    GameObject* line = Child(box, name, 0, y);
    parts::FitLabel(*Child(*line, "Caption", -410, 0), 34, true, menu::kSoftInk, parts::kText, 440, 52, Pivot::Left)
        ->SetText(menu::Word(caption));
    UILabel* value =
        parts::FitLabel(*Child(*line, "Value", 410, 0), 36, true, menu::kInk, parts::kText, 420, 52, Pivot::Right);
    value->alignment = UILabel::Alignment::Right;
    return value;
}

}  // namespace

void AbilityWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::UI_ABILITY));
    for (int32_t i = 0; i < static_cast<int32_t>(CostumeList.size()); ++i) SetCostumeRow(i);
    UserData* user = User();
    nFocusIndex = user ? ToInt(user->costume) - 1 : 0;
    SetMenu(ABILITY_MENU::PROFILE);
    ShowNick();
    SetProfile();
    // The play time has its own loop because it changes every second; SetProfile does not touch
    // that label.
    StartCoroutine(crtTotalBroadcastTime(), "crtTotalBroadcastTime");
    ProgressionHooks::Get().HideAbilityAlarm();
}

void AbilityWindow::Update() {
    MenuWindow::Update();
    // A negative pendingGlide_ means nothing is waiting. The target can be 0 for the first row, so
    // the test must include zero. Resetting it to -1 makes the glide start once per request
    // instead of on every frame.
    if (pendingGlide_ >= 0 && nMenuType == ABILITY_MENU::COSTUME) {
        GlideListTo(0, pendingGlide_, true);
        pendingGlide_ = -1;
    }
    // Typed text goes to the nickname while it is being edited.
    if (!editingNick_) return;
    const platform::InputSnapshot& in = engine().input().snapshot();
    // Backspaces go before the text, and Enter comes last so that it submits what was typed in the
    // same frame. With "ab" in the edit, one backspace and a typed "c" give "ac" if the limit
    // allows it.
    for (int i = 0; i < in.backspaces; ++i) Backspace();
    if (!in.text.empty()) TypeText(in.text);
    if (in.enterPressed) OnClickUpdateNickName();
}

void AbilityWindow::ShowNick() {
    const UserData* user = User();
    if (!lblNickName || !user) return;
    // The caret shows that typing goes here.
    lblNickName->SetText(editingNick_ ? nickEdit_ + "|" : user->Nick());
    if (btnEditNick.label)
        btnEditNick.label->SetText(menu::Word(editingNick_ ? LOCALIZINGWORD::UI_OK : LOCALIZINGWORD::NICKNAME_EDIT));
}

// Reads everything afresh from the record, so it has to be called after each change that affects
// these figures: Start, a costume change and the renewal all do so.
void AbilityWindow::SetProfile() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    const UserData& user = *gm->userData;
    if (sprProfile) sprProfile->SetSprite(Portrait(ToInt(user.costume)));
    lblTotalTouchCount->SetText(menu::Word(LOCALIZINGWORD::UI_TIMES, menu::Number(user.TotalTouchCount())));
    lblTotalNewCast->SetText(menu::Word(LOCALIZINGWORD::UI_TIMES, menu::Number(user.RenewalCount())));
    lblRP->SetText(menu::Number(user.CareerPoint()));
    lblGetOneTouch->SetText(menu::Word(LOCALIZINGWORD::UI_MULTIPLE_MULTI,
                                       std::to_string(CareerRules::OwnedTouchMultiple(user, gm->dataTable))));
    lblGetOneSecond->SetText(menu::Word(LOCALIZINGWORD::UI_MULTIPLE_MULTI,
                                        std::to_string(CareerRules::OwnedSecondMultiple(user, gm->dataTable))));
    // This one answer drives the colours, the limit text and the button picture, so the box cannot
    // show a mixed state.
    const bool allowed = CareerRules::IsRenewalAllowed(user);
    spriteRenewalBG->SetColor(allowed ? kRenewalOn : kRenewalOff);
    spriteRenewalIcon->SetColor(allowed ? menu::kWhite : platform::Color{150, 146, 170, 255});
    // The required level depends on how many renewals were already done, so the text is rebuilt on
    // each call even though it is shown only while renewing is not allowed.
    labelimit->SetText(menu::Word(LOCALIZINGWORD::ABILITY_NEW_BROADCAST_LIMIT,
                                  std::to_string(CareerRules::RequiredRenewalLevel(user.RenewalCount()))));
    labelimit->gameObject().SetActive(!allowed);
    // White on the lit box, ink on the grey one.
    for (UILabel* l : {lblRenewalTitle_, lblRenewalMent_})
        if (l) l->SetColor(allowed ? menu::kWhite : menu::kInk);
    // Only the picture changes. The grey button still takes clicks, and OnClickRenewal answers
    // them with the notice about the level.
    btnRenewal.sprite->spriteName = allowed ? "ui_menu_price" : "ui_menu_price_off";
}

// Loops without end and looks up the game manager again on each pass, so missing user data only
// skips that update.
platform::Co AbilityWindow::crtTotalBroadcastTime() {
    while (true) {
        if (GameManager* gm = GameManager::Instance(); gm && gm->userData && lblTotalPlayTime) {
            // From the stored start each time, so the count never drifts; a start in the
            // future (clock set back) shows no time rather than a negative one.
            const int64_t s = std::max(0, Utils::GetTotalElapsedSeconds(gm->userData->TotalBroadcastTime(),
                                                                        gm->Now().LocalNow()));
            // Hours are not folded into days. 3725 seconds give 1, 2 and 5; 90061 seconds give 25,
            // 1 and 1.
            lblTotalPlayTime->SetText(TextFormat::Format(menu::Word(LOCALIZINGWORD::UI_HOUR_MIN_SEC),
                                                         {menu::Number(s / 3600), std::to_string((s % 3600) / 60),
                                                          std::to_string(s % 60)}));
        }
        // The wait stands outside the check on purpose: a pass without user data must also yield,
        // or the loop would never hand control back.
        co_await Global::wfs_1_0;
    }
}

// Redraws one row entirely from the record and nFocusIndex, so callers update those first. An
// index outside the list is ignored.
void AbilityWindow::SetCostumeRow(int32_t idx) {
    GameManager* gm = GameManager::Instance();
    if (!gm || idx < 0 || idx >= static_cast<int32_t>(CostumeList.size())) return;
    const UserData& user = *gm->userData;
    menu::Row& r = CostumeList[static_cast<size_t>(idx)];
    const int32_t costume = idx + 1;
    const bool owned = CareerRules::IsCostumeOwned(user, costume);
    const bool worn = ToInt(user.costume) == costume;
    r.sprImage->SetSprite(CostumeIcon(idx));
    r.sprImage->SetColor(owned ? menu::kWhite : platform::Color{90, 90, 100, 160});
    r.lblName->SetText(menu::Word("COSTUME_" + std::to_string(idx)));
    // The bonus tables are indexed by row, so costume 1 reads entry 0.
    const int32_t touch = gm->dataTable.CostumeMoenyPerTouch[static_cast<size_t>(idx)];
    const int32_t second = gm->dataTable.CostumeMoenyPerSecond[static_cast<size_t>(idx)];
    const auto line = [](LOCALIZINGWORD caption, int32_t m) {
        return menu::Word(caption) + " " + menu::Word(LOCALIZINGWORD::UI_MULTIPLE_MULTI, std::to_string(m));
    };
    // Collecting the lines first keeps the upper label filled. With a touch bonus of 0 and a
    // second bonus of 3, the per-second text moves up to the first label and the second is
    // cleared.
    std::vector<std::string> lines;
    if (touch > 0) lines.push_back(line(LOCALIZINGWORD::UI_TOTAL_GET_PER_TOUCH, touch));
    if (second > 0) lines.push_back(line(LOCALIZINGWORD::UI_TOTAL_GET_PER_SECOND, second));
    if (lines.empty()) lines.push_back(menu::Word(LOCALIZINGWORD::COSTUME_NO_BONUS));
    r.lblEffect->SetText(lines[0]);
    r.lblEffect2->SetText(lines.size() > 1 ? lines[1] : std::string());
    r.objCost->SetActive(false);
    r.objLock->SetActive(!owned);
    if (r.lblLock) r.lblLock->SetText(menu::Word(LOCALIZINGWORD::ABILITY_UNLOCK_WHEN_BUY_SHOP));
    // An owned costume that is not worn offers the wear button, and the worn one shows its badge
    // instead. A locked costume that is not worn shows only the lock.
    r.objNotUsed->SetActive(owned && !worn);
    r.objUsing->SetActive(worn);
    r.lblNotUsed->SetText(menu::Word(LOCALIZINGWORD::ABILITY_APPLY_COSTUME));
    r.lblUsing->SetText(menu::Word(LOCALIZINGWORD::ABILITY_WEARING));
    // Focus colours the row only if the costume is owned, so a locked row stays white even when
    // nFocusIndex points at it.
    r.sprBG->SetColor(idx == nFocusIndex && owned ? kFocus : menu::kWhite);
}

void AbilityWindow::CheckFocus(int32_t useIdx) {
    const UserData* user = User();
    if (!user || useIdx < 0 || useIdx >= static_cast<int32_t>(CostumeList.size())) return;
    // Clicking a locked row leaves the earlier focus where it was.
    if (!CareerRules::IsCostumeOwned(*user, useIdx + 1)) return;
    // The old index is kept because both rows need redrawing, one to lose the highlight and one to
    // gain it. nFocusIndex must change before the calls, since SetCostumeRow compares against it.
    const int32_t previous = nFocusIndex;
    nFocusIndex = useIdx;
    SetCostumeRow(previous);
    SetCostumeRow(useIdx);
}

// Switches the two pages and the parts of the frame that belong to the costume list. The totals
// are refilled on each entry to the costume page, as the owned bonuses may have changed since.
void AbilityWindow::SetMenu(ABILITY_MENU m) {
    nMenuType = m;
    const bool costume = m == ABILITY_MENU::COSTUME;
    if (objProfile) objProfile->SetActive(!costume);
    if (panelScrollView) panelScrollView->SetActive(costume);
    frame.lblCaption->gameObject().SetActive(costume);
    // The parent is switched rather than the label, so whatever else sits under it appears and
    // disappears too.
    frame.lblTotalLeft->transform().parent()->gameObject().SetActive(costume);
    if (!costume) return;
    frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::ABILITY_SELECT_COSTUME));
    GameManager* gm = GameManager::Instance();
    if (gm && gm->userData) {
        const UserData& user = *gm->userData;
        frame.lblTotalLeft->SetText(
            menu::Word(LOCALIZINGWORD::UI_GET_PER_TOUCH) + " " +
            menu::Word(LOCALIZINGWORD::UI_MULTIPLE_MULTI, std::to_string(CareerRules::OwnedTouchMultiple(user, gm->dataTable))));
        frame.lblTotalRight->SetText(
            menu::Word(LOCALIZINGWORD::UI_GET_PER_SECOND) + " " +
            menu::Word(LOCALIZINGWORD::UI_MULTIPLE_MULTI, std::to_string(CareerRules::OwnedSecondMultiple(user, gm->dataTable))));
        // Brings the focus back to the worn costume if an earlier visit left it on another row.
        CheckFocus(ToInt(user.costume) - 1);
        // Next frame: the list has just come on and settles its own position first.
        pendingGlide_ = menu::kRowPitch * static_cast<float>(ToInt(user.costume) - 1);
    }
}

void AbilityWindow::OnClickChangeCostume() {
    menu::Click();
    SetMenu(ABILITY_MENU::COSTUME);
}

void AbilityWindow::OnClickApplyCostume(int32_t idx) {
    menu::Click();
    GameManager* gm = GameManager::Instance();
    // If PutOn refuses, nothing is redrawn and the costume page stays open.
    if (!gm || !Wardrobe::PutOn(*gm, idx + 1)) return;
    nFocusIndex = idx;
    // All rows are redrawn because the costume taken off must regain its wear button while the new
    // one gets the badge.
    for (int32_t i = 0; i < static_cast<int32_t>(CostumeList.size()); ++i) SetCostumeRow(i);
    SetProfile();
    SetMenu(ABILITY_MENU::PROFILE);
}

void AbilityWindow::OnClickRenewal() {
    menu::Click();
    const UserData* user = User();
    if (!user || renewing_) return;
    // The refusal comes before the question, so the confirm box opens only for a player who may
    // renew.
    if (!CareerRules::IsRenewalAllowed(*user)) {
        menu::Notice(LOCALIZINGWORD::MENT_NOT_ENOUGH_LEVEL);
        return;
    }
    // The text is filled on each opening because it quotes the current level.
    lblConfirm->SetText(menu::Word(LOCALIZINGWORD::ABILITY_NEW_BROADCAST_CONFIRM, menu::Number(user->Broadcastlevel())));
    objConfirm->SetActive(true);
}

void AbilityWindow::OnClickCancelRenewal() {
    menu::Click();
    objConfirm->SetActive(false);
}

// Checks the running flag and the permission again, since the question may have stayed open for a
// while and the earlier answer is not carried over.
void AbilityWindow::OnClickConfirmRenewal() {
    menu::Click();
    objConfirm->SetActive(false);
    if (renewing_) return;
    const UserData* user = User();
    if (!user || !CareerRules::IsRenewalAllowed(*user)) return;
    // Set before the coroutine starts, so a second confirm cannot begin another renewal. Until it
    // is cleared, WaitClose swallows back presses and Close does nothing.
    renewing_ = true;
    StartCoroutine(Co_Renewal(), "Co_Renewal");
}

platform::Co AbilityWindow::Co_Renewal() {
    ProgressionHooks::Get().PlayTransition();
    co_await platform::YieldInstructionCache::WaitForSeconds(0.8f);
    if (GameManager* gm = GameManager::Instance()) RenewalService::Renew(*gm);
    SetProfile();
    co_await platform::YieldInstructionCache::WaitForSeconds(0.2f);
    ProgressionHooks::Get().PlayCharacterAnimation(ToInt(Animations::Bye), -1);
    // Must be cleared before leaving, because Close returns early while the flag is set.
    renewing_ = false;
    // Calls the base version directly. This class's own override asks WaitClose first, which could
    // spend the call on an open edit or the costume page and leave the window up.
    MenuWindow::OnClickBackScreen();
}

// One handler for both steps: the first call copies the current nickname into nickEdit_, the next
// one checks and stores it. The button and the Enter key both end here.
void AbilityWindow::OnClickUpdateNickName() {
    menu::Click();
    UserData* user = User();
    if (!user) return;
    if (!editingNick_) {
        editingNick_ = true;
        nickEdit_ = user->Nick();
        ShowNick();
        return;
    }
    std::string cleaned;
    // Check also hands back a cleaned form, and that form is stored rather than the raw edit. On
    // any other verdict the function returns with the edit still open, so the player can correct
    // the text.
    switch (NicknameRules::Check(nickEdit_, &cleaned)) {
        case NicknameRules::Verdict::Ok:
            user->Nick(cleaned);
            menu::Notice(LOCALIZINGWORD::MENT_UPDATE_NICKNAME);
            break;
        default:
            // Too short, too long or unusable: the old nickname stays and the player is told why.
            menu::Notice(LOCALIZINGWORD::MENT_NICKNAME_LIMIT);
            return;
    }
    editingNick_ = false;
    ShowNick();
}

// Works on the copy in nickEdit_; the record stays untouched until the edit is accepted.
void AbilityWindow::TypeText(std::string_view text) {
    if (!editingNick_) return;
    nickEdit_ = NicknameRules::AppendWithinLimit(nickEdit_, text);
    ShowNick();
}

void AbilityWindow::Backspace() {
    if (!editingNick_) return;
    nickEdit_ = NicknameRules::RemoveLast(nickEdit_);
    ShowNick();
}

// Undoes one layer per call and returns true if it used up the press; false means nothing was left
// and the window itself may close. With the question open over an unfinished edit, the first press
// hides the question and the second ends the edit.
bool AbilityWindow::WaitClose() {
    if (renewing_) return true;  // the renewal finishes and closes the window itself
    if (objConfirm && objConfirm->activeSelf()) {
        objConfirm->SetActive(false);
        return true;
    }
    // Leaving the edit this way drops the typed text; the label goes back to the stored nickname.
    if (editingNick_) {
        editingNick_ = false;
        ShowNick();
        return true;
    }
    if (nMenuType == ABILITY_MENU::COSTUME) {
        SetMenu(ABILITY_MENU::PROFILE);
        return true;
    }
    return false;
}

// Holding the window open lets Co_Renewal get through its remaining steps, which still use the
// window's labels.
void AbilityWindow::Close() {
    if (renewing_) return;
    MenuWindow::Close();
}

void AbilityWindow::OnClickBackScreen() {
    if (WaitClose()) return;
    MenuWindow::OnClickBackScreen();
}

// Adds the component and stores each widget in it. Start and the handlers rely on these pointers,
// and the rows must be complete before Start draws them.
void AbilityWindow::Build(GameObject& root) {
    auto* w = root.AddComponent<AbilityWindow>();
    w->frame = menu::BuildFrame(root, *w);

    // ---- profile page ----
    GameObject* page = Child(root, "Profile");
    w->objProfile = page;
    GameObject* portrait = Child(*page, "Portrait", -330, 400);
    Sprite(*portrait, "ui_menu_tile", 250, 250, parts::kPanel);
    w->sprProfile = Sprite(*portrait, "ui_portrait_2", 230, 230, parts::kPanelIcon);

    GameObject* nick = Child(*page, "Nick", 130, 450);
    Sprite(*nick, "ui_menu_totals", 580, 92, parts::kPanel);
    w->lblNickName = parts::PlainLabel(*Child(*nick, "Label", -260, 0), 42, true, menu::kInk, parts::kText, 400, 64);
    w->btnEditNick = parts::WordButton(*nick, "Edit", "ui_menu_use", 200, 0, 160, 80, [w] { w->OnClickUpdateNickName(); });
    w->btnChangeCostume = parts::WordButton(*page, "ChangeCostume", "ui_menu_price", 130, 340, 420, 96,
                                            [w] { w->OnClickChangeCostume(); });
    w->btnChangeCostume.label->SetText(menu::Word(LOCALIZINGWORD::ABILITY_CHANGE_COSTUME));

    GameObject* stats = Child(*page, "Stats", 0, 60);
    Sprite(*stats, "ui_menu_row", 920, 380, parts::kPanel);
    parts::FitLabel(*Child(*stats, "Heading", 0, 142), 40, true, menu::kInk, parts::kText, 860, 60)
        ->SetText(menu::Word(LOCALIZINGWORD::ABILITY_BROADCAST_CAREER));
    // The four lines stand 62 units apart, from 72 down to -114, below the heading at 142.
    w->lblTotalPlayTime = StatLine(*stats, "PlayTime", 72, LOCALIZINGWORD::ABILITY_TOTAL_BROADCAST_TIME);
    w->lblTotalTouchCount = StatLine(*stats, "Taps", 10, LOCALIZINGWORD::ABILITY_TOTAL_TOUCH_COUNT);
    w->lblTotalNewCast = StatLine(*stats, "Renewals", -52, LOCALIZINGWORD::ABILITY_NEW_BROADCAST_COUNT);
    w->lblRP = StatLine(*stats, "CareerPoints", -114, LOCALIZINGWORD::ABILITY_CAREER_POINT);

    GameObject* bonus = Child(*page, "Bonus", 0, -260);
    Sprite(*bonus, "ui_menu_row", 920, 220, parts::kPanel);
    parts::FitLabel(*Child(*bonus, "Heading", 0, 60), 40, true, menu::kInk, parts::kText, 860, 60)
        ->SetText(menu::Word(LOCALIZINGWORD::ABILITY_COSTUME_EFFECT));
    w->lblGetOneTouch = StatLine(*bonus, "Touch", 2, LOCALIZINGWORD::UI_GET_PER_TOUCH);
    w->lblGetOneSecond = StatLine(*bonus, "Second", -54, LOCALIZINGWORD::UI_GET_PER_SECOND);

    GameObject* renewal = Child(*page, "Renewal", 0, -600);
    w->spriteRenewalBG = Sprite(*renewal, "ui_tab_on", 920, 400, parts::kPanel);
    w->spriteRenewalIcon = Sprite(*Child(*renewal, "Icon", -370, 100), "ui_ability_resource_3", 120, 120, parts::kPanelIcon);
    w->lblRenewalTitle_ = parts::FitLabel(*Child(*renewal, "Title", 60, 110), 44, true, menu::kInk, parts::kText, 700, 64);
    w->lblRenewalTitle_->SetText(menu::Word(LOCALIZINGWORD::ABILITY_NEW_BROADCAST));
    w->lblRenewalMent_ = parts::FitLabel(*Child(*renewal, "Ment", 0, 0), 28, true, menu::kInk, parts::kText, 860, 110);
    w->lblRenewalMent_->SetText(menu::Word(LOCALIZINGWORD::ABILITY_NEW_BROADCAST_MENT));
    w->labelimit = parts::FitLabel(*Child(*renewal, "Limit", -150, -120), 30, true, menu::kInk, parts::kText, 560, 60);
    w->btnRenewal = parts::WordButton(*renewal, "Button", "ui_menu_price", 300, -120, 280, 100, [w] { w->OnClickRenewal(); });
    w->btnRenewal.label->SetText(menu::Word(LOCALIZINGWORD::ABILITY_RENEW_BUTTON));

    // ---- costume page: the frame's list ----
    menu::RowOptions options;
    options.currency = PriceButton::Currency::None;
    options.withUse = true;
    options.withLock = true;
    for (int32_t i = 0; i < CareerRules::kCostumeCount; ++i) {
        menu::Row r = menu::BuildRow(*w->frame.trsGrid, i, options);
        // The index is captured by value, so each row keeps its own number after the loop ends.
        // This click wears the costume, while a click on the row itself only moves the focus.
        menu::OnClick(*r.objNotUsed, [w, i] { w->OnClickApplyCostume(i); });
        menu::OnClick(*r.root, [w, i] { w->CheckFocus(i); });
        w->CostumeList.push_back(r);
    }

    // ---- the renewal question, above everything ----
    GameObject* confirm = Child(root, "Confirm");
    w->objConfirm = confirm;
    Sprite(*confirm, "ui_dim", 1080, 1920, parts::kOverlay)->SetAlpha(0.5f);
    // Covers the full 1080 by 1920 area at overlay depth, so clicks beside the box do not reach
    // the page behind. The box and its texts sit one and two levels higher.
    Collider(*confirm, 1080, 1920, parts::kOverlay);
    Sprite(*Child(*confirm, "Box", 0, 0), "ui_menu_frame", 860, 560, parts::kOverlay + 1);
    parts::FitLabel(*Child(*confirm, "Title", 0, 190), 46, true, menu::kInk, parts::kOverlay + 2, 760, 70)
        ->SetText(menu::Word(LOCALIZINGWORD::ABILITY_NEW_BROADCAST));
    w->lblConfirm = parts::FitLabel(*Child(*confirm, "Text", 0, 40), 34, false, menu::kInk, parts::kOverlay + 2, 760, 180);
    w->btnConfirmOk = parts::WordButton(*confirm, "OK", "ui_menu_price", 180, -170, 280, 100,
                                        [w] { w->OnClickConfirmRenewal(); }, parts::kOverlay + 2);
    w->btnConfirmOk.label->SetText(menu::Word(LOCALIZINGWORD::UI_OK));
    w->btnConfirmCancel = parts::WordButton(*confirm, "Cancel", "ui_menu_price_off", -180, -170, 280, 100,
                                            [w] { w->OnClickCancelRenewal(); }, parts::kOverlay + 2);
    w->btnConfirmCancel.label->SetText(menu::Word(LOCALIZINGWORD::UI_CANCEL));
    // Stays hidden until OnClickRenewal fills in the text and shows it.
    confirm->SetActive(false);
}
