/*
 * Steps small scenes holding a trigger volume and checks the enter, stay and exit reports it
 * gives. Each test builds a scene, steps the world and reads the strings a Journal component
 * gathered, such as "enter:Ball", where the part after the colon is the other collider's tag.
 * Changes to the scene are made between steps, and the removal tests expect one exit for a
 * collider taken from inside a volume, neither lost nor repeated.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace physics_test;
using engine::SceneObject;

namespace {

// A 4 m tall volume above the origin and a ball falling through it from 8 m.
struct DropThrough : PhysicsScene {
    // The volume spans y = 2 to 6, and with no ground the ball drops out through the bottom, so
    // one run covers a whole visit.
    DropThrough()
        : PhysicsScene([](engine::Scene& s) {
              box(s, "Volume", {0, 4, 0}, {6, 4, 6}, "Zone", true).addComponent<Journal>();
              // Qualified because the member ball() below hides the fixture's helper of the same
              // name inside this struct.
              physics_test::ball(s, "Ball", {0, 8, 0});
          }) {}
    Journal& volume() { return *find("/Volume").getComponent<Journal>(); }
    Journal& ball() { return *find("/Ball").getComponent<Journal>(); }
};

TEST(Trigger, FallingBodyEntersStaysOnceEachStepAndLeaves) {
    DropThrough w;
    int stepsInside = 0;
    for (int i = 0; i < 150; ++i) {
        w.step();
        // Counted from the world's overlap list, apart from the reports, so the two can be checked
        // against each other.
        if (!w.world().overlaps().empty()) ++stepsInside;
    }
    const Journal& v = w.volume();
    EXPECT_EQ(v.count("enter:Ball"), 1);
    EXPECT_EQ(v.count("exit:Ball"), 1);
    // With very few steps inside, the stay count below would prove little; 30 steps inside, say,
    // must give one enter and 29 stays.
    ASSERT_GT(stepsInside, 3);
    // Stay from the step after the enter up to the last step inside.
    EXPECT_EQ(v.count("stay:Ball"), stepsInside - 1);
    EXPECT_EQ(v.events.front(), "enter:Ball");
    EXPECT_EQ(v.events.back(), "exit:Ball");
    // The entering body hears of the volume too.
    EXPECT_EQ(w.ball().count("enter:Zone"), 1);
    EXPECT_EQ(w.ball().count("exit:Zone"), 1);
}

// The body sits on the root, which has no collider, and the colliders sit on its children. Reports
// carry the collider's own tag, so the root's "Player" must not turn up.
TEST(Trigger, EachColliderOfACompoundBodyReportsWithItsOwnTag) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Volume", {0, 0, 0}, {10, 10, 10}, "Zone", true).addComponent<Journal>();
        SceneObject& root = s.createObject("Truck");
        root.setTag("Player");
        auto& body = makeBody(root);
        body.useGravity = false;
        for (const auto& [name, tag, x] :
             {std::tuple{"Cab", "Cab", -1.0f}, std::tuple{"Load", "Cargo", 1.0f}}) {
            SceneObject& part = s.createObject(name, &root);
            part.setTag(tag);
            part.transform().setLocalPosition({x, 0, 0});
            part.addComponent<engine::BoxCollider>();
        }
    });
    w.step();
    const Journal& v = *w.find("/Volume").getComponent<Journal>();
    EXPECT_EQ(v.events, (std::vector<std::string>{"enter:Cab", "enter:Cargo"}));
    EXPECT_EQ(v.count("enter:Player"), 0);
}

struct RemovalCase {
    const char* name;
    std::function<void(SceneObject&)> remove;
};

class TriggerRemoval : public ::testing::TestWithParam<RemovalCase> {};

// Holds whether the exit comes during the removal or at the next step: it looks only after five
// more steps, when exactly one exit must stand, with no stay or enter after it.
TEST_P(TriggerRemoval, ColliderGoneFromInsideAVolumeLeavesOnce) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Volume", {0, 0, 0}, {10, 10, 10}, "Zone", true).addComponent<Journal>();
        SceneObject& crate = box(s, "Crate", {0, 0, 0}, {1, 1, 1}, "Crate");
        makeBody(crate).useGravity = false;
    });
    w.step(3);
    Journal& v = *w.find("/Volume").getComponent<Journal>();
    ASSERT_EQ(v.count("enter:Crate"), 1);
    GetParam().remove(w.find("/Crate"));
    w.step(5);
    EXPECT_EQ(v.count("exit:Crate"), 1);
    EXPECT_EQ(v.events.back(), "exit:Crate");
    EXPECT_TRUE(w.world().overlaps().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerRemoval,
    ::testing::Values(RemovalCase{"Disabled",
                                  [](SceneObject& o) {
                                      o.getComponent<engine::Collider>()->setEnabled(false);
                                  }},
                      RemovalCase{"Deactivated", [](SceneObject& o) { o.setActive(false); }},
                      RemovalCase{"ColliderDestroyed",
                                  [](SceneObject& o) { o.getComponent<engine::Collider>()->destroy(); }},
                      RemovalCase{"ObjectDestroyed", [](SceneObject& o) { o.destroy(); }}),
    [](const auto& p) { return std::string(p.param.name); });

// Destroys its own object in the frame update, after that frame's physics step.
class SelfDestruct : public engine::Component {
public:
    // Off at first so the crate gets its steps inside the volume; the test switches it on between
    // two steps.
    bool armed = false;
    void onFrame() override {
        if (armed) object().destroy();
    }
};

TEST(Trigger, ColliderDestroyedAfterTheStepLeavesWhileItIsRemoved) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Volume", {0, 0, 0}, {10, 10, 10}, "Zone", true).addComponent<Journal>();
        SceneObject& crate = box(s, "Crate", {0, 0, 0}, {1, 1, 1}, "Crate");
        makeBody(crate).useGravity = false;
        crate.addComponent<SelfDestruct>();
    });
    w.step(2);
    Journal& v = *w.find("/Volume").getComponent<Journal>();
    w.find("/Crate").getComponent<SelfDestruct>()->armed = true;
    w.step();  // the step sees it inside; the frame destroys it; the exit comes as it goes
    EXPECT_EQ(w.scene().findPath("/Crate"), nullptr);
    EXPECT_EQ(v.count("exit:Crate"), 1);
    // Further steps must not report the same exit a second time.
    w.step(3);
    EXPECT_EQ(v.count("exit:Crate"), 1);
    EXPECT_TRUE(w.world().overlaps().empty());
}

TEST(Trigger, DisabledColliderLeavesAtTheNextStepAndReentersWhenEnabled) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Volume", {0, 0, 0}, {10, 10, 10}, "Zone", true).addComponent<Journal>();
        makeBody(box(s, "Crate", {0, 0, 0}, {1, 1, 1}, "Crate")).useGravity = false;
    });
    w.step();
    Journal& v = *w.find("/Volume").getComponent<Journal>();
    auto* collider = w.find("/Crate").getComponent<engine::Collider>();
    collider->setEnabled(false);
    // Disabling alone reports nothing; the exit waits for the next step.
    EXPECT_EQ(v.count("exit:Crate"), 0);
    w.step();
    EXPECT_EQ(v.count("exit:Crate"), 1);
    collider->setEnabled(true);
    w.step();
    // The count runs over the whole test: one enter from the first step, one from this.
    EXPECT_EQ(v.count("enter:Crate"), 2);
}

// A ball covering 2 m a step lands inside a 2 m volume for exactly one step: both the enter and
// the exit come in the steps where the ball's pose after the step says so.
TEST(Trigger, FastBodyIsReportedInTheStepItIsInside) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Volume", {11, 0, 0}, {2, 2, 2}, "Zone", true).addComponent<Journal>();
        // Gravity is off so only x changes: from 5.6 the ball stands at 7.6, 9.6, 11.6 and 13.6,
        // while the volume covers 10 to 12. With radius 0.25 it reaches 9.85 before and trails at
        // 13.35 after, clear both times.
        part<engine::Rigidbody>(ball(s, "Ball", {5.6f, 0, 0}, 0.25f)).useGravity = false;
    });
    part<engine::Rigidbody>(w.find("/Ball")).setVelocity({100, 0, 0});
    const Journal& v = part<Journal>(w.find("/Volume"));
    w.step(2);  // at 9.6, short of the volume
    EXPECT_TRUE(v.events.empty());
    w.step();  // at 11.6, inside
    EXPECT_EQ(v.events, (std::vector<std::string>{"enter:Ball"}));
    w.step();  // at 13.6, past it
    EXPECT_EQ(v.events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
}

TEST(Trigger, StaticGeometryIsNotReportedToAStaticVolume) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Volume", {0, 0, 0}, {10, 10, 10}, "Zone", true).addComponent<Journal>();
        // No makeBody here, so the wall is static like the volume; though it stands right inside,
        // the pair gives no event.
        box(s, "Wall", {0, 0, 0}, {1, 1, 1}, "Wall");
    });
    w.step(2);
    EXPECT_TRUE(w.find("/Volume").getComponent<Journal>()->events.empty());
}

TEST(Trigger, BodyOutsideTheExactShapeButInsideItsBoundsIsNotInside) {
    // A sphere volume and a crate in the corner of its bounding box.
    PhysicsScene w([](engine::Scene& s) {
        SceneObject& v = s.createObject("Volume");
        auto& sphere = v.addComponent<engine::SphereCollider>();
        sphere.radius = 5.0f;
        sphere.isTrigger = true;
        v.addComponent<Journal>();
        // The crate reaches 4.65 on each axis, within the sphere's bounds of 5, but its nearest
        // corner, at 4.15 on each axis, is about 7.19 from the centre.
        makeBody(box(s, "Crate", {4.4f, 4.4f, 4.4f}, {0.5f, 0.5f, 0.5f}, "Crate")).useGravity = false;
    });
    w.step(2);
    EXPECT_TRUE(w.find("/Volume").getComponent<Journal>()->events.empty());
}

}  // namespace
