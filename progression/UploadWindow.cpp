/*
 * Drives the two-tab upload page. Build creates the widgets and ties each click to a handler, and
 * Start fills them in, so Build has to come first. The handlers put their request to an
 * UploadChannel made for that call, then redraw from the stored user data through SetRows,
 * SetTotals and DrawEdit. While an edit has time left, crtEditUpload repeats DrawEdit once a
 * second, with editTicking_ holding it to one running countdown. Renaming, typing and uploading
 * share title_, and keys reach it only while editingTitle_ is set.
 */
#include "progression/UploadWindow.h"

#include <initializer_list>

#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UIProgressBar.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "progression/MenuText.h"
#include "progression/NicknameRules.h"
#include "progression/ProgressionHooks.h"

namespace {

using namespace platform::build;

constexpr platform::Color kYoutube{230, 40, 60, 255};
constexpr platform::Color kTwitch{100, 65, 164, 255};
constexpr platform::Color kOffWord{100, 100, 120, 255};
// Top edge of the list. Build uses it for the clip region and for both grids, so the rows and the
// visible area start at the same height.
constexpr float kListTop = -60;

// Parts of a row's line, the empty ones left out.
std::string Joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        // The separator goes in only once something has been written, so {"", "a", "b"} gives "a
        // ·  b" with nothing dangling in front.
        if (!out.empty()) out += "  ·  ";
        out += p;
    }
    return out;
}

// How long ago a video went up; under five minutes (and for a clock set back) "just now".
std::string Ago(const std::string& registered, const std::string& now) {
    std::string text = Utils::GetRegistrationElapsedTime(registered, now);
    const int32_t seconds = Utils::GetTotalElapsedSeconds(registered, now);
    // The elapsed text is replaced below 300 seconds: 299 still reads as just now, 300 keeps the
    // elapsed text. A negative difference also falls under the limit.
    if (seconds < 5 * 60) text = menu::Word(LOCALIZINGWORD::UPLOAD_JUST_NOW);
    return text;
}

}  // namespace

// Made anew for each call, so it works with the present clock and audience. It dereferences the
// game manager and its user data unchecked, so both must exist before a caller gets here.
UploadChannel UploadWindow::Channel() {
    GameManager* gm = GameManager::Instance();
    return UploadChannel(*gm->userData, gm->Now(), UploadChannel::Audience(*gm));
}

void UploadWindow::Start() {
    MenuWindow::Start();
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    UserData& user = *gm->userData;
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::UI_UPLOAD));
    lblNickName->SetText(user.Nick());
    // Portrait sprites count from 1 while costumes count from 0: costume 0 shows ui_portrait_1.
    sprProfile->SetSprite("ui_portrait_" + std::to_string(ToInt(user.costume) + 1));
    btnYoutube.label->SetText("YouTube");
    btnTwitch.label->SetText("Twitch");
    btnEdit.label->SetText(menu::Word(LOCALIZINGWORD::UPLOAD_EDIT));
    btnUpload.label->SetText(menu::Word(LOCALIZINGWORD::UPLOAD_UPLOAD));
    btnRevenue.label->SetText(menu::Word(LOCALIZINGWORD::UPLOAD_REVENUE));
    outsource->SetPrice(Decimal(UploadChannel::kOutsourcingEditCost),
                              std::to_string(UploadChannel::kOutsourcingEditCost));
    AddPriceButton(outsource);
    // Every opening brings a red card and a little pollution.
    Channel().OnOpen();
    // Stock and pollution are read after OnOpen, so the labels already include what this opening
    // added.
    lblRedCard->SetText(menu::Word(LOCALIZINGWORD::UI_CURRENT_STOCK, menu::Number(user.UploadRedCard)));
    lblPollution->SetText(menu::Word(LOCALIZINGWORD::UPLOAD_POLLUTION, std::to_string(user.UploadPollution)));
    // The title must be set before CheckEditIndex below, because with an edit in progress DrawEdit
    // prints it.
    title_ = menu::Word(LOCALIZINGWORD::UPLOAD_DEFAULT_TITLE, user.Nick());
    // The default title passes through the same limit as typed text, so a long nickname cannot
    // start it off above kTitleUnits.
    title_ = NicknameRules::AppendWithinLimit("", title_, kTitleUnits);
    SetMenu(UPLOAD::YOUTUBE);
    const int32_t idx = Channel().CheckEditIndex();
    // A negative index means no slot is being edited; cast to size_t it would point far outside
    // the array.
    if (idx >= 0) {
        platform::LogDebug("Check Edit Upload Idx: " + std::to_string(idx) + ", Total Seconds: " +
                      std::to_string(Utils::GetTotalElapsedSeconds(
                          user.UploadYoutube[static_cast<size_t>(idx)].strRegistrationDate, gm->Now().LocalNow().ToText())));
    }
    CheckEditIndex();
}

