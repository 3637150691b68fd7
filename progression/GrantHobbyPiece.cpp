/*
 * Draws one hobby, adds its piece, and on reaching the grade's limit moves the grade up and
 * refreshes what depends on it.
 */
#include "progression/GrantHobbyPiece.h"

#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/SaturatingAdd.h"

int32_t GrantHobbyPiece(GameManager& gm) {
    UserData& user = *gm.userData;
    const int32_t g = GetRandomVar::Get_RandomIndex(ToInt(HOBBY::END));
    const int32_t grade = user.HobbyGrade[g];
    // Also keeps grade a valid index into the four limits.
    if (grade >= 0 && grade < ToInt(HOBBY_GRADE::PLATINUM)) {
        user.HobbyProgress[g] = SaturatingAdd(user.HobbyProgress[g], 1);
        // From NONE one piece gives BRONZE with progress 1, so four more reach SILVER.
        if (user.HobbyProgress[g] >= kHobbyMaxProgress[grade]) {
            // The first grade counts its own piece towards the next.
            user.HobbyProgress[g] = grade == ToInt(HOBBY_GRADE::NONE) ? 1 : 0;
            user.HobbyGrade[g] = grade + 1;
            user.SaveData(Datas::HOBBY_GRADE);
            gm.CheckHobbyAchievement();
            gm.SetHobbyData();
        }
        user.SaveData(Datas::HOBBY_PROGRESS);
    }
    // Counts even when the piece was lost.
    user.OnProgressMissionForDelta(MISSION::GetHobby, 1);
    return g;
}
