#pragma once
// The equipment, interior and pet windows: one row per item with its picture, name, what it
// adds and its price; a lock until the item before it is owned, a use button for owned items
// and a badge on the one in use. It opens gliding to the last owned item. The rules are
// OwnedItemList's; this only draws them.
#include <memory>
#include <string_view>
#include <vector>

#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"
#include "progression/OwnedItemList.h"

class ItemListWindow : public MenuWindow {
public:
    explicit ItemListWindow(ItemListKind kind) : kind_(kind) {}

    ItemListKind kind() const { return kind_; }
    menu::Frame frame;
    std::vector<menu::Row> ItemList;

    // Row taps.
    void OnClickCost(int32_t index);
    void OnClickNotUsed(int32_t index);
    // Redraws the totals line.
    void SetTotalGUI();
    // Redraws one row from its saved state.
    void SetState(int32_t index);
    // How far the list opens scrolled: to the last owned item.
    static float OpenOffset(int32_t ownedCount, int32_t rows);

    std::string_view WindowName() const override;
    void Start() override;

    // The resources "Equipment", "Interior" and "Pet".
    static void Build(platform::GameObject& root, ItemListKind kind);

private:
    OwnedItemList* List();

    ItemListKind kind_;
    std::unique_ptr<OwnedItemList> list_;
};
