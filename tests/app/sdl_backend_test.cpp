// The SDL backend's parts without a window: raster size steps, the picture cache on a
// software renderer, mouse and touch into the engine's pointer, and the SDL_mixer voices
// on SDL's dummy audio driver.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "app/sdl/clip_decoder.h"
#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/frame_pacer.h"
#include "app/sdl/mixer_audio.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/pointer_input.h"
#include "app/sdl/size_steps.h"
#include "engine/pointer.h"
#include "engine_fixture.h"
#include "tests/app/software_target.h"

namespace {

using namespace std::chrono_literals;

TEST(SizeSteps, RoundUpToAtMostAQuarterAboveAndNeverBelow) {
    const std::pair<float, int> pictures[] = {
        {0, 0},   {0.4f, 0},  {1, 1},     {4, 4},     {4.2f, 5},  {7.5f, 8},    {9, 10},
        {17, 20}, {120, 128}, {129, 160}, {161, 192}, {257, 320}, {1000, 1024}, {1025, 1280}};
    for (auto [px, step] : pictures) EXPECT_EQ(pk::sdl::picture_step(px), step) << px;
    const std::pair<float, int> texts[] = {{8, 8},   {15.5f, 16}, {17, 18}, {31, 32},
                                           {33, 36}, {61, 64},    {65, 72}};
    for (auto [px, step] : texts) EXPECT_EQ(pk::sdl::text_step(px), step) << px;
    for (float px = 1; px < 3000; px *= 1.01f) {
        EXPECT_GE(pk::sdl::picture_step(px), px - 1e-3f);
        EXPECT_LE(pk::sdl::picture_step(px), std::max(px * 1.25f, px + 1)) << px;
    }
}

class PictureCacheTest : public ::testing::Test {
protected:
    std::filesystem::path assets = pk::testing::make_temp_dir("pictures");
    pk::Resources resources{{assets, PK_ASSETS_DIR}};
    SoftwareTarget target;
    std::vector<std::string> log;
    pk::sdl::LogFn to_log = [this](const std::string& line) { log.push_back(line); };
    ~PictureCacheTest() override { std::filesystem::remove_all(assets); }
};

TEST_F(PictureCacheTest, AScaleTweenRasterisesOncePerStepAndAgainNever) {
    pk::sdl::PictureCache cache(target.renderer, resources, to_log);
    std::set<int> steps;
    for (int pass = 0; pass < 2; ++pass)
        for (int frame = 1; frame <= 60; ++frame) {
            const float px = 160.0f * static_cast<float>(frame) / 60.0f;
            ASSERT_NE(cache.texture("shapes/shape_circle", px, px), nullptr) << px;
            steps.insert(pk::sdl::picture_step(px));
        }
    EXPECT_EQ(cache.rasterisations(), steps.size());
    EXPECT_LT(steps.size(), 30u);
    EXPECT_TRUE(log.empty());
}

TEST_F(PictureCacheTest, MissingOrBrokenPicturesAreLoggedOnceAndDrawNothing) {
    pk::testing::write_file(assets / "resources" / "broken.svg",
                            "<svg xmlns='http://www.w3.org/2000/svg' width='0'");
    pk::sdl::PictureCache cache(target.renderer, resources, to_log);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(cache.texture("shapes/no_such_shape", 100, 100), nullptr);
        EXPECT_EQ(cache.texture("broken", 64 + frame * 20.0f, 64), nullptr);
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("shapes/no_such_shape"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("broken"), std::string::npos) << log[1];
}

// No cap in bytes: a picture a frame draws in many tiles stays whole, however much it is.
TEST_F(PictureCacheTest, EveryTileFramesKeepDrawingStaysHoweverLarge) {
    pk::sdl::PictureCache cache(target.renderer, resources, to_log);
    const std::string circle = "shapes/shape_circle";
    const pk::sdl::PictureCache::Raster r = cache.raster(circle, 4700, 4700);
    ASSERT_GE(r.columns * r.rows, 80);
    for (int frame = 0; frame < 3; ++frame) {
        int found = 0;
        for (int pass = 0; pass < 2; ++pass) {
            found = 0;
            for (int row = 0; row < r.rows; ++row)
                for (int column = 0; column < r.columns; ++column)
                    found += cache.find(circle, r, column, row) != nullptr;
            cache.make_wanted();
        }
        EXPECT_EQ(found, r.columns * r.rows) << "frame " << frame;
        cache.end_frame();
    }
    EXPECT_EQ(cache.rasterisations(), static_cast<std::size_t>(r.columns * r.rows));
    EXPECT_GT(cache.bytes(), std::size_t{64} << 20);
}

// A scene made ready that does not come gives its textures back, except those the frame
// on screen draws too.
TEST_F(PictureCacheTest, ReleasedTexturesGoUnlessTheFrameUsesThem) {
    pk::sdl::PictureCache cache(target.renderer, resources, to_log);
    ASSERT_NE(cache.texture("shapes/shape_circle", 128, 128), nullptr);
    ASSERT_NE(cache.texture("shapes/shape_star", 128, 128), nullptr);
    cache.end_frame();
    ASSERT_NE(cache.texture("shapes/shape_circle", 128, 128), nullptr);  // this frame draws it
    auto key = [&](const std::string& picture) {
        const pk::sdl::PictureCache::Raster r = cache.raster(picture, 128, 128);
        return picture + "@" + std::to_string(r.width) + "x" + std::to_string(r.height);
    };
    const std::vector<std::string> keys = {key("shapes/shape_circle"), key("shapes/shape_star"),
                                           "shapes/none@1x1"};
    cache.release(keys);
    EXPECT_EQ(cache.pictures_held(), std::vector<std::string>{"shapes/shape_circle"});
}

TEST_F(PictureCacheTest, TexturesNoFrameUsesForAWhileAreFreed) {
    pk::sdl::PictureCache cache(target.renderer, resources, to_log);
    ASSERT_NE(cache.texture("shapes/shape_star", 128, 128), nullptr);
    for (int frame = 0; frame < 300; ++frame) {
        ASSERT_NE(cache.texture("shapes/shape_circle", 128, 128), nullptr);
        cache.end_frame();
    }
    EXPECT_EQ(cache.textures(), 1u) << "the star, unused for 300 frames, is still held";
    // A scene change drops at once whatever its first frame does not draw.
    ASSERT_NE(cache.texture("shapes/shape_square", 128, 128), nullptr);
    cache.drop_unused();
    EXPECT_EQ(cache.textures(), 1u);
    EXPECT_EQ(cache.rasterisations(), 3u);
}

TEST_F(PictureCacheTest, PiecesOutsideTheScreenAreNeverRasterised) {
    pk::sdl::PictureCache cache(target.renderer, resources, to_log);
    pk::sdl::TextRenderer texts(to_log);
    pk::sdl::DrawListRenderer renderer(target.renderer, cache, texts);
    const std::string circle = "shapes/shape_circle", star = "shapes/shape_star";
    pk::DrawList list;
    list.has_camera = true;
    list.camera_size = 128;  // 256 px high: one pixel per unit
    list.background = {0, 0, 0, 1};
    auto piece = [&](const std::string& picture, float x, float y) {
        pk::DrawItem item;
        item.picture = &picture;
        item.size = {4, 4};
        item.transform = pk::Affine::trs({x, y, 0}, 30, {10, 10, 1});
        list.items.push_back(item);
    };
    piece(star, 0, 2000);   // a template parked out of reach
    piece(star, -170, 0);   // just beyond the left edge, its turned corners too
    piece(circle, 120, 0);  // over the right edge, partly on screen
    renderer.draw(list, "en", 256, 256);
    EXPECT_EQ(cache.rasterisations(), 1u);
    std::uint32_t pixel = 0;
    const SDL_Rect at{240, 128, 1, 1};
    SDL_RenderReadPixels(target.renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    EXPECT_GT((pixel >> 16) & 0xFF, 180u) << std::hex << pixel;
    EXPECT_LT((pixel >> 8) & 0xFF, 100u) << std::hex << pixel;
}

// Frame pacing: presents that return at once were not held by vsync, even after a slow start.
TEST(FramePacer, PresentsFasterThanTheDisplayTurnTheTimerOnAndItHoldsTheRate) {
    pk::sdl::FramePacer pacer(true, 60);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(25ms);  // filling caches: slower than the display
        pacer.end_frame(true);
    }
    EXPECT_FALSE(pacer.timed());
    for (int i = 0; i < 40 && !pacer.timed(); ++i) pacer.end_frame(true);
    ASSERT_TRUE(pacer.timed()) << "presents that never wait went unnoticed";
    const double start = pk::sdl::seconds_now();
    for (int i = 0; i < 30; ++i) pacer.end_frame(true);
    EXPECT_GT(pk::sdl::seconds_now() - start,
              0.4);  // 30 frames at 60 per second take half a second
}

// Only loops move: each frame takes two periods, the pacer sleeping one of them itself. A
// present that no display holds (a software renderer, a frame shown by copied rectangles)
// must still be found out, or every frame would come one period early.
TEST(FramePacer, FramesOfTwoPeriodsThatNothingHoldsTurnTheTimerOnAndKeepTheirRate) {
    pk::sdl::FramePacer pacer(true, 60);
    for (int i = 0; i < 60 && !pacer.timed(); ++i) pacer.end_frame(true, 2);
    ASSERT_TRUE(pacer.timed()) << "presents that never wait went unnoticed";
    const double start = pk::sdl::seconds_now();
    for (int i = 0; i < 15; ++i) pacer.end_frame(true, 2);
    EXPECT_GT(pk::sdl::seconds_now() - start,
              0.4);  // 15 frames at 30 per second take half a second
}

TEST(FramePacer, PresentsHeldByTheDisplayKeepVsync) {
    pk::sdl::FramePacer pacer(true, 60);
    for (int i = 0; i < 45; ++i) {
        std::this_thread::sleep_for(16ms);  // what a present under vsync waits
        pacer.end_frame(true);
    }
    EXPECT_FALSE(pacer.timed());
    // And frames of two periods, each present waiting for the display after the pacer's sleep.
    for (int i = 0; i < 45; ++i) {
        std::this_thread::sleep_for(14ms);
        pacer.end_frame(true, 2);
    }
    EXPECT_FALSE(pacer.timed());
}

// Mouse and touch events through the window-to-pixel mapping into the engine's pointer.
class PointerInputTest : public ::testing::Test {
protected:
    pk::testing::EngineFixture fixture;
    pk::sdl::PointerInput input;
    // A high-DPI window: 640 x 400 points, 1280 x 800 pixels.
    pk::sdl::PixelMapping mapping{640, 400, 1280, 800};

