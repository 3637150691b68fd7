#pragma once
// The object graph of one [MS-NRBF] stream as the reader found it: objects by id, class metadata,
// member values. Mapping it onto the game's types is RecordMapper's business.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/NrbfFormat.h"

namespace nrbf {

struct MemberType {
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string className;                          // SystemClass, Class
    int32_t libraryId = 0;                          // Class
};

struct ClassInfo {
    std::string name;
    int32_t libraryId = 0;  // 0: a system class without a library
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    // Object: the id of the object. Decimal, String and Char primitives: index of their text.
    int32_t ref = 0;
    // Other primitives: integers sign- or zero-extended, bools 0/1, floating-point bit patterns,
    // DateTime and TimeSpan as their raw 64 bits.
    uint64_t bits = 0;

    bool IsNull() const { return kind == Kind::Null; }
    static Value ObjectRef(int32_t id) { return Value{Kind::Object, PrimitiveType::None, id, 0}; }
};

struct Object {
    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    int32_t id = 0;
    uint32_t classIndex = 0;  // Class
    std::string text;         // String
    // Array: the declared element type (Object for ArraySingleObject, String for ArraySingleString).
    MemberType elementType;
    int32_t length = 0;
    // Class: member values in metadata order. Array of primitives: every element. Array of
    // records: the non-null elements only, their positions in `indexes` (ascending), so runs of
    // nulls cost nothing.
    std::vector<Value> values;
    std::vector<int32_t> indexes;
};

class Graph {
public:
    int32_t RootId() const { return rootId_; }
    const Object* Root() const { return Find(rootId_); }
    const Object* Find(int32_t id) const;
    // The object a value refers to; null for null, primitive and dangling values.
    const Object* Resolve(const Value& v) const;
    const ClassInfo& ClassOf(const Object& o) const { return classes_[o.classIndex]; }
    // A member of a class object by name; null when the class has no such member.
    const Value* Member(const Object& o, std::string_view name) const;
    // An array element; null for a null element or an index outside the array.
    const Value* Element(const Object& array, int32_t index) const;
    // The text of a Decimal, String or Char primitive value.
    std::string_view Text(const Value& v) const;
    const std::unordered_map<int32_t, std::string>& Libraries() const { return libraries_; }
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class Reader;
    int32_t rootId_ = 0;
    std::vector<Object> objects_;
    std::unordered_map<int32_t, uint32_t> index_;
    std::vector<ClassInfo> classes_;
    std::vector<std::string> texts_;
    std::unordered_map<int32_t, std::string> libraries_;
};

}  // namespace nrbf
