// The storage line of the parents' page from the label table.
#include "hub/storage_notice_label.h"

#include "engine/engine.h"
#include "engine/text.h"
#include "hub/labels.h"

namespace pk::hub {

const TypeInfo& StorageNoticeLabel::describe() {
    static const TypeInfo info = pk::describe<StorageNoticeLabel>("StorageNoticeLabel").build();
    return info;
}

void StorageNoticeLabel::on_start() {
    Settings& settings = engine().settings();
    // A toy won now would be lost: that matters more than one lost before.
    if (!settings.keeping() || settings.lost_at_open()) {
        Text& text = object().get<Text>();
        text.text =
            storage_notice(engine().language(),
                           settings.keeping() ? StorageNotice::Lost : StorageNotice::CannotSave);
        text.rtl = is_right_to_left(engine().language());
    } else {
        object().set_active(false);
    }
}

}  // namespace pk::hub
