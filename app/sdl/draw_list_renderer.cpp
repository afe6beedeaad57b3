// Drawing a planned frame into the renderer's current target, whole or one rectangle of it.
#include "app/sdl/draw_list_renderer.h"

namespace pk::sdl {

namespace {
SDL_Rect sdl_rect(const PixelRect& r) {
    return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
}
}  // namespace

void DrawListRenderer::draw(const DrawList& list, const std::string& language, int width,
                            int height) {
    draw_plan(plan(list, language, width, height), PixelRect{0, 0, width, height});
}

void DrawListRenderer::clip_to(const PixelRect& region) {
    const SDL_Rect r = sdl_rect(region);
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawListRenderer::draw_plan(const FramePlan& plan, const PixelRect& region) {
    // Most scenes have no masks: their layers go until one comes.
    if (plan.masks.empty()) layers_.release();
    if (region.empty()) return;
    clip_to(region);
    // The background written as it stands, not blended over what was there.
    const SDL_Rect r = sdl_rect(region);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, plan.background.r, plan.background.g, plan.background.b, 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (plan.drawable) {
        const std::size_t count = plan.items.size();
        for (std::size_t i = 0; i < count;) {
            const PlannedItem& item = plan.items[i];
            if (item.mask < 0) {
                if (item.bounds.overlaps(region)) draw_quads(plan, item);
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < count && plan.items[end].run == item.run) ++end;
            draw_masked(plan, i, end, region);
            i = end;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListRenderer::draw_quads(const FramePlan& plan, const PlannedItem& item) {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (std::uint32_t q = item.first; q < item.first + item.count; ++q) {
        const PlannedQuad& quad = plan.quads[q];
        // A picture whose tile could not be made draws nothing, not a white block.
        if (!quad.texture && quad.picture) continue;
        SDL_RenderGeometry(renderer_, quad.texture, quad.v, 4, indices, 6);
    }
}

void DrawListRenderer::draw_masked(const FramePlan& plan, std::size_t first, std::size_t last,
                                   const PixelRect& region) {
    const PlannedItem& masks = plan.masks[static_cast<std::size_t>(plan.items[first].mask)];
    const PixelRect shown = masks.bounds.clipped(region);
    if (shown.empty()) return;
    // The layers are drawn a pixel beyond what is shown of them: the edge pixels of a clip in
    // a target texture are not always those of the same clip on the window, and a frame drawn
    // a rectangle at a time must have the pixels of the frame drawn whole.
    const PixelRect area =
        masks.bounds.clipped(PixelRect{region.x0 - 1, region.y0 - 1, region.x1 + 1, region.y1 + 1});
    bool any = false;
    for (std::size_t i = first; i < last && !any; ++i) any = plan.items[i].bounds.overlaps(area);
    if (!any) return;
    const SDL_Rect a = sdl_rect(area);
    if (layers_.ready(static_cast<int>(plan.screen.width), static_cast<int>(plan.screen.height))) {
        layers_.begin_masks(a);
        draw_quads(plan, masks);
        layers_.begin_items(a);
        for (std::size_t i = first; i < last; ++i)
            if (plan.items[i].bounds.overlaps(area)) draw_quads(plan, plan.items[i]);
        layers_.finish(a, sdl_rect(shown));
    } else {
        // A renderer without layers clips the run to its masks' bounds, not their shape.
        clip_to(shown);
        for (std::size_t i = first; i < last; ++i)
            if (plan.items[i].bounds.overlaps(area)) draw_quads(plan, plan.items[i]);
    }
    // Back on the frame's target, whose clip a texture target may not have kept.
    clip_to(region);
}

}  // namespace pk::sdl
