#pragma once
// The names the models' state machines use: each state is named after its enumeration value
// ("Clapping", "Fever_3"), each expression is a bool parameter of its own name ("Smile1").
#include <string_view>
#include <vector>

#include "core/Animations.h"

struct AnimationName {
    Animations value;
    std::string_view name;
};

// Every gesture but NONE, in the enumeration's order.
const std::vector<AnimationName>& AllAnimations();
// Empty for a value that is not in the enumeration.
std::string_view NameOf(Animations a);
std::string_view NameOf(Emotions e);
std::string_view NameOf(PetAnimations p);

inline constexpr Emotions kAllEmotions[] = {Emotions::Smile1, Emotions::Smile2, Emotions::Angry1,
                                            Emotions::Angry2, Emotions::Angry3, Emotions::Sad1,
                                            Emotions::Sad2,   Emotions::Surprise1, Emotions::Eyeclose};
inline constexpr PetAnimations kAllPetAnimations[] = {PetAnimations::Idle, PetAnimations::Walk, PetAnimations::Run,
                                                      PetAnimations::Jump, PetAnimations::Eat,  PetAnimations::Rest};
