// Masked drawing with two target textures and two custom blend modes.
//
// Items drawn with the ordinary blend into a transparent layer leave premultiplied colour
// and the right coverage in it (SDL's blend keeps dstA = srcA + dstA * (1 - srcA)), so the
// layer is multiplied by the mask's alpha (colour and alpha alike) and then laid over the
// frame as premultiplied colour.
#include "app/sdl/mask_layers.h"

namespace pk::sdl {

namespace {

// dst = dst * mask alpha, in colour and alpha.
SDL_BlendMode multiply_by_alpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// dst = src + dst * (1 - src alpha): "over" for premultiplied colour.
SDL_BlendMode premultiplied_over() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Texture* make_layer(SDL_Renderer* renderer, int width, int height, SDL_BlendMode blend) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
    if (!t) return nullptr;
    // Copied pixel for pixel: no filtering.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    if (SDL_SetTextureBlendMode(t, blend) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

}  // namespace

bool MaskLayers::ready(int width, int height) {
    if (unsupported_) return false;
    if (items_ && masks_ && width == width_ && height == height_) return true;
    release();
    if (SDL_RenderTargetSupported(renderer_)) {
        items_ = make_layer(renderer_, width, height, premultiplied_over());
        masks_ = make_layer(renderer_, width, height, multiply_by_alpha());
    }
    if (!items_ || !masks_) {
        release();
        unsupported_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void MaskLayers::clear(const SDL_Rect& area) {
    SDL_RenderSetClipRect(renderer_, &area);
    // Written as it stands, not blended: the layer starts transparent.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void MaskLayers::begin_masks() {
    frame_ = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, masks_);
}

void MaskLayers::begin_items() {
    SDL_SetRenderTarget(renderer_, items_);
}

void MaskLayers::finish(const std::vector<SDL_Rect>& shown) {
    // Whole pixel rectangles copy exactly their pixels: no clip is needed, and each pixel of
    // rectangles that do not overlap is multiplied once.
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const SDL_Rect& r : shown) SDL_RenderCopy(renderer_, masks_, &r, &r);
    // Back on the frame; SDL restores the window's clip state with it.
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const SDL_Rect& r : shown) SDL_RenderCopy(renderer_, items_, &r, &r);
}

void MaskLayers::release() {
    if (items_) SDL_DestroyTexture(items_);
    if (masks_) SDL_DestroyTexture(masks_);
    items_ = masks_ = nullptr;
    width_ = height_ = 0;
}

}  // namespace pk::sdl
