#pragma once
// Something whose colour (alpha included) a tween can drive.
#include "platform/DrawList.h"

namespace platform {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace platform
