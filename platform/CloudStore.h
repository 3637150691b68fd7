#pragma once
// A place that holds the game-services files: a folder on this machine or a WebDAV server.
// Paths are relative, '/'-separated and made of safe names only (see CloudGameServicesClient).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameServicesClient.h"

namespace platform {

class CloudStore {
public:
    virtual ~CloudStore() = default;
    // The location exists (or was made) and a file can be written and removed there.
    virtual bool CheckWritable(std::string* error) = 0;
    virtual ServiceStatus Read(const std::string& path, std::vector<uint8_t>* out) = 0;
    // A reader sees the old content or the new one, never a part: temporary name, then rename.
    virtual ServiceStatus WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
    // The file names directly inside a folder (no folders, no temporary files); an absent
    // folder lists nothing.
    virtual ServiceStatus List(const std::string& folder, std::vector<std::string>* names) = 0;
    virtual ServiceStatus MakeFolder(const std::string& folder) = 0;
    virtual std::string Describe() const = 0;
    // Over the network (seconds when the server is away), not on this machine.
    virtual bool IsRemote() const { return false; }
    // While set (from any thread), a call in progress ends as soon as it can and new ones fail
    // as unreachable: a game that is closing does not sit out a silent server's timeouts.
    virtual void SetCancelled(bool /*cancelled*/) {}
};

}  // namespace platform
