// A picture rasterised by the window's loader, to read where it draws: for tests that hold
// one picture clear of another or inside it, as a child would see them.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/engine_host.h"
#include "engine/resources.h"

namespace pk::testing {

// A picture rasterised to read its alpha at points of its own frame.
class PictureAlpha {
public:
    PictureAlpha(EngineHost& e, const std::string& picture) {
        const auto file = e.resources().resource(picture, ".svg");
        const auto size = e.resources().picture_size(picture);
        if (!file || !size) return;
        size_ = *size;
        SDL_RWops* rw = SDL_RWFromFile(file->string().c_str(), "rb");
        if (!rw) return;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 400, static_cast<int>(400 * size_.y / size_.x));
        SDL_RWclose(rw);
        if (s) surface_.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(s);
    }
    bool ok() const { return static_cast<bool>(surface_); }
    // At (x, y) of the picture's frame, its centre at (0, 0) and y up.
    int at(float x, float y) const {
        const int px = static_cast<int>((x / size_.x + 0.5f) * surface_->w);
        const int py = static_cast<int>((0.5f - y / size_.y) * surface_->h);
        if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h) return 0;
        return at_pixel(px, py);
    }
    // The frame's y of the picture's topmost drawn row.
    float top() const {
        for (int py = 0; py < surface_->h; ++py) {
            for (int px = 0; px < surface_->w; ++px)
                if (at_pixel(px, py) >= 128) return row_top(py);
        }
        return -size_.y / 2;
    }
    // The frame's y of the top or the bottom of what is drawn in the column at frame x, or
    // nothing where the column draws nothing.
    std::optional<float> top_at(float x) const { return edge_at(x, false); }
    std::optional<float> bottom_at(float x) const { return edge_at(x, true); }

private:
    float row_top(int py) const { return (0.5f - static_cast<float>(py) / surface_->h) * size_.y; }
    std::optional<float> edge_at(float x, bool from_the_bottom) const {
        const int px = static_cast<int>((x / size_.x + 0.5f) * surface_->w);
        if (px < 0 || px >= surface_->w) return std::nullopt;
        for (int i = 0; i < surface_->h; ++i) {
            const int py = from_the_bottom ? surface_->h - 1 - i : i;
            if (at_pixel(px, py) >= 128) return row_top(from_the_bottom ? py + 1 : py);
        }
        return std::nullopt;
    }
    int at_pixel(int px, int py) const {
        return static_cast<const Uint8*>(surface_->pixels)[py * surface_->pitch + px * 4 + 3];
    }
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
    Vec2 size_{};
};

}  // namespace pk::testing
