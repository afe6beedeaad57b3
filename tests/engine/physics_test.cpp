// Physics as the games meet it: gravity scale, one-off forces, shapes piling on the ground,
// polygons resting on their outlines, trigger contacts between a dragged piece and its
// targets, and objects destroyed mid-contact.
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/fault.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// Notes every trigger contact it is told about; throws instead when `faulty`, and destroys
// the other object when `destroys_other`.
class Toucher : public pk::Component {
    PK_COMPONENT(Toucher)
public:
    static std::vector<std::string> log;
    bool faulty = false;
    bool destroys_other = false;
    void on_trigger(pk::SceneObject& other) override {
        if (faulty) pk::throw_fault("no such thing");
        log.push_back(object().name() + ">" + other.name());
        if (destroys_other) engine().destroy(other);
    }
};
std::vector<std::string> Toucher::log;

const pk::TypeInfo& Toucher::describe() {
    static const pk::TypeInfo info = pk::describe<Toucher>("Toucher").build();
    return info;
}

// One physics step per frame (the very first frame carries no time).
constexpr float kStep = 1.0f / 50.0f;

struct Physics : ::testing::Test, EngineFixture {
    pk::SceneObject& root = engine->world().create("Canvas", nullptr);

    Physics() { Toucher::log.clear(); }

    pk::SceneObject& object(const std::string& name, pk::Vec3 at, pk::Vec3 scale = {1, 1, 1}) {
        auto& o = engine->world().create(name, &root);
        o.set_local_position(at);
        o.set_local_scale(scale);
        return o;
    }
    pk::Body& body(pk::SceneObject& o, bool simulated) {
        auto& b = o.add<pk::Body>();
        b.simulated = simulated;
        return b;
    }
    pk::BoxCollider& box(pk::SceneObject& o, pk::Vec2 size, bool trigger = false, int layer = 0) {
        auto& c = o.add<pk::BoxCollider>();
        c.size = size;
        c.trigger = trigger;
        c.layer = layer;
        return c;
    }
    pk::CircleCollider& circle(pk::SceneObject& o, float radius) {
        auto& c = o.add<pk::CircleCollider>();
        c.radius = radius;
        return c;
    }
    void begin() {
        engine->world().run_creates(root);
        step(1);  // starts the components; no time passes yet
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) engine->step(kStep);
    }
};

