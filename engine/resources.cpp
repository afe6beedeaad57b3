// Resource lookup over the asset roots, and the file headers the engine reads itself: an
// SVG's size and a sound clip's length (WAV or Ogg Vorbis).
#include "engine/resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>

namespace pk {

// Turns resource paths into files by trying the asset roots in order, and measures pictures and
// clips by reading their headers. Lookups by name go through resource() to find(), which yields a
// path or nothing. picture_size() and clip_length() pass that path to the free header readers and
// keep the answer in a map under the resource path, an empty answer included, so a missing or
// unreadable file is not tried again during the life of the object. The readers keep no state
// between calls and report failure as an empty optional.
Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::vector<std::filesystem::path> Resources::default_roots() {
    // Set and not empty, the variable replaces the other roots entirely. Its parts are split at
    // ':' and empty ones dropped, so "a::b:" gives a and b, while ":" alone gives no roots at all.
    if (const char* env = std::getenv("PIPKIN_ASSETS"); env && *env) {
        std::vector<std::filesystem::path> roots;
        std::string list = env;
        std::size_t start = 0;
        while (start <= list.size()) {
            const auto colon = list.find(':', start);
            const std::string part =
                list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!part.empty()) roots.emplace_back(part);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        return roots;
    }
    // An installed game keeps its assets beside it, in ../share/pipkin-play/assets.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the program file: /opt/game/bin/play looks in
        // /opt/game/share/pipkin-play/assets. The folder counts only if it holds "scenes";
        // otherwise the compiled-in roots are used.
        const auto installed = exe.parent_path().parent_path() / "share" / "pipkin-play" / "assets";
        if (std::filesystem::is_directory(installed / "scenes", ec)) return {installed};
    }
    return {PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
}

std::optional<std::filesystem::path> Resources::find(const std::string& relative) const {
    // Resource paths come from scene files: never let one climb out of the asset roots.
    if (relative.find("..") != std::string::npos || (!relative.empty() && relative[0] == '/'))
        return std::nullopt;
    for (const auto& root : roots_) {
        auto candidate = root / relative;
        std::error_code ec;
        // The error_code form keeps a missing or unreadable root from throwing; the search just
        // moves to the next one. Directories do not match, so an empty path finds nothing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<Vec2> Resources::picture_size(const std::string& path) {
    auto it = picture_sizes_.find(path);
    if (it != picture_sizes_.end()) return it->second;
    std::optional<Vec2> size;
    if (auto file = resource(path, ".svg")) size = svg_size(*file);
    picture_sizes_.emplace(path, size);
    return size;
}

std::optional<std::filesystem::path> Resources::clip_file(const std::string& path) const {
    // Every root is tried for the .ogg before any is tried for the .wav, so an .ogg in the last
    // root wins over a .wav in the first.
    if (auto ogg = resource(path, ".ogg")) return ogg;
    return resource(path, ".wav");
}

std::optional<double> Resources::clip_length(const std::string& path) {
    auto it = clip_lengths_.find(path);
    if (it != clip_lengths_.end()) return it->second;
    std::optional<double> length;
    if (auto file = clip_file(path)) length = clip_length_seconds(*file);
    clip_lengths_.emplace(path, length);
    return length;
}

std::optional<Vec2> svg_size(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 4096 bytes makes read() fail but still fills the front, so the count
    // read decides, not the stream state. The "<svg" must begin within these bytes.
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto svg = head.find("<svg");
    if (svg == std::string::npos) return std::nullopt;
    const auto end = head.find('>', svg);
    const std::string tag =
        head.substr(svg, end == std::string::npos ? std::string::npos : end - svg);
    // The leading \s keeps "stroke-width" from passing for width. Only digits and dots are
    // captured, so "120px" gives 120.
    static const std::regex width(R"(\swidth\s*=\s*["']\s*([0-9.]+))"),
        height(R"(\sheight\s*=\s*["']\s*([0-9.]+))");
    std::smatch w, h;
    if (!std::regex_search(tag, w, width) || !std::regex_search(tag, h, height))
        return std::nullopt;
    // A size that is no number, or none a picture could have, makes the picture unreadable.
    auto length = [](const std::string& text) -> std::optional<float> {
        char* end = nullptr;
        const float v = std::strtof(text.c_str(), &end);
        // Zero fails the lower bound, and a number too large for a float becomes infinity and
        // fails the upper one. A lone "." converts nothing, which leaves end at the start of the
        // text.
        if (end == text.c_str() || !(v > 0 && v <= kMaxPictureSize)) return std::nullopt;
        return v;
    };
    const auto x = length(w[1].str()), y = length(h[1].str());
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<double> wav_length_seconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    auto u32 = [](const unsigned char* p) {
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t byte_rate = 0;
    // Walks the chunks, each an id and a little-endian size, until "data". "fmt " must come first,
    // since it supplies the byte rate: 176400 data bytes at 88200 a second give 2.0. The samples
    // themselves are never read.
    while (in) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const std::uint32_t size = u32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4)) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byte_rate = u32(fmt + 8);
            // Skips what is left of a longer format chunk. Chunks are padded to an even length,
            // and the pad byte is not in the size, hence size & 1; without it the next id would be
            // read one byte off.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (byte_rate == 0) return std::nullopt;
            return static_cast<double>(size) / byte_rate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

std::optional<double> ogg_length_seconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto file_size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);

    // A page: "OggS", version 0, flags, granule position (64 bits), serial, sequence, CRC,
    // the segment count and table, then the body the table sizes.
    constexpr unsigned char kFirstPage = 0x02, kLastPage = 0x04;
    std::uint32_t serial = 0, rate = 0;
    std::int64_t granule = -1;
    std::uint64_t at = 0;
    // Hops from page to page by their computed sizes without reading the bodies. Leaving the loop
    // by break keeps the granule position found so far, so a file cut off after some whole pages
    // still has a length; a break on the first page leaves rate at 0 and yields nothing.
    for (bool first = true;; first = false) {
        unsigned char head[27];
        if (at + sizeof head > file_size || !in.seekg(static_cast<std::streamoff>(at)) ||
            !in.read(reinterpret_cast<char*>(head), sizeof head) ||
            std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) {
            break;
        }
        unsigned char table[255];
        // One byte, so at most 255: the table always fits, and a body is at most 255 * 255 = 65025
        // bytes.
        const unsigned segments = head[26];
        if (!in.read(reinterpret_cast<char*>(table), segments)) break;
        std::uint64_t body = 0;
        for (unsigned i = 0; i < segments; ++i) body += table[i];
        const std::uint64_t body_at = at + sizeof head + segments;
        if (body_at + body > file_size) break;  // cut short: the decoder stops before it too

        std::uint32_t page_serial = 0;
        std::uint64_t page_granule = 0;
        // Both numbers are stored lowest byte first, so they are built from the highest index
        // down.
        for (int i = 3; i >= 0; --i) page_serial = page_serial << 8 | head[14 + i];
        for (int i = 7; i >= 0; --i) page_granule = page_granule << 8 | head[6 + i];
        // The stream already stands at the body, just past the table. This page fixes the serial
        // number, and later pages with another serial are stepped over without touching the
        // length.
        if (first) {
            // The identification header: packet type 1, "vorbis", version 0, channels, rate.
            unsigned char id[16];
            if (!(head[5] & kFirstPage) || body < sizeof id ||
                !in.read(reinterpret_cast<char*>(id), sizeof id) || id[0] != 1 ||
                std::memcmp(id + 1, "vorbis", 6) != 0 || (id[7] | id[8] | id[9] | id[10]) != 0 ||
                id[11] == 0) {
                return std::nullopt;
            }
            for (int i = 3; i >= 0; --i) rate = rate << 8 | id[12 + i];
            if (rate == 0) return std::nullopt;
            serial = page_serial;
        } else if (page_serial == serial) {
            // All ones: no packet ends on this page. The stream's samples never go backwards.
            if (page_granule != ~std::uint64_t{0}) {
                // The upper bound keeps the cast to a signed value from turning negative. An equal
                // position is accepted, a smaller one refuses the whole file.
                if (page_granule > (std::uint64_t{1} << 62) ||
                    static_cast<std::int64_t>(page_granule) < granule)
                    return std::nullopt;
                granule = static_cast<std::int64_t>(page_granule);
            }
            if (head[5] & kLastPage) break;
        }
        at = body_at + body;
    }
    if (rate == 0 || granule <= 0) return std::nullopt;
    // Samples over samples per second: a last position of 96000 at rate 48000 is 2.0 seconds.
    return static_cast<double>(granule) / rate;
}

std::optional<double> clip_length_seconds(const std::filesystem::path& file) {
    // Opened only to read the first four bytes; the chosen reader opens the file again from its
    // start. Anything not starting with "OggS" goes to the WAV reader, which checks its own
    // header.
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return std::nullopt;
    if (!std::memcmp(magic, "OggS", 4)) return ogg_length_seconds(file);
    return wav_length_seconds(file);
}

}  // namespace pk
