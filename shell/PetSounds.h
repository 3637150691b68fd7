#pragma once
// The voice of each pet. The root object's AddSound_Pet plays it through the sound manager.
#include <optional>

#include "core/Enums.h"
#include "core/SoundEnum.h"

// The effect a pet makes; none for a pet without a voice.
std::optional<SOUNDENUM::EFFECTS> PetSound(PET _pet);

// Plays the pet's voice as a flat effect (nothing without a voice or a sound manager).
void AddSound_Pet(PET _pet);
