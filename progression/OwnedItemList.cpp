/*
 * Presents equipment, interiors and pets as one kind of list, with kind_ choosing the user's state
 * array, the data table columns and the hooks to call. Items are unlocked in order, and using one
 * puts the others out of use. Buy checks, takes the money, marks the item owned and passes it to
 * Use, which saves the states and updates the room; Recompute then refreshes the income figures.
 * The object holds no item data itself, so each query reads the game manager's current state.
 */
#include "progression/OwnedItemList.h"

#include "core/GameManager.h"
#include "progression/ProgressionHooks.h"

namespace {

// Pads to at least two digits: 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int32_t n) {
    // Appending (not "literal" + string) keeps GCC 12's -Wrestrict false positive at -O3 away.
    std::string out = n < 10 ? "0" : "";
    out += std::to_string(n);
    return out;
}

}  // namespace

OwnedItemList::OwnedItemList(GameManager& gm, ItemListKind kind) : gm_(&gm), kind_(kind) {}

// END doubles as the number of items, so valid indexes run from 0 to Count() - 1.
int32_t OwnedItemList::Count() const {
    switch (kind_) {
        case ItemListKind::Equipment: return ToInt(EQUIPMENT::END);
        case ItemListKind::Interior: return ToInt(INTERIOR::END);
        case ItemListKind::Pet: return ToInt(PET::END);
    }
    return 0;
}

// Points straight into the user's array without a bounds check, so callers must test the index
// first and should not hold the pointer beyond the life of the user data.
int32_t* OwnedItemList::States() const {
    UserData& u = *gm_->userData;
    switch (kind_) {
        case ItemListKind::Equipment: return u.Equipment.data();
        case ItemListKind::Interior: return u.Interior.data();
        case ItemListKind::Pet: return u.Pet.data();
    }
    return nullptr;
}

ITEM_STATE OwnedItemList::State(int32_t index) const {
    // An index outside the list reads as BUYABLE, which keeps it away from the array.
    if (index < 0 || index >= Count()) return ITEM_STATE::BUYABLE;
    const int32_t s = States()[index];
    // A damaged save's unknown value counts as owned but not in use.
    if (s == ToInt(ITEM_STATE::BUYABLE)) return ITEM_STATE::BUYABLE;
    return s == ToInt(ITEM_STATE::USING) ? ITEM_STATE::USING : ITEM_STATE::NOT_USED;
}

// An item is locked while neither it nor the one before it is owned. With 0 and 1 owned, item 2 is
// open and item 3 locked; item 0 is never locked.
bool OwnedItemList::Locked(int32_t index) const {
    return index > 0 && !Owned(index) && !Owned(index - 1);
}

int32_t OwnedItemList::OwnedCount() const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) n += Owned(i) ? 1 : 0;
    return n;
}

// Count(), one past the last index, means that nothing is in use, so test the result before using
// it as an index.
int32_t OwnedItemList::Using() const {
    for (int32_t i = 0; i < Count(); ++i)
        if (State(i) == ITEM_STATE::USING) return i;
    return Count();
}

// Also finds a gap: with 0 and 2 owned the answer is 1. Count() means that nothing is left to buy.
int32_t OwnedItemList::NextBuyable() const {
    for (int32_t i = 0; i < Count(); ++i)
        if (!Owned(i) && !Locked(i)) return i;
    return Count();
}

Decimal OwnedItemList::Cost(int32_t index) const {
    // Zero here means no such item, not a free one; Buy rejects the index before it asks for the
    // cost.
    if (index < 0 || index >= Count()) return Decimal(0);
    const DataTable& t = gm_->dataTable;
    const auto k = static_cast<size_t>(index);
    switch (kind_) {
        case ItemListKind::Equipment: return t.EquipmentBuyCost[k];
        case ItemListKind::Interior: return t.InteriorBuyCost[k];
        case ItemListKind::Pet: return t.PetBuyCost[k];
    }
    return Decimal(0);
}

int32_t OwnedItemList::Viewer(int32_t index) const {
    if (index < 0 || index >= Count()) return 0;
    const DataTable& t = gm_->dataTable;
    const auto k = static_cast<size_t>(index);
    switch (kind_) {
        case ItemListKind::Equipment: return t.EquipmentViewer[k];
        case ItemListKind::Interior: return t.InteriorViewer[k];
        case ItemListKind::Pet: return t.PetViewer[k];
    }
    return 0;
}

