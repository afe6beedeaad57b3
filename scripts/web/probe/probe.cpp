// Smoke test for the WebAssembly library prefix: touches each library the game needs the way
// the engine will (SVG from memory, shaped right-to-left text, a stepped physics world, an
// SQLite write, a WAV played through the mixer when there is an audio output) and prints one
// line per check. Exit status is the number of failed checks.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int g_failed = 0;
int g_passed = 0;

void ok(const std::string& what) {
    ++g_passed;
    std::printf("OK   %s\n", what.c_str());
}

void fail(const std::string& what) {
    ++g_failed;
    std::printf("FAIL %s\n", what.c_str());
}

// A device that is not there under node is expected, not a failure of the build.
void note(const std::string& what) {
    std::printf("NOTE %s\n", what.c_str());
}

void check(bool good, const std::string& what) {
    good ? ok(what) : fail(what);
}

// The colour of one pixel, whatever the surface's format.
SDL_Color pixel_at(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Color c{0, 0, 0, 0};
    if (rgba == nullptr) return c;
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::memcpy(&c, row + x * 4, 4);
    SDL_FreeSurface(rgba);
    return c;
}

void probe_sdl() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    check(linked.major == 2 && linked.minor == 26, "SDL " + std::to_string(linked.major) + "." +
                                                       std::to_string(linked.minor) + "." +
                                                       std::to_string(linked.patch));
    // SDL's emscripten video driver reads the page's screen and canvas straight away; under
    // node there is none and it would throw a JS error past any C++ handler.
    const bool in_page =
        emscripten_run_script_int(
            "typeof screen !== 'undefined' && typeof document !== 'undefined'") != 0;
    if (!in_page) {
        note("no browser page: using SDL's dummy video driver");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0) {
        ok(std::string("SDL_Init video+audio (drivers ") + SDL_GetCurrentVideoDriver() + ", " +
           SDL_GetCurrentAudioDriver() + ")");
        return;
    }
    note(std::string("SDL_Init video+audio: ") + SDL_GetError());
    // The dummy audio driver lets the mixer run where the page offers no audio context.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    check(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0,
          std::string("SDL_Init with the dummy audio driver ") + SDL_GetError());
}

void probe_svg() {
    static const char svg[] =
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
        "<rect width='10' height='10' fill='#ffffff'/>"
        "<circle cx='5' cy='5' r='4' fill='#e03020'/></svg>";
    // Asked for a box, the loader fits the picture inside it and keeps its aspect ratio.
    struct Case {
        int ask_w, ask_h, want_w, want_h;
    };
    for (const Case c : {Case{64, 64, 64, 64}, Case{64, 48, 48, 48}, Case{200, 0, 200, 200}}) {
        const std::string what =
            "IMG_LoadSizedSVG_RW " + std::to_string(c.ask_w) + "x" + std::to_string(c.ask_h);
        SDL_RWops* rw = SDL_RWFromConstMem(svg, sizeof svg - 1);
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, c.ask_w, c.ask_h);
        SDL_RWclose(rw);
        if (s == nullptr) {
            fail(what + ": " + IMG_GetError());
            continue;
        }
        // The centre is the red circle, a corner the white square.
        const SDL_Color mid = pixel_at(s, s->w / 2, s->h / 2);
        const SDL_Color corner = pixel_at(s, 0, 0);
        check(s->w == c.want_w && s->h == c.want_h && mid.r > 200 && mid.g < 80 && mid.b < 80 &&
                  corner.r > 240 && corner.g > 240 && corner.b > 240,
              what + " -> " + std::to_string(s->w) + "x" + std::to_string(s->h) + ", centre rgb(" +
                  std::to_string(mid.r) + "," + std::to_string(mid.g) + "," +
                  std::to_string(mid.b) + ")");
        SDL_FreeSurface(s);
    }
}

void probe_ttf() {
    if (TTF_Init() != 0) {
        fail(std::string("TTF_Init: ") + TTF_GetError());
        return;
    }
    TTF_Font* font = TTF_OpenFont("/fonts/NotoSansHebrew-Regular.ttf", 32);
    if (font == nullptr) {
        fail(std::string("TTF_OpenFont embedded Hebrew font: ") + TTF_GetError());
        return;
    }
    // Only a HarfBuzz build accepts a script; without it this returns -1.
    check(TTF_SetFontScriptName(font, "Hebr") == 0, "TTF_SetFontScriptName(Hebr) == 0 (HarfBuzz)");
    check(TTF_SetFontDirection(font, TTF_DIRECTION_RTL) == 0, "TTF_SetFontDirection(RTL)");
    const char* shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // "shalom" in Hebrew letters
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, shalom, SDL_Color{0, 0, 0, 255});
    if (text == nullptr) {
        fail(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    } else {
        int inked = 0;
        for (int y = 0; y < text->h; ++y)
            for (int x = 0; x < text->w; ++x) inked += pixel_at(text, x, y).a > 128 ? 1 : 0;
        check(text->w > 20 && inked > 50, "Hebrew text rendered " + std::to_string(text->w) + "x" +
                                              std::to_string(text->h) + ", " +
                                              std::to_string(inked) + " inked pixels");
        SDL_FreeSurface(text);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// A mono 16-bit WAV of a short tone, made here so the probe ships no sound file.
std::vector<std::uint8_t> make_wav() {
    const std::uint32_t rate = 22050, samples = rate / 10;
    std::vector<std::uint8_t> out;
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF"), put(36 + samples * 2, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4);
    put(2, 2), put(16, 2);
    tag("data"), put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) put((i / 25) % 2 ? 8000u : 0x10000u - 8000u, 2);
    return out;
}

// Samples the mixer produced that were not silence, counted after mixing.
int g_mixed_non_silent = 0;
Mix_Chunk* g_chunk = nullptr;
Uint32 g_audio_started = 0;

void count_mixed(void*, Uint8* stream, int len) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < len / 2; ++i) g_mixed_non_silent += samples[i] != 0 ? 1 : 0;
}

