/*
 * Samples the random draw behind a lucky box and holds the results against fixed limits. Seeding
 * the generator first keeps the sampled shares and counts from varying between runs. The money
 * test and the weight test draw in a loop and then judge what they collected; the conversion test
 * calls FromSingle alone and needs no seed.
 */
#include "progression/LuckyBoxDraw.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/GetRandomVar.h"

namespace {

TEST(LuckyBoxDrawTest, MoneyIsFiftyToAHundredTimesTapPlusSecondAndMayBeFractional) {
    GetRandomVar::Seed(3);
    const Decimal perTouch = Decimal(107);
    const Decimal perSecond = Decimal(37);
    // 107 + 37 gives 144, so a money reward must fall between 7,200 and 14,400.
    const Decimal base = perTouch + perSecond;
    int money = 0;
    int fractional = 0;
    for (int i = 0; i < 2000; ++i) {
        const LuckyBoxDraw d = LuckyBoxDraw::Draw(perTouch, perSecond);
        if (d.reward != REWARD::Money) continue;
        ++money;
        EXPECT_GE(d.amount, base * Decimal(50));
        EXPECT_LE(d.amount, base * Decimal(100));
        if (d.amount != d.amount.Truncate()) ++fractional;
    }
    // At a 40% share about 800 of the 2,000 draws are money, so 500 leaves room for chance.
    EXPECT_GT(money, 500);
    EXPECT_GT(fractional, money / 2);
}

TEST(LuckyBoxDrawTest, SingleFactorKeepsSevenSignificantDigits) {
    EXPECT_EQ(LuckyBoxDraw::FromSingle(73.456789f), Decimal::Parse("73.45679"));
    EXPECT_EQ(LuckyBoxDraw::FromSingle(50.0f), Decimal(50));
    EXPECT_EQ(LuckyBoxDraw::FromSingle(100.0f), Decimal(100));
    EXPECT_EQ(LuckyBoxDraw::FromSingle(99.99999f), Decimal::Parse("99.99999"));
    EXPECT_EQ(LuckyBoxDraw::FromSingle(50.5f).ToString(), "50.5");
}

TEST(LuckyBoxDrawTest, OutcomesFollowTheWeightsAndAmountsStayInTheirRanges) {
    GetRandomVar::Seed(17);
    constexpr int kDraws = 20000;
    std::map<REWARD, int> kinds;
    std::map<REWARD, std::set<int>> amounts;
    for (int i = 0; i < kDraws; ++i) {
        const LuckyBoxDraw d = LuckyBoxDraw::Draw(Decimal(1), Decimal(1));
        ++kinds[d.reward];
        if (d.reward != REWARD::Money) amounts[d.reward].insert(d.amount.ToInt32());
    }
    // Indexing adds a zero entry for a kind never drawn, so the size check below rules out a
    // seventh kind, while these shares catch a missing one.
    auto share = [&](REWARD r) { return static_cast<double>(kinds[r]) / kDraws; };
    EXPECT_NEAR(share(REWARD::Money), 0.40, 0.02);
    EXPECT_NEAR(share(REWARD::Drink) + share(REWARD::Kimbab) + share(REWARD::EnergyDrink), 0.30, 0.02);
    EXPECT_NEAR(share(REWARD::Hobby), 0.10, 0.015);
    EXPECT_NEAR(share(REWARD::Jewel), 0.20, 0.02);
    // The three snacks are equally likely.
    for (REWARD snack : {REWARD::Drink, REWARD::Kimbab, REWARD::EnergyDrink}) EXPECT_NEAR(share(snack), 0.10, 0.015);
    EXPECT_EQ(kinds.size(), 6u);  // nothing else is ever drawn

    // Equal sets mean that every listed amount turned up and no other did.
    EXPECT_EQ(amounts[REWARD::Drink], (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(amounts[REWARD::Kimbab], (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(amounts[REWARD::EnergyDrink], (std::set<int>{1, 2}));
    EXPECT_EQ(amounts[REWARD::Hobby], (std::set<int>{1}));
    EXPECT_EQ(amounts[REWARD::Jewel], (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

}  // namespace
