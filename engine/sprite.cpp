// Descriptions of the picture components (sprite, sorting group, mask): the fields scene
// files set and copies carry. Drawing order and masking are decided in draw_list.cpp.
#include "engine/sprite.h"

namespace pk {

const TypeInfo& Sprite::describe() {
    static const TypeInfo info = pk::describe<Sprite>("Sprite")
                                     .field("picture", &Sprite::picture)
                                     .refers_to(FieldRole::Picture)
                                     .field("colour", &Sprite::colour)
                                     .field("order", &Sprite::order)
                                     .field("mask", &Sprite::mask)
                                     .field("enabled", &Sprite::enabled)
                                     .build();
    return info;
}

const TypeInfo& SortingGroup::describe() {
    static const TypeInfo info = pk::describe<SortingGroup>("SortingGroup").field("order", &SortingGroup::order).build();
    return info;
}

const TypeInfo& Mask::describe() {
    static const TypeInfo info = pk::describe<Mask>("Mask").build();
    return info;
}

}  // namespace pk
