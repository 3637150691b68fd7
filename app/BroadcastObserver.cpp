/*
 * Turns the running game's screen into the BotView a scripted player decides from. Look is the
 * entry point: at intervals it has Glance walk the window's controls into seen_, copies that into
 * the caller's view when the view holds another glance, and then refreshes the facts that change
 * between glances, such as money, prices, snack counts and career state. A control is reported
 * through Pressable, which asks a shared hit snapshot whether a touch on its middle would really
 * reach it. Look must run first, since it checks the singletons and user data the helpers use and
 * drops the old snapshot.
 */
#include "app/BroadcastObserver.h"

#include <algorithm>

#include "audience/Donation.h"
#include "audience/SpeechBalloon.h"
#include "audience/TutorialRunner.h"
#include "broadcast/ScreenTouchWindow.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionBanner.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "progression/ShopWindow.h"
#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HitTest.h"
#include "platform/Transform.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/AbilityWindow.h"
#include "progression/CareerRules.h"
#include "progression/ItemListWindow.h"
#include "progression/LuckyBox.h"
#include "progression/ManagerStaff.h"
#include "progression/ManagerWindow.h"
#include "progression/MissionWindow.h"
#include "progression/OwnedItemList.h"
#include "progression/ShopCatalog.h"
#include "progression/ShopPurchase.h"
#include "progression/ShopWindow.h"
#include "progression/UploadChannel.h"
#include "progression/UploadWindow.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"
#include "shell/PopupManager.h"
#include "shell/SaveFailedWindow.h"

namespace {

// Hit tests see colliders of the UI layer only, so objects on other layers neither block a control
// nor count as one.
constexpr uint32_t kUiMask = platform::Layers::Mask(platform::Layers::UI);

// Numbers the glances of every observer, so that a view tells which one it was filled from.
uint64_t lastGlance = 0;

// Starts at the object itself and climbs through its parents to the first enabled collider,
// because the callers often hold a label or sprite that sits inside the button carrying it. A
// disabled collider is passed over and the climb goes on; null means nothing up to the root can be
// touched.
const platform::BoxCollider* OwnCollider(const platform::GameObject* o) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (auto* c = o->FirstCollider(); c && c->enabled()) return c;
    }
    return nullptr;
}

// Bonus viewers (of equipment, interior and the cafe manager) earn only through the videos:
// each upload pays UploadChannel::kRevenuePerView per viewer. With the videos kept edited one
// after another, as both bots do, that is this much money a second per viewer.
double BonusViewerWorth() {
    // Worked out once and kept, as the edit times are constants. Two videos of 100 and 300 seconds
    // would give 2 / 400 = 0.005 uploads a second, so each viewer would be worth 0.005 times the
    // revenue per view.
    static const double worth = [] {
        double seconds = 0;
        for (int32_t t : CInt_Array::UploadYoutubeTime) seconds += t;
        return UploadChannel::kRevenuePerView * static_cast<double>(CInt_Array::UploadYoutubeTime.size()) / seconds;
    }();
    return worth;
}

}  // namespace

// The snapshot is taken on first use in a frame and shared by the tests that follow, so many
// Pressable calls cost one walk over the colliders. The frame number alone cannot notice a change
// within the same frame; Look clears the snapshot for that.
const platform::HitSnapshot& BroadcastObserver::Screen::Hits() {
    const int64_t now = engine.time().frameCount;
    if (!hits.taken() || frame != now) {
        hits.Take(engine, kUiMask);
        frame = now;
    }
    return hits;
}

