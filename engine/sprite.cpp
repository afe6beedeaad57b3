// Descriptions of the picture components (sprite, sorting group, mask): the fields scene
// files set and copies carry. Drawing order and masking are decided in draw_list.cpp.
#include "engine/sprite.h"

#include <algorithm>

#include "engine/engine_host.h"

namespace pk {

// The argument only selects this overload by its type and its value is never read. The table is
// built on the first call and shared by later ones, so the returned reference stays valid.
const EnumInfo& describe_enum(MaskInteraction) {
    static const EnumInfo info = describe_enumeration<MaskInteraction>(
        "MaskInteraction", {{"none", MaskInteraction::None}, {"inside", MaskInteraction::Inside}});
    return info;
}

const TypeInfo& Sprite::describe() {
    static const TypeInfo info = pk::describe<Sprite>("Sprite")
                                     .field("picture", &Sprite::picture)
                                     .refers_to(FieldRole::Picture)
                                     .field("colour", &Sprite::colour, {0, 1})
                                     .field("order", &Sprite::order)
                                     .field("mask", &Sprite::mask)
                                     .field("enabled", &Sprite::enabled)
                                     .build();
    return info;
}

const TypeInfo& SortingGroup::describe() {
    static const TypeInfo info =
        pk::describe<SortingGroup>("SortingGroup").field("order", &SortingGroup::order).build();
    return info;
}

const TypeInfo& Mask::describe() {
    static const TypeInfo info = pk::describe<Mask>("Mask")
                                     .field("picture", &Mask::picture)
                                     .refers_to(FieldRole::Picture)
                                     .field("enabled", &Mask::enabled)
                                     .build();
    return info;
}

namespace {
// Widens the box by this object's pictures, then goes down to its children. An inactive object
// returns before that step, so its whole subtree is left out, even children that are active
// themselves.
void add_pictures(const SceneObject& o, std::optional<Bounds>& box) {
    if (!o.active()) return;
    for (const auto& c : o.components()) {
        const auto* s = dynamic_cast<const Sprite*>(c.get());
        if (!s || !s->enabled || s->picture.empty() || s->colour.a <= 0) continue;
        const auto size = host_of(s->engine()).resources().picture_size(s->picture);
        // A picture without a known size adds nothing, not even the object's position.
        if (!size) continue;
        const Affine m = o.world_matrix();
        // Pictures are centred on their object: one of 100 by 40 has corners at x -50 and 50, y
        // -20 and 20. All four are transformed because a turn can make any of them the outermost;
        // at 90 degrees the box becomes 40 wide and 100 high.
        for (const float sx : {-0.5f, 0.5f}) {
            for (const float sy : {-0.5f, 0.5f}) {
                const Vec3 p = m.apply({sx * size->x, sy * size->y, 0});
                // The first corner seeds the box, so the world origin never slips in and an empty
                // box still means that no picture was found.
                if (!box) box = Bounds{{p.x, p.y}, {p.x, p.y}};
                box->min = {std::min(box->min.x, p.x), std::min(box->min.y, p.y)};
                box->max = {std::max(box->max.x, p.x), std::max(box->max.y, p.y)};
            }
        }
    }
    for (const SceneObject* child : o.children()) add_pictures(*child, box);
}
}  // namespace

std::optional<Bounds> picture_bounds(const SceneObject& obj) {
    std::optional<Bounds> box;
    add_pictures(obj, box);
    return box;
}

// Counts the mask whether or not it is enabled. Attach and detach must stay paired, or the host's
// count drifts.
void Mask::on_attach() {
    host_of(engine()).count_mask(+1);
}
void Mask::on_detach() {
    host_of(engine()).count_mask(-1);
}

}  // namespace pk
