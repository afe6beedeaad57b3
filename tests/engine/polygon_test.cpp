// Outlines for polygon colliders: which are refused, how any usable one splits into convex
// pieces that cover it exactly, and the point test presses use.
#include "engine/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Outline = std::vector<pk::Vec2>;

// Splits outlines into convex pieces and measures the result, then tries outlines that must be
// refused and points in and around a concave shape. The area here is signed: half the sum of the
// corners' cross products, positive when they run counter-clockwise. Pieces come out
// counter-clockwise, so their areas simply add up, while the outline's own area may be negative
// and is compared by its absolute value.
float area(const Outline& pts) {
    float sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const pk::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum / 2;
}

// Places corners evenly, counter-clockwise from the top. With an inner radius above 0 it makes a
// star: twice as many corners, the odd ones on the inner radius, so regular(5, 1.8f, 0.97f) has
// 10.
Outline regular(int corners, float radius, float inner = 0) {
    Outline out;
    const int n = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const float r = inner > 0 && i % 2 ? inner : radius;
        const float a = 1.5707963f + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

struct Shape {
    const char* what;
    Outline outline;
    // An upper bound, so a split into fewer pieces passes too.
    std::size_t most_pieces;
};

TEST(Polygon, AnyUsableOutlineSplitsIntoConvexPiecesThatCoverItExactly) {
    const Shape shapes[] = {
        {"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1},
        {"square, clockwise, with a corner on an edge",
         {{-1, -1}, {-1, 1}, {1, 1}, {1, 0}, {1, -1}},
         1},
        {"sixteen-sided circle", regular(16, 1.7f), 3},
        {"five-point star", regular(5, 1.8f, 0.97f), 6},
        {"U", {{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-2, 1}}, 3},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
        // As many corners as an outline may have: each point a triangle of its own, and the
        // middle, a 128-sided circle, in pieces of 8 corners.
        {"128-point star", regular(128, 1.8f, 1.7f), 128 + 21},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        ASSERT_EQ(pk::outline_problem(s.outline), "");
        const auto pieces = pk::convex_pieces(s.outline, 8);
        // A piece of 8 corners holds 6 triangles. The sixteen-sided circle has 14 triangles and so
        // needs 3 pieces; the middle of the 128-point star has 126, which makes 126 / 6 = 21.
        EXPECT_LE(pieces.size(), s.most_pieces);
        float covered = 0;
        for (const Outline& piece : pieces) {
            ASSERT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const pk::Vec2 a = piece[i], b = piece[(i + 1) % piece.size()],
                               c = piece[(i + 2) % piece.size()];
                // Strictly above 0, so three corners in a line fail as well: the extra corner at
                // (1, 0) on the clockwise square may not survive in its single piece.
                EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0)
                    << "convex, counter-clockwise";
            }
            covered += area(piece);
            // Each piece lies inside the outline: its middle does.
            pk::Vec2 middle{0, 0};
            // The mean of a convex piece's corners lies inside that piece, so a middle outside the
            // outline shows a piece spanning a notch.
            for (pk::Vec2 p : piece)
                middle = {middle.x + p.x / piece.size(), middle.y + p.y / piece.size()};
            EXPECT_TRUE(pk::inside_outline(s.outline, middle));
        }
        EXPECT_NEAR(covered, std::fabs(area(s.outline)), 1e-4f) << "no gaps, no overlaps";
    }
}

TEST(Polygon, OutlinesThatCannotBeAShapeAreRefusedWithTheReason) {
    struct Bad {
        Outline outline;
        const char* problem;
    };
    // The 257 corners are one past the limit, which the 128-point star above meets exactly with
    // 256. In the last outline (2, 2) comes twice but not in a row, so it counts as a crossing and
    // not as a repeated corner.
    const Bad cases[] = {
        {{{0, 0}, {1, 0}}, "needs at least 3 corners"},
        {regular(257, 1), "has 257 corners, more than 256"},
        {{{0, 0}, {1, 0}, {NAN, 1}}, "not a finite number"},
        {{{0, 0}, {1, 0}, {1, 0}, {0, 1}}, "the same corner twice in a row"},
        {{{0, 0}, {1, 0}, {2, 0}}, "crosses itself"},                  // all on one line
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "crosses itself"},          // a bow tie
        {{{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}, "crosses itself"},  // a corner on an edge
        {{{0, 0}, {2, 0}, {1, 0}, {1, 2}}, "crosses itself"},          // folding back on itself
        {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {3, 1}, {1, 1}, {2, 2}},
         "crosses itself"},  // touching
    };
    for (const Bad& c : cases) {
        const std::string problem = pk::outline_problem(c.outline);
        // Only a part of the message has to match, so its other wording is free to change.
        EXPECT_NE(problem.find(c.problem), std::string::npos)
            << c.problem << ", got \"" << problem << "\"";
    }
}

TEST(Polygon, APointIsInsideAConcaveOutlineOnlyWhereTheOutlineIs) {
    // The notch spans x from -1 to 1 above y = 0. The three points inside lie in the base, the
    // left arm and the right arm.
    const Outline u = {{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-2, 1}};
    EXPECT_TRUE(pk::inside_outline(u, {0, -0.5f}));
    EXPECT_TRUE(pk::inside_outline(u, {-1.5f, 0.5f}));
    EXPECT_TRUE(pk::inside_outline(u, {1.5f, 0.5f}));
    EXPECT_FALSE(pk::inside_outline(u, {0, 0.5f})) << "in the notch, inside the hull only";
    // To the right of the shape, level with the two corners of the notch's floor.
    EXPECT_FALSE(pk::inside_outline(u, {3, 0}));
    EXPECT_FALSE(pk::inside_outline(u, {0, -1.5f}));
}

}  // namespace
