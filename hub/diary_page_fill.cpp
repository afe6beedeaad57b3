// What the diary page shows for a week: the rows and slots are made once from their
// templates, then filled from the week each time it changes. Positions in the templates
// read left to right; a right-to-left page has been mirrored, so the few places set here
// take the same turn.
#include <algorithm>
#include <string>

#include "engine/sprite.h"
#include "engine/text.h"
#include "hub/diary_labels.h"
#include "hub/diary_page.h"

namespace pk::hub::diary_page {

namespace {

// Row i stands at kDayTop - i * kDayStep, so the seven days run from y 153 down to 153 - 6 * 62 =
// -219.
constexpr float kDayTop = 153, kDayStep = 62;  // day rows under the week panel's band
constexpr float kTopTop = 34, kTopStep = 52;   // most-played rows
// The columns are centred on the panel, at x -95, 0 and 95, and the two rows of slots stand at y
// 20 and 20 - 82 = -62.
constexpr float kToyColumn = 95, kToyRowTop = 20, kToyRowStep = 82;
// The longest day's bar runs from -150 to 0; the other days get a share of that length.
constexpr float kBarStart = -150, kBarLongest = 150;  // the minutes bar in a day row

constexpr Colour kToday{1.0f, 0.957f, 0.863f, 1};  // cream
constexpr Colour kStripe{0.93f, 0.97f, 1.0f, 1};   // pale sky
constexpr Colour kPlain{1, 1, 1, 1};

// What child() finds is dereferenced without a check, so each path used here must exist in the
// scene or the template. Renaming a part there means changing its name here too.
SceneObject& part(const SceneObject& parent, const std::string& path) {
    return *parent.child(path);
}

void say(const SceneObject& parent, const std::string& path, const std::string& text) {
    part(parent, path).get<Text>().text = text;
}

// The name given here is how fill() finds the object again, and the place is relative to the
// panel.
void make(Engine& engine, SceneObject& panel, const char* templ, const std::string& name, Vec3 at) {
    SceneObject& made = engine.instantiate(templ, &panel);
    made.set_name(name);
    made.set_local_position(at);
}

void fade_texts(SceneObject& row, float alpha) {
    for (const char* name : {"weekday", "date"}) part(row, name).get<Text>().colour.a = alpha;
}

// What a day lacks is hidden or emptied rather than skipped, because the same row serves one week
// after another and would otherwise keep showing the last one.
void fill_day(SceneObject& row, const DiaryDay& day, int index, const Shown& shown,
              const std::string& language, double longest) {
    const DiaryLabels& labels = diary_labels(language);
    const float turn = shown.right_to_left ? -1.0f : 1.0f;
    say(row, "weekday", labels.weekdays[static_cast<std::size_t>(index)]);
    say(row, "date", day_month_text(language, day.day));
    // Today's colour goes before the stripes. Day numbers are compared, not weekdays, so no row is
    // marked in a week that does not hold today.
    part(row, "stripe").get<Sprite>().colour =
        day.day == shown.today ? kToday : (index % 2 == 0 ? kPlain : kStripe);
    // Days still to come this week are there, but faint.
    fade_texts(row, day.day > shown.today ? 0.4f : 1.0f);

    const bool played = day.seconds > 0;
    for (const char* name : {"bar_start", "bar_middle", "bar_end"})
        part(row, name).set_active(played);
    if (played) {
        // The longest day counts towards the maximum, so the share never passes 1. With 600
        // seconds against 1200 the length is 75: the middle is centred at -112.5 and the end
        // stands at -75, or at 112.5 and 75 on a mirrored page.
        const float length =
            kBarLongest * static_cast<float>(longest > 0 ? day.seconds / longest : 0);
        SceneObject& middle = part(row, "bar_middle");
        middle.set_local_position({turn * (kBarStart + length / 2), 0, 0});
        // The middle piece counts as 10 units wide at scale 1, so a length of 75 needs 7.5. The
        // lower bound keeps the scale of a tiny bar above zero, and the height stays as it was.
        middle.set_local_scale({std::max(length, 0.01f) / 10, middle.local_scale().y, 1});
        part(row, "bar_end").set_local_position({turn * (kBarStart + length), 0, 0});
    }
    say(row, "minutes", played ? std::to_string(minutes_of(day.seconds)) : "");
    say(row, "unit", played ? labels.minutes : "");
    part(row, "star").set_active(day.rounds > 0);
    say(row, "rounds", day.rounds > 0 ? std::to_string(day.rounds) : "");

    // Three pictures fit; more games show two and how many more.
    const std::size_t n = day.games.size();
    // Three games show three pictures and no number; five show two pictures and "+3".
    const std::size_t pictures = n > 3 ? 2 : n;
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& game = part(row, "game_" + std::to_string(i + 1));
        game.set_active(i < pictures);
        if (i < pictures) game.get<Sprite>().picture = "map/game_" + day.games[i];
    }
    say(row, "more", n > 3 ? "+" + std::to_string(n - 2) : "");
}

}  // namespace

