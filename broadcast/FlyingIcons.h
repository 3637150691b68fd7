#pragma once
// The icons that fly from where a gain happened to its counter on the top bar.
#include <cstdint>

#include "core/Decimal.h"
#include "core/Enums.h"
#include "platform/Vector3.h"

class BroadcastWindow;

class FlyingIcons {
public:
    // How many icons a gain of that kind and amount releases (more for bigger gains).
    static int32_t Count(Datas kind, const Decimal& amount);
    // Releases them at pos under the window's gain anchor, each scattering a little and then
    // flying to the kind's counter; the amount itself is granted by the caller.
    static void Release(BroadcastWindow& w, Datas kind, const Decimal& amount, platform::Vector3 pos);
};
