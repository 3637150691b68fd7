// The profile, upload, shop and package windows and the renewal, headless, on the broadcast
// screen as the main scene builds it (real resources, word table and the headless text metrics).
// Figures:
// - opening a window: from asking the popup manager for it to the end of the first frame that
//   draws it (building the rows, laying out the texts, building the draw list), median and p99;
// - scrolling its list: one frame with the list moved by a finger's step, median and p99;
// - a renewal on the SQLite store: the reset, every key saved, the totals and rates, and the
//   broadcast screen redrawn in the next frame, median and p99.
// Usage: bench_career [repeats]   (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "MenuBench.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/UIScrollView.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "progression/MenuWindow.h"
#include "progression/ProgressionResources.h"
#include "progression/RenewalService.h"
#include "shell/PopupManager.h"

namespace {

using namespace menubench;

void Windows(int repeats) {
    platform::MemoryPreferences store;
    // A player past the introduction: the main scene opens the broadcast screen.
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    Game g(store);
    UserData& user = *GameManager::Instance()->userData;
    // A player with something in every list: costumes, uploads, career points.
    user.ShopCostume = {1, 1, 1, 0, 0, 0, 0};
    user.careerPoint = 50000;
    user.jewel = 5000;
    for (auto& v : user.UploadYoutube) v = {"clip", 1000, 1000, g.now.LocalNow().ToText(), 20, 4};
    for (auto& v : user.UploadTwitch) v = {"", 500, 500, "Just Chatting", g.now.LocalNow().ToText(), 40, 20, 4};
    const struct {
        POPUP kind;
        const char* name;
    } kinds[] = {{POPUP::Ability, "Ability"}, {POPUP::Upload, "Upload"}, {POPUP::Shop, "Shop"}, {POPUP::Package, "Package"}};
    for (const auto& k : kinds) {
        MeasureMenu(g, "bench_career", k.kind, k.name, repeats, false, [&k](MenuWindow& w) {
            // The profile shows its list on the costume page.
            if (k.kind == POPUP::Ability) w.panelScrollView->SetActive(true);
        });
    }
}

int Renewals(int repeats) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_career_store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int code = 0;
    {
        auto store = platform::SqlitePreferences::Open(dir / "preferences.sqlite3");
        if (!store) {
            std::fprintf(stderr, "bench_career: could not open the SQLite store\n");
            return 1;
        }
        // A player past the introduction: the main scene opens the broadcast screen.
        store->SetInt("TUTORIAL_COMPLETE", 1);
        store->SetInt("TUTORIAL_STEP", 10);
        Game g(*store);
        GameManager& gm = *GameManager::Instance();
        std::vector<double> renew;
        for (int i = 0; i < repeats; ++i) {
            gm.userData->broadcastlevel = 1500;
            const auto t0 = Clock::now();
            if (!RenewalService::Renew(gm)) code = 1;
            g.engine->Step();
            renew.push_back(Micros(t0));
        }
        Print("renewal on SQLite (+ next frame)", renew);
    }
    std::filesystem::remove_all(dir);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    Windows(repeats);
    return Renewals(std::min(repeats, 100));
}
