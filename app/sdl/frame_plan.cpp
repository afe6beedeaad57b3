// Turning draw items into quads on screen, with their textures and fingerprints.
#include "app/sdl/frame_plan.h"

#include <algorithm>
#include <cmath>

#include "app/sdl/size_steps.h"

namespace pk::sdl {

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color sdl_colour(Colour c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// How long a unit along local x and local y is in the world.
float x_stretch(const Affine& m) {
    return std::hypot(m.a, m.b);
}
float y_stretch(const Affine& m) {
    return std::hypot(m.c, m.d);
}

struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string* s) {
        const std::size_t n = s ? s->size() : 0;
        value(n);
        if (s) bytes(s->data(), n);
    }
};

std::uint64_t look_of(const DrawItem& item) {
    Fingerprint f;
    f.value(item.kind);
    f.text(item.picture);
    f.value(item.size);
    f.value(item.transform);
    f.value(item.colour);
    if (item.kind == DrawItem::Kind::Text) {
        f.text(item.text);
        f.text(item.font);
        f.value(item.font_size);
        f.value(item.align);
        f.value(item.rtl);
    }
    return f.h;
}

}  // namespace

ScreenMapping ScreenMapping::of(const DrawList& list, int width, int height) {
    ScreenMapping s;
    s.centre_x = list.camera_position.x;
    s.centre_y = list.camera_position.y;
    s.width = static_cast<float>(width);
    s.height = static_cast<float>(height);
    s.pixels_per_unit = list.camera_size > 0 ? s.height / (2 * list.camera_size) : 0;
    return s;
}

const FramePlan& FramePlanner::plan(const DrawList& list, const std::string& language, int width,
                                    int height) {
    FramePlan& p = plan_;
    p.items.clear();
    p.quads.clear();
    p.masks.clear();
    p.screen = ScreenMapping::of(list, width, height);
    p.drawable = list.has_camera && p.screen.pixels_per_unit > 0;
    p.background = list.has_camera ? sdl_colour(list.background) : SDL_Color{0, 0, 0, 255};
    p.background.a = 255;
    Fingerprint frame;
    frame.value(width);
    frame.value(height);
    frame.value(p.drawable);
    frame.value(list.camera_position);
    frame.value(list.camera_size);
    frame.value(p.background);
    frame.text(&language);
    p.look = frame.h;
    if (!p.drawable) return p;

    const PixelRect screen{0, 0, width, height};
    for (const MaskGroup& group : list.masks) {
        PlannedItem m;
        m.first = static_cast<std::uint32_t>(p.quads.size());
        Fingerprint f;
        // Nothing of a masked run shows outside its masks' bounds on screen.
        float left = p.screen.width, top = p.screen.height, right = 0, bottom = 0;
        for (std::uint32_t s = group.first; s < group.first + group.count; ++s) {
            const MaskShape& shape = list.mask_shapes[s];
            f.text(shape.picture);
            f.value(shape.size);
            f.value(shape.transform);
            for (const float sx : {-0.5f, 0.5f}) {
                for (const float sy : {-0.5f, 0.5f}) {
                    const Vec3 w = shape.transform.apply({sx * shape.size.x, sy * shape.size.y, 0});
                    const SDL_FPoint px = p.screen.to_pixels(w.x, w.y);
                    left = std::min(left, px.x);
                    right = std::max(right, px.x);
                    top = std::min(top, px.y);
                    bottom = std::max(bottom, px.y);
                }
            }
            const SDL_Color white{255, 255, 255, 255};
            if (shape.picture) {
                plan_picture(*shape.picture, shape.size, shape.transform, white);
            } else {
                place(shape.transform, -shape.size.x / 2, -shape.size.y / 2, shape.size.x / 2,
                      shape.size.y / 2, 0, 0, 1, 1, white);
            }
        }
        m.count = static_cast<std::uint32_t>(p.quads.size()) - m.first;
        m.bounds =
            PixelRect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                      static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))}
                .clipped(screen);
        m.look = f.h;
        p.masks.push_back(m);
    }

    // A masked run is every item next to each other in the draw list under one mask group,
    // whether it shows or not, as the list would be drawn without a plan.
    std::uint32_t run = 0;
    int previous_mask = -1;
    for (const DrawItem& item : list.items) {
        if (item.mask != previous_mask) ++run;
        previous_mask = item.mask;
        if (item.colour.a <= 0) continue;
        PlannedItem planned;
        planned.first = static_cast<std::uint32_t>(p.quads.size());
        plan_item(item, language);
        planned.count = static_cast<std::uint32_t>(p.quads.size()) - planned.first;
        if (planned.count == 0) continue;
        float left = p.screen.width, top = p.screen.height, right = 0, bottom = 0;
        for (std::uint32_t q = planned.first; q < planned.first + planned.count; ++q) {
            for (const SDL_Vertex& v : p.quads[q].v) {
                left = std::min(left, v.position.x);
                right = std::max(right, v.position.x);
                top = std::min(top, v.position.y);
                bottom = std::max(bottom, v.position.y);
            }
        }
        // A pixel of margin: a quad's edge pixels are the rasteriser's to decide.
        planned.bounds =
            PixelRect{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                      static_cast<int>(std::ceil(right)) + 1,
                      static_cast<int>(std::ceil(bottom)) + 1}
                .clipped(screen);
        planned.look = look_of(item);
        planned.mask = item.mask;
        planned.run = run;
        p.items.push_back(planned);
    }
    // Masked drawing is done a run at a time: a change to any item of a run or to its masks
    // changes the look of the whole run.
    for (std::size_t i = 0; i < p.items.size();) {
        std::size_t end = i + 1;
        if (p.items[i].mask < 0) {
            i = end;
            continue;
        }
        while (end < p.items.size() && p.items[end].run == p.items[i].run) ++end;
        Fingerprint together;
        together.value(p.masks[static_cast<std::size_t>(p.items[i].mask)].look);
        for (std::size_t k = i; k < end; ++k) together.value(p.items[k].look);
        for (std::size_t k = i; k < end; ++k) {
            Fingerprint f;
            f.value(p.items[k].look);
            f.value(together.h);
            p.items[k].look = f.h;
        }
        i = end;
    }
    find_textures();
    return p;
}

