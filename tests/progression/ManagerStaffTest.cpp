/*
 * Covers hiring, pricing and resetting the managers, and the title text made from a format and a
 * level. ManagerStaff works on the game manager's live player data: Hire takes the price, raises
 * the level and saves, and a refused hire leaves money and level as they were. The effect on
 * viewers is read back through the game manager.
 */
#include "progression/ManagerStaff.h"

#include "ProgressionFixture.h"

namespace {

class ManagerStaffTest : public ProgressionFixture {};

TEST(ManagerTitleText, LevelZeroShowsTheBareTitle) {
    struct Case {
        const char* format;
        int32_t level;
        const char* shown;
    };
    // At level 0 the title is cut at its level part; above 0 the number goes in and a line break
    // becomes a space.
    for (const Case& c : {
             Case{"매니저 Lv {0:D}", 0, "매니저"},
             Case{"Manager Lv {0:D}", 3, "Manager Lv 3"},
             Case{"Editing Software\nLv {0:D}", 0, "Editing Software"},
             Case{"Editing Software\nLv {0:D}", 5, "Editing Software Lv 5"},
             Case{"Boss", 0, "Boss"},  // no level part: nothing to cut
             Case{"", 0, ""},
         }) {
        EXPECT_EQ(ManagerStaff::TitleText(c.format, c.level), c.shown) << c.format << " at " << c.level;
    }
}

// Each level costs what its button shows: the base cost times the level it reaches.
TEST_F(ManagerStaffTest, ALevelCostsWhatTheButtonShows) {
    ManagerStaff staff(*gm);
    for (int32_t i = 0; i < ManagerStaff::kCount; ++i) {
        EXPECT_EQ(staff.Level(i), 0);
        EXPECT_EQ(staff.Price(i), Decimal(12345));
        EXPECT_EQ(staff.Ability(i), 0);
    }
    user().Money(Decimal(12345 * 15));  // 1 + 2 + 3 + 4 + 5 levels' worth
    for (int32_t level = 1; level <= 5; ++level) {
        const Decimal before = user().Money();
        const Decimal shown = staff.Price(0);
        // The price is for the level about to be reached: going from 2 to 3 costs 37,035.
        EXPECT_EQ(shown, Decimal(12345 * level));
        ASSERT_EQ(staff.Hire(0), ManagerStaff::HireResult::Hired);
        EXPECT_EQ(before - user().Money(), shown);
        EXPECT_EQ(staff.Level(0), level);
        EXPECT_EQ(staff.Ability(0), level * 10);
    }
    EXPECT_EQ(user().Money(), Decimal(0));
    EXPECT_TRUE(staff.Maxed(0));
    // Ample money, so that only the maximum level can be the reason for the refusal.
    user().Money(Decimal(1000000));
    EXPECT_EQ(staff.Hire(0), ManagerStaff::HireResult::MaxLevel);
    EXPECT_EQ(user().Money(), Decimal(1000000));
    EXPECT_EQ(staff.Hire(12), ManagerStaff::HireResult::NoSuchManager);
    EXPECT_EQ(Saved()->ManagerLevel[0], 5);
}

TEST_F(ManagerStaffTest, TooLittleMoneyHiresNobody) {
    ManagerStaff staff(*gm);
    // One short of the first level's price.
    user().Money(Decimal(12344));
    EXPECT_EQ(staff.Hire(3), ManagerStaff::HireResult::NotEnoughMoney);
    EXPECT_EQ(user().Money(), Decimal(12344));
    EXPECT_EQ(staff.Level(3), 0);
    EXPECT_EQ(Saved()->ManagerLevel[3], 0);
}

TEST_F(ManagerStaffTest, TheCafeManagerAddsViewersAtOnce) {
    ManagerStaff staff(*gm);
    user().Money(Decimal(12345 * 15));
    const int32_t before = gm->GetTotalView();
    ASSERT_EQ(staff.Hire(5), ManagerStaff::HireResult::Hired);
    EXPECT_EQ(gm->GetTotalView(), before + 1000);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(staff.Hire(5), ManagerStaff::HireResult::Hired);
    // Four more hires reach level 5, and the total gain is 30,000, not five times the first
    // level's 1,000.
    EXPECT_EQ(gm->GetTotalView(), before + 30000);
    Restart();
    EXPECT_EQ(gm->GetTotalView(), before + 30000);
    ManagerStaff(*gm).Reset(5);
    EXPECT_EQ(gm->GetTotalView(), before);
}

}  // namespace
