// Writes a clip as an Ogg Vorbis mono file, the form the game ships its sounds in (a tenth
// of the WAV's size); libvorbisenc does the encoding.
#pragma once

#include <string>
#include <vector>

namespace pk::synth {

// Variable bit rate quality on libvorbis's scale from -0.1 to 1. At these the decoded clips
// keep their levels and octave bands within a fraction of a decibel of the 16-bit masters;
// the effects' short attacks (a click is 90 ms) need the higher one.
inline constexpr float kMusicQuality = 0.6f;
inline constexpr float kEffectQuality = 0.8f;

// Samples run from -1 to 1; anything beyond is clamped, as in the WAV master. The stream's
// serial number comes from `serial_seed` (the clip's name), so the same clip always gives
// the same bytes. Returns false, after printing the path, when the file cannot be written.
bool write_ogg(const std::string& path, const std::vector<double>& samples, int rate,
               const std::string& serial_seed, float quality);

}  // namespace pk::synth
