// Scene objects: copying, finding, hierarchy transforms and handles that never dangle.
#include <gtest/gtest.h>

#include "engine/sound_player.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// A component with a described field and an undescribed one, to see what copies carry.
class Marker : public pk::Component {
    // Also declares describe(), which is defined after the class.
    PK_COMPONENT(Marker)
public:
    int described = 0;
    int runtime_only = 0;
    // Counts the calls of on_create. It is not described either, so a copy starts it from 0 and
    // its value shows how often the copy itself was created.
    int created = 0;
    void on_create() override { ++created; }
};

// Only the member listed here is known to the engine, and that list decides what a copy carries.
// Adding runtime_only or created to it would break the copy test below.
const pk::TypeInfo& Marker::describe() {
    static const pk::TypeInfo info =
        pk::describe<Marker>("Marker").field("described", &Marker::described).build();
    return info;
}

// Creates an object at the root when no parent is given. The world owns the object, so the
// reference is good only until it is destroyed. on_create is left to a separate run_creates call.
pk::SceneObject& make(pk::EngineHost& e, const std::string& name,
                      pk::SceneObject* parent = nullptr) {
    pk::SceneObject& o = e.world().create(name, parent);
    return o;
}

TEST(SceneObjectCopy, IsDeepAndCarriesOnlyDescribedFields) {
    EngineFixture f;
    auto& e = *f.engine;
    auto& canvas = make(e, "Canvas");
    auto& source = make(e, "shape_temp", &canvas);
    source.set_local_position({10, 20, 0});
    source.set_local_scale({30, 30, 1});
    auto& marker = source.add<Marker>();
    marker.described = 7;
    marker.runtime_only = 9;
    source.add<pk::SoundPlayer>().clip = "sounds/fx_pop_1";
    auto& face = make(e, "kawaii_faces_2", &source);
    face.add<pk::Sprite>().picture = "faces/kawaii_face";
    face.set_active(false);
    e.world().run_creates(canvas);

    auto& copy = e.copy(source, &canvas);
    EXPECT_EQ(copy.name(), "shape_temp");
    EXPECT_EQ(copy.local_position(), (pk::Vec3{10, 20, 0}));
    EXPECT_EQ(copy.local_scale(), (pk::Vec3{30, 30, 1}));
    EXPECT_EQ(copy.get<Marker>().described, 7);
    EXPECT_EQ(copy.get<Marker>().runtime_only, 0);
    // The copy went through on_create once, inside e.copy, with no run_creates call from the test.
    // A count carried over from a source already created would have added to it.
    EXPECT_EQ(copy.get<Marker>().created, 1);
    // Different addresses show that the copy has a component of its own and does not share the
    // source's.
    EXPECT_NE(&copy.get<pk::SoundPlayer>(), &source.get<pk::SoundPlayer>());
    EXPECT_EQ(copy.get<pk::SoundPlayer>().clip, "sounds/fx_pop_1");
    auto copied_face = copy.child("kawaii_faces_2");
    ASSERT_TRUE(copied_face);
    // The inactive state travels with the copied child, and child() still finds it.
    EXPECT_FALSE(copied_face->active_self());
    EXPECT_EQ(copied_face->get<pk::Sprite>().picture, "faces/kawaii_face");
    // Changing the copy leaves the source alone.
    copied_face->get<pk::Sprite>().picture = "shapes/shape_star";
    EXPECT_EQ(face.get<pk::Sprite>().picture, "faces/kawaii_face");
}

TEST(SceneObjectFind, ActiveOnlyOldestFirstAndChildrenByPath) {
    EngineFixture f;
    auto& e = *f.engine;
    e.registry().add(Marker::describe());
    auto& canvas = make(e, "Canvas");
    // A second root, made after Canvas. The source lives here and its copy goes under Canvas, so
    // searching root by root would meet the copy first.
    auto& later_root = make(e, "Holder");
    auto& source = make(e, "shape_temp", &later_root);
    auto& hidden = make(e, "hand_click", &canvas);
    hidden.set_active(false);
    auto& menu = make(e, "nav_menu", &canvas);
    auto& ok = make(e, "RewardStarNav_ok", &menu);
    e.world().run_creates(canvas);
    e.world().run_creates(later_root);

    // A copy made under an earlier root keeps the name but never hides its source.
    auto& copy = e.copy(source, &canvas);
    EXPECT_EQ(e.find("shape_temp").get(), &source);
    // Lookup follows the current name, so a renamed copy is found under its new name at once.
    copy.set_name("shape_star");
    EXPECT_EQ(e.find("shape_star").get(), &copy);

    EXPECT_FALSE(e.find("hand_click"));
    EXPECT_EQ(canvas.child("hand_click").get(), &hidden);  // children: active or not
    EXPECT_EQ(canvas.child("nav_menu/RewardStarNav_ok").get(), &ok);
    EXPECT_FALSE(canvas.child("nav_menu/missing"));
    // The braces pick the overload taking an index. Position 0 is the inactive object, so inactive
    // children count in the numbering.
    EXPECT_EQ(canvas.child(std::size_t{0}).get(), &hidden);
    // Canvas has three children by now, the copy included. An index past the end throws, whereas
    // an unknown path above gives an empty handle.
    EXPECT_THROW(canvas.child(std::size_t{9}), pk::LayoutFault);

    // An inactive parent hides its whole subtree from find.
    menu.set_active(false);
    EXPECT_FALSE(e.find("RewardStarNav_ok"));
}

