#include "Recorder.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

enum class Call { Load, Background, Now };

// Asks for Main_Menu from one moment, once, and notes whether the request was taken and whether
// the scene was swapped while its hook still ran.
class Requester : public engine::Component {
public:
    Journal* journal = nullptr;
    std::string moment;
    Call call = Call::Load;

    void onCreate() override { ask("onCreate"); }
    void onActivate() override { ask("onActivate"); }
    void onStart() override { ask("onStart"); }
    void onDeactivate() override { ask("onDeactivate"); }
    void onDestroy() override { ask("onDestroy"); }
    void request() { ask("call"); }

    static void describe(engine::TypeBuilder<Requester>& t) {
        t.name("Requester").op("request", &Requester::request);
    }

private:
    void ask(const std::string& now) {
        if (asked_ || now != moment) return;
        asked_ = true;
        const Scene* before = &engine().scene();
        auto& scenes = engine().scenes();
        const bool taken = call == Call::Load         ? scenes.load("Main_Menu")
                           : call == Call::Background ? scenes.loadInBackground("Main_Menu") != nullptr
                                                      : scenes.loadNow("Main_Menu");
        // Touches this component and its engine again: under the address sanitizer a freed scene shows.
        journal->push_back(std::string(taken ? "taken" : "refused") +
                           (&engine().scene() != before ? " and swapped under the hook" : ""));
    }
    bool asked_ = false;
};

// Where the requesting hook runs, and what the test does to get it there.
enum class Situation {
    StartUp,          // Splash is loaded at once, outside any frame: its creation hooks ask
    FirstFrame,       // onStart of Splash's first frame
    SwapTeardown,     // Splash is torn down by a load of Other at the end of a frame
    Destruction,      // Splash's root is destroyed; its hooks run in step 8
    FromOutside,      // an operation called between frames, as the runner's `call` does
    FrameEndAwaking,  // Splash is loaded at the end of a frame; its creation hooks ask
};

struct SwapCase {
    const char* name;
    Situation situation;
    const char* moment;
    Call call;
    int framesUntilMenu;  // frames after the test's action; 0: at once
};

struct Game {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Requester* requester = nullptr;

