// What a frame draws, worked out before anything is drawn: every item that shows, as textured
// quads in screen pixels through its full affine transform (so rotation and shear draw too),
// where it lands and a fingerprint of its look. Planning finds every texture the frame needs
// and makes the missing pictures all at once, on worker threads, before the frame is drawn.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/sdl/damage.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/text_renderer.h"
#include "engine/draw_list.h"

namespace pk::sdl {

// Where the camera puts world points on a screen of the given pixel size.
struct ScreenMapping {
    float centre_x = 0, centre_y = 0;  // camera position in the world
    float pixels_per_unit = 1;
    float width = 0, height = 0;  // pixels
    SDL_FPoint to_pixels(float wx, float wy) const {
        return {(wx - centre_x) * pixels_per_unit + width / 2,
                height / 2 - (wy - centre_y) * pixels_per_unit};
    }
    static ScreenMapping of(const DrawList& list, int width, int height);
};

struct PlannedQuad {
    SDL_Vertex v[4];
    SDL_Texture* texture = nullptr;  // null: drawn in its vertex colour (a mask's rectangle)
    // A picture's tile, found again once the frame's missing tiles are made.
    const std::string* picture = nullptr;
    PictureCache::Raster raster;
    int column = 0, row = 0;
};

struct PlannedItem {
    std::uint32_t first = 0, count = 0;  // its quads
    PixelRect bounds;                    // every pixel its quads may touch
    std::uint64_t look = 0;              // equal looks draw equal pixels
    int mask = -1;                       // the mask group that clips it; -1 when unclipped
    std::uint32_t run = 0;               // items of one masked run share a number
};

struct FramePlan {
    bool drawable = false;  // a camera sees something
    bool complete = true;   // every picture it shows has its textures (the budget may leave some)
    ScreenMapping screen;
    SDL_Color background{0, 0, 0, 255};
    std::uint64_t look = 0;          // what every pixel depends on: screen, camera, language
    std::vector<PlannedItem> items;  // back to front, only those that show
    std::vector<PlannedQuad> quads;
    std::vector<PlannedItem> masks;  // per mask group of the draw list: its shapes' quads and area
};

class FramePlanner {
public:
    // Without a renderer (before the window is made) a plan only rasterises its pictures ahead.
    FramePlanner(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& texts)
        : renderer_(renderer), pictures_(pictures), texts_(texts) {}

    // The plan of `list` on a screen of `width` x `height` pixels; `language` picks the fonts.
    const FramePlan& plan(const DrawList& list, const std::string& language, int width, int height);

private:
    void plan_item(const DrawItem& item, const std::string& language);
    // A picture of `size` at scale 1 centred on `m`, at its size on screen: its tiles on screen.
    void plan_picture(const std::string& picture, Vec2 size, const Affine& m, SDL_Color colour);
    void plan_text(const DrawItem& item, const std::string& language);
    // Adds the quad of local rectangle [x0, x1] x [y0, y1] (y up) under `m` with texture
    // coordinates [u0, u1] x [v0, v1], unless none of it lands on the screen.
    bool place(const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
               float u1, float v1, SDL_Color colour);
    void find_textures();

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextRenderer& texts_;
    FramePlan plan_;
};

}  // namespace pk::sdl
