/*
 * Builds a serialized byte stream in memory by appending to one vector, b_. The low-level byte,
 * integer and string writers are combined into whole records, and as each writing call returns the
 * builder itself, a test chains calls in the order in which the records must stand in the stream.
 * Nothing is checked or patched afterwards: ids, counts and the end record are taken as given, so
 * broken streams can be built as easily as valid ones.
 */
#pragma once
// Hand-assembled [MS-NRBF] streams for tests, written byte by byte so that fixtures stand for
// other writers and do not share code with our own writer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NrbfTestBytes {
public:
    // Record type codes.
    enum : uint8_t {
        kHeader = 0,
        kClassWithId = 1,
        kSystemClassWithMembers = 2,
        kClassWithMembers = 3,
        kSystemClassWithMembersAndTypes = 4,
        kClassWithMembersAndTypes = 5,
        kObjectString = 6,
        kBinaryArray = 7,
        kMemberPrimitiveTyped = 8,
        kMemberReference = 9,
        kObjectNull = 10,
        kMessageEnd = 11,
        kLibrary = 12,
        kNullMultiple256 = 13,
        kNullMultiple = 14,
        kArraySinglePrimitive = 15,
        kArraySingleObject = 16,
        kArraySingleString = 17,
    };
    // Binary (member) type codes.
    enum : uint8_t {
        kPrimitive = 0,
        kString = 1,
        kObject = 2,
        kSystemClass = 3,
        kClass = 4,
        kPrimitiveArray = 7
    };
    // Primitive type codes.
    enum : uint8_t { kBoolean = 1, kDecimal = 5, kInt32 = 8, kInt64 = 9, kDateTime = 13 };

    // A member of a class record: name, binary type and its additional info.
    struct Member {
        std::string name;
        // Decides which of the fields below Class() writes; kString and kObject need none of them.
        uint8_t type;
        uint8_t primitive = 0;  // kPrimitive, kPrimitiveArray
        std::string className;  // kSystemClass, kClass
        int32_t libraryId = 0;  // kClass
    };
    static Member Prim(std::string n, uint8_t p) { return {std::move(n), kPrimitive, p, {}, 0}; }
    static Member Str(std::string n) { return {std::move(n), kString, 0, {}, 0}; }
    static Member PrimArray(std::string n, uint8_t p) { return {std::move(n), kPrimitiveArray, p, {}, 0}; }
    static Member Cls(std::string n, std::string c, int32_t lib) {
        return {std::move(n), kClass, 0, std::move(c), lib};
    }
    static Member SysCls(std::string n, std::string c) {
        return {std::move(n), kSystemClass, 0, std::move(c), 0};
    }

    NrbfTestBytes& U8(uint8_t v) {
        b_.push_back(v);
        return *this;
    }
    NrbfTestBytes& I32(int32_t v) {
        // Shifting the unsigned form gives the two's complement bytes, low byte first: -1 becomes
        // FF FF FF FF, 256 becomes 00 01 00 00.
        for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfTestBytes& I64(int64_t v) {
        for (int i = 0; i < 8; ++i) b_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfTestBytes& Raw(std::string_view s) {
        b_.insert(b_.end(), s.begin(), s.end());
        return *this;
    }
    // Length-prefixed string: 7-bit groups of the byte length, low first.
    NrbfTestBytes& Lps(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // Each byte but the last has its top bit set to say that more follow, so 300 becomes AC
        // 02. A length below 0x80, zero included, skips the loop and takes one byte.
        while (n >= 0x80) {
            b_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        b_.push_back(static_cast<uint8_t>(n));
        return Raw(s);
    }

    // After the root id come the header id -1 and the format version, major 1 and minor 0. The
    // default root id suits fixtures that give their top array id 1.
    NrbfTestBytes& Header(int32_t rootId = 1) { return U8(kHeader).I32(rootId).I32(-1).I32(1).I32(0); }
    NrbfTestBytes& Library(int32_t id, std::string_view name) { return U8(kLibrary).I32(id).Lps(name); }
    NrbfTestBytes& End() { return U8(kMessageEnd); }
    NrbfTestBytes& String(int32_t id, std::string_view s) { return U8(kObjectString).I32(id).Lps(s); }
    NrbfTestBytes& Ref(int32_t id) { return U8(kMemberReference).I32(id); }
    NrbfTestBytes& Null() { return U8(kObjectNull); }
    NrbfTestBytes& Nulls256(uint8_t n) { return U8(kNullMultiple256).U8(n); }
    NrbfTestBytes& Nulls(int32_t n) { return U8(kNullMultiple).I32(n); }
    // Carries no names or types: the layout comes from the record metadataId, so the member values
    // that follow must be in that record's order.
    NrbfTestBytes& WithId(int32_t id, int32_t metadataId) { return U8(kClassWithId).I32(id).I32(metadataId); }

    // ClassWithMembersAndTypes (libraryId > 0) or its System form (libraryId 0); member values follow.
    NrbfTestBytes& Class(int32_t id, std::string_view name, std::initializer_list<Member> members,
                         int32_t libraryId) {
        U8(libraryId == 0 ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes).I32(id).Lps(name);
        I32(static_cast<int32_t>(members.size()));
        // The format keeps names, types and additional info in three separate runs over the
        // members, so one loop cannot write them. Types without additional info, such as kString,
        // put nothing in the third run.
        for (const auto& m : members) Lps(m.name);
        for (const auto& m : members) U8(m.type);
        for (const auto& m : members) {
            if (m.type == kPrimitive || m.type == kPrimitiveArray) U8(m.primitive);
            if (m.type == kSystemClass) Lps(m.className);
            if (m.type == kClass) Lps(m.className).I32(m.libraryId);
        }
        // The library id closes the metadata; the first member value must be the next thing
        // written.
        if (libraryId != 0) I32(libraryId);
        return *this;
    }
    // An enumeration value as a record of its class with one int32 value__.
    NrbfTestBytes& Enum(int32_t id, std::string_view name, int32_t value, int32_t libraryId) {
        return Class(id, name, {Prim("value__", kInt32)}, libraryId).I32(value);
    }
    // One-dimensional BinaryArray whose elements are of a class.
    NrbfTestBytes& ClassArray(int32_t id, int32_t length, std::string_view className, int32_t libraryId) {
        // Zero is the single-dimension array kind and 1 the rank. The caller then writes records
        // that fill exactly length elements, where a run of nulls counts for as many as it stands
        // for.
        return U8(kBinaryArray).I32(id).U8(0).I32(1).I32(length).U8(kClass).Lps(className).I32(libraryId);
    }
    NrbfTestBytes& PrimitiveArray(int32_t id, uint8_t primitive, std::initializer_list<int32_t> values) {
        U8(kArraySinglePrimitive).I32(id).I32(static_cast<int32_t>(values.size())).U8(primitive);
        for (int32_t v : values) {
            // Booleans take one byte an element and every other code four, so besides kBoolean
            // this suits 32-bit types such as kInt32.
            if (primitive == kBoolean)
                U8(v != 0 ? 1 : 0);
            else
                I32(v);
        }
        return *this;
    }

    // A reference into the builder: later calls change it, so a test that wants to cut the stream
    // copies it first.
    const std::vector<uint8_t>& Bytes() const { return b_; }
    size_t Size() const { return b_.size(); }

private:
    std::vector<uint8_t> b_;
};