void UploadWindow::Update() {
    MenuWindow::Update();
    // Without an open rename the keyboard input of the frame is ignored.
    if (!editingTitle_) return;
    const platform::InputSnapshot& in = engine().input().snapshot();
    // Within one frame the backspaces are applied first, then the text, then Enter, so Enter
    // confirms a title that already holds this frame's letters.
    for (int i = 0; i < in.backspaces; ++i) Backspace();
    if (!in.text.empty()) TypeText(in.text);
    // The title is still being edited here, since neither call above ends it, so Enter takes the
    // finishing half of the toggle and cannot open a new rename.
    if (in.enterPressed) OnClickUpdateYoutubeTitle();
}

void UploadWindow::SetMenu(UPLOAD tab) {
    // Stored before anything is drawn, because SetTotals at the end reads nMenuType to choose
    // whose count and revenue to show.
    nMenuType = tab;
    const bool youtube = tab == UPLOAD::YOUTUBE;
    parts::PaintTab(btnYoutube, youtube, kYoutube, kOffWord);
    parts::PaintTab(btnTwitch, !youtube, kTwitch, kOffWord);
    objYoutubeGrid->SetActive(youtube);
    objTwitchGrid->SetActive(!youtube);
    // Only the YouTube tab has the edit panel. Switching tabs hides it but does not stop a running
    // countdown.
    objEditUpload->SetActive(youtube);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->userData) {
        // Single precision and truncated, as the channel page has always counted.
        const float a = static_cast<float>(UploadChannel::Audience(*gm));
        lblSubscriber->SetText(youtube ? menu::Word(LOCALIZINGWORD::UI_SUBSCRIBER_COUNT,
                                                    menu::Number(static_cast<int64_t>(a * 0.45f)))
                                       : menu::Word(LOCALIZINGWORD::UPLOAD_FOLLOWERS,
                                                    menu::Number(static_cast<int64_t>(a * 0.1f))));
    }
    SetRows();
    // Back to where the list was built: its first row right under the totals.
    if (scrollView && panelScrollView) {
        // Motion is stopped first, so that a list still gliding does not carry on from the reset
        // position.
        scrollView->StopMotion();
        const platform::Vector3 at = panelScrollView->transform().localPosition;
        // Moving by the negated offset brings the panel back to zero: a panel scrolled to y = 150
        // is moved by -150.
        scrollView->MoveRelative({-at.x, -at.y, 0});
    }
    SetTotals();
}

