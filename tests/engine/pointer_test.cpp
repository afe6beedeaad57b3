// The pointer through the main camera, as a draggable piece uses it: the grab keeps its
// offset and depth, the top-most collider takes the press, the drag runs every frame while
// down, the release comes wherever the pointer goes up, a second press of a finger that is
// down is ignored; several fingers each drive what they pressed, a finger resting on nothing
// blocks nobody, and a flick is let go where the finger left it; a press just beside a piece
// takes it, the nearest one where two are near.
#include "engine/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// The press and drag steps of a draggable piece: grab at the touch point, keep the depth.
class Piece : public pk::Component {
    PK_COMPONENT(Piece)
public:
    static std::vector<std::string> log;
    pk::Vec3 screen_point{}, offset{};
    int drags = 0;

    pk::Vec3 pointer_world() const {
        const pk::Vec2 p = engine().pointer().position();
        return engine().main_camera().screen_to_world({p.x, p.y, screen_point.z});
    }
    void on_press() override {
        log.push_back("press " + object().name());
        screen_point = engine().main_camera().world_to_screen(object().position());
        offset = object().position() - pointer_world();
    }
    void on_drag() override {
        ++drags;
        object().set_position(pointer_world() + offset);
    }
    void on_release() override {
        log.push_back("release " + object().name());
        released_at = object().position();
    }
    pk::Vec3 released_at{};
};
std::vector<std::string> Piece::log;

const pk::TypeInfo& Piece::describe() {
    static const pk::TypeInfo info = pk::describe<Piece>("Piece").build();
    return info;
}

// A 1000 x 500 screen and a camera off the origin: 0.625 pixels per unit, the screen centre
// at world (100, -50).
struct Stage : EngineFixture {
    Stage() {
        Piece::log.clear();
        engine->set_screen_size(1000, 500);
        auto& camera = engine->world().create("Main Camera", nullptr);
        camera.set_local_position({100, -50, -10});
        camera.add<pk::Camera>().size = 400;
    }
    pk::SceneObject& piece(const std::string& name, pk::Vec3 at, pk::Vec2 size, int order = 0,
                           pk::SceneObject* parent = nullptr) {
        auto& o = engine->world().create(name, parent);
        o.set_local_position(at);
        o.add<pk::BoxCollider>().size = size;
        o.add<pk::Sprite>().order = order;
        o.add<Piece>();
        return o;
    }
    // The screen pixel of a world point, worked out by hand for this camera.
    static pk::Vec2 pixel(float x, float y) {
        return {500 + (x - 100) * 0.625f, 250 - (y + 50) * 0.625f};
    }
    void start() {
        for (auto* r : engine->world().roots()) engine->world().run_creates(*r);
        frames(1);
    }
    std::vector<std::string> told() { return std::exchange(Piece::log, {}); }
};

struct PointerTest : ::testing::Test, Stage {};

TEST_F(PointerTest, APressAndDragThroughTheCameraKeepTheGrabOffsetAndTheDepth) {
    auto& p = piece("shape", {150, 0, 5}, {100, 100});
    start();
    engine->pointer().press(pixel(180, 20));  // near the piece's upper right corner
    frames(1);
    EXPECT_EQ(told(), std::vector<std::string>{"press shape"});
    EXPECT_NEAR(p.get<Piece>().screen_point.z, 15, 1e-4f) << "depth from the camera";

    engine->pointer().move(pixel(280, -80));  // 100 units right and down
    frames(1);
    const pk::Vec3 at = p.position();
    EXPECT_NEAR(at.x, 250, 1e-3f);
    EXPECT_NEAR(at.y, -100, 1e-3f);
    EXPECT_NEAR(at.z, 5, 1e-4f);
}

