// EngineHost::draw_list: what the frame shows. Sprites, texts and particles are gathered
// depth-first in scene order, then sorted by their order, keeping scene order for ties.
// Masks are gathered on the way: the masks among an object's children clip the sprites of
// that object's subtree that ask to be clipped.
#include "engine/draw_list.h"

#include <algorithm>
#include <optional>

#include "engine/camera.h"
#include "engine/engine_host.h"
#include "engine/layout_rect.h"
#include "engine/particles.h"
#include "engine/screen_overlay.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace pk {
namespace {
// Builds the list of what a frame shows by walking the active objects from the roots down, handing
// each subtree a context with its sorting group, mask group and overlay transform. Sprites, texts
// and particles become items; masks become shapes, and each item refers to its group of shapes by
// index. The items are sorted only after the walk, when their gathering order has been numbered.
// The list is reused between frames and points into the components' strings, so it must be built
// again after components change or go away.
struct DrawContext {
    int group_order = 0;
    bool in_group = false;
    int mask = -1;  // the group of the nearest scope with masks
    // Inside the screen overlay: from the Canvas' view to where the drawing camera shows it.
    std::optional<Affine> overlay;
};
}  // namespace

// A group is a run of neighbouring shapes: first 3 and count 2 mean shapes 3 and 4. An empty
// result has two meanings, no clipping at all or a group without usable shapes that clips
// everything; only item.mask below 0 tells the first.
std::vector<ObjectId> DrawList::masked_by(const DrawItem& item) const {
    std::vector<ObjectId> out;
    if (item.mask < 0) return out;
    const MaskGroup& g = masks[static_cast<std::size_t>(item.mask)];
    for (std::uint32_t i = g.first; i < g.first + g.count; ++i)
        out.push_back(mask_shapes[i].object);
    return out;
}

