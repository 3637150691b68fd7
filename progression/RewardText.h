#pragma once
// Reward texts: a word or a custom message with one placeholder ("{0}", or "{0:...}" whose
// format part is ignored because the value comes already formatted).
#include <string>
#include <string_view>

// Every "{0}" / "{0:...}" of format replaced by value; other text kept as it stands.
std::string FormatRewardText(std::string_view format, std::string_view value);
