/*
 * Decodes a byte stream into a Graph in one recursive pass. Parse builds a Reader over the bytes
 * and calls Run, which checks the header and then hands each record to ReadLibrary or ReadObject
 * until MessageEnd. ReadObject and RecordValue call each other for nested records, and the small
 * readers below them move pos_ forward through the input. Objects, classes, libraries and texts go
 * into tables in the Graph, and values point at them by id or index. A fault throws ParseFault,
 * which Parse turns into an empty result.
 */
#include "core/NrbfReader.h"

#include "core/Utf8Text.h"

#include <algorithm>
#include <new>
#include <utility>

namespace nrbf {
namespace {

// The pointer is borrowed, so it must be a string literal or otherwise outlive the unwinding to
// Parse, which copies the text.
struct ParseFault {
    const char* reason;
};

[[noreturn]] void Fail(const char* reason) {
    throw ParseFault{reason};
}

bool ValidUtf8(std::string_view s) { return IsValidUtf8(s); }

// Smallest number of bytes one value of a primitive type takes on the wire; 0 for types that
// cannot appear as a value.
size_t MinPrimitiveSize(PrimitiveType t) {
    // PrimitiveTypeByte uses the 0 to reject codes, and PrimitiveElements uses the size to bound
    // an array before allocating.
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:  // a length-prefixed text
        case PrimitiveType::String:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

}  // namespace

void Reader::Run() {
    if (in_.size() > lim_.maxInputBytes) Fail("stream too large");
    // A guess from the size (a record takes a dozen bytes or more), capped so hostile sizes
    // cannot make it costly; growing past it is fine.
    const size_t guess = std::min<size_t>(in_.size() / 16, 4096);
    g_.objects_.reserve(guess);
    g_.index_.reserve(guess);
    classByObject_.reserve(guess);
    if (static_cast<RecordType>(U8()) != RecordType::SerializedStreamHeader) Fail("no stream header");
    g_.rootId_ = I32();
    I32();  // header id
    // The || keeps the two reads in stream order: major version 1, then minor version 0.
    if (I32() != 1 || I32() != 0) Fail("unknown format version");
    for (;;) {
        const auto rt = static_cast<RecordType>(U8());
        if (rt == RecordType::MessageEnd) break;
        if (rt == RecordType::BinaryLibrary) {
            ReadLibrary();
            continue;
        }
        ReadObject(rt, 0);
    }
    // References can be checked only now, because a MemberReference may name an object that comes
    // later in the stream.
    for (const auto& o : g_.objects_)
        for (const auto& v : o.values)
            if (v.kind == Value::Kind::Object && !g_.Find(v.ref)) Fail("reference to a missing object");
    if (!g_.Root()) Fail("no root object");
}

// Called ahead of each access to in_, so pos_ never passes the end and Remaining cannot wrap.
void Reader::Need(size_t n) const {
    if (Remaining() < n) Fail("truncated");
}

uint8_t Reader::U8() {
    Need(1);
    return in_[pos_++];
}

uint64_t Reader::LittleEndian(size_t n) {
    // Callers ask for 2, 4 or 8 bytes; more than 8 would shift past the width of v. The bytes 2C
    // 01 00 00 give 0x2C + (1 << 8) = 300.
    Need(n);
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{in_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
}

// Seven bits of the length per byte, low bits first; at most five bytes and 2^31 - 1.
size_t Reader::Length7Bit() {
    uint32_t n = 0;
    for (int i = 0; i < 5; ++i) {
        const uint8_t b = U8();
        // The fifth byte supplies bits 28 to 30, so only its low three bits may be set.
        if (i == 4 && (b & 0xF8) != 0) Fail("string length out of range");
        // The bytes AC 02 give 0x2C | (2 << 7) = 300.
        n |= uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) return n;
    }
    Fail("string length out of range");
}

std::string Reader::Lps() {
    const size_t n = Length7Bit();
    // Both checks come before the string is built, so a large length alone cannot cause a large
    // allocation.
    if (n > lim_.maxStringBytes) Fail("string too long");
    Need(n);
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    if (!ValidUtf8(s)) Fail("string is not UTF-8");
    return s;
}

// The index returned here is what Value::ref holds for Char and Decimal; for an Object value, ref
// is an object id instead.
int32_t Reader::AddText(std::string s) {
    g_.texts_.push_back(std::move(s));
    return static_cast<int32_t>(g_.texts_.size() - 1);
}

// Fixed-size values are kept in bits. Signed integers are sign-extended, so reading bits as
// int64_t gives the number: an SByte of FF becomes -1. Single and Double keep their raw bit
// pattern. Char and Decimal put their text in the graph instead.
Value Reader::Primitive(PrimitiveType t) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = t;
    switch (t) {
        case PrimitiveType::Boolean:
            v.bits = U8() != 0 ? 1 : 0;
            break;
        case PrimitiveType::Byte:
            v.bits = U8();
            break;
        case PrimitiveType::SByte:
            v.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(U8())));
            break;
        case PrimitiveType::Int16:
            v.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(LittleEndian(2))));
            break;
        case PrimitiveType::UInt16:
            v.bits = LittleEndian(2);
            break;
        case PrimitiveType::Int32:
            v.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(LittleEndian(4))));
            break;
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            v.bits = LittleEndian(4);
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            v.bits = LittleEndian(8);
            break;
        case PrimitiveType::Char: {
            // One UTF-8 encoded character; its length comes from the lead byte.
            Need(1);
            const uint8_t lead = in_[pos_];
            // A lead byte of C3 gives 2. Bytes that cannot start a character fall into the 4 case
            // and do not pass the UTF-8 check below.
            const size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
            Need(n);
            std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
            pos_ += n;
            if (!ValidUtf8(s)) Fail("char is not UTF-8");
            v.ref = AddText(std::move(s));
            break;
        }
        case PrimitiveType::Decimal:
            v.ref = AddText(Lps());
            break;
        default:
            Fail("bad primitive type");
    }
    return v;
}