TEST(SceneObjectHandles, GoEmptyAtDestroyAndStayEmptyWhenTheSlotIsReused) {
    EngineFixture f;
    auto& e = *f.engine;
    auto& parent = make(e, "parent");
    auto& child = make(e, "child", &parent);
    // Handles are taken while the objects live, because the plain references must not be used once
    // the parent is destroyed.
    pk::ObjectRef parent_ref = parent.ref(), child_ref = child.ref();
    pk::Ref<Marker> marker = child.add<Marker>().ref_as(&child.get<Marker>());
    // Destroying the parent takes its child and the child's component along. All three handles
    // must read empty at once, before the frame that frees the memory has run.
    e.destroy(parent);
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(marker);
    EXPECT_THROW(marker->described = 1, pk::LayoutFault);
    EXPECT_FALSE(e.find("child"));
    f.frames(1);  // freed at the end of the frame
    auto& newcomer = make(e, "newcomer");
    // The newcomer must take one of the two freed slots, though which one is left open. Without
    // that reuse the last two checks would prove nothing, since an index alone could not then
    // mistake the newcomer for the old object.
    EXPECT_EQ(
        newcomer.id().index == parent_ref.id().index || newcomer.id().index == child_ref.id().index,
        true);
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
}

TEST(SceneObjectTransform, WorldFollowsParentsAndSettersInvertIt) {
    EngineFixture f;
    auto& e = *f.engine;
    auto& parent = make(e, "parent");
    parent.set_local_position({100, 50, 0});
    parent.set_local_rotation(90);
    parent.set_local_scale({2, 2, 1});
    auto& child = make(e, "child", &parent);
    child.set_local_position({10, 0, 5});
    // The parent's scale applies first, then its rotation, then its position: (10, 0) becomes (20,
    // 0), turned by 90 degrees (0, 20), and moved by (100, 50) it lands on (100, 70).
    const pk::Vec3 w = child.position();
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 70, 1e-4);
    EXPECT_NEAR(w.z, 5, 1e-4);
    EXPECT_NEAR(child.rotation(), 90, 1e-4);
    child.set_position({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-3);
    EXPECT_NEAR(child.position().y, 0, 1e-3);
    // Setting the world position undoes those steps in reverse: (0, 0) less (100, 50) is (-100,
    // -50), turned back by 90 degrees (-50, 100), and halved (-25, 50).
    EXPECT_NEAR(child.local_position().x, -25, 1e-3);
    EXPECT_NEAR(child.local_position().y, 50, 1e-3);
}

TEST(SceneObjectLifecycle, KeptObjectsSurviveLoadsAndTheRestEnds) {
    EngineFixture f;
    f.scene("A", R"({"objects": [{"name": "a_thing"}]})");
    f.scene("B", R"({"objects": [{"name": "b_thing"}]})");
    auto& e = *f.engine;
    ASSERT_TRUE(e.load_scene_now("A"));
    // Despite its name this is a handle to scene A's own object, the one expected to end with the
    // load; the object that stays is keeper.
    auto music = e.find("a_thing");
    auto& keeper = make(e, "Music");
    keeper.keep_across_loads();
    e.load_scene("B");
    // The checks wait for one frame after load_scene, unlike load_scene_now above, whose objects
    // are looked up straight away.
    f.frames(1);
    EXPECT_EQ(e.active_scene(), "B");
    EXPECT_FALSE(music);
    EXPECT_TRUE(e.find("Music"));
    EXPECT_TRUE(e.find("b_thing"));
}

}  // namespace
