// The log's layout, as SQLite documents its file format: a 32-byte header (magic, version,
// page size, checkpoint number, two salts, a checksum of the first 24 bytes), then frames of
// a 24-byte header (page number, the database's size in pages on the frame that commits a
// transaction and 0 on the others, the two salts, a checksum running on from the frame
// before over the first 8 bytes of this header and the page) and the page itself. Numbers
// are big-endian; the checksum's words are little-endian when the magic ends in 2. The pages
// are b-tree pages: a table leaf (type 13) holds cells of a payload size, a rowid and a
// record, whose header lists the type of each column.
#include "engine/settings_log.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

namespace pk::settings_db {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::uint32_t kMagic = 0x377f0682;  // or ...83: the checksum's words big-endian
constexpr std::size_t kHeader = 32, kFrameHeader = 24;
// A settings log is a few pages; a file past this is no log of ours to read through.
constexpr std::uintmax_t kMostRead = std::uintmax_t{64} << 20;

std::uint32_t big32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t little32(const unsigned char* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

struct Sum {
    std::uint32_t s0 = 0, s1 = 0;
    bool operator==(const Sum&) const = default;
};

Sum checksum(const unsigned char* p, std::size_t n, bool big, Sum s) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        const std::uint32_t a = big ? big32(p + i) : little32(p + i);
        const std::uint32_t b = big ? big32(p + i + 4) : little32(p + i + 4);
        s.s0 += a + s.s1;
        s.s1 += b + s.s0;
    }
    return s;
}

// A b-tree varint at `at` (1 to 9 bytes); nothing when it runs past `end`.
std::optional<std::uint64_t> varint(const Bytes& page, std::size_t& at, std::size_t end) {
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return std::nullopt;
        const unsigned char b = page[at++];
        if (i == 8) return v << 8 | b;
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80)) return v;
    }
    return v;
}

// The rows of a table leaf page whose records are (text, integer): the settings table's, the
// only table of two columns (the play diary's have six). Anything that does not read as such
// is passed over; a page is hostile input here.
void read_rows(const Bytes& page, bool first_page, std::size_t frame,
               std::map<std::string, std::pair<int, std::size_t>>& rows) {
    const std::size_t head = first_page ? 100 : 0;
    if (page.size() < head + 8 || page[head] != 13) return;
    const std::size_t cells = std::size_t{page[head + 3]} << 8 | page[head + 4];
    const std::size_t usable = page.size();
    for (std::size_t c = 0; c < cells; ++c) {
        const std::size_t pointer = head + 8 + 2 * c;
        if (pointer + 2 > usable) return;
        std::size_t at = std::size_t{page[pointer]} << 8 | page[pointer + 1];
        const auto payload = varint(page, at, usable);
        if (!payload || !varint(page, at, usable)) continue;  // the rowid
        // A payload too large for the page spills onto overflow pages: no settings row does.
        if (*payload > usable - 35 || at + *payload > usable) continue;
        const std::size_t end = at + static_cast<std::size_t>(*payload), record = at;
        const auto header_size = varint(page, at, end);
        if (!header_size || record + *header_size > end) continue;
        const auto key_type = varint(page, at, record + *header_size);
        const auto value_type = varint(page, at, record + *header_size);
        if (!key_type || !value_type || at != record + *header_size) continue;
        if (*key_type < 13 || *key_type % 2 == 0) continue;  // the key is text
        const std::size_t key_size = static_cast<std::size_t>((*key_type - 13) / 2);
        static const int kIntSizes[] = {0, 1, 2, 3, 4, 6, 8, -1, 0, 0};
        if (*value_type > 9 || kIntSizes[*value_type] < 0) continue;  // the value an integer
        const std::size_t value_size = static_cast<std::size_t>(kIntSizes[*value_type]);
        std::size_t data = record + static_cast<std::size_t>(*header_size);
        if (data + key_size + value_size != end) continue;
        std::string key(page.begin() + static_cast<long>(data),
                        page.begin() + static_cast<long>(data + key_size));
        data += key_size;
        std::int64_t value = *value_type == 9 ? 1 : 0;
        if (value_size > 0) {
            // The sign from the first byte.
            value = page[data] < 0x80 ? page[data] : static_cast<std::int64_t>(page[data]) - 256;
            for (std::size_t i = 1; i < value_size; ++i) value = value * 256 + page[data + i];
        }
        auto& kept = rows[key];
        if (frame >= kept.second) kept = {static_cast<int>(value), frame};
    }
}

}  // namespace

