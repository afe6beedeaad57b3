// Captions of the parents' page from the label table.
#include "hub/parents_button_label.h"

#include "engine/engine.h"
#include "engine/text.h"
#include "hub/labels.h"

namespace pk::hub {

// Finds the caption once, on start, by the parent object's name, so the button names in the layout
// must match those in the label table.
const TypeInfo& ParentsButtonLabel::describe() {
    static const TypeInfo info = pk::describe<ParentsButtonLabel>("ParentsButtonLabel").build();
    return info;
}

void ParentsButtonLabel::on_start() {
    const SceneObject* button = object().parent();
    const char* label =
        button ? parents_button_label(engine().language(), button->name()) : nullptr;
    // A missing parent and an unknown name both stop here, before null could reach the text.
    if (!label) throw_fault("\"" + object().name() + "\" is under no button of the parents' page");
    Text& text = object().get<Text>();
    text.text = label;
    text.rtl = is_right_to_left(engine().language());
}

}  // namespace pk::hub
