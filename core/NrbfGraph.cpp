/*
 * Answers lookups on a decoded object graph by id, member name or array index. Results are
 * pointers and views into the graph's own storage, so they must not outlive it, and a failed
 * lookup gives null or empty text.
 */
#include "core/NrbfGraph.h"

#include <algorithm>

namespace nrbf {

const Object* Graph::Find(int32_t id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

const Object* Graph::Resolve(const Value& v) const {
    return v.kind == Value::Kind::Object ? Find(v.ref) : nullptr;
}

const Value* Graph::Member(const Object& o, std::string_view name) const {
    if (o.kind != Object::Kind::Class) return nullptr;
    // Names and values are paired by position; the loop stops at the shorter list.
    const auto& names = classes_[o.classIndex].memberNames;
    for (size_t i = 0; i < names.size() && i < o.values.size(); ++i)
        if (names[i] == name) return &o.values[i];
    return nullptr;
}

const Value* Graph::Element(const Object& array, int32_t index) const {
    if (array.kind != Object::Kind::Array || index < 0 || index >= array.length) return nullptr;
    if (array.elementType.type == BinaryType::Primitive)
        return static_cast<size_t>(index) < array.values.size() ? &array.values[static_cast<size_t>(index)]
                                                                : nullptr;
    // Only non-null elements are stored. With indexes 2, 5, 9, asking for 5 gives values[1], while
    // 4 also lands on 5, does not match and yields null.
    const auto it = std::lower_bound(array.indexes.begin(), array.indexes.end(), index);
    if (it == array.indexes.end() || *it != index) return nullptr;
    return &array.values[static_cast<size_t>(it - array.indexes.begin())];
}

std::string_view Graph::Text(const Value& v) const {
    if (v.kind != Value::Kind::Primitive) return {};
    if (v.primitive != PrimitiveType::Decimal && v.primitive != PrimitiveType::String &&
        v.primitive != PrimitiveType::Char)
        return {};
    if (v.ref < 0 || static_cast<size_t>(v.ref) >= texts_.size()) return {};
    return texts_[static_cast<size_t>(v.ref)];
}

}  // namespace nrbf
