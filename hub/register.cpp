// Registers every component type of hub/.
#include "hub/register.h"

#include "hub/background_main_park_script.h"
#include "hub/diary_button_script.h"
#include "hub/for_parents_script.h"
#include "hub/gate_sum_script.h"
#include "hub/gral_object_script.h"
#include "hub/main_button_script.h"
#include "hub/main_scene_script.h"
#include "hub/more_games_old_script.h"
#include "hub/more_games_script.h"
#include "hub/music_icon_script.h"
#include "hub/nav_button_script.h"
#include "hub/parents_button_label.h"
#include "hub/play_diary_script.h"
#include "hub/storage_notice_label.h"

namespace pk::hub {

// Fills the registry with the hub's component types by passing it the type description that each
// class's static describe() returns. StorageNoticeLabel, for one, builds its description on the
// first call and keeps it in a function static, so a repeated call returns the same object. A new
// hub component needs its include above and its own line here, because nothing in this function
// finds types by itself.
void register_components(ComponentRegistry& registry) {
    registry.add(MainSceneScript::describe());
    registry.add(MainButtonScript::describe());
    registry.add(BackgroundMainParkScript::describe());
    registry.add(GralObjectScript::describe());
    registry.add(NavButtonScript::describe());
    registry.add(GateSumScript::describe());
    registry.add(MusicIconScript::describe());
    registry.add(ForParentsScript::describe());
    registry.add(ParentsButtonLabel::describe());
    registry.add(StorageNoticeLabel::describe());
    registry.add(MoreGamesScript::describe());
    registry.add(MoreGamesOldScript::describe());
    registry.add(PlayDiaryScript::describe());
    registry.add(DiaryButtonScript::describe());
}

}  // namespace pk::hub
