// More-games page buttons behind a gate.
#include "hub/more_games_old_script.h"

#include "engine/engine.h"
#include "hub/links.h"
#include "hub/more_games_gate.h"

namespace pk::hub {

// Routes each press by the button's name. AskFor opens the gate and stores a package id in OpenUrl
// on the correct-answer button's own component; pressing that button closes the gate and opens the
// web page for the id.
const TypeInfo& MoreGamesOldScript::describe() {
    static const TypeInfo info = pk::describe<MoreGamesOldScript>("MoreGamesOldScript")
                                     .field("OpenUrl", &MoreGamesOldScript::OpenUrl)
                                     .build();
    return info;
}

void MoreGamesOldScript::on_press() {
    const std::string& name = object().name();
    if (name == "MoreGames_home_green") {
        engine().load_scene(MainScene);
    } else if (name == "btnRate") {
        AskFor(kOwnPackageId);
    } else if (name == kMoreGamesCorrectAnswer) {
        close_more_games_gate(engine());
        engine().open_url(Links::web_store_page(OpenUrl));
    } else if (is_more_games_answer(name)) {
        // The correct answer was taken above, so only the two wrong ones get here.
        close_more_games_gate(engine());
    } else {
        // Any name not matched above is used as a package id.
        AskFor(name);
    }
}

void MoreGamesOldScript::AskFor(const std::string& package_id) {
    open_more_games_gate(engine());
    engine().find(kMoreGamesCorrectAnswer)->get<MoreGamesOldScript>().OpenUrl = package_id;
}

}  // namespace pk::hub
