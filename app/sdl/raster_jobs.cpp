// Rasterising with SDL2_image's SVG loader on several threads: every job parses and draws its
// own copy of the picture, so the jobs share nothing but the text they read.
#include "app/sdl/raster_jobs.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "app/sdl/quit_watch.h"

namespace pk::sdl {

int raster_workers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    // Up to three helpers: a frame that rasterises a scene's pictures has a dozen large jobs
    // at most, and the display's own threads need their cores too.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 2u, 4u) - 1);
#endif
}

int raster_tile_side() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 256;
#else
    return 512;
#endif
}

void RasterJobs::run(std::vector<RasterJob>& jobs) {
    next_ = 0;
    finished_ = 0;
    std::vector<std::thread> helpers;
    // A caller that only watches leaves its share to one helper more.
    const bool watching = watch_quit_ && workers_ > 0;
    const int n = static_cast<int>(jobs.size());
    const int helpers_wanted = watching ? std::min(workers_ + 1, n) : std::min(workers_, n - 1);
    for (int i = 0; i < helpers_wanted; ++i) {
        try {
            helpers.emplace_back([this, &jobs] {
                work(jobs);
                ++finished_;
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others and this one do the rest
        }
    }
    if (watching && !helpers.empty()) {
        const int count = static_cast<int>(helpers.size());
        wait_watching_quit([this, count] { return finished_ == count; });
    } else {
        work(jobs);
    }
    for (std::thread& t : helpers) t.join();
}

void RasterJobs::work(std::vector<RasterJob>& jobs) {
    for (std::size_t i = next_++; i < jobs.size(); i = next_++) {
        RasterJob& job = jobs[i];
        std::string why;
        const std::string cut =
            job.whole ? std::string() : svg_part(*job.svg, job.scale, job.part, why);
        const std::string& text = job.whole ? *job.svg : cut;
        if (text.empty()) {
            job.error = why;
            continue;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        const int w = job.whole ? job.width : job.part.x1 - job.part.x0;
        const int h = job.whole ? job.height : job.part.y1 - job.part.y0;
        job.surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!job.surface) job.error = SDL_GetError();
    }
}

std::string svg_part(const std::string& svg, float scale, const PixelRect& part, std::string& why) {
    const auto open = svg.find("<svg");
    const auto close = open == std::string::npos ? std::string::npos : svg.find('>', open);
    if (close == std::string::npos) {
        why = "it has no <svg> root";
        return {};
    }
    std::string tag = svg.substr(open, close - open);
    static const std::regex width(R"(\swidth\s*=\s*["']\s*([0-9.eE+-]+)[^"']*["'])");
    static const std::regex height(R"(\sheight\s*=\s*["']\s*([0-9.eE+-]+)[^"']*["'])");
    static const std::regex view_box(R"(\sviewBox\s*=\s*["']([^"']*)["'])");
    std::smatch w, h, v;
    const bool has_w = std::regex_search(tag, w, width), has_h = std::regex_search(tag, h, height),
               has_v = std::regex_search(tag, v, view_box);
    if (!has_w || !has_h || !has_v) {
        std::string lacks;
        for (auto [has, name] : {std::pair{has_w, "width"}, {has_h, "height"}, {has_v, "viewBox"}})
            if (!has) lacks += (lacks.empty() ? "" : " or ") + std::string(name);
        why = "its root has no " + lacks + " to cut it into tiles by";
        return {};
    }
    float vx = 0, vy = 0, vw = 0, vh = 0;
    std::string box = v[1].str();
    std::replace(box.begin(), box.end(), ',', ' ');
    if (std::sscanf(box.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4 || vw <= 0 || vh <= 0) {
        why = "its root's viewBox \"" + v[1].str() + "\" is no area to cut it into tiles by";
        return {};
    }
    const float sw = std::stof(w[1].str()), sh = std::stof(h[1].str());
    if (!(sw > 0 && sh > 0 && scale > 0)) {
        why = "its root's width and height are no size to cut it into tiles by";
        return {};
    }
    // Raster pixels per viewBox unit, along each axis.
    const double kx = static_cast<double>(scale) * sw / vw,
                 ky = static_cast<double>(scale) * sh / vh;
    const int pw = part.x1 - part.x0, ph = part.y1 - part.y0;
    char root[256];
    std::snprintf(root, sizeof root, " width=\"%d\" height=\"%d\" viewBox=\"%.6f %.6f %.6f %.6f\"",
                  pw, ph, vx + part.x0 / kx, vy + part.y0 / ky, pw / kx, ph / ky);
    tag = std::regex_replace(tag, width, "");
    tag = std::regex_replace(tag, height, "");
    tag = std::regex_replace(tag, view_box, "");
    return svg.substr(0, open) + tag + root + svg.substr(close);
}

}  // namespace pk::sdl
