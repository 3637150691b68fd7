/*
 * Keeps integers and texts in one ordered map, so a key holds one value of one type at a time.
 * Setters replace what was there, even of the other type, and a getter of the wrong type answers
 * nothing.
 */
#include "platform/MemoryPreferences.h"

namespace platform {

std::optional<int32_t> MemoryPreferences::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return std::nullopt;  // a text under this key is not an integer
}

std::optional<std::string> MemoryPreferences::GetText(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value) {
    // Counts every call, even one that stores the value already there.
    ++writeCount_;
    auto it = values_.find(key);
    if (it == values_.end()) {
        // A string key is built only for a new entry; the lookup above compares the view directly.
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

void MemoryPreferences::SetText(std::string_view key, std::string_view value) {
    ++writeCount_;
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryPreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // Follows map order, so the keys come out sorted.
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

}  // namespace platform
