#pragma once
// The second rewarded-video ad network: named placements that become ready on their own and
// are shown on request; outcomes reach a registered listener.
#include <string>

namespace platform {

enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

class PlacementAdListener {
public:
    virtual ~PlacementAdListener() = default;
    virtual void OnPlacementReady(const std::string& placementId) = 0;
    virtual void OnPlacementError(const std::string& message) = 0;
    virtual void OnPlacementStart(const std::string& placementId) = 0;
    virtual void OnPlacementFinish(const std::string& placementId, ShowResult result) = 0;
};

class PlacementAdClient {
public:
    virtual ~PlacementAdClient() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AddListener(PlacementAdListener* listener) = 0;
    virtual void RemoveListener(PlacementAdListener* listener) = 0;
    // An empty placement id stands for the default placement.
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
};

}  // namespace platform
