/*
 * Pins DataTable's prices, its per-level formulas and some sprite name constants to figures worked
 * out apart from the class. Most price entries are compared as text, because Decimal equality
 * ignores scale and would let 101 pass for 101.00. Tests that read the lists use the fixture's
 * table, while the gold formulas are static and need no object.
 */
#include "core/DataTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/Constants.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a change one test made to its table
// could not reach the next.
class DataTableTest : public ::testing::Test {
protected:
    DataTable table;
};

// Expected texts come from an independent big-integer model of the decimal product: exact
// product, then the fewest digits dropped (one rounding, half to even) until the mantissa fits
// 96 bits and the scale is at most 28.
TEST_F(DataTableTest, LevelUpPricesFollowTheRiseRuleWithExactDecimalProducts) {
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {
        {0, "100"},
        {1, "101.00"},
        {2, "102.0100"},
        {3, "103.030100"},
        {13, "113.80932804332894178678130100"},  // scale 28 reached, still exact
        {14, "114.94742132376223120464911401"},  // first rounded product
        {25, "128.24319950172336135927520293"},
        {26, "129.52563149674059497286795496"},  // 13 * 2, below 39: 1 %
        {38, "145.95272361417712723961029684"},
        {39, "162.00752321173661123596742949"},  // 13 * 3: 11 %
        {40, "163.62759844385397734832710378"},
        {52, "202.63508676938468888937991134"},  // 13 * 4: 11 %
        {1000, "2267214199.7788198703505725443"},
        {2999, "2033133587819452961915553.9987"},
    };
    // The index is a list position, one less than the level it prices: entry 39 belongs to level
    // 40 and is entry 38 times 1.11.
    for (const auto& c : cases) {
        EXPECT_EQ(table.LevelUpNeedMoney[static_cast<size_t>(c.index)].ToString(), c.text) << "entry " << c.index;
    }
}

// Levels count from 1, so level 3 reads entry 2 and level 3000 reads the last entry, 2999. The
// smallest int32 is among the rejected levels because subtracting one from it would overflow, so
// the range has to be checked before the index is formed.
TEST_F(DataTableTest, BroadcastLevelPriceIsEntryLevelMinusOneAndZeroOutsideTheLevels) {
    EXPECT_EQ(table.Get_BroadcastLevelNeedMoneyByLevel(1), Decimal(100));
    EXPECT_EQ(table.Get_BroadcastLevelNeedMoneyByLevel(2), Decimal(101));
    EXPECT_EQ(table.Get_BroadcastLevelNeedMoneyByLevel(3), Decimal::Parse("102.01"));
    EXPECT_EQ(table.Get_BroadcastLevelNeedMoneyByLevel(3000), table.LevelUpNeedMoney[2999]);
    EXPECT_NEAR(table.Get_BroadcastLevelNeedMoneyByLevel(3000).ToDouble(), 2.033e24, 0.001e24);
    for (int32_t level : {0, -1, 3001, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_TRUE(table.Get_BroadcastLevelNeedMoneyByLevel(level).IsZero()) << level;
    }
}

// The closed form against the definition, summed term by term, across every band boundary.
TEST(DataTableTouchGold, MatchesTheTermByTermSumAndTheWorkedValues) {
    // Holds the expected gold for the level about to be checked. The term for i first counts at
    // level i + 1, so the check comes before the addition: i = 1000 adds 10 + 11, taking 5500 at
    // level 1000 to 5521 at level 1001.
    int64_t sum = 0;
    for (int32_t level = 0; level <= 3500; ++level) {
        ASSERT_EQ(DataTable::Get_TouchGoldBylevel(level), sum) << "level " << level;
        const int32_t i = level;  // the term added for the next level
        const int32_t c = i < 1000 ? 1 : i < 2000 ? 11 : i <= 2999 ? 21 : 31;
        sum += i / 100 + c;
    }
    const std::pair<int32_t, int32_t> worked[] = {
        {1, 1}, {100, 100}, {101, 102}, {1000, 5500}, {1001, 5521}, {3000, 76500}, {-5, 0}};
    for (auto [level, gold] : worked) EXPECT_EQ(DataTable::Get_TouchGoldBylevel(level), gold) << level;
}

TEST(DataTableTouchGold, HugeLevelsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(DataTable::Get_TouchGoldBylevel(std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
    // A level whose sum (about 1.8e9) still fits stays exact.
    EXPECT_LT(DataTable::Get_TouchGoldBylevel(600000), std::numeric_limits<int32_t>::max());
    // The step up from 599999 is 5999 + 31 = 6030, so a strict rise shows that neither result has
    // been clamped.
    EXPECT_GT(DataTable::Get_TouchGoldBylevel(600000), DataTable::Get_TouchGoldBylevel(599999));
    EXPECT_EQ(DataTable::Get_SecondGoldyLevel(1), 1);
    EXPECT_EQ(DataTable::Get_SecondGoldyLevel(3000), 1);
}

// The trailing zero in 506730.0 is part of the expected result, since later sums and products take
// their scale from their operands.
TEST_F(DataTableTest, PricesKeepTheScaleTheyAreWrittenWith) {
    EXPECT_EQ(table.EquipmentBuyCost[0].ToString(), "58140");
    EXPECT_EQ(table.EquipmentBuyCost[1].ToString(), "506730.0");
    EXPECT_EQ(table.EquipmentBuyCost[4].ToString(), "30286710.4");
    EXPECT_EQ(table.EquipmentBuyCost[13].ToString(), "18239880000000000000");
    EXPECT_EQ(table.PetBuyCost[1].ToString(), "860747.5");
    EXPECT_EQ(table.PetBuyCost[4].ToString(), "80019201.6");
    EXPECT_EQ(table.PetBuyCost[13].ToString(), "479700000000000000000");
    EXPECT_EQ(table.InteriorBuyCost[0].ToString(), "0");
    EXPECT_EQ(table.InteriorBuyCost[8].ToString(), "99900800000000000000000");
    // Prices rise along each list; a transposed or mistyped entry would usually break this.
    for (size_t i = 1; i < table.EquipmentBuyCost.size(); ++i) EXPECT_LT(table.EquipmentBuyCost[i - 1], table.EquipmentBuyCost[i]) << i;
    // The comparison is strict, so a repeated price fails as well as a falling one.
    for (size_t i = 1; i < table.PetBuyCost.size(); ++i) EXPECT_LT(table.PetBuyCost[i - 1], table.PetBuyCost[i]) << i;
    for (size_t i = 1; i < table.InteriorBuyCost.size(); ++i) EXPECT_LT(table.InteriorBuyCost[i - 1], table.InteriorBuyCost[i]) << i;
}

// The names count from 1 and the arrays from 0, so "ui_donation_8_2_" sits at [7][1].
TEST(ConstantsTest, DonationSpritePrefixesFollowTheirIndices) {
    for (int k = 1; k <= 8; ++k) {
        for (int j = 1; j <= 2; ++j) {
            const std::string expected = "ui_donation_" + std::to_string(k) + "_" + std::to_string(j) + "_";
            EXPECT_EQ(CString_Array::DonationCharAni[static_cast<size_t>(k - 1)][static_cast<size_t>(j - 1)], expected);
        }
    }
    EXPECT_EQ(CString_Array::HobbyBGOutLine[3], "ui_hobby_bg_line");
    EXPECT_EQ(CString_Array::HobbyBGOutLine[4], "ui_hobby_bg_line_platinum");
}

}  // namespace
