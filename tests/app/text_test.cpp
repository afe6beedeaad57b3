// Text through SDL2_ttf, HarfBuzz and the Noto fonts: each language's strings get the face
// that has their letters, render with ink, and Hebrew comes out right to left.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/sdl/font_finder.h"
#include "app/sdl/text_renderer.h"

namespace {

using pk::sdl::FaceChoice;
using pk::sdl::TextRenderer;

// A rendered text's coverage (alpha) as a grid, for comparing glyph placement.
struct Coverage {
    // Both stay 0 for a text that gave no surface; otherwise `alpha` holds exactly w * h values,
    // row after row with no padding.
    int w = 0, h = 0;
    std::vector<int> alpha;
    // Checks no bounds: callers keep x below w and y below h.
    int at(int x, int y) const { return alpha[static_cast<std::size_t>(y * w + x)]; }
    // Counts the pixels more than half covered, so faint antialiased edges add nothing.
    int ink() const {
        int n = 0;
        for (int a : alpha) n += a > 128;
        return n;
    }
};

// Takes over the surface and frees it, so a render call can be passed straight in. A null surface
// gives an empty grid, which the tests notice by its zero width.
Coverage coverage_of(SDL_Surface* s) {
    Coverage c;
    if (!s) return c;
    // One known 32-bit layout, whatever the renderer returned, puts alpha in the top eight bits of
    // each pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    c.w = argb->w;
    c.h = argb->h;
    // The pitch is in bytes and may exceed the visible width, so rows are stepped by pitch / 4
    // pixels, not by w.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            c.alpha.push_back(static_cast<int>(
                static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24));
    SDL_FreeSurface(argb);
    return c;
}

// The column of `whole` where `part` fits best (the least absolute difference).
int best_offset(const Coverage& whole, const Coverage& part) {
    // Stays -1 if `part` is wider than `whole`, as no column is then tried.
    int best = -1;
    long best_cost = std::numeric_limits<long>::max();
    // Rows are compared from the top, and only those both grids have.
    const int h = std::min(whole.h, part.h);
    for (int dx = 0; dx + part.w <= whole.w; ++dx) {
        long cost = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < part.w; ++x) cost += std::abs(whole.at(dx + x, y) - part.at(x, y));
        // Strictly less: of equally good columns the leftmost wins.
        if (cost < best_cost) {
            best_cost = cost;
            best = dx;
        }
    }
    return best;
}

class TextTest : public ::testing::Test {
protected:
    // Declared before `text`, whose callback writes here: members are destroyed in reverse order,
    // so the log outlives the renderer.
    std::vector<std::string> log;
    TextRenderer text{[this](const std::string& line) { log.push_back(line); }};

    Coverage render(const std::string& s, const std::string& language, int size = 48) {
        // The last 0 is the wrap width: the text stays on one line.
        return coverage_of(text.render(s, pk::sdl::choose_face(s, language, ""), size, 0, 0));
    }
};

TEST_F(TextTest, EachLanguageGetsAFaceThatHasAllItsLetters) {
    struct Case {
        const char* text;
        const char* language;
        const char* family;
        const char* script;
        bool rtl;
    };
    // The same Han script goes to a Japanese, Traditional or Simplified face by the language
    // alone; a bare "zh" counts as Simplified. Digits in a Hebrew game take the Latin face, since
    // the text decides before the language does.
    const Case cases[] = {
        {"עוד משחקים", "he", "Noto Sans Hebrew", "Hebr", true},
        {"他のゲーム", "ja", "Noto Sans CJK JP", "Hani", false},
        {"家長控制", "ja", "Noto Sans CJK JP", "Hani", false},  // kanji in a Japanese game
        {"更多遊戲", "zh-Hant", "Noto Sans CJK TC", "Hani", false},
        {"更多游戏", "zh-Hans", "Noto Sans CJK SC", "Hani", false},
        {"为了父母", "zh", "Noto Sans CJK SC", "Hani", false},
        {"Больше игр", "ru", "Noto Sans", "Cyrl", false},
        {"Rodičovská Kontrola", "cs", "Noto Sans", "Latn", false},
        {"3 + 4 = ?", "he", "Noto Sans", "Latn", false},  // digits stay left to right
    };
    for (const Case& c : cases) {
        const FaceChoice face = pk::sdl::choose_face(c.text, c.language, "");
        EXPECT_EQ(face.family, c.family) << c.text;
        EXPECT_STREQ(face.script, c.script) << c.text;
        EXPECT_EQ(face.rtl, c.rtl) << c.text;
        const auto file = pk::sdl::find_font(face.family, face.language);
        // Must stop the test here, because the next line dereferences the result.
        ASSERT_TRUE(file.has_value()) << face.family;
        EXPECT_EQ(file->family, face.family) << "fontconfig gave another family for " << c.text;
        TTF_Font* font = text.font(face);
        ASSERT_NE(font, nullptr) << face.family;
        const std::string s = c.text;
        // No increment: next_code_point moves `i` past each whole UTF-8 sequence, two bytes for a
        // Hebrew letter, three for a kanji.
        for (std::size_t i = 0; i < s.size();) {
            const char32_t cp = pk::sdl::next_code_point(s, i);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                << c.text << ": U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
}

TEST_F(TextTest, HebrewJapaneseAndRussianRenderVisibleGlyphs) {
    ASSERT_TRUE(text.shaping()) << "SDL2_ttf without HarfBuzz";
    const std::pair<const char*, const char*> cases[] = {
        {"שלום", "he"}, {"こんにちは", "ja"}, {"Привет", "ru"}};
    for (const auto& [s, language] : cases) {
        const Coverage c = render(s, language);
        ASSERT_GT(c.w, 0) << s;
        EXPECT_GT(c.ink(), 200) << s;
    }
    // The message is built only on failure, so front() is never called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(TextTest, HebrewIsLaidOutRightToLeft) {
    // Alef then bet in memory: read right to left, alef must stand to the right of bet.
    const Coverage both = render("אב", "he"), alef = render("א", "he"), bet = render("ב", "he");
    // With both letters narrower than the pair, best_offset has columns to try and cannot return
    // -1.
    ASSERT_GT(both.w, alef.w);
    ASSERT_GT(both.w, bet.w);
    const int alef_at = best_offset(both, alef), bet_at = best_offset(both, bet);
    EXPECT_GT(alef_at, bet_at);
    // Four pixels of slack for side bearings: in a pair 60 wide, an alef 32 wide must start at
    // column 24 or later.
    EXPECT_GE(alef_at + alef.w, both.w - 4) << "alef is not at the right end";
    EXPECT_LE(bet_at, 4) << "bet is not at the left end";
}

TEST_F(TextTest, WrappingKeepsLinesInsideTheWidth) {
    const FaceChoice face = pk::sdl::choose_face("Controle dos Pais", "pt", "");
    const Coverage one_line = coverage_of(text.render("Controle dos Pais", face, 40, 0, 0));
    // Half the measured width cannot hold the whole text, whatever the font's metrics, so at least
    // one break is forced.
    const Coverage wrapped =
        coverage_of(text.render("Controle dos Pais", face, 40, 0, one_line.w / 2));
    EXPECT_LE(wrapped.w, one_line.w / 2);
    EXPECT_GE(wrapped.h, one_line.h * 2);
}

}  // namespace
