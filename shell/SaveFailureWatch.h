#pragma once
// Watches the saved-data store once a frame and opens SaveFailedWindow when writes stop
// reaching the disk (a read-only folder from the start, or a disk that fills up during play).
// Once per run: a nearly full disk fails and recovers over and over, and the player knows.
// On its first frame it also tells of a damaged store that was kept aside at start.
#include "platform/Component.h"

namespace platform {
class Preferences;
}

class SaveFailureWatch : public platform::Component {
public:
    explicit SaveFailureWatch(platform::Preferences& store) : store_(&store) {}

    void Update() override;

    // Whether the player has been told in this run.
    bool told() const { return told_; }

private:
    platform::Preferences* store_;
    bool told_ = false;
    bool toldDamage_ = false;
};
