#pragma once
// The planar part of an object's placement: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Rotation is about z only, so the planar map plus a z offset and z scale is exact.
#include <cmath>
#include <numbers>

namespace platform {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate by deg (counter-clockwise, y up), then translate.
    static Affine2D FromTRS(float px, float py, float deg, float sx, float sy) {
        const float r = deg * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, px, py};
    }

    // this after inner: (this * inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& in) const {
        return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }

    void Apply(float x, float y, float& ox, float& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }

    float Determinant() const { return a * d - b * c; }

    // False when the map collapses the plane (a zero scale); out is then unchanged.
    bool Inverse(Affine2D& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float id = 1.0f / det;
        out.a = d * id;
        out.b = -b * id;
        out.c = -c * id;
        out.d = a * id;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
};

}  // namespace platform
