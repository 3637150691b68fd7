#pragma once
// The manager window: the twelve staff upgrades with their level, ability and the price of the
// next level, or the max badge at level 5, and a reset button on every hired row. ManagerStaff
// decides; this draws.
#include <memory>
#include <string_view>
#include <vector>

#include "progression/ManagerStaff.h"
#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"

class ManagerWindow : public MenuWindow {
public:
    menu::Frame frame;
    std::vector<menu::Row> ItemList;

    void OnClickCost(int32_t index);
    // The row's reset button: the level goes back to 0 (saved); nothing is paid back.
    void OnClickReset(int32_t index);
    // Redraws one row.
    void SetGUI(int32_t index);
    void SetTotalGUI();

    std::string_view WindowName() const override { return "Manager"; }
    void Start() override;

    // The resource "Manager".
    static void Build(platform::GameObject& root);

private:
    ManagerStaff* Staff();
    std::unique_ptr<ManagerStaff> staff_;
};