// A primitive type code where a value follows: String and Null are not primitive values.
PrimitiveType Reader::PrimitiveTypeByte() {
    const auto t = static_cast<PrimitiveType>(U8());
    // MinPrimitiveSize gives String a size, so the zero test does not catch it and it needs its
    // own.
    if (MinPrimitiveSize(t) == 0 || t == PrimitiveType::String) Fail("bad primitive type");
    return t;
}

BinaryType Reader::BinaryTypeByte() {
    const uint8_t b = U8();
    // PrimitiveArray is the highest code, so this one comparison makes the cast valid.
    if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("bad binary type");
    return static_cast<BinaryType>(b);
}

// Reads just the extra data the type code calls for. Consuming a byte too many or too few would
// put every later field out of step.
MemberType Reader::AdditionalInfo(BinaryType bt) {
    MemberType m;
    m.type = bt;
    switch (bt) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            m.primitive = PrimitiveTypeByte();
            break;
        case BinaryType::SystemClass:
            m.className = Lps();
            break;
        case BinaryType::Class:
            m.className = Lps();
            m.libraryId = I32();
            break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
    }
    return m;
}

void Reader::ReadLibrary() {
    const int32_t id = I32();
    std::string name = Lps();
    // emplace keeps an existing entry and reports false, which is how a repeated id shows up.
    if (!g_.libraries_.emplace(id, std::move(name)).second) Fail("duplicate library id");
}

// The length is not compared with the remaining bytes, because a null run can fill a large array
// from five bytes. PrimitiveElements makes that comparison for its own arrays.
int32_t Reader::ArrayLength() {
    const int32_t n = I32();
    if (n < 0 || n > lim_.maxArrayLength) Fail("array length out of range");
    return n;
}

