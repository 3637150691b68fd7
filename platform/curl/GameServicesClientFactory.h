#pragma once
// The game-services client for the chosen cloud location: a folder, or a WebDAV server whose
// password comes from STREAMER_WEBDAV_PASSWORD or a file only the player may read.
#include <memory>
#include <string>

#include "platform/CloudGameServicesClient.h"
#include "platform/CloudSettings.h"

namespace platform {

// Null (and *error) only when a WebDAV location has no usable password.
std::unique_ptr<CloudGameServicesClient> MakeGameServicesClient(const CloudSettings& settings, std::string* error);

}  // namespace platform