    explicit Game(const SwapCase& c) {
        engine.scenes().setBuildList({{0, "Splash", ""}, {1, "Main_Menu", ""}, {2, "Other", ""}});
        engine.scenes().setBuilder([this, c](Scene& s, const engine::BuildEntry& e, std::string&) {
            SceneObject& root = s.createObject(e.name);
            testing_support::record(root, journal, e.name);
            if (e.name == "Splash") {
                requester = &root.addComponent<Requester>();
                requester->journal = &journal;
                requester->moment = c.moment;
                requester->call = c.call;
            }
            return true;
        });
    }
    void frame() { engine.frame(1.0 / 60.0); }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

// Runs the case's action; the frames counted afterwards start from it.
void act(Game& g, Situation situation) {
    auto& scenes = g.engine.scenes();
    switch (situation) {
        case Situation::StartUp:
            ASSERT_TRUE(scenes.loadNow("Splash"));
            break;
        case Situation::FirstFrame:
            ASSERT_TRUE(scenes.loadNow("Splash"));
            break;
        case Situation::SwapTeardown:
            ASSERT_TRUE(scenes.loadNow("Splash"));
            ASSERT_TRUE(scenes.load("Other"));
            break;
        case Situation::Destruction:
            ASSERT_TRUE(scenes.loadNow("Splash"));
            g.engine.findPath("/Splash")->destroy();
            break;
        case Situation::FromOutside:
            ASSERT_TRUE(scenes.loadNow("Splash"));
            ASSERT_TRUE(g.requester->callOperation("request"));
            break;
        case Situation::FrameEndAwaking:
            ASSERT_TRUE(scenes.loadNow("Other"));
            ASSERT_TRUE(scenes.load("Splash"));
            break;
    }
}

void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneSwap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SceneSwap, NeverFreesTheSceneUnderRunningHooksAndTheLatestRequestWins) {
    const SwapCase& c = GetParam();
    Game g(c);
    act(g, c.situation);
    int frames = 0;
    int arrived = g.engine.scenes().currentName() == "Main_Menu" ? 0 : -1;
    while (frames < 8) {
        g.frame();
        ++frames;
        if (arrived < 0 && g.engine.scenes().currentName() == "Main_Menu") arrived = frames;
    }
    EXPECT_EQ(g.count("taken"), 1) << "the hook asked once and was heard, never under its own feet";
    EXPECT_EQ(arrived, c.framesUntilMenu);
    EXPECT_EQ(g.engine.scenes().currentName(), "Main_Menu");
    EXPECT_FALSE(g.engine.scenes().loading());
    EXPECT_EQ(g.count("Main_Menu.create"), 1) << "loaded once";
    EXPECT_GT(g.count("Main_Menu.frame"), 0) << "awake and receiving its hooks";
    EXPECT_EQ(g.count("Splash.destroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, SceneSwap,
    ::testing::Values(
        // Awakening at start-up: at once follows the swap; the others wait for frame ends.
        SwapCase{"StartUpCreateNow", Situation::StartUp, "onCreate", Call::Now, 0},
        SwapCase{"StartUpCreateLoad", Situation::StartUp, "onCreate", Call::Load, 1},
        SwapCase{"StartUpCreateBackground", Situation::StartUp, "onCreate", Call::Background, 4},
        SwapCase{"StartUpActivateNow", Situation::StartUp, "onActivate", Call::Now, 0},
        SwapCase{"StartUpActivateLoad", Situation::StartUp, "onActivate", Call::Load, 1},
        SwapCase{"StartUpActivateBackground", Situation::StartUp, "onActivate", Call::Background, 4},
        // Inside the frame everything waits for its end.
        SwapCase{"StartNow", Situation::FirstFrame, "onStart", Call::Now, 1},
        SwapCase{"StartLoad", Situation::FirstFrame, "onStart", Call::Load, 1},
        SwapCase{"StartBackground", Situation::FirstFrame, "onStart", Call::Background, 4},
        // Teardown by another load: the request made during it wins once that swap is over.
        SwapCase{"SwapDeactivateNow", Situation::SwapTeardown, "onDeactivate", Call::Now, 1},
        SwapCase{"SwapDeactivateLoad", Situation::SwapTeardown, "onDeactivate", Call::Load, 2},
        SwapCase{"SwapDeactivateBackground", Situation::SwapTeardown, "onDeactivate", Call::Background, 5},
        SwapCase{"SwapDestroyNow", Situation::SwapTeardown, "onDestroy", Call::Now, 1},
        SwapCase{"SwapDestroyLoad", Situation::SwapTeardown, "onDestroy", Call::Load, 2},
        SwapCase{"SwapDestroyBackground", Situation::SwapTeardown, "onDestroy", Call::Background, 5},
        // Deferred destruction in step 8 is still inside the frame.
        SwapCase{"DestroyedDeactivateNow", Situation::Destruction, "onDeactivate", Call::Now, 1},
        SwapCase{"DestroyedDestroyNow", Situation::Destruction, "onDestroy", Call::Now, 1},
        SwapCase{"DestroyedDestroyLoad", Situation::Destruction, "onDestroy", Call::Load, 1},
        SwapCase{"DestroyedDestroyBackground", Situation::Destruction, "onDestroy", Call::Background, 4},
        // Game code between frames (the runner) waits for the end of the next frame.
        SwapCase{"OutsideNow", Situation::FromOutside, "call", Call::Now, 1},
        SwapCase{"OutsideLoad", Situation::FromOutside, "call", Call::Load, 1},
        SwapCase{"OutsideBackground", Situation::FromOutside, "call", Call::Background, 4},
        // Awakening in a swap at the end of a frame.
        SwapCase{"FrameEndCreateNow", Situation::FrameEndAwaking, "onCreate", Call::Now, 1},
        SwapCase{"FrameEndCreateLoad", Situation::FrameEndAwaking, "onCreate", Call::Load, 2},
        SwapCase{"FrameEndActivateNow", Situation::FrameEndAwaking, "onActivate", Call::Now, 1},
        SwapCase{"FrameEndActivateBackground", Situation::FrameEndAwaking, "onActivate", Call::Background,
                 5}),
    [](const ::testing::TestParamInfo<SwapCase>& p) { return std::string(p.param.name); });

TEST(SceneSwap, RequestsFromTheLastTeardownAreRefused) {
    Journal journal;
    for (Call call : {Call::Load, Call::Background, Call::Now}) {
        Engine engine;
        engine.scenes().setBuildList({{0, "Splash", ""}, {1, "Main_Menu", ""}});
        engine.scenes().setBuilder([&](Scene& s, const engine::BuildEntry& e, std::string&) {
            SceneObject& root = s.createObject(e.name);
            testing_support::record(root, journal, e.name);
            auto& r = root.addComponent<Requester>();
            r.journal = &journal;
            r.moment = "onDestroy";
            r.call = call;
            return true;
        });
        ASSERT_TRUE(engine.scenes().loadNow("Splash"));
    }
    EXPECT_EQ(journal, (Journal{"Splash.create", "Splash.activate", "Splash.deactivate", "Splash.destroy",
                                "refused", "Splash.create", "Splash.activate", "Splash.deactivate",
                                "Splash.destroy", "refused", "Splash.create", "Splash.activate",
                                "Splash.deactivate", "Splash.destroy", "refused"}));
}

// Loads itself from its creation hook at once, for ever.
class Reloader : public engine::Component {
public:
    static inline int created = 0;
    void onCreate() override {
        ++created;
        engine().scenes().loadNow("Loop");
    }
};

TEST(SceneSwap, ScenesLoadingThemselvesAtOnceCannotHangTheGame) {
    Engine engine;
    engine.scenes().setBuildList({{0, "Loop", ""}});
    engine.scenes().setBuilder([](Scene& s, const engine::BuildEntry&, std::string&) {
        s.createObject("Loop").addComponent<Reloader>();
        return true;
    });
    Reloader::created = 0;
    ASSERT_TRUE(engine.scenes().loadNow("Loop"));
    EXPECT_EQ(Reloader::created, engine::SceneManager::kSwapsInARow);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(Reloader::created, 2 * engine::SceneManager::kSwapsInARow)
        << "the rest waited for the frame's end";
}

}  // namespace