// Returns true when sound is playing and the caller must wait for the audio callbacks.
bool probe_mixer() {
    check((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, "Mix_Init(OGG) via stb_vorbis");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        note(std::string("Mix_OpenAudio: ") + Mix_GetError() + " (no audio device)");
        return false;
    }
    ok(std::string("Mix_OpenAudio on ") + SDL_GetCurrentAudioDriver());
    const std::vector<std::uint8_t> wav = make_wav();
    g_chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (g_chunk == nullptr) {
        fail(std::string("Mix_LoadWAV_RW from memory: ") + Mix_GetError());
        return false;
    }
    ok("Mix_LoadWAV_RW from memory, " + std::to_string(g_chunk->alen) + " bytes");
    Mix_SetPostMix(count_mixed, nullptr);
    if (Mix_PlayChannel(-1, g_chunk, 0) < 0) {
        fail(std::string("Mix_PlayChannel: ") + Mix_GetError());
        return false;
    }
    g_audio_started = SDL_GetTicks();
    return true;
}

int finish() {
    if (g_chunk != nullptr) {
        Mix_HaltChannel(-1);
        Mix_FreeChunk(g_chunk);
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_Quit();
    std::printf("probe: %d passed, %d failed\n", g_passed, g_failed);
    return g_failed;
}

// Audio arrives in callbacks from the page's audio clock, so wait in the main loop until the
// tone has been mixed and handed over, or give up after two seconds.
void wait_for_audio() {
    const int delivered = emscripten_run_script_int("globalThis.pkWebAudioNonSilent | 0");
    const bool timed_out = SDL_GetTicks() - g_audio_started > 2000;
    if (!timed_out && (g_mixed_non_silent == 0 || delivered == 0)) return;
    check(g_mixed_non_silent > 0 && delivered > 0,
          "WAV played through the audio callback: " + std::to_string(g_mixed_non_silent) +
              " samples mixed, " + std::to_string(delivered) + " delivered to Web Audio");
    emscripten_cancel_main_loop();
    emscripten_force_exit(finish());
}

struct Abandon : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws out of Box2D's own frames: proves Box2D was built with exception support.
struct ThrowingQuery : b2QueryCallback {
    bool ReportFixture(b2Fixture*) override { throw Abandon("from inside Box2D"); }
};

void probe_box2d() {
    b2World world(b2Vec2(0.0f, -9.8f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 10.0f);
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 50; ++i) world.Step(1.0f / 50.0f, 8, 3);
    const float y = ball->GetPosition().y;
    // One second of free fall from 10 m: about 4.9 m lower.
    check(y > 4.5f && y < 5.5f, "Box2D world stepped 1 s, ball at y=" + std::to_string(y));

    ThrowingQuery query;
    b2AABB box;
    box.lowerBound.Set(-5.0f, -5.0f);
    box.upperBound.Set(5.0f, 15.0f);
    try {
        world.QueryAABB(&query, box);
        fail("exception through Box2D: nothing thrown");
    } catch (const Abandon& e) {
        ok(std::string("exception caught through Box2D (") + e.what() + ")");
    }
}

void probe_sqlite() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        fail("sqlite3_open(:memory:)");
        return;
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db,
                                "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER);"
                                "INSERT INTO settings VALUES('music', 1);",
                                nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        fail(std::string("sqlite3_exec: ") + (error ? error : "?"));
        sqlite3_free(error);
    } else {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key='music'", -1, &stmt, nullptr);
        const bool row =
            stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1;
        sqlite3_finalize(stmt);
        check(row,
              std::string("SQLite ") + sqlite3_libversion() + " in-memory row written and read");
    }
    sqlite3_close(db);
}

}  // namespace

int main() {
    probe_sdl();
    probe_svg();
    probe_ttf();
    probe_box2d();
    probe_sqlite();
    if (probe_mixer()) {
        emscripten_set_main_loop(wait_for_audio, 0, 0);
        return 0;
    }
    return finish();
}