TEST_F(Physics, GravityScaleSetsHowFastABodyFalls) {
    struct Case {
        float gravity_scale;
        pk::Vec3 start;
    };
    const Case cases[] = {{0, {-300, 0, 0}}, {1, {0, 0, 0}}, {2, {300, 0, 0}}};
    std::vector<pk::SceneObject*> balls;
    for (const Case& c : cases) {
        auto& o = object("ball", c.start);
        body(o, true).gravity_scale = c.gravity_scale;
        circle(o, 25);
        balls.push_back(&o);
    }
    // A body with no collider falls like the others.
    auto& bare = object("bare", {600, 0, 0});
    body(bare, true);
    begin();
    step(25);  // half a second
    // 9.81 m/s² is 981 layout units/s²: after 0.5 s a body of gravity scale 1 moves at
    // 490 units/s and has fallen some 123 units.
    const float fall[] = {balls[0]->position().y, balls[1]->position().y, balls[2]->position().y};
    EXPECT_EQ(fall[0], 0.0f);
    EXPECT_EQ(balls[0]->get<pk::Body>().velocity().y, 0.0f);
    EXPECT_NEAR(balls[1]->get<pk::Body>().velocity().y, -490.5f, 1.0f);
    EXPECT_LT(fall[1], -110.0f);
    EXPECT_GT(fall[1], -140.0f);
    EXPECT_NEAR(fall[2] / fall[1], 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(bare.position().y, fall[1]);
    for (std::size_t i = 0; i < balls.size(); ++i)
        EXPECT_EQ(balls[i]->position().x, cases[i].start.x) << "straight down";
}

TEST_F(Physics, ASimulatedBodyMovedByCodeGoesAlongAndFallsFromRestWhenLetGo) {
    // A shape held by a finger: code puts it somewhere every frame while gravity pulls.
    auto& o = object("shape", {0, 0, 0}, {40, 40, 0});
    auto& b = body(o, true);
    circle(o, 0.5f);
    begin();
    step(25);
    for (int i = 0; i < 10; ++i) {
        o.set_position({100.0f + 10.0f * static_cast<float>(i), 200, 0});
        step(1);
        // One step of falling from rest: 981 * 0.02² = 0.39 units.
        EXPECT_NEAR(o.position().x, 100.0f + 10.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(o.position().y, 200.0f - 0.39f, 0.01f) << i;
    }
    step(1);
    EXPECT_NEAR(b.velocity().y, -2 * 981.0f * kStep, 0.1f) << "let go, it falls from rest";
}

TEST_F(Physics, AOneOffForceActsThroughOneStepScaledByMass) {
    struct Case {
        float mass;
        pk::Vec2 force;
        pk::Vec2 velocity;  // force / mass over 1/50 s
        bool collider = true;
    };
    // The last is a body without any collider (food tipped out of a bowl): it has its mass all the
    // same.
    const Case cases[] = {{1, {1000, 0}, {20, 0}},
                          {2, {0, -1000}, {0, -10}},
                          {0.5f, {-100, 100}, {-4, 4}},
                          {0.01f, {-80, 10}, {-160, 20}, false}};
    std::vector<pk::Body*> bodies;
    for (const Case& c : cases) {
        auto& o = object("puck", {0, 0, 0});
        auto& b = body(o, true);
        b.gravity_scale = 0;
        b.mass = c.mass;
        if (c.collider) box(o, {40, 40});
        bodies.push_back(&b);
    }
    // Far apart, so they never meet.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->object().set_position({600.0f * static_cast<float>(i), 0, 0});
    begin();
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->add_force(cases[i].force);
    step(1);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].velocity.x, 1e-3f) << i;
        EXPECT_NEAR(bodies[i]->velocity().y, cases[i].velocity.y, 1e-3f) << i;
    }
    // Once only: ten more steps keep the speed and carry the body the way it was pushed.
    step(10);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const pk::Vec3 p = bodies[i]->object().position();
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].velocity.x, 1e-3f) << i;
        EXPECT_NEAR(p.x - 600.0f * static_cast<float>(i), cases[i].velocity.x * 11 * kStep, 1e-2f)
            << i;
        EXPECT_NEAR(p.y, cases[i].velocity.y * 11 * kStep, 1e-2f) << i;
    }
}

TEST_F(Physics, ShapesGrowingFromNothingPileUpOnTheGroundAndComeToRest) {
    // A walled tray, as a game scene lays out its floor: static colliders without bodies.
    box(object("ground", {0, -380, 0}), {400, 40});
    box(object("wall_left", {-160, -200, 0}), {20, 400});
    box(object("wall_right", {160, -200, 0}), {20, 400});
    // Sixteen shapes, born at scale 0 (z too) like a popped-in copy: no fixture until they grow.
    std::vector<pk::SceneObject*> shapes;
    for (int i = 0; i < 16; ++i) {
        auto& o = object(
            "shape",
            {-120.0f + 16.0f * static_cast<float>(i), 100.0f + 45.0f * static_cast<float>(i), 0},
            {0, 0, 0});
        body(o, true);
        if (i % 2)
            circle(o, 0.5f);
        else
            box(o, {1, 1});
        shapes.push_back(&o);
    }
    begin();
    step(3);
    for (auto* s : shapes) s->set_local_scale({40, 40, 0});
    step(400);  // 8 s
    EXPECT_EQ(engine->physics().moving_bodies(), 0) << "all asleep: at rest";
    const float floor_top = -360;
    float highest = floor_top;
    for (auto* s : shapes) {
        const pk::Vec3 p = s->position();
        EXPECT_GT(p.y, floor_top + 15) << "on the ground, not through it";
        EXPECT_GT(p.x, -150);
        EXPECT_LT(p.x, 150);
        highest = std::max(highest, p.y);
    }
    // Seven shapes of 40 fill the 300 between the walls: the rest lie on top of others.
    EXPECT_GT(highest, floor_top + 95);
}

