// Record texts and the cloud record: encode and decode of a pending-reward list of 100 entries
// (the store's Base64 record text, and the raw stream), and of the whole player record.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/NrbfReader.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/NowSource.h"

namespace {

// Times the whole loop and divides by the count, so reading the clock adds nothing to each call;
// iterations must be above zero. What once() returns goes into the printed check, warm-up
// included: 20,000 iterations make 22,000 calls, so a decode that brings back 100 rewards should
// show 2,200,000.
template <typename Fn>
void Measure(const char* name, long iterations, Fn&& once) {
    size_t sink = 0;
    for (long i = 0; i < iterations / 10; ++i) sink += once();  // warm-up
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < iterations; ++i) sink += once();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double each = elapsed.count() / static_cast<double>(iterations);
    // Printing the sink keeps the work from being optimised away.
    std::printf("%-46s %12.0f ops/s %10.2f us each   (check %zu)\n", name, 1.0 / each, each * 1e6, sink);
}

// Entry i cycles through nine reward kinds and gets a fractional amount. Entry 4 is kind 4 with
// 4007.5 and "mission reward 4"; entries 0, 3, 6 and so on, 34 in all, share one text, so the list
// mixes repeated and distinct strings.
std::vector<RewardItem> HundredRewards() {
    std::vector<RewardItem> items;
    for (int i = 0; i < 100; ++i)
        items.emplace_back(static_cast<REWARD>(i % 9), Decimal::Parse(std::to_string(i * 1000 + 7) + ".5"),
                           i % 3 == 0 ? "daily package" : "mission reward " + std::to_string(i));
    return items;
}

}  // namespace

int main() {
    constexpr long kN = 20'000;
    const std::vector<RewardItem> items = HundredRewards();
    const std::string text = SetStructData(std::span<const RewardItem>(items));
    std::printf("reward list of %zu: record text %zu chars, working buffer %zu bytes\n", items.size(),
                text.size(), Base64Decode(text)->size());

    Measure("reward list x100: SetStructData (text)", kN,
            [&] { return SetStructData(std::span<const RewardItem>(items)).size(); });
    // A fresh vector for each call, so growing it is part of the measured time.
    Measure("reward list x100: GetStructData (text)", kN, [&] {
        std::vector<RewardItem> out;
        GetStructData(out, text);
        return out.size();
    });
    // The Base64 step is done once, outside the timer, so the next row shows the parse alone,
    // without building any RewardItem. A failed parse there adds 0 and lowers the check.
    const auto raw = Base64Decode(text).value();
    Measure("reward list x100: parse stream only", kN, [&] {
        const auto g = nrbf::Reader::Parse(raw);
        return g ? g->ObjectCount() : 0;
    });

    platform::ManualNowSource now(DateTime::FromCivil(2025, 3, 4, 5, 6, 7));
    UserData user(nullptr, now);
    user.nick = "Streamer";
    user.money = Decimal::Parse("30286710.4");
    user.broadcastlevel = 1500;
    user.RewardItems = items;
    for (auto& y : user.UploadYoutube) y = {"A video title", 100, 10, "2025-03-04 05:06:07", 600, 3};
    for (auto& t : user.UploadTwitch) t = {"A stream", 100, 10, "Games", "2025-03-04 05:06:07", 5, 6, 3};
    // Encoded once up front: its size is printed and the decode row below reads these same bytes.
    const auto cloud = SerializeForClass(user);
    std::printf("cloud record with %zu pending rewards: %zu bytes\n", user.RewardItems.size(), cloud.size());
    Measure("cloud record: SerializeForClass", kN, [&] { return SerializeForClass(user).size(); });
    Measure("cloud record: DeserializeForClass", kN, [&] {
        const auto d = DeserializeForClass(cloud, nullptr, now);
        return d ? d->RewardItems.size() : 0;
    });

    // This has to follow the measurements above, since their lambdas read user by reference. The
    // gap between the earlier cloud rows and the next ones is the cost of the 100 rewards.
    user.RewardItems.clear();
    const auto small = SerializeForClass(user);
    std::printf("cloud record without pending rewards: %zu bytes\n", small.size());
    Measure("cloud record (no rewards): SerializeForClass", kN,
            [&] { return SerializeForClass(user).size(); });
    // Counts the Twitch uploads instead of the rewards: with the list now empty, a good decode
    // would add 0 just as a failed one does.
    Measure("cloud record (no rewards): DeserializeForClass", kN, [&] {
        const auto d = DeserializeForClass(small, nullptr, now);
        return d ? d->UploadTwitch.size() : 0;
    });
    return 0;
}
