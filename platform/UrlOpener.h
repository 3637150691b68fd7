#pragma once
// Opens a web address with the desktop's own handler (the browser or store). The game opens
// only secure addresses; RecordingUrlOpener keeps what it was asked to open (headless runs,
// tests).
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the handler took the address.
    virtual bool OpenURL(const std::string& url) = 0;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// An address the game hands to the desktop: "https://" and a host, nothing that the handler
// could read as a local file or a program, no spaces or control characters.
bool IsOpenableStoreUrl(std::string_view url);

}  // namespace platform
