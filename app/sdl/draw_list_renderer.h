// Draws the engine's DrawList with an SDL renderer: the camera's background, then every
// item back to front as a textured quad through its full affine transform (so rotation and
// shear draw too), tinted by its colour; a run of items clipped by one mask group goes
// through the mask layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "app/sdl/mask_layers.h"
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
        : renderer_(renderer), pictures_(pictures), texts_(texts), layers_(renderer) {}

    // Clears to the background and draws every item; `language` picks the fonts.
    void draw(const DrawList& list, const std::string& language, int width, int height);
    // The device lost its textures: the mask layers are made again when needed.
    void drop_textures() { layers_.release(); }

private:
    void draw_item(const DrawItem& item, const ScreenMapping& screen, const std::string& language);
    // Items [first, last) share the mask group `first->mask`: drawn only where its masks are.
    void draw_masked(const DrawList& list, const DrawItem* first, const DrawItem* last, const ScreenMapping& screen,
                     const std::string& language);
    void draw_sprite(const DrawItem& item, const ScreenMapping& screen);
    // A picture of `size` at scale 1 centred on `m`, rasterised at its size on screen.
    void draw_picture(const std::string& picture, Vec2 size, const Affine& m, SDL_Color colour,
                      const ScreenMapping& screen);
    void draw_text(const DrawItem& item, const ScreenMapping& screen, const std::string& language);
    // The corners of local rectangle [x0, x1] x [y0, y1] (y up) under `m`, in pixels, with
    // their texture coordinates; false when none of it lands in `bounds_`.
    bool place(const Affine& m, float x0, float y0, float x1, float y1, SDL_Color colour,
               const ScreenMapping& screen, SDL_Vertex (&v)[4]) const;
    void draw_quad(SDL_Texture* texture, const SDL_Vertex (&v)[4]);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextRenderer& texts_;
    MaskLayers layers_;
    SDL_FRect bounds_{};  // where drawing can show: the screen, or a mask group's area
};

// A fingerprint of everything a frame shows, so an unchanged frame need not be drawn again.
std::uint64_t draw_list_signature(const DrawList& list, int width, int height);

}  // namespace pk::sdl
