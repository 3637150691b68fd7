#pragma once
// Render layers by the names model and room files use. "3D" holds room pieces drawn in front of
// the streamer; "Default" is drawn in tree order (see WorldView.h).
#include <string_view>

#include "platform/GameObject.h"

namespace platform {

namespace Layers {
inline constexpr int World3D = 8;
}  // namespace Layers

// -1 for a name that is not a layer.
inline int NameToLayer(std::string_view name) {
    if (name == "Default") return Layers::Default;
    if (name == "UI") return Layers::UI;
    if (name == "3D") return Layers::World3D;
    return -1;
}

}  // namespace platform
