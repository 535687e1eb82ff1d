// Trigger and contact reports skip objects and components that override none of their hooks; these
// cases put a listener where that shortcut could lose it.
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace physics_test;
using engine::SceneObject;

namespace {

using Heard = std::vector<std::string>;

// Each overrides one hook only and notes it with the other side's tag.
class EnterOnly : public engine::Component {
public:
    // Points to the list of the run that attached the listener; listen() sets it, and the hook
    // uses it unchecked.
    Heard* heard = nullptr;
    void onTriggerEnter(engine::Collider& c) override { heard->push_back("enter:" + c.object().tag()); }
};

class ExitOnly : public engine::Component {
public:
    Heard* heard = nullptr;
    void onTriggerExit(engine::Collider& c) override { heard->push_back("exit:" + c.object().tag()); }
};

class StartOnly : public engine::Component {
public:
    Heard* heard = nullptr;
    void onContactStart(const engine::Contact& c) override {
        heard->push_back("start:" + c.otherCollider->object().tag());
    }
};

class EndOnly : public engine::Component {
public:
    Heard* heard = nullptr;
    void onContactEnd(const engine::Contact& c) override {
        heard->push_back("end:" + c.otherCollider->object().tag());
    }
};

// Overrides nothing itself: its hooks are its base's.
class InheritsJournal : public Journal {};

// No hooks at all, attached first so a listener after it is not the object's first component.
class Bystander : public engine::Component {};

// Adds the listener and connects it to the list before any further step can call its hook. T needs
// a `heard` member, so Journal and its subclass, which keep their own events, are added directly.
template <typename T>
T& listen(SceneObject& o, Heard& heard) {
    T& t = o.addComponent<T>();
    t.heard = &heard;
    return t;
}

// A volume at the origin and a weightless crate starting inside it; `leave` takes the crate out.
struct CrateInZone : PhysicsScene {
    CrateInZone()
        : PhysicsScene([](engine::Scene& s) {
              // The zone reaches 5 from the origin on each side, and the unit-sized part starts at
              // its middle.
              box(s, "Zone", {0, 0, 0}, {10, 10, 10}, "Zone", true).addComponent<Bystander>();
              SceneObject& crate = s.createObject("Crate");
              crate.setTag("Crate");
              crate.addComponent<Bystander>();
              // No gravity, so the crate leaves the zone only when a case moves it.
              makeBody(crate).useGravity = false;
              // The collider sits on a child of the object with the body, so a case can listen on
              // either one. Reports to the zone name the collider's object, hence "exit:Part" and
              // not "exit:Crate".
              SceneObject& part = s.createObject("Part", &crate);
              part.setTag("Part");
              part.addComponent<engine::BoxCollider>();
          }) {}
    SceneObject& zone() { return find("/Zone"); }
    SceneObject& crate() { return find("/Crate"); }
    SceneObject& part() { return find("/Crate/Part"); }
    // Moving the parent carries the part and its collider along, far past the zone's edge at x =
    // 5.
    void leave() { crate().transform().setPosition({50, 0, 0}); }
};

// Resting on static ground; `lift` takes the ball off it.
struct BallOnGround : PhysicsScene {
    BallOnGround()
        : PhysicsScene([](engine::Scene& s) {
              // There is no Rigidbody here, so the ground is static; a listener on it must still
              // hear of the ball.
              box(s, "Ground", {0, -0.5f, 0}, {20, 1, 20}, "Ground").addComponent<Bystander>();
              SceneObject& ball = s.createObject("Ball");
              ball.setTag("Ball");
              // With radius 0.5 the ball starts just touching the ground's top at y = 0.
              ball.transform().setPosition({0, 0.5f, 0});
              ball.addComponent<Bystander>();
              makeBody(ball);
              ball.addComponent<engine::SphereCollider>().radius = 0.5f;
          }) {}
    SceneObject& ground() { return find("/Ground"); }
    SceneObject& ball() { return find("/Ball"); }
    // High enough that the two steps that follow cannot bring it back into contact.
    void lift() { ball().transform().setPosition({0, 50, 0}); }
};

// Three steps inside, then out for two; `attach` runs after `attachAfter` steps.
Heard crateRun(int attachAfter, const std::function<void(CrateInZone&, Heard&)>& attach) {
    CrateInZone w;
    Heard heard;
    // Zero attaches before the first step, in time for the enter report. With 1 the crate is
    // already inside and its enter has passed, so the listener can only hear the exit.
    if (attachAfter == 0) attach(w, heard);
    for (int i = 1; i <= 3; ++i) {
        w.step();
        if (i == attachAfter) attach(w, heard);
    }
    w.leave();
    // The exit is noticed by a step after the move; a second step would show up a report given
    // twice.
    w.step(2);
    return heard;
}

// Three steps on the ground, then up for two.
Heard ballRun(const std::function<void(BallOnGround&, Heard&)>& attach) {
    BallOnGround w;
    Heard heard;
    // Attached before any step, since the contact starts as soon as the ball is simulated on the
    // ground.
    attach(w, heard);
    w.step(3);
    w.lift();
    w.step(2);
    return heard;
}

// Each run builds its own world and returns what was heard, so the cases share no state and can
// run in any order.
struct ListenerCase {
    const char* name;
    std::function<Heard()> run;
    Heard expected;
};

void PrintTo(const ListenerCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportListener : public ::testing::TestWithParam<ListenerCase> {};

TEST_P(ReportListener, HearsItsReports) {
    // Compares the whole list, so a missing, repeated or misnamed report fails just as a wrong
    // order does.
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ReportListener,
    ::testing::Values(
        ListenerCase{
            "EnterOnlyOnTheColliderObject",
            [] { return crateRun(0, [](CrateInZone& w, Heard& h) { listen<EnterOnly>(w.part(), h); }); },
            {"enter:Zone"}},
        ListenerCase{
            "EnterOnlyOnTheBodyObject",
            [] { return crateRun(0, [](CrateInZone& w, Heard& h) { listen<EnterOnly>(w.crate(), h); }); },
            {"enter:Zone"}},
        ListenerCase{
            "ExitOnlyOnTheVolume",
            [] { return crateRun(0, [](CrateInZone& w, Heard& h) { listen<ExitOnly>(w.zone(), h); }); },
            {"exit:Part"}},
        ListenerCase{
            "AddedWhileInside",
            [] { return crateRun(1, [](CrateInZone& w, Heard& h) { listen<ExitOnly>(w.part(), h); }); },
            {"exit:Zone"}},
        ListenerCase{"InheritedHooks",
                     [] {
                         CrateInZone w;
                         const Journal& j = w.part().addComponent<InheritsJournal>();
                         // The first step gives the enter and the second the stay; the step after
                         // leaving gives the exit and no further stay.
                         w.step(2);
                         w.leave();
                         w.step();
                         // Returned by value, so the events are copied out before the world that
                         // owns the journal is destroyed.
                         return j.events;
                     },
                     {"enter:Zone", "stay:Zone", "exit:Zone"}},
        ListenerCase{"CopiedFromATemplate",
                     [] {
                         return crateRun(0, [](CrateInZone& w, Heard& h) {
                             // The template itself stays inactive and must report nothing; an
                             // active one would add a second "enter:Zone" to the list.
                             SceneObject& original = w.scene().createObject("Template", nullptr, false);
                             original.setTag("Copy");
                             original.addComponent<Bystander>();
                             makeBody(original).useGravity = false;
                             original.addComponent<engine::BoxCollider>();
                             listen<EnterOnly>(original, h);
                             // The copy has to be recognised as a listener though nobody called
                             // addComponent on it, and it writes to the same list. crateRun later
                             // moves only the crate, but this listener hears enters alone, so the
                             // copy staying in the zone does not matter.
                             w.scene().instantiate(original).setActive(true);
                         });
                     },
                     {"enter:Zone"}},
        ListenerCase{
            "StartOnlyOnTheBody",
            [] { return ballRun([](BallOnGround& w, Heard& h) { listen<StartOnly>(w.ball(), h); }); },
            {"start:Ground"}},
        ListenerCase{"EndOnlyOnTheBody",
                     [] { return ballRun([](BallOnGround& w, Heard& h) { listen<EndOnly>(w.ball(), h); }); },
                     {"end:Ground"}},
        ListenerCase{
            "EndOnlyOnStaticGround",
            [] { return ballRun([](BallOnGround& w, Heard& h) { listen<EndOnly>(w.ground(), h); }); },
            {"end:Ball"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
