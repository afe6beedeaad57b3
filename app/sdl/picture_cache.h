// SVG pictures as textures, rasterised at the size they are drawn on screen (rounded up to
// a size step) and kept by (picture, step) across scenes. A picture that cannot be found
// or read is logged once and then draws as nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "app/sdl/texture_lru.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pk {
class Resources;
}

namespace pk::sdl {

using LogFn = std::function<void(const std::string&)>;

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, Resources& resources, LogFn log, std::size_t byte_cap = 64u << 20);

    // `picture` (a resource path) for drawing at `width` x `height` pixels; null when it
    // cannot be drawn. The texture may be larger (the step) and keeps the SVG's aspect.
    SDL_Texture* texture(const std::string& picture, float width, float height);
    // Frees every texture (after a resize the steps change; after a lost device they are gone).
    void clear() { textures_.clear(); }
    void set_max_texture_size(int pixels) { max_size_ = pixels; }

    std::size_t bytes() const { return textures_.bytes(); }
    std::size_t rasterisations() const { return rasterisations_; }

private:
    struct Source {
        std::string svg;  // the file's text, kept so a new step does not read the disk
        bool usable = false;
    };
    Source& source(const std::string& picture);

    SDL_Renderer* renderer_;
    Resources& resources_;
    LogFn log_;
    TextureLru textures_;
    std::unordered_map<std::string, Source> sources_;
    std::string key_;
    int max_size_ = 4096;
    std::size_t rasterisations_ = 0;
};

}  // namespace pk::sdl
