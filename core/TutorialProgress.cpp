/*
 * Marks the tutorial as finished in the player record and saves each changed key right away.
 */
#include "core/TutorialProgress.h"

#include "core/DataTable.h"
#include "core/UserData.h"

namespace TutorialProgress {

bool FinishWithoutTutorial(UserData& user, const DataTable& table) {
    if (user.IsTutorial) return false;
    user.TutorialStep = kFinishedStep;
    user.IsTutorial = true;
    user.SaveData(Datas::TUTORIAL_STEP);
    user.SaveData(Datas::TUTORIAL_COMPLETE);
    // Only a chain still at step 0 gets the first reward; moving it to 1 prevents a second payout.
    if (user.MainMissionFirstStep == 0) {
        user.MainMissionFirstStep = 1;
        user.SaveData(Datas::MAINMISSION_STEP);
        user.RewardItems.emplace_back(table.MainMissionFirstReward[0], table.MainMissionFirstRewardAmount[0], "");
        user.SaveData(Datas::REWARD_ITEMS);
    }
    return true;
}

}  // namespace TutorialProgress