// Carries the four corners of the collider through its world transform into design units and
// returns the upright box around them. Taking minima and maxima keeps width and height positive
// when an axis is flipped or the control is mirrored; for a rotated control the box is larger than
// the control itself.
platform::Rect BroadcastObserver::ColliderRect(const platform::BoxCollider& c) {
    const platform::Affine2D m = c.transform().LocalToWorld();
    const float hx = c.size.x * 0.5f, hy = c.size.y * 0.5f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first corner seeds the limits. Starting the minima and maxima from zero instead would
    // stretch the box to the design origin.
    bool first = true;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            float wx = 0, wy = 0;
            m.Apply(c.center.x + sx * hx, c.center.y + sy * hy, wx, wy);
            const platform::DesignPoint p = platform::DesignFromWorld(wx, wy);
            if (first) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                first = false;
            } else {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Gives the touch rectangle of the collider an object belongs to, or none when the object is null
// or hidden, has no enabled collider, lies with its middle off the screen, or is covered there.
// Callers can therefore pass optional objects straight in and take an empty result as not
// pressable now.
std::optional<platform::Rect> BroadcastObserver::Pressable(const platform::GameObject* o) const {
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const platform::BoxCollider* c = OwnCollider(o);
    if (!c || !c->gameObject().activeInHierarchy()) return std::nullopt;
    const platform::Rect r = ColliderRect(*c);
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    // The right and bottom edges are exclusive: with a width of 1080, a middle at x = 1079.5 still
    // counts and one at 1080 does not.
    if (cx < 0 || cy < 0 || cx >= platform::kDesignWidth || cy >= platform::kDesignHeight)
        return std::nullopt;
    // Only when the middle of the control is what a touch there would reach.
    if (screen_->Hits().Test(cx, cy).collider != c) return std::nullopt;
    return r;
}

// Rebuilds seen_ from nothing, so a control that has gone since the last glance does not linger.
// The order matters: the tutorial part copies rectangles found earlier, and dismissButton is
// written by several popups, with later ones deciding whether to replace it.
void BroadcastObserver::Glance(const BroadcastWindow& w) {
    const platform::Transform::ReadOnlyScope still;  // looking moves nothing
    seen_ = BotView{};
    seen_.levelUpButton = w.labelLevelUp ? Pressable(&w.labelLevelUp->gameObject()) : std::nullopt;
    seen_.itemsMenuButton = Pressable(w.btnItems);
    // There is no separate flag for the fold-out: its button being hidden or absent is read as the
    // menu being out. The camera menu below is read the same way.
    seen_.itemsMenuOpen = !w.btnItems || !w.btnItems->activeInHierarchy();
    for (size_t k = 0; k < seen_.itemButtons.size(); ++k)
        if (k < w.spriteItems.size() && w.spriteItems[k])
            seen_.itemButtons[k] = Pressable(&w.spriteItems[k]->gameObject());
    // Set before the mission window is looked at, which only offers its own close button when no
    // dismiss control has been found yet.
    if (LuckyBox* box = LuckyBox::Instance) seen_.dismissButton = Pressable(box->btnOk);
    if (Donation* d = Donation::Instance) {
        const platform::Transform& t = d->transform();
        if (const platform::Transform* b = t.Find("BaseReward")) seen_.donationBaseButton = Pressable(&b->gameObject());
        if (const platform::Transform* a = t.Find("AdReward")) seen_.donationAdButton = Pressable(&a->gameObject());
    }
    GlanceMenus(w);
    GlanceStore();
    seen_.cameraMenuButton = Pressable(w.btnCameras);
    seen_.cameraMenuOpen = !w.btnCameras || !w.btnCameras->activeInHierarchy();
    for (const platform::UISprite* c : w.spriteCameras)
        if (c)
            if (auto r = Pressable(&c->gameObject())) seen_.cameraButtons.push_back(*r);
    if (w.labelLocalization.size() > 4 && w.labelLocalization[4])
        seen_.shopButton = Pressable(&w.labelLocalization[4]->gameObject());
    if (const PopupManager* p = PopupManager::Instance(); p && p->nPopupType == POPUP::Shop)
        if (auto* shop = dynamic_cast<const ShopWindow*>(p->uwPopup)) {
            seen_.shopOpen = true;
            seen_.shopCloseButton = Pressable(shop->frame.btnClose);
        }
    // The label's parent is passed rather than the label, and the parent check guards the
    // dereference. The collider search then starts at that parent, as it does for the upload
    // button.
    if (w.labelLocalization.size() > 7 && w.labelLocalization[7] && w.labelLocalization[7]->transform().parent())
        seen_.career.profileButton = Pressable(&w.labelLocalization[7]->transform().parent()->gameObject());
    if (w.labelUpload && w.labelUpload->transform().parent())
        seen_.career.uploadButton = Pressable(&w.labelUpload->transform().parent()->gameObject());
    // A completed main mission: the banner opens the mission window, whose button claims it;
    // the window is closed again once that is done.
    const MainMissionBanner* banner = w.mainMissionBanner;
    const bool complete = banner && banner->IsCompleteLook();
    const PopupManager* popups = PopupManager::Instance();
    // Null unless the popup on show is the mission window, so the branches below tell apart an
    // open window, where its own buttons are used, and a closed one, where the banner is the thing
    // to press.
    auto* missions = popups && popups->nPopupType == POPUP::Mission ? dynamic_cast<MissionWindow*>(popups->uwPopup)
                                                                     : nullptr;
    if (missions) {
        // With the window open, a complete mission gives the claim button, and an incomplete one
        // gives the close button. After a claim the banner no longer looks complete, so the next
        // glance leads the player out of the window.
        if (complete && missions->btnProcess) {
            seen_.missionClaimButton = Pressable(missions->btnProcess);
        } else if (!seen_.dismissButton && missions->frame.btnClose) {
            seen_.dismissButton = Pressable(missions->frame.btnClose);
        }
    } else if (complete && banner->trsPlate) {
        seen_.missionClaimButton = Pressable(&banner->trsPlate->gameObject());
    }
    // Runs after the level-up and menu buttons are filled in, because the marked control's
    // rectangle is copied from them.
    GlanceTutorial(w);
    // The notice that the save cannot be written sits above everything; a player reads it and presses OK.
    if (SaveFailedWindow* notice = SaveFailedWindow::Instance()) seen_.dismissButton = Pressable(notice->btnOk);
}

// Tells what a prompt asks by comparing its text with the localized tutorial sentences. Text that
// matches none of them, empty text, or a missing manager gives None.
BotView::Tutorial::Ask BroadcastObserver::AskOf(const std::string& text) {
    using Ask = BotView::Tutorial::Ask;
    using W = LOCALIZINGWORD;
    const GameManager* gm = GameManager::Instance();
    const LanguageMGR* words = LanguageMGR::Instance();
    if (!gm || !words || text.empty()) return Ask::None;
    const int language = ToInt(gm->gameData.nLanguage);
    // The sentences are looked up again only when the language differs from the one they were
    // collected in, so the usual call is just a few string comparisons.
    if (language != askLanguage_) {
        static constexpr std::pair<W, Ask> kPrompts[] = {
            {W::TUTORIAL_MENT_2, Ask::Tap},        {W::TUTORIAL_MENT_3, Ask::Tap},
            {W::TUTORIAL_MENT_4, Ask::Tap},        {W::TUTORIAL_MENT_15, Ask::Tap},
            {W::TUTORIAL_MENT_6, Ask::TapFast},    {W::TUTORIAL_MENT_8, Ask::TapFast},
            {W::TUTORIAL_MENT_9, Ask::TapFast},    {W::TUTORIAL_MENT_10, Ask::TapFast},
            {W::TUTORIAL_MENT_11, Ask::FillGauge}, {W::TUTORIAL_MENT_12, Ask::FillGauge},
            {W::TUTORIAL_MENT_13, Ask::FillGauge}, {W::TUTORIAL_MENT_14, Ask::FillGauge},
            {W::TUTORIAL_MENT_24, Ask::Buy},       {W::TUTORIAL_MENT_25, Ask::Buy},
            {W::TUTORIAL_MENT_30, Ask::Buy},       {W::TUTORIAL_MENT_31, Ask::Buy},
        };
        askWords_.clear();
        // Empty translations are left out, since an empty sentence would match the end of every
        // text and decide the answer wrongly.
        for (const auto& [word, ask] : kPrompts)
            if (std::string t = words->Get_LocalizingWord(word); !t.empty()) askWords_.emplace_back(std::move(t), ask);
        askLanguage_ = language;
    }
    // The labels may carry colour markup in front of the words.
    for (const auto& [word, ask] : askWords_)
        if (text.size() >= word.size() && text.compare(text.size() - word.size(), word.size(), word) == 0) return ask;
    return Ask::None;
}

// Fills in the guide's state for this glance. When the guide is not running it returns at once,
// and the defaults from the fresh seen_ stand: no ask, no hint, no marked control.
void BroadcastObserver::GlanceTutorial(const BroadcastWindow& w) {
    BotView::Tutorial& t = seen_.tutorial;
    const TutorialRunner* runner = TutorialRunner::Instance;
    t.on = runner && runner->Steps().Running();
    if (!t.on) return;
    t.tapHint = ScreenTouchWindow::Instance && ScreenTouchWindow::Instance->gameObject().activeInHierarchy();
    // The notice is read first; the streamer's balloon is consulted only when the notice gave no
    // ask, so a prompt in the notice takes precedence over one in the balloon.
    if (const MessageWindow* m = MessageWindow::Instance(); m && m->labelShortMsg && m->gameObject().activeInHierarchy())
        t.ask = AskOf(m->labelShortMsg->text());
    if (const SpeechBalloon* b = SpeechBalloon::Instance;
        t.ask == BotView::Tutorial::Ask::None && b && b->IsShowing() && !b->labelMent.empty() && b->labelMent[0])
        t.ask = AskOf(b->labelMent[0]->text());
    // The pulsing frame sits beside the control it marks, at the control's own place.
    const struct {
        const platform::UILabel* label;
        int menu;
    } marks[] = {{w.labelLevelUp, -1},
                 {w.labelEquipment, BotView::Shopping::kEquipment},
                 {w.labelPet, BotView::Shopping::kPet}};
    // Looks for the frame among the siblings of each candidate control, and takes the first
    // candidate whose position it shares.
    for (const auto& m : marks) {
        const platform::Transform* control = m.label ? m.label->transform().parent() : nullptr;
        const platform::Transform* frame =
            control && control->parent() ? control->parent()->Find("TutorialUIAlphaEffect") : nullptr;
        if (!frame || !frame->gameObject().activeInHierarchy()) continue;
        // The exact comparison tells which control is meant, since candidates under one parent
        // find the same frame object. Both positions are local, which is comparable because the
        // two are children of the same parent.
        if (frame->localPosition.x != control->localPosition.x || frame->localPosition.y != control->localPosition.y)
            continue;
        // The rectangle may be empty when something covers the control, while highlightedMenu
        // still names it. Code using the mark has to check the rectangle before pressing.
        t.highlighted = m.menu < 0 ? seen_.levelUpButton : seen_.shopping.menuButtons[static_cast<size_t>(m.menu)];
        t.highlightedMenu = m.menu;
        break;
    }
}

void BroadcastObserver::GlanceMenus(const BroadcastWindow& w) {
    using Shop = BotView::Shopping;
    // The order must follow the Shopping::Menu values, because the position in this array becomes
    // the index in menuButtons.
    const platform::UILabel* buttons[Shop::kMenus] = {
        w.labelEquipment, w.labelInterior, w.labelPet,
        w.labelLocalization.size() > 13 ? w.labelLocalization[13] : nullptr};
    for (size_t i = 0; i < seen_.shopping.menuButtons.size(); ++i)
        if (buttons[i]) seen_.shopping.menuButtons[i] = Pressable(&buttons[i]->gameObject());
    const PopupManager* popups = PopupManager::Instance();
    // With no popup up, openMenu keeps its default of -1 and the price and close buttons stay
    // empty.
    if (!popups || !popups->uwPopup) return;
    // Stores the row number with each rectangle because rows without a reachable price are
    // skipped: if only rows 2 and 5 can be pressed, the list holds two entries numbered 2 and 5.
    auto rows = [&](const std::vector<menu::Row>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].objCost->activeInHierarchy())
                if (auto r = Pressable(list[i].objCost)) seen_.shopping.priceButtons.emplace_back(static_cast<int32_t>(i), *r);
    };
    if (auto* items = dynamic_cast<const ItemListWindow*>(popups->uwPopup)) {
        seen_.shopping.openMenu = items->kind() == ItemListKind::Equipment  ? Shop::kEquipment
                             : items->kind() == ItemListKind::Interior ? Shop::kInterior
                                                                       : Shop::kPet;
        rows(items->ItemList);
        seen_.shopping.closeButton = Pressable(items->frame.btnClose);
    } else if (auto* staff = dynamic_cast<const ManagerWindow*>(popups->uwPopup)) {
        seen_.shopping.openMenu = Shop::kManager;
        rows(staff->ItemList);
        seen_.shopping.closeButton = Pressable(staff->frame.btnClose);
    } else if (popups->nPopupType != POPUP::NONE) {
        // Another team's menu on show: the bot only needs a way out.
        seen_.shopping.openMenu = -2;
    }
}

