// SVG pictures rasterised on worker threads, each job into a surface of its own: a whole
// picture at its size step, or one tile of a large one (the SVG cut to the tile's part by
// its viewBox, so the tile's pixels are those the whole picture would have there).
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/sdl/damage.h"

struct SDL_Surface;

namespace pk::sdl {

struct RasterJob {
    const std::string* svg = nullptr;  // the file's text; it outlives the job
    int width = 0, height = 0;         // the whole picture's raster
    float scale = 1;                   // raster pixels per unit of the SVG's width and height
    PixelRect part;                    // the pixels of the raster to make (all of it, or a tile)
    bool whole = true;                 // part is the whole raster: the SVG is drawn as it stands
    SDL_Surface* surface = nullptr;    // the result, owned by whoever takes the job back
    std::string error;                 // why there is none
};

// How many threads rasterise besides the caller: none where threads are not to be had.
int raster_workers();
// The side of a tile of a large picture, in raster pixels. Without threads a tile is a job
// the window's thread does between two frames, so tiles are smaller there: each job short.
int raster_tile_side();

class RasterJobs {
public:
    explicit RasterJobs(int workers) : workers_(workers) {}
    ~RasterJobs() = default;
    RasterJobs(const RasterJobs&) = delete;
    RasterJobs& operator=(const RasterJobs&) = delete;

    // Rasterises `jobs` on the workers and the calling thread alike; back when all are done.
    void run(std::vector<RasterJob>& jobs);
    // The window's thread rasterises nothing itself but waits for the workers, so that a
    // close of the window meanwhile ends the game at once (quit_watch.h).
    void watch_quit() { watch_quit_ = true; }

private:
    void work(std::vector<RasterJob>& jobs);
    int workers_;
    bool watch_quit_ = false;
    std::atomic<std::size_t> next_{0};
    std::atomic<int> finished_{0};  // helpers done with this run
};

// `svg` cut to the raster pixels `part` of a raster `scale` pixels per SVG unit: its root's
// size and viewBox rewritten. Empty when the root has no size or viewBox to cut by, and then
// `why` says which it lacks.
std::string svg_part(const std::string& svg, float scale, const PixelRect& part, std::string& why);

}  // namespace pk::sdl
