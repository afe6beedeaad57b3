// Affine transform arithmetic for the scene hierarchy.
#include "engine/math.h"

namespace pk {

// Scales first, then rotates, then moves: at 90 degrees with an x scale of 2, the unit x vector
// lands on (0, 2).
Affine Affine::trs(Vec3 position, float degrees, Vec3 scale) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.z_scale = scale.z;
    m.tz = position.z;
    return m;
}

// The right-hand transform applies first, so a parent stands on the left of its child.
Affine Affine::operator*(const Affine& r) const {
    Affine m;
    m.a = a * r.a + c * r.b;
    m.b = b * r.a + d * r.b;
    m.c = a * r.c + c * r.d;
    m.d = b * r.c + d * r.d;
    m.tx = a * r.tx + c * r.ty + tx;
    m.ty = b * r.tx + d * r.ty + ty;
    m.z_scale = z_scale * r.z_scale;
    m.tz = z_scale * r.tz + tz;
    return m;
}

Affine Affine::inverse() const {
    Affine m;
    const float det = a * d - b * c;
    // A flattened transform has no inverse; zeros here send every x and y to 0 instead of
    // infinity.
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Uses the inverted a to d, so those must be set first.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.z_scale = z_scale != 0 ? 1.0f / z_scale : 0.0f;
    m.tz = -tz * m.z_scale;
    return m;
}

float Affine::rotation_degrees() const {
    return std::atan2(b, a) / kDegToRad;
}

Vec3 Affine::lossy_scale() const {
    const float sx = std::hypot(a, b);
    const float det = a * d - b * c;
    // Dividing the determinant keeps its sign, so a mirrored object shows a negative y scale,
    // whichever axis was flipped.
    const float sy = sx != 0 ? det / sx : std::hypot(c, d);
    return {sx, sy, z_scale};
}

}  // namespace pk
