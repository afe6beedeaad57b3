// The art check. Pictures are rasterised with the window's own loader and tiling, so what
// it finds is what a screen would show.
//
// Sections: reading a picture · rasters · the three looks · the check.
#include "app/picture_check.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "app/sdl/picture_cache.h"
#include "app/sdl/raster_jobs.h"
#include "engine/picture_limits.h"
#include "engine/resources.h"

namespace pk::app {

namespace fs = std::filesystem;

namespace {

// The longer side of the raster the edges are looked for in.
constexpr int kLookPixels = 400;
// A pixel counts as drawn from this alpha on: the soft rim of a shape just inside its box
// stays below it.
constexpr int kDrawnAlpha = 160;
// Drawn pixels along one side of the box that make it a cut, not a rim touching it.
constexpr int kCutPixels = 3;
// Pixels per layout unit of the screens the tiles are checked on: 1920 x 820 (the view 800
// units high) and a phone's 2400 x 1080.
constexpr float kTileScales[] = {820.0f / 800, 1080.0f / 800};
// A channel of a tiled raster this far from the whole one (premultiplied, of 255) puts an
// edge somewhere else; a step at a seam runs on along the edge for dozens of pixels, where
// the joins of a tile differ from the whole picture's in a few.
constexpr int kSeamDifference = 64;
constexpr long kSeamPixels = 40;

// ---------------------------------------------------------------- reading a picture

struct Picture {
    std::string path;  // "shapes/shape_star"
    fs::path file;
    std::string svg;
    Vec2 size;
    bool reaches[4] = {};  // left, right, top, bottom
};

const char* const kSides[4] = {"left", "right", "top", "bottom"};

// Every picture under the roots' resources, the first root that has a path winning.
std::map<std::string, fs::path> picture_files(const std::vector<fs::path>& roots) {
    std::map<std::string, fs::path> out;
    for (const auto& root : roots) {
        std::error_code ec;
        const fs::path base = root / "resources";
        for (auto it = fs::recursive_directory_iterator(base, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
            out.emplace(it->path().lexically_relative(base).replace_extension().generic_string(),
                        it->path());
        }
    }
    return out;
}

// The sides named by the root's data-reaches-edge.
void read_reaches(const std::string& svg, bool (&reaches)[4]) {
    const auto open = svg.find("<svg");
    const auto close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return;
    static const std::regex mark(R"(\sdata-reaches-edge\s*=\s*["']([^"']*)["'])");
    std::smatch m;
    const std::string root = svg.substr(open, close - open);
    if (!std::regex_search(root, m, mark)) return;
    std::stringstream words(m[1].str());
    for (std::string word; words >> word;) {
        for (int side = 0; side < 4; ++side)
            reaches[side] = reaches[side] || word == "all" || word == kSides[side];
    }
}

// ---------------------------------------------------------------- rasters

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Raster = std::unique_ptr<SDL_Surface, SurfaceFree>;

// In RGBA bytes, so pixels read alike whatever the loader made.
Raster as_rgba(SDL_Surface* s) {
    if (!s) return nullptr;
    Raster out(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(s);
    return out;
}

Raster rasterise(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return as_rgba(s);
}

const Uint8* pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}

// ---------------------------------------------------------------- the three looks

// The sides along which the drawn content reaches the box's last row or column.
std::string cut_sides(const Picture& p, const SDL_Surface& r) {
    std::string out;
    for (int side = 0; side < 4; ++side) {
        if (p.reaches[side]) continue;
        const bool vertical = side < 2;
        const int length = vertical ? r.h : r.w;
        int drawn = 0;
        for (int i = 0; i < length; ++i) {
            const int x = vertical ? (side == 0 ? 0 : r.w - 1) : i;
            const int y = vertical ? i : (side == 2 ? 0 : r.h - 1);
            if (pixel(r, x, y)[3] >= kDrawnAlpha) ++drawn;
        }
        if (drawn >= kCutPixels) out += std::string(out.empty() ? "" : ", ") + kSides[side];
    }
    return out;
}

// Pixels of the tiled raster that differ from the whole one, and the first of them.
struct Seams {
    long count = 0;
    int x = 0, y = 0;
};

Seams seams(const SDL_Surface& tiled, const SDL_Surface& whole) {
    Seams s;
    const int w = std::min(tiled.w, whole.w), h = std::min(tiled.h, whole.h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Uint8* a = pixel(tiled, x, y);
            const Uint8* b = pixel(whole, x, y);
            int most = std::abs(a[3] - b[3]);
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(a[c] * a[3] - b[c] * b[3]) / 255);
            if (most < kSeamDifference) continue;
            if (s.count++ == 0) {
                s.x = x;
                s.y = y;
            }
        }
    }
    return s;
}

