#pragma once
// Class metadata as the writer puts it on the wire: the class name, its library and each
// member's name and remoting type.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NrbfFormat.h"

namespace nrbf {

struct MemberLayout {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    int32_t libraryId = 0;                          // for Class
};

struct ClassLayout {
    std::string name;
    int32_t libraryId = 0;  // 0: a system class, written without a library
    std::vector<MemberLayout> members;
};

MemberLayout PrimitiveMember(std::string name, PrimitiveType type);
MemberLayout StringMember(std::string name);
MemberLayout PrimitiveArrayMember(std::string name, PrimitiveType type);
MemberLayout ClassMember(std::string name, std::string className, int32_t libraryId);
MemberLayout SystemClassMember(std::string name, std::string className);

}  // namespace nrbf
