/*
 * Builds the cloud client over a folder store or a WebDAV store, as the settings choose.
 */
#include "platform/curl/GameServicesClientFactory.h"

#include "platform/FolderCloudStore.h"
#include "platform/curl/WebDavCloudStore.h"

namespace platform {

std::unique_ptr<CloudGameServicesClient> MakeGameServicesClient(const CloudSettings& settings, std::string* error) {
    if (!settings.IsWebDav()) {
        return std::make_unique<CloudGameServicesClient>(std::make_unique<FolderCloudStore>(settings.folder),
                                                         LocalMachineName());
    }
    WebDavAccount account{settings.url, settings.user, {}};
    // With no user name the password file is not read at all.
    if (!settings.user.empty()) {
        std::optional<std::string> password = ReadWebDavPassword(settings.passwordFile, error);
        // A password that cannot be read yields a null client, so callers must check the result;
        // error is handed on to the reader and not written here.
        if (!password) return nullptr;
        account.password = std::move(*password);
    }
    return std::make_unique<CloudGameServicesClient>(std::make_unique<WebDavCloudStore>(std::move(account)),
                                                     LocalMachineName());
}

}  // namespace platform
