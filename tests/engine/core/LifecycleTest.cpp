/*
 * Builds small scenes, runs a few frames and compares a journal of strings with the exact order in
 * which hooks and engine steps should arrive. World owns the journal and the engine, and its load
 * installs a builder that fills the scene; recorders, the Conductor and the slot probes then all
 * write to that one journal. The table cases give a builder, a frame count and the whole expected
 * journal to a single parameterised test. The tests after them drive a World by hand, to look at
 * the journal between steps.
 */
#include "Recorder.h"

#include "engine/ui/GuiPass.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Scene;
using engine::SceneObject;
using testing_support::record;
using testing_support::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Loads a scene built by `build` and returns the journal of what happened from the load on.
struct World {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;

    // "Next" holds one recorder, for cases that load it.
    void load(const std::function<void(Scene&, Journal&)>& build) {
        engine.scenes().setBuildList({{0, "Test", ""}, {1, "Next", ""}});
        // The build function is captured by copy because the builder stays installed after load
        // returns and runs again when a case asks for "Next". The journal is reached through the
        // World itself, so a World must stay where it is once loaded.
        engine.scenes().setBuilder([&, build](Scene& s, const engine::BuildEntry& e, std::string&) {
            if (e.name == "Next")
                record(s.createObject("Next"), journal, "next");
            else
                build(s, journal);
            return true;
        });
        // ASSERT_TRUE leaves the function with a plain return on failure, so load has to return
        // void.
        ASSERT_TRUE(engine.scenes().loadNow(0));
    }
    // One frame of exactly one physics step.
    void frame() { engine.frame(0.02); }
};

// Starts a sequence and a delayed call in its first frame; in its second it destroys the victim
// and asks for the next scene, so that frame shows every step in its place.
class Conductor : public engine::Component {
public:
    Journal* journal = nullptr;
    engine::Ref<SceneObject> victim;
    int frames = 0;

    // Both are started in frame 1 but show up in frame 2. Even the call with a delay of 0 does not
    // run on the spot, and the expected journal has it right after the sequence.
    void onStart() override {
        startSequence(nextFrameThenNote());
        invoke("delayed", 0.0f);
    }
    void onFrame() override {
        // Frame 1 only counts. In frame 2 both requests are made in the middle of the frame, yet
        // the expected journal has their effects after the GUI pass: first the victim's last
        // hooks, then the waking of the next scene.
        if (++frames < 2) return;
        victim->destroy();
        engine().scenes().load("Next");
    }
    void onAfterFrame() override { journal->push_back("conductor.after"); }
    void onGui(engine::GuiPass&) override { journal->push_back("conductor.gui"); }
    void delayed() { journal->push_back("conductor.delayed"); }
    engine::Task nextFrameThenNote() {
        co_await engine::wait::nextFrame();
        journal->push_back("conductor.sequence");
    }
    // invoke finds the method by its text name, so the name registered here must match the one
    // used in onStart.
    static void describe(engine::TypeBuilder<Conductor>& t) {
        t.name("Conductor").op("delayed", &Conductor::delayed);
    }
};

// Journals the start and the end of each frame under its label, to show where its slot runs.
class SlotProbe final : public engine::EngineSystem {
public:
    // Keeps a reference to the journal, which must therefore outlive the probe; World declares its
    // journal before the engine for this.
    SlotProbe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void beginFrame() override { journal_.push_back(label_ + ".begin"); }
    void endFrame() override { journal_.push_back(label_ + ".end"); }

private:
    Journal& journal_;
    std::string label_;
};
using SlotProbes = std::vector<std::unique_ptr<SlotProbe>>;

// One probe per slot, added last slot first; two share the last slot.
void addProbesBackwards(Scene& s, Journal& j) {
    using engine::SystemSlot;
    // Adding the slots in reverse means that the order of adding cannot produce the expected
    // journal by chance. The two entries for Other are the exception: they share a slot, and the
    // one added first is expected to run first.
    const std::pair<SystemSlot, const char*> slots[] = {
        {SystemSlot::Other, "other"},
        {SystemSlot::Other, "other-later"},
        {SystemSlot::Presenter, "presenter"},
        {SystemSlot::StoreCommit, "store"},
        {SystemSlot::Audio, "audio"},
        {SystemSlot::Gui, "gui"},
        {SystemSlot::Tweens, "tweens"},
        {SystemSlot::Controls, "controls"},
        {SystemSlot::PointerRouting, "pointers"},
        {SystemSlot::MainLoopWork, "main-loop"},
        {SystemSlot::Input, "input"},
    };
    // addSystem takes a plain reference, so something must keep the probes alive after this
    // function returns. Handing the shared list to provide does that, and since each probe has its
    // own allocation, its address holds while the vector grows.
    auto probes = std::make_shared<SlotProbes>();
    for (const auto& [slot, label] : slots) {
        probes->push_back(std::make_unique<SlotProbe>(j, label));
        s.engine().addSystem(*probes->back(), slot);
    }
    s.engine().provide(probes);
}

