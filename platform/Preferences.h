#pragma once
// The key-value preferences store the game writes its saved fields to.
// 32-bit integers and texts; every write is durable once Flush returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::optional<int32_t> GetInt(std::string_view key) const = 0;
    virtual std::optional<std::string> GetText(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetText(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual std::vector<std::string> Keys() const = 0;  // sorted
    // Makes every earlier write durable. Failures are logged, never raised.
    virtual void Flush() = 0;
};

// Kept in memory only; for tests and for tools that must not touch a real save.
class MemoryPreferences;

}  // namespace platform