// Reads the shop window when it is the popup on show, and otherwise leaves the store part closed
// with page -1. Prices and the affordable costume come from StoreOffers on each look instead, as
// they depend on the user data and not on the window.
void BroadcastObserver::GlanceStore() {
    using Store = BotView::Store;
    const PopupManager* popups = PopupManager::Instance();
    auto* shop = popups ? dynamic_cast<const ShopWindow*>(popups->uwPopup) : nullptr;
    if (!shop) return;
    Store& st = seen_.store;
    st.open = true;
    // The window's own menu type is used directly as the page number and as the index into its
    // lists, so its values have to agree with BotView::Store::Page.
    st.page = ToInt(shop->nMenuType);
    for (size_t p = 0; p < Store::kPages; ++p) st.pageButtons[p] = Pressable(shop->btnMenu[p].root);
    const std::vector<menu::Row>& rows = shop->ItemList[static_cast<size_t>(st.page)];
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].objCost && rows[i].objCost->activeInHierarchy())
            if (auto r = Pressable(rows[i].objCost)) st.priceButtons.emplace_back(static_cast<int32_t>(i), *r);
    st.closeButton = Pressable(shop->frame.btnClose);
}

// Fills in what the player could buy in the shop. The price lists are built once and live as long
// as the program, which the spans handed to the view depend on: they point into these vectors.
void BroadcastObserver::StoreOffers(const UserData& user, BotView::Store& store) {
    // The jewel prices are the catalogue's, fixed.
    static const auto prices = [](SHOP_MENU page) {
        std::vector<int32_t> p;
        for (int32_t i = 0; i < ShopCatalog::RowCount(page); ++i) p.push_back(ShopCatalog::Price(page, i));
        return p;
    };
    static const std::vector<int32_t> gold = prices(SHOP_MENU::GOLD), items = prices(SHOP_MENU::ITEM),
                                      costumes = prices(SHOP_MENU::COSTUME);
    static const int32_t cheapestCostume =
        costumes.empty() ? 0 : *std::min_element(costumes.begin(), costumes.end());
    store.jewels = user.jewel;
    store.costume = -1;
    // A row the career points cannot pay is never buyable: the price is checked first, so the
    // reward queue and the wardrobe are looked through only for rows within reach.
    if (!costumes.empty() && user.CareerPoint() >= cheapestCostume)
        for (size_t i = 0; i < costumes.size(); ++i)
            if (user.CareerPoint() >= costumes[i] &&
                ShopPurchase::CanBuy(user, SHOP_MENU::COSTUME, static_cast<int32_t>(i)) == ShopResult::Ok)
                store.costume = static_cast<int32_t>(i);
    store.goldPrices = gold;
    store.itemPrices = items;
}