// A value in a record position: a class member that is not primitive, or an array element.
// `nullRun` (arrays only) receives the length of an ObjectNullMultiple run.
Value Reader::RecordValue(int depth, int32_t* nullRun) {
    auto rt = static_cast<RecordType>(U8());
    // Library records may stand in front of the value and yield none themselves, so they are taken
    // in until another record type comes.
    while (rt == RecordType::BinaryLibrary) {
        ReadLibrary();
        rt = static_cast<RecordType>(U8());
    }
    Value v;
    switch (rt) {
        case RecordType::ObjectNull:
            return v;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!nullRun) Fail("null run outside an array");
            const int32_t n = rt == RecordType::ObjectNullMultiple256 ? U8() : I32();
            // RecordElements takes a run of 0 to mean a single value, so a count below 1 must not
            // reach it.
            if (n < 1) Fail("bad null run");
            *nullRun = n;
            return v;
        }
        case RecordType::MemberReference:
            v.kind = Value::Kind::Object;
            // Kept as an id without a lookup; Run checks it after the stream has ended.
            v.ref = I32();
            return v;
        case RecordType::MemberPrimitiveTyped:
            return Primitive(PrimitiveTypeByte());
        default:
            v.kind = Value::Kind::Object;
            // The nested object goes into the graph's table and only its id is kept, so an inline
            // object and a reference give the same kind of Value.
            v.ref = ReadObject(rt, depth + 1);
            return v;
    }
}

void Reader::ClassValues(Object& o, int depth) {
    // Index, not reference: nested class records may grow the class table.
    const size_t count = g_.classes_[o.classIndex].memberTypes.size();
    // The budget is charged before reserve. With the default limits and nothing else stored, a
    // class of 1,000 members can be instantiated 1,000 times, and the next instance fails.
    CountValues(count);
    o.values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const MemberType& t = g_.classes_[o.classIndex].memberTypes[i];
        if (t.type == BinaryType::Primitive)
            o.values.push_back(Primitive(t.primitive));
        else
            o.values.push_back(RecordValue(depth, nullptr));
    }
}

// Stores only the non-null elements, with indexes[k] giving the array position of values[k]. For
// length 5, an object, a null run of 3 and another object leave indexes 0 and 4.
void Reader::RecordElements(Object& o, int depth) {
    for (int32_t i = 0; i < o.length;) {
        int32_t run = 0;
        Value v = RecordValue(depth, &run);
        if (run > 0) {
            // i is below length here, so the subtraction cannot overflow, whereas i + run could.
            if (run > o.length - i) Fail("null run past the array end");
            i += run;
            continue;
        }
        if (!v.IsNull()) {
            CountValues(1);
            o.indexes.push_back(i);
            o.values.push_back(v);
        }
        ++i;
    }
}

void Reader::PrimitiveElements(Object& o) {
    const PrimitiveType t = o.elementType.primitive;
    // The product is formed in 64 bits and checked ahead of reserve: 1,000,000 Int32 elements need
    // 4,000,000 remaining bytes. For Char and Decimal it is only a lower bound, and Primitive
    // still checks each element as it reads.
    if (static_cast<uint64_t>(o.length) * MinPrimitiveSize(t) > Remaining()) Fail("truncated array");
    CountValues(static_cast<size_t>(o.length));
    o.values.reserve(static_cast<size_t>(o.length));
    for (int32_t i = 0; i < o.length; ++i) o.values.push_back(Primitive(t));
}

void Reader::CountValues(size_t n) {
    // values_ never exceeds the limit, so this subtraction cannot wrap, whereas values_ + n might.
    if (n > lim_.maxValues - values_) Fail("too many values");
    values_ += n;
}

// Runs before the member values are read, so a nested object can already name its enclosing object
// as the source of its class.
void Reader::RememberMetadata(int32_t objectId, uint32_t classIndex) {
    if (!classByObject_.emplace(objectId, classIndex).second) Fail("duplicate object id");
}