TEST(Pointer, TheTopMostColliderTakesThePress) {
    struct Case {
        const char* what;
        int order_first, order_second;
        bool second_in_group;  // under a sorting group of order 20
        pk::Vec3 second_scale;
        const char* pressed;
    };
    const Case cases[] = {
        {"higher sprite order", 5, 0, false, {1, 1, 1}, "first"},
        {"equal orders: later in scene order", 3, 3, false, {1, 1, 1}, "second"},
        {"the sorting group's order wins over the sprite's", 10, 0, true, {1, 1, 1}, "second"},
        {"a collider scaled to nothing covers nothing", 0, 9, false, {0, 0, 0}, "first"},
    };
    for (const Case& c : cases) {
        Stage stage;
        stage.piece("first", {100, -50, 0}, {200, 200}, c.order_first);
        pk::SceneObject* group = nullptr;
        if (c.second_in_group) {
            group = &stage.engine->world().create("group", nullptr);
            group->add<pk::SortingGroup>().order = 20;
        }
        stage.piece("second", {110, -40, 0}, {200, 200}, c.order_second, group)
            .set_local_scale(c.second_scale);
        stage.start();
        stage.engine->pointer().press(Stage::pixel(105, -45));
        stage.frames(1);
        EXPECT_EQ(stage.told(), std::vector<std::string>{std::string("press ") + c.pressed})
            << c.what;
    }
}

TEST_F(PointerTest, APressOnNothingStillCountsAsThePointerGoingDown) {
    piece("shape", {150, 0, 0}, {100, 100});
    start();
    engine->pointer().press(pixel(-300, 300));
    frames(1);
    EXPECT_TRUE(engine->pointer().went_down_this_frame());
    EXPECT_TRUE(told().empty());
    frames(1);
    EXPECT_FALSE(engine->pointer().went_down_this_frame()) << "only in the frame it went down";
    EXPECT_TRUE(engine->pointer().is_down());
}

TEST_F(PointerTest, TheDragRunsEveryFrameOffTheObjectAndTheReleaseComesWhereverItGoesUp) {
    auto& p = piece("shape", {150, 0, 0}, {100, 100});
    auto& other = piece("other", {-200, 0, 0}, {100, 100});
    start();
    engine->pointer().press(pixel(150, 0));
    frames(1);
    const int drags_after_press = p.get<Piece>().drags;
    // Far off both pieces and over the other one: still this piece's drag, every frame.
    engine->pointer().move(pixel(600, 300));
    frames(3);
    EXPECT_EQ(p.get<Piece>().drags, drags_after_press + 3);
    EXPECT_NEAR(p.position().x, 600, 1e-3f);
    // A second press while down is ignored, wherever it lands.
    engine->pointer().press(pixel(-200, 0));
    frames(1);
    EXPECT_EQ(told(), std::vector<std::string>{"press shape"});
    EXPECT_NEAR(p.position().x, 600, 1e-3f);
    engine->pointer().move(pixel(-200, 0));  // up over the other piece
    engine->pointer().release();
    frames(2);
    EXPECT_EQ(told(), std::vector<std::string>{"release shape"});
    EXPECT_EQ(other.get<Piece>().drags, 0);
    const int drags_at_release = p.get<Piece>().drags;
    frames(2);
    EXPECT_EQ(p.get<Piece>().drags, drags_at_release) << "no drag once up";
}

// Two hands at once, as small children play: each finger's events go to what it pressed.
TEST_F(PointerTest, EachFingerDrivesWhatItPressedAndEndsAlone) {
    auto& a = piece("a", {-200, 0, 0}, {100, 100});
    auto& b = piece("b", {300, 0, 0}, {100, 100});
    start();
    auto& pointer = engine->pointer();
    pointer.press(pixel(-200, 0), 1);
    pointer.press(pixel(300, 0), 2);
    frames(1);
    EXPECT_EQ(told(), (std::vector<std::string>{"press a", "press b"}));
    EXPECT_EQ(pointer.held(1), a.ref());
    EXPECT_EQ(pointer.held(2), b.ref());
    pointer.move(pixel(-150, 100), 1);
    pointer.move(pixel(250, -100), 2);
    frames(1);
    EXPECT_NEAR(a.position().x, -150, 1e-3f);
    EXPECT_NEAR(a.position().y, 100, 1e-3f);
    EXPECT_NEAR(b.position().x, 250, 1e-3f);
    EXPECT_NEAR(b.position().y, -100, 1e-3f);
    // One finger's lift ends its own piece only; the other goes on following its finger.
    pointer.release(1);
    pointer.move(pixel(200, 50), 2);
    frames(1);
    EXPECT_EQ(told(), std::vector<std::string>{"release a"});
    EXPECT_NEAR(b.position().x, 200, 1e-3f);
    // A second finger on a held piece does not take it over.
    pointer.press(pixel(200, 50), 3);
    pointer.move(pixel(-300, -200), 3);
    frames(2);
    EXPECT_TRUE(told().empty());
    EXPECT_NEAR(b.position().x, 200, 1e-3f);
    EXPECT_FALSE(pointer.held(3));
    // Everything lifted at once (the window lost its focus).
    pointer.release_all();
    frames(1);
    EXPECT_EQ(told(), std::vector<std::string>{"release b"});
    EXPECT_FALSE(pointer.is_down());
}

