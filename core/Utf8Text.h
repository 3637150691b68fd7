#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF. Saved records must hold
// text that reads back, so writers repair what readers would refuse.
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view s);
// The text with every byte that does not start a valid sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view s);
