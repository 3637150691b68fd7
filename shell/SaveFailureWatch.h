#pragma once
// Watches the saved-data store once a frame and opens SaveFailedWindow when writes stop
// reaching the disk (a read-only folder from the start, or a disk that fills up during play).
// Once per failure: after writes work again, a new failure opens it again.
#include "platform/Component.h"

namespace platform {
class Preferences;
}

class SaveFailureWatch : public platform::Component {
public:
    explicit SaveFailureWatch(platform::Preferences& store) : store_(&store) {}

    void Update() override;

    // Whether the window was opened for the current failure.
    bool told() const { return told_; }

private:
    platform::Preferences* store_;
    bool told_ = false;
};
