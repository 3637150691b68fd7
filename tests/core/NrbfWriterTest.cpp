/*
 * Checks the writer's output against byte streams assembled by hand. Record texts are decoded from
 * Base64 and compared with the expected stream, and the bytes after it have to be zeros, as the
 * text encodes the whole working buffer and not just the used part. The last test drives
 * nrbf::Writer directly for encodings whose form changes with the value, where the boundary values
 * matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/NrbfWriter.h"
#include "core/StructData.h"
#include "tests/core/NrbfTestBytes.h"

namespace {

using B = NrbfTestBytes;

// A text that does not decode fails the test but yields an empty vector, so the caller carries on
// without touching an empty optional.
std::vector<uint8_t> Decoded(const std::string& text) {
    auto bytes = Base64Decode(text);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

// The working buffer's size for a stream of n bytes: 256, doubled until the stream fits.
size_t BufferFor(size_t n) {
    // For example, 0 and 256 give 256, and 257 gives 512.
    size_t size = 256;
    while (size < n) size *= 2;
    return size;
}

// The stream, then zeros to the end of the working buffer.
void ExpectStreamThenZeros(const std::vector<uint8_t>& buffer, const std::vector<uint8_t>& stream) {
    ASSERT_EQ(buffer.size(), BufferFor(stream.size()));
    // Has to stop the helper here: with a shorter buffer the iterator below would run past its
    // end. ASSERT leaves this helper only, not the calling test.
    ASSERT_GE(buffer.size(), stream.size());
    EXPECT_EQ(
        std::vector<uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(stream.size())),
        stream);
    for (size_t i = stream.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0) << "at " << i;
}

TEST(NrbfWriterTest, RewardRecordTextHasTheExpectedRecordsByteForByte) {
    const std::string lib = RecordLibraryName();
    const std::vector<RewardItem> items = {{REWARD::Jewel, Decimal::Parse("12.5"), "hi"},
                                           {REWARD::Money, Decimal::Parse("3"), "hi"}};
    B expect;
    // Ids are part of the comparison: the array is 1, the library 2, and both items get 3 and 4
    // before the objects nested in them are numbered 5 to 7.
    expect.Header(1).Library(2, lib).ClassArray(1, 2, "RewardItem", 2).Ref(3).Ref(4);
    // The first item carries the class metadata, the second refers to it; the enumeration is a
    // record nested in its item; the equal message text is written once.
    expect
        .Class(3, "RewardItem",
               {B::Cls("reward", "REWARD", 2), B::Prim("amount", B::kDecimal), B::Str("msg")}, 2)
        .Enum(5, "REWARD", 1, 2)
        .Lps("12.5")
        .String(6, "hi");
    // In the second item Money is 0, the kind record 7 reuses the layout of 5, and the message
    // points back to string 6.
    expect.WithId(4, 3).WithId(7, 5).I32(0).Lps("3").Ref(6);
    expect.End();
    ExpectStreamThenZeros(Decoded(SetStructData(std::span<const RewardItem>(items))), expect.Bytes());
}

TEST(NrbfWriterTest, BoolRecordTextIsAPrimitiveArrayWithoutLibrary) {
    const bool flags[] = {true, false, true};
    B expect;
    expect.Header(1).PrimitiveArray(1, B::kBoolean, {1, 0, 1}).End();
    ExpectStreamThenZeros(Decoded(SetStructData(std::span<const bool>(flags))), expect.Bytes());
}

TEST(NrbfWriterTest, WorkingBufferStartsAt256AndDoubles) {
    std::vector<size_t> sizes;
    for (size_t count : {0, 1, 10, 40, 200}) {
        std::vector<RewardItem> items;
        // The messages all differ, so none is shared by reference and the stream grows with every
        // item.
        for (size_t i = 0; i < count; ++i)
            items.emplace_back(REWARD::Money, Decimal(static_cast<int32_t>(i)), std::string("m").append(std::to_string(i)));
        const auto buffer = Decoded(SetStructData(std::span<const RewardItem>(items)));
        // The end record is followed only by zeros, and the buffer is the smallest that holds it.
        size_t last = buffer.size();
        while (last > 0 && buffer[last - 1] == 0) --last;
        // The end code 11 is not zero, so the scan above stops on it. Reaching 0 would make the
        // index below wrap around.
        ASSERT_GT(last, 0u);
        EXPECT_EQ(buffer[last - 1], B::kMessageEnd) << count;
        EXPECT_EQ(buffer.size(), BufferFor(last)) << count;
        sizes.push_back(buffer.size());
    }
    EXPECT_EQ(sizes.front(), 256u);
    // By the record layout above an item takes at least 37 bytes, so 200 of them need 7400 or more
    // and several doublings from 256.
    EXPECT_GE(sizes.back(), 4096u);
}

TEST(NrbfWriterTest, EncodesLengthsNullRunsAndDateTimes) {
    // The lengths sit on both sides of each step: 127 is the most that seven bits hold, 16383 the
    // most for fourteen.
    const struct {
        size_t length;
        std::vector<uint8_t> prefix;
    } lengths[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}};
    for (const auto& c : lengths) {
        nrbf::Writer w;
        w.LengthPrefixedString(std::string(c.length, 'x'));
        const auto& out = w.Bytes();
        ASSERT_EQ(out.size(), c.prefix.size() + c.length);
        EXPECT_EQ(
            std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())),
            c.prefix)
            << c.length;
    }

    // The shortest form is expected for each run: nothing for 0, a bare null for 1, a one-byte
    // count up to 255 and a four-byte count from 256.
    const struct {
        int32_t count;
        std::vector<uint8_t> bytes;
    } nulls[] = {{0, {}},
                 {1, {B::kObjectNull}},
                 {2, {B::kNullMultiple256, 2}},
                 {255, {B::kNullMultiple256, 255}},
                 {256, {B::kNullMultiple, 0x00, 0x01, 0x00, 0x00}}};
    for (const auto& c : nulls) {
        nrbf::Writer w;
        w.Nulls(c.count);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.count;
    }

    // 2024-05-06 07:08:09 local: the ticks with kind 2 in the top two bits.
    nrbf::Writer w;
    const DateTime t = DateTime::FromCivil(2024, 5, 6, 7, 8, 9);
    w.DateTimeValue(t);
    B expect;
    // Kind 2 sets bit 63, so the parts are joined as unsigned; as int64_t the value is negative
    // but its bytes are the same.
    expect.I64(static_cast<int64_t>(static_cast<uint64_t>(t.ticks) | (uint64_t{2} << 62)));
    EXPECT_EQ(w.Bytes(), expect.Bytes());
}

}  // namespace
