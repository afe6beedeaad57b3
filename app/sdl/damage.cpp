// Matching a frame's items with the last frame's by look, keeping the longest run of matches
// that stayed in order, and merging what is left into a few rectangles that do not overlap.
#include "app/sdl/damage.h"

#include <algorithm>

namespace pk::sdl {

namespace {
// A rectangle costs a pass over the items on top of its pixels: two rectangles are drawn as
// their union when that adds fewer pixels than this.
constexpr long long kRectCost = 64LL * 64;
// A frame is drawn in at most this many rectangles; past this share of the screen, whole.
constexpr std::size_t kMostRects = 24;
constexpr double kMostShare = 0.6;
// Up to this many rectangles are merged pair by pair; more are gathered on cells first.
constexpr std::size_t kMostExact = 4 * kMostRects;
// The side of the finest cells, in pixels.
constexpr int kFirstCell = 16;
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
    changes_ = 0;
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
    changes_ = rects_.size();

    if (rects_.size() <= kMostExact) merge();
    if (rects_.size() > kMostRects) {
        // Many small changes (a pile of falling shapes) are gathered on ever coarser cells
        // until they make few rectangles.
        changed_ = rects_;
        for (int cell = kFirstCell; rects_.size() > kMostRects; cell *= 2) cover_cells(cell);
    }
    separate();
    long long area = 0;
    for (const PixelRect& r : rects_) area += r.area();
    if (static_cast<double>(area) > kMostShare * static_cast<double>(screen.area()))
        rects_.assign(1, screen);
    return rects_;
}

void Damage::cover_cells(int cell) {
    const int columns = (width_ + cell - 1) / cell, rows = (height_ + cell - 1) / cell;
    const auto at = [columns](int column, int row) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(column);
    };
    cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
    for (const PixelRect& r : changed_) {
        for (int row = r.y0 / cell; row <= (r.y1 - 1) / cell; ++row) {
            for (int column = r.x0 / cell; column <= (r.x1 - 1) / cell; ++column)
                cells_[at(column, row)] = true;
        }
    }
    // Each row's runs of covered cells; a run over the same columns as one that ended in the
    // row above makes that rectangle taller. No two rectangles overlap.
    rects_.clear();
    open_.clear();
    for (int row = 0; row < rows; ++row) {
        const int top = row * cell, bottom = std::min(top + cell, height_);
        growing_.clear();
        for (int column = 0; column < columns;) {
            if (!cells_[at(column, row)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && cells_[at(column, row)]) ++column;
            const int x0 = first * cell, x1 = std::min(column * cell, width_);
            const auto above = std::find_if(open_.begin(), open_.end(), [&](std::size_t k) {
                return rects_[k].x0 == x0 && rects_[k].x1 == x1;
            });
            if (above != open_.end()) {
                rects_[*above].y1 = bottom;
                growing_.push_back(*above);
            } else {
                rects_.push_back({x0, top, x1, bottom});
                growing_.push_back(rects_.size() - 1);
            }
        }
        std::swap(open_, growing_);
    }
    if (rects_.size() <= kMostExact) merge();
}

void Damage::separate() {
    // Drawn one after the other, overlapping rectangles would blend their common pixels twice
    // when drawing goes a run of items at a time over all of them.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < rects_.size() && !joined; ++a) {
            for (std::size_t b = a + 1; b < rects_.size() && !joined; ++b) {
                if (!rects_[a].overlaps(rects_[b])) continue;
                rects_[a] = rects_[a].united(rects_[b]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
                joined = true;
            }
        }
    }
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
