// The stored record texts (Base64 of an MS-NRBF array). The first byte picks the list kind and
// whether the rest is taken as the text itself or as bytes to encode first (so the fuzzer also
// reaches the serialization behind valid Base64). A text that reads must write a text that
// reads back to the same entries.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/Base64.h"
#include "core/Constants.h"
#include "core/StructData.h"
#include "core/UserData.h"

namespace {

template <typename T, size_t N>
void RoundTrip(const std::string& text) {
    std::array<T, N> first{};
    if (!GetStructData(std::span<T>(first), text)) return;
    const std::string written = SetStructData(std::span<const T>(first));
    std::array<T, N> second{};
    FUZZ_CHECK(GetStructData(std::span<T>(second), written), "a written record text does not read back");
    FUZZ_CHECK(first == second, "a record text read back differs");
}

void RoundTripRewards(const std::string& text) {
    std::vector<RewardItem> first;
    if (!GetStructData(first, text) || first.empty()) return;
    const std::string written = SetStructData(std::span<const RewardItem>(first));
    std::vector<RewardItem> second;
    FUZZ_CHECK(GetStructData(second, written), "a written reward list does not read back");
    FUZZ_CHECK(first == second, "a reward list read back differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietLog();
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::span<const uint8_t> rest(data + 1, size - 1);
    const std::string text = (mode & 0x80) != 0 ? Base64Encode(rest) : std::string(rest.begin(), rest.end());
    switch (mode & 3) {
        case 0: RoundTrip<UploadYoutubeData, kUploadSlots>(text); break;
        case 1: RoundTrip<UploadTwitchData, kUploadSlots>(text); break;
        case 2: RoundTrip<bool, kAchievementCount>(text); break;
        default: RoundTripRewards(text); break;
    }
    return 0;
}
