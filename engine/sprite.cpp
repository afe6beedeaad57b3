// Descriptions of the picture components (sprite, sorting group, mask): the fields scene
// files set and copies carry. Drawing order and masking are decided in draw_list.cpp.
#include "engine/sprite.h"

#include "engine/engine_host.h"

namespace pk {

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

void Mask::on_attach() {
    host_of(engine()).count_mask(+1);
}
void Mask::on_detach() {
    host_of(engine()).count_mask(-1);
}

}  // namespace pk