// Meant to run once for a page, since a second call would add another set under the same names. On
// a right-to-left page mirror() has to follow it, as the toy columns are placed left to right here
// and fill() never moves them.
void build(Engine& engine, SceneObject& page) {
    SceneObject& week = part(page, "week_panel");
    for (int i = 0; i < 7; ++i) {
        make(engine, week, "Prefab/PrefabDiaryDay", "day_" + std::to_string(i + 1),
             {0, kDayTop - kDayStep * static_cast<float>(i), 0});
    }
    SceneObject& most = part(page, "most_panel");
    for (int i = 0; i < 3; ++i) {
        make(engine, most, "Prefab/PrefabDiaryGame", "top_" + std::to_string(i + 1),
             {0, kTopTop - kTopStep * static_cast<float>(i), 0});
    }
    SceneObject& toys = part(page, "toys_panel");
    for (int i = 0; i < kToySlots; ++i) {
        const int column = i % 3, row = i / 3;
        make(engine, toys, "Prefab/PrefabDiaryToy", "toy_" + std::to_string(i + 1),
             {kToyColumn * static_cast<float>(column - 1),
              kToyRowTop - kToyRowStep * static_cast<float>(row), 0});
    }
}

// Can be repeated for each week shown. On a right-to-left page mirror() must have run before the
// first call: the bars are placed already turned, and mirroring afterwards would turn them back.
void fill(Engine& engine, SceneObject& page, const Shown& shown) {
    const std::string& language = engine.language();
    const DiaryLabels& labels = diary_labels(language);
    const DiaryWeek& week = shown.week;

    SceneObject& panel = part(page, "week_panel");
    // The week's first day stands where reading begins: on the right, right to left.
    const std::string first = day_month_text(language, week.days[0].day);
    const std::string last = day_month_text(language, week.days[6].day);
    say(panel, "week_caption", shown.right_to_left ? last + " – " + first : first + " – " + last);
    part(panel, "week_previous").set_active(shown.earlier);
    part(panel, "week_next").set_active(shown.later);
    // played() looks for games, not seconds, so a week whose visits took no measurable time still
    // does not count as empty.
    part(panel, "nothing").set_active(!week.played());
    double longest = 0;
    for (const DiaryDay& d : week.days) longest = std::max(longest, d.seconds);
    for (int i = 0; i < 7; ++i) {
        fill_day(part(panel, "day_" + std::to_string(i + 1)),
                 week.days[static_cast<std::size_t>(i)], i, shown, language, longest);
    }

    SceneObject& most = part(page, "most_panel");
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& row = part(most, "top_" + std::to_string(i + 1));
        row.set_active(i < week.most_played.size());
        if (i >= week.most_played.size()) continue;
        part(row, "icon").get<Sprite>().picture = "map/game_" + week.most_played[i].game;
        say(row, "minutes", std::to_string(minutes_of(week.most_played[i].seconds)));
        say(row, "unit", labels.minutes);
    }

    SceneObject& toys = part(page, "toys_panel");
    part(toys, "no_toys").set_active(week.toys.empty());
    const std::size_t slots = kToySlots;
    // More toys than slots: the last slot says how many more there are.
    const std::size_t pictures = week.toys.size() > slots ? slots - 1 : week.toys.size();
    for (std::size_t i = 0; i < slots; ++i) {
        SceneObject& slot = part(toys, "toy_" + std::to_string(i + 1));
        const bool more = i == slots - 1 && week.toys.size() > slots;
        slot.set_active(i < pictures || more);
        part(slot, "picture").set_active(!more);
        say(slot, "more", more ? "+" + std::to_string(week.toys.size() - pictures) : "");
        // The last slot may be active with only its number, so the weekday and date of a toy shown
        // there earlier have to go.
        if (i >= pictures) {
            say(slot, "weekday", "");
            say(slot, "date", "");
            continue;
        }
        const DiaryToy& toy = week.toys[i];
        part(slot, "picture").get<Sprite>().picture = "rewards/reward_" + toy.game;
        // weekday_of_day() gives 0 for Monday, which monday_of() relies on too, so it indexes the
        // Monday-first labels directly.
        say(slot, "weekday", labels.weekdays[static_cast<std::size_t>(weekday_of_day(toy.day))]);
        say(slot, "date", day_month_text(language, toy.day));
    }
}

// Each child's x is negated relative to its own parent, so the whole subtree turns over while the
// root stays in place. Scales and pictures are left alone, and so is any alignment other than left
// or right. A second pass would undo the places and alignments but leave rtl set.
void mirror(SceneObject& root) {
    for (SceneObject* child : root.children()) {
        Vec3 p = child->local_position();
        p.x = -p.x;
        child->set_local_position(p);
        if (Text* text = child->find<Text>()) {
            text->rtl = true;
            if (text->align == "left") {
                text->align = "right";
            } else if (text->align == "right") {
                text->align = "left";
            }
        }
        mirror(*child);
    }
}

}  // namespace pk::hub::diary_page
