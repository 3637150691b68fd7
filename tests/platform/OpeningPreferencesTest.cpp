// A store opened on another thread while start-up goes on: calls wait for it, then reach it.
#include "platform/OpeningPreferences.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "platform/MemoryPreferences.h"

namespace {

TEST(OpeningPreferences, StartUpGoesOnWhileTheStoreOpensAndCallsWaitForIt) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> opened{false};
    platform::OpeningPreferences store([open, &opened] {
        // A store that opens synchronously would wait here out and fail the test, not hang it.
        open.wait_for(std::chrono::seconds(2));
        auto memory = std::make_unique<platform::MemoryPreferences>();
        memory->SetInt("LEVEL", 7);
        memory->SetWriteFailing(true, "/full/disk");
        opened = true;
        return memory;
    });
    EXPECT_FALSE(opened.load()) << "the constructor must not wait for the open";
    gate.set_value();

    EXPECT_EQ(store.GetInt("LEVEL"), 7);  // waits, then reads the opened store
    EXPECT_TRUE(opened.load());
    store.SetText("NAME", "mina");
    EXPECT_EQ(store.Opened().GetText("NAME"), "mina");
    EXPECT_TRUE(store.WriteFailing());
    EXPECT_EQ(store.Where(), "/full/disk");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"LEVEL", "NAME"}));
}

TEST(OpeningPreferences, AStoreNeverUsedIsStillOpenedFullyBeforeItGoes) {
    std::atomic<bool> finished{false};
    {
        platform::OpeningPreferences store([&finished] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
            return std::make_unique<platform::MemoryPreferences>();
        });
    }
    EXPECT_TRUE(finished.load());
}

}  // namespace
