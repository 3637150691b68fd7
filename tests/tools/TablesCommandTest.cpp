/*
 * Checks the CSV text that WriteTableCsv produces for the names "levelup", "items" and "missions",
 * and that other names are refused. A test fetches a table through the fixture's Table, which
 * writes to a string stream, checks the final newline and the cell counts, and returns rows of
 * text with the header at index 0. Kind then narrows the rows to those whose first cell matches.
 * Cells are mostly compared as text, so number formatting is pinned along with the values.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/DataTable.h"
#include "core/Decimal.h"
#include "tools/TablesCommand.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The tables hold no quoted cells, so a plain split is the whole CSV grammar needed here.
Rows Csv(const std::string& text) {
    // getline drops the newline and yields no extra row after the last one, so the row count
    // equals the number of lines written.
    Rows rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        size_t start = 0;
        // A line with n commas gives n + 1 cells, and blank cells keep their place:
        // "first,0,,Tutorial" becomes "first", "0", "", "Tutorial". After a trailing comma, start
        // equals the line's length, which substr accepts, giving an empty last cell.
        while (true) {
            const size_t comma = line.find(',', start);
            cells.push_back(
                line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// GoogleTest builds a new fixture for each test, so each one reads its own DataTable.
class TablesCommandTest : public ::testing::Test {
protected:
    // The checks are EXPECT because ASSERT macros only compile in functions returning void; a
    // failure here is recorded and the test goes on. With empty text there are no rows, so the
    // loop never reaches rows.front().
    Rows Table(const char* name) {
        std::ostringstream out;
        EXPECT_TRUE(WriteTableCsv(name, table, out));
        const std::string text = out.str();
        EXPECT_TRUE(!text.empty() && text.back() == '\n');
        Rows rows = Csv(text);
        for (const auto& r : rows)
            EXPECT_EQ(r.size(), rows.front().size()) << "a row with the wrong cell count";
        return rows;
    }
    // The pointers refer into rows and keep the table's order, so the caller must hold rows in a
    // variable for as long as it uses them. Reading r[0] is fine because Csv gives even an empty
    // line one cell.
    std::vector<const std::vector<std::string>*> Kind(const Rows& rows, const char* kind) {
        std::vector<const std::vector<std::string>*> out;
        for (const auto& r : rows)
            if (r[0] == kind) out.push_back(&r);
        return out;
    }
    const DataTable table;
};

TEST_F(TablesCommandTest, LevelUpListsEveryLevelWithItsExactPrice) {
    const Rows rows = Table("levelup");
    // One header plus 3000 levels. The header at index 0 makes a row's index equal to its level,
    // and ASSERT stops the test before the indexing below could run past the end.
    ASSERT_EQ(rows.size(), 3001u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"level", "price", "touch_gold"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "100", "1"}));
    // These neighbours sit where the growth changes: levels 1 to 100 gain 1 per level on average,
    // 100 to 101 gains 2, and 1000 to 1001 gains 21.
    EXPECT_EQ(rows[100][2], "100");
    EXPECT_EQ(rows[101][2], "102");
    EXPECT_EQ(rows[1000][2], "5500");
    EXPECT_EQ(rows[1001][2], "5521");
    EXPECT_EQ(rows[3000][0], "3000");
    EXPECT_EQ(rows[3000][2], "76500");
    // The text is the decimal itself, scale and all, so reading it back gives the same price.
    for (int level = 1; level <= DataTable::MaxLevel; ++level) {
        const auto& r = rows[static_cast<size_t>(level)];
        ASSERT_EQ(r[0], std::to_string(level));
        const Decimal price = table.Get_BroadcastLevelNeedMoneyByLevel(level);
        ASSERT_EQ(r[1], price.ToString()) << "level " << level;
        const auto back = Decimal::TryParse(r[1]);
        ASSERT_TRUE(back);
        // Scale is compared apart from the value, so a price read back with a different number of
        // decimals fails even if the two numbers compare equal.
        ASSERT_EQ(back->Scale(), price.Scale());
        ASSERT_EQ(*back, price);
    }
    // 102.01 is 100 raised by 1% twice: 100, 101, 102.01. By level 40 the step from the previous
    // level is 11%.
    EXPECT_EQ(Decimal::Parse(rows[3][1]), Decimal::Parse("102.01"));
    EXPECT_EQ(Decimal::Parse(rows[40][1]), Decimal::Parse(rows[39][1]) * Decimal::Parse("1.11"));
}

TEST_F(TablesCommandTest, ItemsCoverEquipmentInteriorPetsAndCostumes) {
    const Rows rows = Table("items");
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string>& h = rows[0];
    ASSERT_EQ(
        h, (std::vector<std::string>{"kind", "index", "id", "buy_cost", "touch_gold", "second_gold",
                                     "viewers", "viewer_increase", "touch_multiplier", "second_multiplier"}));
    const auto equipment = Kind(rows, "equipment");
    const auto interior = Kind(rows, "interior");
    const auto pets = Kind(rows, "pet");
    const auto costumes = Kind(rows, "costume");
    // The sizes are asserted first because the lines below dereference fixed positions such as
    // equipment[13].
    ASSERT_EQ(equipment.size(), 14u);
    ASSERT_EQ(interior.size(), 9u);
    ASSERT_EQ(pets.size(), 14u);
    ASSERT_EQ(costumes.size(), 8u);
    // The header and the four kinds add up to 46 rows, so a row of some fifth kind would fail
    // here.
    EXPECT_EQ(rows.size(), 1u + 14 + 9 + 14 + 8);

    // Equipment E keeps its tenth; P is the last letter (F and G are skipped).
    EXPECT_EQ((*equipment[4])[2], "E");
    EXPECT_EQ((*equipment[4])[3], "30286710.4");
    EXPECT_EQ((*equipment[5])[2], "H");
    EXPECT_EQ((*equipment[13])[2], "P");
    EXPECT_EQ((*equipment[13])[3], "18239880000000000000");
    // The sum over the touch_gold column covers all 14 rows with a single number; stoll would
    // throw if one of these cells were blank.
    int64_t touch = 0;
    for (const auto* r : equipment) touch += std::stoll((*r)[4]);
    EXPECT_EQ(touch, 141878);

    EXPECT_EQ((*interior[0])[2], "Default");
    EXPECT_EQ((*interior[0])[3], "0");
    // About 9.99e22, beyond a 64-bit integer, which is why costs are compared as text.
    EXPECT_EQ((*interior[8])[3], "99900800000000000000000");
    EXPECT_EQ((*interior[8])[4], "40300");
    EXPECT_EQ((*interior[8])[5], "40300");

    EXPECT_EQ((*pets[1])[3], "860747.5");
    EXPECT_EQ((*pets[13])[5], "18000");
    EXPECT_EQ((*pets[13])[7], "10000");
    EXPECT_EQ((*pets[13])[4], "");  // pets add nothing per tap

    EXPECT_EQ((*costumes[0])[2], "Costume_1");
    EXPECT_EQ((*costumes[7])[8], "15");
    EXPECT_EQ((*costumes[7])[9], "5");
    // A costume that lacks one of the multipliers shows "0" there, unlike the blank touch_gold
    // cell of a pet.
    EXPECT_EQ((*costumes[2])[8], "0");
    EXPECT_EQ((*costumes[2])[9], "2");
}

TEST_F(TablesCommandTest, MissionsHoldTheFirstChainAndTheRandomTables) {
    const Rows rows = Table("missions");
    ASSERT_EQ(rows[0],
              (std::vector<std::string>{"table", "row", "difficulty", "mission", "max", "reward", "amount"}));
    const auto first = Kind(rows, "first");
    const auto randomMissions = Kind(rows, "random_mission");
    const auto randomRewards = Kind(rows, "random_reward");
    ASSERT_EQ(first.size(), 17u);
    // There are three rows per entry, one for each difficulty, so an entry's position is row * 3 +
    // difficulty. Below, index 23 is row 7 with difficulty 2, and reward index 20 is row 6 with
    // difficulty 2.
    ASSERT_EQ(randomMissions.size(), 8u * 3);
    ASSERT_EQ(randomRewards.size(), 7u * 3);
    EXPECT_EQ(rows.size(), 1u + 17 + 24 + 21);

    // The tables share one header, so cells that don't apply stay blank: first missions have no
    // difficulty, random missions no reward or amount, and random rewards no mission or max.
    EXPECT_EQ(*first[0], (std::vector<std::string>{"first", "0", "", "Tutorial", "1", "Money", "50000"}));
    EXPECT_EQ(*first[10],
              (std::vector<std::string>{"first", "10", "", "CollectViewer", "300000", "Jewel", "200"}));
    EXPECT_EQ(*first[16],
              (std::vector<std::string>{"first", "16", "", "Rebirth", "1", "CareerPoint", "1500"}));
    EXPECT_EQ(*randomMissions[23], (std::vector<std::string>{"random_mission", "7", "2",
                                                             "CollectViewerIncrease", "1000", "", ""}));
    EXPECT_EQ(*randomRewards[1],
              (std::vector<std::string>{"random_reward", "0", "1", "", "", "Money", "100"}));
    EXPECT_EQ(*randomRewards[20],
              (std::vector<std::string>{"random_reward", "6", "2", "", "", "Hobby", "1"}));
}

TEST_F(TablesCommandTest, UnknownTableWritesNothing) {
    // Names must match exactly: the list tries an empty name, another case, a prefix, a trailing
    // space, and a name for rows that live inside "items".
    for (const char* name : {"", "LEVELUP", "level", "items ", "pets"}) {
        std::ostringstream out;
        EXPECT_FALSE(WriteTableCsv(name, table, out)) << name;
        EXPECT_TRUE(out.str().empty());
    }
}

}  // namespace
