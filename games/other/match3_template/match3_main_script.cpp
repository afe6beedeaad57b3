// The match-three round set-up: pictures from a shuffled copy of the list, both rows shuffled
// independently, then the moving shapes grow in at 0.3 s steps with a pop at 0.4 s steps.
#include "games/other/match3_template/match3_main_script.h"

#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/other/match3_template/match3_shape_script.h"

namespace pk::games {

namespace {
const std::string kMovingPrefix = "moving_shape_";
const std::string kStaticPrefix = "static_shape_";

SceneObject& numbered(Engine& engine, const std::string& prefix, int n) {
    return *engine.find(prefix + std::to_string(n));
}

// A moving shape and its direct children named "moving_..." all show `picture`.
void show_on_moving_shape(SceneObject& shape, const std::string& picture) {
    shape.get<Sprite>().picture = picture;
    for (SceneObject* child : shape.children())
        if (child->alive() && child->name().rfind("moving_", 0) == 0)
            child->get<Sprite>().picture = picture;
}
}  // namespace

const TypeInfo& Match3_Main_Script::describe() {
    static const TypeInfo info =
        pk::describe<Match3_Main_Script>("Match3_Main_Script")
            .field("TotalItems", &Match3_Main_Script::TotalItems)
            .field("ListOfObjects", &Match3_Main_Script::ListOfObjects)
            .field("AllwaysShowSameObject", &Match3_Main_Script::AllwaysShowSameObject)
            .field("SpriteFolderObjects", &Match3_Main_Script::SpriteFolderObjects)
            .field("Current_Object_Hit_Count", &Match3_Main_Script::Current_Object_Hit_Count)
            .field("MatchImageStaticObjectWithMoving",
                   &Match3_Main_Script::MatchImageStaticObjectWithMoving)
            .method("StartObject", &Match3_Main_Script::StartObject)
            .build();
    return info;
}

void Match3_Main_Script::on_start() {
    Current_Object_Hit_Count = 0;
    StringList pictures = ListOfObjects;
    engine().random().shuffle_by_keys(pictures);
    deal_pictures(pictures);
    shuffle_places(kMovingPrefix, true);
    shuffle_places(kStaticPrefix, false);
    for (int k = 1; k <= TotalItems; ++k) StartObject(k);
}

void Match3_Main_Script::deal_pictures(const StringList& pictures) {
    auto path = [&](std::size_t index) { return SpriteFolderObjects + "/" + pictures.at(index); };
    for (int i = 1; i <= TotalItems; ++i) {
        const std::size_t index = AllwaysShowSameObject ? 0 : static_cast<std::size_t>(i - 1);
        show_on_moving_shape(numbered(engine(), kMovingPrefix, i), path(index));
    }
    // With one picture for all, the twins keep the pictures the scene gave them.
    if (AllwaysShowSameObject || !MatchImageStaticObjectWithMoving) return;
    for (int j = 1; j <= TotalItems; ++j)
        numbered(engine(), kStaticPrefix, j).child("static_image")->get<Sprite>().picture =
            path(static_cast<std::size_t>(j - 1));
}

void Match3_Main_Script::shuffle_places(const std::string& prefix, bool moving) {
    std::vector<Vec3> places;
    for (int i = 1; i <= TotalItems; ++i)
        places.push_back(numbered(engine(), prefix, i).local_position());
    engine().random().shuffle_by_keys(places);
    for (int i = 1; i <= TotalItems; ++i) {
        SceneObject& shape = numbered(engine(), prefix, i);
        const Vec3 place = places[static_cast<std::size_t>(i - 1)];
        shape.set_local_position(place);
        // The home is written here too, so the piece flies back to its new place whichever
        // start step runs first.
        if (moving) shape.get<Match3_Shape_Script>().OriginalPosition = place;
    }
}

void Match3_Main_Script::StartObject(int position) {
    SceneObject& shape = numbered(engine(), kMovingPrefix, position);
    const float k = static_cast<float>(position);
    engine().tweens().start(
        shape, scale_from({0.0f, 0.0f, {}}).over(0.5f).after(0.3f * k).eased(Ease::OutBounce));
    // A new player for every entrance, so the pops overlap rather than restart each other.
    add_idle_player(object(), "sounds/fx_pop_3").play_delayed(0.4f * k);
}

}  // namespace pk::games