// ---------------------------------------------------------------- the check

class PictureChecker {
public:
    explicit PictureChecker(const std::vector<fs::path>& roots)
        : resources_(roots),
          cache_(
              nullptr, resources_, [](const std::string&) {}, 0) {}

    void check(const std::string& path, const fs::path& file) {
        Picture p;
        p.path = path;
        p.file = file;
        PictureFile read = read_picture(file);
        // Past the limits the game never draws it, and the rasteriser could take minutes.
        if (read.problem) {
            findings_.push_back(
                {file.string(), read.problem->line, "",
                 "the picture \"" + path + "\" " + read.problem->message + ", so it is not drawn"});
            return;
        }
        p.svg = std::move(read.svg);
        const auto size = resources_.picture_size(path);
        // A picture without a size is reported by the window when it is drawn.
        if (!size || size->x <= 0 || size->y <= 0) return;
        p.size = *size;
        read_reaches(p.svg, p.reaches);
        look_at_edges(p);
        look_at_dashes(p);
        look_at_tiles(p);
    }

    std::vector<CheckFinding> findings() { return std::move(findings_); }

private:
    void add(const Picture& p, const std::string& message) {
        findings_.push_back({p.file.string(), 1, "", "the picture " + p.path + " " + message});
    }

    void look_at_edges(const Picture& p) {
        const float scale = static_cast<float>(kLookPixels) / std::max(p.size.x, p.size.y);
        const int w = std::max(1, static_cast<int>(std::lround(p.size.x * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(p.size.y * scale)));
        const Raster r = rasterise(p.svg, w, h);
        if (!r) return;
        const std::string cut = cut_sides(p, *r);
        if (!cut.empty()) {
            add(p, "has drawn content on the " + cut +
                       " edge of its box, which slices it off there: keep it inside, or mark a "
                       "picture meant to reach the screen's edge with data-reaches-edge on its "
                       "root");
        }
    }

    // The loader's dashes read memory it never wrote: at some sizes, and differently each time
    // a picture is rasterised, they draw stray lines across it.
    void look_at_dashes(const Picture& p) {
        if (p.svg.find("stroke-dasharray") == std::string::npos) return;
        add(p,
            "draws dashes with stroke-dasharray, which the loader draws from memory it never "
            "wrote, with stray lines that come and go: draw the dashes as shapes of their own");
    }

    void look_at_tiles(const Picture& p) {
        for (float ppu : kTileScales) {
            const sdl::PictureCache::Raster raster =
                cache_.raster(p.path, p.size.x * ppu, p.size.y * ppu);
            if (!raster.tiled()) continue;
            const Raster tiled = as_rgba(cache_.rasterise_in_tiles(p.path, raster));
            // Whole, at exactly the tiles' scale; a picture that cannot be cut is never tiled.
            std::string why;
            const Raster whole = rasterise(
                sdl::svg_part(p.svg, raster.scale, {0, 0, raster.width, raster.height}, why),
                raster.width, raster.height);
            if (!tiled || !whole) continue;
            const Seams s = seams(*tiled, *whole);
            if (s.count < kSeamPixels) continue;
            add(p, "drawn in tiles at " + std::to_string(raster.width) + " x " +
                       std::to_string(raster.height) +
                       " pixels does not match itself drawn "
                       "whole: " +
                       std::to_string(s.count) + " pixels differ, the first at (" +
                       std::to_string(s.x) + ", " + std::to_string(s.y) +
                       "), and the tiles' seams show as steps (the loader draws a long, nearly "
                       "upright or level edge a little off, more the further it runs: draw it "
                       "straight up or level)");
            return;
        }
    }

    Resources resources_;
    sdl::PictureCache cache_;
    std::vector<CheckFinding> findings_;
};

}  // namespace

std::vector<CheckFinding> check_pictures(const std::vector<fs::path>& roots) {
    PictureChecker checker(roots);
    for (const auto& [path, file] : picture_files(roots)) checker.check(path, file);
    return checker.findings();
}

}  // namespace pk::app
