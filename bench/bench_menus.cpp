// The hobby, mission, manager, equipment, interior and pet windows, headless, on the broadcast
// screen as the main scene builds it. Figures, median and p99:
// - opening a window: from asking the popup manager for it to the end of the first frame that
//   draws it (building the rows, laying out the texts, building the draw list);
// - scrolling its list: one frame with the list moved by a finger's step;
// - a mouse-wheel notch: one frame of the glide it starts.
// Usage: bench_menus [repeats]   (default 200)
#include <cstdlib>
#include <string>
#include <vector>

#include "MenuBench.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "platform/MemoryPreferences.h"
#include "platform/UIScrollView.h"
#include "progression/MenuWindow.h"
#include "shell/PopupManager.h"

namespace {

using namespace menubench;

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    platform::MemoryPreferences store;
    // A player past the introduction: the main scene opens the broadcast screen.
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    Game g(store);
    UserData& user = *GameManager::Instance()->userData;
    // A player half way through every list: owned and locked rows, grades and claimable rounds.
    for (size_t i = 0; i < 7; ++i) user.Equipment[i] = 1;
    user.Equipment[6] = 2;
    for (size_t i = 0; i < 7; ++i) user.Pet[i] = 1;
    for (size_t i = 0; i < 8; ++i) user.HobbyGrade[i] = static_cast<int32_t>(i % 5);
    user.ManagerLevel = {5, 3, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0};
    user.MissionProgress = {6000, 40, 3, 120, 5, 2, 1800};
    user.Money(Decimal(1000000000));
    const struct {
        POPUP kind;
        const char* name;
    } kinds[] = {{POPUP::Hobby, "Hobby"},         {POPUP::Mission, "Mission"},   {POPUP::Manager, "Manager"},
                 {POPUP::Equipment, "Equipment"}, {POPUP::Interior, "Interior"}, {POPUP::Pet, "Pet"}};
    for (const auto& k : kinds) MeasureMenu(g, "bench_menus", k.kind, k.name, repeats, true);
    return 0;
}
