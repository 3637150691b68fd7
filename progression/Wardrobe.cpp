/*
 * Puts on a costume through CareerRules and, only if that succeeds, brings character, animation,
 * camera and costume time up to date.
 */
#include "progression/Wardrobe.h"

#include "core/Animations.h"
#include "core/GameManager.h"
#include "progression/CareerRules.h"
#include "progression/ProgressionHooks.h"

bool Wardrobe::PutOn(GameManager& gm, int32_t costume) {
    if (!gm.userData || !CareerRules::Wear(*gm.userData, costume)) return false;
    GameSceneLinks& links = gm.Links();
    ProgressionHooks& hooks = ProgressionHooks::Get();
    // The character is created before the animation is requested, so the new one plays it.
    if (links.HasCharacterManager()) links.CreateCharacter();
    hooks.PlayCharacterAnimation(ToInt(Animations::Bye), -1);
    if (links.HasInteriorManager()) links.MoveCameraToCurrentPosition();
    hooks.UpdateCostumeTime();
    return true;
}
