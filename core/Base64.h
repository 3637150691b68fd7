#pragma once
// Base64 with the standard alphabet and '=' padding, as the saved record texts use it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string Base64Encode(std::span<const uint8_t> bytes);

// Strict decode: the length must be a multiple of four, only the standard alphabet, and at most
// two '=' at the very end. Anything else (whitespace included) is nullopt.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
