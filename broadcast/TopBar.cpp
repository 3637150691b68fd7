/*
 * Writes the broadcast screen's money, jewel and viewer counters and keeps three menu dots in step
 * with the player's balance. A money update looks up each menu's cheapest unowned price, through a
 * cache kept in the window, and compares it with the current money. Other calls recolour the
 * counter backgrounds and hang the bar under another parent. No state is held here; it lives in
 * the window and the user data.
 */
#include "broadcast/TopBar.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

#include "broadcast/BroadcastWindow.h"
#include "broadcast/LevelUpPlate.h"
#include "broadcast/MenuAlarms.h"
#include "core/TextFormat.h"
#include "broadcast/TweenPlay.h"
#include "core/Constants.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "shell/PopupManager.h"

namespace {

using platform::Color;

UserData& User() { return *GameManager::Instance()->userData; }

// The price of the cheapest item not owned; none when everything is owned (nothing to afford).
// Found again only when the owned counts or the price table changed since the last look.
std::optional<Decimal> Cheapest(BroadcastWindow::CheapestOffer& c, std::span<const int32_t> owned,
                                std::span<const Decimal> cost) {
    const size_t n = std::min(owned.size(), cost.size());
    // The price table is recognised by address and length only, while the owned counts are
    // compared by value with the stored copy. Prices must therefore stay fixed once their table is
    // in use.
    if (c.known && c.costs == cost.data() && c.costCount == n && std::ranges::equal(c.owned, owned.first(n)))
        return c.price;
    c.price.reset();
    // Prices need not be sorted: owned {1, 0, 0} with costs {50, 300, 200} gives 200. A count
    // above zero takes the item out, and if none is left the price stays empty.
    for (size_t i = 0; i < n; ++i)
        if (owned[i] == 0 && (!c.price || cost[i] < *c.price)) c.price = cost[i];
    c.owned.assign(owned.begin(), owned.begin() + static_cast<std::ptrdiff_t>(n));
    c.costs = cost.data();
    c.costCount = n;
    c.known = true;
    return c.price;
}

}  // namespace

void TopBar::UpdateMoney(BroadcastWindow& w) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const UserData& user = *gm->userData;
    LevelUpPlate::UpdateAffordable(w);
    if (w.labelMoney)
        w.labelMoney->SetText(
            TextFormat::Format(CString_Format::Money, {Global::Get_NumberString(user.Money(), true, false)}));
    // Each shopping menu's dot is lit while something in it is not owned and affordable.
    struct Menu {
        // May be null; the menu's dot is then still updated.
        platform::UILabel* label;
        LOCALIZINGWORD word;
        MenuAlarms::Dot dot;
        std::span<const int32_t> owned;
        std::span<const Decimal> cost;
    };
    const DataTable& t = gm->dataTable;
    const Menu menus[] = {
        {w.labelEquipment, LOCALIZINGWORD::UI_EQUIPMENT, MenuAlarms::Equipment, user.Equipment, t.EquipmentBuyCost},
        {w.labelPet, LOCALIZINGWORD::UI_PET, MenuAlarms::Pet, user.Pet, t.PetBuyCost},
        {w.labelInterior, LOCALIZINGWORD::UI_INTERIOR, MenuAlarms::Interior, user.Interior, t.InteriorBuyCost},
    };
    for (size_t k = 0; k < std::size(menus); ++k) {
        const Menu& m = menus[k];
        if (m.label) m.label->SetText(w.Word(m.word));
        // The cache slot goes by position, so the window needs one slot for each row of menus, and
        // the rows must keep their order.
        const std::optional<Decimal> cheapest = Cheapest(w.cheapestOffers[k], m.owned, m.cost);
        const bool affordable = cheapest && *cheapest <= user.Money();
        // A lit dot is put out first and lit again only if the offer is still affordable, so
        // spending money clears it.
        if (MenuAlarms::IsLit(w.spriteAlram, m.dot)) MenuAlarms::Set(w.spriteAlram, m.dot, false);
        if (affordable) MenuAlarms::Set(w.spriteAlram, m.dot, true);
    }
}

void TopBar::UpdateJewel(BroadcastWindow& w) {
    if (w.labelJewel && GameManager::Instance()) w.labelJewel->SetText(std::to_string(User().Jewel()));
}

void TopBar::UpdateViewer(BroadcastWindow& w) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    UserData& user = *gm->userData;
    // Added in 64 bits, so two large 32-bit counts cannot overflow the sum.
    const int64_t n = int64_t{user.Viewers()} + gm->GetTotalView();
    if (w.labelViewer)
        w.labelViewer->SetText(TextFormat::Format(w.Word(LOCALIZINGWORD::UI_PEOPLE),
                                                {Global::Get_NumberString(Decimal(n), false, false)}));
    // The mission takes a 32-bit total, so 3,000,000,000 is reported as 2,147,483,647. It is told
    // even when there is no label.
    user.OnProgressMissionForAbsolute(MISSION::CollectViewer,
                                      static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)));
}

void TopBar::Tint(BroadcastWindow& w, bool _isPopUp) {
    const Color c = _isPopUp ? Color{0, 27, 31, 255} : Color{0, 0, 0, 128};
    for (platform::UISprite* bg : {w.spriteMoneyBG, w.spriteJewelBG, w.spriteViewerBG})
        if (bg) bg->SetColor(c);
}

void TopBar::MoveUnder(BroadcastWindow& w, platform::Transform* _parent) {
    if (!w.objTopRightAnchor) return;
    // A null parent means the default panel.
    if (_parent == nullptr) _parent = w.objPanelDefault;
    if (_parent == w.objPanelDefault) {
        if (w.objOption) w.objOption->SetActive(true);
        if (w.objViewerGroup) w.objViewerGroup->SetActive(true);
        if (w.objCareerGroup) w.objCareerGroup->SetActive(false);
    } else {
        if (w.objOption) w.objOption->SetActive(false);
        const PopupManager* popups = PopupManager::Instance();
        // Only the shop swaps the viewer group for the career group; under another popup both stay
        // as they were.
        if (popups && popups->nPopupType == POPUP::Shop) {
            if (w.objCareerGroup) w.objCareerGroup->SetActive(true);
            if (w.objViewerGroup) w.objViewerGroup->SetActive(false);
        }
    }
    w.objTopRightAnchor->SetParent(_parent, false);
    // Switched off and on after the new parent is set, so the bar is enabled afresh beneath it. It
    // ends up active even if it was hidden before.
    w.objTopRightAnchor->gameObject().SetActive(false);
    w.objTopRightAnchor->gameObject().SetActive(true);
}

void TopBar::Bounce(platform::TweenScale* tween) {
    if (tween && !tween->isPlaying()) PlayOnce(tween, 0.2f);
}
