// Fonts, shaping and text textures.
#include "app/sdl/text_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace pk::sdl {

namespace {
// Every font is opened at this size and resized by render() when a text asks for another, so one
// open font serves all sizes.
constexpr int kStartSize = 32;
}

TextRenderer::TextRenderer(LogFn log, std::size_t byte_cap)
    : log_(std::move(log)), textures_(byte_cap) {
    if (TTF_Init() != 0) {
        log_(std::string("text cannot be drawn: ") + TTF_GetError());
        return;
    }
    // Set before the probe below, because font() returns null while this is false.
    ttf_started_ = true;
    // Without HarfBuzz the script and direction calls fail: Hebrew would come out left to right.
    if (TTF_Font* latin = font(choose_face("A", "en", ""))) {
        shaping_ = TTF_SetFontScriptName(latin, "Latn") == 0;
        if (!shaping_) {
            log_(
                "SDL2_ttf has no HarfBuzz: text is not shaped, Hebrew is not laid out right to "
                "left");
        }
    }
}

TextRenderer::~TextRenderer() {
    // Textures go first, while their renderer must still exist; fonts must be closed before
    // TTF_Quit. SDL2_ttf counts its TTF_Init calls, so quitting here leaves another TextRenderer's
    // fonts usable.
    textures_.clear();
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttf_started_) TTF_Quit();
}

TTF_Font* TextRenderer::font(const FaceChoice& face) {
    if (!ttf_started_) return nullptr;
    const std::string key = face.family + '|' + face.language;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.font;
    OpenFont open;
    if (auto file = find_font(face.family, face.language)) {
        open.font = TTF_OpenFontIndex(file->path.c_str(), kStartSize, file->index);
        open.size = kStartSize;
        if (!open.font)
            log_("font " + file->path + " cannot be opened: " + TTF_GetError());
        else if (file->family != face.family)
            log_("font family \"" + face.family + "\" is not installed; using \"" + file->family +
                 "\"");
    } else {
        log_("no font found for \"" + face.family + "\" (" + face.language +
             "); its texts are not drawn");
    }
    // A failed search or open is stored too, as null, so later calls return at the lookup above
    // without searching or logging again.
    return fonts_.emplace(key, open).first->second.font;
}

SDL_Surface* TextRenderer::render(const std::string& text, const FaceChoice& face, int pixel_size,
                                  int align, int wrap_width) {
    TTF_Font* f = font(face);
    if (!f || pixel_size < 2 || text.empty()) return nullptr;
    // font() has just stored this entry under the same key, so the lookup inserts nothing. The
    // size is recorded only when the resize succeeds; after a failure the next call tries again.
    OpenFont& open = fonts_[face.family + '|' + face.language];
    if (open.size != pixel_size && TTF_SetFontSize(f, pixel_size) == 0) open.size = pixel_size;
    // Fonts are shared by family and language alone, so direction and script are set for each
    // render, or those of the previous text would linger.
    if (shaping_) {
        TTF_SetFontDirection(f, face.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(f, face.script);
    }
    TTF_SetFontWrappedAlign(f, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                           : TTF_WRAPPED_ALIGN_CENTER);
    ++renders_;
    const SDL_Color white{255, 255, 255, 255};
    // A negative width counts as 0; cast to Uint32 unclamped, it would become a huge one.
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                          static_cast<Uint32>(std::max(wrap_width, 0)));
}

TextImage TextRenderer::image(SDL_Renderer* renderer, const std::string& text,
                              const FaceChoice& face, int pixel_size, int align, int wrap_width) {
    // "Hi" in Sans, en, at 24 pixels, centred, wrapped at 300 gives Hi, Sans, en and 24/0/300,
    // joined by \x1f. The member string is reused, so cache hits seldom allocate.
    key_.assign(text).append(1, '\x1f').append(face.family).append(1, '\x1f').append(face.language);
    key_.append(1, '\x1f')
        .append(std::to_string(pixel_size))
        .append(1, '/')
        .append(std::to_string(align));
    key_.append(1, '/').append(std::to_string(wrap_width));
    TextImage out;
    if ((out.texture = textures_.find(key_))) {
        SDL_QueryTexture(out.texture, nullptr, nullptr, &out.width, &out.height);
        return out;
    }
    if (blank_.count(key_)) return out;
    SDL_Surface* surface = render(text, face, pixel_size, align, wrap_width);
    if (!surface) {
        // Bounds the set when texts keep changing; forgetting a key costs just one more failed
        // render.
        if (blank_.size() > 1000) blank_.clear();
        blank_.insert(key_);
        return out;
    }
    out.texture = SDL_CreateTextureFromSurface(renderer, surface);
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    // Not entered in blank_, so the next call tries again.
    if (!out.texture) return {};
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    // From here textures_ owns the texture; callers must not destroy it.
    textures_.add(key_, out.texture, out.width, out.height);
    return out;
}

void TextRenderer::clear_textures() {
    textures_.clear();
    blank_.clear();
}

}  // namespace pk::sdl
