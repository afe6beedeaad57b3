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
    draw_plan(plan(list, language, width, height), {PixelRect{0, 0, width, height}});
}

void DrawListRenderer::clip_to(const PixelRect& region) {
    const SDL_Rect r = sdl_rect(region);
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawListRenderer::draw_plan(const FramePlan& plan, const std::vector<PixelRect>& regions) {
    // Most scenes have no masks: their layers go until one comes.
    if (plan.masks.empty()) layers_.release();
    regions_.clear();
    for (const PixelRect& r : regions)
        if (!r.empty()) regions_.push_back(r);
    if (regions_.empty()) return;
    // The background written as it stands, not blended over what was there.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, plan.background.r, plan.background.g, plan.background.b, 255);
    for (const PixelRect& region : regions_) {
        clip_to(region);
        const SDL_Rect r = sdl_rect(region);
        SDL_RenderFillRect(renderer_, &r);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (plan.drawable) {
        // Region by region between masked runs, so that each run's layers are drawn once.
        const std::size_t count = plan.items.size();
        for (std::size_t i = 0; i < count;) {
            std::size_t end = i + 1;
            if (plan.items[i].mask < 0) {
                while (end < count && plan.items[end].mask < 0) ++end;
                for (const PixelRect& region : regions_) {
                    clip_to(region);
                    for (std::size_t k = i; k < end; ++k)
                        if (plan.items[k].bounds.overlaps(region)) draw_quads(plan, plan.items[k]);
                }
            } else {
                while (end < count && plan.items[end].run == plan.items[i].run) ++end;
                draw_masked(plan, i, end);
            }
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

void DrawListRenderer::draw_masked(const FramePlan& plan, std::size_t first, std::size_t last) {
    const PlannedItem& masks = plan.masks[static_cast<std::size_t>(plan.items[first].mask)];
    parts_.clear();
    for (const PixelRect& region : regions_) {
        const PixelRect shown = masks.bounds.clipped(region);
        if (shown.empty()) continue;
        // The layers are drawn a pixel beyond what is shown of them: the edge pixels of a clip
        // in a target texture are not always those of the same clip on the window, and a frame
        // drawn a rectangle at a time must have the pixels of the frame drawn whole.
        const PixelRect area = masks.bounds.clipped(
            PixelRect{region.x0 - 1, region.y0 - 1, region.x1 + 1, region.y1 + 1});
        bool any = false;
        for (std::size_t i = first; i < last && !any; ++i)
            any = plan.items[i].bounds.overlaps(area);
        if (any) parts_.push_back({area, shown});
    }
    if (parts_.empty()) return;
    const auto draw_items = [&](const PixelRect& area) {
        for (std::size_t i = first; i < last; ++i)
            if (plan.items[i].bounds.overlaps(area)) draw_quads(plan, plan.items[i]);
    };
    if (layers_.ready(static_cast<int>(plan.screen.width), static_cast<int>(plan.screen.height))) {
        // Each part cleared and drawn before the next: the parts' one-pixel rims may overlap.
        layers_.begin_masks();
        for (const MaskedPart& part : parts_) {
            layers_.clear(sdl_rect(part.area));
            draw_quads(plan, masks);
        }
        layers_.begin_items();
        shown_.clear();
        for (const MaskedPart& part : parts_) {
            layers_.clear(sdl_rect(part.area));
            draw_items(part.area);
            shown_.push_back(sdl_rect(part.shown));
        }
        layers_.finish(shown_);
    } else {
        // A renderer without layers clips the run to its masks' bounds, not their shape.
        for (const MaskedPart& part : parts_) {
            clip_to(part.shown);
            draw_items(part.area);
        }
    }
}

}  // namespace pk::sdl
