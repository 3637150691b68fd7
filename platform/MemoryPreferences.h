#pragma once
// A preferences store held in memory: for tests and for runs that must not touch a real save.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Preferences.h"

namespace platform {

class MemoryPreferences final : public Preferences {
public:
    std::optional<int32_t> GetInt(std::string_view key) const override;
    std::optional<std::string> GetText(std::string_view key) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetText(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;
    void Flush() override { ++flushCount_; }

    // How often Flush was called, so tests can check that writes are followed by one.
    int FlushCount() const { return flushCount_; }
    // How many Set calls there were.
    int WriteCount() const { return writeCount_; }

    // Marks this store as standing in for one at where that cannot be written (the game then
    // tells the player); false clears it.
    void SetWriteFailing(bool failing, std::string where = {}) {
        failing_ = failing;
        where_ = std::move(where);
    }
    bool WriteFailing() const override { return failing_; }
    // Makes the store report a damaged one kept aside (tests).
    void SetSetAside(std::optional<SetAsideReport> report) { setAside_ = std::move(report); }
    std::optional<SetAsideReport> SetAside() const override { return setAside_; }
    std::string Where() const override { return where_; }

private:
    using Value = std::variant<int32_t, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    int flushCount_ = 0;
    int writeCount_ = 0;
    bool failing_ = false;
    std::optional<SetAsideReport> setAside_;
    std::string where_;
};

}  // namespace platform
