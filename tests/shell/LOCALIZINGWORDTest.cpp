/*
 * Checks the fixed numbering of the word ids and the lookups between an id and its name, both
 * ways. One test walks the whole range, one pins chosen values and one tries names and numbers
 * that belong to no id.
 */
#include "shell/LOCALIZINGWORD.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LOCALIZINGWORD, EveryIdRoundTripsThroughItsName) {
    std::set<std::string> names;
    int ids = 0;
    for (int32_t v = kLocalizingWordFirst; v <= kLocalizingWordLast; ++v) {
        const auto word = static_cast<LOCALIZINGWORD>(v);
        const std::string name = LocalizingWordName(word);
        if (v >= 265 && v <= 267) {
            EXPECT_EQ(name, "") << v;  // the unused values name nothing
            continue;
        }
        ++ids;
        ASSERT_FALSE(name.empty()) << v;
        // A name used twice could not lead back to both ids, so a repeat fails here.
        EXPECT_TRUE(names.insert(name).second) << name;
        const auto back = LocalizingWordFromName(name);
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(static_cast<int32_t>(*back), v) << name;
    }
    // 1 + 265 + 298 = 564; an id added or removed has to change this count.
    EXPECT_EQ(ids, 564);  // NONE, 0..264 and 268..565
}

// The round trip would still pass if ids shifted together, so these rows pin numbers at the ends
// of runs, such as COSTUME_7 at 10 followed by MONITOR_1 at 11.
TEST(LOCALIZINGWORD, ValuesWhereTheNumberedRunsMeet) {
    const struct {
        const char* name;
        int32_t value;
    } cases[] = {
        {"NONE", -1},
        {"COSTUME_7", 10},
        {"MONITOR_1", 11},
        {"PET_3", 36},
        {"MISSION_DETAIL_18", 83},
        {"HOBBY_15", 122},
        {"MANAGER_PICKTURE_PROGRAM_LEVEL", 136},
        {"SHOP_ITEM_DETAIL_4", 179},
        {"UI_CONTINUE", 264},
        {"PACKAGE_DELETE_AD_PACKAGE", 268},
        {"TUTORIAL_CHATTING_20", 371},
        {"COSTUME_0_FEVER_MENT_1", 372},
        {"COSTUME_1_FEVER_MENT_1", 375},
        {"COSTUME_7_DONATION_MENT_3", 419},
        {"COSTUME_3_BODY_MENT_2", 430},
        {"COSTUME_7_HEAD_MENT_3", 467},
        {"CHAT_NORMAL", 468},
        {"CHAT_NICKNAME", 479},
        {"CHATTING_TIP", 480},
        {"UI_ITEM_USE", 481},
        {"HOBBY_GRADE_4", 488},
    };
    for (const auto& c : cases) {
        const auto word = LocalizingWordFromName(c.name);
        ASSERT_TRUE(word.has_value()) << c.name;
        EXPECT_EQ(static_cast<int32_t>(*word), c.value) << c.name;
    }
}

TEST(LOCALIZINGWORD, TextsThatNameNoId) {
    for (const char* text : {"", "pet_3", "PET_0", "PET_15", "PET_3 ", "CHAT_TIP", "COSTUME_8", "UI_OKAY"}) {
        EXPECT_FALSE(LocalizingWordFromName(text).has_value()) << '"' << text << '"';
    }
    // One step past each end of the range: 566 and -2.
    EXPECT_EQ(std::string(LocalizingWordName(static_cast<LOCALIZINGWORD>(kLocalizingWordLast + 1))), "");
    EXPECT_EQ(std::string(LocalizingWordName(static_cast<LOCALIZINGWORD>(-2))), "");
}

}  // namespace
