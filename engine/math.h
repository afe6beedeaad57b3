// Small value types shared by the whole engine: 2- and 3-vectors, colours and the 2D
// affine transform that places scene objects in the world.
#pragma once

#include <cmath>

namespace pk {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

inline float distance_xy(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// An axis-aligned box in world units.
struct Bounds {
    Vec2 min, max;
};

// Red, green, blue, alpha from 0 to 1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Colour, Colour) = default;

    // An opaque colour from 8-bit channels, as colour pickers write them.
    static constexpr Colour from_bytes(int red, int green, int blue) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, 1};
    }
};

// A 2D affine transform (rotation, scale and shear in a..d, translation in tx, ty) with a
// separate z: objects rotate about z only, so z never mixes with x and y.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float tx = 0, ty = 0;
    float z_scale = 1, tz = 0;

    static Affine trs(Vec3 position, float degrees, Vec3 scale);
    Affine operator*(const Affine& rhs) const;
    Vec3 apply(Vec3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z_scale * p.z + tz};
    }
    Vec3 apply_vector(Vec3 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y, z_scale * v.z};
    }
    Affine inverse() const;
    float rotation_degrees() const;
    Vec3 lossy_scale() const;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace pk
