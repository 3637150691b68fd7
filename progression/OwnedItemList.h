#pragma once
// The rules of the three lists bought once with money, in list order, of which one owned item
// is in use: broadcast equipment (monitors), room interior and pets. Buying puts the item in
// use at once; every owned item counts for income and viewers, in use or not. The windows and
// the scripted players both go through this, so a purchase always saves, recomputes the rates
// and moves the room the same way.
#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "core/Enums.h"

class GameManager;
class UserData;

enum class ItemListKind : uint8_t { Equipment, Interior, Pet };

class OwnedItemList {
public:
    enum class BuyResult : uint8_t { Bought, NotEnoughMoney, Locked, AlreadyOwned, NoSuchItem };

    OwnedItemList(GameManager& gm, ItemListKind kind);

    ItemListKind kind() const { return kind_; }
    int32_t Count() const;
    ITEM_STATE State(int32_t index) const;
    // Not owned and its predecessor not owned either (item 0 is never locked).
    bool Locked(int32_t index) const;
    bool Owned(int32_t index) const { return State(index) != ITEM_STATE::BUYABLE; }
    int32_t OwnedCount() const;
    // The item in use, or Count() when none is.
    int32_t Using() const;
    Decimal Cost(int32_t index) const;
    int32_t Viewer(int32_t index) const;
    int32_t Gold(int32_t index) const;
    // The first item that can be bought now (the one after the last owned), or Count().
    int32_t NextBuyable() const;

    // Pays the price, owns the item and puts it in use; saves, recomputes the totals and the
    // rates, lets the running bonuses follow, redraws the screen and moves the room.
    BuyResult Buy(int32_t index);
    // Puts an owned item in use (the previous one becomes NOT_USED); income does not change.
    // False for an item not owned.
    bool Use(int32_t index);

    // Localized-word name of item index ("MONITOR_3"), and its picture ("ui_equip_03").
    std::string NameWord(int32_t index) const;
    std::string Picture(int32_t index) const;

private:
    int32_t* States() const;
    void SetState(int32_t index, ITEM_STATE state);
    void Save() const;
    void Recompute() const;
    void FollowInRoom() const;

    GameManager* gm_;
    ItemListKind kind_;
};
