/*
 * Turns a sound file into raw samples in the device's format. The first four bytes pick a reader:
 * Ogg data becomes 16-bit PCM, and everything else goes to SDL as a WAV and keeps the format SDL
 * reports. Both paths end in the same conversion step, which fills the result. Failures are not
 * thrown: the result then has no samples and its error text says why. No state is kept between
 * calls.
 */
#include "app/sdl/clip_decoder.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace pk::sdl {

namespace {

struct Pcm {
    std::vector<std::uint8_t> samples;  // signed 16-bit, the machine's byte order
    int frequency = 0, channels = 0;
};

bool read_ogg(const std::string& file, Pcm& pcm, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    pcm.frequency = static_cast<int>(info->rate);
    pcm.channels = info->channels;
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    // Only a size hint: the total is negative when the stream cannot tell its length, and the loop
    // below grows the vector anyway. A frame is one 2-byte sample per channel, so 1000 stereo
    // frames reserve 4000 bytes.
    if (frames > 0)
        pcm.samples.reserve(static_cast<std::size_t>(frames) * 2 *
                            static_cast<std::size_t>(pcm.channels));
    const int big_endian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char buffer[16384];
    int section = 0;
    for (;;) {
        // One call gives at most a packet's worth of bytes, often less than the buffer, so reading
        // goes on until 0 marks the end. The 2 and 1 ask for 16-bit signed samples.
        const long got = ov_read(&vf, buffer, sizeof buffer, big_endian, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            // A damaged packet: libvorbisfile skips it and goes on with the next one.
            if (got == OV_HOLE) continue;
            error = "damaged Vorbis data";
            ov_clear(&vf);
            return false;
        }
        pcm.samples.insert(pcm.samples.end(), buffer, buffer + got);
    }
    // Also closes the file that ov_fopen opened, so each way out after a successful open has to
    // pass through ov_clear.
    ov_clear(&vf);
    return true;
}

// On success the caller owns `buffer` and must give it back with SDL_FreeWAV; on failure there is
// nothing to free.
bool read_wav(const std::string& file, SDL_AudioSpec& wav_format, Uint8*& buffer, Uint32& length,
              std::string& error) {
    if (!SDL_LoadWAV(file.c_str(), &wav_format, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

// A file that cannot be opened or is shorter than four bytes counts as not Ogg, so the WAV reader
// gets it and supplies the error.
bool is_ogg(const std::string& file) {
    char magic[4] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    const bool ok = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "OggS", 4) == 0;
    std::fclose(f);
    return ok;
}

// Converts `length` bytes at `data` from `from` into the device's format.
bool convert(SDL_AudioFormat from, int channels, int frequency, const Uint8* data,
             std::size_t length, const DeviceFormat& device, DecodedClip& out) {
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(channels), frequency, device.format,
                          static_cast<Uint8>(device.channels), device.frequency);
    if (built < 0) {
        out.error = SDL_GetError();
        return false;
    }
    // Zero means the formats already match: the bytes are copied as they are.
    if (built == 0) {
        out.samples.assign(data, data + length);
        return true;
    }
    cvt.len = static_cast<int>(length);
    // SDL converts in place, and a step on the way may need more room than the result. With a
    // len_mult of 4, 1000 bytes of input get a 4000-byte buffer, cut to len_cvt afterwards.
    out.samples.resize(length * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(out.samples.data(), data, length);
    cvt.buf = out.samples.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        out.error = SDL_GetError();
        out.samples.clear();
        return false;
    }
    out.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    out.samples.shrink_to_fit();
    return true;
}

}  // namespace

DecodedClip decode_clip(const std::string& file, const DeviceFormat& device) {
    DecodedClip out;
    if (is_ogg(file)) {
        Pcm pcm;
        if (read_ogg(file, pcm, out.error))
            convert(AUDIO_S16SYS, pcm.channels, pcm.frequency, pcm.samples.data(),
                    pcm.samples.size(), device, out);
        return out;
    }
    SDL_AudioSpec wav_format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (read_wav(file, wav_format, buffer, length, out.error)) {
        convert(wav_format.format, wav_format.channels, wav_format.freq, buffer, length, device,
                out);
        // Freed whether or not the conversion worked, since `out` has its own copy of the samples.
        SDL_FreeWAV(buffer);
    }
    return out;
}

}  // namespace pk::sdl
