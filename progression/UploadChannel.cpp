/*
 * Moves YouTube slots through waiting, editing, edited and uploaded, fills Twitch slots with
 * clips, and turns the hits of both into money. The slots live in UserData and store their state
 * as integers, so this object holds only references and the audience given at construction.
 * CheckEditIndex finds the one slot in work, and StartEdit, RefreshEdit, Outsource and Upload
 * build on it; the last two finish in Complete. Uploaded videos keep unpaid hits in nRewardHits
 * until Collect pays them and sets them to zero.
 */
#include "progression/UploadChannel.h"

#include <algorithm>
#include <climits>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "platform/Log.h"
#include "platform/NowSource.h"

namespace {

bool Is(int32_t state, UPLOAD_STATE s) { return state == ToInt(s); }

}  // namespace

// The audience is fixed for the object's lifetime and never negative, so each video recorded
// through it gets the same hits. The user and the clock are held by reference and must outlive it.
UploadChannel::UploadChannel(UserData& user, const platform::NowSource& now, int32_t audience)
    : user_(user), now_(now), audience_(std::max(0, audience)) {}

int32_t UploadChannel::Audience(const GameManager& gm) {
    // Added in 64 bits, since two large int32 counts could overflow, then clamped back to the
    // int32 range. gm.userData must be set.
    const int64_t a = int64_t{gm.userData->Viewers()} + gm.GetTotalView();
    return static_cast<int32_t>(std::clamp<int64_t>(a, 0, INT32_MAX));
}

void UploadChannel::StandByNewSlots(UserData& user) {
    // Touches only slots in state NONE, so edits in progress and uploaded videos survive repeated
    // calls.
    for (auto& slot : user.UploadYoutube)
        if (Is(slot.nState, UPLOAD_STATE::NONE)) slot.nState = ToInt(UPLOAD_STATE::STANDBY);
    user.SaveData(Datas::UPLOAD_YOUTUBE);
}

void UploadChannel::OnOpen() {
    // The card count stops at INT32_MAX instead of overflowing. Pollution is clamped after adding,
    // so 49 becomes 50 and not 51.
    user_._UploadRedCard(user_.UploadRedCard < INT32_MAX ? user_.UploadRedCard + 1 : INT32_MAX);
    user_._UploadPollution(std::clamp(user_.UploadPollution + 2, 0, kMaxPollution));
}

int32_t UploadChannel::CheckEditIndex() const {
    for (int32_t i = 0; i < kSlots; ++i) {
        const int32_t s = user_.UploadYoutube[static_cast<size_t>(i)].nState;
        // An edited video counts as well, so it has to be uploaded before StartEdit accepts the
        // next slot. That keeps at most one slot in these two states.
        if (Is(s, UPLOAD_STATE::EDITING) || Is(s, UPLOAD_STATE::EDIT_COMPLETE)) return i;
    }
    return -1;
}

int32_t UploadChannel::EditStandByCount() const {
    return static_cast<int32_t>(std::count_if(user_.UploadYoutube.begin(), user_.UploadYoutube.end(), [](const auto& s) {
        return Is(s.nState, UPLOAD_STATE::STANDBY) || Is(s.nState, UPLOAD_STATE::EDITING) ||
               Is(s.nState, UPLOAD_STATE::EDIT_COMPLETE);
    }));
}

int32_t UploadChannel::UploadCount(UPLOAD tab) const {
    const auto done = [](const auto& s) { return Is(s.nState, UPLOAD_STATE::UPLOAD_COMPLETE); };
    if (tab == UPLOAD::TWITCH)
        return static_cast<int32_t>(std::count_if(user_.UploadTwitch.begin(), user_.UploadTwitch.end(), done));
    return static_cast<int32_t>(std::count_if(user_.UploadYoutube.begin(), user_.UploadYoutube.end(), done));
}

// Works out the time left from the stored start on each call, with no running timer. Callers that
// need a current state, such as Upload, have to call this first, because nothing else here turns
// EDITING into EDIT_COMPLETE.
int32_t UploadChannel::RefreshEdit() {
    const int32_t idx = CheckEditIndex();
    if (idx < 0) return -1;
    UploadYoutubeData& slot = user_.UploadYoutube[static_cast<size_t>(idx)];
    if (Is(slot.nState, UPLOAD_STATE::EDIT_COMPLETE)) return 0;

    const DateTime now = now_.LocalNow();
    const auto start = DateTime::FromText(slot.strRegistrationDate);
    // Without this test a future start would give a negative elapsed time and an edit longer than
    // its set duration. The new start is saved, so the next call measures from it.
    if (!start || start->ticks > now.ticks) {
        platform::Log("upload edit start time unusable, editing starts over: " + slot.strRegistrationDate);
        slot.strRegistrationDate = now.ToText();
        user_.SaveData(Datas::UPLOAD_YOUTUBE);
        return std::max(slot.nTime, 0);
    }
    const int32_t elapsed = Utils::GetTotalElapsedSeconds(*start, now);
    // With nTime 600 and 250 seconds elapsed, 350 is returned; at exactly 600 the edit is
    // complete.
    if (elapsed < slot.nTime) return slot.nTime - elapsed;
    slot.nState = ToInt(UPLOAD_STATE::EDIT_COMPLETE);
    user_.SaveData(Datas::UPLOAD_YOUTUBE);
    return 0;
}

