// SVG pictures as textures, rasterised at the size they are drawn on screen (rounded up to
// a size step). A picture larger than a tile is cut into tiles and only the tiles on screen
// are made, so a background wider than the screen holds no more than the screen shows of it.
// The cache holds what the scene on screen draws and what the scene made ready to come next
// keeps, however much that is, and nothing else: what a scene no longer draws is freed when
// no frame has used it for a while, what the scene before drew when the next one is shown,
// and what was made ready for a scene that does not come once it is known not to come. A
// picture that cannot be found or read is logged once and then draws as nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/sdl/raster_jobs.h"
#include "app/sdl/texture_lru.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pk {
class Resources;
}

namespace pk::sdl {

using LogFn = std::function<void(const std::string&)>;

class PictureCache {
public:
    // How a picture drawn at some size is rasterised.
    struct Raster {
        int width = 0,
            height = 0;  // the whole raster in pixels, its aspect the picture's; 0: not drawn
        int columns = 1, rows = 1;  // its tiles, left to right and top to bottom
        float scale = 0;            // raster pixels per unit of the picture's own size
        bool tiled() const { return columns * rows > 1; }
    };
    // One tile: its part of the picture (fractions of the picture's width and height from the
    // top-left corner) and the texture coordinates of that part. A tile keeps a pixel of its
    // neighbours at each inner edge, so that filtering across the seam reads the right pixels.
    struct Tile {
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    PictureCache(SDL_Renderer* renderer, Resources& resources, LogFn log,
                 int workers = raster_workers());
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The raster of `picture` for drawing at `width` x `height` pixels.
    Raster raster(const std::string& picture, float width, float height);
    Tile tile(const Raster& raster, int column, int row) const;
    // The texture of one tile of `picture` when it is made; otherwise null, and it is wanted
    // for the next make_wanted(). Null for good when the picture cannot be drawn.
    SDL_Texture* find(const std::string& picture, const Raster& raster, int column, int row);
    // Rasterises the wanted tiles, on worker threads, and makes their textures; without a
    // renderer yet only rasterises them, and their textures are made once there is one.
    // Within the raster budget: what is left once it is spent stays wanted.
    void make_wanted();
    // How long make_wanted() may rasterise from now until the budget is set again, in
    // seconds: a batch (a job per thread) at a time while some of it is left, none for a
    // budget of 0. Unlimited unless set.
    void set_raster_budget(double seconds) { budget_left_ = seconds; }
    // Wanted tiles not rasterised yet.
    std::size_t to_rasterise() const;
    // The renderer textures are made for (none before the window is there).
    void set_renderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    // On the window's thread: rasterising waits for the workers, watching for the window's
    // close (RasterJobs::watch_quit).
    void watch_quit() { jobs_.watch_quit(); }
    bool has_wanted() const { return !wanted_.empty(); }

    // A tile rasterised and not yet made into a texture.
    struct Rasterised {
        std::string key, picture;
        SDL_Surface* surface = nullptr;  // owned by whoever holds it
    };
    // Takes out the tiles this cache has rasterised and not made into textures (a cache
    // without a renderer, planning a scene ahead); those still to rasterise stay wanted.
    std::vector<Rasterised> take_rasterised();
    // Tiles rasterised by another cache for the same screen: made into textures with the
    // next tiles wanted, those a frame wants used, the rest freed with the frame's unused.
    void add_rasterised(std::vector<Rasterised>&& tiles);
    // Makes textures of up to `count` of `tiles` now (taken from their end) for a scene to
    // come, adding their keys to `made`.
    void make_ahead(std::vector<Rasterised>& tiles, std::size_t count,
                    std::vector<std::string>& made);
    // The textures under `keys` count as used by this frame: a scene to come holds them.
    void keep(const std::vector<std::string>& keys);
    // The scene to come that kept the textures under `keys` will not come: those of them the
    // current frame does not use are freed.
    void release(const std::vector<std::string>& keys);

    // Every tile of `picture` at `raster`, rasterised now as frames make them and put together
    // into one surface of the raster's size, which the caller owns (the art check holds it
    // against the picture rasterised whole); null when the picture cannot be drawn.
    SDL_Surface* rasterise_in_tiles(const std::string& picture, const Raster& raster);

    // `picture` whole for drawing at `width` x `height` pixels, made now when missing (pictures
    // no larger than a tile); null when it cannot be drawn. The texture may be larger (the
    // step) and keeps the SVG's aspect.
    SDL_Texture* texture(const std::string& picture, float width, float height);

    // A frame is done: textures that no frame has used for a while are freed.
    void end_frame();
    // Frees every texture not used since the last end_frame() (a scene went, taking its pictures).
    void drop_unused();
    // Frees every texture (after a resize the steps change; after a lost device they are gone).
    void clear();
    void set_max_texture_size(int pixels) { max_size_ = pixels; }
    // Pictures up to `pixels` along either side are drawn whole, not in tiles (a check that
    // holds frames against frames of whole pictures).
    void set_largest_whole(int pixels) { largest_whole_ = pixels; }

    std::size_t bytes() const { return textures_.bytes(); }
    std::size_t textures() const { return textures_.size(); }
    std::size_t rasterisations() const { return rasterisations_; }
    // The pictures that have a texture (of any size or tile) held, each once.
    std::vector<std::string> pictures_held() const;
    // The pixels of every rasterisation so far, counted as they came out.
    std::uint64_t rasterised_pixels() const { return rasterised_pixels_; }

private:
    struct Source {
        std::string svg;  // the file's text, kept so a new step does not read the disk
        bool usable = false;
    };
    struct Wanted {
        std::string key, picture;
        RasterJob job;
    };
    Source& source(const std::string& picture);
    void make_key(const std::string& picture, const Raster& raster, int column, int row);
    PixelRect tile_pixels(const Raster& raster, int column, int row, bool with_seams) const;
    int tile_side() const;

    SDL_Renderer* renderer_;
    Resources& resources_;
    LogFn log_;
    TextureLru textures_;
    RasterJobs jobs_;
    std::unordered_map<std::string, Source> sources_;
    std::vector<Wanted> wanted_;
    std::vector<RasterJob> running_;
    double budget_left_;
    std::size_t batch_;  // jobs rasterised at once: one per thread
    std::string key_;
    int max_size_ = 4096;
    int largest_whole_ = raster_tile_side();
    std::size_t rasterisations_ = 0;
    std::uint64_t rasterised_pixels_ = 0;
};

}  // namespace pk::sdl
