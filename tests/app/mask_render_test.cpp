// Masks on the window's own GL renderer under Xvfb: a red block clipped by a bar-shaped mask
// (half of it opaque, half at 50 %) shows only inside the bar, at the bar's alpha, as the
// mask turns, grows and moves; what is drawn after the masked run is drawn as usual.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/gl_window_suite.h"
#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/text_renderer.h"
#include "app/sdl/window.h"
#include "engine/engine_host.h"

// Under the sanitizers: D-Bus, which SDL's start-up loads, leaves a block behind at exit that
// is not ours. (SDL is never quit here: unloading the GL driver at exit would strand its
// blocks too.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

struct Rgb {
    int r, g, b;
};

const Rgb kSky{189, 232, 255}, kRed{241, 53, 40};
const Rgb kHalfRed{(kRed.r + kSky.r) / 2, (kRed.g + kSky.g) / 2, (kRed.b + kSky.b) / 2};

class MaskRender : public pk::testing::GlWindowSuite {
protected:
    void SetUp() override {
        open_gl_window(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;

        pk::EngineConfig config;
        config.asset_roots = {PK_SOURCE_DIR "/tests/app/fixtures", PK_ASSETS_DIR};
        config.echo_log = false;
        engine_ = std::make_unique<pk::EngineHost>(std::move(config));
        ASSERT_TRUE(engine_->load_scene_now("MaskDemo"));
        engine_->step(1.0 / 60.0);
        engine_->step(1.0 / 60.0);
        pictures_ = std::make_unique<pk::sdl::PictureCache>(window_->renderer(),
                                                            engine_->resources(), log_);
        texts_ = std::make_unique<pk::sdl::TextRenderer>(log_);
        renderer_ =
            std::make_unique<pk::sdl::DrawListRenderer>(window_->renderer(), *pictures_, *texts_);
    }

    // Draws the frame and reads it back.
    void draw() {
        renderer_->draw(engine_->draw_list(), "en", kWidth, kHeight);
        pixels_.assign(static_cast<std::size_t>(kWidth * kHeight) * 3, 0);
        ASSERT_EQ(SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                       pixels_.data(), kWidth * 3),
                  0)
            << SDL_GetError();
    }
    // The colour at a world point (the camera at the origin, 800 units high).
    Rgb at(float wx, float wy) const {
        const float ppu = kHeight / 800.0f;
        const int x = static_cast<int>(std::lround(kWidth / 2.0f + wx * ppu));
        const int y = static_cast<int>(std::lround(kHeight / 2.0f - wy * ppu));
        const unsigned char* p = &pixels_[static_cast<std::size_t>((y * kWidth + x) * 3)];
        return {p[0], p[1], p[2]};
    }

    static constexpr int kWidth = 640, kHeight = 480;
    pk::sdl::LogFn log_ = [](const std::string&) {};
    std::unique_ptr<pk::EngineHost> engine_;
    std::unique_ptr<pk::sdl::PictureCache> pictures_;
    std::unique_ptr<pk::sdl::TextRenderer> texts_;
    std::unique_ptr<pk::sdl::DrawListRenderer> renderer_;
    std::vector<unsigned char> pixels_;
};

void expect_colour(Rgb got, Rgb want, int tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(MaskRender, TheBlockShowsOnlyInsideItsMasksPictureAtItsAlphaAsTheMaskTurns) {
    auto bar = engine_->find("bar_demo")->child("bar_mask");
    ASSERT_TRUE(bar);
    const pk::Vec3 centre = engine_->find("bar_demo")->position();  // (-250, 0)
    struct Pose {
        float degrees, scale, dx;
    };
    // The bar is 200 x 40 at scale 1: its left half opaque, its right half at 50 %.
    for (const Pose pose : {Pose{0, 1, 0}, Pose{30, 1, 0}, Pose{90, 1, 0}, Pose{135, 1, 0},
                            Pose{-60, 1.5f, 0}, Pose{200, 1.5f, 20}}) {
        bar->set_local_rotation(pose.degrees);
        bar->set_local_scale({pose.scale, pose.scale, 1});
        bar->set_local_position({pose.dx, 0, 0});
        draw();
        const float c = std::cos(pose.degrees * pk::kDegToRad),
                    s = std::sin(pose.degrees * pk::kDegToRad);
        // A point `along` the bar's length and `across` it, from the bar's centre.
        auto point = [&](float along, float across) {
            return at(centre.x + pose.dx + along * c - across * s,
                      centre.y + along * s + across * c);
        };
        const float half_length = 100 * pose.scale, half_width = 20 * pose.scale;
        const std::string where = "mask at " + std::to_string(pose.degrees) + " degrees, scale " +
                                  std::to_string(pose.scale);
        expect_colour(point(-half_length * 0.6f, 0), kRed, 6, where + ": opaque half of the bar");
        expect_colour(point(-half_length * 0.6f, half_width * 0.5f), kRed, 6,
                      where + ": opaque half, off its axis");
        expect_colour(point(half_length * 0.6f, 0), kHalfRed, 8,
                      where + ": half-transparent half of the bar");
        expect_colour(point(-half_length * 0.6f, half_width + 15), kSky, 4,
                      where + ": beside the bar");
        expect_colour(point(half_length * 0.6f, -half_width - 15), kSky, 4,
                      where + ": beside the bar, other side");
        if (pose.scale == 1) {  // the block reaches past the bar's ends
            expect_colour(point(half_length + 15, 0), kSky, 4, where + ": beyond the bar's end");
            expect_colour(point(-half_length - 15, 0), kSky, 4,
                          where + ": beyond the bar's other end");
        }
    }
    // The circle in front (drawn after the masked run) is drawn whole and unclipped.
    const pk::Vec3 front = engine_->find("in_front")->position();
    const Rgb circle = at(front.x, front.y);
    EXPECT_GT(circle.r, 180) << "the circle after the masked run is missing";
    EXPECT_LT(circle.g, 120);
}

TEST_F(MaskRender, AMaskOffTheScreenHidesWhatItClipsAndAFrameWithoutMasksStillDraws) {
    engine_->find("bar_demo")->child("bar_mask")->set_local_position({-2000, 0, 0});
    draw();
    expect_colour(at(-250, 0), kSky, 4, "block without its mask on screen");
    // Without any mask the block is drawn whole: the masked path is left out.
    engine_->find("bar_demo")->child("bar_mask")->set_active(false);
    engine_->find("ingredient_glass")->child("glass_inside")->set_active(false);
    ASSERT_TRUE(engine_->draw_list().masks.empty());
    draw();
    expect_colour(at(-250 + 110, 110), kRed, 6, "block corner, no mask in the scene");
}

}  // namespace
