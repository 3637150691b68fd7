/*
 * Tests how hobby grades and progress are turned into what the player sees, first as plain row
 * values and then in the real window. The row test needs no engine, while the window test writes
 * grades into the record, opens the window through the UI and reads its labels and totals. Both
 * rely on the same gold amounts per grade.
 */
#include "progression/HobbyBoard.h"

#include "ProgressionFixture.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/HobbyWindow.h"

namespace {

TEST(HobbyBoard, RowsByGradeAndProgress) {
    struct Case {
        int32_t grade, progress;
        const char* bar;
        float fill;
        int32_t gold;
        bool locked, maxed;
    };
    // The bar shows progress against the pieces needed for the next grade: 3 of 9 fills a third.
    // Each gold amount is the whole bonus at that grade, not an addition to the one before. A
    // grade above 4 is read as 4, and its progress is ignored.
    for (const Case& c : {
             Case{0, 0, "0 / 1", 0.0f, 0, true, false},
             Case{1, 1, "1 / 5", 0.2f, 100, false, false},  // the first piece of a hobby
             Case{2, 3, "3 / 9", 3.0f / 9.0f, 300, false, false},
             Case{3, 14, "14 / 15", 14.0f / 15.0f, 700, false, false},
             Case{4, 0, "MAX", 1.0f, 1200, false, true},
             Case{9, 3, "MAX", 1.0f, 1200, false, true},  // a damaged save reads as the top grade
         }) {
        const HobbyRowView v = HobbyBoard::Row(c.grade, c.progress);
        EXPECT_EQ(v.barText, c.bar) << c.grade;
        EXPECT_FLOAT_EQ(v.fill, c.fill) << c.grade;
        EXPECT_EQ(v.touchGold, c.gold) << c.grade;
        EXPECT_EQ(v.locked, c.locked) << c.grade;
        EXPECT_EQ(v.maxed, c.maxed) << c.grade;
        EXPECT_EQ(v.barBack.a, c.locked ? 0 : 255) << "a locked hobby shows no bar";
        EXPECT_EQ(v.outline, c.maxed ? "ui_hobby_bg_line_platinum" : "ui_hobby_bg_line") << c.grade;
    }
    // Indexes start at 0 but picture and word numbers at 1, so the last of the 15 hobbies, index
    // 14, has number 15.
    EXPECT_EQ(HobbyBoard::Picture(0), "ui_hobby_01");
    EXPECT_EQ(HobbyBoard::Picture(14), "ui_hobby_15");
    EXPECT_EQ(HobbyBoard::NameWord(14), "HOBBY_15");
}

class HobbyWindowTest : public ProgressionFixture {};

// The window shows what the grants did, and its totals follow the touch-gold sum.
TEST_F(HobbyWindowTest, ShowsGradesAndTotalsAndPutsOutTheDot) {
    user().HobbyGrade[0] = ToInt(HOBBY_GRADE::SILVER);
    user().HobbyProgress[0] = 3;
    user().HobbyGrade[1] = ToInt(HOBBY_GRADE::BRONZE);
    user().HobbyGrade[2] = ToInt(HOBBY_GRADE::BRONZE);
    // The grades were written straight into the record, so the totals have to be computed again
    // before they are read.
    gm->SetHobbyData();
    platform::GameObject* obj = ui->CreateUI("Hobby", ui->UI_PopupParent);
    ASSERT_NE(obj, nullptr);
    Frames(2);
    auto* w = obj->GetComponent<HobbyWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ItemList.size(), 15u);
    EXPECT_EQ(w->ItemList[0].lblVarGage->text(), "3 / 9");
    EXPECT_FALSE(w->ItemList[0].sprImageUnlock->gameObject().activeSelf());
    // This image covers a hobby that is still locked, despite its name: it shows on row 3, which
    // got no grade, and not on row 0.
    EXPECT_TRUE(w->ItemList[3].sprImageUnlock->gameObject().activeSelf());
    EXPECT_EQ(w->ItemList[0].row.lblName->text(), "Hobby1");
    // One silver and two bronze hobbies give 300 + 100 + 100 = 500.
    EXPECT_EQ(gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::HOBBY)], 500);
    EXPECT_TRUE(screen.Called("hobbyAlarmOff"));
    EXPECT_FALSE(w->ItemList[0].row.objCost->activeSelf()) << "hobbies are never bought";
}

}  // namespace
