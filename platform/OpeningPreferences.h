#pragma once
// A store still being opened on another thread: start-up builds the session meanwhile, and the
// first call (the root object reading the player) waits for the open to finish. Every call is
// then handed to the opened store, from any thread.
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "platform/Preferences.h"

namespace platform {

class OpeningPreferences final : public Preferences {
public:
    using Opener = std::function<std::unique_ptr<Preferences>()>;

    // Starts `open` on its own thread at once; it must not return null.
    explicit OpeningPreferences(Opener open);
    // Waits for the open, so the store is never left half made.
    ~OpeningPreferences() override;

    // The opened store (waits for it).
    Preferences& Opened() const;

    std::optional<int32_t> GetInt(std::string_view key) const override { return Opened().GetInt(key); }
    std::optional<std::string> GetText(std::string_view key) const override { return Opened().GetText(key); }
    void SetInt(std::string_view key, int32_t value) override { Opened().SetInt(key, value); }
    void SetText(std::string_view key, std::string_view value) override { Opened().SetText(key, value); }
    bool HasKey(std::string_view key) const override { return Opened().HasKey(key); }
    void DeleteKey(std::string_view key) override { Opened().DeleteKey(key); }
    std::vector<std::string> Keys() const override { return Opened().Keys(); }
    void Flush() override { Opened().Flush(); }
    void BeginBatch() override { Opened().BeginBatch(); }
    bool EndBatch() override { return Opened().EndBatch(); }
    bool WriteFailing() const override { return Opened().WriteFailing(); }
    std::string Where() const override { return Opened().Where(); }
    std::optional<SetAsideReport> SetAside() const override { return Opened().SetAside(); }
    bool Backup(const DateTime& when) override { return Opened().Backup(when); }

private:
    mutable std::future<std::unique_ptr<Preferences>> opening_;
    mutable std::once_flag taken_;
    mutable std::unique_ptr<Preferences> store_;
};

}  // namespace platform
