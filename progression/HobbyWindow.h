#pragma once
// The hobby window: the fifteen hobbies with their grade, the bar towards the next grade and
// what each adds to a tap, and the total on top. Nothing here changes state; opening it puts
// out the hobby button's dot.
#include <string_view>
#include <vector>

#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"

namespace platform {
class UILabel;
class UISprite;
}  // namespace platform

class HobbyWindow : public MenuWindow {
public:
    struct HobbyItem {
        menu::Row row;
        platform::UISprite* sprImageBGOutline = nullptr;
        platform::UISprite* sprImageUnlock = nullptr;
        platform::UISprite* sprVarBG = nullptr;
        platform::UISprite* sprVar = nullptr;
        platform::UILabel* lblVarGage = nullptr;
    };

    menu::Frame frame;
    std::vector<HobbyItem> ItemList;

    void SetTotalGUI();
    void SetGUI(int32_t index);
    // Only the log line: there is no help page.
    void OnClickHelp();

    std::string_view WindowName() const override { return "Hobby"; }
    void Start() override;

    // The resource "Hobby".
    static void Build(platform::GameObject& root);
};
