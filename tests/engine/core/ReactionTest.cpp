/*
 * Makes one reaction of a component fail in a chosen way and checks that nothing else in the run
 * changes. play builds a level, runs four frames and returns the journal and the engine's log; the
 * Driver inside it wakes, calls and destroys the Faulty object at fixed frames. The parameterised
 * test plays once without a fault and once with it, then expects the same journal less one note,
 * plus one log line. The remaining tests cover the raising accessors by themselves and an engine
 * system that throws.
 */
#include "Recorder.h"

#include "engine/core/Binding.h"
#include "engine/ui/GuiPass.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using testing_support::FrameSteps;
using Journal = std::vector<std::string>;

namespace {

enum class Fault { None, EmptyReference, MissingComponent, BadIndex };

class Absent : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Absent>& t) { t.name("Absent"); }
};

// Notes "<moment> done" at the end of each of its reactions; in the one named by failAt it first
// meets the fault, once, so that reaction ends before its note.
class Faulty : public engine::Component {
public:
    Journal* journal = nullptr;
    // Left empty it matches no moment, because step is always given some text; the baseline run
    // uses that.
    std::string failAt;
    Fault fault = Fault::None;
    Ref<SceneObject> target;  // points at an object destroyed before the scene woke
    // Two empty entries, so asking for index size() gives the "index 2 outside an array of 2" that
    // the test expects in the log.
    std::vector<Ref<SceneObject>> list{Ref<SceneObject>(), Ref<SceneObject>()};

    void onCreate() override {
        // Queued before step, which may raise here: when onCreate is the reaction that fails, the
        // delayed call still happens and its note stays in the journal. onActivate starts its
        // sequence first for the same reason. The text passed along comes back in poke as the
        // moment to note.
        invoke("poke", 0.0f, std::string("delayed call"));
        step("onCreate");
    }
    void onActivate() override {
        startSequence(nextFrameThenStep());
        step("onActivate");
    }
    void onStart() override { step("onStart"); }
    void onPhysicsStep() override { step("onPhysicsStep"); }
    void onFrame() override { step("onFrame"); }
    void onAfterFrame() override { step("onAfterFrame"); }
    void onGui(engine::GuiPass&) override { step("onGui"); }
    void onDeactivate() override { step("onDeactivate"); }
    void onDestroy() override { step("onDestroy"); }
    void poke(const std::string& via) { step(via); }

    engine::Task nextFrameThenStep() {
        co_await engine::wait::nextFrame();
        step("sequence");
    }

    void step(const std::string& moment) {
        if (moment == failAt && !failed_) {
            // Set before the fault is met, since meetFault leaves by an exception. A reaction that
            // runs in several frames, such as onPhysicsStep, so loses only its first note.
            failed_ = true;
            meetFault();
        }
        journal->push_back("faulty." + moment + " done");
    }

    static void describe(engine::TypeBuilder<Faulty>& t) { t.name("Faulty").op("poke", &Faulty::poke); }

private:
    void meetFault() {
        switch (fault) {
            case Fault::None:
                break;
            case Fault::EmptyReference:
                // The arrow raises on the empty reference before anything is pushed, so the
                // journal gets no stray entry.
                journal->push_back(target->name());
                break;
            case Fault::MissingComponent:
                (void)require<Absent>();
                break;
            case Fault::BadIndex:
                (void)engine::at(list, list.size());
                break;
        }
    }
    bool failed_ = false;
};

// Frame 1 wakes the faulty object, frame 2 calls it through a binding, frame 3 destroys it and a
// victim and asks for the next scene.
class Driver : public engine::Component {
public:
    Ref<SceneObject> faulty, victim;
    int frame = 0;
    void onFrame() override {
        ++frame;
        // Faulty is created and activated inside this call, in the middle of the Driver's own
        // onFrame. A fault in onCreate or onActivate must therefore stop at Faulty and let the
        // Driver carry on.
        if (frame == 1) faulty->setActive(true);
        if (frame == 2)
            engine::Binding{Ref<engine::Component>(&faulty->require<Faulty>()), "poke",
                            std::string("binding")}
                .invoke();
        // After this frame the level gives way to "Next", which leaves the fourth frame of play to
        // run in the new scene.
        if (frame == 3) {
            faulty->destroy();
            victim->destroy();
            engine().scenes().load("Next");
        }
    }
};