// Refreshes the rows of both tabs, whichever one is visible. List index and slot index are the
// same, so the stored arrays need at least as many slots as Build made rows.
void UploadWindow::SetRows() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    const UserData& user = *gm->userData;
    // The time is read once, so the ages in all rows are measured against the same moment.
    const std::string now = gm->Now().LocalNow().ToText();
    const auto hits = [](int32_t n) {
        return TextFormat::Format(menu::Word(LOCALIZINGWORD::UPLOAD_HITS),
                                  {menu::Word(LOCALIZINGWORD::UI_VIEWS), menu::Number(n)});
    };
    // Uploaded videos fill the list from the top, in slot order.
    int32_t shown = 0;
    for (size_t i = 0; i < YoutubeList.size(); ++i) {
        const UploadYoutubeData& d = user.UploadYoutube[i];
        menu::Row& r = YoutubeList[i];
        const bool up = d.nState == ToInt(UPLOAD_STATE::UPLOAD_COMPLETE);
        r.root->SetActive(up);
        if (!up) continue;
        // Position follows the number of rows shown so far, not the slot, which closes gaps: with
        // slots 0 and 2 uploaded, slot 2 sits one kRowPitch below slot 0.
        r.root->transform().localPosition.y = -menu::kRowHeight / 2 - 8 - menu::kRowPitch * static_cast<float>(shown++);
        r.lblName->SetText(d.strTitle);
        r.lblEffect->SetText(hits(d.nHits));
        r.lblEffect2->SetText(Joined({Ago(d.strRegistrationDate, now),
                                      menu::Word(LOCALIZINGWORD::UPLOAD_PLAY_TIME, std::to_string(d.nTime))}));
    }
    // The Twitch rows sit in their own grid, so their positions count from zero again.
    shown = 0;
    for (size_t i = 0; i < TwitchList.size(); ++i) {
        const UploadTwitchData& d = user.UploadTwitch[i];
        menu::Row& r = TwitchList[i];
        const bool up = d.nState == ToInt(UPLOAD_STATE::UPLOAD_COMPLETE);
        r.root->SetActive(up);
        if (!up) continue;
        r.root->transform().localPosition.y = -menu::kRowHeight / 2 - 8 - menu::kRowPitch * static_cast<float>(shown++);
        // The title key follows the slot, not the place on screen: slot 0 uses UPLOAD_CLIP_TITLE_1
        // and keeps it wherever its row lands.
        r.lblName->SetText(menu::Word("UPLOAD_CLIP_TITLE_" + std::to_string(i + 1)));
        // A clip with an empty category shows the hits alone, because Joined drops empty parts.
        r.lblEffect->SetText(Joined({hits(d.nHits), d.strCategory}));
        r.lblEffect2->SetText(Joined({TextFormat::Format(menu::Word(LOCALIZINGWORD::UPLOAD_CLIP_STATS),
                                                         {menu::Number(d.nLikeIt), menu::Number(d.nComment)}),
                                      Ago(d.strRegistrationDate, now)}));
    }
}

void UploadWindow::SetTotals() {
    UploadChannel channel = Channel();
    frame.lblTotalLeft->SetText(TextFormat::Format("{0:D} / {1}", {std::to_string(channel.UploadCount(nMenuType)),
                                                                    std::to_string(UploadChannel::kSlots)}));
    const int64_t revenue = channel.Revenue(nMenuType);
    frame.lblTotalRight->SetText(menu::Money(Decimal(revenue)));
    // The off sprite changes only the look. The button still takes clicks, and OnClickRevenue
    // copes with a collection of nothing.
    btnRevenue.sprite->spriteName = revenue > 0 ? "ui_menu_price" : "ui_menu_price_off";
}

void UploadWindow::ShowTitle() {
    if (!lblEditTitle) return;
    // The cursor bar is added to the label only. It never enters title_, so it is neither counted
    // against the limit nor uploaded.
    lblEditTitle->SetText(editingTitle_ ? title_ + "|" : title_);
    btnRename.label->SetText(menu::Word(editingTitle_ ? LOCALIZINGWORD::UI_OK : LOCALIZINGWORD::NICKNAME_EDIT));
}

void UploadWindow::CheckEditIndex() {
    // DrawEdit stands first in the condition because it must run on each call; testing
    // editTicking_ first would skip the redraw during a countdown. The flag then keeps a second
    // coroutine from starting beside the first.
    if (DrawEdit() > 0 && !editTicking_) {
        editTicking_ = true;
        StartCoroutine(crtEditUpload(), "crtEditUpload");
    }
}

