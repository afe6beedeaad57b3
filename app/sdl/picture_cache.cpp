// Rasterising SVG pictures with SDL2_image at their on-screen size step, whole or by tiles.
//
// Sections, in order: a picture's source · its raster and tiles (raster, tile, and the
// tiles rasterised at once for the art check) · textures found and made · tiles rasterised
// ahead for a scene to come · what is kept and freed.
#include "app/sdl/picture_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/sdl/size_steps.h"
#include "engine/picture_limits.h"
#include "engine/resources.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pk::sdl {

namespace {
// The largest raster of a tiled picture, along either side.
constexpr float kLargestRaster = 16384;

// Freed texture memory goes back to the system at once, not only when the heap's top frees:
// small textures live among everything else on the heap. Frees come seldom (a sweep every
// few dozen frames, a scene change), so asking each time costs little.
void give_back_memory(std::size_t before, std::size_t after) {
#if defined(__GLIBC__)
    if (before > after) malloc_trim(0);
#else
    (void)before;
    (void)after;
#endif
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Resources& resources, LogFn log, int workers)
    : renderer_(renderer),
      resources_(resources),
      log_(std::move(log)),
      jobs_(workers),
      budget_left_(std::numeric_limits<double>::infinity()),
      batch_(static_cast<std::size_t>(std::max(workers, 0)) + 1) {}

// Surfaces still waiting in wanted_ belong to the cache until they become textures or are taken
// out.
PictureCache::~PictureCache() {
    for (Wanted& w : wanted_)
        if (w.job.surface) SDL_FreeSurface(w.job.surface);
}

PictureCache::Source& PictureCache::source(const std::string& picture) {
    auto it = sources_.find(picture);
    if (it != sources_.end()) return it->second;
    Source s;
    const auto size = resources_.picture_size(picture);
    if (auto file = resources_.resource(picture, ".svg");
        file && !(size && size->x > 0 && size->y > 0)) {
        // Without a size SDL2_image cannot draw it either (and leaks on the way out).
        log_("picture " + picture + " has no width and height (" + file->string() +
             "); it is not drawn");
    } else if (file) {
        PictureFile read = read_picture(*file);
        if (read.problem) {
            // Refused before the rasteriser sees it: drawing it could take minutes.
            log_("picture " + picture + " " + read.problem->message + " (" + file->string() +
                 (read.problem->line ? ":" + std::to_string(read.problem->line) : "") +
                 "); it is not drawn");
        } else if (read.svg.empty()) {
            log_("picture " + picture + " cannot be read from " + file->string() +
                 "; it is not drawn");
        } else {
            s.svg = std::move(read.svg);
            s.usable = true;
        }
    } else {
        log_("picture " + picture + " is missing (no " + picture + ".svg); it is not drawn");
    }
    return sources_.emplace(picture, std::move(s)).first->second;
}

int PictureCache::tile_side() const {
    return std::min(largest_whole_, max_size_ - 2);
}

PictureCache::Raster PictureCache::raster(const std::string& picture, float width, float height) {
    Raster r;
    if (!source(picture).usable) return r;
    const auto size = resources_.picture_size(picture);
    if (!size) return r;
    // Large sizes in finer steps: a step there is many pixels, and large pictures seldom grow.
    // Drawn whole or in tiles, a picture has the same steps.
    const int fine_from = std::min(raster_tile_side(), max_size_ - 2);
    auto step = [fine_from](float pixels) {
        return pixels > static_cast<float>(fine_from)
                   ? size_step(std::min(pixels, kLargestRaster), 3)
                   : picture_step(pixels);
    };
    int w = step(width), h = step(height);
    if (w <= 0 || h <= 0) return r;
    // The picture's aspect within the step, as SDL2_image fits it.
    r.scale = std::min(static_cast<float>(w) / size->x, static_cast<float>(h) / size->y);
    r.width = static_cast<int>(std::ceil(size->x * r.scale));
    r.height = static_cast<int>(std::ceil(size->y * r.scale));
    const int side = tile_side();
    if (r.width > side || r.height > side) {
        r.columns = (r.width + side - 1) / side;
        r.rows = (r.height + side - 1) / side;
    } else {
        // Drawn whole, from the step's size as it always was.
        r.width = w;
        r.height = h;
    }
    return r;
}

PixelRect PictureCache::tile_pixels(const Raster& raster, int column, int row,
                                    bool with_seams) const {
    if (!raster.tiled()) return {0, 0, raster.width, raster.height};
    const int side = tile_side();
    PixelRect p{column * side, row * side, std::min(raster.width, (column + 1) * side),
                std::min(raster.height, (row + 1) * side)};
    if (with_seams) {
        if (column > 0) --p.x0;
        if (row > 0) --p.y0;
        if (column + 1 < raster.columns) ++p.x1;
        if (row + 1 < raster.rows) ++p.y1;
    }
    return p;
}

PictureCache::Tile PictureCache::tile(const Raster& raster, int column, int row) const {
    Tile t;
    if (!raster.tiled()) return t;
    const PixelRect own = tile_pixels(raster, column, row, false),
                    made = tile_pixels(raster, column, row, true);
    const auto w = static_cast<float>(raster.width), h = static_cast<float>(raster.height);
    t.x0 = static_cast<float>(own.x0) / w;
    t.x1 = static_cast<float>(own.x1) / w;
    t.y0 = static_cast<float>(own.y0) / h;
    t.y1 = static_cast<float>(own.y1) / h;
    const auto mw = static_cast<float>(made.x1 - made.x0),
               mh = static_cast<float>(made.y1 - made.y0);
    t.u0 = static_cast<float>(own.x0 - made.x0) / mw;
    t.u1 = static_cast<float>(own.x1 - made.x0) / mw;
    t.v0 = static_cast<float>(own.y0 - made.y0) / mh;
    t.v1 = static_cast<float>(own.y1 - made.y0) / mh;
    return t;
}

SDL_Surface* PictureCache::rasterise_in_tiles(const std::string& picture, const Raster& raster) {
    Source& s = source(picture);
    if (!s.usable || raster.width <= 0) return nullptr;
    std::vector<RasterJob> jobs;
    for (int row = 0; row < raster.rows; ++row) {
        for (int column = 0; column < raster.columns; ++column) {
            RasterJob job;
            job.svg = &s.svg;
            job.width = raster.width;
            job.height = raster.height;
            job.scale = raster.scale;
            job.whole = !raster.tiled();
            job.part = tile_pixels(raster, column, row, true);
            jobs.push_back(job);
        }
    }
    jobs_.run(jobs);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32, SDL_PIXELFORMAT_RGBA32);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        RasterJob& job = jobs[i];
        const int column = static_cast<int>(i) % raster.columns;
        const int row = static_cast<int>(i) / raster.columns;
        if (out && job.surface) {
            // Each tile's own pixels, without the seam pixels it borrows from its neighbours.
            const PixelRect own = tile_pixels(raster, column, row, false);
            SDL_Rect from{own.x0 - job.part.x0, own.y0 - job.part.y0, own.x1 - own.x0,
                          own.y1 - own.y0};
            SDL_Rect to{own.x0, own.y0, from.w, from.h};
            SDL_SetSurfaceBlendMode(job.surface, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(job.surface, &from, out, &to);
        } else if (out) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
        if (job.surface) SDL_FreeSurface(job.surface);
    }
    return out;
}

