// Where a frame differs from the one before it, from what each frame draws: every item as a
// fingerprint of its look and the pixels it covers. A pixel needs drawing again only where an
// item appeared, left, changed its look or moved in the drawing order; everywhere else the
// same items in the same order draw the same colour.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pk::sdl {

// Pixels [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelRect united(const PixelRect& o) const;
    PixelRect clipped(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DrawnLook {
    std::uint64_t look;  // equal looks draw equal pixels
    PixelRect bounds;
};

class Damage {
public:
    // The rectangles of `items` (back to front) that differ from the last frame given, on a
    // screen of `width` x `height` whose every pixel also depends on `frame_look` (camera,
    // background, screen size): all of it when that changed or after invalidate(). Empty
    // when the frame is the same. Few, and no two of them overlap.
    const std::vector<PixelRect>& update(std::uint64_t frame_look, int width, int height,
                                         const std::vector<DrawnLook>& items);
    // The next update covers the whole screen.
    void invalidate() { valid_ = false; }
    // How many items the last update found come, gone, moved or changed (each counted for
    // the frame it is in), before their rectangles were merged.
    std::size_t changes() const { return changes_; }

private:
    void add(const PixelRect& r);
    void merge();
    // The changes gathered on a grid of `cell` pixels: the rectangles of the covered cells.
    void cover_cells(int cell);
    // Joins overlapping rectangles.
    void separate();

    bool valid_ = false;
    std::uint64_t frame_look_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<DrawnLook> last_;
    std::vector<PixelRect> rects_;
    std::size_t changes_ = 0;
    // Scratch, kept to spare the allocations.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> by_look_;
    std::vector<int> matched_, tails_, tail_index_, previous_;
    std::vector<bool> kept_old_, kept_new_;
    std::vector<PixelRect> changed_;
    std::vector<bool> cells_;
    std::vector<std::size_t> open_, growing_;
};

}  // namespace pk::sdl
