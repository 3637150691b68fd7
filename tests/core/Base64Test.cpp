/*
 * Checks that Base64Encode and Base64Decode undo each other, and that decoding is strict: text
 * that is not exactly padded base64 gives an empty optional, not a partial result.
 */
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(Bytes(c.plain)), c.encoded) << c.plain;
        const auto back = Base64Decode(c.encoded);
        ASSERT_TRUE(back.has_value()) << c.encoded;
        EXPECT_EQ(*back, Bytes(c.plain)) << c.encoded;
    }
}

TEST(Base64Test, EveryByteValueRoundTripsWithTheStandardAlphabet) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // Divided by 3 these lengths leave 2, 0 and 1, so the text ends in one, no and two padding
    // signs in turn.
    for (size_t len : {size_t{254}, size_t{255}, size_t{256}}) {
        const std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(len));
        const std::string text = Base64Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64Decode(text), part);
    }
    // 0xFB 0xFF encodes with the two symbols past the letters and digits.
    EXPECT_EQ(Base64Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64Test, RejectsTextThatIsNotStrictBase64) {
    for (const char* bad : {"Zg=", "Zm9", "Zm9v!A==", "Zm9v\nYmFy", " Zm9v", "Zg==Zm8=", "Z===", "====", "Zm-_",
                            "Zm9vYmFy=", "\xC3\xA9\xC3\xA9"}) {
        // The last entry is four bytes long, so its length alone would pass and the symbols must
        // be refused. Its bytes lie above 0x7F, where a signed char would be a negative table
        // index.
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

}  // namespace
