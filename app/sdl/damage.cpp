// Matching a frame's items with the last frame's by look, keeping the longest run of matches
// that stayed in order, and merging what is left into a few rectangles.
#include "app/sdl/damage.h"

#include <algorithm>

namespace pk::sdl {

namespace {
// A rectangle costs a pass over the items on top of its pixels: two rectangles are drawn as
// their union when that adds fewer pixels than this.
constexpr long long kRectCost = 64LL * 64;
// Past this many rectangles, or this share of the screen, the whole screen is drawn.
constexpr std::size_t kMostRects = 24;
constexpr double kMostShare = 0.6;
}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::clipped(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

const std::vector<PixelRect>& Damage::update(std::uint64_t frame_look, int width, int height,
                                             const std::vector<DrawnLook>& items) {
    rects_.clear();
    const PixelRect screen{0, 0, width, height};
    if (!valid_ || frame_look != frame_look_ || width != width_ || height != height_) {
        valid_ = true;
        frame_look_ = frame_look;
        width_ = width;
        height_ = height;
        last_ = items;
        if (!screen.empty()) rects_.push_back(screen);
        return rects_;
    }

    // Each new item takes the earliest old item of the same look that is still free.
    by_look_.clear();
    for (std::uint32_t j = 0; j < last_.size(); ++j) by_look_[last_[j].look].push_back(j);
    for (auto& [look, olds] : by_look_) std::reverse(olds.begin(), olds.end());
    matched_.assign(items.size(), -1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto it = by_look_.find(items[i].look);
        if (it == by_look_.end() || it->second.empty()) continue;
        matched_[i] = static_cast<int>(it->second.back());
        it->second.pop_back();
    }
    // The longest chain of matches whose old order is the new order stays as it was; every
    // other item moved in the order, came or went.
    tails_.clear();
    tail_index_.clear();
    previous_.assign(items.size(), -1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int m = matched_[i];
        if (m < 0) continue;
        const auto at = static_cast<std::size_t>(std::lower_bound(tails_.begin(), tails_.end(), m) -
                                                 tails_.begin());
        if (at > 0) previous_[i] = tail_index_[at - 1];
        if (at == tails_.size()) {
            tails_.push_back(m);
            tail_index_.push_back(static_cast<int>(i));
        } else {
            tails_[at] = m;
            tail_index_[at] = static_cast<int>(i);
        }
    }
    kept_old_.assign(last_.size(), false);
    kept_new_.assign(items.size(), false);
    for (int i = tail_index_.empty() ? -1 : tail_index_.back(); i >= 0;
         i = previous_[static_cast<std::size_t>(i)]) {
        kept_new_[static_cast<std::size_t>(i)] = true;
        kept_old_[static_cast<std::size_t>(matched_[static_cast<std::size_t>(i)])] = true;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!kept_new_[i]) add(items[i].bounds.clipped(screen));
    for (std::size_t j = 0; j < last_.size(); ++j)
        if (!kept_old_[j]) add(last_[j].bounds.clipped(screen));
    last_ = items;

    // Many small changes (a pile of falling shapes) are cheaper drawn as one screen.
    if (rects_.size() > 4 * kMostRects) {
        rects_.assign(1, screen);
        return rects_;
    }
    merge();
    long long area = 0;
    for (const PixelRect& r : rects_) area += r.area();
    if (rects_.size() > kMostRects ||
        static_cast<double>(area) > kMostShare * static_cast<double>(screen.area())) {
        rects_.assign(1, screen);
    }
    return rects_;
}

void Damage::add(const PixelRect& r) {
    if (!r.empty()) rects_.push_back(r);
}

void Damage::merge() {
    // Until no two rectangles are better drawn as one.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < rects_.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < rects_.size() && !merged; ++b) {
                const PixelRect u = rects_[a].united(rects_[b]);
                const long long both =
                    rects_[a].area() + rects_[b].area() - rects_[a].clipped(rects_[b]).area();
                if (u.area() - both > kRectCost) continue;
                rects_[a] = u;
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
                merged = true;
            }
        }
    }
}

}  // namespace pk::sdl