// The seconds left pick which one of three buttons, all built at the same spot, is active:
// negative shows the edit button, 0 the upload button, and a positive number the outsourcing
// price.
int32_t UploadWindow::DrawEdit() {
    UploadChannel channel = Channel();
    const int32_t remaining = channel.RefreshEdit();
    const int32_t waiting = channel.EditStandByCount();
    lblEditWaiting->SetText(menu::Word(LOCALIZINGWORD::UPLOAD_WAITING) + " " +
                            menu::Word(LOCALIZINGWORD::UI_COUNT, std::to_string(waiting)));
    lblEditWaiting->SetColor(waiting > 0 ? platform::Color{230, 40, 60, 255} : kOffWord);
    // Sent with each redraw, so the alarm follows the same waiting count as the label.
    ProgressionHooks::Get().SetUploadAlarm(waiting > 0);
    const bool editing = remaining >= 0;
    btnEdit.root->SetActive(!editing);
    btnEdit.sprite->spriteName = waiting > 0 ? "ui_menu_price" : "ui_menu_price_off";
    lblEditState->gameObject().SetActive(editing);
    lblEditTime->gameObject().SetActive(editing);
    sprEditProgress->gameObject().SetActive(editing);
    // The label's parent is switched, so the title band and its rename button come and go together
    // with the text.
    lblEditTitle->transform().parent()->gameObject().SetActive(editing);
    btnUpload.root->SetActive(editing && remaining == 0);
    outsource->gameObject().SetActive(editing && remaining > 0);
    // With no edit there is no valid slot index, so everything that reads the slot has to stay
    // below this return.
    if (!editing) return remaining;
    const int32_t idx = channel.CheckEditIndex();
    // A stored length of 0 is raised to 1, which keeps the progress division below from dividing
    // by zero.
    const int32_t max = std::max(1, User()->UploadYoutube[static_cast<size_t>(idx)].nTime);
    if (remaining == 0) {
        lblEditState->SetText(menu::Word(LOCALIZINGWORD::MANAGER_EDIT_COMPLETE));
        lblEditTime->SetText("");
        sprEditProgress->SetValue(1);
    } else {
        lblEditState->SetText(menu::Word(LOCALIZINGWORD::MANAGER_EDITING));
        lblEditTime->SetText(menu::Word(LOCALIZINGWORD::UI_SECOND_REMAINING, std::to_string(remaining)));
        // The bar shows the part already done: 30 seconds left of 120 gives 1 - 0.25 = 0.75.
        sprEditProgress->SetValue(1.0f - static_cast<float>(remaining) / static_cast<float>(max));
    }
    ShowTitle();
    return remaining;
}

// The wait comes before the draw because CheckEditIndex has just drawn the panel. The draw that
// ends the loop is also the one that puts up the finished state.
platform::Co UploadWindow::crtEditUpload() {
    // Read from the stored start each second: the time left never drifts from the saved one.
    do {
        co_await Global::wfs_1_0;
    } while (DrawEdit() > 0);
    // Cleared on the way out, otherwise CheckEditIndex would never start a countdown for the next
    // edit.
    editTicking_ = false;
}

void UploadWindow::OnClickYoutube() {
    menu::Click();
    // Pressing the tab that is already open does nothing more, so the list keeps its scroll
    // position.
    if (nMenuType != UPLOAD::YOUTUBE) SetMenu(UPLOAD::YOUTUBE);
}

void UploadWindow::OnClickTwitch() {
    menu::Click();
    // Only the change over from the YouTube tab gets a chance at a clip; pressing Twitch again
    // while on it does not roll.
    if (nMenuType != UPLOAD::YOUTUBE) return;
    // A clip is attempted only when the roll is 0, and before SetMenu, so that a new one is in the
    // rows and totals drawn for the tab.
    if (GetRandomVar::Range(0, 3) == 0 && Channel().AddTwitchClip(menu::Word(LOCALIZINGWORD::UPLOAD_CATEGORY)))
        platform::LogDebug("twitch uploaded");
    SetMenu(UPLOAD::TWITCH);
}

