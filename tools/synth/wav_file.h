// Writes a clip as a 16-bit PCM mono WAV file, the one format the game's mixer is given.
#pragma once

#include <string>
#include <vector>

namespace pk::synth {

// Samples run from -1 to 1; anything beyond is clamped. Returns false, after printing
// the path, when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<double>& samples, int rate);

// Writes `bytes` as the whole file at `path`; false, after printing the path, when it cannot.
bool write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace pk::synth
