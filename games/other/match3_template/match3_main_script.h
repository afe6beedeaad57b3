// The match-three template's round: on "_GameMainController", it deals the pictures to the
// moving shapes (and, when asked, to their twins), shuffles both rows' places and grows the
// moving shapes in one after another. Pairs are judged by Match3_Shape_Script.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::games {

class Match3_Main_Script : public Component {
    PK_COMPONENT(Match3_Main_Script)
public:
    // N: the moving shapes "moving_shape_1".."moving_shape_N" and their twins
    // "static_shape_1".."static_shape_N".
    int TotalItems = 3;
    // Picture names under SpriteFolderObjects: at least N of them, or one when every moving
    // shape shows the same picture.
    StringList ListOfObjects;
    bool AllwaysShowSameObject = true;
    std::string SpriteFolderObjects = "shapes";
    // Pairs made in this round; the round ends when it reaches TotalItems.
    int Current_Object_Hit_Count = 0;
    // Twin j shows moving shape j's picture and lights up when matched.
    bool MatchImageStaticObjectWithMoving = false;

    // The entrance of moving shape `position` (1 to N): it grows in and pops.
    void StartObject(int position);

    void on_start() override;

private:
    void deal_pictures(const StringList& pictures);
    // Gives the objects "<prefix>1".."<prefix>N" their own local positions in a shuffled order.
    void shuffle_places(const std::string& prefix, bool moving);
};

}  // namespace pk::games
