// Draws the engine's DrawList with an SDL renderer: the camera's background, then every
// item back to front as a textured quad through its full affine transform (so rotation and
// shear draw too), tinted by its colour, clipped by its mask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "app/sdl/picture_cache.h"
#include "app/sdl/text_renderer.h"
#include "engine/draw_list.h"

namespace pk::sdl {

// Where the camera puts world points on a screen of the given pixel size.
struct ScreenMapping {
    float centre_x = 0, centre_y = 0;  // camera position in the world
    float pixels_per_unit = 1;
    float width = 0, height = 0;       // pixels
    SDL_FPoint to_pixels(float wx, float wy) const {
        return {(wx - centre_x) * pixels_per_unit + width / 2, height / 2 - (wy - centre_y) * pixels_per_unit};
    }
    static ScreenMapping of(const DrawList& list, int width, int height);
};

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& texts)
        : renderer_(renderer), pictures_(pictures), texts_(texts) {}

    // Clears to the background and draws every item; `language` picks the fonts.
    void draw(const DrawList& list, const std::string& language, int width, int height);

private:
    void draw_sprite(const DrawItem& item, const ScreenMapping& screen);
    void draw_text(const DrawItem& item, const ScreenMapping& screen, const std::string& language);
    // The corners of local rectangle [x0, x1] x [y0, y1] (y up) under `m`, in pixels, with
    // their texture coordinates; false when none of it lands on the screen (or in the clip).
    bool place(const Affine& m, float x0, float y0, float x1, float y1, SDL_Color colour,
               const ScreenMapping& screen, SDL_Vertex (&v)[4]) const;
    void draw_quad(SDL_Texture* texture, const SDL_Vertex (&v)[4]);
    void set_clip(const DrawItem& item, const ScreenMapping& screen);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextRenderer& texts_;
    bool clipped_ = false;
    SDL_Rect clip_{};
};

// A fingerprint of everything a frame shows, so an unchanged frame need not be drawn again.
std::uint64_t draw_list_signature(const DrawList& list, int width, int height);

}  // namespace pk::sdl
