// Every game at its busiest, as a window shows it: each game's full-run script (the one its
// test plays from the map, with the ice cream's rounds copied from its model as the test
// does) and Game 1 under 200 taps, played frame by frame at 60 frames per
// game second, every frame drawn by the window's own renderer through the frame cache and
// shown, as pipkin-play does under Xvfb. The busiest second of the game scene (the 60 frames
// in which the most drawn items came, went, moved or changed, away from its first second, when
// its pictures are made) is reported: its time per frame (the benchmark's time), the items and
// the pixels it drew again per frame, and its slowest frame. Which second that is does not
// depend on how the renderer draws it, so figures before and after a renderer change compare.
// Run under Xvfb (xvfb-run -a); --benchmark_repetitions gives a median.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless_driver.h"
#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/frame_cache.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/text_renderer.h"
#include "app/sdl/window.h"
#include "engine/engine_host.h"
#include "shell/general.h"
#include "tests/games/round_script.h"

namespace {

using pk::app::ScriptCommand;

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kSecond = 60;
// A game scene's first second makes its pictures: that is the start's cost, not play's.
constexpr double kSkipAfterLoad = 1.0;

struct Frame {
    double seconds = 0;     // step, drawing and showing
    double cpu = 0;         // seconds of processor time in that, every thread's
    long long pixels = 0;   // drawn again
    long long changes = 0;  // items that came, went, moved or changed
    double game_time = 0;   // of the engine after the step
    bool counted = false;   // in the game scene, past its first second
};

// What one benchmark plays: the scene it starts in, the script cut at its round marks, what
// is played at each mark, and the scene measured.
struct Moment {
    std::string start = "MainScene";
    std::vector<std::vector<ScriptCommand>> segments;
    // The commands of a round the script cannot know, made when it comes; none: no marks.
    std::vector<ScriptCommand> (*round)() = nullptr;
    std::string scene;
    bool toy_won = false;  // the game's toy was won before: its last round does not leave
};

// The ice cream's round: the model's three flavours tapped, as its full-run test does.
std::vector<ScriptCommand> copy_the_ice_cream_model() {
    std::vector<ScriptCommand> taps;
    for (const std::string* flavour : {&pk::shell::General::Game_10_Current_Color_1,
                                       &pk::shell::General::Game_10_Current_Color_2,
                                       &pk::shell::General::Game_10_Current_Color_3})
        taps.push_back({ScriptCommand::Kind::Tap, "flavor_" + *flavour, 0, 0});
    return taps;
}

Moment full_run(int game) {
    Moment m;
    m.segments = pk::testing::script_segments(PK_SOURCE_DIR "/tests/games/scripts/game" +
                                              std::to_string(game) + "_full_run.txt");
    if (m.segments.size() > 1 && game == 10) m.round = copy_the_ice_cream_model;
    m.scene = "Game_" + std::to_string(game) + "_Scene";
    return m;
}

// A child's palm on Game 1: a tap every other frame over the play area, then the pile.
Moment game_1_under_200_taps() {
    Moment m;
    m.start = m.scene = "Game_1_Scene";
    m.toy_won = true;
    std::vector<ScriptCommand>& script = m.segments.emplace_back();
    script.push_back({ScriptCommand::Kind::Wait, "", 1, 0});
    for (int i = 0; i < 200; ++i) {
        const float x = 260.0f + static_cast<float>((i * 97) % 760);
        const float y = 200.0f + static_cast<float>((i * 53) % 300);
        script.push_back({ScriptCommand::Kind::PressAt, "", x, y, 0});
        script.push_back({ScriptCommand::Kind::Release, "", 0, 0});
    }
    script.push_back({ScriptCommand::Kind::Wait, "", 4, 0});
    return m;
}

// A window, its renderer's caches and the frame cache, as pipkin-play has them.
struct Screen {
    std::unique_ptr<pk::sdl::Window> window;
    std::unique_ptr<pk::sdl::PictureCache> pictures;
    std::unique_ptr<pk::sdl::TextRenderer> texts;
    std::unique_ptr<pk::sdl::DrawListRenderer> drawing;
    std::unique_ptr<pk::sdl::FrameCache> cache;
    std::string label;

