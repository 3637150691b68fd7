#pragma once
// Puts the audience layer onto an open broadcast screen: installs its hooks and attaches the
// chat to the screen's chat place. Called by the composition root once the screen is open.
class AudienceScene {
public:
    // False when no broadcast screen is open or it has no chat place.
    static bool AttachToBroadcastWindow();
};
