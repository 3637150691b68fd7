/*
 * Exercises SetStructData and GetStructData as a pair and then the reader alone. Round trips go
 * from records to Base64 text and back, while hand-built streams stand for other writers and for
 * damaged data. The reader treats its targets in two ways: a vector of rewards is appended to,
 * while a span of slots or flags is filled from the start and the rest of it reset. A refused text
 * returns false, logs a line and has to leave the target exactly as it was, which is why several
 * tests start from a filled target.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/StructData.h"
#include "platform/Log.h"
#include "tests/core/NrbfTestBytes.h"

namespace {

using B = NrbfTestBytes;

constexpr char kForeignLibrary[] = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Puts gaps, repeated texts, an empty string, negative numbers and a four-byte UTF-8 character in
// one array; slots 3, 4, 6 and 7 stay default. The last field, nState, is given 1 to 4 because a
// value outside its range comes back as 0 and the round trip would differ.
std::array<UploadYoutubeData, 8> SomeYoutubeSlots() {
    std::array<UploadYoutubeData, 8> s{};
    s[0] = {"첫 방송 하이라이트", 1200, 30, "2024-05-06 07:08:09", 3600, 4};
    s[1] = {"Same title", 5, 0, "2024-05-06 07:08:09", 10, 2};
    s[2] = {"Same title", 7, 1, "", 0, 1};
    s[5] = {"emoji \xF0\x9F\x8E\xAE", 2'000'000'000, -1, "x", -5, 3};
    return s;
}

// Slot 7 is filled although the slots just before it are default, so code that stopped at the
// first default slot would be caught.
std::array<UploadTwitchData, 8> SomeTwitchSlots() {
    std::array<UploadTwitchData, 8> s{};
    s[0] = {"Speedrun", 10, 2, "Games", "2024-01-02 03:04:05", 99, 12, 4};
    s[3] = {"ゲーム実況", 0, 0, "Games", "2024-01-02 03:04:05", 0, 0, 1};
    s[7] = {"", 1, 1, "", "", 1, 1, 2};
    return s;
}

// Unlike the output of SetStructData, this text has no zero tail: the bytes stop after whatever
// the fixture wrote last.
std::string TextOf(const B& b) {
    return Base64Encode(b.Bytes());
}

TEST(StructDataTest, UploadSlotsRoundTrip) {
    const auto youtube = SomeYoutubeSlots();
    // Starts from default slots, so equality shows that the filled ones came from the text.
    std::array<UploadYoutubeData, 8> y{};
    EXPECT_TRUE(GetStructData(std::span<UploadYoutubeData>(y),
                              SetStructData(std::span<const UploadYoutubeData>(youtube))));
    EXPECT_EQ(y, youtube);

    const auto twitch = SomeTwitchSlots();
    std::array<UploadTwitchData, 8> t{};
    EXPECT_TRUE(GetStructData(std::span<UploadTwitchData>(t),
                              SetStructData(std::span<const UploadTwitchData>(twitch))));
    EXPECT_EQ(t, twitch);
}

TEST(StructDataTest, RewardListAppendsAndFlagsRoundTrip) {
    // The last two amounts are the largest decimal, 2^96 - 1, and the smallest step, 10^-28, below
    // zero; both need every digit kept.
    const std::vector<RewardItem> stored = {
        {REWARD::Jewel, Decimal(30), "daily"},
        {REWARD::Money, Decimal::Parse("79228162514264337593543950335"), ""},
        {REWARD::Costume, Decimal::Parse("-0.0000000000000000000000000001"), "옷"}};
    std::vector<RewardItem> list = {{REWARD::Hobby, Decimal(1), "already pending"}};
    EXPECT_TRUE(GetStructData(list, SetStructData(std::span<const RewardItem>(stored))));
    // One pending entry plus three stored ones. The pending one keeps index 0, so stored[1] is
    // found at list[2].
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].msg, "already pending");
    EXPECT_EQ(std::vector<RewardItem>(list.begin() + 1, list.end()), stored);
    EXPECT_EQ(list[2].amount.ToString(), "79228162514264337593543950335");

    std::array<bool, 17> flags{};
    // First, last and one in the middle, so that an offset or a short count shows.
    flags[0] = flags[16] = flags[7] = true;
    std::array<bool, 17> back{};
    EXPECT_TRUE(GetStructData(std::span<bool>(back), SetStructData(std::span<const bool>(flags))));
    EXPECT_EQ(back, flags);
}

TEST(StructDataTest, MalformedTextIsWrittenSoThatItReadsBack) {
    // A lone continuation byte, a cut-off Hangul syllable and an overlong slash.
    const std::vector<RewardItem> stored = {{REWARD::Jewel, Decimal(5), "a\x80" "b\xED\x95" "c\xC0\xAF"}};
    std::vector<RewardItem> list;
    EXPECT_TRUE(GetStructData(list, SetStructData(std::span<const RewardItem>(stored))));
    ASSERT_EQ(list.size(), 1u);
    // Each bad byte becomes one U+FFFD of its own: one for 80, two for ED 95, two for C0 AF.
    EXPECT_EQ(list[0].msg, "a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD");
}

TEST(StructDataTest, EmptyTextLeavesTheFieldAsItWas) {
    auto y = SomeYoutubeSlots();
    platform::LogCapture log;
    // An empty text means that no record was stored, which counts as success and is not logged.
    EXPECT_TRUE(GetStructData(std::span<UploadYoutubeData>(y), ""));
    EXPECT_EQ(y, SomeYoutubeSlots());
    std::vector<RewardItem> list = {{REWARD::Jewel, Decimal(1), "a"}};
    EXPECT_TRUE(GetStructData(list, ""));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(log.Text(), "");
}

// Rewards as another conforming writer puts them: namespaced classes in a library of another
// name, metadata reused by id, the enumeration metadata reused too, a message shared by
// reference, a run of nulls, the same reward object listed twice.
B ForeignRewardArray() {
    B b;
    b.Header(1).Library(2, kForeignLibrary).ClassArray(1, 6, "Game.RewardItem", 2);
    // The length 6 counts elements, not records: item 3, two nulls, item 4, one null, item 3
    // again.
    b.Ref(3).Nulls256(2).Ref(4).Null().Ref(3);
    // The array's references point forward to objects that come after it, so they cannot be
    // resolved while the array itself is being read. Ids may be negative, as -5 for the kind.
    b.Class(3, "Game.RewardItem",
            {B::Cls("reward", "Game.REWARD", 2), B::Prim("amount", B::kDecimal), B::Str("msg")}, 2)
        .Enum(-5, "Game.REWARD", 1, 2)
        .Lps("12.50")
        .String(6, "donation");
    // This item takes its layout from 3 and its kind's layout from -5; kind 2 is LuckyBox.
    b.WithId(4, 3).WithId(-7, -5).I32(2).Lps("3").Ref(6);
    b.End();
    return b;
}

TEST(StructDataTest, ReadsRewardsWrittenByAnotherWriter) {
    std::vector<RewardItem> list;
    // The three nulls yield no entries, and item 3, referenced twice, yields two equal ones in the
    // array's order.
    const std::vector<RewardItem> expected = {{REWARD::Jewel, Decimal::Parse("12.50"), "donation"},
                                              {REWARD::LuckyBox, Decimal(3), "donation"},
                                              {REWARD::Jewel, Decimal::Parse("12.50"), "donation"}};
    EXPECT_TRUE(GetStructData(list, TextOf(ForeignRewardArray())));
    EXPECT_EQ(list, expected);
    EXPECT_EQ(list[0].amount.ToString(), "12.50");  // the scale survives
}

TEST(StructDataTest, ShorterAndLongerStoredArraysKeepTheSlotCount) {
    // Three stored slots: they replace the first three, the other five become empty slots.
    auto y = SomeYoutubeSlots();
    std::array<UploadYoutubeData, 3> three = {UploadYoutubeData{"a", 1, 1, "d", 1, 1}, UploadYoutubeData{},
                                              UploadYoutubeData{"c", 3, 3, "d", 3, 3}};
    EXPECT_TRUE(GetStructData(std::span<UploadYoutubeData>(y),
                              SetStructData(std::span<const UploadYoutubeData>(three))));
    EXPECT_EQ(y[0], three[0]);
    EXPECT_EQ(y[1], three[1]);
    EXPECT_EQ(y[2], three[2]);
    // Slot 5 held data before, so a reader that wrote just the stored slots would fail here.
    for (size_t i = 3; i < 8; ++i) EXPECT_EQ(y[i], UploadYoutubeData{}) << i;

    // Ten stored slots: the first eight are taken.
    std::vector<UploadTwitchData> ten(10);
    // Numbered from 1, so that a shifted or skipped slot shows in the value.
    for (size_t i = 0; i < ten.size(); ++i) ten[i].nHits = static_cast<int32_t>(i + 1);
    std::array<UploadTwitchData, 8> t{};
    EXPECT_TRUE(
        GetStructData(std::span<UploadTwitchData>(t), SetStructData(std::span<const UploadTwitchData>(ten))));
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(t[i].nHits, static_cast<int32_t>(i + 1));

    // Five stored flags into seventeen.
    const bool five[] = {true, true, false, true, true};
    std::array<bool, 17> flags;
    // Starts all true, so the twelve flags past the stored five have to be cleared for the test to
    // pass.
    flags.fill(true);
    EXPECT_TRUE(GetStructData(std::span<bool>(flags), SetStructData(std::span<const bool>(five))));
    for (size_t i = 0; i < 17; ++i) EXPECT_EQ(flags[i], i < 5 ? five[i] : false) << i;
}

TEST(StructDataTest, KindsThatDoNotExistAreBroughtIntoRange) {
    B rewards;
    rewards.Header(1).Library(2, kForeignLibrary).ClassArray(1, 2, "RewardItem", 2).Ref(3).Ref(4);
    rewards
        .Class(3, "RewardItem",
               {B::Cls("reward", "REWARD", 2), B::Prim("amount", B::kDecimal), B::Str("msg")}, 2)
        .Enum(5, "REWARD", 9, 2)
        .Lps("1")
        .String(6, "m");
    // The kinds are 9 above and -2 here, both outside REWARD. The records are otherwise well
    // formed, so the text is accepted and just the kind becomes NONE.
    rewards.WithId(4, 3).WithId(7, 5).I32(-2).Lps("2").Ref(6).End();
    std::vector<RewardItem> list;
    EXPECT_TRUE(GetStructData(list, TextOf(rewards)));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].reward, REWARD::NONE);
    EXPECT_EQ(list[1].reward, REWARD::NONE);

    // States 5 and -1 lie just outside the range; both come back as 0 while the title is kept.
    std::array<UploadYoutubeData, 2> slots = {UploadYoutubeData{"a", 0, 0, "", 0, 5},
                                              UploadYoutubeData{"b", 0, 0, "", 0, -1}};
    std::array<UploadYoutubeData, 8> y{};
    EXPECT_TRUE(GetStructData(std::span<UploadYoutubeData>(y),
                              SetStructData(std::span<const UploadYoutubeData>(slots))));
    EXPECT_EQ(y[0].nState, 0);
    EXPECT_EQ(y[1].nState, 0);
    EXPECT_EQ(y[0].strTitle, "a");
}

TEST(StructDataTest, LibraryNameIsASettingAndNotRequiredToMatch) {
    // The setting is shared with the other tests in the program, so the old name is kept and put
    // back before the text is read.
    const std::string saved = RecordLibraryName();
    SetRecordLibraryName("Modded.Streamer, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
    const std::vector<RewardItem> items = {{REWARD::Drink, Decimal(4), "x"}};
    const std::string text = SetStructData(std::span<const RewardItem>(items));
    const auto bytes = Base64Decode(text);
    ASSERT_TRUE(bytes.has_value());
    // The name stands in the stream as plain bytes, so it can be searched for without parsing
    // records.
    EXPECT_NE(std::string(bytes->begin(), bytes->end()).find("Modded.Streamer, Version=9.9.9.9"),
              std::string::npos);
    SetRecordLibraryName(saved);
    std::vector<RewardItem> back;
    EXPECT_TRUE(GetStructData(back, text));  // written under another name, read under ours
    EXPECT_EQ(back, items);
}

// Texts that must be refused, each with the field left untouched and the one log line.
struct BadText {
    const char* name;
    std::string text;
};

// Collects the refused texts for a reward list. They range from text that is no Base64 at all,
// through complete streams of other records, to streams with a single misplaced value; the name
// identifies the case in a failure message.
std::vector<BadText> BadRewardTexts() {
    // Writes an item up to and including its amount and leaves out msg, so that each case supplies
    // its own last value. It spells out the class metadata, so it suits the first item of a
    // stream.
    const auto item = [](B& b, int32_t id, int32_t enumId) -> B& {
        return b
            .Class(id, "RewardItem",
                   {B::Cls("reward", "REWARD", 2), B::Prim("amount", B::kDecimal), B::Str("msg")}, 2)
            .Enum(enumId, "REWARD", 1, 2)
            .Lps("1");
    };
    std::vector<BadText> cases;
    cases.push_back({"not base64", "!!not base64!!"});
    // Valid Base64, but the first record type is 1 where the stream header, 0, must stand.
    cases.push_back({"base64 of noise", Base64Encode(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9})});
    // This and the flags below are complete streams from our own writer, refused because their
    // elements are not rewards.
    cases.push_back({"upload slots", SetStructData(std::span<const UploadYoutubeData>(SomeYoutubeSlots()))});
    const bool flags[] = {true};
    cases.push_back({"flags", SetStructData(std::span<const bool>(flags))});
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        // The int's first byte, 5, stands where a record type is expected and is the code of a
        // class with its metadata. The three zeros and the end record are then taken as its id,
        // and the stream runs out.
        item(b, 3, 4).I32(5).End();  // msg given as a bare int
        cases.push_back({"message that is not a string", TextOf(b)});
    }
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        // The reference resolves, but to an object that is not a string.
        item(b, 3, 4).Ref(3).End();  // msg refers to its own item
        cases.push_back({"message referring to its item", TextOf(b)});
    }
    {
        B b;
        // The root is its own element, so code that followed references without looking at what
        // they lead to could recurse without end.
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(1).End();  // the array holds itself
        cases.push_back({"array holding itself", TextOf(b)});
    }
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        b.Class(3, "RewardItem", {B::Cls("reward", "REWARD", 2)}, 2).Ref(3).End();  // the kind is the item
        cases.push_back({"kind referring to its item", TextOf(b)});
    }
    {
        B b;
        // No record defines id 9.
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(9).End();
        cases.push_back({"dangling reference", TextOf(b)});
    }
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        b.Class(3, "RewardItem", {B::Cls("reward", "REWARD", 2)}, 2);
        // Built with Class() because Enum() writes a 32-bit value. The number 1 itself would be a
        // valid kind.
        b.Class(4, "REWARD", {B::Prim("value__", B::kInt64)}, 2).I64(1).End();
        cases.push_back({"kind of the wrong width", TextOf(b)});
    }
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        // The array declares RewardItem, so going by the declaration alone would let this element
        // through.
        b.Class(3, "Treasure", {B::Prim("n", B::kInt32)}, 2).I32(1).End();
        cases.push_back({"element of another class", TextOf(b)});
    }
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        item(b, 3, 4).String(5, "m").End();
        b.Raw("junk after the end is fine");
        auto bytes = b.Bytes();
        // The junk is 26 bytes, so 40 also takes the end record (1), the message (7), the amount
        // (2) and the kind's int32 (4): the stream now stops just before the kind's value.
        bytes.resize(bytes.size() - 40);  // but a stream cut before its end is not
        cases.push_back({"cut short", Base64Encode(bytes)});
    }
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        item(b, 3, 4).String(5, "m").End();
        std::string text = TextOf(b);
        // Offset 8 falls between two four-character groups, so a decoder that skipped line breaks
        // would read the text correctly.
        text.insert(8, 1, '\n');
        cases.push_back({"line break inside the text", text});
    }
    {
        B b;
        b.Header(1).Library(2, "L").ClassArray(1, 1, "RewardItem", 2).Ref(3);
        // The amount travels as text, so the record structure is sound and the fault shows when
        // the number with two points is parsed.
        b.Class(3, "RewardItem", {B::Prim("amount", B::kDecimal)}, 2).Lps("1.2.3").End();
        cases.push_back({"unreadable amount", TextOf(b)});
    }
    return cases;
}

TEST(StructDataTest, RefusedTextsLeaveTheFieldAndLogOnce) {
    const std::vector<RewardItem> before = {{REWARD::Jewel, Decimal(30), "daily"}};
    for (const auto& c : BadRewardTexts()) {
        std::vector<RewardItem> list = before;
        // A new capture for each case holds just that case's output. The whole text is compared,
        // so a second line or a changed wording fails as well as a missing message.
        platform::LogCapture log;
        EXPECT_FALSE(GetStructData(list, c.text)) << c.name;
        EXPECT_EQ(list, before) << c.name;
        EXPECT_EQ(log.Text(), "erorr load struct data\n") << c.name;
    }

    // Upload slots refuse other records and element types.
    const auto slots = SomeYoutubeSlots();
    const std::vector<RewardItem> rewards = {{REWARD::Jewel, Decimal(1), "a"}};
    const bool flags[] = {true, false};
    for (const std::string& text :
         {SetStructData(std::span<const UploadTwitchData>(SomeTwitchSlots())),
          SetStructData(std::span<const RewardItem>(rewards)), SetStructData(std::span<const bool>(flags))}) {
        auto y = slots;
        platform::LogCapture log;
        EXPECT_FALSE(GetStructData(std::span<UploadYoutubeData>(y), text));
        EXPECT_EQ(y, slots);
        EXPECT_EQ(log.Text(), "erorr load struct data\n");
    }
    B ints;
    // The same record form as stored flags but with int32 elements; the values 1 and 0 are not
    // taken as booleans.
    ints.Header(1).PrimitiveArray(1, B::kInt32, {1, 0, 1}).End();
    std::array<bool, 17> f{};
    f[3] = true;
    const auto fBefore = f;
    EXPECT_FALSE(GetStructData(std::span<bool>(f), TextOf(ints)));
    EXPECT_EQ(f, fBefore);
}

// Every cut of a valid stream is refused and leaves the field unchanged, padded or not.
TEST(StructDataTest, EveryTruncationOfARecordTextIsRefused) {
    std::vector<RewardItem> items;
    // Two alternating messages make later items refer back to earlier strings, so cuts also fall
    // in and around references.
    for (int i = 0; i < 5; ++i)
        items.emplace_back(static_cast<REWARD>(i), Decimal(i * 7), "msg" + std::to_string(i % 2));
    auto full = Base64Decode(SetStructData(std::span<const RewardItem>(items)));
    ASSERT_TRUE(full.has_value());
    // Moves back over the buffer's zeros to just past the end record, whose code 11 is not zero.
    // Every cut shorter than this therefore loses at least that byte.
    size_t end = full->size();
    while (end > 0 && (*full)[end - 1] == 0) --end;
    const std::vector<RewardItem> before = {{REWARD::Money, Decimal(1), "keep"}};
    platform::LogCapture log;
    // (A cut to nothing is the empty text, which is "no record" and leaves the list as well.)
    for (size_t n = 1; n < end; ++n) {
        std::vector<uint8_t> cut(full->begin(), full->begin() + static_cast<std::ptrdiff_t>(n));
        std::vector<RewardItem> list = before;
        EXPECT_FALSE(GetStructData(list, Base64Encode(cut))) << n;
        EXPECT_EQ(list, before) << n;
        // Zero is the header's type code and not the end code, so the padding does not finish the
        // stream. The list still equals its starting contents here and can be used again.
        cut.resize(full->size(), 0);  // the cut-off part replaced by the buffer's zeros
        EXPECT_FALSE(GetStructData(list, Base64Encode(cut))) << n;
        EXPECT_EQ(list, before) << n;
    }

    const auto slots = SomeYoutubeSlots();
    auto yFull = Base64Decode(SetStructData(std::span<const UploadYoutubeData>(slots)));
    ASSERT_TRUE(yFull.has_value());
    end = yFull->size();
    while (end > 0 && (*yFull)[end - 1] == 0) --end;
    // The unpadded cuts again for upload slots, where the target is a span and not a list.
    for (size_t n = 1; n < end; ++n) {
        const std::vector<uint8_t> cut(yFull->begin(), yFull->begin() + static_cast<std::ptrdiff_t>(n));
        std::array<UploadYoutubeData, 8> y{};
        EXPECT_FALSE(GetStructData(std::span<UploadYoutubeData>(y), Base64Encode(cut))) << n;
        EXPECT_EQ(y, (std::array<UploadYoutubeData, 8>{})) << n;
    }
}

}  // namespace