void UploadWindow::OnClickEdit() {
    menu::Click();
    // When StartEdit refuses, the panel stays as it is; otherwise this draws the new edit and
    // starts its countdown.
    if (Channel().StartEdit()) CheckEditIndex();
}

void UploadWindow::OnClickEditOutsourcing() {
    menu::Click();
    if (!Channel().Outsource(title_, isRedCardCheck)) {
        // Only a short purse says anything; pressing in the wrong state does nothing.
        const UserData* user = User();
        if (user && user->Jewel() < UploadChannel::kOutsourcingEditCost) menu::Notice(LOCALIZINGWORD::MENT_NOT_ENOUGH_JEWEL);
        return;
    }
    ProgressionHooks::Get().UpdateUIJewel();
    // A stopped coroutine never reaches its own last line, so the flag is cleared by hand here.
    // Stopping it comes first, since clearing the flag alone would let a second countdown run
    // beside it.
    StopCoroutine("crtEditUpload");
    editTicking_ = false;
    if (editingTitle_) OnClickUpdateYoutubeTitle();
    // Takes the usual upload path, which also redraws the stock, the panel, the rows and the
    // totals.
    OnClickEditUpload();
}

void UploadWindow::OnClickEditUpload() {
    // Only the click feedback depends on the upload succeeding; the redraws below run either way.
    if (Channel().Upload(title_, isRedCardCheck)) menu::Click();
    lblRedCard->SetText(menu::Word(LOCALIZINGWORD::UI_CURRENT_STOCK, menu::Number(User()->UploadRedCard)));
    CheckEditIndex();
    SetRows();
    SetTotals();
}

void UploadWindow::OnClickCheckRedCard() {
    menu::Click();
    // The choice lives in the window and is handed over with each upload or outsourcing. Uploading
    // does not reset it.
    isRedCardCheck = !isRedCardCheck;
    sprRedCardCheck->spriteName = isRedCardCheck ? "ui_menu_using" : "ui_menu_tile";
}

void UploadWindow::OnClickRevenue() {
    menu::Click();
    // The money display is refreshed only when something was paid out, while the totals are
    // redrawn in any case.
    if (Channel().Collect(nMenuType) > 0) ProgressionHooks::Get().UpdateUIMoney();
    SetTotals();
}

// One button works as a toggle: the first call opens the rename, the next one checks the text and
// closes it.
void UploadWindow::OnClickUpdateYoutubeTitle() {
    menu::Click();
    if (!editingTitle_) {
        editingTitle_ = true;
        ShowTitle();
        return;
    }
    std::string cleaned;
    // A bad character or an empty cleaned text is refused, and the rename stays open with title_
    // untouched so the player can correct it. Any other verdict goes through with the cleaned
    // text.
    if (NicknameRules::Check(title_, &cleaned) == NicknameRules::Verdict::BadCharacter || cleaned.empty()) {
        menu::Notice(LOCALIZINGWORD::MENT_NICKNAME_LIMIT);
        return;
    }
    title_ = cleaned;
    editingTitle_ = false;
    ShowTitle();
    menu::Notice(LOCALIZINGWORD::UPLOAD_TITLE_CHANGED);
}

void UploadWindow::TypeText(std::string_view text) {
    if (!editingTitle_) return;
    // The old title and the new text go in together, so the limit applies to the whole title and
    // not to each keystroke.
    title_ = NicknameRules::AppendWithinLimit(title_, text, kTitleUnits);
    ShowTitle();
}

void UploadWindow::Backspace() {
    if (!editingTitle_) return;
    title_ = NicknameRules::RemoveLast(title_);
    ShowTitle();
}

