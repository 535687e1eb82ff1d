/*
 * Drives a real Engine frame by frame and checks how scenes, objects, references and hooks behave
 * around loads, destruction, copying and reparenting. Tests that care about order hand a journal
 * to Recorder components, clear it where earlier lines would get in the way, run frames and
 * compare the lines with the expected hook order. Loads asked for between frames with load() take
 * effect at the end of the next frame, while loadNow() outside a frame swaps at once. Hub and
 * Keeper hold their instance in static fields that outlive each Engine, so the tests using them
 * depend on those fields being empty when they begin.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using testing_support::record;
using testing_support::Recorder;

namespace {

// Builds each scene of the list as one root named after the scene, holding a Recorder.
struct Game {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;

    Game() {
        // Broken is listed on purpose: its load request is accepted, and the failure comes only
        // when the builder runs.
        engine.scenes().setBuildList({{0, "Splash", ""}, {1, "Main_Menu", ""}, {2, "Broken", ""}});
        engine.scenes().setBuilder([this](Scene& s, const engine::BuildEntry& e, std::string& error) {
            if (e.name == "Broken") {
                // This text must reach the engine's log, where the failing-load test looks for
                // "could not be loaded: bad data".
                error = "bad data";
                return false;
            }
            testing_support::record(s.createObject(e.name), journal, e.name);
            return true;
        });
        // Called outside a frame, so Splash is current as soon as the constructor returns. Its
        // create and activate lines are then already in the journal, but its start line is not,
        // since no frame has run.
        engine.scenes().loadNow(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
};

TEST(SceneLoad, AtOnceReplacesAtTheEndOfTheFrame) {
    Game g;
    EXPECT_EQ(g.engine.scenes().currentName(), "Splash");
    ASSERT_TRUE(g.engine.scenes().load("Main_Menu"));
    EXPECT_EQ(g.engine.scenes().currentName(), "Splash") << "nothing changes before the frame ends";
    // Drops the create and activate lines left by the constructor, so that the comparison below
    // covers exactly one frame.
    g.journal.clear();
    g.frames(1);
    EXPECT_EQ(g.engine.scenes().currentName(), "Main_Menu");
    EXPECT_EQ(g.engine.scenes().currentIndex(), 1);
    // the old scene's frame ran, then it went, then the new one came alive
    const std::vector<std::string> expected{"Splash.start",      "Splash.frame",   "Splash.after",
                                            "Splash.deactivate", "Splash.destroy", "Main_Menu.create",
                                            "Main_Menu.activate"};
    EXPECT_EQ(g.journal, expected);
    EXPECT_EQ(g.engine.findPath("/Splash"), nullptr);
    EXPECT_NE(g.engine.findPath("/Main_Menu"), nullptr);
}

TEST(SceneLoad, InTheBackgroundReplacesAFewFramesLaterWithProgress) {
    Game g;
    auto progress = g.engine.scenes().loadInBackground(1);
    ASSERT_TRUE(progress);
    std::vector<float> seen;
    int frames = 0;
    // The limit of ten frames makes a load that never finishes fail the test instead of hanging
    // it.
    while (!progress->done && frames < 10) {
        g.frames(1);
        ++frames;
        seen.push_back(progress->progress);
        // Splash has to stay current in every frame that ends with the load unfinished; the swap
        // may show only together with done.
        if (!progress->done) {
            EXPECT_EQ(g.engine.scenes().currentName(), "Splash");
        }
    }
    EXPECT_TRUE(progress->done);
    EXPECT_GT(frames, 1);
    // is_sorted accepts equal neighbours, so progress may stand still for a frame but may not fall
    // back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(g.engine.scenes().currentName(), "Main_Menu");
}

TEST(SceneLoad, UnknownOrFailingSceneLeavesTheCurrentOne) {
    Game g;
    g.frames(1);
    EXPECT_FALSE(g.engine.scenes().load("Nowhere"));
    EXPECT_FALSE(g.engine.scenes().load(7));
    EXPECT_EQ(g.engine.scenes().loadInBackground("Nowhere"), nullptr);
    // One line for each refusal above: the unknown name, the index 7 beyond the three entries, and
    // the unknown name asked for in the background.
    EXPECT_EQ(g.engine.log().count("is not in the build list"), 3u);
    // The request is accepted because the name is in the build list. The builder's false return at
    // the frame's end must then leave Splash and its objects in place.
    ASSERT_TRUE(g.engine.scenes().load("Broken"));
    g.frames(2);
    EXPECT_EQ(g.engine.scenes().currentName(), "Splash");
    EXPECT_NE(g.engine.findPath("/Splash"), nullptr);
    EXPECT_TRUE(g.engine.log().contains("could not be loaded: bad data"));
}

TEST(SceneLoad, SurvivorsOutliveLoadsAndOthersAreDestroyed) {
    Game g;
    SceneObject& keeper = g.engine.scene().createObject("Keeper");
    SceneObject& child = keeper.createChild("Child");
    // Moved starts as a child of Splash, which does not survive; keeping it has to detach it from
    // that parent first, or it would go down with it.
    SceneObject& moved = g.engine.scene().findPath("/Splash")->createChild("Moved");
    // Only the root is marked. Child is never marked itself and survives because it hangs below
    // Keeper.
    keeper.keepAcrossLoads();
    moved.keepAcrossLoads();
    Ref<SceneObject> splash(g.engine.scene().findPath("/Splash"));
    g.engine.scenes().load(1);
    g.frames(1);
    EXPECT_FALSE(splash);
    // Comparing addresses proves that the very same objects moved over, not copies, so plain
    // references held by game code stay valid across the load.
    EXPECT_EQ(g.engine.findPath("/Keeper/Child"), &child);
    EXPECT_EQ(g.engine.findPath("/Moved"), &moved) << "a child is kept as a root";
    EXPECT_EQ(&keeper.scene(), &g.engine.survivors());
}

TEST(References, ReadEmptyFromTheDestroyCallOn) {
    Engine engine;
    SceneObject& o = engine.scene().createObject("O");
    SceneObject& child = o.createChild("C");
    Recorder& r = o.addComponent<Recorder>();
    Ref<SceneObject> objectRef(o), childRef(child);
    Ref<Recorder> componentRef(r);
    // Built from another Ref and typed as the base class, so it also checks that a converted
    // reference follows the same target.
    Ref<engine::Component> baseRef(componentRef);
    // References to the object, its child and its component must read empty right after this call,
    // although destruction itself is completed only in the next frame.
    o.destroy();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(componentRef == nullptr);
    engine.frame(0.016);
    EXPECT_FALSE(objectRef) << "still empty once the memory is gone";
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

// A component that fills a process-wide field only while it is empty.
class Hub : public engine::Component {
public:
    // Static, so it outlives any one Engine and carries its state from test to test.
    static inline Ref<Hub> instance;
    void onCreate() override {
        // A reference whose target was destroyed tests as empty, so a later instance can take the
        // field without anyone having reset it.
        if (!instance) instance = this;
    }
};

TEST(References, ASecondInstanceTakesOverAnEmptyProcessWideField) {
    Engine engine;
    Hub& first = engine.scene().createObject("A").addComponent<Hub>();
    Hub& second = engine.scene().createObject("B").addComponent<Hub>();
    // The second Hub was created while the field was taken, so its hook left the field alone.
    EXPECT_EQ(Hub::instance.get(), &first);
    (void)second;
    first.object().destroy();
    engine.frame(0.016);
    // The second Hub is still alive but does not step in, because its creation hook has already
    // run; only a newly created one can claim the field.
    Hub& third = engine.scene().createObject("C").addComponent<Hub>();
    EXPECT_EQ(Hub::instance.get(), &third);
    Hub::instance = nullptr;
}

TEST(References, AnInstanceFromAnEndedSessionReadsEmptyInTheNext) {
    for (int session = 0; session < 2; ++session) {
        // The engine lives for one pass of the loop. In the second pass the field still stems from
        // the first engine's Hub, and it must read empty although nobody assigned null to it.
        Engine engine;
        EXPECT_FALSE(Hub::instance) << "session " << session << " starts without one";
        Hub& hub = engine.scene().createObject("Hub").addComponent<Hub>();
        EXPECT_EQ(Hub::instance.get(), &hub);
    }
    EXPECT_FALSE(Hub::instance) << "its target went with its engine";
}

TEST(Tags, FindsActiveObjectsInCreationOrderAndFollowsChanges) {
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& a = s.createObject("A");
    SceneObject& b = s.createObject("B");
    SceneObject& c = a.createChild("C");
    a.setTag("Player");
    b.setTag("Player");
    c.setTag("player");  // tags are case-sensitive
    EXPECT_EQ(engine.findAllWithTag("Player"), (std::vector<SceneObject*>{&a, &b}));
    // An inactive object keeps its tag but is skipped by the lookup.
    b.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), &a);
    a.setTag("Terren");
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    EXPECT_EQ(engine.findWithTag("Terren"), &a);
    // C keeps its own active flag; the lookup has to consider the parents as well.
    a.setActive(false);
    EXPECT_EQ(engine.findWithTag("player"), nullptr) << "inactive through its parent";
    b.setActive(true);
    // B is active and tagged again at this point, so only the destroy call can hide it, and it
    // does so without waiting for a frame.
    b.destroy();
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
}

// Carries one of each kind of field that copying must handle: an object reference, a component
// reference, a list of references and a plain value.
class Pointer : public engine::Component {
public:
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<SceneObject>> list;
    float speed = 1.0f;
    static void describe(engine::TypeBuilder<Pointer>& t) {
        t.name("Pointer")
            .field("target", &Pointer::target)
            .field("recorder", &Pointer::recorder)
            .field("list", &Pointer::list)
            .field("speed", &Pointer::speed);
    }
};

TEST(Instantiate, CopiesTheSubtreeAndPointsInnerReferencesAtTheCopies) {
    std::vector<std::string> journal;
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& outside = s.createObject("Outside");
    SceneObject& templ = s.createObject("Car");
    // With the template inactive, neither it nor its copy runs creation hooks, which is why the
    // journal is still empty until the copy is switched on.
    templ.setActive(false);
    templ.setTag("Traffic");
    SceneObject& wheel = templ.createChild("Wheel");
    Recorder& rec = testing_support::record(wheel, journal, "wheel");
    Pointer& p = templ.addComponent<Pointer>();
    p.target = &wheel;
    p.recorder = &rec;
    // One entry points outside the copied subtree and one inside it. The first must stay as it is,
    // the second must be redirected to the copy's own Wheel.
    p.list = {Ref<SceneObject>(outside), Ref<SceneObject>(wheel)};
    p.speed = 3.0f;
    templ.transform().setLocalPosition({1, 2, 3});

    SceneObject& parent = s.createObject("Spawned");
    SceneObject& copy = s.instantiate(templ, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.name(), "Car(Clone)");
    EXPECT_EQ(copy.tag(), "Traffic");
    EXPECT_FALSE(copy.activeSelf()) << "the copy keeps the template's flag";
    EXPECT_TRUE(journal.empty());
    copy.setActive(true);
    // One create and one activate line: they come from the copy's Recorder, which took over the
    // journal and the label, while the template stays inactive and silent.
    EXPECT_EQ(journal, (std::vector<std::string>{"wheel.create", "wheel.activate"}));

    EXPECT_EQ(copy.componentCount(), templ.componentCount()) << "every component is copied";
    EXPECT_EQ(copy.findChild("Wheel")->componentCount(), wheel.componentCount());
    auto* cp = copy.getComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->target.get(), copy.findChild("Wheel"));
    EXPECT_EQ(cp->recorder.get(), copy.findChild("Wheel")->getComponent<Recorder>());
    EXPECT_EQ(cp->list[0].get(), &outside) << "references outside the template stay";
    EXPECT_EQ(cp->list[1].get(), copy.findChild("Wheel"));
    EXPECT_FLOAT_EQ(cp->speed, 3.0f);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
}

// A start hook that switches on a component it has already passed: that one starts the next frame.
TEST(Starts, AComponentSwitchedOnByAnotherStartStartsTheNextFrame) {
    std::vector<std::string> journal;
    Engine engine;
    Recorder& early = record(engine.scene().createObject("Early"), journal, "early");
    // Switched off before the first frame, so its start hook is still pending when Late's hook
    // switches it on.
    early.setEnabled(false);
    Recorder& switcher = record(engine.scene().createObject("Late"), journal, "late");
    switcher.onStartAction = [&early](Recorder&) { early.setEnabled(true); };
    // Runs a single frame and returns just its start lines, in order. Clearing the journal first
    // keeps one call's result free of the frames before it.
    const auto startsIn = [&] {
        journal.clear();
        engine.frame(1.0 / 60.0);
        std::vector<std::string> starts;
        for (const std::string& line : journal)
            if (line.ends_with(".start")) starts.push_back(line);
        return starts;
    };
    EXPECT_EQ(startsIn(), std::vector<std::string>{"late.start"});
    EXPECT_EQ(startsIn(), std::vector<std::string>{"early.start"});
    // A third frame brings no start at all: each component starts once.
    EXPECT_TRUE(startsIn().empty());
}

TEST(Hierarchy, LookupsByTypeSeeLiveComponentsInOrder) {
    Engine engine;
    SceneObject& o = engine.scene().createObject("Crane");
    Recorder& first = o.addComponent<Recorder>();
    Pointer& pointer = o.addComponent<Pointer>();
    Recorder& second = o.addComponent<Recorder>();
    Recorder& third = o.addComponent<Recorder>();
    // The pointer argument is never read; it only lets the compiler deduce T, which spares the
    // callers the awkward syntax for naming a lambda's template argument.
    const auto visited = [&o]<typename T>(T*) {
        std::vector<engine::Component*> seen;
        o.forEachComponent<T>([&](T& c) { seen.push_back(&c); });
        return seen;
    };
    EXPECT_EQ(o.getComponent<Recorder>(), &first);
    EXPECT_EQ(o.getComponent<Pointer>(), &pointer);
    EXPECT_EQ(o.getComponent<Hub>(), nullptr);
    // No frame runs after this, so the lookups below must skip a destroyed component that is still
    // waiting to be removed.
    first.destroy();
    EXPECT_EQ(o.getComponent<Recorder>(), &second);
    EXPECT_EQ(o.getComponents<Recorder>(), (std::vector<Recorder*>{&second, &third}));
    EXPECT_EQ(visited(static_cast<Recorder*>(nullptr)), (std::vector<engine::Component*>{&second, &third}));
    // Asking for the base class matches components of every type, in the order they were added.
    EXPECT_EQ(visited(static_cast<engine::Component*>(nullptr)),
              (std::vector<engine::Component*>{&pointer, &second, &third}));
    EXPECT_TRUE(visited(static_cast<Hub*>(nullptr)).empty());
}

TEST(Hierarchy, ParentsChildrenPathsAndComponentLookup) {
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& root = s.createObject("Root");
    SceneObject& mid = root.createChild("Mid");
    SceneObject& leaf = mid.createChild("Leaf");
    Recorder& r = root.addComponent<Recorder>();
    EXPECT_EQ(leaf.path(), "/Root/Mid/Leaf");
    EXPECT_EQ(&leaf.root(), &root);
    EXPECT_EQ(root.child(0), &mid);
    EXPECT_EQ(root.child(5), nullptr);
    EXPECT_EQ(s.findPath("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(s.findPath("/Root/Nope"), nullptr);
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &r);
    // The search downwards begins with the object itself, since this Recorder sits on the root.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(leaf.getComponent<Recorder>(), nullptr);

    // Leaf is appended after Mid among the children of Root, hence index 1.
    leaf.setParent(&root);
    EXPECT_EQ(leaf.siblingIndex(), 1);
    // The tree is now Root, Leaf, Mid from top to bottom, so Mid is below both others.
    mid.setParent(&leaf);
    mid.setActive(false);
    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Switching the root back on revives Leaf, whose own flag was never cleared, but not Mid,
    // which was switched off by itself.
    root.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_FALSE(mid.activeInHierarchy());
    root.setParent(&mid);  // would make a loop
    EXPECT_EQ(root.parent(), nullptr);
}

}  // namespace

namespace {

// The pattern of a process-wide controller: the first instance survives loads, a later one (its
// scene loaded again) destroys itself on creation.
class Keeper : public engine::Component {
public:
    static inline Ref<Keeper> instance;
    static inline int created = 0;
    void onCreate() override {
        ++created;
        // On the second and third load this still refers to the first Keeper, which moved to the
        // survivors and so was not torn down with its scene.
        if (instance) {
            object().destroy();
            return;
        }
        instance = this;
        // Moves the object out of the scene while that scene is still running creation hooks, so
        // its list of roots changes during the walk over it.
        object().keepAcrossLoads();
    }
};

TEST(SceneLoad, AnObjectKeptDuringLoadDoesNotHideItsNeighbours) {
    std::vector<std::string> journal;
    Engine engine;
    engine.scenes().setBuildList({{0, "Menu", ""}});
    engine.scenes().setBuilder([&](Scene& s, const engine::BuildEntry&, std::string&) {
        s.createObject("Ads").addComponent<Keeper>();
        testing_support::record(s.createObject("AfterAds"), journal, "after");
        return true;
    });
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(engine.scenes().loadNow(0));
        // Gives the destroy call of a duplicate Keeper a frame in which to be carried out before
        // the next load.
        engine.frame(0.02);
    }
    EXPECT_EQ(Keeper::created, 3);
    // Three were created; the second and third destroyed themselves, leaving the first as the only
    // surviving root.
    EXPECT_EQ(engine.survivors().rootCount(), 1u) << "one controller for the whole process";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.create"), 3)
        << "the root after the one that moved away is still created at every load";
    Keeper::instance = nullptr;
}

}  // namespace

namespace {

class LoadsAtOnce : public engine::Component {
public:
    void onFrame() override { engine().scenes().loadNow("Main_Menu"); }
};

TEST(SceneLoad, LoadNowFromAHookWaitsForTheEndOfTheFrame) {
    Game g;
    engine::SceneObject& splash = *g.engine.findPath("/Splash");
    splash.addComponent<LoadsAtOnce>();
    // A child of Splash with its own hooks, so the frame still has work to do on the old scene
    // after the load was requested.
    testing_support::record(splash.createChild("Later"), g.journal, "later");
    g.journal.clear();
    g.frames(1);
    EXPECT_EQ(g.engine.scenes().currentName(), "Main_Menu");
    // the rest of the old scene's frame still ran on live objects
    EXPECT_NE(std::find(g.journal.begin(), g.journal.end(), "later.after"), g.journal.end());
}

}  // namespace