// The wire holds all names, then all type codes, then the extra data of the types that have any,
// so the codes wait in kinds until the last pass.
void Reader::ClassHeader(RecordType rt, Object& o) {
    ClassInfo c;
    o.id = I32();
    c.name = Lps();
    const int32_t count = I32();
    // The sign is tested before the casts. Each name takes at least its length byte, so a count
    // above the remaining bytes cannot be met and is refused before reserving.
    if (count < 0 || static_cast<size_t>(count) > lim_.maxMembers || static_cast<size_t>(count) > Remaining())
        Fail("member count out of range");
    c.memberNames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) c.memberNames.push_back(Lps());
    std::vector<BinaryType> kinds;
    kinds.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) kinds.push_back(BinaryTypeByte());
    c.memberTypes.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        c.memberTypes.push_back(AdditionalInfo(kinds[static_cast<size_t>(i)]));
    if (rt == RecordType::ClassWithMembersAndTypes) {
        c.libraryId = I32();
        // The BinaryLibrary record has to come before the class that uses it.
        if (!g_.libraries_.contains(c.libraryId)) Fail("class of an unknown library");
    }
    g_.classes_.push_back(std::move(c));
    o.classIndex = static_cast<uint32_t>(g_.classes_.size() - 1);
    RememberMetadata(o.id, o.classIndex);
}

// Reads one object whose record type byte the caller has already consumed, and returns its id.
// Nested objects finish first, so they stand before their container in objects_.
int32_t Reader::ReadObject(RecordType rt, int depth) {
    // Nesting recurses through RecordValue, so this limit also bounds the call stack.
    if (depth > lim_.maxDepth) Fail("nested too deeply");
    if (g_.objects_.size() >= lim_.maxObjects) Fail("too many objects");
    Object o;
    switch (rt) {
        case RecordType::BinaryObjectString:
            o.kind = Object::Kind::String;
            o.id = I32();
            o.text = Lps();
            break;
        case RecordType::ClassWithId: {
            o.id = I32();
            // The second id names an object whose class is already known; metadata that comes
            // later in the stream is not found.
            const auto it = classByObject_.find(I32());
            if (it == classByObject_.end()) Fail("class metadata not defined");
            o.classIndex = it->second;
            // Some writers name the latest object of a class rather than the first.
            RememberMetadata(o.id, o.classIndex);
            ClassValues(o, depth);
            break;
        }
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
            ClassHeader(rt, o);
            ClassValues(o, depth);
            break;
        case RecordType::BinaryArray: {
            o.kind = Object::Kind::Array;
            o.id = I32();
            const auto shape = static_cast<BinaryArrayType>(U8());
            if (shape != BinaryArrayType::Single) Fail("only single-dimension arrays are read");
            // The rank is on the wire even for a Single array and has to be consumed before the
            // length.
            if (I32() != 1) Fail("only single-dimension arrays are read");
            o.length = ArrayLength();
            o.elementType = AdditionalInfo(BinaryTypeByte());
            if (o.elementType.type == BinaryType::Primitive)
                PrimitiveElements(o);
            else
                RecordElements(o, depth);
            break;
        }
        case RecordType::ArraySinglePrimitive:
            o.kind = Object::Kind::Array;
            o.id = I32();
            o.length = ArrayLength();
            o.elementType.type = BinaryType::Primitive;
            o.elementType.primitive = PrimitiveTypeByte();
            PrimitiveElements(o);
            break;
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            o.kind = Object::Kind::Array;
            o.id = I32();
            o.length = ArrayLength();
            // These records carry no element type, so it is filled in from the record type, as
            // BinaryArray would have given it.
            o.elementType.type =
                rt == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
            RecordElements(o, depth);
            break;
        default:
            // ClassWithMembers and its System form need member types known out of band;
            // method calls, headers and stray nulls have no place here.
            Fail("unexpected record");
    }
    const int32_t id = o.id;
    g_.objects_.push_back(std::move(o));
    // This covers the ids of all object kinds; RememberMetadata sees only those of class objects.
    if (!g_.index_.emplace(id, static_cast<uint32_t>(g_.objects_.size() - 1)).second)
        Fail("duplicate object id");
    return id;
}

std::optional<Graph> Reader::Parse(std::span<const uint8_t> bytes, const ReadLimits& limits,
                                   std::string* error) {
    // A fault leaves g partly filled, so it is returned only after Run completes.
    Graph g;
    try {
        Reader r(bytes, limits, g);
        r.Run();
    } catch (const ParseFault& f) {
        if (error) *error = f.reason;
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
        return std::nullopt;
    }
    return g;
}

}  // namespace nrbf