// A ball falling 20 screens' worth (20 m/s at the floor, 40 units a step) stops on a floor
// as thin as a line as on a thick one: the time-of-impact pass is left out only where every
// fixed collider is too thick to be stepped over.
TEST_F(Physics, AFastBallStopsOnAThinFloorAsOnAThickOne) {
    // Side by side, far apart: a floor as thin as a line, a thin one, a thick one.
    const float thicknesses[] = {4, 12, 120};
    std::vector<pk::SceneObject*> balls;
    for (int i = 0; i < 3; ++i) {
        const float x = 1000.0f * static_cast<float>(i - 1), thick = thicknesses[i];
        box(object("floor", {x, -thick / 2, 0}), {400, thick});
        auto& ball = object("ball", {x, 2050, 0});
        body(ball, true);
        circle(ball, 5);
        balls.push_back(&ball);
    }
    begin();
    step(150);  // 3 s: down in 2, at rest by 3
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(thicknesses[i]);
        EXPECT_GT(balls[i]->position().y, 0) << "on the floor, not through it";
        EXPECT_LT(balls[i]->position().y, 20);
    }
}

// Resting on the ground, a body of any outline touches it with the outline's lowest point,
// and a body that falls into a concave outline's notch lands on the notch's floor: a flat
// plank does not float, a pile does not sink into itself. Box2D keeps a polygon skin of 1
// unit around each polygon, so two polygons rest 2 units apart.
TEST_F(Physics, PolygonsRestOnTheirOutlinesConcaveOnesInTheirNotches) {
    box(object("ground", {0, -380, 0}), {1600, 40});
    const float ground_top = -360, skin = 2;
    struct Case {
        const char* what;
        std::vector<pk::Vec2> outline;
        float lowest;  // below the pivot, in local units
    };
    const Case cases[] = {
        {"plank", {{-2, -0.6f}, {2, -0.6f}, {2, 0.6f}, {-2, 0.6f}}, 0.6f},
        {"triangle, point up", {{0, 1.5f}, {-1.7f, -1.3f}, {1.7f, -1.3f}}, 1.3f},
        {"star",
         {{0, 1.8f},
          {0.55f, 0.6f},
          {1.7f, 0.55f},
          {0.8f, -0.2f},
          {1.1f, -1.5f},
          {0, -0.8f},
          {-1.1f, -1.5f},
          {-0.8f, -0.2f},
          {-1.7f, 0.55f},
          {-0.55f, 0.6f}},
         1.5f},
    };
    std::vector<pk::SceneObject*> shapes;
    float x = -600;
    for (const Case& c : cases) {
        auto& o = object(c.what, {x, 0, 0}, {40, 40, 1});
        body(o, true).fixed_rotation = true;
        o.add<pk::PolygonCollider>().set_points(c.outline);
        shapes.push_back(&o);
        x += 300;
    }
    // A U whose notch (2 wide, 1 deep, floor 0 units above its pivot) catches a small block.
    auto& u = object("U", {400, -300, 0}, {40, 40, 1});
    body(u, true).fixed_rotation = true;
    u.add<pk::PolygonCollider>().set_points(
        {{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-2, 1}});
    auto& block = object("block", {400, 0, 0});
    body(block, true).fixed_rotation = true;
    box(block, {40, 20});
    begin();
    step(250);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        EXPECT_NEAR(shapes[i]->position().y - cases[i].lowest * 40, ground_top + skin, 1.0f)
            << cases[i].what;
    EXPECT_NEAR(u.position().y - 40, ground_top + skin, 1.0f);
    EXPECT_NEAR(block.position().y - 10, u.position().y + skin, 1.0f)
        << "on the notch's floor, not on the hull";
    EXPECT_EQ(engine->physics().moving_bodies(), 0);
}

