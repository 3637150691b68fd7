/*
 * Builds binary object streams byte by byte with NrbfTestBytes, passes them to Reader::Parse and
 * checks either the resulting graph or the refusal. A good stream is walked from Root through
 * Element and Member, with Resolve following references to the objects they name. Bad streams must
 * come back as an empty optional, and where the reason matters its text is checked through the why
 * argument. One valid stream, ForeignObjectArray, serves twice: once to check what is read, and
 * once as raw material for truncated and altered copies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/NrbfReader.h"
#include "core/NrbfTypeName.h"
#include "tests/core/NrbfTestBytes.h"

namespace {

using B = NrbfTestBytes;
using nrbf::Reader;

// Keeps the calls short: without a third argument the default limits apply, and without a second
// the reason for a refusal is not asked for.
std::optional<nrbf::Graph> Parse(const std::vector<uint8_t>& bytes, std::string* why = nullptr,
                                 const nrbf::ReadLimits& limits = {}) {
    return Reader::Parse(bytes, limits, why);
}

// An object array written the way other writers do it: metadata once then by id, strings and
// objects by reference, runs of nulls, a boxed primitive, a foreign library, zeros after the end.
B ForeignObjectArray() {
    B b;
    // The header names object 1 as the root. Library 2 has to be declared before the class record
    // below that refers to it.
    b.Header(1).Library(2, "Other.Game, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    b.U8(B::kArraySingleObject).I32(1).I32(7);
    // Fills the seven slots in order: a reference to 3, two nulls, a boxed 7, a reference to 4,
    // one null and a reference to 8. The library record in between takes no slot. Objects 3, 4 and
    // 8 follow only after the array, so references must be allowed to point forward.
    b.Ref(3)
        .Nulls256(2)
        .U8(B::kMemberPrimitiveTyped)
        .U8(B::kInt32)
        .I32(7)
        .Ref(4)
        .Library(9, "Late.Lib")
        .Null()
        .Ref(8);
    // The full class record: member names and types come first, then the values in the same order,
    // here a new string with id 5 and a bare 42.
    b.Class(3, "Ns.Thing", {B::Str("name"), B::Prim("n", B::kInt32)}, 2).String(5, "a").I32(42);
    // Object 4 borrows the member list of object 3, so only its values are written, and its name
    // points back to string 5.
    b.WithId(4, 3).Ref(5).I32(43);
    b.WithId(8, 4).Null().I32(44);  // metadata named through an object that itself borrowed it
    b.End();
    // The reader has to stop at the end record and ignore what follows. The truncation test
    // subtracts exactly this 40 to find the end of the stream, so the two numbers must change
    // together.
    for (int i = 0; i < 40; ++i) b.U8(0);
    return b;
}

TEST(NrbfReaderTest, ReadsStreamsOfOtherWriters) {
    std::string why;
    // The bytes belong to a temporary that is gone after this statement, so the graph must not
    // refer back to them in the checks below.
    const auto g = Parse(ForeignObjectArray().Bytes(), &why);
    ASSERT_TRUE(g.has_value()) << why;
    const nrbf::Object* root = g->Root();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->kind, nrbf::Object::Kind::Array);
    EXPECT_EQ(root->length, 7);

    const auto* first = g->Resolve(*g->Element(*root, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g->ClassOf(*first).name, "Ns.Thing");
    EXPECT_EQ(g->Resolve(*g->Member(*first, "name"))->text, "a");
    // Numbers are kept as raw bits, and the cast turns them back into the member's own type.
    EXPECT_EQ(static_cast<int32_t>(g->Member(*first, "n")->bits), 42);

    // A null array entry comes back as a null pointer, while a null member, checked further down,
    // comes back as a value whose IsNull is true. Callers have to test for each in its own way.
    EXPECT_EQ(g->Element(*root, 1), nullptr);
    EXPECT_EQ(g->Element(*root, 2), nullptr);
    // A boxed primitive sits directly in its slot, so it is read without Resolve.
    const auto* boxed = g->Element(*root, 3);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->primitive, nrbf::PrimitiveType::Int32);
    EXPECT_EQ(static_cast<int32_t>(boxed->bits), 7);

    const auto* second = g->Resolve(*g->Element(*root, 4));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g->ClassOf(*second).name, "Ns.Thing");
    EXPECT_EQ(g->Resolve(*g->Member(*second, "name"))->text, "a");  // the shared string
    EXPECT_EQ(g->Element(*root, 5), nullptr);
    // Found at index 6 only if the library record before it was not counted as an entry.
    const auto* third = g->Resolve(*g->Element(*root, 6));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(g->Member(*third, "name")->IsNull());
    EXPECT_EQ(static_cast<int32_t>(g->Member(*third, "n")->bits), 44);
    EXPECT_EQ(g->Libraries().at(2), "Other.Game, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(g->Libraries().at(9), "Late.Lib");  // a library record may come just before any record
}

TEST(NrbfReaderTest, LongNullRunsCostNoMemoryPerEntry) {
    B b;
    // 999,999 nulls and one string fill the million slots exactly, and the string lands at index
    // 999,999.
    b.Header(1).U8(B::kArraySingleObject).I32(1).I32(1'000'000).Nulls(999'999).String(2, "x").End();
    const auto g = Parse(b.Bytes());
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->Root()->length, 1'000'000);
    // Only the string is stored. Length and stored values differ, so entries must be fetched
    // through Element and never by indexing values directly.
    EXPECT_EQ(g->Root()->values.size(), 1u);
    EXPECT_EQ(g->Resolve(*g->Element(*g->Root(), 999'999))->text, "x");
}

// Streams that are not acceptable, each with what makes it so.
struct Hostile {
    const char* name;
    std::function<void(B&)> body;  // everything after the header
    // The id that the header gives as the root. The last case sets it to 7 while its only object
    // has id 1.
    int32_t rootId = 1;
};

// Many cases claim far more than they deliver, so a count has to be checked before memory is set
// aside for it: 900,000 Int64 values would need 7.2 million bytes where 8 follow. Others are wrong
// in one small point only. In the empty null run, a run of 0 is followed by a run of 3 that fills
// the array exactly, which leaves the run of 0 as the sole cause.
std::vector<Hostile> HostileCases() {
    const auto thing = [](B& b, int32_t id) { b.Class(id, "Thing", {B::Prim("n", B::kInt32)}, 0).I32(1); };
    return {
        {"no end record", [](B& b) { b.String(1, "a"); }},
        {"no root object", [](B& b) { b.String(2, "a").End(); }},
        {"string longer than the stream",
         [](B& b) {
             // Each prefix byte carries seven bits, lowest first, so these five give 2^31 - 1.
             // That is still a valid length, but only the two bytes of "ab" and the end record
             // follow.
             b.U8(B::kObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).Raw("ab").End();
         }},
        {"length prefix of six bytes",
         [](B& b) {
             // A 32-bit length needs at most five prefix bytes, and here the fifth still announces
             // another. The next case stops at five, but its last byte 0x0F brings the value to
             // 2^32 - 1.
             b.U8(B::kObjectString).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x01).End();
         }},
        {"length prefix past 2^31",
         [](B& b) { b.U8(B::kObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F).End(); }},
        {"huge primitive array",
         [](B& b) { b.U8(B::kArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(B::kInt32).I32(1).End(); }},
        {"array longer than its bytes",
         [](B& b) { b.U8(B::kArraySinglePrimitive).I32(1).I32(900'000).U8(B::kInt64).I64(1).End(); }},
        {"negative array length", [](B& b) { b.U8(B::kArraySingleObject).I32(1).I32(-1).End(); }},
        {"huge object array", [](B& b) { b.U8(B::kArraySingleObject).I32(1).I32(0x7FFFFFFF).Null().End(); }},
        {"huge member count",
         [](B& b) { b.U8(B::kSystemClassWithMembersAndTypes).I32(1).Lps("T").I32(0x7FFFFFFF).End(); }},
        {"negative member count",
         [](B& b) { b.U8(B::kSystemClassWithMembersAndTypes).I32(1).Lps("T").I32(-3).End(); }},
        {"null run past the array end",
         [](B& b) { b.U8(B::kArraySingleObject).I32(1).I32(3).Nulls256(5).End(); }},
        {"huge null run", [](B& b) { b.U8(B::kArraySingleObject).I32(1).I32(3).Nulls(0x7FFFFFFF).End(); }},
        {"empty null run",
         [](B& b) { b.U8(B::kArraySingleObject).I32(1).I32(3).Nulls256(0).Nulls256(3).End(); }},
        {"null run as a member", [](B& b) { b.Class(1, "T", {B::Str("s")}, 0).Nulls256(2).End(); }},
        {"dangling reference", [](B& b) { b.Class(1, "T", {B::Str("s")}, 0).Ref(99).End(); }},
        {"duplicate object id",
         [&](B& b) {
             b.U8(B::kArraySingleObject).I32(1).I32(2).Ref(2).Ref(2);
             thing(b, 2);
             thing(b, 2);
             b.End();
         }},
        {"duplicate library id", [](B& b) { b.Library(2, "a").Library(2, "b").String(1, "x").End(); }},
        {"metadata that was never defined", [](B& b) { b.WithId(1, 5).I32(1).End(); }},
        {"class of an unknown library",
         [](B& b) { b.Class(1, "T", {B::Prim("n", B::kInt32)}, 9).I32(1).End(); }},
        {"unknown record type", [](B& b) { b.U8(0x30).End(); }},
        {"method call record", [](B& b) { b.U8(21).I32(0).End(); }},
        {"class without member types",
         [](B& b) {
             // This record kind gives member names without types, so a reader cannot tell how many
             // bytes the value after it takes up.
             b.Library(2, "L").U8(B::kClassWithMembers).I32(1).Lps("T").I32(1).Lps("n").I32(2).I32(5).End();
         }},
        {"string as a primitive array type",
         [](B& b) { b.U8(B::kArraySinglePrimitive).I32(1).I32(1).U8(18).Lps("x").End(); }},
        {"null as a primitive type", [](B& b) { b.Class(1, "T", {B::Prim("n", 17)}, 0).End(); }},
        {"unused primitive code", [](B& b) { b.Class(1, "T", {B::Prim("n", 4)}, 0).I32(0).End(); }},
        {"binary type out of range",
         [](B& b) { b.U8(B::kSystemClassWithMembersAndTypes).I32(1).Lps("T").I32(1).Lps("n").U8(8).End(); }},
        {"boxed string primitive",
         [](B& b) {
             b.U8(B::kArraySingleObject).I32(1).I32(1).U8(B::kMemberPrimitiveTyped).U8(18).Lps("x").End();
         }},
        {"text that is not UTF-8", [](B& b) { b.String(1, "\xC3\x28").End(); }},
        {"overlong UTF-8", [](B& b) { b.String(1, "\xC0\xAF").End(); }},
        {"UTF-16 surrogate in UTF-8", [](B& b) { b.String(1, "\xED\xA0\x80").End(); }},
        {"two-dimensional array",
         [](B& b) {
             // Rank 2 with lengths 1 and 1 makes one element, and its value is present. The counts
             // and bytes agree, which leaves the shape as the reason to refuse.
             b.U8(B::kBinaryArray)
                 .I32(1)
                 .U8(2)
                 .I32(2)
                 .I32(1)
                 .I32(1)
                 .U8(B::kPrimitive)
                 .U8(B::kInt32)
                 .I32(1)
                 .End();
         }},
        {"rank other than one",
         [](B& b) { b.U8(B::kBinaryArray).I32(1).U8(0).I32(0).U8(B::kPrimitive).U8(B::kInt32).End(); }},
        {"stray null at top level", [](B& b) { b.Null().End(); }},
        {"second header", [](B& b) { b.Header(1).End(); }},
        {"root id that names nothing", [](B& b) { b.String(1, "a").End(); }, 7},
    };
}

TEST(NrbfReaderTest, RejectsHostileStreams) {
    for (const auto& c : HostileCases()) {
        B b;
        b.Header(c.rootId);
        c.body(b);
        // Declared inside the loop, so a reason left by an earlier case cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(Parse(b.Bytes(), &why).has_value()) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // Wrong version and a missing header.
    EXPECT_FALSE(Parse(B().U8(0).I32(1).I32(-1).I32(2).I32(0).String(1, "a").End().Bytes()).has_value());
    // Without a header the first byte belongs to a string record. Empty input, on the next line,
    // lacks the header as well.
    EXPECT_FALSE(Parse(B().String(1, "a").End().Bytes()).has_value());
    EXPECT_FALSE(Parse({}).has_value());
}

TEST(NrbfReaderTest, DeepNestingAndObjectFloodsStopAtTheLimits) {
    // Class records nested inside one another far past the depth limit: a fault, not a stack overflow.
    B deep;
    deep.Header(1).Library(2, "L");
    // Each Box has one member, again a Box, and the next record is its value. No object is
    // complete until the final null, so all 5,000 are open at once.
    for (int i = 0; i < 5000; ++i) deep.Class(i + 1, "Box", {B::Cls("inner", "Box", 2)}, 2);
    deep.Null().End();
    std::string why;
    EXPECT_FALSE(Parse(deep.Bytes(), &why).has_value());
    // The exact text shows that the depth limit stopped the reader and not some other fault in the
    // stream.
    EXPECT_EQ(why, "nested too deeply");

    B flood;
    flood.Header(1).U8(B::kArraySingleObject).I32(1).I32(100);
    // The array and its 100 strings make 101 objects, about twice the limit of 50 set below.
    for (int i = 0; i < 100; ++i) flood.String(i + 2, "s");
    flood.End();
    nrbf::ReadLimits small;
    small.maxObjects = 50;
    EXPECT_FALSE(Parse(flood.Bytes(), &why, small).has_value());
    EXPECT_EQ(why, "too many objects");
    // The same bytes pass under the default limits, so the lowered limit alone caused the refusal.
    EXPECT_TRUE(Parse(flood.Bytes()).has_value());

    // One wide class instantiated again and again by id: bounded by the value budget.
    const auto wide = [](int instances) {
        B b;
        b.Header(1).U8(B::kArraySingleObject).I32(1).I32(instances);
        b.U8(B::kSystemClassWithMembersAndTypes).I32(2).Lps("Wide").I32(1000);
        // The class description is written in columns: all the names, then all the kinds, then all
        // the primitive types, and only then the values of the first instance.
        for (int m = 0; m < 1000; ++m) b.Lps(std::string("m").append(std::to_string(m)));
        for (int m = 0; m < 1000; ++m) b.U8(B::kPrimitive);
        for (int m = 0; m < 1000; ++m) b.U8(B::kBoolean);
        for (int m = 0; m < 1000; ++m) b.U8(1);
        // The first instance came with the class itself, so the loop adds the remaining ones with
        // ids from 3 up. Each spends one byte per member, yet becomes 1,000 values in memory.
        for (int k = 1; k < instances; ++k) {
            b.WithId(k + 2, 2);
            for (int m = 0; m < 1000; ++m) b.U8(0);
        }
        return b.End();
    };
    nrbf::ReadLimits fewValues;
    fewValues.maxValues = 5000;
    // Four instances hold 4,000 member values and fit the budget of 5,000; six hold 6,000 and do
    // not.
    EXPECT_TRUE(Parse(wide(4).Bytes(), &why, fewValues).has_value()) << why;
    EXPECT_FALSE(Parse(wide(6).Bytes(), &why, fewValues).has_value());
    EXPECT_EQ(why, "too many values");

    nrbf::ReadLimits tiny;
    // The header alone takes 17 bytes, one for the record type and four integers of four bytes, so
    // no complete stream fits in 16.
    tiny.maxInputBytes = 16;
    EXPECT_FALSE(Parse(flood.Bytes(), &why, tiny).has_value());
}

TEST(NrbfReaderTest, EveryTruncationAndByteChangeIsHandled) {
    B valid = ForeignObjectArray();
    const std::vector<uint8_t>& bytes = valid.Bytes();
    // The end record sits 40 zeros before the end of the buffer.
    const size_t streamEnd = bytes.size() - 40;
    ASSERT_TRUE(Parse(bytes).has_value());
    // Every shorter prefix has to fail, even the longest, which lacks nothing but the end record.
    for (size_t n = 0; n < streamEnd; ++n) {
        // The copy is exactly n bytes long, so the zeros behind the full stream cannot hide a read
        // past the cut.
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(Parse(cut).has_value()) << "cut at " << n;
    }
    // Changed bytes may still form a valid stream; whatever parses must have its root.
    size_t rejected = 0;
    for (size_t i = 0; i < streamEnd; ++i) {
        // Covers both sides of the 0x7F and 0x80 border, where length prefixes continue and signs
        // flip, as well as the next higher value, which wraps from 0xFF to 0. A value may equal
        // the byte already there, and then the stream stays valid.
        for (uint8_t v : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF},
                          static_cast<uint8_t>(bytes[i] + 1)}) {
            std::vector<uint8_t> changed = bytes;
            changed[i] = v;
            const auto g = Parse(changed);
            if (!g) {
                ++rejected;
                continue;
            }
            EXPECT_NE(g->Root(), nullptr);
        }
    }
    // Six changes are tried per byte, so more than a sixth of them must be refused. A reader that
    // accepted nearly everything would fail here.
    EXPECT_GT(rejected, streamEnd);
}

TEST(NrbfTypeNameTest, MatchesNamesWithNamespacesAndReadsGenericArguments) {
    // The short name must match the whole end of the full name and stand at its start or right
    // after a "." or "+". MyRewardItem ends the same way but has no separator there.
    EXPECT_TRUE(nrbf::TypeNameMatches("RewardItem", "RewardItem"));
    EXPECT_TRUE(nrbf::TypeNameMatches("Game.Data.RewardItem", "RewardItem"));
    EXPECT_TRUE(nrbf::TypeNameMatches("Outer+RewardItem", "RewardItem"));
    EXPECT_FALSE(nrbf::TypeNameMatches("MyRewardItem", "RewardItem"));
    EXPECT_FALSE(nrbf::TypeNameMatches("RewardItems", "RewardItem"));
    // An empty short name matches nothing, even though a separator comes before it.
    EXPECT_FALSE(nrbf::TypeNameMatches(".", ""));

    const char* list = "System.Collections.Generic.List`1";
    // An argument is returned without its assembly part, and only if the list has exactly one
    // plain argument. No argument, a missing bracket, an array of lists, a nested generic, a blank
    // name or a type other than the list all give nullopt.
    const struct {
        const char* name;
        std::optional<std::string_view> arg;
    } cases[] = {
        {"System.Collections.Generic.List`1[[Game.RewardItem, Assembly-CSharp, Version=0.0.0.0, "
         "Culture=neutral, "
         "PublicKeyToken=null]]",
         "Game.RewardItem"},
        {"System.Collections.Generic.List`1[[RewardItem, StreamerLife]]", "RewardItem"},
        {"System.Collections.Generic.List`1[RewardItem]", "RewardItem"},
        {"System.Collections.Generic.List`1[[RewardItem]]", "RewardItem"},
        {"System.Collections.Generic.List`1", std::nullopt},
        {"System.Collections.Generic.List`1[[RewardItem, A]", std::nullopt},
        {"System.Collections.Generic.List`1[[RewardItem, A]][]", std::nullopt},
        {"System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[RewardItem, A]], B]]",
         std::nullopt},
        {"System.Collections.Generic.List`1[[ , A]]", std::nullopt},
        {"System.Collections.Generic.Dictionary`2[[RewardItem, A],[RewardItem, A]]", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(nrbf::SingleGenericArgument(c.name, list), c.arg) << c.name;
}

}  // namespace