// During a rename the back key only closes the rename and returns true, leaving title_ as typed.
// With no rename open it returns false.
bool UploadWindow::OnBackKey() {
    if (!editingTitle_) return false;
    editingTitle_ = false;
    ShowTitle();
    return true;
}

void UploadWindow::Build(GameObject& root) {
    auto* w = root.AddComponent<UploadWindow>();
    // The frame comes first because the list grid and the totals used further down are parts of
    // it.
    w->frame = menu::BuildFrame(root, *w);
    w->frame.lblCaption->gameObject().SetActive(false);

    w->btnYoutube = parts::WordButton(root, "TabYoutube", "ui_tab_on", -230, 470, 420, 90, [w] { w->OnClickYoutube(); });
    w->btnTwitch = parts::WordButton(root, "TabTwitch", "ui_tab_on", 230, 470, 420, 90, [w] { w->OnClickTwitch(); });

    GameObject* channel = Child(root, "Channel", 0, 360);
    Sprite(*Child(*channel, "Tile", -400, 0), "ui_menu_tile", 110, 110, parts::kPanel);
    // The portrait named here is only a starting sprite; Start replaces it with the one for the
    // worn costume.
    w->sprProfile = Sprite(*Child(*channel, "Portrait", -400, 0), "ui_portrait_2", 100, 100, parts::kPanelIcon);
    w->lblNickName = parts::PlainLabel(*Child(*channel, "Nick", -330, 24), 38, true, menu::kInk, parts::kText, 400, 54);
    w->lblSubscriber =
        parts::FitLabel(*Child(*channel, "Subscribers", -330, -26), 28, true, menu::kSoftInk, parts::kText, 400, 44, Pivot::Left);
    GameObject* check = Child(*channel, "RedCardCheck", 120, 24);
    w->sprRedCardCheck = Sprite(*check, "ui_menu_tile", 50, 50, parts::kButton);
    menu::OnClick(*check, [w] { w->OnClickCheckRedCard(); });
    parts::FitLabel(*Child(*channel, "RedCardCaption", 160, 24), 26, true, menu::kInk, parts::kText, 320, 44, Pivot::Left)
        ->SetText(menu::Word(LOCALIZINGWORD::UPLOAD_USE_RED_CARD));
    w->lblRedCard =
        parts::FitLabel(*Child(*channel, "RedCard", 160, -22), 26, false, menu::kSoftInk, parts::kText, 150, 40, Pivot::Left);
    w->lblPollution =
        parts::FitLabel(*Child(*channel, "Pollution", 320, -22), 26, false, menu::kSoftInk, parts::kText, 150, 40, Pivot::Left);

    // The edit panel.
    GameObject* edit = Child(root, "Edit", 0, 165);
    w->objEditUpload = edit;
    Sprite(*edit, "ui_menu_row", 920, 240, parts::kPanel);
    w->lblEditWaiting = parts::FitLabel(*Child(*edit, "Waiting", -420, 82), 30, true, menu::kInk, parts::kText, 500, 44, Pivot::Left);
    GameObject* titleBand = Child(*edit, "Title", -150, 28);
    Sprite(*titleBand, "ui_menu_totals", 560, 60, parts::kPanelIcon);
    // The label starts at -260 and is 370 wide, so it ends at 110; the rename button, 130 wide
    // around 205, begins at 140.
    w->lblEditTitle = parts::PlainLabel(*Child(*titleBand, "Label", -260, 0), 30, true, menu::kInk, parts::kText, 370, 46);
    w->btnRename = parts::WordButton(*titleBand, "Rename", "ui_menu_use", 205, 0, 130, 52, [w] { w->OnClickUpdateYoutubeTitle(); });
    w->lblEditState = parts::FitLabel(*Child(*edit, "State", -420, -28), 30, true, menu::kInk, parts::kText, 220, 44, Pivot::Left);
    w->lblEditTime = parts::FitLabel(*Child(*edit, "Time", -190, -28), 30, true, menu::kSoftInk, parts::kText, 240, 44, Pivot::Left);
    GameObject* bar = Child(*edit, "Progress", -150, -78);
    Sprite(*bar, "ui_menu_bar_bg", 560, 24, parts::kPanelIcon)->SetColor({222, 212, 248, 255});
    platform::UISprite* fillSprite = Sprite(*Child(*bar, "Fill"), "ui_menu_bar_fill", 552, 18, parts::kText);
    fillSprite->type = platform::UISprite::Type::Filled;
    // The fill starts empty and is then driven by the progress bar component, which takes this
    // sprite as its foreground.
    fillSprite->fillAmount = 0;
    fillSprite->SetColor({255, 96, 128, 255});
    w->sprEditProgress = bar->AddComponent<platform::UIProgressBar>();
    w->sprEditProgress->foregroundWidget = fillSprite;
    w->btnEdit = parts::WordButton(*edit, "EditButton", "ui_menu_price", 310, 0, 240, 100, [w] { w->OnClickEdit(); });
    w->btnUpload = parts::WordButton(*edit, "UploadButton", "ui_menu_price", 310, 0, 240, 100, [w] { w->OnClickEditUpload(); });
    // Outsourcing: a jewel price button in the same place while the edit runs.
    w->outsource = parts::PriceTag(*edit, "Outsource", 310, 0, PriceButton::Currency::Jewel);
    menu::OnClick(w->outsource->gameObject(), [w] { w->OnClickEditOutsourcing(); });

    // Totals: uploads on the left, revenue with its collect button on the right.
    GameObject* totals = w->frame.lblTotalLeft->transform().parent() ? &w->frame.lblTotalLeft->transform().parent()->gameObject() : nullptr;
    if (totals) totals->transform().localPosition = {0, 8, 0};
    w->frame.lblTotalRight->transform().localPosition.x = 170;
    w->btnRevenue = parts::WordButton(root, "Revenue", "ui_menu_price", 330, 8, 220, 76, [w] { w->OnClickRevenue(); });

    // The list starts under the totals.
    if (auto* panel = w->panelScrollView->GetComponent<platform::UIPanel>()) {
        // The region is given as centre and size. If kListBottom were -600, the centre would lie
        // at -330 and the height would be 540.
        panel->baseClipRegion = {0, (kListTop + menu::kListBottom) / 2, menu::kListWidth, kListTop - menu::kListBottom};
    }
    w->frame.trsGrid->localPosition.y = kListTop;
    // The YouTube rows use the frame's own grid and the Twitch rows get a second one at the same
    // height, so SetMenu can swap them by switching one object each.
    w->objYoutubeGrid = &w->frame.trsGrid->gameObject();
    w->objTwitchGrid = Child(*w->panelScrollView, "TwitchGrid", 0, kListTop);
    menu::RowOptions none;
    none.currency = PriceButton::Currency::None;
    // Each pass adds one row to both lists, which keeps list index equal to slot index as SetRows
    // expects.
    for (int32_t i = 0; i < UploadChannel::kSlots; ++i) {
        menu::Row y = menu::BuildRow(*w->frame.trsGrid, i, none);
        y.objCost->SetActive(false);
        y.lblName->SetSupportEncoding(false);  // the player's own title
        // Thumbnail names count from 1, so slot 0 takes the sprite ending in 1.
        y.sprImage->SetSprite("ui_youtube_Thumbnail_" + std::to_string(i + 1));
        y.sprImage->SetSize(136, 76);
        w->YoutubeList.push_back(y);
        menu::Row t = menu::BuildRow(w->objTwitchGrid->transform(), i, none);
        t.objCost->SetActive(false);
        t.sprImage->SetSprite("ui_twitch_Thumbnail_" + std::to_string(i + 1));
        t.sprImage->SetSize(136, 76);
        w->TwitchList.push_back(t);
    }
}
