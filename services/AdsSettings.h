#pragma once
// The ad networks' account values. They belong to the publisher's accounts, so they are build
// settings; the simulated networks accept any non-empty id.
#include <string>

struct AdsSettings {
    std::string appId = "streamer-life-app";
    std::string rewardedUnitId = "streamer-life-rewarded";
    std::string gameID = "streamer-life-game";
    std::string zoneID = "rewardedVideo";
};
