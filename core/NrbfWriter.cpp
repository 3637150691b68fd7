/*
 * Appends records to one growing buffer, so calls must come in stream order: Header, libraries,
 * objects, then MessageEnd. Class and array methods write only the opening fields, and the caller
 * follows with the values or elements. Two maps turn a repeated class or shared string into a
 * reference to the object id that carried it first. Deferred writes a reference and queues the
 * object, so WriteDeferred must drain the queue before MessageEnd.
 */
#include "core/NrbfWriter.h"

#include <algorithm>
#include <string>

#include "core/Utf8Text.h"

namespace nrbf {

// Shifting an unsigned copy puts the low byte first on any host: 300 becomes 2C 01 00 00.
void Writer::Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void Writer::Int64(int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void Writer::LengthPrefixedString(std::string_view s) {
    // A malformed byte (an old save, a pasted nick) is written as U+FFFD, as a conforming
    // writer does, so every record we write reads back.
    std::string repaired;
    if (!IsValidUtf8(s)) {
        repaired = ToValidUtf8(s);
        // s now views repaired, which must live until the insert below. The length is taken after
        // this, since repair can change the size.
        s = repaired;
    }
    // Seven bits of the byte length per byte, low bits first, the high bit saying "more follows".
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        // The cast keeps the low eight bits and the OR sets the top one, so 300 goes out as AC 02.
        out_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
}

void Writer::DecimalValue(const Decimal& d) {
    LengthPrefixedString(d.ToString());
}

void Writer::DateTimeValue(const DateTime& t, DateTimeKind kind) {
    // Clamping keeps negative ticks from setting the top two bits, which carry the kind.
    const int64_t ticks = std::clamp<int64_t>(t.ticks, 0, kMaxDateTimeTicks);
    Int64(static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{static_cast<uint8_t>(kind)} << 62)));
}

void Writer::Header(int32_t rootId, int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);  // major version
    Int32(0);  // minor version
}

void Writer::Library(int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

void Writer::ClassRecord(int32_t objectId, const ClassLayout& layout) {
    // The key is the name alone, so a name must stand for one layout within a stream. If object 5
    // is the first of its class, object 9 is written as ClassWithId with the ids 9 and 5.
    const auto [it, first] = classIds_.try_emplace(layout.name, objectId);
    if (!first) {
        Record(RecordType::ClassWithId);
        Int32(objectId);
        Int32(it->second);
        return;
    }
    Record(layout.libraryId == 0 ? RecordType::SystemClassWithMembersAndTypes
                                 : RecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    LengthPrefixedString(layout.name);
    Int32(static_cast<int32_t>(layout.members.size()));
    // Names, type codes and extra type data go out in three passes, the order Reader::ClassHeader
    // reads them in.
    for (const auto& m : layout.members) LengthPrefixedString(m.name);
    for (const auto& m : layout.members) Byte(static_cast<uint8_t>(m.type));
    for (const auto& m : layout.members) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(m.primitive));
                break;
            case BinaryType::SystemClass:
                LengthPrefixedString(m.className);
                break;
            case BinaryType::Class:
                LengthPrefixedString(m.className);
                Int32(m.libraryId);
                break;
            default:
                break;
        }
    }
    if (layout.libraryId != 0) Int32(layout.libraryId);
}

void Writer::ObjectString(int32_t objectId, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(value);
}

void Writer::Reference(int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

void Writer::Nulls(int32_t count) {
    // Zero or less writes nothing, so a caller can pass the gap between two elements without
    // testing it.
    if (count <= 0) return;
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

// The caller follows with exactly length bare values, with no record type in front of each.
void Writer::ArraySinglePrimitive(int32_t objectId, int32_t length, PrimitiveType type) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(length);
    Byte(static_cast<uint8_t>(type));
}

// Elements follow as records; a null run counts for as many elements as it covers.
void Writer::ArraySingleObject(int32_t objectId, int32_t length) {
    Record(RecordType::ArraySingleObject);
    Int32(objectId);
    Int32(length);
}

void Writer::ArraySingleString(int32_t objectId, int32_t length) {
    Record(RecordType::ArraySingleString);
    Int32(objectId);
    Int32(length);
}

void Writer::ClassArray(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<uint8_t>(BinaryType::Class));
    LengthPrefixedString(className);
    Int32(libraryId);
}

void Writer::MessageEnd() {
    Record(RecordType::MessageEnd);
}

void Writer::SharedString(std::string_view s) {
    const auto it = stringIds_.find(std::string(s));
    if (it != stringIds_.end()) {
        Reference(it->second);
        return;
    }
    const int32_t id = NewId();
    stringIds_.emplace(std::string(s), id);
    ObjectString(id, s);
}

void Writer::Deferred(DeferredWrite write) {
    // The id is fixed now so that the reference can go out, and the queued function receives the
    // same id for its record.
    const int32_t id = NewId();
    Reference(id);
    deferred_.emplace_back(id, std::move(write));
}

void Writer::WriteDeferred() {
    while (!deferred_.empty()) {
        // The entry is moved out and popped before the call, because write may itself call
        // Deferred. The loop then drains whatever was added.
        auto [id, write] = std::move(deferred_.front());
        deferred_.pop_front();
        write(*this, id);
    }
}

}  // namespace nrbf
