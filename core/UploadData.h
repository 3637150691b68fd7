#pragma once
#include <cstdint>
#include <string>

// One slot of the first video platform.
struct UploadYoutubeData {
    std::string strTitle;
    int32_t nHits = 0;
    int32_t nRewardHits = 0;
    std::string strRegistrationDate;
    int32_t nTime = 0;
    int32_t nState = 0;  // an UPLOAD_STATE
    friend bool operator==(const UploadYoutubeData&, const UploadYoutubeData&) = default;
};

// One slot of the second video platform.
struct UploadTwitchData {
    std::string strTitle;
    int32_t nHits = 0;
    int32_t nRewardHits = 0;
    std::string strCategory;
    std::string strRegistrationDate;
    int32_t nLikeIt = 0;
    int32_t nComment = 0;
    int32_t nState = 0;  // an UPLOAD_STATE
    friend bool operator==(const UploadTwitchData&, const UploadTwitchData&) = default;
};