struct Played {
    Journal journal;
    std::vector<std::string> log;
};

Played play(const std::string& failAt, Fault fault) {
    // The engine lives in the inner block, so its teardown, which can still write to this journal,
    // is over before the result is returned.
    Played run;
    {
        Engine engine;
        FrameSteps steps(run.journal);
        engine.addSystem(steps);
        engine::GuiPass::install(engine);
        engine.scenes().setBuildList({{0, "Level", ""}, {1, "Next", ""}});
        engine.scenes().setBuilder([&](Scene& s, const engine::BuildEntry& e, std::string&) {
            if (e.name == "Next") {
                testing_support::record(s.createObject("Next"), run.journal, "next");
                return true;
            }
            SceneObject& driverObject = s.createObject("Driver");
            // Created inactive, so nothing in it wakes during the load, and the Driver decides
            // when it does.
            SceneObject& faultyObject = s.createObject("Faulty", nullptr, false);
            Faulty& faulty = faultyObject.addComponent<Faulty>();
            // Sits on the same object as Faulty, to show that a failed reaction does not cost its
            // neighbours on that object their hooks.
            testing_support::record(faultyObject, run.journal, "sibling");
            SceneObject& victim = s.createObject("Victim");
            testing_support::record(victim, run.journal, "victim");
            testing_support::record(s.createObject("Neighbour"), run.journal, "neighbour");
            SceneObject& gone = s.createObject("Gone");
            faulty.journal = &run.journal;
            faulty.failAt = failAt;
            faulty.fault = fault;
            faulty.target = &gone;
            // Destroyed while the scene is still being built, so that Faulty's target is already
            // empty at the earliest moment, onCreate.
            gone.destroy();
            Driver& driver = driverObject.addComponent<Driver>();
            driver.faulty = &faultyObject;
            driver.victim = &victim;
            return true;
        });
        EXPECT_TRUE(engine.scenes().loadNow("Level"));
        for (int i = 0; i < 4; ++i) {
            engine.frame(0.02);
            EXPECT_FALSE(engine.runningGameCode()) << "the engine knows the frame is over";
        }
        EXPECT_EQ(engine.scenes().currentName(), "Next");
        // Copied out while the engine that owns the log still exists.
        run.log = engine.log().lines();
        // steps is declared after the engine and so goes first; it has to be taken out before
        // that.
        engine.removeSystem(steps);
    }
    return run;
}

// The two names differ for calls made by name: the log says "delayed call 'poke'" where Faulty
// notes "delayed call".
struct FaultCase {
    const char* moment;    // as the log names it
    const char* stepName;  // as Faulty notes it
};

const char* faultName(Fault f) {
    return f == Fault::EmptyReference     ? "EmptyReference"
           : f == Fault::MissingComponent ? "MissingComponent"
                                          : "BadIndex";
}
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.moment;
}
void PrintTo(Fault f, std::ostream* os) {
    *os << faultName(f);
}

class FailedReaction : public ::testing::TestWithParam<std::tuple<FaultCase, Fault>> {};

