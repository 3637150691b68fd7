#pragma once
// Writes streams of the .NET remoting binary format ([MS-NRBF]): the records, the primitive member
// values, and the bookkeeping a graph needs (object ids, class metadata written once, shared
// strings, objects written after the object that refers to them).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Decimal.h"
#include "core/NrbfFormat.h"
#include "core/NrbfLayout.h"
#include "platform/DateTime.h"

namespace nrbf {

class Writer {
public:
    // ---- primitive values, as a member of that type carries them ----
    void Byte(uint8_t v) { out_.push_back(v); }
    void Int32(int32_t v);
    void Int64(int64_t v);
    void Bool(bool v) { out_.push_back(v ? 1 : 0); }
    void LengthPrefixedString(std::string_view s);
    void DecimalValue(const Decimal& d);  // the invariant text form
    void DateTimeValue(const DateTime& t, DateTimeKind kind = DateTimeKind::Local);

    // ---- records ----
    void Header(int32_t rootId, int32_t headerId = -1);
    void Library(int32_t libraryId, std::string_view name);
    // The first object of a class carries the full metadata (ClassWithMembersAndTypes, or the
    // System form for libraryId 0); later objects of the same class refer to it (ClassWithId).
    // The member values follow, written by the caller in layout order.
    void ClassRecord(int32_t objectId, const ClassLayout& layout);
    void ObjectString(int32_t objectId, std::string_view value);
    void Reference(int32_t idRef);
    // One ObjectNull, or a counted run.
    void Nulls(int32_t count);
    void ArraySinglePrimitive(int32_t objectId, int32_t length, PrimitiveType type);
    void ArraySingleObject(int32_t objectId, int32_t length);
    void ArraySingleString(int32_t objectId, int32_t length);
    // BinaryArray of one dimension whose elements are of a user class.
    void ClassArray(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId);
    void MessageEnd();

    // ---- graph bookkeeping ----
    int32_t NewId() { return nextId_++; }
    // A string member: the first use of a text writes it, later uses of an equal text refer to it.
    void SharedString(std::string_view s);
    // A reference-type member: a MemberReference now, the object itself once the objects already
    // waiting have been written (first in, first out).
    using DeferredWrite = std::function<void(Writer&, int32_t id)>;
    void Deferred(DeferredWrite write);
    void WriteDeferred();

    const std::vector<uint8_t>& Bytes() const { return out_; }
    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    void Record(RecordType t) { out_.push_back(static_cast<uint8_t>(t)); }

    std::vector<uint8_t> out_;
    int32_t nextId_ = 1;
    std::unordered_map<std::string, int32_t> classIds_;
    std::unordered_map<std::string, int32_t> stringIds_;
    std::deque<std::pair<int32_t, DeferredWrite>> deferred_;
};

}  // namespace nrbf
