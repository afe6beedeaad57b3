// The two offscreen layers of masked drawing. A run of items clipped by one mask group is
// drawn into the item layer, the group's mask shapes into the mask layer; the item layer is
// multiplied by the mask layer's alpha and laid over the frame. Only what the renderer has
// everywhere we ship is used (target textures and custom blend modes, on desktop GL and
// WebGL alike); the layers are the screen's size and exist only while frames have masks, and
// a frame draws into them only over the rectangles it draws again.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace pk::sdl {

class MaskLayers {
public:
    explicit MaskLayers(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~MaskLayers() { release(); }
    MaskLayers(const MaskLayers&) = delete;
    MaskLayers& operator=(const MaskLayers&) = delete;

    // Layers of the screen's size; false when the renderer cannot have them (a software
    // renderer has no custom blend modes), and then it never tries again.
    bool ready(int width, int height);
    // Draws from here into the mask layer.
    void begin_masks();
    // Draws from here into the item layer.
    void begin_items();
    // Clips drawing to `area` of the layer drawn into and clears it there.
    void clear(const SDL_Rect& area);
    // Multiplies the items by the masks' alpha inside each of `shown` (rectangles that do not
    // overlap, drawn in both layers) and lays them over the frame, whose target (the window,
    // or the texture the frame is drawn into) is the render target again, its clip unset.
    void finish(const std::vector<SDL_Rect>& shown);
    // Frees both layers (no masks on screen, or the device lost its textures).
    void release();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* items_ = nullptr;
    SDL_Texture* masks_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the frame's own target while a run is drawn; null: the window
    int width_ = 0, height_ = 0;
    bool unsupported_ = false;
};

}  // namespace pk::sdl
