// Sound players without a device: lengths from the clip files (WAV, or the pages of an Ogg
// Vorbis file), restart, pause and resume, delayed starts, one-shots, volume changes, voices
// ending with their object or scene, and missing clips. A recording backend stands in for
// the device.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// Length checks look one frame before and one frame after the expected end, which pins it down
// without asking for an exact instant.
constexpr float kFrame = 1.0f / 60.0f;

// Every call the engine makes on the device, as text ("start tone_half 1 once 0").
struct RecordingAudio : pk::AudioBackend {
    // Shared because the backend itself is moved into the engine: the test keeps its own reference
    // and can still read the calls after the engine has destroyed the backend.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    // Voices are numbered from 1 in the order they start and are not reused, so the expected texts
    // can name them.
    Voice next = 1;
    static std::string num(double v) {
        char buf[32];
        // Six significant digits hide float rounding: 0.8f times 0.5f prints as 0.4.
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    Voice start(const std::string& file, float volume, bool loop, double offset) override {
        // The folder and extension are dropped, so the text is the same for a WAV and an Ogg file
        // of one name.
        const std::string name = std::filesystem::path(file).stem().string();
        calls->push_back("start " + name + " " + num(volume) + (loop ? " loop " : " once ") +
                         num(offset) + " -> " + std::to_string(next));
        return next++;
    }
    void set_volume(Voice v, float volume) override {
        calls->push_back("volume " + std::to_string(v) + " " + num(volume));
    }
    void pause(Voice v) override { calls->push_back("pause " + std::to_string(v)); }
    void resume(Voice v) override { calls->push_back("resume " + std::to_string(v)); }
    void stop(Voice v) override { calls->push_back("stop " + std::to_string(v)); }
};

// A silent 8-bit mono WAV at 8000 Hz: `seconds` long to the sample.
void write_wav(const std::filesystem::path& file, double seconds) {
    // One byte per sample at 8000 a second: 0.5 seconds gives 4000 samples and so 4000 data bytes.
    // A fraction of a sample is cut off.
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    std::string bytes;
    // RIFF numbers are little-endian, so the low byte goes first whatever the machine's own order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk with its
    // head, 8 of the data chunk's head, then the samples.
    u32(36 + samples);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(8000);
    u32(8000);  // bytes per second
    u16(1);
    u16(8);
    bytes += "data";
    u32(samples);
    // Unsigned 8-bit samples rest at 0x80; zero bytes would be full negative swing, not silence.
    bytes.append(samples, static_cast<char>(0x80));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The page layout of an Ogg Vorbis file without its audio: what the length is read from.
struct OggPage {
    // The stream's sample position at the end of this page, counted from the beginning; all bits
    // set means that no packet ends on the page.
    std::uint64_t granule;
    // Tells apart the pages of streams that share one file.
    std::uint32_t serial = 7;
    unsigned char flags = 0;  // 2: first page of its stream, 4: last
    std::string body;
};

// The identification header of a mono Vorbis stream at `rate`.
std::string vorbis_id(std::uint32_t rate, const char* codec = "vorbis") {
    // Byte 0 is the packet type, 1 to 6 the codec name, 7 to 10 a version left at zero, 11 the
    // channel count and 12 to 15 the rate, low byte first. The codec text must have at least six
    // characters, because exactly six are copied.
    std::string id(30, '\0');
    id[0] = 1;
    id.replace(1, 6, codec, 6);
    id[11] = 1;  // channels
    for (int i = 0; i < 4; ++i)
        id[12 + static_cast<std::size_t>(i)] = static_cast<char>((rate >> (8 * i)) & 0xff);
    return id;
}

// Joins the pages into file bytes, numbering them in list order across all streams. A body may
// have at most 65024 bytes, since the number of its length entries is stored in one byte.
std::string ogg_bytes(const std::vector<OggPage>& pages) {
    std::string out;
    std::uint32_t sequence = 0;
    for (const OggPage& p : pages) {
        std::string head = "OggS";
        head.push_back(0);
        head.push_back(static_cast<char>(p.flags));
        for (int i = 0; i < 8; ++i)
            head.push_back(static_cast<char>((p.granule >> (8 * i)) & 0xff));
        // Serial, page number and checksum. The checksum is left at zero, so these files suit only
        // a reader that does not verify it.
        for (std::uint32_t v : {p.serial, sequence++, 0u})
            for (int i = 0; i < 4; ++i) head.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        std::size_t left = p.body.size();
        std::string table;
        // A packet's length is written as entries of 255 closed by a smaller one: 300 becomes 255,
        // 45, and exactly 255 becomes 255, 0, because without the closing entry the packet would
        // run on into the next page. An empty body still gets one entry of 0.
        do {
            const std::size_t lace = std::min<std::size_t>(left, 255);
            table.push_back(static_cast<char>(lace));
            left -= lace;
        } while (left > 0 || table.back() == static_cast<char>(255));
        head.push_back(static_cast<char>(table.size()));
        out += head + table + p.body;
    }
    return out;
}

// A Vorbis stream at 8000 Hz whose last page ends at `samples`.
std::vector<OggPage> vorbis_pages(std::uint64_t samples) {
    // Two header pages at position 0, then audio pages ending at half and at all of the samples.
    // For 12000 samples these are 6000 and 12000, or 0.75 and 1.5 seconds, so a test can tell
    // which page a length was taken from.
    return {{0, 7, 2, vorbis_id(8000)},
            {0, 7, 0, std::string(40, 'c')},
            {samples / 2, 7, 0, std::string(300, 'a')},
            {samples, 7, 4, std::string(100, 'a')}};
}

void write_ogg(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Each test gets an engine with the recording backend and one idle player on the object "speaker".
// Both raw pointers refer to things the engine owns, so they are dead once the object is destroyed
// or the engine is reset.
struct Sound : ::testing::Test, EngineFixture {
    std::shared_ptr<std::vector<std::string>> calls;
    pk::SceneObject* speaker = nullptr;
    pk::SoundPlayer* player = nullptr;

    Sound() {
        write_wav(assets / "resources/sounds/tone_half.wav", 0.5);
        write_wav(assets / "resources/sounds/tone_one.wav", 1.0);
        auto audio = std::make_unique<RecordingAudio>();
        // Taken before audio is moved into the config, after which the test has no other way to
        // the recorded calls.
        calls = audio->calls;
        pk::EngineConfig config;
        config.asset_roots = {assets, PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
        config.echo_log = false;
        config.audio = std::move(audio);
        engine = std::make_unique<pk::EngineHost>(std::move(config));
        speaker = &engine->world().create("speaker", nullptr);
        player = &speaker->add<pk::SoundPlayer>();
        // Turned off so that the first frame starts nothing and each test decides when the first
        // call happens.
        player->play_on_start = false;
        player->clip = "sounds/tone_one";
    }

    // The trace's sound starts as "time clip volume object".
    std::vector<std::string> starts() const {
        std::vector<std::string> out;
        for (const auto& line : engine->trace().lines()) {
            if (line.find("\"sound_started\"") == std::string::npos) continue;
            auto field = [&](const std::string& key) {
                // Skips the key, its two quotes and the colon: for "t" that is 1 + 3 = 4
                // characters. The key has to be in the line, because a failed find is not checked.
                const auto at = line.find("\"" + key + "\":") + key.size() + 3;
                // A value ends at the first comma or closing brace, so this suits plain numbers
                // and names without either character.
                const auto end = line.find_first_of(",}", at);
                std::string v = line.substr(at, end - at);
                if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
                return v;
            };
            out.push_back(field("t") + " " + field("clip") + " " + field("volume") + " " +
                          field("object"));
        }
        return out;
    }
    // Counts the starts traced while their kind was switched off, which includes effects that
    // never reached the device.
    int muted_starts() const {
        int n = 0;
        for (const auto& line : engine->trace().lines()) {
            if (line.find("\"sound_started\"") != std::string::npos &&
                line.find("\"muted\":true") != std::string::npos)
                ++n;
        }
        return n;
    }
    int logs_containing(const std::string& text) const {
        int n = 0;
        // The event check matters because a clip's name can also stand in lines that are not log
        // messages.
        for (const auto& line : engine->trace().lines())
            if (line.find("\"event\":\"log\"") != std::string::npos &&
                line.find(text) != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(Sound, PlaysForTheClipsLengthAndRestartsWhenPlayedAgain) {
    until(1.0);
    player->play();
    EXPECT_TRUE(player->is_playing());
    until(1.0 + 0.6);
    // The first voice would have ended at 2.0. Still playing just before 2.6 shows that the length
    // is counted anew from 1.6.
    player->play();  // restarts: a new voice from the beginning, the old one stopped
    until(1.6 + 1.0 - kFrame);
    EXPECT_TRUE(player->is_playing());
    until(1.6 + 1.0 + kFrame);
    EXPECT_FALSE(player->is_playing());

    // There is no "stop 2": a voice that reaches its end by itself is not stopped through the
    // backend.
    EXPECT_EQ(*calls, (std::vector<std::string>{"start tone_one 1 once 0 -> 1", "stop 1",
                                                "start tone_one 1 once 0 -> 2"}));
    EXPECT_EQ(starts(), (std::vector<std::string>{"1.0 sounds/tone_one 1.0 speaker",
                                                  "1.6 sounds/tone_one 1.0 speaker"}));
}

// A quarter second is played before the pause, and the wait until 2.0 is longer than the whole
// clip, so time spent paused must not count. The rest then runs from 2.0 to 2.75.
TEST_F(Sound, PlayAfterPauseResumesWhereItStoppedButAfterStopStartsOver) {
    player->play();
    until(0.25);
    player->pause();
    EXPECT_FALSE(player->is_playing());
    until(2.0);
    EXPECT_FALSE(player->is_playing());
    player->play();  // 0.75 s of the clip are left
    until(2.0 + 0.75 - kFrame);
    EXPECT_TRUE(player->is_playing());
    until(2.0 + 0.75 + kFrame);
    EXPECT_FALSE(player->is_playing());

    player->play();
    until(3.0);
    player->stop();
    EXPECT_FALSE(player->is_playing());
    // Started at 3.0, it is still playing just before 4.0, so the part heard before the stop was
    // not taken off.
    player->play();  // from the beginning again
    until(3.0 + 1.0 - kFrame);
    EXPECT_TRUE(player->is_playing());

    EXPECT_EQ(*calls, (std::vector<std::string>{"start tone_one 1 once 0 -> 1", "pause 1",
                                                "resume 1", "start tone_one 1 once 0 -> 2",
                                                "stop 2", "start tone_one 1 once 0 -> 3"}));
    EXPECT_EQ(starts().size(), 4u);  // the resume is a start too
}

TEST_F(Sound, DelayedStartBeginsAtItsTimeAndEndsALengthLater) {
    until(1.0);
    player->play_delayed(0.5f);
    until(1.5 - kFrame);
    EXPECT_FALSE(player->is_playing());
    // Nothing may reach the device while the start is waiting; the voice is not merely opened
    // early and held.
    EXPECT_TRUE(calls->empty());
    until(1.5 + kFrame / 2);
    EXPECT_TRUE(player->is_playing());
    until(2.5 - kFrame);
    EXPECT_TRUE(player->is_playing());
    until(2.5 + kFrame);
    EXPECT_FALSE(player->is_playing());
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0], "1.5 sounds/tone_one 1.0 speaker");

    // A stop cancels a start that is still waiting.
    player->play_delayed(0.2f);
    player->stop();
    // Runs well past the 0.2 seconds, so a start that was only put off would show up.
    until(engine->time() + 0.5);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(Sound, OneShotsPlayBesideTheMainVoiceAtTheScaledVolume) {
    player->volume = 0.8f;
    player->play_one_shot("sounds/tone_half", 0.5f);
    // is_playing speaks for the main voice alone, so a one-shot that is sounding does not count.
    EXPECT_FALSE(player->is_playing());
    player->play();
    player->play_one_shot("sounds/tone_half", 1.0f);
    player->stop();  // the one-shots play on
    // A one-shot's level is the player's volume times its own scale: 0.8 * 0.5 = 0.4, then 0.8 *
    // 1.0 = 0.8. Only voice 2, the main one, is stopped.
    EXPECT_EQ(*calls, (std::vector<std::string>{"start tone_half 0.4 once 0 -> 1",
                                                "start tone_one 0.8 once 0 -> 2",
                                                "start tone_half 0.8 once 0 -> 3", "stop 2"}));
    EXPECT_EQ(starts(), (std::vector<std::string>{"0.0 sounds/tone_half 0.4 speaker",
                                                  "0.0 sounds/tone_one 0.8 speaker",
                                                  "0.0 sounds/tone_half 0.8 speaker"}));
}

TEST_F(Sound, VolumeChangesReachThePlayingVoiceOncePerLevel) {
    player->play();
    player->set_volume(0.5f);
    // Setting the same level again must add no call, and neither may the frames that pass without
    // a change.
    player->set_volume(0.5f);
    frames(1);
    player->volume = 0.25f;  // a field set directly is followed at the next frame
    frames(1);
    player->pause();
    // The level goes to the paused voice straight away, so "volume 1 0.75" stands before "resume
    // 1" and the sound does not come back at the old level.
    player->set_volume(0.75f);
    player->play();
    EXPECT_EQ(*calls,
              (std::vector<std::string>{"start tone_one 1 once 0 -> 1", "volume 1 0.5",
                                        "volume 1 0.25", "pause 1", "volume 1 0.75", "resume 1"}));
}

TEST_F(Sound, VoicesEndWithTheirObjectAndWithTheirScene) {
    player->play();
    player->play_one_shot("sounds/tone_half", 1);
    // The calls are checked with no frame in between, so destroying the object must stop its main
    // voice and its one-shot at once. speaker and player are not to be used after this.
    engine->destroy(*speaker);
    EXPECT_EQ(*calls,
              (std::vector<std::string>{"start tone_one 1 once 0 -> 1",
                                        "start tone_half 1 once 0 -> 2", "stop 1", "stop 2"}));

    // A looping player that plays on start, and a scene load that ends it.
    calls->clear();
    scene("Loud", R"({"objects": [{"name": "music", "components": [
        {"type": "SoundPlayer", "clip": "sounds/tone_half", "volume": 0.5, "loop": true}]}]})");
    scene("Quiet", R"({"objects": [{"name": "nothing"}]})");
    ASSERT_TRUE(engine->load_scene_now("Loud"));
    frames(1);
    auto& music = engine->find("music")->get<pk::SoundPlayer>();
    // Ten times the clip's half second, so only looping can keep it playing, and the log must show
    // one start rather than one per round.
    until(5.0);
    EXPECT_TRUE(music.is_playing());
    engine->load_scene("Quiet");
    frames(1);
    // Voice numbers run on after clear(), because the counter lives in the backend and not in the
    // list.
    EXPECT_EQ(*calls, (std::vector<std::string>{"start tone_half 0.5 loop 0 -> 3", "stop 3"}));
}

TEST_F(Sound, APlayerKeptAcrossLoadsStopsWhenTheEngineGoes) {
    player->loop = true;
    speaker->keep_across_loads();
    player->play();
    // The backend goes with the engine, but the list it wrote to is shared and can still be read.
    auto kept_calls = calls;
    engine.reset();
    EXPECT_EQ(kept_calls->back(), "stop 1");
}

TEST_F(Sound, AMissingClipIsSilentAndLoggedOncePerPath) {
    player->clip = "sounds/nowhere";
    // Asking again on later frames must neither repeat the message nor leave the player looking
    // busy.
    for (int i = 0; i < 3; ++i) {
        player->play();
        EXPECT_FALSE(player->is_playing());
        frames(1);
    }
    player->play_one_shot("sounds/nowhere", 1);
    player->play_one_shot("sounds/elsewhere", 1);
    // The same missing path was just asked for by a one-shot, and still only one message is
    // expected, so the record is shared between players and one-off sounds.
    pk::play_sound_at(*engine, "sounds/elsewhere", {0, 0, -10}, 1);
    EXPECT_TRUE(calls->empty());
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(logs_containing("sounds/nowhere"), 1);
    EXPECT_EQ(logs_containing("sounds/elsewhere"), 1);
    EXPECT_EQ(faults(), 0);
}

TEST_F(Sound, OneOffSoundsAtAPointAreTracedWithoutAnObject) {
    until(0.5);
    pk::play_sound_at(*engine, "sounds/tone_half", {0, 0, -10}, 0.3f);
    EXPECT_EQ(*calls, (std::vector<std::string>{"start tone_half 0.3 once 0 -> 1"}));
    // The dash stands where an object's name would, since no player owns the sound.
    EXPECT_EQ(starts(), (std::vector<std::string>{"0.5 sounds/tone_half 0.3 -"}));
}

// Music and sound effects are switched off apart. A tune that is not heard plays on at
// silence, so that it comes back in step; an effect that is not heard is not started.
TEST_F(Sound, MusicAndEffectsSwitchedOffApartAreSilentAndComeBackInStep) {
    pk::SoundPlayer& tune = engine->world().create("tune", nullptr).add<pk::SoundPlayer>();
    tune.play_on_start = false;
    tune.music = true;
    tune.loop = true;
    tune.volume = 0.4f;
    tune.clip = "sounds/tone_half";

    // Switched off before the tune starts, so it begins at volume 0 as voice 1 and merely needs a
    // volume change to be heard later.
    engine->set_heard(pk::SoundKind::Music, false);
    tune.play();
    player->play_one_shot("sounds/tone_half", 1.0f);  // an effect, heard
    until(0.2);
    EXPECT_TRUE(tune.is_playing()) << "the map's music button reads it as playing";
    engine->set_heard(pk::SoundKind::Music, true);
    engine->set_heard(pk::SoundKind::Effect, false);
    until(0.3);
    // These two effects add no device call and are not caught up when effects come back. The main
    // voice below does start, at volume 0, so it can turn audible partway through.
    player->play_one_shot("sounds/tone_half", 1.0f);
    pk::play_sound_at(*engine, "sounds/tone_half", {0, 0, -10}, 1.0f);
    player->play();  // the main voice of an effect runs silent
    until(0.4);
    engine->set_heard(pk::SoundKind::Effect, true);
    until(0.5);

    // Voice 1 rises to the tune's own 0.4 and voice 3 to the player's 1. Neither is started a
    // second time, which is what keeps them in step.
    EXPECT_EQ(*calls, (std::vector<std::string>{"start tone_half 0 loop 0 -> 1",
                                                "start tone_half 1 once 0 -> 2", "volume 1 0.4",
                                                "start tone_one 0 once 0 -> 3", "volume 3 1"}));
    EXPECT_EQ(muted_starts(), 4);  // the tune, two one-shots and the main voice
}

// The length the players go by is the decoder's: the rate of the identification header and
// the granule position of the stream's last page; anything else is no clip.
TEST(OggLength, ComesFromTheLastPageOfTheVorbisStream) {
    const std::uint64_t none = ~std::uint64_t{0};
    // Takes the pages by value, so each case spoils its own copy before it is turned into bytes.
    auto with = [](std::vector<OggPage> pages, auto change) {
        change(pages);
        return ogg_bytes(pages);
    };
    // The last page is 27 header bytes, one length entry and 100 body bytes, 128 in all. Cutting
    // 50 ends inside its body and cutting 110 leaves 18 bytes of its header; either way the page
    // before counts, and 6000 / 8000 = 0.75.
    const std::string whole = ogg_bytes(vorbis_pages(12000));
    struct Case {
        const char* what;
        std::string bytes;
        // Empty means that the file is refused as a clip, which is different from a length of
        // zero.
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"a whole stream", whole, 1.5},
        {"a page on which no packet ends",
         with(vorbis_pages(12000),
              [&](auto& p) {
                  // Placed just before the last page. Taken as a number, this position would be
                  // enormous, so it has to be skipped and not read as going backwards.
                  p.insert(p.begin() + 3, {none, 7, 0, "x"});
              }),
         1.5},
        {"another stream's pages in between",
         with(vorbis_pages(12000),
              [](auto& p) {
                  // Serial 8 is not the stream being measured. If its position counted, it would
                  // give about 125 seconds, or make the real last page look like a step back.
                  p.insert(p.begin() + 3, {999999, 8, 2, vorbis_id(8000)});
              }),
         1.5},
        {"cut short in the last page", whole.substr(0, whole.size() - 50), 0.75},
        {"cut short in the page header", whole.substr(0, whole.size() - 110), 0.75},
        {"only the headers", with(vorbis_pages(12000), [](auto& p) { p.resize(2); }), std::nullopt},
        {"an Opus stream",
         with(vorbis_pages(12000), [](auto& p) { p[0].body = vorbis_id(8000, "OpusHe"); }),
         std::nullopt},
        {"a rate of 0", with(vorbis_pages(12000), [](auto& p) { p[0].body = vorbis_id(0); }),
         std::nullopt},
        {"no channels", with(vorbis_pages(12000), [](auto& p) { p[0].body[11] = 0; }),
         std::nullopt},
        {"a first page not marked as one",
         with(vorbis_pages(12000), [](auto& p) { p[0].flags = 0; }), std::nullopt},
        {"samples that go backwards",
         with(vorbis_pages(12000), [](auto& p) { p[2].granule = 20000; }), std::nullopt},
        {"an absurd sample count",
         with(vorbis_pages(12000), [](auto& p) { p[3].granule = std::uint64_t{1} << 63; }),
         std::nullopt},
        {"a header too short", with(vorbis_pages(12000), [](auto& p) { p[0].body.resize(12); }),
         std::nullopt},
        {"no Ogg at all", "OggS but nothing after it", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    const auto dir = pk::testing::make_temp_dir("ogg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_ogg(dir / "clip.ogg", c.bytes);
        // Exact comparison works because 1.5 and 0.75 have exact binary forms. Both functions must
        // agree, on refusals too.
        EXPECT_EQ(pk::ogg_length_seconds(dir / "clip.ogg"), c.seconds);
        EXPECT_EQ(pk::clip_length_seconds(dir / "clip.ogg"), c.seconds);
    }
    std::filesystem::remove_all(dir);
}

// The build ships a clip as Ogg Vorbis; a WAV of the same name still plays where there is no
// Ogg file, so a clip named without its extension finds either.
TEST_F(Sound, AnOggClipIsFoundBeforeAWavOfTheSameName) {
    // 16000 samples at 8000 Hz make two seconds, against one for the WAV the fixture wrote beside
    // it, so the playing time reveals which file was used.
    write_ogg(assets / "resources/sounds/tone_one.ogg", ogg_bytes(vorbis_pages(16000)));
    EXPECT_EQ(engine->resources().clip_file("sounds/tone_one"),
              assets / "resources/sounds/tone_one.ogg");
    EXPECT_EQ(engine->resources().clip_file("sounds/tone_half"),
              assets / "resources/sounds/tone_half.wav");
    player->play();
    until(1.9);
    EXPECT_TRUE(player->is_playing()) << "the Ogg file's two seconds, not the WAV's one";
    until(2.0 + kFrame);
    EXPECT_FALSE(player->is_playing());
    // The recorded name has no extension, so this shows a single start; the file chosen is proved
    // by the path and the length above.
    EXPECT_EQ(calls->front(), "start tone_one 1 once 0 -> 1");
}

}  // namespace
