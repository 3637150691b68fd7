#pragma once
// The cloud location on a WebDAV server (libcurl): for players who keep their saves on their
// own server. Certificates are always verified. The password is kept in memory only for the
// requests; it is never logged, shown or part of Describe().
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/CloudStore.h"

namespace platform {

struct WebDavAccount {
    std::string url;  // http(s)://host[:port]/folder/ (a missing final '/' is added)
    std::string user;
    std::string password;
};

// The password of a WebDAV account: the environment variable STREAMER_WEBDAV_PASSWORD when set,
// else the first line of passwordFile, which only its owner may read or write (like an ssh
// key). nullopt with *error when neither gives one.
inline constexpr const char* kWebDavPasswordEnv = "STREAMER_WEBDAV_PASSWORD";
std::optional<std::string> ReadWebDavPassword(const std::string& passwordFile, std::string* error);

class WebDavCloudStore final : public CloudStore {
public:
    explicit WebDavCloudStore(WebDavAccount account);
    ~WebDavCloudStore() override;

    bool CheckWritable(std::string* error) override;
    ServiceStatus Read(const std::string& path, std::vector<uint8_t>* out) override;
    ServiceStatus WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
    ServiceStatus List(const std::string& folder, std::vector<std::string>* names) override;
    ServiceStatus MakeFolder(const std::string& folder) override;
    std::string Describe() const override;
    bool IsRemote() const override { return true; }
    void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

private:
    struct Reply;
    Reply Request(const std::string& method, const std::string& path, const std::vector<uint8_t>* body,
                  const std::vector<std::string>& headers);
    std::string UrlOf(const std::string& path) const;

    WebDavAccount account_;
    void* curl_ = nullptr;
    std::atomic<bool> cancelled_{false};
};

}  // namespace platform