    bool open(pk::EngineHost& engine, std::string& error) {
        window = pk::sdl::Window::open({kWidth, kHeight, false}, error);
        if (!window) return false;
        SDL_Renderer* r = window->renderer();
        const auto quiet = [](const std::string&) {};
        pictures = std::make_unique<pk::sdl::PictureCache>(r, engine.resources(), quiet);
        pictures->set_max_texture_size(window->max_texture_size());
        texts = std::make_unique<pk::sdl::TextRenderer>(quiet);
        drawing = std::make_unique<pk::sdl::DrawListRenderer>(r, *pictures, *texts);
        cache = std::make_unique<pk::sdl::FrameCache>(
            r, *drawing, pk::sdl::FrameCache::Keep::BackBuffer,
            pk::sdl::PartialPresent::open(window->window(), r));
        static const char* const kKept[] = {"whole", "texture", "back buffer"};
        label = window->renderer_name() + ", kept in " + kKept[static_cast<int>(cache->keep())];
        return true;
    }
};

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Player {
public:
    Player(pk::EngineHost& engine, Screen& screen, const std::string& measured)
        : engine_(engine), screen_(screen), measured_(measured), driver_(engine) {}

    void run(const ScriptCommand& c) {
        if (c.kind == ScriptCommand::Kind::Wait) {
            const long frames = std::lround(c.x * kSecond);
            for (long i = 0; i < frames; ++i) frame([this] { engine_.step(kFrameSeconds); });
        } else {
            frame([this, &c] { driver_.run(c); });
        }
    }
    const std::vector<Frame>& frames() const { return frames_; }

private:
    static constexpr double kFrameSeconds = pk::app::HeadlessDriver::kFrame;

    template <class Step>
    void frame(Step step) {
        const double cpu0 = cpu_seconds();
        const Uint64 t0 = SDL_GetPerformanceCounter();
        step();
        Frame f;
        // A scene put in place this frame is shown once its components have started.
        if (!engine_.scene_starting()) {
            f.pixels = draw();
            f.changes = static_cast<long long>(screen_.cache->changes());
        }
        f.seconds = static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
        f.cpu = cpu_seconds() - cpu0;
        if (engine_.active_scene() != scene_) {
            scene_ = engine_.active_scene();
            loaded_at_ = engine_.time();
        }
        f.game_time = engine_.time();
        f.counted = scene_ == measured_ && engine_.time() - loaded_at_ >= kSkipAfterLoad;
        frames_.push_back(f);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }

    long long draw() {
        pk::sdl::FrameCache& cache = *screen_.cache;
        const bool changed = cache.draw(engine_.draw_list(), engine_.language(), kWidth, kHeight);
        if (engine_.active_scene() != drawn_scene_) {
            drawn_scene_ = engine_.active_scene();
            screen_.pictures->drop_unused();
            screen_.texts->drop_unused();
        }
        screen_.pictures->end_frame();
        screen_.texts->end_frame();
        if (!changed) return 0;
        long long pixels = 0;
        for (const pk::sdl::PixelRect& r : cache.drawn()) pixels += r.area();
        cache.present();
        return pixels;
    }

    pk::EngineHost& engine_;
    Screen& screen_;
    std::string measured_;
    pk::app::HeadlessDriver driver_;
    std::vector<Frame> frames_;
    std::string scene_, drawn_scene_;
    double loaded_at_ = 0;
};

// The first of the counted seconds with the most changes; -1 when there is none.
long busiest_second(const std::vector<Frame>& frames) {
    long best = -1;
    long long most = -1;
    for (std::size_t i = 0; i + kSecond <= frames.size(); ++i) {
        long long changes = 0;
        bool counted = true;
        for (std::size_t k = i; k < i + kSecond && counted; ++k) {
            counted = frames[k].counted;
            changes += frames[k].changes;
        }
        if (counted && changes > most) {
            most = changes;
            best = static_cast<long>(i);
        }
    }
    return best;
}

void BM_Busiest(benchmark::State& state, const Moment& moment) {
    if (!pk::sdl::display_reachable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
        !pk::sdl::video_driver_shows_anything()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    if (moment.segments.empty() || moment.segments[0].empty()) {
        state.SkipWithError("no script");
        return;
    }
    Frame busiest_mean, busiest_worst;
    double at = 0;
    for (auto _ : state) {
        pk::shell::General::reset();
        pk::EngineConfig config;
        config.echo_log = false;
        config.screen_width = kWidth;
        config.screen_height = kHeight;
        auto engine = std::make_unique<pk::EngineHost>(std::move(config));
        engine->trace().keep_lines(false);
        pk::app::register_game_components(*engine);
        if (moment.toy_won) {
            engine->settings().set_int(
                pk::shell::reward_toy_key(pk::shell::reward_number(moment.scene)), 1);
        }
        Screen screen;
        std::string error;
        if (!screen.open(*engine, error) || !engine->load_scene_now(moment.start)) {
            state.SkipWithError(error.empty() ? "the scene did not load" : error.c_str());
            break;
        }
        Player player(*engine, screen, moment.scene);
        for (std::size_t i = 0; i < moment.segments.size(); ++i) {
            if (i > 0 && moment.round) {
                for (const ScriptCommand& c : moment.round()) player.run(c);
            }
            for (const ScriptCommand& c : moment.segments[i]) player.run(c);
        }
        const std::vector<Frame>& frames = player.frames();
        const long first = busiest_second(frames);
        if (first < 0) {
            state.SkipWithError(("no second of " + moment.scene + " was played").c_str());
            break;
        }
        busiest_mean = busiest_worst = Frame{};
        for (std::size_t k = static_cast<std::size_t>(first);
             k < static_cast<std::size_t>(first) + kSecond; ++k) {
            busiest_mean.seconds += frames[k].seconds / kSecond;
            busiest_mean.cpu += frames[k].cpu / kSecond;
            busiest_mean.pixels += frames[k].pixels;
            busiest_mean.changes += frames[k].changes;
            busiest_worst.seconds = std::max(busiest_worst.seconds, frames[k].seconds);
        }
        busiest_mean.pixels /= kSecond;
        busiest_mean.changes /= kSecond;
        at = frames[static_cast<std::size_t>(first)].game_time;
        state.SetIterationTime(busiest_mean.seconds);
        state.SetLabel(screen.label);
        // The engine and its sounds go before the window they were drawn in.
        engine.reset();
    }
    state.counters["px_per_frame"] = static_cast<double>(busiest_mean.pixels);
    state.counters["changes_per_frame"] = static_cast<double>(busiest_mean.changes);
    state.counters["slowest_ms"] = busiest_worst.seconds * 1000;
    state.counters["cpu_ms"] = busiest_mean.cpu * 1000;
    state.counters["at_s"] = at;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void register_all() {
    static std::vector<Moment> moments;
    moments.push_back(game_1_under_200_taps());
    for (int game = 1; game <= 19; ++game) moments.push_back(full_run(game));
    for (const Moment& m : moments) {
        const std::string name = m.start == m.scene ? "Game1_200_taps" : m.scene;
        benchmark::RegisterBenchmark(("BM_Busiest/" + name).c_str(), BM_Busiest, m)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
