// The cloud record (MS-NRBF): any input either is refused or reads into a player whose record,
// written again, reads back and writes the very same bytes.
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/NowSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietLog();
    static const platform::ManualNowSource now(DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
    auto user = DeserializeForClass(std::span<const uint8_t>(data, size), nullptr, now);
    if (!user) return 0;
    const std::vector<uint8_t> once = SerializeForClass(*user);
    auto again = DeserializeForClass(once, nullptr, now);
    FUZZ_CHECK(again != nullptr, "a record the game wrote does not read back");
    FUZZ_CHECK(SerializeForClass(*again) == once, "a record read back does not write the same bytes");
    return 0;
}