TEST_P(FailedReaction, EndsThatReactionWithOneLineAndTheFrameGoesOn) {
    const auto& [c, fault] = GetParam();
    // Played once and shared by all 36 cases, twelve moments with three faults each.
    static const Played baseline = play("", Fault::None);
    ASSERT_TRUE(baseline.log.empty());
    const Played run = play(c.stepName, fault);

    Journal expected = baseline.journal;
    // Finds the first note of that moment, which is the one the fault cuts off. Later notes of the
    // same moment must still be there.
    const auto done =
        std::find(expected.begin(), expected.end(), "faulty." + std::string(c.stepName) + " done");
    ASSERT_NE(done, expected.end()) << "the fixture reaches " << c.stepName;
    expected.erase(done);
    EXPECT_EQ(run.journal, expected) << "only the failed reaction is cut short";

    const std::string why = fault == Fault::EmptyReference     ? "empty reference to engine::SceneObject"
                            : fault == Fault::MissingComponent ? "no Absent on /Faulty"
                                                               : "index 2 outside an array of 2";
    ASSERT_EQ(run.log.size(), 1u);
    // The object's path, the component's type, the moment and the reason, for example "/Faulty
    // Faulty onStart ended: index 2 outside an array of 2".
    EXPECT_EQ(run.log[0], "/Faulty Faulty " + std::string(c.moment) + " ended: " + why);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, FailedReaction,
    ::testing::Combine(
        ::testing::Values(FaultCase{"onCreate", "onCreate"}, FaultCase{"onActivate", "onActivate"},
                          FaultCase{"onStart", "onStart"}, FaultCase{"onPhysicsStep", "onPhysicsStep"},
                          FaultCase{"onFrame", "onFrame"}, FaultCase{"onAfterFrame", "onAfterFrame"},
                          FaultCase{"onGui", "onGui"}, FaultCase{"onDeactivate", "onDeactivate"},
                          FaultCase{"onDestroy", "onDestroy"}, FaultCase{"sequence", "sequence"},
                          FaultCase{"delayed call 'poke'", "delayed call"},
                          FaultCase{"binding 'poke'", "binding"}),
        ::testing::Values(Fault::EmptyReference, Fault::MissingComponent, Fault::BadIndex)),
    [](const ::testing::TestParamInfo<std::tuple<FaultCase, Fault>>& p) {
        // GoogleTest allows only letters, digits and underscores in test names, so the space is
        // dropped and "delayed call" gives "EmptyReference_delayedcall".
        std::string name = faultName(std::get<1>(p.param)) + std::string("_");
        for (char ch : std::string(std::get<0>(p.param).stepName))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(SafeAccess, RefsRequireAndAtRaiseOnlyWhenNothingIsThere) {
    Engine engine;
    SceneObject& o = engine.scene().createObject("O");
    auto& present = o.addComponent<Absent>();
    Ref<SceneObject> ref(o);
    EXPECT_EQ(ref->name(), "O");
    EXPECT_EQ(&*ref, &o);
    EXPECT_EQ(&o.require<Absent>(), &present);
    EXPECT_EQ(&present.require<Absent>(), &present);
    EXPECT_THROW((void)o.require<Faulty>(), engine::MissingReference);
    std::vector<int> three{1, 2, 3};
    EXPECT_EQ(engine::at(three, 2), 3);
    engine::at(three, 0) = 7;
    EXPECT_EQ(three[0], 7) << "at() hands out the element itself";
    EXPECT_THROW(engine::at(three, 3), engine::MissingReference);
    EXPECT_THROW(engine::at(three, -1), engine::MissingReference);
    // No frame runs after this, so the reference has to read as empty from the call itself, not
    // from the end of a frame.
    o.destroy();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW((void)ref->name(), engine::MissingReference);
    EXPECT_THROW((void)*ref, engine::MissingReference);
}

class ThrowingSystem final : public engine::EngineSystem {
public:
    void frameUpdate() override { throw std::runtime_error("tween callback failed"); }
};

TEST(FailedReaction, AnEngineSystemThatThrowsDoesNotEndTheFrame) {
    Journal journal;
    Engine engine;
    ThrowingSystem failing;
    FrameSteps steps(journal);
    // Added ahead of steps, so "system.tweens" in the journal shows that the systems after the
    // failing one still get the same step.
    engine.addSystem(failing);
    engine.addSystem(steps);
    // The scene is already live, so create and activate run inside addComponent, before record
    // sets the journal, and the recorder skips them. That is why the expected journal opens with
    // "a.start" for this object.
    testing_support::record(engine.scene().createObject("A"), journal, "a");
    engine.frame(0.02);
    EXPECT_FALSE(engine.inFrame());
    EXPECT_EQ(journal, (Journal{"system.begin", "a.start", "a.step", "a.frame", "system.tweens", "a.after",
                                "system.render", "system.end"}));
    EXPECT_EQ(engine.log().count("engine system frameUpdate ended by an error: tween callback failed"), 1u);
    engine.removeSystem(failing);
    engine.removeSystem(steps);
}

}  // namespace