// A body at rest takes its collider's new outline in the next step, whatever changed it: a
// size, an offset, an outline, or a child object's place and scale, while the body itself
// stays where it is. It rises out of the ground or falls onto it, and comes to rest again.
TEST_F(Physics, ARestingBodyTakesItsCollidersNewOutlineWhateverChangedIt) {
    box(object("ground", {0, -380, 0}), {3000, 40});
    const float ground_top = -360, skin = 2;  // two polygons rest 2 units apart
    struct Case {
        const char* what;
        std::function<void(pk::SceneObject& body_object, pk::SceneObject& child)> change;
        float lowest_below_pivot;  // of the changed outline
        float gap;                 // to the ground at rest
    };
    const Case cases[] = {
        {"box size",
         [](auto& o, auto&) {
             o.template get<pk::BoxCollider>().size = {40, 80};
         },
         40, skin},
        {"box offset",
         [](auto& o, auto&) {
             o.template get<pk::BoxCollider>().offset = {0, -20};
         },
         40, skin},
        {"circle radius", [](auto& o, auto&) { o.template get<pk::CircleCollider>().radius = 40; },
         40, 1},
        {"polygon points",
         [](auto& o, auto&) {
             o.template get<pk::PolygonCollider>().set_points(
                 {{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}});
         },
         40, skin},
        {"child moved up",
         [](auto&, auto& child) {
             child.set_local_position({0, 20, 0});
         },
         0, skin},
        {"child scaled",
         [](auto&, auto& child) {
             child.set_local_scale({2, 2, 1});
         },
         40, skin},
    };
    std::vector<pk::SceneObject*> bodies, children;
    float x = -1250;
    for (const Case& c : cases) {
        auto& o = object(c.what, {x, -300, 0});
        body(o, true).fixed_rotation = true;
        auto& child = engine->world().create("child", &o);
        const std::string what = c.what;
        if (what == "circle radius")
            circle(o, 20);
        else if (what == "polygon points") {
            o.set_local_scale({40, 40, 1});
            o.add<pk::PolygonCollider>().set_points(
                {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
        } else if (what.starts_with("child"))
            box(child, {40, 40});
        else
            box(o, {40, 40});
        bodies.push_back(&o);
        children.push_back(&child);
        x += 500;
    }
    begin();
    step(150);
    ASSERT_EQ(engine->physics().moving_bodies(), 0) << "all at rest before the change";
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(bodies[i]->position().y - 20, ground_top + (i == 2 ? 1 : skin), 1.5f)
            << "resting on a 40 square";
        cases[i].change(*bodies[i], *children[i]);
    }
    step(150);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(bodies[i]->position().y - cases[i].lowest_below_pivot,
                    ground_top + cases[i].gap, 1.5f);
    }
    EXPECT_EQ(engine->physics().moving_bodies(), 0);
}

