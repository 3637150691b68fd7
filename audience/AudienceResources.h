#pragma once
// The interface resources of the audience layer, registered by name: "ChatObj" (one chat line)
// and "Donation" (the donation window).
namespace platform {
class PrefabRegistry;
}

class AudienceResources {
public:
    static void Register(platform::PrefabRegistry& prefabs);
};
