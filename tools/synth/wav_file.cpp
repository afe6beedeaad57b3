// RIFF/WAVE writer: a 44-byte header then the samples, little-endian byte by byte so the
// file is the same on any host.
#include "tools/synth/wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace pk::synth {

// A failed open leaves the stream in a failed state and makes the write a no-op, so the test after
// it also catches a path that could not be opened.
bool write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Binary mode stops Windows from turning each 0x0A byte into two, which would shift the
    // samples.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "pipkin-synth: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
namespace {

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
    // Lowest byte first: 22050 is 0x5622 and goes out as 22 56 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void put_u16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put_tag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// Clamping first keeps the product within 16 bits. The scale is symmetric, so -1 gives -32767, and
// 0.5 gives 16383.5, rounded to 16384.
std::int16_t quantise(double x) {
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    return static_cast<std::int16_t>(std::lround(x * 32767.0));
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<double>& samples, int rate) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8, plus the samples.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    // Length of the format fields, from the PCM tag through bits per sample.
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(rate));
    put_u32(out, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
    put_u16(out, 2);                                     // bytes per frame
    put_u16(out, 16);                                    // bits per sample
    put_tag(out, "data");
    put_u32(out, data_bytes);
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (double s : samples) put_u16(out, static_cast<std::uint16_t>(quantise(s)));

    return write_bytes(path, out);
}

}  // namespace pk::synth