void PictureCache::make_key(const std::string& picture, const Raster& raster, int column, int row) {
    key_.assign(picture).append(1, '@').append(std::to_string(raster.width)).append(1, 'x');
    key_.append(std::to_string(raster.height));
    if (raster.tiled()) {
        key_.append(1, '#')
            .append(std::to_string(column))
            .append(1, ',')
            .append(std::to_string(row));
    }
}

SDL_Texture* PictureCache::find(const std::string& picture, const Raster& raster, int column,
                                int row) {
    if (raster.width <= 0) return nullptr;
    make_key(picture, raster, column, row);
    if (SDL_Texture* t = textures_.find(key_)) return t;
    Source& s = source(picture);
    if (!s.usable) return nullptr;
    for (const Wanted& w : wanted_)
        if (w.key == key_) return nullptr;
    Wanted w;
    w.key = key_;
    w.picture = picture;
    w.job.svg = &s.svg;  // sources are never erased: the text stays where it is
    w.job.width = raster.width;
    w.job.height = raster.height;
    w.job.scale = raster.scale;
    w.job.whole = !raster.tiled();
    w.job.part = tile_pixels(raster, column, row, true);
    wanted_.push_back(std::move(w));
    return nullptr;
}

std::size_t PictureCache::to_rasterise() const {
    return static_cast<std::size_t>(
        std::count_if(wanted_.begin(), wanted_.end(),
                      [](const Wanted& w) { return !w.job.surface && w.job.error.empty(); }));
}

