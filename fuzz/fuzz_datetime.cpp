// The stored date-time text: a text that reads writes the canonical text, which reads back to the
// same moment; any moment's text reads back to it.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = DateTime::FromText(text)) {
        const auto back = DateTime::FromText(t->ToText());
        FUZZ_CHECK(back && *back == *t, "a read date-time does not survive its own text");
        FUZZ_CHECK(t->ticks % DateTime::kTicksPerSecond == 0, "a text gave a fraction of a second");
    }
    if (size >= 8) {
        int64_t seconds = 0;
        std::memcpy(&seconds, data, sizeof seconds);
        // Years 1 to 9999, the range the text form writes.
        const int64_t span = DateTime::FromCivil(9999, 12, 31, 23, 59, 59).ToUnixSeconds() -
                             DateTime::FromCivil(1, 1, 1).ToUnixSeconds() + 1;
        const int64_t offset = seconds % span < 0 ? seconds % span + span : seconds % span;
        const DateTime t = DateTime::FromUnixSeconds(DateTime::FromCivil(1, 1, 1).ToUnixSeconds() + offset);
        const auto back = DateTime::FromText(t.ToText());
        FUZZ_CHECK(back && *back == t, "a moment does not survive its text");
    }
    return 0;
}
