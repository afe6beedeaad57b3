// Ogg Vorbis writer on libvorbisenc: the three header packets on pages of their own, then
// the samples in blocks, each page written out as soon as the stream gives one.
#include "tools/synth/ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/synth/wav_file.h"

namespace pk::synth {
namespace {

// FNV-1a: a stable serial number from the clip's name.
int serial_of(const std::string& seed) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : seed) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7FFFFFFF);
}

// The value the WAV master stores for a sample, as the float a decoder gives back for it.
float as_pcm16(double x) {
    x = std::clamp(x, -1.0, 1.0);
    return static_cast<float>(std::lround(x * 32767.0)) / 32768.0f;
}

// Owns libvorbis's encoder state, cleared in the reverse order of its making.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (stream_ready) ogg_stream_clear(&stream);
        if (block_ready) vorbis_block_clear(&block);
        if (dsp_ready) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool dsp_ready = false, block_ready = false, stream_ready = false;
};

void append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool write_ogg(const std::string& path, const std::vector<double>& samples, int rate,
               const std::string& serial_seed, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, rate, quality) != 0) {
        std::fprintf(stderr, "pipkin-synth: libvorbisenc refuses %d Hz at quality %.2f for %s\n",
                     rate, static_cast<double>(quality), path.c_str());
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "TITLE", serial_seed.c_str());
    e.dsp_ready = vorbis_analysis_init(&e.dsp, &e.info) == 0;
    e.block_ready = e.dsp_ready && vorbis_block_init(&e.dsp, &e.block) == 0;
    e.stream_ready = e.block_ready && ogg_stream_init(&e.stream, serial_of(serial_seed)) == 0;
    if (!e.stream_ready) {
        std::fprintf(stderr, "pipkin-synth: cannot start the encoder for %s\n", path.c_str());
        return false;
    }

    std::vector<unsigned char> out;
    ogg_page page;
    {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&e.stream, &id);
        ogg_stream_packetin(&e.stream, &comments);
        ogg_stream_packetin(&e.stream, &codebooks);
        // The audio starts on a fresh page, as decoders expect.
        while (ogg_stream_flush(&e.stream, &page) != 0) append(out, page);
    }

    constexpr std::size_t kBlock = 1024;
    std::size_t fed = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t n = std::min(kBlock, samples.size() - fed);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = as_pcm16(samples[fed + i]);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            fed += n;
        } else {
            vorbis_analysis_wrote(&e.dsp, 0);  // the end: the last page carries the exact length
        }
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) append(out, page);
            }
        }
        if (n == 0) {
            while (ogg_stream_flush(&e.stream, &page) != 0) append(out, page);
            ended = true;
        }
    }

    return write_bytes(path, out);
}

}  // namespace pk::synth
