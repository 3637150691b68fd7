/*
 * Tests the renewal, costume and nickname rules, first as plain functions and then through
 * services that change a player record and save it. The fixture tests compare the record in memory
 * with the one read back by Saved(), since a change that reaches only one of them would be lost or
 * undone at the next start. The fixture also records the screen calls, animations and mission
 * counts that an action causes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Animations.h"

#include "ProgressionFixture.h"
#include "progression/CareerRules.h"
#include "progression/NicknameRules.h"
#include "progression/RenewalService.h"
#include "progression/Wardrobe.h"

namespace {

using CareerTest = ProgressionFixture;

TEST(CareerRulesTest, RenewalNeedsALevelThatRisesWithEachRenewal) {
    struct Case {
        int32_t renewals, level;
        bool allowed;
    };
    // The needed level is 1200 plus 100 for each renewal, and it stops rising at 1500: two
    // renewals ask for 1400, three and forty both ask for 1500. A negative count is treated as
    // zero.
    const Case cases[] = {
        {0, 1199, false}, {0, 1200, true}, {-3, 1200, true},  {1, 1299, false}, {1, 1300, true},
        {2, 1399, false}, {2, 1400, true}, {3, 1499, false},  {3, 1500, true},  {40, 1500, true},
        {40, 1499, false}, {0, 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.renewals) + " renewals at level " + std::to_string(c.level));
        EXPECT_EQ(CareerRules::IsRenewalAllowed(c.renewals, c.level), c.allowed);
    }
    EXPECT_EQ(CareerRules::RequiredRenewalLevel(0), 1200);
    EXPECT_EQ(CareerRules::RequiredRenewalLevel(1), 1300);
    EXPECT_EQ(CareerRules::RequiredRenewalLevel(7), 1500);
}

TEST_F(CareerTest, RenewalResetsTheBroadcastKeepsTheRestAndSavesEverything) {
    UserData& u = user();
    // Each field gets a value unlike its reset value, so that both a missed reset and a wrongly
    // cleared field show up. Saving first means the saved record must be overwritten too, not
    // merely left at its defaults.
    u.broadcastlevel = 1350;
    u.money = Decimal::Parse("987654321.5");
    u.viewers = 4000;
    u.jewel = 777;
    u.permanentMoneyPerSecond = Decimal(55);
    u.HobbyGrade[3] = 2;
    u.ManagerLevel[1] = 4;
    u.ShopCostume[0] = 1;
    u.costume = Costume::Costume_2;
    u.Equipment = {2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    u.Interior = {1, 2, 1, 0, 0, 0, 0, 0, 0};
    u.Pet[5] = 2;
    u.UploadRedCard = 3;
    u.SaveAllData();

    ASSERT_TRUE(RenewalService::Renew(*gm));

    const auto saved = Saved();  // kept alive for the whole loop
    for (const UserData* r : {&user(), saved.get()}) {
        EXPECT_EQ(r->renewalCount, 1);
        // The level given up, 1350, is turned into career points.
        EXPECT_EQ(r->careerPoint, 1350);
        EXPECT_EQ(r->broadcastlevel, 1);
        EXPECT_EQ(r->money, Decimal(0));
        EXPECT_EQ(r->viewers, 10);
        EXPECT_EQ(r->permanentMoneyPerSecond, Decimal(0));
        for (int32_t s : r->Equipment) EXPECT_EQ(s, ToInt(ITEM_STATE::BUYABLE));
        for (int32_t s : r->Pet) EXPECT_EQ(s, ToInt(ITEM_STATE::BUYABLE));
        // The first interior is the one in use after a reset; the others go back to being for
        // sale.
        EXPECT_EQ(r->Interior[0], ToInt(ITEM_STATE::USING));
        for (size_t i = 1; i < r->Interior.size(); ++i) EXPECT_EQ(r->Interior[i], ToInt(ITEM_STATE::BUYABLE));
        // Kept.
        EXPECT_EQ(r->jewel, 777);
        EXPECT_EQ(r->HobbyGrade[3], 2);
        EXPECT_EQ(r->ManagerLevel[1], 4);
        EXPECT_EQ(r->ShopCostume[0], 1);
        EXPECT_EQ(r->costume, Costume::Costume_2);
        EXPECT_EQ(r->UploadRedCard, 3);
    }
    // The rates are those a fresh start on the saved record computes.
    const Decimal touch = user().Get_MoneyPerTouch(), second = user().Get_MoneyPerSecond();
    // Both rates were copied beforehand, so this compares what the renewal left in memory with
    // what loading the save produces.
    Restart();
    EXPECT_EQ(user().Get_MoneyPerTouch(), touch);
    EXPECT_EQ(user().Get_MoneyPerSecond(), second);
}

TEST_F(CareerTest, RenewalCountsTheMissionAndRedrawsTheScreenWithBonusesOnTheNewRates) {
    user().broadcastlevel = 1200;
    // Drops calls recorded during setup, so the names looked for below must come from the renewal
    // itself.
    screen.calls.clear();
    ASSERT_TRUE(RenewalService::Renew(*gm));
    EXPECT_EQ(missions.deltas[MISSION::Rebirth], 1);
    for (const char* call : {"buffSecond", "buffTouch", "fever", "money", "touch", "second", "career"})
        EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), call), screen.calls.end()) << call;
    // The second renewal asks for more.
    user().broadcastlevel = 1299;
    EXPECT_FALSE(RenewalService::Renew(*gm));
    user().broadcastlevel = 1300;
    EXPECT_TRUE(RenewalService::Renew(*gm));
    // Career points add up over renewals: 1200 from the first and 1300 from the second.
    EXPECT_EQ(user().careerPoint, 2500);
}

TEST_F(CareerTest, RenewalBelowTheLevelChangesNothing) {
    user().broadcastlevel = 1199;
    user().Money(Decimal(5000));
    // The copy is taken after the money was set, so it holds the 5000 that a refused renewal must
    // leave alone.
    const UserData before = user();
    EXPECT_FALSE(RenewalService::Renew(*gm));
    EXPECT_EQ(user().broadcastlevel, 1199);
    EXPECT_EQ(user().money, before.money);
    EXPECT_EQ(user().renewalCount, 0);
    EXPECT_EQ(Saved()->money, Decimal(5000));
    EXPECT_TRUE(missions.deltas.empty());
}

TEST_F(CareerTest, OnlyOwnedCostumesAreWorn) {
    // A costume's slot is its number minus two, as costume 1 is owned from the start and has no
    // slot. The seven slots cover costumes 2 to 8, which puts 0, 9 and -1 out of range.
    user().ShopCostume[2] = 1;  // costume 4
    struct Case {
        int32_t costume;
        bool worn;
    };
    const Case cases[] = {{0, false}, {9, false}, {-1, false}, {3, false}, {8, false}, {4, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costume);
        const Costume before = user().costume;
        EXPECT_EQ(Wardrobe::PutOn(*gm, c.costume), c.worn);
        // A refusal must keep whatever was worn before this case, not fall back to costume 1.
        EXPECT_EQ(ToInt(user().costume), c.worn ? c.costume : ToInt(before));
        EXPECT_EQ(Saved()->costume, user().costume);
    }
}

TEST_F(CareerTest, PuttingOnACostumeWavesAndTellsTheChat) {
    user().ShopCostume[6] = 1;
    screen.calls.clear();
    ASSERT_TRUE(Wardrobe::PutOn(*gm, 8));
    ASSERT_FALSE(screen.animations.empty());
    EXPECT_EQ(screen.animations.back().first, ToInt(Animations::Bye));
}

TEST_F(CareerTest, BestOwnedCostumeHasTheLargestMultiples) {
    // With no slot bought the answer is costume 1, not zero.
    EXPECT_EQ(CareerRules::BestOwnedCostume(user(), gm->dataTable), 1);
    user().ShopCostume[0] = 1;  // costume 2: x2 touch
    user().ShopCostume[3] = 1;  // costume 5: x3 per second, no touch
    // Costume 2 wins although costume 5 has the larger multiple per second.
    EXPECT_EQ(CareerRules::BestOwnedCostume(user(), gm->dataTable), 2);
    user().ShopCostume[6] = 1;  // costume 8: x15 touch, x5 per second
    EXPECT_EQ(CareerRules::BestOwnedCostume(user(), gm->dataTable), 8);
    // Owning costumes 2 and 4 (touch x2 and x3) shows a touch bonus of 5.
    user().ShopCostume = {1, 0, 1, 0, 0, 0, 0};
    // The multiples of owned costumes are added, 2 + 3 = 5, not multiplied to 6.
    EXPECT_EQ(CareerRules::OwnedTouchMultiple(user(), gm->dataTable), 5);
}

TEST(NicknameRulesTest, ChecksLengthInTextUnitsAndRefusesControlCharacters) {
    using V = NicknameRules::Verdict;
    struct Case {
        const char* name;
        std::string typed;
        V verdict;
        std::string stored;
    };
    // The limit is 12 UTF-16 units, not bytes or visible characters. A Korean syllable is one unit
    // but three UTF-8 bytes, so these twelve take 36 bytes and still fit. An emoji is two units,
    // so six fill the limit and a seventh makes 14.
    const std::string twelveKorean = "가나다라마바사아자차카타";
    const std::string sixEmoji = "😀😀😀😀😀😀";
    const Case cases[] = {
        {"plain", "Streamer", V::Ok, "Streamer"},
        {"trimmed", "  Kim  ", V::Ok, "Kim"},
        {"markup and placeholders are just letters", "[FF0000]x{0}", V::Ok, "[FF0000]x{0}"},
        {"empty", "", V::Empty, ""},
        {"spaces only", "   ", V::Empty, ""},
        {"12 syllables", twelveKorean, V::Ok, twelveKorean},
        {"13 syllables", twelveKorean + "파", V::TooLong, ""},
        {"emoji count two units", sixEmoji, V::Ok, sixEmoji},
        {"7 emoji", sixEmoji + "😀", V::TooLong, ""},
        {"line break", "a\nb", V::BadCharacter, ""},
        {"broken UTF-8", "ab\xff", V::BadCharacter, ""},
        {"path characters are letters", "../x", V::Ok, "../x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string stored;
        EXPECT_EQ(NicknameRules::Check(c.typed, &stored), c.verdict);
        // The stored name is compared only for accepted input; what a refusal leaves in it is not
        // part of the contract tested here.
        if (c.verdict == V::Ok) {
            EXPECT_EQ(stored, c.stored);
        }
    }
}

TEST(NicknameRulesTest, TypingStopsAtTheLimitAndBackspaceRemovesWholeCharacters) {
    std::string edit = NicknameRules::AppendWithinLimit("", "가나다라마바사아자차카");  // 11
    // 11 + 2 would be 13 units, so the emoji is dropped whole instead of being cut into half a
    // pair.
    edit = NicknameRules::AppendWithinLimit(edit, "😀");                               // 2 more: dropped
    EXPECT_EQ(NicknameRules::CountUnits(edit), 11);
    // The x takes the twelfth and last unit, and neither the tab nor the letters after it get in.
    edit = NicknameRules::AppendWithinLimit(edit, "x\tyz");
    EXPECT_EQ(edit, "가나다라마바사아자차카x");
    // The first call removes the x and the second a three-byte syllable, which must go as a whole
    // to leave valid UTF-8.
    edit = NicknameRules::RemoveLast(edit);
    edit = NicknameRules::RemoveLast(edit);
    EXPECT_EQ(edit, "가나다라마바사아자차");
    EXPECT_EQ(NicknameRules::RemoveLast(""), "");
}

}  // namespace
