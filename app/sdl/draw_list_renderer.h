// Draws the engine's DrawList with an SDL renderer: the camera's background, then every
// item back to front as planned (frame_plan.h), tinted by its colour; a run of items clipped
// by one mask group goes through the mask layers. The whole frame, or only the items over
// some rectangles of it, clipped to them, with the same pixels there.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "app/sdl/frame_plan.h"
#include "app/sdl/mask_layers.h"

namespace pk::sdl {

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& texts)
        : renderer_(renderer), planner_(renderer, pictures, texts), layers_(renderer) {}

    // Clears the current target to the background and draws every item of `list`.
    void draw(const DrawList& list, const std::string& language, int width, int height);

    // The plan of a frame, to be drawn by draw_plan (and compared with the last one).
    const FramePlan& plan(const DrawList& list, const std::string& language, int width,
                          int height) {
        return planner_.plan(list, language, width, height);
    }
    // Draws `plan` inside `regions` of the current target, rectangles that do not overlap, the
    // rest of it left as it is.
    void draw_plan(const FramePlan& plan, const std::vector<PixelRect>& regions);
    // The device lost its textures: the mask layers are made again when needed.
    void drop_textures() { layers_.release(); }

private:
    void draw_quads(const FramePlan& plan, const PlannedItem& item);
    // Items [first, last) of the plan share one mask group: drawn only where its masks are,
    // into the layers once for all regions.
    void draw_masked(const FramePlan& plan, std::size_t first, std::size_t last);
    void clip_to(const PixelRect& region);

    // The current draw's regions, and for a masked run the part of each that its layers draw
    // (a pixel wider) and show.
    struct MaskedPart {
        PixelRect area, shown;
    };

    SDL_Renderer* renderer_;
    FramePlanner planner_;
    MaskLayers layers_;
    std::vector<PixelRect> regions_;
    std::vector<MaskedPart> parts_;
    std::vector<SDL_Rect> shown_;
};

}  // namespace pk::sdl
