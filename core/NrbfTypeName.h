#pragma once
// Type names as other writers spell them: namespaces in front, assembly-qualified generic arguments.
#include <optional>
#include <string_view>

namespace nrbf {

// True when `actual` names the class `expected`, with or without a namespace or enclosing type
// in front ("Game.RewardItem" and "Outer+RewardItem" both name RewardItem).
bool TypeNameMatches(std::string_view actual, std::string_view expected);

// For a generic type name such as "System.Collections.Generic.List`1[[RewardItem, Lib, ...]]":
// the name of its single type argument without the assembly ("RewardItem") when the name starts
// with `genericName` followed by '['; nullopt otherwise.
std::optional<std::string_view> SingleGenericArgument(std::string_view typeName,
                                                      std::string_view genericName);

}  // namespace nrbf
