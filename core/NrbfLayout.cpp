/*
 * Builds MemberLayout entries, one builder per kind of member. Each sets the BinaryType itself and
 * fills the fields its kind does not use with None, an empty class name or 0.
 */
#include "core/NrbfLayout.h"

#include <utility>

namespace nrbf {

MemberLayout PrimitiveMember(std::string name, PrimitiveType type) {
    return MemberLayout{std::move(name), BinaryType::Primitive, type, {}, 0};
}
MemberLayout StringMember(std::string name) {
    return MemberLayout{std::move(name), BinaryType::String, PrimitiveType::None, {}, 0};
}
// The type given is that of the elements; the member itself is marked as PrimitiveArray.
MemberLayout PrimitiveArrayMember(std::string name, PrimitiveType type) {
    return MemberLayout{std::move(name), BinaryType::PrimitiveArray, type, {}, 0};
}
MemberLayout ClassMember(std::string name, std::string className, int32_t libraryId) {
    return MemberLayout{std::move(name), BinaryType::Class, PrimitiveType::None, std::move(className),
                        libraryId};
}
// Takes no library id, since 0 stands for a system class without a library.
MemberLayout SystemClassMember(std::string name, std::string className) {
    return MemberLayout{std::move(name), BinaryType::SystemClass, PrimitiveType::None, std::move(className),
                        0};
}

}  // namespace nrbf
