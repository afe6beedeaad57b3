// Turning draw items into textured quads.
#include "app/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/sdl/size_steps.h"

namespace pk::sdl {

namespace {

// Clamping comes first because a value outside 0 to 1 would wrap in the cast to Uint8. Rounding
// takes 0.5 to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdl_colour(Colour c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// How long a unit along local x and local y is in the world.
float x_stretch(const Affine& m) { return std::hypot(m.a, m.b); }
// This is the length of the transformed y axis, so rotation leaves it alone: a scale of 2 turned
// by 90 degrees still gives 2.
float y_stretch(const Affine& m) { return std::hypot(m.c, m.d); }

}  // namespace

// camera_size is half the visible height in world units: size 5 on a 720 pixel high screen gives
// 720 / 10 = 72 pixels per unit. A size of zero or less gives 0, which draw() takes as nothing to
// show.
ScreenMapping ScreenMapping::of(const DrawList& list, int width, int height) {
    ScreenMapping s;
    s.centre_x = list.camera_position.x;
    s.centre_y = list.camera_position.y;
    s.width = static_cast<float>(width);
    s.height = static_cast<float>(height);
    s.pixels_per_unit = list.camera_size > 0 ? s.height / (2 * list.camera_size) : 0;
    return s;
}

// Clears the screen, then walks the items in list order, since later ones cover earlier ones.
// Neighbours with the same mask are drawn together as one run, so the mask is set up once for all
// of them. Masks -1, 0, 0, 1 give one plain item, a run of two and a run of one.
void DrawListRenderer::draw(const DrawList& list, const std::string& language, int width, int height) {
    const SDL_Color bg = list.has_camera ? sdl_colour(list.background) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // Most scenes have no masks: their layers go until one comes.
    if (list.masks.empty()) layers_.release();
    if (!list.has_camera) return;  // no camera sees anything
    const ScreenMapping screen = ScreenMapping::of(list, width, height);
    if (screen.pixels_per_unit <= 0) return;
    // place() culls against bounds_, so it must be set before the first item.
    bounds_ = {0, 0, screen.width, screen.height};
    const DrawItem* items = list.items.data();
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count;) {
        if (items[i].mask < 0) {
            draw_item(items[i++], screen, language);
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && items[end].mask == items[i].mask) ++end;
        draw_masked(list, items + i, items + end, screen, language);
        i = end;
    }
}

void DrawListRenderer::draw_item(const DrawItem& item, const ScreenMapping& screen, const std::string& language) {
    if (item.colour.a <= 0) return;
    if (item.kind == DrawItem::Kind::Sprite) draw_sprite(item, screen);
    else draw_text(item, screen, language);
}

