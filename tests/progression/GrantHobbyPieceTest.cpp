/*
 * Tests the grant of one hobby piece, which goes to a drawn hobby and returns its index. Because
 * the draw is not fixed, the tests either put all 15 hobbies in the same state or follow a single
 * one over many grants. A grant is expected to update the record, the save, the mission count and
 * the tap income together.
 */
#include "progression/GrantHobbyPiece.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ProgressionFixture.h"

namespace {

class GrantHobbyPieceTest : public ProgressionFixture {};

// Every hobby in the same state, so whichever is drawn the outcome is known.
struct PieceCase {
    const char* name;
    HOBBY_GRADE grade;
    int progress;
    HOBBY_GRADE wantGrade;
    int wantProgress;
};

TEST_F(GrantHobbyPieceTest, PieceAddsProgressAndGradesUpAtTheThreshold) {
    const PieceCase cases[] = {
        {"first piece turns bronze, bar at 1", HOBBY_GRADE::NONE, 0, HOBBY_GRADE::BRONZE, 1},
        {"bronze short of silver", HOBBY_GRADE::BRONZE, 3, HOBBY_GRADE::BRONZE, 4},
        {"bronze to silver starts at 0", HOBBY_GRADE::BRONZE, 4, HOBBY_GRADE::SILVER, 0},
        {"silver to gold", HOBBY_GRADE::SILVER, 8, HOBBY_GRADE::GOLD, 0},
        {"gold with 14 turns platinum", HOBBY_GRADE::GOLD, 14, HOBBY_GRADE::PLATINUM, 0},
        {"platinum loses the piece", HOBBY_GRADE::PLATINUM, 0, HOBBY_GRADE::PLATINUM, 0},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the count is cleared to let each expect exactly one
        // mission step.
        missions.deltas.clear();
        user().HobbyGrade.fill(ToInt(c.grade));
        user().HobbyProgress.fill(c.progress);
        // Saves the starting state as well, so the saved values checked below are the work of this
        // grant and not left from the previous case.
        user().SaveData(Datas::HOBBY_GRADE);
        user().SaveData(Datas::HOBBY_PROGRESS);
        const int32_t g = GrantHobbyPiece(*gm);
        ASSERT_GE(g, 0);
        ASSERT_LT(g, 15);
        EXPECT_EQ(user().HobbyGrade[g], ToInt(c.wantGrade));
        EXPECT_EQ(user().HobbyProgress[g], c.wantProgress);
        const auto saved = Saved();
        EXPECT_EQ(saved->HobbyGrade[g], ToInt(c.wantGrade));
        EXPECT_EQ(saved->HobbyProgress[g], c.wantProgress);
        // The hobbies that were not drawn must keep their progress.
        for (int i = 0; i < 15; ++i)
            if (i != g) {
                EXPECT_EQ(user().HobbyProgress[i], c.progress);
            }
        EXPECT_EQ(missions.deltas[MISSION::GetHobby], 1);
    }
}

TEST_F(GrantHobbyPieceTest, GradeUpRaisesTheTapIncome) {
    user().HobbyGrade.fill(0);
    user().HobbyProgress.fill(0);
    const Decimal before = user().Get_MoneyPerTouch();
    GrantHobbyPiece(*gm);  // any first piece makes a bronze hobby
    EXPECT_GT(user().Get_MoneyPerTouch(), before);
}

TEST_F(GrantHobbyPieceTest, TwentyNinePiecesMakeAHobbyPlatinum) {
    // 1 for bronze, 4 more for silver, 9 for gold, 15 for platinum.
    int pieces = 0;
    while (user().HobbyGrade[0] < ToInt(HOBBY_GRADE::PLATINUM) && pieces < 10000) {
        const int32_t g = GrantHobbyPiece(*gm);
        // Pieces for other hobbies are not counted. The sum is 1 + 4 + 9 + 15 = 29, as the first
        // piece already counts as one of the five for silver.
        if (g == 0) ++pieces;
    }
    EXPECT_EQ(pieces, 29);
}

}  // namespace
