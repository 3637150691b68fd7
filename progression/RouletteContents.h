#pragma once
// One entry of the roulette column: its type and the label that names it.
#include "platform/Component.h"
#include "progression/ROULETTE.h"

namespace platform {
class UILabel;
}

class RouletteContents : public platform::Component {
public:
    ROULETTE type = ROULETTE::NONE;
    platform::UILabel* label = nullptr;

    // Stores the type and names it; a value without a name leaves the label alone.
    void Set_RouletteType(ROULETTE _type);
};