void FramePlanner::find_textures() {
    // Every tile found again after the missing ones are made: making them may free others.
    plan_.complete = true;
    for (int pass = 0; pass < 2; ++pass) {
        for (PlannedQuad& q : plan_.quads)
            if (q.picture) q.texture = pictures_.find(*q.picture, q.raster, q.column, q.row);
        if (!pictures_.has_wanted()) return;
        pictures_.make_wanted();
    }
    // Still wanted after that: tiles the raster budget left for later, and textures that
    // failed to be made, tried again next frame.
    plan_.complete = !pictures_.has_wanted();
}

void FramePlanner::plan_item(const DrawItem& item, const std::string& language) {
    if (item.kind == DrawItem::Kind::Sprite) {
        if (item.picture && !item.picture->empty())
            plan_picture(*item.picture, item.size, item.transform, sdl_colour(item.colour));
    } else {
        plan_text(item, language);
    }
}

void FramePlanner::plan_picture(const std::string& picture, Vec2 size, const Affine& m,
                                SDL_Color colour) {
    const float ppu = plan_.screen.pixels_per_unit;
    const PictureCache::Raster raster =
        pictures_.raster(picture, size.x * x_stretch(m) * ppu, size.y * y_stretch(m) * ppu);
    if (raster.width <= 0) return;
    for (int row = 0; row < raster.rows; ++row) {
        for (int column = 0; column < raster.columns; ++column) {
            const PictureCache::Tile t = pictures_.tile(raster, column, row);
            // Tile fractions run from the top-left; local y points up.
            const float x0 = -size.x / 2 + t.x0 * size.x, x1 = -size.x / 2 + t.x1 * size.x;
            const float y1 = size.y / 2 - t.y0 * size.y, y0 = size.y / 2 - t.y1 * size.y;
            if (!place(m, x0, y0, x1, y1, t.u0, t.v0, t.u1, t.v1, colour)) continue;
            PlannedQuad& q = plan_.quads.back();
            q.picture = &picture;
            q.raster = raster;
            q.column = column;
            q.row = row;
            pictures_.find(picture, raster, column, row);
        }
    }
}

void FramePlanner::plan_text(const DrawItem& item, const std::string& language) {
    // Texts are made straight into textures: none before there is a renderer.
    if (!renderer_ || !item.text || item.text->empty() || item.font_size <= 0) return;
    // Glyphs are rendered for the text's height on screen; a stretched text is stretched.
    const float pixels_per_local = y_stretch(item.transform) * plan_.screen.pixels_per_unit;
    const int pixel_size = text_step(item.font_size * pixels_per_local);
    if (pixel_size < 2) return;
    const float texture_units =
        item.font_size / static_cast<float>(pixel_size);  // local units per texture pixel
    const int wrap =
        item.size.x > 0 ? static_cast<int>(std::floor(item.size.x / texture_units)) : 0;
    const FaceChoice face =
        choose_face(*item.text, language, item.font ? *item.font : std::string());
    const TextImage image = texts_.image(renderer_, *item.text, face, pixel_size, item.align, wrap);
    if (!image.texture) return;
    const float tw = static_cast<float>(image.width) * texture_units;
    const float th = static_cast<float>(image.height) * texture_units;
    // Aligned horizontally in the box, centred vertically.
    const float half_box = item.size.x / 2;
    const float x0 = item.align < 0 ? -half_box : item.align > 0 ? half_box - tw : -tw / 2;
    if (place(item.transform, x0, -th / 2, x0 + tw, th / 2, 0, 0, 1, 1, sdl_colour(item.colour)))
        plan_.quads.back().texture = image.texture;
}

bool FramePlanner::place(const Affine& m, float x0, float y0, float x1, float y1, float u0,
                         float v0, float u1, float v1, SDL_Color colour) {
    // Texture row 0 is the top, local y points up: (x0, y1) is the texture's top-left corner.
    const float local[4][2] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    PlannedQuad q;
    float left = plan_.screen.width, top = plan_.screen.height, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 w = m.apply({local[i][0], local[i][1], 0});
        q.v[i].position = plan_.screen.to_pixels(w.x, w.y);
        q.v[i].color = colour;
        q.v[i].tex_coord = {uv[i][0], uv[i][1]};
        left = std::min(left, q.v[i].position.x);
        right = std::max(right, q.v[i].position.x);
        top = std::min(top, q.v[i].position.y);
        bottom = std::max(bottom, q.v[i].position.y);
    }
    // Off-screen pieces (templates parked far away, pages scrolled out) cost no raster.
    if (!(right > 0 && bottom > 0 && left < plan_.screen.width && top < plan_.screen.height))
        return false;
    plan_.quads.push_back(q);
    return true;
}

}  // namespace pk::sdl