void PictureCache::make_wanted() {
    if (wanted_.empty()) return;
    std::vector<Wanted*> todo;
    for (Wanted& w : wanted_)
        if (!w.job.surface && w.job.error.empty()) todo.push_back(&w);
    // Without a budget all at once, so that no thread waits for a batch's slowest job.
    const std::size_t batch = std::isinf(budget_left_) ? todo.size() : batch_;
    // What is left of a budget, however little, rasterises a batch: a frame that may
    // rasterise gets on.
    for (std::size_t first = 0; first < todo.size() && budget_left_ > 0; first += batch) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const std::size_t last = std::min(todo.size(), first + batch);
        running_.clear();
        for (std::size_t i = first; i < last; ++i) running_.push_back(todo[i]->job);
        jobs_.run(running_);
        rasterisations_ += running_.size();
        for (std::size_t i = first; i < last; ++i) {
            RasterJob& job = todo[i]->job;
            job = running_[i - first];
            if (job.surface)
                rasterised_pixels_ += static_cast<std::uint64_t>(job.surface->w) * job.surface->h;
        }
        budget_left_ -= static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    }
    if (!renderer_) return;  // rasterised ahead of the window: made into textures later
    std::erase_if(wanted_, [this](Wanted& w) {
        RasterJob& job = w.job;
        if (!job.surface && job.error.empty()) return false;  // left for a later budget
        if (!job.surface) {
            // Once for the picture, whichever of its tiles failed first.
            if (std::exchange(sources_[w.picture].usable, false)) {
                log_("picture " + w.picture + " cannot be drawn (" + job.error +
                     "); it is not drawn");
            }
            return true;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, job.surface);
        const int tw = job.surface->w, th = job.surface->h;
        SDL_FreeSurface(job.surface);
        job.surface = nullptr;
        if (!texture) {
            // Out of texture memory, most likely: try again on a later frame, with less cached.
            textures_.clear();
            return true;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures_.add(w.key, texture, tw, th);
        return true;
    });
}

std::vector<PictureCache::Rasterised> PictureCache::take_rasterised() {
    std::vector<Rasterised> out;
    std::erase_if(wanted_, [&out](Wanted& w) {
        if (!w.job.surface) return false;
        out.push_back(
            {std::move(w.key), std::move(w.picture), std::exchange(w.job.surface, nullptr)});
        return true;
    });
    return out;
}

void PictureCache::add_rasterised(std::vector<Rasterised>&& tiles) {
    for (Rasterised& t : tiles) {
        bool have = textures_.find(t.key) != nullptr;
        for (std::size_t i = 0; i < wanted_.size() && !have; ++i) have = wanted_[i].key == t.key;
        // This cache owns each surface passed in, so one that is already cached, already queued or
        // of an unusable picture is freed here.
        if (have || !source(t.picture).usable) {
            SDL_FreeSurface(t.surface);
            continue;
        }
        Wanted w;
        w.key = std::move(t.key);
        w.picture = std::move(t.picture);
        w.job.surface = t.surface;
        wanted_.push_back(std::move(w));
    }
    tiles.clear();
}

void PictureCache::make_ahead(std::vector<Rasterised>& tiles, std::size_t count,
                              std::vector<std::string>& made) {
    if (!renderer_) return;
    for (; count > 0 && !tiles.empty(); --count) {
        Rasterised t = std::move(tiles.back());
        tiles.pop_back();
        SDL_Texture* texture =
            textures_.find(t.key) ? nullptr : SDL_CreateTextureFromSurface(renderer_, t.surface);
        const int tw = t.surface->w, th = t.surface->h;
        SDL_FreeSurface(t.surface);
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures_.add(t.key, texture, tw, th);
        made.push_back(std::move(t.key));
    }
}

void PictureCache::keep(const std::vector<std::string>& keys) {
    // The lookup is made for its side effect of marking the texture as used; the result is not
    // needed.
    for (const std::string& key : keys) textures_.find(key);
}

void PictureCache::release(const std::vector<std::string>& keys) {
    const std::size_t before = textures_.bytes();
    for (const std::string& key : keys) textures_.drop_if_unused(key);
    give_back_memory(before, textures_.bytes());
}

std::vector<std::string> PictureCache::pictures_held() const {
    std::vector<std::string> out;
    textures_.each_key(
        [&out](const std::string& key) { out.push_back(key.substr(0, key.rfind('@'))); });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

SDL_Texture* PictureCache::texture(const std::string& picture, float width, float height) {
    const Raster r = raster(picture, width, height);
    if (r.width <= 0 || r.tiled()) return nullptr;
    if (SDL_Texture* t = find(picture, r, 0, 0)) return t;
    // Makes everything queued so far, not just this picture.
    make_wanted();
    make_key(picture, r, 0, 0);
    return textures_.find(key_);
}

void PictureCache::end_frame() {
    const std::size_t before = textures_.bytes();
    textures_.end_frame();
    give_back_memory(before, textures_.bytes());
}

void PictureCache::drop_unused() {
    const std::size_t before = textures_.bytes();
    textures_.drop_unused_since(textures_.frame());
    give_back_memory(before, textures_.bytes());
}

// The sources stay, so pictures wanted afterwards are rasterised without reading the disk, and
// unusable ones remain so. Queued tiles go too, as their keys hold the old raster sizes.
void PictureCache::clear() {
    const std::size_t before = textures_.bytes();
    textures_.clear();
    for (Wanted& w : wanted_)
        if (w.job.surface) SDL_FreeSurface(w.job.surface);
    wanted_.clear();
    give_back_memory(before, 0);
}

}  // namespace pk::sdl
