/*
 * Follows videos through standing by, editing, edited and uploaded, and checks the clips, red
 * cards, pollution and revenue kept in the same player record. Channel() builds a new object over
 * that record and the test clock for every call, so a result can carry over only through the
 * record itself. That is why an edit survives a restart: its remaining time is worked out from the
 * stored start time. The clock moves by AdvanceSeconds, and the state is then read through a call
 * such as RefreshEdit or Upload.
 */
#include "progression/UploadChannel.h"

#include <gtest/gtest.h>

#include "ProgressionFixture.h"

namespace {

class UploadChannelTest : public ProgressionFixture {
protected:
    // The slots must stand by before a test begins, since StartEdit looks for one in that state.
    UploadChannelTest() { UploadChannel::StandByNewSlots(user()); }
    UploadChannel Channel(int32_t audience = 1000) { return UploadChannel(user(), now, audience); }
    UploadYoutubeData& Slot(int i) { return user().UploadYoutube[static_cast<size_t>(i)]; }
    int32_t State(int i) { return Slot(i).nState; }
};

constexpr int32_t kEditing = ToInt(UPLOAD_STATE::EDITING);
constexpr int32_t kEdited = ToInt(UPLOAD_STATE::EDIT_COMPLETE);
constexpr int32_t kUploaded = ToInt(UPLOAD_STATE::UPLOAD_COMPLETE);

TEST_F(UploadChannelTest, EditingRunsOnTheStoredStartTimeAcrossARestart) {
    ASSERT_TRUE(Channel().StartEdit());
    EXPECT_EQ(State(0), kEditing);
    // A slot in editing still counts here. The number drops to 7 only after an upload, as a later
    // test shows.
    EXPECT_EQ(Channel().EditStandByCount(), 8);
    EXPECT_FALSE(Channel().StartEdit()) << "one edit at a time";

    now.AdvanceSeconds(10);
    // The first slot takes 15 seconds, so 10 elapsed leave 5. After 10 more the edit is overdue by
    // 5, which is reported as 0 and not as a negative time.
    EXPECT_EQ(Channel().RefreshEdit(), 5);
    Restart();  // the game is closed while the edit goes on
    now.AdvanceSeconds(10);
    EXPECT_EQ(Channel().RefreshEdit(), 0);
    EXPECT_EQ(State(0), kEdited);
    EXPECT_EQ(Saved()->UploadYoutube[0].nState, kEdited);
    // Gives the slot that is edited and waits for its upload; once it is uploaded the answer
    // becomes -1.
    EXPECT_EQ(Channel().CheckEditIndex(), 0);
}

TEST_F(UploadChannelTest, AClockSetBackCountsAsNoTimeElapsed) {
    ASSERT_TRUE(Channel().StartEdit());
    now.AdvanceSeconds(-3600);
    // Taken as it is, an elapsed time of -3600 would leave 3615 seconds. It counts as 0, so the
    // full 15 remain. This call also has to move the stored start to the present, or the 14 and 1
    // seconds below would not finish the edit.
    EXPECT_EQ(Channel().RefreshEdit(), 15) << "neither negative nor finished";
    EXPECT_EQ(State(0), kEditing);
    // The edit counts from when the jump was seen, not from the far future start.
    now.AdvanceSeconds(14);
    EXPECT_EQ(Channel().RefreshEdit(), 1);
    now.AdvanceSeconds(1);
    EXPECT_EQ(Channel().RefreshEdit(), 0);

    // An unreadable start time is treated the same way.
    ASSERT_TRUE(Channel().Upload("t", false));
    ASSERT_TRUE(Channel().StartEdit());
    Slot(1).strRegistrationDate = "garbage";
    // The second slot takes 70 seconds, and with no readable start all of them remain.
    EXPECT_EQ(Channel().RefreshEdit(), 70);
    EXPECT_EQ(State(1), kEditing);
}

TEST_F(UploadChannelTest, UploadRecordsTheAudienceAndNeedsACompleteEdit) {
    EXPECT_FALSE(Channel().Upload("early", false)) << "nothing edited";
    ASSERT_TRUE(Channel().StartEdit());
    EXPECT_FALSE(Channel().Upload("early", false)) << "still editing";
    now.AdvanceSeconds(15);
    // No RefreshEdit comes first, so Upload has to notice by itself that the 15 seconds are over.
    ASSERT_TRUE(Channel(4321).Upload("My video", false));
    EXPECT_EQ(State(0), kUploaded);
    EXPECT_EQ(Slot(0).nHits, 4321);
    // The audience is stored twice: nHits is the lasting view count, nRewardHits the part that has
    // not been paid out yet.
    EXPECT_EQ(Slot(0).nRewardHits, 4321);
    EXPECT_EQ(Slot(0).strTitle, "My video");
    EXPECT_GE(Slot(0).nTime, 5);
    EXPECT_LE(Slot(0).nTime, 30);
    EXPECT_EQ(Channel().CheckEditIndex(), -1);
    EXPECT_EQ(Channel().UploadCount(UPLOAD::YOUTUBE), 1);
    EXPECT_EQ(Channel().EditStandByCount(), 7);
    // The next edit takes the next slot, with its own time.
    ASSERT_TRUE(Channel().StartEdit());
    EXPECT_EQ(Slot(1).nTime, 70);
}

TEST_F(UploadChannelTest, OutsourcingCostsFiftyJewelsOnlyWhileEditing) {
    ASSERT_TRUE(Channel().StartEdit());
    user().Jewel(49);
    EXPECT_FALSE(Channel().Outsource("x", false));
    EXPECT_EQ(user().jewel, 49);
    EXPECT_EQ(State(0), kEditing);

    user().Jewel(50);
    ASSERT_TRUE(Channel().Outsource("x", false));
    EXPECT_EQ(user().jewel, 0);
    EXPECT_EQ(Saved()->jewel, 0);
    EXPECT_EQ(State(0), kUploaded);

    ASSERT_TRUE(Channel().StartEdit());
    now.AdvanceSeconds(70);
    // Moves the second slot, which needs 70 seconds, on to edited. With 500 jewels in hand the
    // refusal below can come only from that state.
    Channel().RefreshEdit();
    user().Jewel(500);
    EXPECT_FALSE(Channel().Outsource("x", false)) << "already edited: upload is free";
    EXPECT_EQ(user().jewel, 500);
}

TEST_F(UploadChannelTest, ARedCardIsUsedOnlyWhenCheckedAndInStock) {
    struct Case {
        int32_t stock;
        bool check;
        int32_t after;
    };
    // With no card in stock, a checked box must neither block the upload nor take the stock to -1.
    for (const Case c : {Case{0, true, 0}, Case{2, true, 1}, Case{2, false, 2}}) {
        SCOPED_TRACE(c.stock);
        user()._UploadRedCard(c.stock);
        ASSERT_TRUE(Channel().StartEdit());
        // Each case uses the next free slot, and the slots differ in length: 15 seconds for the
        // first, 70 for the second. 200 is long enough for each of the three.
        now.AdvanceSeconds(200);
        ASSERT_TRUE(Channel().Upload("v", c.check));
        EXPECT_EQ(user().UploadRedCard, c.after);
        EXPECT_EQ(Saved()->UploadRedCard, c.after);
    }
}

TEST_F(UploadChannelTest, EachOpeningAddsARedCardAndPollutionUpToFifty) {
    for (int i = 0; i < 30; ++i) Channel().OnOpen();
    EXPECT_EQ(user().UploadRedCard, 30);
    EXPECT_EQ(user().UploadPollution, 50);
    EXPECT_EQ(Saved()->UploadPollution, 50);
}

TEST_F(UploadChannelTest, RevenueIsPaidOnceAndStaysPaidAfterARestart) {
    ASSERT_TRUE(Channel().StartEdit());
    now.AdvanceSeconds(15);
    ASSERT_TRUE(Channel(1000).Upload("v", false));
    ASSERT_TRUE(Channel(300).AddTwitchClip("Just Chatting"));
    user().Money(Decimal(7));
    // Each view pays 2: 1000 views give 2000 and 300 give 600. With the 7 already owned,
    // collecting the first tab makes 2007.
    EXPECT_EQ(Channel().Revenue(UPLOAD::YOUTUBE), 2000);
    EXPECT_EQ(Channel().Revenue(UPLOAD::TWITCH), 600);
    EXPECT_EQ(Channel().Collect(UPLOAD::YOUTUBE), 2000);
    EXPECT_EQ(Channel().Collect(UPLOAD::YOUTUBE), 0);
    EXPECT_EQ(user().money, Decimal(2007));
    Restart();
    EXPECT_EQ(user().money, Decimal(2007));
    EXPECT_EQ(Channel().Revenue(UPLOAD::YOUTUBE), 0);
    EXPECT_EQ(Channel().Revenue(UPLOAD::TWITCH), 600) << "the other tab is still unpaid";
    EXPECT_EQ(user().UploadYoutube[0].nHits, 1000) << "the views stay on the row";
}

TEST_F(UploadChannelTest, RevenueOfHugeAudiencesDoesNotWrap) {
    for (auto& s : user().UploadYoutube) s.nRewardHits = INT32_MAX;
    // Eight rows at 2 each make 34,359,738,352. Even one doubled row is too big for 32 bits, so
    // the expected value is also multiplied as int64_t.
    EXPECT_EQ(Channel().Revenue(UPLOAD::YOUTUBE), int64_t{INT32_MAX} * 2 * 8);
}

TEST_F(UploadChannelTest, ClipsFillTheEightSlotsThenStop) {
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Channel(2400).AddTwitchClip("Just Chatting")) << i;
    EXPECT_FALSE(Channel(2400).AddTwitchClip("Just Chatting"));
    const auto saved = Saved();  // kept alive for the whole loop
    for (const UploadTwitchData& c : saved->UploadTwitch) {
        // A clip has no editing stage and is uploaded as soon as it is added.
        EXPECT_EQ(c.nState, kUploaded);
        EXPECT_EQ(c.nHits, 2400);
        // Likes and comments are checked as ranges of the audience, in whole numbers: 171 to 240
        // likes and 100 to 120 comments for 2400 views.
        EXPECT_GE(c.nLikeIt, 2400 / 14);
        EXPECT_LE(c.nLikeIt, 2400 / 10);
        EXPECT_GE(c.nComment, 2400 / 24);
        EXPECT_LE(c.nComment, 2400 / 20);
        EXPECT_EQ(c.strCategory, "Just Chatting");
    }
    EXPECT_EQ(Channel().UploadCount(UPLOAD::TWITCH), 8);
}

}  // namespace
