#include "platform/Camera2D.h"

#include <algorithm>

#include "platform/DesignSpace.h"
#include "platform/Transform.h"

namespace platform {

float Camera2D::Zoom() const { return focal / std::max(kNearest, transform().position().z); }

Affine2D Camera2D::View() const {
    const Vector3 p = transform().position();
    const float k = Zoom();
    // Undo the camera's placement (translate, then roll back), scale, then flip y into design space.
    const Affine2D toCamera = Affine2D::FromTRS(0, 0, -transform().worldRotationZ(), 1, 1) *
                              Affine2D{1, 0, 0, 1, -p.x, -p.y};
    const Affine2D toDesign{k, 0, 0, -k, kDesignWidth * 0.5f, kDesignHeight * 0.5f};
    return toDesign * toCamera;
}

}  // namespace platform
