/*
 * Prints the game's data tables as CSV, chosen by name. WriteTableCsv calls the writer for that
 * name, which sends a header and then its lines through Row, where cells are quoted if needed and
 * joined with commas. The item and mission writers merge several tables into one sheet, so a line
 * leaves the columns that do not apply to it empty.
 */
#include "tools/TablesCommand.h"

#include <array>
#include <initializer_list>
#include <string>

#include "core/DataTable.h"

namespace {

// Letters of the equipment and pet rows (F and G are not used) and the interior rows.
constexpr std::array<std::string_view, DataTable::kEquipmentCount> kItemLetters{
    "A", "B", "C", "D", "E", "H", "I", "J", "K", "L", "M", "N", "O", "P"};
// The default interior takes index 0, so the letters are shifted by one against the equipment:
// interior A is row 1, equipment A is row 0.
constexpr std::array<std::string_view, DataTable::kInteriorCount> kInteriorNames{
    "Default", "A", "B", "C", "D", "E", "F", "G", "H"};

// The names follow the numeric order of MISSION, so a value inserted there needs its name at the
// same position here. A list that is too short still compiles and leaves empty names at its end.
std::string_view MissionName(MISSION m) {
    static constexpr std::array<std::string_view, ToInt(MISSION::END)> kNames{
        "TouchCount",   "BroadcastLevelUp", "Donation", "UseItem",
        "GetHobby",     "LuckyBoxOpen",     "PlayTime", "BuyEquipment",
        "BuyInterior",  "BuyPet",           "Fever",    "CollectViewerIncrease",
        "VisitShop",    "Rebirth",          "Tutorial", "UseEnergyDrink",
        "ChangeCamera", "CollectViewer"};
    const int i = ToInt(m);
    return i >= 0 && i < ToInt(MISSION::END) ? kNames[static_cast<size_t>(i)] : "NONE";
}

// The bound is the length of this list, not the end of the enum, so a reward numbered 9 or above
// prints as NONE until it is named here.
std::string_view RewardName(REWARD r) {
    static constexpr std::array<std::string_view, 9> kNames{
        "Money", "Jewel", "LuckyBox", "Drink", "Kimbab", "EnergyDrink", "Hobby", "CareerPoint", "Costume"};
    const int i = ToInt(r);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(i)] : "NONE";
}

// Every cell here is a number or a plain name, but quote anyway should one ever hold a comma.
std::string Cell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // CSV writes a quote inside a quoted cell twice: x"y,z becomes "x""y,z".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Does not compare the number of cells with the header, so each caller has to keep its lines even:
// 3 cells for levels, 10 for items and 7 for missions.
void Row(std::ostream& out, std::initializer_list<std::string> cells) {
    bool first = true;
    for (const std::string& c : cells) {
        if (!first) out << ',';
        out << Cell(c);
        first = false;
    }
    out << '\n';
}

std::string N(int64_t v) {
    return std::to_string(v);
}

void LevelUp(const DataTable& t, std::ostream& out) {
    Row(out, {"level", "price", "touch_gold"});
    // Levels count from 1 and MaxLevel itself is included.
    for (int32_t level = 1; level <= DataTable::MaxLevel; ++level)
        Row(out, {N(level), t.Get_BroadcastLevelNeedMoneyByLevel(level).ToString(),
                  N(DataTable::Get_TouchGoldBylevel(level))});
}

// One line per item, its columns named by what the bonus does in the income formulas; cells
// that do not apply to a kind stay empty.
void Items(const DataTable& t, std::ostream& out) {
    Row(out, {"kind", "index", "id", "buy_cost", "touch_gold", "second_gold", "viewers", "viewer_increase",
              "touch_multiplier", "second_multiplier"});
    for (size_t i = 0; i < t.EquipmentBuyCost.size(); ++i)
        Row(out, {"equipment", N(static_cast<int64_t>(i)), std::string(kItemLetters[i]),
                  t.EquipmentBuyCost[i].ToString(), N(t.EquipmentGold[i]), "", N(t.EquipmentViewer[i]), "",
                  "", ""});
    // The one InteriorGold value fills both the touch_gold and the second_gold column.
    for (size_t i = 0; i < t.InteriorBuyCost.size(); ++i)
        Row(out, {"interior", N(static_cast<int64_t>(i)), std::string(kInteriorNames[i]),
                  t.InteriorBuyCost[i].ToString(), N(t.InteriorGold[i]), N(t.InteriorGold[i]),
                  N(t.InteriorViewer[i]), "", "", ""});
    // Pets borrow the equipment letters, so the pet table must not be longer than kItemLetters.
    // PetViewer belongs under viewer_increase, whereas the viewer values of equipment and
    // interiors go under viewers.
    for (size_t i = 0; i < t.PetBuyCost.size(); ++i)
        Row(out, {"pet", N(static_cast<int64_t>(i)), std::string(kItemLetters[i]), t.PetBuyCost[i].ToString(),
                  "", N(t.PetGold[i]), "", N(t.PetViewer[i]), "", ""});
    // The index counts from 0 but the id from 1, so index 0 is Costume_1.
    for (size_t i = 0; i < t.CostumeMoenyPerTouch.size(); ++i)
        Row(out, {"costume", N(static_cast<int64_t>(i)), "Costume_" + N(static_cast<int64_t>(i) + 1), "", "",
                  "", "", "", N(t.CostumeMoenyPerTouch[i]), N(t.CostumeMoenyPerSecond[i])});
}

// The first chain one line per step; the random tables one line per row and difficulty.
void Missions(const DataTable& t, std::ostream& out) {
    Row(out, {"table", "row", "difficulty", "mission", "max", "reward", "amount"});
    for (size_t i = 0; i < t.MainMissionFirstType.size(); ++i)
        Row(out,
            {"first", N(static_cast<int64_t>(i)), "", std::string(MissionName(t.MainMissionFirstType[i])),
             N(t.MainMissionFirstMax[i]), std::string(RewardName(t.MainMissionFirstReward[i])),
             t.MainMissionFirstRewardAmount[i].ToString()});
    // Random missions and random rewards are separate tables with their own lengths, so they get
    // separate lines instead of being paired by row.
    for (size_t i = 0; i < t.MainMissionType.size(); ++i)
        for (size_t d = 0; d < t.MainMissionMax[i].size(); ++d)
            Row(out, {"random_mission", N(static_cast<int64_t>(i)), N(static_cast<int64_t>(d)),
                      std::string(MissionName(t.MainMissionType[i])), N(t.MainMissionMax[i][d]), "", ""});
    for (size_t i = 0; i < t.MainMissionReward.size(); ++i)
        for (size_t d = 0; d < t.MainMissionRewardAmount[i].size(); ++d)
            Row(out, {"random_reward", N(static_cast<int64_t>(i)), N(static_cast<int64_t>(d)), "", "",
                      std::string(RewardName(t.MainMissionReward[i])),
                      t.MainMissionRewardAmount[i][d].ToString()});
}

}  // namespace

// An unknown name returns false with nothing written. True only says that the name was known, so a
// caller that cares about write errors has to check the stream.
bool WriteTableCsv(std::string_view name, const DataTable& table, std::ostream& out) {
    if (name == "levelup") {
        LevelUp(table, out);
    } else if (name == "items") {
        Items(table, out);
    } else if (name == "missions") {
        Missions(table, out);
    } else {
        return false;
    }
    return true;
}