TEST_F(PointerTest, AFingerRestingOnNothingBlocksNoOtherFinger) {
    auto& p = piece("shape", {150, 0, 0}, {100, 100});
    start();
    auto& pointer = engine->pointer();
    pointer.press(pixel(-500, -300), 1);  // the palm, on the grass
    frames(5);
    pointer.press(pixel(150, 0), 2);
    frames(1);
    pointer.move(pixel(400, 200), 2);
    frames(1);
    EXPECT_NEAR(p.position().x, 400, 1e-3f);
    pointer.release(2);
    frames(1);
    EXPECT_EQ(told(), (std::vector<std::string>{"press shape", "release shape"}));
    EXPECT_TRUE(pointer.is_down()) << "the palm is still on the screen";
    pointer.release(1);
    frames(1);
    EXPECT_TRUE(told().empty());
}

// A flick: the finger's last move and its lift come in the same frame. The piece is let go
// where the finger left it, not where the frame before had it.
TEST_F(PointerTest, AFlickIsLetGoWhereTheFingerLeftIt) {
    struct Case {
        const char* what;
        int moves_before;  // frames with a move before the last one
    };
    for (const Case& c : {Case{"one move and the lift at once", 0}, Case{"three moves", 2}}) {
        Stage stage;
        auto& p = stage.piece("shape", {150, 0, 0}, {100, 100});
        stage.start();
        auto& pointer = stage.engine->pointer();
        pointer.press(pixel(150, 0));
        stage.frames(1);
        for (int i = 1; i <= c.moves_before; ++i) {
            pointer.move(pixel(150 + 100.0f * i, 0));
            stage.frames(1);
        }
        pointer.move(pixel(600, 300));
        pointer.release();
        stage.frames(1);
        EXPECT_NEAR(p.get<Piece>().released_at.x, 600, 1e-3f) << c.what;
        EXPECT_NEAR(p.get<Piece>().released_at.y, 300, 1e-3f) << c.what;
    }
}

// The slack is 3 mm: 19 pixels at a phone's 160 to the inch, which is 30 world units here.
TEST(Pointer, APressJustBesideAPieceTakesItAndTheNearestWins) {
    struct Case {
        const char* what;
        pk::Vec2 at;          // world point pressed
        const char* pressed;  // empty: nothing
    };
    // Pieces 100 units wide at x -100 and x 60: their edges at -50 and 10, 60 apart.
    const Case cases[] = {
        {"inside the left one", {-80, 0}, "left"},
        {"20 units left of the left one", {-170, 0}, "left"},
        {"40 units left of it: beyond the slack", {-190, 0}, ""},
        {"between them, nearer the right one", {-10, 0}, "right"},
        {"between them, nearer the left one", {-30, 0}, "left"},
        {"beside the backdrop's edge, over it", {-100, 70}, "left"},
    };
    for (const Case& c : cases) {
        Stage stage;
        // A backdrop reacting to nothing, drawn under the pieces, takes no press from them.
        auto& backdrop = stage.engine->world().create("backdrop", nullptr);
        backdrop.set_local_position({-100, 100, 0});
        backdrop.add<pk::BoxCollider>().size = {300, 100};
        backdrop.add<pk::Sprite>().order = -5;
        stage.piece("left", {-100, 0, 0}, {100, 100});
        stage.piece("right", {60, 0, 0}, {100, 100});
        stage.start();
        const pk::ObjectRef got =
            pk::Pointer::hit_test(*stage.engine, Stage::pixel(c.at.x, c.at.y));
        EXPECT_EQ(got ? got->name() : std::string(), c.pressed) << c.what;
    }
}

}  // namespace