// Works out the pixel box around the group's shapes, draws the shapes and then the run's items
// into the layers, and combines them within that box. bounds_ is narrowed meanwhile and put back
// at the end.
void DrawListRenderer::draw_masked(const DrawList& list, const DrawItem* first, const DrawItem* last,
                                   const ScreenMapping& screen, const std::string& language) {
    const MaskGroup& group = list.masks[static_cast<std::size_t>(first->mask)];
    // Nothing of the run shows outside its masks' bounds on screen.
    float left = screen.width, top = screen.height, right = 0, bottom = 0;
    for (std::uint32_t s = group.first; s < group.first + group.count; ++s) {
        const MaskShape& shape = list.mask_shapes[s];
        for (const float sx : {-0.5f, 0.5f})
            for (const float sy : {-0.5f, 0.5f}) {
                const Vec3 w = shape.transform.apply({sx * shape.size.x, sy * shape.size.y, 0});
                const SDL_FPoint p = screen.to_pixels(w.x, w.y);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
    }
    const int width = static_cast<int>(screen.width), height = static_cast<int>(screen.height);
    // Rounding goes outwards so that partly covered edge pixels are kept: 10.3 to 20.2 becomes 10
    // to 21. A group with no shapes, or with all of them off screen, leaves an empty box and the
    // run is skipped before bounds_ is touched.
    const int x0 = std::max(0, static_cast<int>(std::floor(left))), y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(right))), y1 = std::min(height, static_cast<int>(std::ceil(bottom)));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    // From here place() also drops items that are on screen but outside the masks' box.
    bounds_ = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(area.w), static_cast<float>(area.h)};
    if (layers_.ready(width, height)) {
        layers_.begin_masks(area);
        for (std::uint32_t s = group.first; s < group.first + group.count; ++s) {
            const MaskShape& shape = list.mask_shapes[s];
            if (shape.picture) {
                // White vertices leave the picture's own colours and alpha unchanged. A shape
                // without a picture is a solid rectangle.
                draw_picture(*shape.picture, shape.size, shape.transform, SDL_Color{255, 255, 255, 255}, screen);
            } else {
                SDL_Vertex v[4];
                if (place(shape.transform, -shape.size.x / 2, -shape.size.y / 2, shape.size.x / 2, shape.size.y / 2,
                          SDL_Color{255, 255, 255, 255}, screen, v))
                    draw_quad(nullptr, v);
            }
        }
        // The shapes must be complete before the items start, and finish() comes after both.
        layers_.begin_items(area);
        for (const DrawItem* item = first; item != last; ++item) draw_item(*item, screen, language);
        layers_.finish(area);
    } else {
        // A renderer without layers clips the run to its masks' bounds, not their shape.
        SDL_RenderSetClipRect(renderer_, &area);
        for (const DrawItem* item = first; item != last; ++item) draw_item(*item, screen, language);
        // Without this reset everything drawn later would stay clipped to this run's box.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    bounds_ = {0, 0, screen.width, screen.height};
}

// Fills v with the corners, clockwise from the texture's top left, and returns whether their
// bounding box overlaps bounds_. v is filled even when the result is false. The test is on the
// box, so a rotated quad may pass with only its empty corner inside; touching an edge does not
// count.
bool DrawListRenderer::place(const Affine& m, float x0, float y0, float x1, float y1, SDL_Color colour,
                             const ScreenMapping& screen, SDL_Vertex (&v)[4]) const {
    // Texture row 0 is the top, local y points up: (x0, y1) is the texture's top-left corner.
    const float local[4][2] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float left = screen.width, top = screen.height, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 w = m.apply({local[i][0], local[i][1], 0});
        v[i].position = screen.to_pixels(w.x, w.y);
        v[i].color = colour;
        v[i].tex_coord = {uv[i][0], uv[i][1]};
        left = std::min(left, v[i].position.x);
        right = std::max(right, v[i].position.x);
        top = std::min(top, v[i].position.y);
        bottom = std::max(bottom, v[i].position.y);
    }
    // Off-screen pieces (templates parked far away, pages scrolled out) cost no raster.
    return right > bounds_.x && bottom > bounds_.y && left < bounds_.x + bounds_.w && top < bounds_.y + bounds_.h;
}

void DrawListRenderer::draw_quad(SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
    // SDL draws only triangles, so the quad is split along the diagonal from corner 0 to corner 2.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void DrawListRenderer::draw_sprite(const DrawItem& item, const ScreenMapping& screen) {
    if (item.picture && !item.picture->empty())
        draw_picture(*item.picture, item.size, item.transform, sdl_colour(item.colour), screen);
}

void DrawListRenderer::draw_picture(const std::string& picture, Vec2 size, const Affine& m, SDL_Color colour,
                                    const ScreenMapping& screen) {
    SDL_Vertex v[4];
    // Culling comes before the texture lookup, so an off-screen picture never asks for one.
    if (!place(m, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, colour, screen, v)) return;
    // The size in pixels goes to the lookup: 2 units stretched by 1.5 at 72 pixels per unit is
    // 216.
    const float w = size.x * x_stretch(m) * screen.pixels_per_unit;
    const float h = size.y * y_stretch(m) * screen.pixels_per_unit;
    if (SDL_Texture* texture = pictures_.texture(picture, w, h)) draw_quad(texture, v);
}