int32_t OwnedItemList::Gold(int32_t index) const {
    if (index < 0 || index >= Count()) return 0;
    const DataTable& t = gm_->dataTable;
    const auto k = static_cast<size_t>(index);
    switch (kind_) {
        case ItemListKind::Equipment: return t.EquipmentGold[k];
        case ItemListKind::Interior: return t.InteriorGold[k];
        case ItemListKind::Pet: return t.PetGold[k];
    }
    return 0;
}

// Word keys count from 1, so equipment index 0 gives "MONITOR_1".
std::string OwnedItemList::NameWord(int32_t index) const {
    const std::string n = std::to_string(index + 1);
    switch (kind_) {
        case ItemListKind::Equipment: return "MONITOR_" + n;
        case ItemListKind::Interior: return "INTERIOR_" + n;
        case ItemListKind::Pet: return "PET_" + n;
    }
    return {};
}

std::string OwnedItemList::Picture(int32_t index) const {
    switch (kind_) {
        case ItemListKind::Equipment: return "ui_equip_" + TwoDigits(index + 1);
        case ItemListKind::Interior: return "ui_interior_" + std::to_string(index + 1);
        case ItemListKind::Pet: return "ui_pet_" + TwoDigits(index + 1);
    }
    return {};
}

// Changes memory only and does not check the index; the caller validates it and calls Save
// afterwards.
void OwnedItemList::SetState(int32_t index, ITEM_STATE state) {
    States()[index] = ToInt(state);
}

void OwnedItemList::Save() const {
    UserData& u = *gm_->userData;
    switch (kind_) {
        case ItemListKind::Equipment: u.SaveData(Datas::EQUIPMENT); break;
        case ItemListKind::Interior: u.SaveData(Datas::INTERIOR); break;
        case ItemListKind::Pet: u.SaveData(Datas::PET); break;
    }
}

OwnedItemList::BuyResult OwnedItemList::Buy(int32_t index) {
    if (index < 0 || index >= Count()) return BuyResult::NoSuchItem;
    if (Owned(index)) return BuyResult::AlreadyOwned;
    if (Locked(index)) return BuyResult::Locked;
    UserData& u = *gm_->userData;
    const Decimal cost = Cost(index);
    // A balance equal to the cost is enough, and leaves 0.
    if (u.Money() < cost) return BuyResult::NotEnoughMoney;
    u.Money(u.Money() - cost);
    ProgressionHooks::Get().UpdateUIMoney();
    // Use refuses an item that is not owned, so the item has to leave BUYABLE first. The state is
    // saved inside Use, not here.
    SetState(index, ITEM_STATE::NOT_USED);
    Use(index);
    Recompute();
    return BuyResult::Bought;
}

bool OwnedItemList::Use(int32_t index) {
    if (index < 0 || index >= Count() || !Owned(index)) return false;
    // Walks the whole list instead of stopping at the first match, so a save with several items in
    // use is also brought back to one.
    for (int32_t i = 0; i < Count(); ++i)
        if (i != index && State(i) == ITEM_STATE::USING) SetState(i, ITEM_STATE::NOT_USED);
    SetState(index, ITEM_STATE::USING);
    Save();
    // Must follow SetState, because FollowInRoom looks up the item through Using().
    FollowInRoom();
    return true;
}

// Called by Buy but not by Use, so switching between owned items does not run it. Each case
// refreshes the game manager's data first, then the buffed amounts, and the display last.
void OwnedItemList::Recompute() const {
    ProgressionHooks& h = ProgressionHooks::Get();
    switch (kind_) {
        case ItemListKind::Equipment:
            gm_->SetEquipmentData();
            h.ApplyMoneyPerTouchForBuff();
            h.ApplyMoneyPerTouchForFever();
            h.UpdateUITouchMoney();
            break;
        case ItemListKind::Interior:
            gm_->SetInteriorData();
            h.ApplyMoneyPerSeconForBuff();
            h.UpdateUISecondMoney();
            break;
        case ItemListKind::Pet:
            gm_->SetPetData();
            h.ApplyMoneyPerSeconForBuff();
            h.UpdateUISecondMoney();
            break;
    }
}

void OwnedItemList::FollowInRoom() const {
    ProgressionHooks& h = ProgressionHooks::Get();
    switch (kind_) {
        case ItemListKind::Equipment:
            // The monitor and pet hooks are given the index in use, while LoadRoom takes no
            // argument.
            h.LoadMonitor(Using());
            h.UpdateEquipmentTime();
            break;
        case ItemListKind::Interior:
            h.LoadRoom();
            h.UpdateInteriorTime();
            break;
        case ItemListKind::Pet:
            h.LoadPet(Using());
            h.UpdatePetTime();
            break;
    }
}
