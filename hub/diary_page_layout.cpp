// Where the diary page's blocks go. Two arrangements: side by side (the week beside the
// most-played games and the toys, the choices in a row below) and stacked (the week on
// top, the two small panels under it, the choices in two rows). The one that can be drawn
// larger on the window wins, and it is scaled to fill the room below the title.
#include <algorithm>
#include <string>
#include <utility>

#include "hub/diary_page.h"

namespace pk::hub::diary_page {

namespace {

// The title band at the top, beside the back button.
constexpr float kHeader = 120, kMargin = 20;
constexpr float kTitleFromTop = 50, kNoteFromTop = 92;

struct Arrangement {
    Vec2 size;  // of the whole, around its centre
    Vec2 week, most, toys;
    Vec2 choices[4];  // music, sounds, keeping, deleting
};

// The panels are 640 x 540 (week) and 310 x 260; a choice is 230 x 84.
constexpr Arrangement kSideBySide{{970, 650},
                                  {-165, 55},
                                  {330, 195},
                                  {330, -85},
                                  {{-363, -280}, {-121, -280}, {121, -280}, {363, -280}}};
constexpr Arrangement kStacked{{640, 1018},
                               {0, 239},
                               {-165, -181},
                               {165, -181},
                               {{-120, -373}, {120, -373}, {-120, -467}, {120, -467}}};

constexpr const char* kChoices[4] = {"choice_music", "choice_sounds", "choice_keep",
                                     "choice_delete"};

float fit(const Arrangement& a, Vec2 room) {
    return std::min(room.x / a.size.x, room.y / a.size.y);
}

}  // namespace

void lay_out(Engine& engine, Vec2 canvas, bool right_to_left) {
    const Vec2 room{canvas.x - 2 * kMargin, canvas.y - kHeader - kMargin};
    const bool stacked = fit(kStacked, room) > fit(kSideBySide, room);
    const Arrangement& a = stacked ? kStacked : kSideBySide;
    const float scale = fit(a, room);
    const float turn = right_to_left ? -1.0f : 1.0f;
    auto place = [&](SceneObject& o, Vec2 at) { o.set_local_position({turn * at.x, at.y, 0}); };

    SceneObject& page = *engine.find("diary_page");
    const float top = canvas.y / 2 - kHeader, bottom = -canvas.y / 2 + kMargin;
    page.set_local_position({0, (top + bottom) / 2, 0});
    page.set_local_scale({scale, scale, 1});
    place(*page.child("week_panel"), a.week);
    place(*page.child("most_panel"), a.most);
    place(*page.child("toys_panel"), a.toys);
    for (int i = 0; i < 4; ++i) place(*page.child(kChoices[i]), a.choices[i]);

    // The title keeps to its band; it grows a little with the page, not as much.
    SceneObject& screen = *engine.find("Canvas");
    const float header_scale = std::clamp(scale, 1.0f, 1.25f);
    for (const auto& [name, from_top] :
         {std::pair{"diary_title", kTitleFromTop}, std::pair{"diary_note", kNoteFromTop}}) {
        SceneObject& o = *screen.child(name);
        o.set_local_position({0, canvas.y / 2 - from_top * header_scale, 0});
        o.set_local_scale({header_scale, header_scale, 1});
    }

    // The question stands in the middle of the screen, as large as the page.
    const float asking = std::min(scale, 1.6f);
    screen.child("diary_confirm")->set_local_scale({asking, asking, 1});
}

}  // namespace pk::hub::diary_page
