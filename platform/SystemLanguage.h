#pragma once
// The device's language setting, as a locale name such as "ko_KR.UTF-8", "ja" or "en_US".
// Injectable so that tests and the --lang option decide it.
#include <functional>
#include <string>
#include <utility>

namespace platform {

class SystemLanguage {
public:
    virtual ~SystemLanguage() = default;
    // The locale name; empty when the device tells nothing.
    virtual std::string LocaleName() const = 0;
};

// The POSIX locale environment: LC_ALL, then LC_MESSAGES, then LANG; the first one that is set
// and not empty wins (an empty variable counts as unset, as the C library treats it).
class EnvironmentSystemLanguage final : public SystemLanguage {
public:
    // Looks a variable up; returns nullptr when it is not set.
    using Lookup = std::function<const char*(const char* name)>;

    EnvironmentSystemLanguage();  // the process environment
    explicit EnvironmentSystemLanguage(Lookup lookup);

    std::string LocaleName() const override;

private:
    Lookup lookup_;
};

// A fixed answer: the --lang option, and tests.
class FixedSystemLanguage final : public SystemLanguage {
public:
    explicit FixedSystemLanguage(std::string localeName) : localeName_(std::move(localeName)) {}
    std::string LocaleName() const override { return localeName_; }

private:
    std::string localeName_;
};

}  // namespace platform