// Works out what each menu sells next and what it would earn. The offers are kept between calls
// and rebuilt only when an input to their prices or gains changes; affordability is checked
// separately, as money changes far more often. A new input to the formulas must also go into
// OfferInputs, or stale offers would be shown.
void BroadcastObserver::Offers(BotView& view) {
    using Shop = BotView::Shopping;
    GameManager* gm = GameManager::Instance();
    const UserData& u = *gm->userData;
    constexpr int32_t kCafe = 5;  // of the staff only the cafe manager acts on the game (viewers)
    const ManagerStaff staff(*gm);
    OfferInputs in;
    in.gm = gm;
    in.level = u.Broadcastlevel();
    in.viewers = u.Viewers();
    in.touchTimes = gm->GetTotalMultipleTouchGold();
    in.secondTimes = gm->GetTotalMultipleSecondGold();
    in.touchGold = gm->GetTotalTouchGold();
    in.cafeLevel = staff.Level(kCafe);
    in.cafeAbility = staff.Ability(kCafe);
    in.equipment = u.Equipment;
    in.interior = u.Interior;
    in.pets = u.Pet;
    // The manager pointer is among the inputs, so a different game manager also causes a rebuild.
    const bool repriced = !offersMade_ || !(in == offerInputs_);
    if (repriced) {
        offers_.clear();
        offerCosts_.clear();
        levelOffer_.reset();
        const double touchBase = DataTable::Get_TouchGoldBylevel(in.level);
        // Raised to at least 1, like the second multiplier and the viewers, so that a zero does
        // not make every gain vanish and leave the offers impossible to compare.
        const int32_t touchTimes = std::max(1, in.touchTimes);
        const int32_t secondTimes = std::max(1, in.secondTimes);
        const double viewers = std::max(1, in.viewers);
        const struct {
            ItemListKind kind;
            int menu;
        } lists[] = {{ItemListKind::Equipment, Shop::kEquipment},
                     {ItemListKind::Interior, Shop::kInterior},
                     {ItemListKind::Pet, Shop::kPet}};
        for (const auto& l : lists) {
            const OwnedItemList list(*gm, l.kind);
            const int32_t next = list.NextBuyable();
            // An index at or past the end means this list has nothing left to sell, so it adds no
            // offer.
            if (next >= list.Count()) continue;
            Shop::Offer o;
            o.menu = l.menu;
            o.index = next;
            const Decimal cost = list.Cost(next);
            o.price = cost.ToDouble();
            const double gold = list.Gold(next);
            // Equipment earns per tap, pets per second, and interior both. The price stays a
            // Decimal in offerCosts_ for the affordability check, while the double in the offer is
            // for weighing returns.
            if (l.kind != ItemListKind::Pet) o.perTap = gold * touchBase * touchTimes;
            if (l.kind != ItemListKind::Equipment) o.perSecond = gold * viewers * secondTimes;
            o.viewers = list.Viewer(next);
            // A pet's viewers are a faster viewer gauge, not bonus viewers.
            if (l.kind != ItemListKind::Pet) o.perSecond += o.viewers * BonusViewerWorth();
            offers_.push_back(o);
            offerCosts_.push_back(cost);
        }
        if (!staff.Maxed(kCafe)) {
            Shop::Offer o;
            o.menu = Shop::kManager;
            o.index = kCafe;
            const Decimal price = staff.Price(kCafe);
            o.price = price.ToDouble();
            // The gain is the step from the present ability to the table entry at the current
            // level's index, so with 10 now and 15 in that entry the offer adds 5 viewers.
            o.viewers = CInt_Array::ManagerAbility[kCafe][static_cast<size_t>(in.cafeLevel)] - in.cafeAbility;
            o.perSecond = o.viewers * BonusViewerWorth();
            offers_.push_back(o);
            offerCosts_.push_back(price);
        }
        // At level 3000 there is no next level to price, so levelOffer_ stays empty. Look applies
        // the same limit to canAffordLevel, and the two have to change together.
        if (in.level < 3000) {
            Shop::Offer o;
            o.price = gm->dataTable.Get_BroadcastLevelNeedMoneyByLevel(in.level).ToDouble();
            // Only the rise in base tap money counts, scaled by the tap bonus and multiplier. A
            // rise from 100 to 110 with a bonus of 0.5 and a multiplier of 2 gives 10 * 1.5 * 2 =
            // 30 more per tap.
            o.perTap = (DataTable::Get_TouchGoldBylevel(in.level + 1) - touchBase) * (1 + in.touchGold) * touchTimes;
            levelOffer_ = o;
        }
        offerInputs_ = in;
        offersMade_ = true;
    }
    const Decimal& money = u.Money();
    // Compares the raw parts of the amount instead of its value. Equal amounts with different
    // scales count as a change, which costs one needless recheck and alters nothing else.
    const MoneyKey moneyKey{money.Lo(), money.Mid(), money.Hi(), money.Scale(), money.IsNegative()};
    if (repriced || !(moneyKey == offerMoney_)) {
        // Relies on offers_ and offerCosts_ being filled in step, one cost for each offer at the
        // same index.
        for (size_t i = 0; i < offers_.size(); ++i) offers_[i].affordable = money >= offerCosts_[i];
        if (levelOffer_) levelOffer_->affordable = money.ToDouble() >= levelOffer_->price;
        offerMoney_ = moneyKey;
    }
    view.shopping.offers = offers_;
    view.shopping.level = levelOffer_;
}

