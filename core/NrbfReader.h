#pragma once
// Reads streams of the .NET remoting binary format ([MS-NRBF]) into an object graph.
// The input is untrusted: every length and count is checked against the bytes that remain and
// against the limits below, so hostile input costs memory in proportion to its own size and
// never more than the limits allow.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "core/NrbfFormat.h"
#include "core/NrbfGraph.h"

namespace nrbf {

struct ReadLimits {
    size_t maxInputBytes = size_t{16} << 20;
    int32_t maxArrayLength = 1'000'000;
    size_t maxStringBytes = size_t{1} << 20;
    int maxDepth = 64;  // records nested inside records
    size_t maxObjects = 200'000;
    size_t maxMembers = 1024;  // per class
    // Member values and array elements of all objects together: what bounds memory when one
    // class of many members is instantiated over and over.
    size_t maxValues = 1'000'000;
};

class Reader {
public:
    // Parses one stream from its header to its MessageEnd; bytes after the end are ignored. On
    // any fault returns nullopt and, when given, a short reason in *error.
    static std::optional<Graph> Parse(std::span<const uint8_t> bytes, const ReadLimits& limits = {},
                                      std::string* error = nullptr);

private:
    Reader(std::span<const uint8_t> in, const ReadLimits& limits, Graph& g) : in_(in), lim_(limits), g_(g) {}

    void Run();
    size_t Remaining() const { return in_.size() - pos_; }
    void Need(size_t n) const;
    uint8_t U8();
    uint64_t LittleEndian(size_t n);
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(4))); }
    size_t Length7Bit();
    std::string Lps();
    int32_t AddText(std::string s);
    Value Primitive(PrimitiveType t);
    PrimitiveType PrimitiveTypeByte();
    BinaryType BinaryTypeByte();
    MemberType AdditionalInfo(BinaryType bt);
    void ReadLibrary();
    int32_t ArrayLength();
    Value RecordValue(int depth, int32_t* nullRun);
    void ClassValues(Object& o, int depth);
    void RecordElements(Object& o, int depth);
    void PrimitiveElements(Object& o);
    void ClassHeader(RecordType rt, Object& o);
    void RememberMetadata(int32_t objectId, uint32_t classIndex);
    void CountValues(size_t n);
    int32_t ReadObject(RecordType rt, int depth);

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    const ReadLimits& lim_;
    Graph& g_;
    // Object id -> class metadata, for ClassWithId records.
    std::unordered_map<int32_t, uint32_t> classByObject_;
    size_t values_ = 0;
};

}  // namespace nrbf
