#pragma once
// The rules of the two video platforms: YouTube slots are edited one at a time, each for a
// fixed time measured from its stored start (so editing goes on while the game is closed),
// then uploaded; Twitch clips appear by chance. Every video records the audience as its hits
// and pays kRevenuePerView money per hit once, when the tab's revenue is collected.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Enums.h"

class GameManager;
class UserData;
namespace platform {
class NowSource;
}

class UploadChannel {
public:
    static constexpr int32_t kSlots = 8;
    static constexpr int32_t kOutsourcingEditCost = 50;
    static constexpr int32_t kRevenuePerView = 2;
    static constexpr int32_t kMaxPollution = 50;

    UploadChannel(UserData& user, const platform::NowSource& now, int32_t audience);
    // The audience an upload records: viewers plus the bonus viewers of items and managers.
    static int32_t Audience(const GameManager& gm);
    // Every empty YouTube slot gets a recording to edit (each time the main screen starts).
    static void StandByNewSlots(UserData& user);

    // Each opening of the window: one red card more and two percent of pollution, at most 50.
    void OnOpen();

    // The slot being edited or waiting to be uploaded, or -1.
    int32_t CheckEditIndex() const;
    // Slots recorded, being edited or edited: the videos still to upload.
    int32_t EditStandByCount() const;
    int32_t UploadCount(UPLOAD tab) const;

    // Seconds left of the edit in progress (0 once edited), or -1 when none. An edit whose time
    // is up becomes EDIT_COMPLETE. A start time in the future (the clock was set back) or one
    // that cannot be read counts as no time elapsed: the edit starts over from now.
    int32_t RefreshEdit();
    // The first recorded slot starts editing now; false while another edit is in progress or
    // nothing waits.
    bool StartEdit();
    // Finishes the edit in progress at once for jewels and uploads it; false (nothing changes)
    // when nothing is being edited, it is already edited, or the jewels are short.
    bool Outsource(std::string_view title, bool useRedCard);
    // Uploads the edited video; false unless the edit is complete. A red card is used when
    // asked for and one is left.
    bool Upload(std::string_view title, bool useRedCard);
    // A clip appears in the first free Twitch slot (the caller has drawn the one-in-three
    // chance); false when all slots hold clips.
    bool AddTwitchClip(std::string_view category);

    // Money waiting on the tab: kRevenuePerView per unpaid hit.
    int64_t Revenue(UPLOAD tab) const;
    // Pays the tab's revenue into the money and marks its hits paid; returns what it paid.
    int64_t Collect(UPLOAD tab);

private:
    void Complete(int32_t slot, std::string_view title, bool useRedCard);

    UserData& user_;
    const platform::NowSource& now_;
    int32_t audience_;
};