LogCheck check_log(const std::filesystem::path& wal) {
    LogCheck out;
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    if (ec || size <= kHeader || size > kMostRead) return out;
    Bytes log(static_cast<std::size_t>(size));
    std::ifstream in(wal, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(log.data()), static_cast<std::streamsize>(log.size())))
        return out;
    const unsigned char* h = log.data();
    const std::uint32_t magic = big32(h);
    const bool big = (magic & 1) != 0;
    std::size_t page_size = big32(h + 8);
    if (page_size == 1) page_size = 65536;
    const bool sized = page_size >= 512 && page_size <= 65536 && (page_size & (page_size - 1)) == 0;
    const Sum header_sum{big32(h + 24), big32(h + 28)};
    const bool header_ok =
        (magic | 1) == (kMagic | 1) && sized && checksum(h, 24, big, {}) == header_sum;
    if (!sized) page_size = 4096;  // the usual size, to read the frames of a damaged header
    const std::size_t frame_size = kFrameHeader + page_size;
    const std::size_t frames = (log.size() - kHeader) / frame_size;
    if (frames == 0) return out;
    auto frame_at = [&](std::size_t k) { return log.data() + kHeader + k * frame_size; };
    // The frames of this log carry its salts; others are left from before it was restarted.
    const unsigned char* salts = header_ok ? h + 16 : frame_at(0) + 8;
    auto ours = [&](std::size_t k) {
        return big32(frame_at(k) + 8) == big32(salts) &&
               big32(frame_at(k) + 12) == big32(salts + 4);
    };
    // Whether each frame's checksum holds, running on from the one stored in the frame before.
    std::vector<bool> intact(frames);
    Sum before = header_sum;
    for (std::size_t k = 0; k < frames; ++k) {
        const unsigned char* f = frame_at(k);
        const Sum stored{big32(f + 16), big32(f + 20)};
        Sum sum = checksum(f, 8, big, before);
        sum = checksum(f + kFrameHeader, page_size, big, sum);
        intact[k] = ours(k) && sum == stored;
        before = stored;
    }
    // What SQLite replays: frames up to the first that fails, as far as the last commit.
    std::size_t replayed = 0;
    if (header_ok) {
        for (std::size_t k = 0; k < frames && intact[k]; ++k)
            if (big32(frame_at(k) + 4) != 0) replayed = k + 1;
    }
    // The committed transactions after that: up to the last intact commit of this log.
    std::size_t last = replayed;
    for (std::size_t k = replayed; k < frames; ++k)
        if (intact[k] && big32(frame_at(k) + 4) != 0) last = k + 1;
    if (last == replayed) return out;  // at most a transaction that never committed
    out.damaged = true;
    std::size_t bad = replayed;
    while (bad < last && intact[bad]) ++bad;
    out.what = header_ok ? "frame " + std::to_string(bad + 1) + " of " + std::to_string(frames) +
                               " fails its checksum"
                         : "its header is damaged";
    std::map<std::string, std::pair<int, std::size_t>> rows;
    for (std::size_t k = replayed; k < last; ++k) {
        if (!intact[k]) continue;
        const Bytes page(frame_at(k) + kFrameHeader, frame_at(k) + kFrameHeader + page_size);
        read_rows(page, big32(frame_at(k)) == 1, k, rows);
    }
    for (const auto& [key, kept] : rows) out.rows[key] = kept.first;
    return out;
}

}  // namespace pk::settings_db