// One row of the table. The expected journal covers everything from the load on, so an extra hook
// fails the case just as a missing one does; with 0 frames only the hooks run by the load are
// checked.
struct LifecycleCase {
    const char* name;
    std::function<void(Scene&, Journal&)> build;
    int frames;
    Journal expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksArriveInTheDocumentedOrder) {
    World w;
    w.load(GetParam().build);
    for (int i = 0; i < GetParam().frames; ++i) w.frame();
    // Checked while the World is still alive, so whatever the teardown writes comes too late to be
    // compared.
    EXPECT_EQ(w.journal, GetParam().expected);
}

// The lambda at the end turns each case's name into the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Core, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"ActiveAtLoad",
                      [](Scene& s, Journal& j) {
                          // Creation and activation come in pairs, one component after another,
                          // while each later hook goes through the whole scene before the next
                          // hook begins: a1, a2 and b all start before a1 steps.
                          SceneObject& a = s.createObject("A");
                          record(a, j, "a1");
                          record(a, j, "a2");
                          record(a.createChild("B"), j, "b");
                      },
                      1,
                      {"a1.create", "a1.activate", "a2.create", "a2.activate", "b.create", "b.activate",
                       "a1.start", "a2.start", "b.start", "a1.step", "a2.step", "b.step", "a1.frame",
                       "a2.frame", "b.frame", "a1.after", "a2.after", "b.after"}},
        LifecycleCase{"InactiveAtLoadStaysSilent",
                      [](Scene& s, Journal& j) {
                          SceneObject& a = s.createObject("A");
                          // Only the parent is switched off. B stays active itself, yet its
                          // recorder must be silent too, because an inactive parent holds back
                          // everything below it.
                          a.setActive(false);
                          record(a, j, "a");
                          record(a.createChild("B"), j, "b");
                      },
                      2,
                      {}},
        LifecycleCase{
            "ActivatedMidFrame",
            [](Scene& s, Journal& j) {
                // Created before the trigger, so from frame 2 on its hooks come first. In frame 1
                // it is woken from the trigger's frame hook, and create and activate run inside
                // setActive, before "frame-end" is noted.
                SceneObject& late = s.createObject("Late");
                late.setActive(false);
                record(late, j, "late");
                Recorder& trigger = record(s.createObject("Trigger"), j, "t");
                trigger.onFrameAction = [&late](Recorder& self) {
                    // Without this check frame 2 would note "frame-end" a second time.
                    if (!late.activeSelf()) {
                        late.setActive(true);
                        self.note("frame-end");
                    }
                };
            },
            2,
            {"t.create", "t.activate", "t.start", "t.step", "t.frame", "late.create", "late.activate",
             "t.frame-end", "t.after",
             // the late one starts before its first frame, in the next frame
             "late.start", "late.step", "t.step", "late.frame", "t.frame", "late.after", "t.after"}},
        LifecycleCase{
            "ActivatedInsideAnotherCreation",
            [](Scene& s, Journal& j) {
                SceneObject& first = s.createObject("First");
                SceneObject& inner = s.createObject("Inner");
                inner.setActive(false);
                record(inner, j, "inner");
                Recorder& r = record(first, j, "first");
                // Set after the component was added and still in time, since during a load the
                // creation hooks wait until the builder has finished. Inner then wakes completely
                // inside First's creation, ahead of First's own activation.
                r.onCreateAction = [&inner](Recorder& self) {
                    inner.setActive(true);
                    self.note("create-end");
                };
            },
            0,
            {"first.create", "inner.create", "inner.activate", "first.create-end", "first.activate"}},
        LifecycleCase{
            "EveryStepOfTheFrameInItsPlace",
            [](Scene& s, Journal& j) {
                Engine& e = s.engine();
                // Shared ownership goes to the engine through provide, because addSystem only gets
                // a reference and this function returns before the first frame.
                auto steps = std::make_shared<testing_support::FrameSteps>(j);
                e.provide(steps);
                e.addSystem(*steps);
                engine::GuiPass::install(e);
                // The conductor comes before the victim in the scene, so in frame 2 it destroys
                // the victim before the victim's turn: the journal has its step but no frame,
                // after or gui.
                auto& conductor = s.createObject("Conductor").addComponent<Conductor>();
                conductor.journal = &j;
                SceneObject& victim = s.createObject("Victim");
                record(victim, j, "victim");
                conductor.victim = &victim;
            },
            2,
            {"victim.create", "victim.activate",
             // frame 1 starts the sequence and the delayed call
             "system.begin", "victim.start", "victim.step", "victim.frame", "system.tweens",
             "conductor.after", "victim.after", "system.render", "system.gui-begin", "conductor.gui",
             "victim.gui", "system.gui-end", "system.end",
             // frame 2: every step once, in order
             "system.begin", "victim.step", "system.tweens", "conductor.sequence", "conductor.delayed",
             "conductor.after", "system.render", "system.gui-begin", "conductor.gui", "system.gui-end",
             "victim.deactivate", "victim.destroy", "next.create", "next.activate", "system.end"}},
        // The engine's systems in every step: input first, the store's commit after the sound, the
        // window's presenter last.
        LifecycleCase{
            "SystemsRunInTheirSlotsWhateverOrderTheyCameIn",
            addProbesBackwards,
            1,
            {"input.begin",       "main-loop.begin", "pointers.begin", "controls.begin",  "tweens.begin",
             "gui.begin",         "audio.begin",     "store.begin",    "presenter.begin", "other.begin",
             "other-later.begin", "input.end",       "main-loop.end",  "pointers.end",    "controls.end",
             "tweens.end",        "gui.end",         "audio.end",      "store.end",       "presenter.end",
             "other.end",         "other-later.end"}},
        LifecycleCase{"KeptAcrossLoadsBeforeItWoke",
                      [](Scene& s, Journal& j) {
                          // The recorders are added in the opposite order to the objects, and
                          // First is still woken first, so waking follows the hierarchy. Later is
                          // therefore still asleep when First's action runs.
                          SceneObject& first = s.createObject("First");
                          SceneObject& later = s.createObject("Later");
                          record(later, j, "later");
                          record(first, j, "first").onCreateAction = [&later](Recorder& self) {
                              later.keepAcrossLoads();
                              self.note("create-end");
                          };
                      },
                      1,
                      // it wakes inside the call, then runs among the survivors, after the scene
                      {"first.create", "later.create", "later.activate", "first.create-end", "first.activate",
                       "first.start", "later.start", "first.step", "later.step", "first.frame", "later.frame",
                       "first.after", "later.after"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& p) { return std::string(p.param.name); });

