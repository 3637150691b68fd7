/*
 * Runs the chat simulation against a fake world and checks which lines it posts, when, and what
 * else they set off. A test sets the world's state, which the simulation keeps consulting after
 * construction, then drives time through Update for posting and topic timers and through Animate
 * for the fever highlight. Results are read from the pool of chat rows, the topic weights, and the
 * donations, missions and streamer answers that the world records. Timed posting needs isUpdate
 * set to true first; the scripted calls work without it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ChatTestWorld.h"
#include "audience/ChatSimulation.h"

namespace {

class ChatSimulationTest : public ::testing::Test {
protected:
    ChatTestWorld world;
    // Each list's texts carry the name of their kind in front and a language code at the end, as
    // in "question 2 en", so a posted text shows which list it came from.
    ChatLines lines = TestChatLines();

    // A fixed seed makes the random draws repeat from run to run, so the checks on ranges and
    // averages give the same result each time.
    void SetUp() override { GetRandomVar::Seed(5); }

    // Makes the countdown run out in the next step, which posts one line.
    static void PostOne(ChatSimulation& chat) {
        // Overwrites whatever countdown was running, and 0.01 s is enough to pass 0.001 s. The
        // chat must be switched on, or the step does nothing. Other timers also lose 0.01 s, which
        // matters to tests that stand just short of a limit.
        chat.chatSpeed = 0.001f;
        chat.Update(0.01f);
    }
    // The result refers to a pool slot, not to a copy, so read it before posting more lines, which
    // may recycle that slot. With an empty panel the expectation fails without stopping the test,
    // and the clamp to 0 keeps the index from going negative.
    static const ChatRow& Newest(const ChatSimulation& chat) {
        const int32_t i = chat.NewestIndex();
        EXPECT_GE(i, 0);
        return chat.chatObjList[static_cast<size_t>(std::max(i, 0))];
    }
};

TEST_F(ChatSimulationTest, BaseWaitFollowsTheAudienceBandsAndTheFeverHalvesIt) {
    struct Case {
        int32_t viewers;
        float wait;
    };
    // The audience sizes sit on both sides of band edges, because the wait jumps there and does
    // not simply shrink as the audience grows: 10 viewers give 5 s, but 11 give 14.89 s.
    const Case cases[] = {{0, 20},        {10, 5},          {11, 14.89f},     {1000, 5},
                          {1001, 9.4995f}, {100'000, 3},     {2'000'000, 0.15f}, {2'000'001, 0.25f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ChatSimulation::BaseWait(c.viewers), c.wait, 1e-4f) << c.viewers;
        // With r forced to 1 (inside the first draw's range) the wait is the base wait itself.
        for (bool fever : {false, true}) {
            world.viewerTotal = c.viewers;
            world.fever = fever;
            world.range = 1.0f;
            ChatSimulation chat(world, lines);
            // The constructor has already made a draw. Clearing the average keeps that draw from
            // steering this one, and a countdown of zero means the value read back is the new wait
            // alone.
            chat.ChatAvg = 0;
            chat.chatSpeed = 0;
            chat.CalculationChattingSpeed();
            EXPECT_NEAR(chat.chatSpeed, fever ? c.wait / 2 : c.wait, 1e-4f) << c.viewers << " fever " << fever;
        }
    }
}

TEST_F(ChatSimulationTest, WaitsVaryFromATenthToOneAndAHalfTimesTheBaseAndAverageNearIt) {
    world.viewerTotal = 500;  // b = 10 s
    ChatSimulation chat(world, lines);
    // Construction counts as the first draw, so the average already lies within 0.1 to 1.5 times
    // the 10 s base, that is 1 to 15 s.
    EXPECT_EQ(chat.ChatCount, 1);
    EXPECT_GE(chat.ChatAvg, 1.0f);
    EXPECT_LE(chat.ChatAvg, 15.0f);
    double sum = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        chat.chatSpeed = 0;
        chat.CalculationChattingSpeed();
        EXPECT_GE(chat.chatSpeed, 1.0f - 1e-4f);
        EXPECT_LE(chat.chatSpeed, 15.0f + 1e-4f);
        sum += chat.chatSpeed;
    }
    // An even draw over 1 to 15 s would average 8 s and fail here. The draws have to be balanced
    // towards the base for the mean to stay within 0.6 of 10.
    EXPECT_NEAR(sum / n, 10.0, 0.6);
    EXPECT_NEAR(chat.ChatAvg, 10.0f, 0.6f);
}

TEST_F(ChatSimulationTest, FeverStartMayShortenTheCountdownAndItsEndNeverLengthensIt) {
    world.viewerTotal = 0;  // b = 20 s, 10 s in a fever
    world.range = 1.0f;
    ChatSimulation chat(world, lines);
    chat.isUpdate = true;
    EXPECT_FLOAT_EQ(chat.chatSpeed, 1);  // the starting countdown is shorter than any draw
    // 18 s is longer than the 10 s fever draw, so the start of the fever replaces it. The 4 s set
    // further down is shorter and is kept.
    chat.chatSpeed = 18;
    world.fever = true;
    chat.UpdateFeverTime();
    EXPECT_FLOAT_EQ(chat.chatSpeed, 10);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kFever], 200);

    chat.chatSpeed = 4;  // shorter than the fever draw: it runs on
    chat.UpdateFeverTime();
    EXPECT_FLOAT_EQ(chat.chatSpeed, 4);

    // The draw is 20 s again, but the remaining 4 s are not stretched to it. The fever topic loses
    // its weight, and the average restarts because it was gathered under the halved base.
    world.fever = false;
    chat.DeActiveFeverTime();
    EXPECT_FLOAT_EQ(chat.chatSpeed, 4);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kFever], 0);
    EXPECT_EQ(chat.ChatAvg, 0);
}

TEST_F(ChatSimulationTest, NothingRunsWhileTheChatIsOff) {
    ChatSimulation chat(world, lines);
    chat.UpdatePetTime();
    chat.donationLimitedTime = 30;
    const float speed = chat.chatSpeed;
    // 100 s would outlast the 30 s pet topic, the 30 s donation block and the 10 s tip wait, so
    // unchanged values prove that the timers are frozen rather than just slow.
    for (int i = 0; i < 100; ++i) chat.Update(1);
    EXPECT_EQ(chat.chatSpeed, speed);
    EXPECT_EQ(chat.petTime, 30);
    EXPECT_EQ(chat.donationLimitedTime, 30);
    EXPECT_EQ(chat.wiatCreatorTime, 10);
    EXPECT_EQ(chat.postedLines, 0);
}

TEST_F(ChatSimulationTest, LinesStackUpwardAndTheOldestIsRecycledPastRowTen) {
    world.kind = 0;
    ChatSimulation chat(world, lines);
    chat.isUpdate = true;
    std::vector<uint32_t> firstSerial;
    // Each new line enters at row 1 and pushes the others up by one. Ten posts fill the whole
    // pool, so the eleventh has to reuse a slot.
    for (int i = 0; i < 10; ++i) PostOne(chat);
    std::vector<int32_t> rows;
    for (const ChatRow& r : chat.chatObjList) rows.push_back(r.line);
    // Pool order is creation order: the first line posted is now the highest.
    EXPECT_EQ(rows, (std::vector<int32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_FLOAT_EQ(ChatSimulation::RowY(1), 0);
    EXPECT_FLOAT_EQ(ChatSimulation::RowY(3), 230);
    // Row 0 marks a free line, which is placed far away from the visible rows.
    EXPECT_FLOAT_EQ(ChatSimulation::RowY(0), -1000);
    PostOne(chat);
    EXPECT_EQ(chat.chatObjList[0].line, 1);  // recycled at row 11
    EXPECT_EQ(chat.chatObjList[1].line, 10);
    EXPECT_EQ(chat.postedLines, 11);
}

TEST_F(ChatSimulationTest, OrdinaryLinesTakeTheirKindsListAndOfferADonationUnlessBlocked) {
    struct Case {
        int32_t kind;
        const char* prefix;
    };
    const Case cases[] = {{0, "normal"},   {1, "fever"},   {2, "equip"}, {3, "pet"},
                          {4, "interior"}, {5, "costume"}, {6, "item"}};
    for (const Case& c : cases) {
        world.kind = c.kind;
        world.donations.clear();
        ChatSimulation chat(world, lines);
        chat.isUpdate = true;
        PostOne(chat);
        const ChatRow& row = Newest(chat);
        EXPECT_EQ(row.msg.rfind(c.prefix, 0), 0u) << row.msg;
        EXPECT_EQ(row.msg.substr(row.msg.size() - 2), "en");
        EXPECT_EQ(row.chatType, ChatType::Normal);
        ASSERT_EQ(world.donations.size(), 1u);
        EXPECT_EQ(world.donations[0].first, row.nick);
        EXPECT_EQ(world.donations[0].second, row.msg);

        // A running block stops only the donation offer; the line itself is still posted. The
        // record therefore stays at the one entry from the first post.
        chat.donationLimitedTime = 30;
        PostOne(chat);
        EXPECT_EQ(world.donations.size(), 1u) << "no donation while blocked";
    }
}

// A forced kind is not enough to get its line. When its condition fails, the line falls back to
// the normal list and behaves as an ordinary one, including the donation offer, and no mission is
// chosen.
TEST_F(ChatSimulationTest, KindsWhoseConditionFailsGiveAnOrdinaryLine) {
    // Tip while its wait runs, mission while one is active, question while its wait runs.
    for (int32_t kind : {7, 8, 9}) {
        world.kind = kind;
        world.mission = MISSION::TouchCount;
        world.donations.clear();
        ChatSimulation chat(world, lines);
        chat.isUpdate = true;
        PostOne(chat);
        const ChatRow& row = Newest(chat);
        EXPECT_EQ(row.msg.rfind("normal", 0), 0u) << kind << ": " << row.msg;
        EXPECT_EQ(row.chatType, ChatType::Normal);
        EXPECT_EQ(world.donations.size(), 1u);
        EXPECT_EQ(world.chooseCalls, 0);
    }
}

TEST_F(ChatSimulationTest, ATipWaitsTenSecondsAndThenUntilItsLineHasScrolledAway) {
    world.kind = 7;
    world.mission = MISSION::TouchCount;
    ChatSimulation chat(world, lines);
    chat.isUpdate = true;
    // A long countdown keeps Update from posting by itself while the tip wait runs down. After 9 s
    // there is 1 s left, and PostOne takes only 0.01 s of it, so the next line still cannot be a
    // tip.
    chat.chatSpeed = 100;
    for (int i = 0; i < 9; ++i) chat.Update(1);
    EXPECT_FLOAT_EQ(chat.wiatCreatorTime, 1);
    PostOne(chat);
    EXPECT_NE(Newest(chat).chatType, ChatType::Tip);
    chat.chatSpeed = 100;
    chat.Update(1);
    PostOne(chat);
    const ChatRow& tip = Newest(chat);
    EXPECT_EQ(tip.chatType, ChatType::Tip);
    EXPECT_EQ(tip.nick, "Manager");
    EXPECT_EQ(tip.msg.rfind("tip", 0), 0u);
    EXPECT_EQ(tip.barColor, chat.bgColor[1]);
    // A tip is highlighted from the moment it appears, without any fever.
    EXPECT_EQ(tip.fill, 1);
    // The zero weight keeps a second tip from being drawn while this one is on the panel;
    // recycling its row restores the weight to 50.
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kTip], 0);
    // With its weight at 0 the wait stands still, however long the chat runs.
    chat.chatSpeed = 1000;
    for (int i = 0; i < 50; ++i) chat.Update(1);
    EXPECT_FLOAT_EQ(chat.wiatCreatorTime, 10);
    // Nine more lines push the tip to row 10; the next one recycles it and tips may come again.
    world.kind = 0;
    for (int i = 0; i < 9; ++i) PostOne(chat);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kTip], 0);
    PostOne(chat);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kTip], 50);

    world.language = 2;
    ChatSimulation ja(world, lines);
    ja.isUpdate = true;
    world.kind = 7;
    // Setting the wait to zero skips the ten seconds, since only the manager's name in each
    // language matters here.
    ja.wiatCreatorTime = 0;
    PostOne(ja);
    EXPECT_EQ(Newest(ja).nick, "マネージャー");
    world.language = 0;
    ChatSimulation ko(world, lines);
    ko.isUpdate = true;
    ko.wiatCreatorTime = 0;
    PostOne(ko);
    EXPECT_EQ(Newest(ko).nick, "매니저");
}

TEST_F(ChatSimulationTest, AMissionLineIssuesTheNextMainMissionAndTheStreamerClapsOutsideAFever) {
    for (bool fever : {false, true}) {
        // A fresh world drops the answers, issued missions and call counts of the previous pass,
        // which would otherwise add to this one.
        world = ChatTestWorld{};
        world.kind = 8;
        world.index = 1;
        world.fever = fever;
        world.nextMission = MISSION::ChangeCamera;
        ChatSimulation chat(world, lines);
        EXPECT_EQ(chat.randomMsg[ChatSimulation::kMission], 150);
        chat.isUpdate = true;
        PostOne(chat);
        const ChatRow& row = Newest(chat);
        EXPECT_EQ(world.chooseCalls, 1);
        EXPECT_EQ(row.chatType, ChatType::Mission);
        EXPECT_EQ(row.msg, "mission 16 en");
        EXPECT_EQ(row.barColor, chat.bgColor[2]);
        EXPECT_EQ(chat.randomMsg[ChatSimulation::kMission], 0);
        // The mission is issued with the pool index of its line, not its row number, so the index
        // still fits after later lines push the row upward.
        EXPECT_EQ(world.issued, std::vector<int32_t>{chat.NewestIndex()});
        EXPECT_TRUE(world.donations.empty());
        // A fever silences only the streamer's clap. The mission is still chosen, posted and
        // issued as usual.
        if (fever) {
            EXPECT_TRUE(world.answers.empty());
        } else {
            ASSERT_EQ(world.answers.size(), 1u);
            EXPECT_EQ(world.answers[0].ani, Animations::Clapping);
            EXPECT_EQ(world.answers[0].balloonType, 2);
            EXPECT_EQ(world.answers[0].text, "missionment 1 en");
        }
    }
    world = ChatTestWorld{};
    world.firstStep = 16;
    // The starting weight of the mission topic is settled at construction, so the world is
    // prepared first: 150 by default, 50 with a first step of 16, and 0 while a mission is active.
    ChatSimulation late(world, lines);
    EXPECT_EQ(late.randomMsg[ChatSimulation::kMission], 50);
    world.mission = MISSION::Fever;
    ChatSimulation busy(world, lines);
    EXPECT_EQ(busy.randomMsg[ChatSimulation::kMission], 0);
}

TEST_F(ChatSimulationTest, QuestionsAreAnsweredByTheirRowUnlessTheStreamerIsBusy) {
    struct Case {
        int32_t q;
        int32_t viewers;
        bool fever;
        std::optional<ChatAnswer> answer;
    };
    // The rows without an answer cover three separate reasons: question 6 has none, a fever is
    // running, or the audience exceeds 1,000,000. Exactly 1,000,000 viewers still get a reply, as
    // question 3 shows.
    const Case cases[] = {
        {0, 0, false, ChatAnswer{Animations::Neck_Stretching, Emotions::NONE, 0, "answer 0 en"}},
        {2, 0, false, ChatAnswer{Animations::Waving_Gesture, Emotions::Smile1, 2, "answer 2 en"}},
        {3, 1'000'000, false, ChatAnswer{Animations::Angry, Emotions::NONE, 4, "answer 3 en"}},
        {4, 0, false, ChatAnswer{Animations::Dismissing, Emotions::NONE, 4, "answer 4 en"}},
        {5, 0, false, ChatAnswer{Animations::Whatever_Gesture, Emotions::NONE, 2, "answer 5 en"}},
        {6, 0, false, std::nullopt},
        {1, 1'000'001, false, std::nullopt},
        {1, 0, true, std::nullopt},
    };
    for (const Case& c : cases) {
        world = ChatTestWorld{};
        world.kind = 9;
        world.index = c.q;
        world.viewers = c.viewers;
        world.fever = c.fever;
        world.mission = MISSION::Fever;
        ChatSimulation chat(world, lines);
        chat.isUpdate = true;
        chat.UpdateCommunityTime();
        // Zeroed after the topic is raised so that the question can come at once. Posting it sets
        // the wait to 5 s and the weight to 0, so questions do not follow one another directly.
        chat.wiatCommunityTime = 0;
        PostOne(chat);
        EXPECT_EQ(Newest(chat).msg, "question " + std::to_string(c.q) + " en");
        EXPECT_TRUE(world.donations.empty()) << "a question brings no donation";
        EXPECT_EQ(chat.randomMsg[ChatSimulation::kCommunity], 0);
        EXPECT_FLOAT_EQ(chat.wiatCommunityTime, 5);
        // This has to stop the test on a mismatch, because the checks below read the first answer
        // and there may be none.
        ASSERT_EQ(world.answers.size(), c.answer ? 1u : 0u) << c.q;
        if (c.answer) {
            EXPECT_EQ(world.answers[0].ani, c.answer->ani);
            EXPECT_EQ(world.answers[0].emotion, c.answer->emotion);
            EXPECT_EQ(world.answers[0].balloonType, c.answer->balloonType);
            EXPECT_EQ(world.answers[0].text, c.answer->text);
        }
    }
}

TEST_F(ChatSimulationTest, ReactionTopicsLastThirtySecondsOfChatTime) {
    ChatSimulation chat(world, lines);
    chat.isUpdate = true;
    chat.chatSpeed = 1000;
    chat.UpdateEquipmentTime();
    // The two topics overlap to show separate timers. Equipment starts at 0 s and ends at 30 s,
    // when the item topic, started at 20 s, has used only 10 s; that one ends at 50 s.
    chat.Update(20);
    chat.UpdateUseItemTime();
    chat.Update(10);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kEquip], 0);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kUseItem], 200);
    chat.Update(20);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kUseItem], 0);
}

TEST_F(ChatSimulationTest, ClearingEmptiesThePanelAndDropsTopicsButKeepsFeverCheering) {
    world.kind = 0;
    ChatSimulation chat(world, lines);
    chat.isUpdate = true;
    for (int i = 0; i < 4; ++i) PostOne(chat);
    chat.UpdatePetTime();
    chat.UpdateCommunityTime();
    world.fever = true;
    chat.UpdateFeverTime();
    // Stands for a tip still on the panel. Clearing removes its line, so the weight must return to
    // 50, or tips would stay blocked with no line left to recycle.
    chat.randomMsg[ChatSimulation::kTip] = 0;
    chat.ClearChatting();
    for (const ChatRow& r : chat.chatObjList) EXPECT_EQ(r.line, 0);
    EXPECT_EQ(chat.petTime, 0);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kPet], 0);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kFever], 200);
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kTip], 50);
    // The question topic is not among those dropped and keeps its weight of 30.
    EXPECT_EQ(chat.randomMsg[ChatSimulation::kCommunity], 30);
}

TEST_F(ChatSimulationTest, TheFeverWaveFillsFromTheNewestLineToTheOldestAndFadesAfterward) {
    world.kind = 0;
    ChatSimulation chat(world, lines);
    chat.isUpdate = true;
    for (int i = 0; i < 4; ++i) PostOne(chat);  // pool 0..3 at rows 4..1
    world.fever = true;
    chat.UpdateFeverTime();
    EXPECT_EQ(chat.progressIdx, 3);
    EXPECT_TRUE(chat.chatObjList[3].filling);  // the newest starts at once
    EXPECT_FALSE(chat.chatObjList[2].filling);
    // One step of 0.05 s moves the wave on by one line, from index 3 to index 2, towards older
    // lines.
    chat.Animate(0.05f);
    EXPECT_TRUE(chat.chatObjList[2].filling);
    EXPECT_FALSE(chat.chatObjList[1].filling);
    // Two more seconds let the wave reach the oldest line and every posted bar fill up.
    for (int i = 0; i < 40; ++i) chat.Animate(0.05f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(chat.chatObjList[static_cast<size_t>(i)].fill, 1) << i;
    EXPECT_EQ(chat.chatObjList[5].fill, 0) << "free lines stay dark";

    // A line posted during the fever joins at the wave's level.
    PostOne(chat);
    EXPECT_FLOAT_EQ(Newest(chat).fill, 1);

    world.fever = false;
    chat.DeActiveFeverTime();
    // After 0.1 s the bar keeps 0.7 of its opacity. Once the fade is over, the fill is 0 but the
    // alpha is back at 255, so a reused line does not start out half transparent.
    chat.Animate(0.1f);
    EXPECT_TRUE(chat.HighlightRunning());
    EXPECT_EQ(chat.chatObjList[3].barColor.a, static_cast<uint8_t>(0.7f * 255 + 0.5f));
    chat.Animate(0.3f);
    EXPECT_FALSE(chat.HighlightRunning());
    EXPECT_EQ(chat.chatObjList[3].fill, 0);
    EXPECT_EQ(chat.chatObjList[3].barColor.a, 255);
}

TEST_F(ChatSimulationTest, ScriptedLinesUseTheirOwnTextAndRecycleFromRowSeven) {
    ChatSimulation chat(world, lines);
    // Six scripted lines fill rows 6 to 1 although the chat was never switched on. The seventh
    // recycles at row 7, not at row 11 as timed posting does, so part of the pool stays unused.
    for (int i = 0; i < 6; ++i) chat.SendChatting("Tutor", "line " + std::to_string(i));
    EXPECT_EQ(chat.chatObjList[0].line, 6);
    EXPECT_EQ(chat.chatObjList[5].msg, "line 5");
    chat.SendChatting("next");  // the line pushed to row 7 is taken again
    EXPECT_EQ(chat.chatObjList[0].line, 1);
    EXPECT_EQ(chat.chatObjList[1].line, 6);
    EXPECT_EQ(chat.chatObjList[0].msg, "next");
    // Without a given name the line gets one from the nickname list.
    EXPECT_EQ(chat.chatObjList[0].nick.rfind("nick", 0), 0u);
    EXPECT_TRUE(world.donations.empty());

    world.mission = MISSION::Tutorial;
    chat.SendChattingMission("Viewer", "do a fever");
    const ChatRow& row = Newest(chat);
    EXPECT_EQ(row.chatType, ChatType::Mission);
    EXPECT_EQ(row.msg, "do a fever");
    EXPECT_EQ(world.issued.size(), 1u);
    EXPECT_EQ(world.chooseCalls, 0) << "the caller has chosen the mission";
}

// A fever that ends while its wave is still walking the lines: the walk stops there instead of
// reading the line at index -1.
TEST_F(ChatSimulationTest, AFeverEndingMidWaveEndsTheWalk) {
    world.kind = 0;
    ChatSimulation chat(world, lines);
    chat.isUpdate = true;
    for (int i = 0; i < 6; ++i) PostOne(chat);
    world.fever = true;
    chat.UpdateFeverTime();
    // After a single step most of the six lines are still unlit, so the fever ends with the walk
    // unfinished.
    chat.Animate(0.05f);
    world.fever = false;
    chat.DeActiveFeverTime();
    EXPECT_EQ(chat.progressIdx, -1);
    // Over 1.5 s a walk that had not stopped would light more lines, so a fill of 0 everywhere
    // shows that it ended and the lit bars faded.
    for (int i = 0; i < 30; ++i) chat.Animate(0.05f);
    EXPECT_FALSE(chat.HighlightRunning());
    for (const ChatRow& r : chat.chatObjList) EXPECT_EQ(r.fill, 0);
}

}  // namespace