// Brings the view up to date and returns true, or returns false with the view untouched when there
// is no broadcast window, no user data or the game is not in play. The caller should hand back the
// same view each time, since its glance number saves copying the controls again.
bool BroadcastObserver::Look(float dt, BotView& view) {
    BroadcastWindow* w = BroadcastWindow::Instance;
    GameManager* gm = GameManager::Instance();
    if (!w || !gm || !gm->userData || gm->gameData.nGameState != GAME_STATE::PLAY) return false;
    const UserData& user = *gm->userData;

    // The screen may have changed since the last look, even without a frame in between.
    screen_->hits.Clear();
    sinceGlance_ -= dt;
    // A different window forces a glance at once, as the rectangles in seen_ belong to the
    // previous one. Otherwise they may be up to kGlanceSeconds old.
    if (window_ != w || sinceGlance_ <= 0) {
        Glance(*w);
        window_ = w;
        sinceGlance_ = kGlanceSeconds;
        // Numbered after Glance, which resets seen_ and its number with it. Counting up before use
        // keeps 0 for views that have not been filled, and one counter for all observers keeps a
        // view filled by another observer from passing as current.
        seen_.glance = ++lastGlance;
    }

    // The numbers differ when a new glance was made or the view is new or came from another
    // observer; in those cases everything is copied.
    if (view.glance != seen_.glance) {
        // The glanced controls, with the view's own question kept when it already asks this screen.
        std::function<bool(float, float)> asks = std::move(view.onInterface);
        // Overwrites onInterface too, which is why the old question was moved out beforehand. It
        // is put back only when it is a TouchQuery for this same screen; otherwise a new one is
        // made.
        view = seen_;
        view.playArea = {0, 0, platform::kDesignWidth, platform::kDesignHeight};
        if (const TouchQuery* q = asks.target<TouchQuery>(); q && q->screen == screen_)
            view.onInterface = std::move(asks);
        else
            view.onInterface = TouchQuery{screen_};
    } else {
        // The view already holds this glance: only what is read every frame is filled in again,
        // and the career part, which that reading starts from the glanced buttons.
        view.career = seen_.career;
    }
    view.dt = dt;

    const int32_t level = user.Broadcastlevel();
    view.canAffordLevel =
        level < 3000 && user.Money() >= gm->dataTable.Get_BroadcastLevelNeedMoneyByLevel(level);
    view.mainMission = ToInt(user.MainMission);
    view.mainMissionItem = user.MainMissionMax;
    // Runs on each look because copying seen_ into the view empties its offers, and because money
    // may have changed since the last one.
    Offers(view);
    view.store.shopButton = view.shopButton;
    StoreOffers(user, view.store);
    LookAtCareer(*gm, view.career);
    for (size_t k = 0; k < static_cast<size_t>(BotView::kItemSlots); ++k) {
        view.itemCounts[k] = user.ShopItems[k];
        view.itemRunning[k] = k < w->rules.itemsActiveTime.size() && w->rules.itemsActiveTime[k] > 0;
    }
    return true;
}

