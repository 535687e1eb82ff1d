/*
 * Drops a ball through a trigger volume onto the ground and lifts it off again, with a component
 * on both volume and ball that fails in each reaction. The Journal added after it on the same
 * object shows that the next component is still told. The engine log must then hold one message
 * per failed reaction, under the object's path and the reaction's name.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace physics_test;
using engine::SceneObject;

namespace {

// Reaches through an empty reference in every trigger and contact reaction.
class Reckless : public engine::Component {
public:
    engine::Ref<SceneObject> gone;
    void onTriggerEnter(engine::Collider&) override { (void)gone->name(); }
    void onTriggerStay(engine::Collider&) override { (void)gone->name(); }
    void onTriggerExit(engine::Collider&) override { (void)gone->name(); }
    void onContactStart(const engine::Contact&) override { (void)gone->name(); }
    void onContactEnd(const engine::Contact&) override { (void)gone->name(); }
    // The log messages matched in the test contain this name, so the two have to change together.
    static void describe(engine::TypeBuilder<Reckless>& t) { t.name("Reckless"); }
};

TEST(FailedReaction, TriggerAndContactReactionsEndAloneAndTheNextComponentStillHears) {
    // A ball falls through a volume onto the ground, then is lifted off it.
    PhysicsScene w([](engine::Scene& s) {
        SceneObject& volume = box(s, "Volume", {0, 4, 0}, {6, 4, 6}, "Zone", true);
        volume.addComponent<Reckless>();
        volume.addComponent<Journal>();
        box(s, "Ground", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
        SceneObject& ball = s.createObject("Ball");
        ball.setTag("Ball");
        ball.transform().setPosition({0, 8, 0});
        makeBody(ball);
        ball.addComponent<engine::SphereCollider>().radius = 0.5f;
        ball.addComponent<Reckless>();
        ball.addComponent<Journal>();
    });
    // 150 steps are 3 s. The ball comes to rest with its centre at y = 0.5 and its top at 1, below
    // the volume's underside at 2, so the exit is already recorded before the lift.
    w.step(150);
    w.find("/Ball").getComponent<engine::Rigidbody>()->isKinematic = true;
    w.find("/Ball").transform().setPosition({0, 30, 0});
    w.step(5);

    const Journal& volume = *w.find("/Volume").getComponent<Journal>();
    const Journal& ball = *w.find("/Ball").getComponent<Journal>();
    ASSERT_EQ(volume.count("enter:Ball"), 1);
    ASSERT_EQ(volume.count("exit:Ball"), 1);
    ASSERT_EQ(ball.count("start:Ground"), 1);
    ASSERT_EQ(ball.count("end:Ground"), 1);
    const engine::Log& log = w.engine.log();
    auto failures = [&](const std::string& who, const char* moment) {
        return log.count(who + " Reckless " + moment + " ended: empty reference to engine::SceneObject");
    };
    EXPECT_EQ(failures("/Volume", "onTriggerEnter"), 1u);
    // How many steps the ball spends inside depends on its fall, so the Journal's own count is the
    // measure here.
    EXPECT_EQ(failures("/Volume", "onTriggerStay"), static_cast<std::size_t>(volume.count("stay:Ball")));
    EXPECT_EQ(failures("/Volume", "onTriggerExit"), 1u);
    EXPECT_EQ(failures("/Ball", "onTriggerEnter"), 1u);
    EXPECT_EQ(failures("/Ball", "onContactStart"), 1u);
    EXPECT_EQ(failures("/Ball", "onContactEnd"), 1u);
}

}  // namespace
