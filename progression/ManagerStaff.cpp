/*
 * Holds the rules for buying and resetting staff levels, with no copy of the state: levels live in
 * the user data and ability values in the game data. Hire and Reset both write the level and then
 * go through Changed, which saves, recomputes the abilities and refreshes the screen. Drawing the
 * rows is left to the window.
 */
#include "progression/ManagerStaff.h"

#include <array>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "platform/Log.h"
#include "progression/ProgressionHooks.h"

namespace {

// Indexed like ManagerLevel and kAbilities: entry i of both tables describes the same row. An
// entry left out would still compile and become the enum's zero value.
constexpr std::array<LOCALIZINGWORD, ManagerStaff::kCount> kTitles{
    LOCALIZINGWORD::MANAGER_LEVEL,           LOCALIZINGWORD::MANAGER_EDITOR_LEVEL,
    LOCALIZINGWORD::MANAGER_EDITOR_PROGRAM_LEVEL, LOCALIZINGWORD::MANAGER_THUMBNAIL_LEVEL,
    LOCALIZINGWORD::MANAGER_PICKTURE_PROGRAM_LEVEL, LOCALIZINGWORD::MANAGER_CAFE_LEVEL,
    LOCALIZINGWORD::MANAGER_UPGRADE_LEVEL,   LOCALIZINGWORD::MANAGER_SALARY_LEVEL,
    LOCALIZINGWORD::MANAGER_EDITOR_ADD,      LOCALIZINGWORD::MANAGER_DINING_TOGETHER,
    LOCALIZINGWORD::MANAGER_COMBINATION,     LOCALIZINGWORD::MANAGER_BUILDING,
};

constexpr std::array<LOCALIZINGWORD, ManagerStaff::kCount> kAbilities{
    LOCALIZINGWORD::MANAGER_DONATION,       LOCALIZINGWORD::MANAGER_MAX_UPLOAD,
    LOCALIZINGWORD::MANAGER_UPLOAD_SPEED,   LOCALIZINGWORD::MANAGER_UPLOAD_INCOME_FOR_VIEWER,
    LOCALIZINGWORD::MANAGER_YOUTUBER_IMAGE, LOCALIZINGWORD::MANAGER_VIEWER,
    LOCALIZINGWORD::MANAGER_TWITCH_CLIP,    LOCALIZINGWORD::MANAGER_FEVER_TIME,
    LOCALIZINGWORD::MANAGER_RARE_UPLOAD,    LOCALIZINGWORD::MANAGER_IMMEDIATELY_UPLOAD,
    LOCALIZINGWORD::MANAGER_HOBBY,          LOCALIZINGWORD::MANAGER_TOUCH_CRITICAL,
};

bool Valid(int32_t index) {
    return index >= 0 && index < ManagerStaff::kCount;
}

}  // namespace

LOCALIZINGWORD ManagerStaff::TitleWord(int32_t index) {
    return Valid(index) ? kTitles[static_cast<size_t>(index)] : LOCALIZINGWORD::MANAGER_LEVEL;
}

LOCALIZINGWORD ManagerStaff::AbilityWord(int32_t index) {
    return Valid(index) ? kAbilities[static_cast<size_t>(index)] : LOCALIZINGWORD::MANAGER_DONATION;
}

int32_t ManagerStaff::Level(int32_t index) const {
    if (!Valid(index)) return 0;
    const int32_t v = gm_->userData->ManagerLevel[static_cast<size_t>(index)];
    // A damaged save never shows a level beyond the table.
    return v < 0 ? 0 : (v > kMaxLevel ? kMaxLevel : v);
}

// Level 0 costs 12345 and level 2 costs 3 x 12345 = 37035. At the top level this still returns a
// sixth step, so callers check Maxed first.
Decimal ManagerStaff::Price(int32_t index) const {
    return Decimal(kCost) * Decimal(Level(index) + 1);
}

int32_t ManagerStaff::Ability(int32_t index) const {
    return Valid(index) ? gm_->gameData.ManagerAbility[static_cast<size_t>(index)] : 0;
}

ManagerStaff::HireResult ManagerStaff::Hire(int32_t index) {
    if (!Valid(index)) return HireResult::NoSuchManager;
    if (Maxed(index)) return HireResult::MaxLevel;
    UserData& u = *gm_->userData;
    // Taken before the level is raised, because Price depends on the current level.
    const Decimal price = Price(index);
    if (u.Money() < price) {
        platform::LogDebug("돈이 부족합니다. 필요한 돈: " + price.ToString());
        return HireResult::NotEnoughMoney;
    }
    u.Money(u.Money() - price);
    platform::LogDebug("구매 성공");  // routine: kept out of the simulation's output
    // Level() clamps, so a stored -3 counts as 0 and becomes 1 here.
    u.ManagerLevel[static_cast<size_t>(index)] = Level(index) + 1;
    Changed(index);
    return HireResult::Hired;
}

void ManagerStaff::Reset(int32_t index) {
    if (!Valid(index)) return;
    gm_->userData->ManagerLevel[static_cast<size_t>(index)] = 0;
    Changed(index);
}

// The new level must already be stored. Abilities are recomputed before the screen updates, so
// those can show the new values; index 5 is the row whose ability changes the viewers.
void ManagerStaff::Changed(int32_t index) const {
    gm_->userData->SaveData(Datas::MANAGER);
    gm_->SetManagerData();
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->UpdateUIMoney();
    if (index == 5 && gm_->screen) gm_->screen->UpdateUIViewer();
}

// With "Cafe\nLv {0:D}", level 3 gives "Cafe Lv 3" and level 0 gives "Cafe".
std::string ManagerStaff::TitleText(std::string_view format, int32_t level) {
    std::string text(format);
    if (level <= 0) {
        // Cut from the last "Lv" that follows a space or a line break.
        const size_t lv = text.rfind("Lv");
        if (lv != std::string::npos && lv > 0 && (text[lv - 1] == ' ' || text[lv - 1] == '\n')) {
            // Drops the whole run of spaces and breaks before "Lv", along with everything after
            // it.
            size_t end = lv;
            while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n')) --end;
            text.erase(end);
        }
    } else {
        text = TextFormat::Format(text, {std::to_string(level)});
    }
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}