// Reads the career menus afresh on each look. Depending on the popup it offers the profile
// window's buttons, the upload window's buttons, or the two entry buttons with a check for work on
// the channel. It expects c to hold the glanced career part, not an earlier result.
void BroadcastObserver::LookAtCareer(const GameManager& gm, BotView::Career& c) const {
    const UserData& user = *gm.userData;
    // The glanced profile and upload buttons count only while no popup is up.
    const std::optional<platform::Rect> profile = c.profileButton, upload = c.uploadButton;
    c.profileButton.reset();
    c.uploadButton.reset();
    c.renewalAllowed = CareerRules::IsRenewalAllowed(user);
    const int32_t best = CareerRules::BestOwnedCostume(user, gm.dataTable);
    c.wearingBest = ToInt(user.costume) == best;
    const PopupManager* popups = PopupManager::Instance();
    UI_Window* open = popups ? popups->uwPopup : nullptr;
    if (auto* a = dynamic_cast<AbilityWindow*>(open)) {
        c.profileOpen = true;
        // During the renewal itself no button is given, not even the close button, so the player
        // waits for it to finish.
        if (a->IsRenewing()) return;
        c.closeButton = Pressable(a->frame.btnClose);
        // While the confirmation is up only it and the close button are offered; the buttons
        // behind it are left out.
        if (a->objConfirm && a->objConfirm->activeSelf()) {
            c.confirmButton = Pressable(a->btnConfirmOk.root);
            return;
        }
        if (a->nMenuType == ABILITY_MENU::PROFILE) {
            c.renewalButton = Pressable(a->btnRenewal.root);
            c.changeCostumeButton = Pressable(a->btnChangeCostume.root);
        } else if (static_cast<size_t>(best - 1) < a->CostumeList.size()) {
            c.wearBestButton = Pressable(a->CostumeList[static_cast<size_t>(best - 1)].objNotUsed);
        }
        return;
    }
    if (auto* u = dynamic_cast<UploadWindow*>(open)) {
        c.uploadOpen = true;
        c.closeButton = Pressable(u->frame.btnClose);
        // On the other pages of the upload window only the close button is given.
        if (u->nMenuType != UPLOAD::YOUTUBE) return;
        c.editButton = Pressable(u->btnEdit.root);
        c.uploadVideoButton = Pressable(u->btnUpload.root);
        bool unpaid = false, waiting = false;
        for (const UploadYoutubeData& d : user.UploadYoutube) {
            unpaid = unpaid || d.nRewardHits > 0;
            waiting = waiting || d.nState == ToInt(UPLOAD_STATE::STANDBY);
        }
        // The collect button is offered only with views still unpaid, so the player does not press
        // it for nothing.
        if (unpaid) c.revenueButton = Pressable(u->btnRevenue.root);
        // An edit button with nothing waiting does nothing.
        if (!waiting) c.editButton.reset();
        return;
    }
    // Any other popup ends the look here, leaving both entry buttons cleared and videoWork false.
    if (open) return;
    c.profileButton = profile;
    c.uploadButton = upload;
    // Something to do on the channel: a recording waiting, a finished edit, or unpaid views.
    for (const UploadYoutubeData& d : user.UploadYoutube) {
        if (d.nState == ToInt(UPLOAD_STATE::STANDBY) || d.nRewardHits > 0) c.videoWork = true;
        if (d.nState == ToInt(UPLOAD_STATE::EDITING) || d.nState == ToInt(UPLOAD_STATE::EDIT_COMPLETE)) {
            const auto start = DateTime::FromText(d.strRegistrationDate);
            const DateTime now = gm.Now().LocalNow();
            // An edit counts as finished once its length has passed since the registered time: one
            // of 600 seconds begun at 12:00:00 counts from 12:10:00. A date that cannot be read
            // also counts as work, so the player opens the menu instead of ignoring the video for
            // good.
            if (!start || now.ticks - start->ticks >= int64_t{d.nTime} * DateTime::kTicksPerSecond) c.videoWork = true;
        }
    }
}
