// Text with SDL2_ttf and HarfBuzz: one font per face (resized as needed), glyphs rendered
// in white so one texture serves every colour (the draw tints it), and textures kept per
// (text, face, pixel size, alignment, wrap width) so a text is rendered again only when it
// or its size step changes.
#pragma once

#include <map>
#include <string>
#include <unordered_set>

#include "app/sdl/font_finder.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/texture_lru.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
// SDL_ttf's own name for its font type, declared here as its header does.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace pk::sdl {

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
};

class TextRenderer {
public:
    explicit TextRenderer(LogFn log, std::size_t byte_cap = 16u << 20);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when SDL2_ttf was built without HarfBuzz (then nothing is shaped right to left).
    bool shaping() const { return shaping_; }

    // White text at `pixel_size`, lines aligned by `align` (-1 left, 0 centre, 1 right) and
    // wrapped at `wrap_width` pixels (0: only at line breaks). The caller frees the surface;
    // null when nothing can be drawn.
    SDL_Surface* render(const std::string& text, const FaceChoice& face, int pixel_size, int align,
                        int wrap_width);
    // The same, as a texture of `renderer`, cached.
    TextImage image(SDL_Renderer* renderer, const std::string& text, const FaceChoice& face,
                    int pixel_size, int align, int wrap_width);
    // The font that draws `face`; null (logged once) when no font file is found.
    TTF_Font* font(const FaceChoice& face);
    void clear_textures();
    // A frame is done: textures no frame has used for a while are freed.
    void end_frame() { textures_.end_frame(); }
    // Frees every texture not used since the last end_frame() (a scene went, taking its texts).
    void drop_unused() { textures_.drop_unused_since(textures_.frame()); }

    std::size_t renders() const { return renders_; }

private:
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    LogFn log_;
    bool ttf_started_ = false, shaping_ = false;
    std::map<std::string, OpenFont> fonts_;  // by family and language; null: not found
    TextureLru textures_;
    std::unordered_set<std::string>
        blank_;  // keys that render nothing, so they are not tried every frame
    std::string key_;
    std::size_t renders_ = 0;
};

}  // namespace pk::sdl
