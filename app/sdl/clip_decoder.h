// A sound clip decoded into the samples the audio device plays (its rate, sample format and
// channels), without the mixer: SDL2_mixer decodes a compressed clip holding its audio lock,
// which stops every sound for as long as a tune takes to decode. This may run on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pk::sdl {

struct DeviceFormat {
    int frequency = 44100;
    std::uint16_t format = 0;  // an SDL_AudioFormat
    int channels = 2;
};

struct DecodedClip {
    std::vector<std::uint8_t> samples;  // interleaved, in the device's format
    std::string error;                  // why there are none
};

// Decodes an Ogg Vorbis or WAV file (told apart by its first bytes) and converts it.
DecodedClip decode_clip(const std::string& file, const DeviceFormat& device);

}  // namespace pk::sdl
