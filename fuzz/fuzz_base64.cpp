// Base64: any bytes encode to a text that decodes to them; any text that decodes re-encodes to a
// text that decodes to the same bytes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::string text = Base64Encode(bytes);
    FUZZ_CHECK(text.size() % 4 == 0, "encoded length is not a multiple of four");
    const auto back = Base64Decode(text);
    FUZZ_CHECK(back && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()), "bytes do not round-trip");

    const auto decoded = Base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (decoded) {
        FUZZ_CHECK(size % 4 == 0, "a text whose length is no multiple of four was accepted");
        const auto again = Base64Decode(Base64Encode(*decoded));
        FUZZ_CHECK(again && *again == *decoded, "decoded bytes do not round-trip");
    }
    return 0;
}
