// More-games page buttons that link straight to the store.
#include "hub/more_games_script.h"

#include "engine/engine.h"
#include "hub/links.h"
#include "hub/more_games_gate.h"

namespace pk::hub {

// Shows the view for the device's store at the start, then turns each press into a scene change, a
// store link or a closed gate, choosing by the button's name.
const TypeInfo& MoreGamesScript::describe() {
    static const TypeInfo info = pk::describe<MoreGamesScript>("MoreGamesScript").build();
    return info;
}

void MoreGamesScript::on_start() {
    const char* view = is_amazon_device(engine().device_model()) ? "ViewAmazon" : "ViewGoogle";
    engine().find(view)->set_local_scale({1, 1, 1});
}

void MoreGamesScript::on_press() {
    const std::string& name = object().name();
    const bool amazon = is_amazon_device(engine().device_model());
    if (name == "MoreGames_home_green") {
        engine().load_scene(MainScene);
    } else if (name == "btnRate") {
        engine().open_url(Links::store_page(kOwnPackageId, amazon));
    } else if (is_more_games_answer(name)) {
        // All three answers, the correct one included, just close the gate here.
        close_more_games_gate(engine());
    } else {
        // Any name not handled above goes into the link as a package id.
        engine().open_url(Links::store_page(name, amazon));
    }
}

}  // namespace pk::hub