TEST(Lifecycle, DeactivationAndDestructionRunAtTheirMoments) {
    World w;
    SceneObject* a = nullptr;
    w.load([&](Scene& s, Journal& j) {
        a = &s.createObject("A");
        record(*a, j, "a");
        record(a->createChild("B"), j, "b");
    });
    w.frame();
    w.journal.clear();

    // Deactivation is reported at once, inside the call and parent before child, without waiting
    // for a frame.
    a->setActive(false);
    EXPECT_EQ(w.journal, (Journal{"a.deactivate", "b.deactivate"}));
    w.frame();
    EXPECT_EQ(w.journal.size(), 2u) << "an inactive object gets no frame hooks";

    a->setActive(true);
    w.journal.clear();
    a->destroy();
    EXPECT_TRUE(w.journal.empty()) << "destruction waits for the end of the frame";
    // Neither object gets a frame hook here, although both were active when destroyed. At the end
    // of the frame both deactivations come before either destruction.
    w.frame();
    EXPECT_EQ(w.journal, (Journal{"a.deactivate", "b.deactivate", "a.destroy", "b.destroy"}));
    EXPECT_EQ(w.engine.scene().rootCount(), 0u);
}

TEST(Lifecycle, CreationRunsOnceAndStartOnlyBeforeTheFirstFrame) {
    World w;
    SceneObject* a = nullptr;
    w.load([&](Scene& s, Journal& j) {
        a = &s.createObject("A");
        record(*a, j, "a");
    });
    w.frame();
    a->setActive(false);
    a->setActive(true);
    w.frame();
    EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "a.create"), 1);
    EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "a.start"), 1);
    EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "a.activate"), 2);
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotStartedOrActivated) {
    World w;
    Recorder* r = nullptr;
    w.load([&](Scene& s, Journal& j) {
        r = &record(s.createObject("A"), j, "a");
        // Switched off while the scene is still being built, before it wakes. Creation depends
        // only on the object being active; activation and start wait for the component to be
        // enabled.
        r->setEnabled(false);
    });
    w.frame();
    EXPECT_EQ(w.journal, (Journal{"a.create"}));
    r->setEnabled(true);
    w.frame();
    EXPECT_EQ(w.journal, (Journal{"a.create", "a.activate", "a.start", "a.step", "a.frame", "a.after"}));
}

TEST(Lifecycle, PhysicsStepsFollowScaledTimeAndAreCapped) {
    World w;
    w.load([&](Scene& s, Journal& j) { record(s.createObject("A"), j, "a"); });
    // Counts over the whole journal, so the expected numbers below add up from frame to frame.
    auto steps = [&] { return std::count(w.journal.begin(), w.journal.end(), "a.step"); };
    w.engine.frame(0.05);  // 2 whole steps, 0.01 carried
    EXPECT_EQ(steps(), 2);
    w.engine.frame(0.01);  // the carried 0.01 completes a third
    EXPECT_EQ(steps(), 3);
    w.engine.time().setTimeScale(0.5f);
    // At half speed 0.04 s counts as 0.02 s, exactly one step, which brings the total from 3 to 4.
    w.engine.frame(0.04);
    EXPECT_EQ(steps(), 4);
    w.engine.time().setTimeScale(1.0f);
    w.engine.frame(10.0);  // a hitch: clamped to 1/3 s, 16 steps capped to 8, the rest dropped
    EXPECT_EQ(steps(), 4 + 8);
    // This frame has time for one step of its own. Had the steps beyond the cap been kept, it
    // would run up to the cap of 8 again.
    w.engine.frame(0.02);
    EXPECT_EQ(steps(), 4 + 8 + 1) << "the dropped backlog is never chased";
}

}  // namespace
