// What a screen shows of the world, by the layout rule every camera and the Canvas follow: a
// 4:3 design area, 2 x `design_half_height` high, is always wholly in view, centred; a wider
// screen widens the view and a narrower one makes it taller, never cutting the area.
#pragma once

#include "engine/math.h"

namespace pk {

inline constexpr float kDesignAspect = 4.0f / 3.0f;
// Half the side of the square around a camera's centre that holds its view at every window
// shape from 9:16 to 21:9 (at most 1896 x 1896 units for a design area 800 high).
inline constexpr float kOutOfReach = 960;

// How far in from each edge of the screen what must be seen and pressed keeps, in pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

// Half the width and height of the world that a screen of `screen` pixels shows around a
// design area `design_half_height` x 2 high.
Vec2 view_half_extent(float design_half_height, Vec2 screen);

// A view: the world rectangle around `eye` (x, y; z is the eye's depth) of half size `half`,
// filling a screen of `screen` pixels, top-left origin, y down.
struct View {
    Vec3 eye;
    Vec2 half;
    Vec2 screen;

    static View framing(Vec3 eye, float design_half_height, Vec2 screen) {
        return {eye, view_half_extent(design_half_height, screen), screen};
    }
    // Screen pixels plus the depth from the eye in z.
    Vec3 world_to_screen(Vec3 world) const;
    Vec3 screen_to_world(Vec3 screen_point) const;
    // The transform that takes what this view shows to where `other` shows it on the screen.
    Affine onto(const View& other) const;
};

}  // namespace pk