TEST_F(Physics, APolygonColliderIsPressedInsideItsOutlineOnlyAndRefusesABadOne) {
    auto& u = object("U", {100, 50, 0}, {40, 40, 1});
    auto& c = u.add<pk::PolygonCollider>();
    c.set_points({{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-2, 1}});
    c.offset = {0, 1};
    EXPECT_TRUE(c.contains({100, 50 + 20}));  // the bottom bar, lifted by the offset
    EXPECT_TRUE(c.contains({100 - 60, 50 + 60}));
    EXPECT_FALSE(c.contains({100, 50 + 60})) << "in the notch";
    EXPECT_FALSE(c.contains({100, 50 - 20})) << "where the bar was before the offset";
    u.set_local_scale({0, 40, 1});
    EXPECT_FALSE(c.contains({100, 50 + 20})) << "scaled to nothing";
    EXPECT_THROW(c.set_points({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), pk::LayoutFault);
    EXPECT_EQ(c.points().size(), 8u) << "the outline it had stays";
}

struct Triggers : Physics {
    // Two overlapping targets (static triggers, layer 1) at the origin; a piece that is
    // dragged (a Body that is not simulated, with two colliders) and the template it was
    // copied from, both in layer 2 and parked far away.
    pk::SceneObject& target_a = object("box_a", {0, 0, 0});
    pk::SceneObject& target_b = object("box_b", {80, 0, 0});
    pk::SceneObject& piece = object("piece", {2000, 2000, 0});
    pk::SceneObject& templ = object("piece_temp", {2000, 2000, 0});

    Triggers() {
        for (auto* t : {&target_a, &target_b}) {
            box(*t, {100, 100}, true, 1);
            t->add<Toucher>();
        }
        for (auto* p : {&piece, &templ}) {
            body(*p, false);
            circle(*p, 30).layer = 2;
            box(*p, {50, 50}, false, 2);
            p->add<Toucher>();
        }
        begin();
    }
    std::vector<std::string> told() { return std::exchange(Toucher::log, {}); }
};

bool has(const std::vector<std::string>& log, const std::string& entry) {
    return std::count(log.begin(), log.end(), entry) == 1;
}

TEST_F(Triggers, ADraggedPieceTouchesEachTargetOnceBothSidesToldInTheStepAfterTheMove) {
    step(5);
    EXPECT_TRUE(told().empty()) << "targets never touch targets; the parked pieces touch nothing";

    piece.set_position({20, 10, 0});
    step(1);
    const auto log = told();
    EXPECT_EQ(log.size(), 4u);
    for (const char* entry : {"piece>box_a", "box_a>piece", "piece>box_b", "box_b>piece"})
        EXPECT_TRUE(has(log, entry)) << entry;

    // Dragged about over both targets, and growing: the contacts go on, nothing begins again.
    for (int i = 1; i <= 4; ++i) {
        piece.set_position({20.0f + 5.0f * static_cast<float>(i), 10, 0});
        piece.set_local_scale(
            {1 + 0.1f * static_cast<float>(i), 1 + 0.1f * static_cast<float>(i), 1});
        step(1);
    }
    EXPECT_TRUE(told().empty());

    // The template dropped on the piece: same layer, no contact between them.
    templ.set_position({20, 10, 0});
    step(1);
    const auto with_template = told();
    EXPECT_EQ(std::count(with_template.begin(), with_template.end(), "piece>piece_temp"), 0);
    EXPECT_EQ(std::count(with_template.begin(), with_template.end(), "piece_temp>piece"), 0);
    EXPECT_TRUE(has(with_template, "piece_temp>box_a"));

    // Away and back: a new contact.
    piece.set_position({2000, -2000, 0});
    step(1);
    EXPECT_TRUE(told().empty());
    piece.set_position({20, 10, 0});
    step(1);
    EXPECT_TRUE(has(told(), "box_b>piece"));
}

TEST_F(Triggers, EveryStartedComponentIsToldAndAFaultStopsOnlyItsOwnCall) {
    target_a.add<Toucher>().faulty = true;
    step(1);                          // the new component starts
    piece.set_position({-20, 0, 0});  // over box_a only
    step(1);
    const auto log = told();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(has(log, "box_a>piece"));
    EXPECT_TRUE(has(log, "piece>box_a"));
    EXPECT_EQ(faults(), 1);
}

TEST_F(Triggers, ObjectsDestroyedMidContactAreSkippedSafely) {
    // Each side destroys the other when told: whichever hears first, the other is gone
    // before its turn and is not told.
    piece.get<Toucher>().destroys_other = true;
    target_a.get<Toucher>().destroys_other = true;
    piece.set_position({-40, 0, 0});  // over box_a only
    step(1);
    EXPECT_EQ(told().size(), 1u);
    EXPECT_NE(!engine->find("piece"), !engine->find("box_a"));
    step(3);
    EXPECT_TRUE(told().empty());

    // Destroyed by code while touching: Box2D ends the contact inside DestroyBody.
    templ.set_position({110, 0, 0});  // over box_b only
    step(1);
    const auto log = told();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(has(log, "box_b>piece_temp"));
    engine->destroy(templ);
    step(3);
    engine->destroy(target_b);
    step(3);
    EXPECT_TRUE(told().empty());
    EXPECT_EQ(faults(), 0);
}

}  // namespace
