// Rasterising SVG pictures with SDL2_image at their on-screen size step.
#include "app/sdl/picture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/sdl/size_steps.h"
#include "engine/resources.h"

namespace pk::sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, Resources& resources, LogFn log, std::size_t byte_cap)
    : renderer_(renderer), resources_(resources), log_(std::move(log)), textures_(byte_cap) {}

PictureCache::Source& PictureCache::source(const std::string& picture) {
    auto it = sources_.find(picture);
    if (it != sources_.end()) return it->second;
    Source s;
    const auto size = resources_.picture_size(picture);
    if (auto file = resources_.resource(picture, ".svg"); file && !(size && size->x > 0 && size->y > 0)) {
        // Without a size SDL2_image cannot draw it either (and leaks on the way out).
        log_("picture " + picture + " has no width and height (" + file->string() + "); it is not drawn");
    } else if (file) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        s.svg = text.str();
        s.usable = in.good() || in.eof();
        if (!s.usable || s.svg.empty()) {
            s.usable = false;
            log_("picture " + picture + " cannot be read from " + file->string() + "; it is not drawn");
        }
    } else {
        log_("picture " + picture + " is missing (no " + picture + ".svg); it is not drawn");
    }
    return sources_.emplace(picture, std::move(s)).first->second;
}

SDL_Texture* PictureCache::texture(const std::string& picture, float width, float height) {
    const int w = std::min(picture_step(width), max_size_);
    const int h = std::min(picture_step(height), max_size_);
    if (w <= 0 || h <= 0) return nullptr;
    key_.assign(picture).append(1, '@').append(std::to_string(w)).append(1, 'x').append(std::to_string(h));
    if (SDL_Texture* t = textures_.find(key_)) return t;

    Source& s = source(picture);
    if (!s.usable) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), static_cast<int>(s.svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    ++rasterisations_;
    if (!surface) {
        s.usable = false;
        log_("picture " + picture + " cannot be drawn (" + SDL_GetError() + "); it is not drawn");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int tw = surface->w, th = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        // Out of texture memory, most likely: try again on a later frame, with less cached.
        textures_.clear();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return textures_.add(key_, texture, tw, th);
}

}  // namespace pk::sdl
