// Outlines: the checks, ear clipping into triangles, and merging neighbouring triangles back
// into convex pieces as long as each stays convex and small enough (Hertel and Mehlhorn).
// Sums run in double precision so that near-straight corners are judged the same way
// everywhere.
#include "engine/polygon.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace pk {

namespace {

struct P {
    double x, y;
};

P to_p(Vec2 v) {
    return {v.x, v.y};
}
P minus(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
double cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
// Positive when a, b, c turn left (counter-clockwise).
double turn(P a, P b, P c) {
    return cross(minus(b, a), minus(c, b));
}

double signed_area(const std::vector<P>& pts) {
    double sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) sum += cross(pts[i], pts[(i + 1) % pts.size()]);
    return sum / 2;
}

// A turn this small against the lengths of its two edges counts as going straight on.
bool straight(P a, P b, P c) {
    const P e1 = minus(b, a), e2 = minus(c, b);
    return std::fabs(cross(e1, e2)) <= 1e-9 * std::hypot(e1.x, e1.y) * std::hypot(e2.x, e2.y);
}

bool on_segment(P p, P a, P b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int side(P a, P b, P p) {
    const double t = cross(minus(b, a), minus(p, a));
    return (t > 0) - (t < 0);
}

// Closed segments ab and cd share a point.
bool segments_meet(P a, P b, P c, P d) {
    const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    return (s1 == 0 && on_segment(c, a, b)) || (s2 == 0 && on_segment(d, a, b)) ||
           (s3 == 0 && on_segment(a, c, d)) || (s4 == 0 && on_segment(b, c, d));
}

bool in_triangle(P p, P a, P b, P c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

// The outline counter-clockwise, without corners on straight edges.
std::vector<P> tidy(const std::vector<Vec2>& outline) {
    std::vector<P> pts;
    pts.reserve(outline.size());
    for (Vec2 v : outline) pts.push_back(to_p(v));
    if (signed_area(pts) < 0) std::reverse(pts.begin(), pts.end());
    for (std::size_t i = 0; pts.size() > 3 && i < pts.size();) {
        const std::size_t n = pts.size();
        if (straight(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]))
            pts.erase(pts.begin() + static_cast<long>(i));
        else
            ++i;
    }
    return pts;
}

using Piece = std::vector<std::size_t>;  // corner indices, counter-clockwise

std::vector<Piece> ear_clip(const std::vector<P>& pts) {
    std::vector<std::size_t> left(pts.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<Piece> triangles;
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t ear = n;
        double best_turn = -1;  // the least bad corner, should no clean ear be found
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const P a = pts[left[(i + n - 1) % n]], b = pts[left[i]], c = pts[left[(i + 1) % n]];
            const double t = turn(a, b, c);
            if (t > best_turn) best_turn = t;
            if (t <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !in_triangle(pts[left[j]], a, b, c);
            }
            if (empty) ear = i;
        }
        if (ear == n) {
            // Only rounding can leave no ear in a checked outline: take the widest corner.
            for (std::size_t i = 0; i < n && ear == n; ++i) {
                if (turn(pts[left[(i + n - 1) % n]], pts[left[i]], pts[left[(i + 1) % n]]) ==
                    best_turn)
                    ear = i;
            }
        }
        // n is left's size, more than 3 in this loop (the analyzer does not follow a size).
        // NOLINTNEXTLINE(clang-analyzer-core.DivideZero)
        triangles.push_back({left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]});
        left.erase(left.begin() + static_cast<long>(ear));
    }
    triangles.push_back(left);
    return triangles;
}

bool convex(const std::vector<P>& pts, const Piece& piece) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P a = pts[piece[(i + n - 1) % n]], b = pts[piece[i]], c = pts[piece[(i + 1) % n]];
        if (turn(a, b, c) < 0 && !straight(a, b, c)) return false;
    }
    return true;
}

// The union of two pieces that share the edge u-v (a runs u to v, b runs v to u), or an
// empty piece when they do not share one.
Piece joined(const Piece& a, const Piece& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t u = a[i], v = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            Piece out;
            for (std::size_t k = 0; k < a.size(); ++k)
                out.push_back(a[(i + 1 + k) % a.size()]);  // v ... u
            for (std::size_t k = 2; k < b.size(); ++k)
                out.push_back(b[(j + k) % b.size()]);  // after u, before v
            return out;
        }
    }
    return {};
}

}  // namespace

