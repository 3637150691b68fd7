/*
 * Maps a pet to its sound effect and hands that to the sound manager as one call for the rest of
 * the program.
 */
#include "shell/PetSounds.h"

#include "shell/SoundManager.h"

std::optional<SOUNDENUM::EFFECTS> PetSound(PET _pet) {
    using E = SOUNDENUM::EFFECTS;
    switch (_pet) {
        case PET::A: return E::S_UI_EFF_PET_CHICK;
        case PET::B: return E::S_UI_EFF_PET_CHICKEN;
        case PET::C: return E::S_UI_EFF_PET_DUCK;
        case PET::D: return E::S_UI_EFF_PET_GOAT_1;
        case PET::E: return E::S_UI_EFF_PET_GOAT_2;
        case PET::H: return E::S_UI_EFF_PET_HORSE;
        case PET::I: return E::S_UI_EFF_PET_DOG;
        case PET::J: return E::S_UI_EFF_PET_CAT;
        case PET::K: return E::S_UI_EFF_PET_COW;
        case PET::L: return E::S_UI_EFF_PET_SHEEP_1;
        case PET::M: return E::S_UI_EFF_PET_SHEEP_2;
        case PET::N: return E::S_UI_EFF_PET_PIG;
        case PET::O: return E::S_UI_EFF_PET_ALPACA;
        // Reached by each value without a case above; the empty optional means no effect id has to
        // stand for silence, and AddSound_Pet then plays nothing.
        default: return std::nullopt;
    }
}

void AddSound_Pet(PET _pet) {
    const auto sound = PetSound(_pet);
    SoundManager* manager = SoundManager::Instance();
    if (sound && manager != nullptr) manager->AddSound_Effect(*sound, false);
}