void DrawListRenderer::draw_text(const DrawItem& item, const ScreenMapping& screen, const std::string& language) {
    if (!item.text || item.text->empty() || item.font_size <= 0) return;
    // Glyphs are rendered for the text's height on screen; a stretched text is stretched.
    const float pixels_per_local = y_stretch(item.transform) * screen.pixels_per_unit;
    // The rendered size may differ from the size wanted; texture_units below makes up for it. A
    // font size of 0.5 at 72 pixels per unit wants 36; were the step 40, a texture pixel would be
    // 0.5 / 40 = 0.0125 units and an image 100 pixels wide would still cover 1.25 units.
    const int pixel_size = text_step(item.font_size * pixels_per_local);
    // Text this small is not drawn, which also keeps the division below away from zero.
    if (pixel_size < 2) return;
    const float texture_units = item.font_size / static_cast<float>(pixel_size);  // local units per texture pixel
    // The box width in texture pixels, rounded down so that lines stay inside it: 4 units at
    // 0.0125 is 320. A box without a width passes 0.
    const int wrap = item.size.x > 0 ? static_cast<int>(std::floor(item.size.x / texture_units)) : 0;
    const FaceChoice face = choose_face(*item.text, language, item.font ? *item.font : std::string());
    const TextImage image = texts_.image(renderer_, *item.text, face, pixel_size, item.align, wrap);
    if (!image.texture) return;
    const float tw = static_cast<float>(image.width) * texture_units;
    const float th = static_cast<float>(image.height) * texture_units;
    // Aligned horizontally in the box, centred vertically.
    const float half_box = item.size.x / 2;
    // For a box 4 wide and text 1.25 wide, x0 is -2 when aligned left, 0.75 when aligned right and
    // -0.625 when centred.
    const float x0 = item.align < 0 ? -half_box : item.align > 0 ? half_box - tw : -tw / 2;
    SDL_Vertex v[4];
    if (place(item.transform, x0, -th / 2, x0 + tw, th / 2, sdl_colour(item.colour), screen, v))
        draw_quad(image.texture, v);
}

namespace {

// A running hash in which each byte is mixed in before the multiply, so the order of the calls
// matters as well as the values.
struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's own bytes, so a pointer would count by its address; strings go through
    // text() instead.
    template <class T>
    void value(const T& v) { bytes(&v, sizeof v); }
    void text(const std::string* s) {
        const std::size_t n = s ? s->size() : 0;
        // The length goes first so that neighbouring strings cannot run together: "ab", "c" and
        // "a", "bc" differ. A null string hashes like an empty one.
        value(n);
        if (s) bytes(s->data(), n);
    }
};

}  // namespace

// Strings count by their contents, so a list built afresh with equal values gives the same
// signature. A new field that changes the picture has to be added here, or a change in it goes
// unnoticed.
std::uint64_t draw_list_signature(const DrawList& list, int width, int height) {
    Fingerprint f;
    f.value(width);
    f.value(height);
    f.value(list.has_camera);
    f.value(list.camera_position);
    f.value(list.camera_size);
    f.value(list.background);
    for (const MaskShape& shape : list.mask_shapes) {
        f.text(shape.picture);
        f.value(shape.size);
        f.value(shape.transform);
    }
    for (const MaskGroup& group : list.masks) f.value(group);
    for (const DrawItem& item : list.items) {
        f.value(item.kind);
        f.text(item.picture);
        f.value(item.size);
        f.value(item.transform);
        f.value(item.colour);
        f.value(item.mask);
        // The text fields of a sprite are left out, so a change in them does not alter the
        // signature.
        if (item.kind == DrawItem::Kind::Text) {
            f.text(item.text);
            f.text(item.font);
            f.value(item.font_size);
            f.value(item.align);
            f.value(item.rtl);
        }
    }
    return f.h;
}

}  // namespace pk::sdl