std::string outline_problem(const std::vector<Vec2>& outline) {
    const std::size_t n = outline.size();
    if (n < 3) return "needs at least 3 corners";
    if (n > kMaxOutlineCorners)
        return "has " + std::to_string(n) + " corners, more than " +
               std::to_string(kMaxOutlineCorners);
    for (Vec2 v : outline)
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return "has a corner that is not a finite number";
    std::vector<P> pts;
    pts.reserve(outline.size());
    for (Vec2 v : outline) pts.push_back(to_p(v));
    for (std::size_t i = 0; i < n; ++i) {
        const P a = pts[i], b = pts[(i + 1) % n];
        if (a.x == b.x && a.y == b.y) return "has the same corner twice in a row";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const P a = pts[i], b = pts[(i + 1) % n];
        // The next edge may only share its start with this one: not fold back along it (so
        // corners all on one line are refused too).
        const P c = pts[(i + 2) % n];
        if (side(a, b, c) == 0 && (on_segment(c, a, b) || on_segment(a, b, c)))
            return "crosses itself";
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the last edge ends where the first starts
            if (segments_meet(a, b, pts[j], pts[(j + 1) % n])) return "crosses itself";
        }
    }
    return {};
}

std::vector<std::vector<Vec2>> convex_pieces(const std::vector<Vec2>& outline,
                                             std::size_t max_corners) {
    const std::vector<P> pts = tidy(outline);
    std::vector<Piece> pieces = ear_clip(pts);
    // Which piece holds each edge, running from corner u to corner v.
    std::unordered_map<std::size_t, std::size_t> holder;
    auto edge = [count = pts.size()](std::size_t u, std::size_t v) { return u * count + v; };
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        for (std::size_t i = 0; i < pieces[p].size(); ++i)
            holder[edge(pieces[p][i], pieces[p][(i + 1) % pieces[p].size()])] = p;
    }
    // The diagonals between the triangles, each once.
    std::vector<std::pair<std::size_t, std::size_t>> diagonals;
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        for (std::size_t i = 0; i < pieces[t].size(); ++i) {
            const std::size_t u = pieces[t][i], v = pieces[t][(i + 1) % pieces[t].size()];
            if (auto other = holder.find(edge(v, u)); other != holder.end() && other->second > t)
                diagonals.emplace_back(u, v);
        }
    }
    // Each diagonal is tried once. A union refused now is never allowed later: pieces only
    // grow, so the angles at the diagonal's ends only widen and the corners only add up. One
    // pass therefore merges as far as starting over after every merge would, in time linear
    // in the corners.
    for (const auto& [u, v] : diagonals) {
        const std::size_t a = holder[edge(u, v)], b = holder[edge(v, u)];
        if (a == b) continue;
        Piece both = joined(pieces[a], pieces[b]);
        if (both.empty() || both.size() > max_corners || !convex(pts, both)) continue;
        for (std::size_t k = 0; k < pieces[b].size(); ++k)
            holder[edge(pieces[b][k], pieces[b][(k + 1) % pieces[b].size()])] = a;
        pieces[a] = std::move(both);
        pieces[b].clear();
    }
    std::erase_if(pieces, [](const Piece& p) { return p.empty(); });
    std::vector<std::vector<Vec2>> out;
    for (const Piece& piece : pieces) {
        std::vector<Vec2> corners;
        const std::size_t n = piece.size();
        for (std::size_t i = 0; i < n; ++i) {
            const P a = pts[piece[(i + n - 1) % n]], b = pts[piece[i]], c = pts[piece[(i + 1) % n]];
            if (!straight(a, b, c))
                corners.push_back({static_cast<float>(b.x), static_cast<float>(b.y)});
        }
        out.push_back(std::move(corners));
    }
    return out;
}

bool inside_outline(const std::vector<Vec2>& outline, Vec2 p) {
    bool inside = false;
    const std::size_t n = outline.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace pk