bool UploadChannel::StartEdit() {
    if (CheckEditIndex() >= 0) return false;
    for (int32_t i = 0; i < kSlots; ++i) {
        UploadYoutubeData& slot = user_.UploadYoutube[static_cast<size_t>(i)];
        if (!Is(slot.nState, UPLOAD_STATE::STANDBY)) continue;
        slot.nState = ToInt(UPLOAD_STATE::EDITING);
        slot.strRegistrationDate = now_.LocalNow().ToText();
        // The duration depends on the slot's position and is copied into the slot, where
        // RefreshEdit reads it together with the start time.
        slot.nTime = CInt_Array::UploadYoutubeTime[static_cast<size_t>(i)];
        user_.SaveData(Datas::UPLOAD_YOUTUBE);
        return true;
    }
    return false;
}

bool UploadChannel::Outsource(std::string_view title, bool useRedCard) {
    const int32_t idx = CheckEditIndex();
    // Tested before any payment, so a video already marked as edited costs no jewels.
    if (idx < 0 || !Is(user_.UploadYoutube[static_cast<size_t>(idx)].nState, UPLOAD_STATE::EDITING)) return false;
    // A balance of exactly 50 is enough and leaves 0.
    if (user_.Jewel() < kOutsourcingEditCost) return false;
    user_.Jewel(user_.Jewel() - kOutsourcingEditCost);
    Complete(idx, title, useRedCard);
    return true;
}

bool UploadChannel::Upload(std::string_view title, bool useRedCard) {
    // The time may have run out since the last refresh; without this call the slot would still
    // read EDITING and the upload would be refused.
    RefreshEdit();
    const int32_t idx = CheckEditIndex();
    if (idx < 0 || !Is(user_.UploadYoutube[static_cast<size_t>(idx)].nState, UPLOAD_STATE::EDIT_COMPLETE))
        return false;
    Complete(idx, title, useRedCard);
    return true;
}

// The shared last step of Outsource and Upload, which have already checked idx and the slot's
// state. Asking for a red card with none left is not an error; the upload goes on without using
// one.
void UploadChannel::Complete(int32_t idx, std::string_view title, bool useRedCard) {
    if (useRedCard && user_.UploadRedCard > 0) user_._UploadRedCard(user_.UploadRedCard - 1);
    UploadYoutubeData& slot = user_.UploadYoutube[static_cast<size_t>(idx)];
    slot.nState = ToInt(UPLOAD_STATE::UPLOAD_COMPLETE);
    slot.nHits = audience_;
    // nHits is the lasting record, while nRewardHits is the unpaid share that Collect sets to
    // zero.
    slot.nRewardHits = slot.nHits;
    // Overwrites the edit duration with a random draw, and the date below likewise replaces the
    // edit's start, so neither can be used for edit timing after this point.
    slot.nTime = GetRandomVar::Range(5, 31);
    slot.strTitle = std::string(title);
    slot.strRegistrationDate = now_.LocalNow().ToText();
    user_.SaveData(Datas::UPLOAD_YOUTUBE);
}

bool UploadChannel::AddTwitchClip(std::string_view category) {
    for (auto& clip : user_.UploadTwitch) {
        // Any state below UPLOAD_COMPLETE counts as free, which relies on that value ranking after
        // the unfinished states in the enum.
        if (clip.nState >= ToInt(UPLOAD_STATE::UPLOAD_COMPLETE)) continue;
        clip.nState = ToInt(UPLOAD_STATE::UPLOAD_COMPLETE);
        clip.nHits = audience_;
        clip.nRewardHits = clip.nHits;
        clip.strTitle.clear();
        clip.strCategory = std::string(category);
        // Likes and comments are fractions of the hits by integer division: 1500 hits with a draw
        // of 10 give 150 likes, and an audience smaller than the draw gives 0.
        clip.nLikeIt = clip.nHits / GetRandomVar::Range(10, 15);
        clip.nComment = clip.nHits / GetRandomVar::Range(20, 25);
        clip.strRegistrationDate = now_.LocalNow().ToText();
        user_.SaveData(Datas::UPLOAD_TWITCH);
        return true;
    }
    return false;
}

int64_t UploadChannel::Revenue(UPLOAD tab) const {
    int64_t sum = 0;
    // Multiplied and summed in 64 bits, because 2,147,483,647 hits at 2 each already exceed int32.
    // Negative hits count as 0, so a bad entry cannot reduce the payout of the others.
    const auto add = [&](int32_t hits) { sum += int64_t{std::max(hits, 0)} * kRevenuePerView; };
    if (tab == UPLOAD::TWITCH)
        for (const auto& c : user_.UploadTwitch) add(c.nRewardHits);
    else
        for (const auto& s : user_.UploadYoutube) add(s.nRewardHits);
    return sum;
}

int64_t UploadChannel::Collect(UPLOAD tab) {
    // Read before the hits are cleared, as Revenue is computed from them. A second call in a row
    // finds nothing unpaid, returns 0 and leaves the money untouched.
    const int64_t paid = Revenue(tab);
    if (tab == UPLOAD::TWITCH) {
        for (auto& c : user_.UploadTwitch) c.nRewardHits = 0;
        user_.SaveData(Datas::UPLOAD_TWITCH);
    } else {
        for (auto& s : user_.UploadYoutube) s.nRewardHits = 0;
        user_.SaveData(Datas::UPLOAD_YOUTUBE);
    }
    if (paid > 0) user_.Money(user_.Money() + Decimal(paid));
    return paid;
}