const DrawList& EngineHost::draw_list() {
    // Clearing keeps the vectors' storage for the next frame. Without a camera the items are still
    // gathered, while the camera position, size and background keep their earlier values.
    draw_list_.items.clear();
    draw_list_.masks.clear();
    draw_list_.mask_shapes.clear();
    Camera* camera = drawing_camera();
    draw_list_.has_camera = camera != nullptr;
    Affine overlay_onto_camera;
    if (camera) {
        const View view = camera->view();
        draw_list_.camera_position = view.eye;
        draw_list_.camera_size = view.half.y;
        draw_list_.background = camera->background;
        if (Canvas* canvas = find_canvas()) overlay_onto_camera = canvas->view().onto(view);
    }
    // Depth-first in scene order; the stable sort by order below keeps scene order for ties.
    struct Walker {
        Engine& engine;
        DrawList& out;
        bool any_masks;
        Affine overlay_onto_camera;
        // The context comes by value, so what an object changes in it reaches its own components
        // and descendants but not its siblings.
        void walk(SceneObject& o, DrawContext ctx) {
            // An inactive object ends the walk here, which hides its whole subtree, whatever the
            // children's own flags say.
            if (!o.alive() || !o.active_self()) return;
            // A nested group replaces the outer order instead of adding to it: group 5 inside
            // group 2 draws its items at 5.
            if (auto* g = o.find<SortingGroup>()) {
                ctx.in_group = true;
                ctx.group_order = g->order;
            }
            // Only the outermost overlay sets the transform; a nested one would otherwise be no
            // different, as the same transform applies to the whole subtree.
            if (!ctx.overlay && o.find<ScreenOverlay>()) ctx.overlay = overlay_onto_camera;
            // This must come before the components are read, so that the object's own sprites are
            // clipped by its children's masks too. A nested scope with masks replaces the outer
            // one; the two are not combined.
            ctx.mask = gather_masks(o.children(), ctx.mask, ctx.overlay);
            const Affine m = ctx.overlay ? *ctx.overlay * o.world_matrix() : o.world_matrix();
            for (auto& c : o.components()) {
                if (auto* s = dynamic_cast<Sprite*>(c.get())) {
                    if (!s->enabled || s->picture.empty()) continue;
                    auto size = host_of(engine).resources().picture_size(s->picture);
                    if (!size) {
                        host_of(engine).log_once(
                            "picture:" + s->picture,
                            "no picture \"" + s->picture + "\": drawn as nothing");
                        continue;
                    }
                    DrawItem item;
                    item.kind = DrawItem::Kind::Sprite;
                    item.object = o.id();
                    item.picture = &s->picture;
                    item.size = *size;
                    item.transform = m;
                    item.colour = s->colour;
                    // Inside a group the sprite's own order is ignored; all items of the group
                    // tie, and scene order decides among them.
                    item.order = ctx.in_group ? ctx.group_order : s->order;
                    if (s->mask == MaskInteraction::Inside) item.mask = ctx.mask;
                    out.items.push_back(item);
                } else if (auto* t = dynamic_cast<Text*>(c.get())) {
                    if (!t->enabled || t->text.empty()) continue;
                    DrawItem item;
                    item.kind = DrawItem::Kind::Text;
                    item.object = o.id();
                    item.text = &t->text;
                    item.font = &t->font;
                    item.size = o.find<LayoutRect>() ? rect_size_of(o) : t->box;
                    item.transform = m;
                    item.colour = t->colour;
                    item.font_size = t->font_size;
                    item.align = t->align == "left" ? -1 : t->align == "right" ? 1 : 0;
                    item.rtl = t->rtl;
                    item.order = ctx.in_group ? ctx.group_order : t->order;
                    out.items.push_back(item);
                } else if (auto* p = dynamic_cast<Particles*>(c.get())) {
                    for (const auto& particle : p->live()) {
                        // The floor on the lifetime avoids a division by zero. At age 0.5 of
                        // lifetime 2, life is 0.25: a size going from 10 to 2 is then 8, and a
                        // fading particle keeps 0.75 of its alpha.
                        const float life =
                            std::clamp(particle.age / std::max(p->lifetime, 1e-3f), 0.0f, 1.0f);
                        const float size = p->size + (p->end_size - p->size) * life;
                        DrawItem item;
                        item.kind = DrawItem::Kind::Sprite;
                        item.object = o.id();
                        item.picture = &p->picture;
                        item.size = {1, 1};
                        // The particle's position is used as a world position, without the
                        // object's matrix, so moving the object does not by itself drag live
                        // particles along.
                        item.transform = Affine::trs({particle.position.x, particle.position.y, 0},
                                                     particle.rotation, {size, size, 1});
                        if (ctx.overlay) item.transform = *ctx.overlay * item.transform;
                        item.colour = particle.colour;
                        if (p->fade) item.colour.a *= 1.0f - life;
                        item.order = ctx.in_group ? ctx.group_order : p->order;
                        out.items.push_back(item);
                    }
                }
            }
            for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], ctx);
        }
        // A new group for the masks among `objects`, or `outer` when they hold none. A mask
        // whose picture is missing still clips, to nothing.
        int gather_masks(const std::vector<SceneObject*>& objects, int outer,
                         const std::optional<Affine>& overlay) {
            // Scenes without mask components skip the scan of every child list.
            if (!any_masks) return outer;
            const auto first = static_cast<std::uint32_t>(out.mask_shapes.size());
            bool any = false;
            for (SceneObject* child : objects) {
                if (!child->alive() || !child->active_self()) continue;
                auto* mask = child->find<Mask>();
                if (!mask || !mask->enabled) continue;
                // Set before the picture is looked up, so a mask with a missing picture still
                // opens a group, with no shape in it, instead of falling back to the outer one.
                any = true;
                MaskShape shape;
                shape.object = child->id();
                shape.transform =
                    overlay ? *overlay * child->world_matrix() : child->world_matrix();
                if (mask->picture.empty()) {
                    shape.size = rect_size_of(*child);
                } else if (auto size = host_of(engine).resources().picture_size(mask->picture)) {
                    shape.picture = &mask->picture;
                    shape.size = *size;
                } else {
                    host_of(engine).log_once(
                        "picture:" + mask->picture,
                        "no picture \"" + mask->picture + "\": its mask clips everything away");
                    continue;
                }
                out.mask_shapes.push_back(shape);
            }
            if (!any) return outer;
            // The count works because nothing else adds shapes during this loop: the walk goes
            // into the children only after the group is closed, which keeps its shapes side by
            // side.
            out.masks.push_back(
                {first, static_cast<std::uint32_t>(out.mask_shapes.size()) - first});
            return static_cast<int>(out.masks.size()) - 1;
        }
    } walker{*this, draw_list_, mask_components_ > 0, overlay_onto_camera};
    // Masks among the roots form the outermost scope, so they clip sprites anywhere in the scene
    // that ask for it, unless a nearer scope has masks of its own.
    const int scene_masks = walker.gather_masks(world_.roots(), -1, std::nullopt);
    for (auto* root : world_.roots()) walker.walk(*root, {0, false, scene_masks, std::nullopt});
    // Ties keep scene order through the gathering sequence; std::sort needs no scratch
    // buffer, unlike std::stable_sort, so a drawn frame allocates nothing once warm.
    for (std::size_t i = 0; i < draw_list_.items.size(); ++i)
        draw_list_.items[i].sequence = static_cast<std::uint32_t>(i);
    // The sequence makes every comparison decisive: items gathered with orders 1, 0, 1 come out as
    // the second, the first, the third.
    std::sort(draw_list_.items.begin(), draw_list_.items.end(),
              [](const DrawItem& a, const DrawItem& b) {
                  return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
              });
    return draw_list_;
}

}  // namespace pk