    void send(const SDL_Event& e) {
        input.handle(e, mapping, fixture.engine->pointer());
        fixture.frames(1);
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0,
                           Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    pk::Pointer& pointer() { return fixture.engine->pointer(); }
};

TEST_F(PointerInputTest, MousePressesAndDragsInRendererPixels) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_TRUE(pointer().is_down());
    EXPECT_EQ(pointer().position(), (pk::Vec2{200, 100}));
    send(mouse(SDL_MOUSEMOTION, 300, 200));
    EXPECT_EQ(pointer().position(), (pk::Vec2{600, 400}));
    send(mouse(SDL_MOUSEBUTTONUP, 310, 210));
    EXPECT_FALSE(pointer().is_down());
    EXPECT_EQ(pointer().position(), (pk::Vec2{620, 420}));
}

TEST_F(PointerInputTest, TouchCopiesOfMouseEventsAndOtherButtonsAreDropped) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(pointer().is_down());
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50, 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(pointer().is_down());
    // A finger, and the mouse copy SDL makes of it: one press, one release.
    send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    send(mouse(SDL_MOUSEBUTTONDOWN, 160, 200, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(pointer().is_down());
    EXPECT_EQ(pointer().position(), (pk::Vec2{320, 400}));
    send(mouse(SDL_MOUSEBUTTONUP, 160, 200, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(pointer().is_down()) << "the mouse copy of the finger released the press";
    send(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    EXPECT_FALSE(pointer().is_down());
}

// Each finger on the screen is a finger of its own, and the mouse another: none waits for
// another to lift, and each lift ends only its own (the engine's dispatch is in
// tests/engine/pointer_test.cpp).
TEST_F(PointerInputTest, EveryTouchIsAFingerOfItsOwnAndEndsAlone) {
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    EXPECT_EQ(pointer().position(), (pk::Vec2{128, 80})) << "the second finger went down";
    send(finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f));
    EXPECT_EQ(pointer().position(), (pk::Vec2{960, 400}));
    send(finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
    EXPECT_TRUE(pointer().is_down()) << "the second finger's lift ended the first";
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    send(finger(SDL_FINGERUP, 1, 0.75f, 0.5f));
    EXPECT_TRUE(pointer().is_down()) << "the mouse is down still";
    send(mouse(SDL_MOUSEBUTTONUP, 100, 50));
    EXPECT_FALSE(pointer().is_down());
    // Lost focus: whatever is down is lifted, and a finger number SDL reuses is a new finger.
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f));
    EXPECT_TRUE(input.cancel(pointer()));
    fixture.frames(1);
    EXPECT_FALSE(pointer().is_down());
    send(finger(SDL_FINGERMOTION, 1, 0.9f, 0.9f));
    EXPECT_EQ(pointer().position(), (pk::Vec2{320, 400})) << "a cancelled finger still moves";
    send(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    EXPECT_TRUE(pointer().is_down());
}

// Voices on SDL's dummy audio driver, which plays in real time into nothing.
class MixerAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void SetUp() override {
        backend =
            pk::sdl::MixerAudio::open([this](const std::string& line) { log.push_back(line); });
        audio = dynamic_cast<pk::sdl::MixerAudio*>(backend.get());
        if (!audio) GTEST_SKIP() << "no dummy audio driver: " << (log.empty() ? "" : log.front());
    }
    static std::string clip(const char* name) {
        return std::string(PK_GENERATED_ASSETS_DIR) + "/resources/" + name + ".ogg";
    }
    // Lets the voices that wait for their clip begin, waiting for up to two seconds.
    bool begun() {
        const auto until = std::chrono::steady_clock::now() + 2s;
        for (audio->update(); audio->decoding(); audio->update()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    // Waits until no channel is busy, for up to `limit`.
    bool drained(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (audio->busy_channels() > 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    std::vector<std::string> log;
    std::unique_ptr<pk::AudioBackend> backend;
    pk::sdl::MixerAudio* audio = nullptr;
};

TEST_F(MixerAudioTest, AStaleVoiceNeverStopsTheSoundThatReusedItsChannel) {
    const auto pop = audio->start(clip("sounds/fx_pop_1"), 1, false, 0);
    ASSERT_NE(pop, 0);
    ASSERT_TRUE(drained(2s)) << "the pop never ended";
    const auto music = audio->start(clip("music/map_music"), 0.4f, true, 0);
    ASSERT_NE(music, 0);
    EXPECT_NE(music, pop);
    ASSERT_TRUE(begun());
    audio->stop(pop);  // the player forgot that its pop had ended
    audio->pause(pop);
    EXPECT_EQ(audio->busy_channels(), 1);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Paused(0), 0);
    audio->stop(music);
    EXPECT_EQ(audio->busy_channels(), 0);
}

TEST_F(MixerAudioTest, ThirtyTwoVoicesAtOnceAndTheNextIsNotHeard) {
    std::set<pk::AudioBackend::Voice> voices;
    for (int i = 0; i < pk::sdl::MixerAudio::kChannels; ++i)
        voices.insert(audio->start(clip("music/game_music"), 1, true, 0));
    EXPECT_EQ(voices.size(), 32u);
    EXPECT_EQ(voices.count(0), 0u);
    EXPECT_EQ(audio->start(clip("sounds/fx_pop_1"), 1, false, 0), 0);
    EXPECT_EQ(audio->busy_channels(), 32);
}

TEST_F(MixerAudioTest, AWholeGamePauseKeepsAVoicePausedByItsPlayerPaused) {
    const auto paused = audio->start(clip("music/map_music"), 1, true, 0);
    const auto playing = audio->start(clip("music/game_music"), 1, true, 0);
    ASSERT_TRUE(begun());
    audio->pause(paused);
    audio->pause_all(true);
    EXPECT_EQ(Mix_Paused(0) + Mix_Paused(1), 2);
    audio->pause_all(false);
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_EQ(Mix_Paused(1), 0);
    audio->resume(paused);
    EXPECT_EQ(Mix_Paused(0), 0);
    audio->stop(paused);
    audio->stop(playing);
}

TEST_F(MixerAudioTest, AnOffsetStartPlaysOnlyTheRestOfTheClip) {
    // The cheer lasts about two seconds; from 0.1 s before its end it is over at once.
    const double length = pk::ogg_length_seconds(clip("sounds/kids")).value_or(0);
    ASSERT_GT(length, 1.0);
    ASSERT_NE(audio->start(clip("sounds/kids"), 1, false, length - 0.1), 0);
    EXPECT_TRUE(drained(600ms));
    ASSERT_NE(audio->start(clip("sounds/kids"), 1, false, 0), 0);
    EXPECT_FALSE(drained(600ms));
}

// A tune is decoded away from the game's thread and the mixer's lock: its voice holds a
// channel at once and begins when the samples are there, as its player has asked meanwhile.
TEST_F(MixerAudioTest, ATuneBeginsOnceDecodedAsItsPlayerAskedMeanwhile) {
    const auto tune = audio->start(clip("music/game_music"), 1, true, 0);
    ASSERT_NE(tune, 0);
    EXPECT_EQ(audio->busy_channels(), 1);
    EXPECT_EQ(Mix_Playing(0), 0) << "began before its samples were there";
    audio->set_volume(tune, 0.25f);
    audio->pause(tune);
    const auto stopped = audio->start(clip("music/map_music"), 1, true, 0);
    ASSERT_NE(stopped, 0);
    audio->stop(stopped);
    ASSERT_TRUE(begun());
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Playing(1), 0) << "a voice stopped while it waited began anyway";
    EXPECT_EQ(audio->busy_channels(), 1);
    // Decoded once: the next start sounds at once.
    const auto again = audio->start(clip("music/game_music"), 1, true, 0);
    EXPECT_EQ(Mix_Playing(1), 1);
    audio->stop(again);
    audio->stop(tune);
}

// Our decoding gives the samples the mixer's own would, for every clip the game ships.
TEST_F(MixerAudioTest, EveryClipDecodesToTheMixersOwnSamples) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    int clips = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(PK_GENERATED_ASSETS_DIR "/resources")) {
        if (entry.path().extension() != ".ogg") continue;
        ++clips;
        SCOPED_TRACE(entry.path().string());
        const pk::sdl::DecodedClip ours =
            pk::sdl::decode_clip(entry.path().string(), {frequency, format, channels});
        ASSERT_TRUE(ours.error.empty()) << ours.error;
        Mix_Chunk* theirs = Mix_LoadWAV(entry.path().c_str());
        ASSERT_NE(theirs, nullptr) << Mix_GetError();
        const std::size_t frame = 2 * static_cast<std::size_t>(channels);
        const std::size_t frames = theirs->alen / frame;
        EXPECT_EQ(ours.samples.size() / frame, frames);
        const auto* a = reinterpret_cast<const std::int16_t*>(ours.samples.data());
        const auto* b = reinterpret_cast<const std::int16_t*>(theirs->abuf);
        const std::size_t n =
            std::min(ours.samples.size(), static_cast<std::size_t>(theirs->alen)) / 2;
        int worst = 0;
        for (std::size_t i = 0; i < n; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        EXPECT_LE(worst, 4) << "of 32768";  // the same decoder and conversion: equal, or nearly
        Mix_FreeChunk(theirs);
    }
    EXPECT_GE(clips, 15);
}

}  // namespace
