// Drawing a frame's damage into the kept frame and showing it.
#include "app/sdl/frame_cache.h"

#include <utility>

namespace pk::sdl {

namespace {
// How many swaps after a change of size are made with frames drawn whole.
constexpr int kSwapsAfterResize = 3;
}  // namespace

// Settles where frames are kept. A partial presenter forces the back buffer, and without one the
// back buffer gives way to a texture, so Keep::BackBuffer implies that `partial_` is set, which
// present() relies on.
FrameCache::FrameCache(SDL_Renderer* renderer, DrawListRenderer& drawing, Keep keep,
                       std::unique_ptr<PartialPresent> partial)
    : renderer_(renderer), drawing_(drawing), keep_(keep), partial_(std::move(partial)) {
    if (partial_)
        keep_ = Keep::BackBuffer;
    else if (keep_ == Keep::BackBuffer)
        keep_ = Keep::Texture;
    if (keep_ == Keep::Texture && !SDL_RenderTargetSupported(renderer_)) keep_ = Keep::Nothing;
}

// The renderer must still exist here, because destroying it also frees its textures.
FrameCache::~FrameCache() {
    if (kept_) SDL_DestroyTexture(kept_);
}

bool FrameCache::texture_ready(int width, int height) {
    if (kept_ && width == width_ && height == height_) return true;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
    width_ = width;
    height_ = height;
    if (!kept_) return false;
    // Copied to the screen pixel for pixel, replacing what was there.
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    // A new texture's contents are undefined, so the next update has to cover all of it.
    damage_.invalidate();
    return true;
}

bool FrameCache::draw(const DrawList& list, const std::string& language, int width, int height,
                      bool only_whole) {
    const FramePlan& plan = drawing_.plan(list, language, width, height);
    // Returns before the damage is updated, so a later frame is still compared with the last one
    // that was taken in, not with this incomplete one.
    waiting_ = only_whole && !plan.complete;
    if (waiting_) return false;
    looks_.clear();
    for (const PlannedItem& item : plan.items) looks_.push_back({item.look, item.bounds});
    if (keep_ == Keep::Texture && !texture_ready(width, height)) {
        // No texture to keep the frame in after all (out of memory): kept nowhere from now on.
        keep_ = Keep::Nothing;
        damage_.invalidate();
    }
    if (keep_ == Keep::BackBuffer && (width != screen_width_ || height != screen_height_)) {
        // A width of 0 means nothing was drawn yet, so the first frame is no resize. Going from
        // 800 to 1024 pixels wide sets three swaps.
        swaps_left_ = screen_width_ == 0 ? 0 : kSwapsAfterResize;
        damage_.invalidate();
    }
    if (swaps_left_ > 0) damage_.invalidate();
    drawn_ = damage_.update(plan.look, width, height, looks_);
    screen_width_ = width;
    screen_height_ = height;
    if (drawn_.empty()) return false;
    // With no kept frame, a change anywhere means drawing everything; an unchanged frame has
    // already returned above.
    if (keep_ == Keep::Nothing) drawn_.assign(1, PixelRect{0, 0, width, height});
    if (keep_ == Keep::Texture) SDL_SetRenderTarget(renderer_, kept_);
    drawing_.draw_plan(plan, drawn_);
    if (keep_ == Keep::Texture) SDL_SetRenderTarget(renderer_, nullptr);
    // A frame drawn into the texture still has to be copied to the window, which to_window() does
    // once.
    in_window_ = keep_ != Keep::Texture;
    return true;
}

void FrameCache::to_window() {
    if (in_window_) return;
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    in_window_ = true;
}

void FrameCache::present() {
    if (keep_ == Keep::BackBuffer) {
        // A successful partial show makes no swap, so the back buffer keeps its frame and the next
        // draw can be limited to its damage. While swaps are left after a resize, it is not tried.
        if (swaps_left_ == 0 && partial_->show(drawn_, screen_height_)) return;
        // The back buffer holds the whole frame; a swap leaves it undefined, so the next
        // frame is drawn whole.
        if (swaps_left_ > 0) --swaps_left_;
        damage_.invalidate();
        SDL_RenderPresent(renderer_);
        return;
    }
    to_window();
    SDL_RenderPresent(renderer_);
}

// Clearing the pointer and size makes texture_ready() create a new texture at the next draw, and
// the invalidation has that draw cover the whole screen.
void FrameCache::drop_textures() {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    width_ = height_ = 0;
    drawing_.drop_textures();
    damage_.invalidate();
}

}  // namespace pk::sdl
