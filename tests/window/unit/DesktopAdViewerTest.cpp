/*
 * Plays a simulated rewarded video through the window's viewer and checks which events reach the
 * game, and in what order. The fixture's constructor loads and shows the video, so a test starts
 * with it on screen. From then on frames() drives it all: the network delivers what is due at the
 * engine's time, then one engine frame runs, which takes in queued clicks and keys. Callbacks
 * append to one list, and comparing the whole list catches a missing, doubled or misplaced event.
 */
#include "app/window/DesktopAdViewer.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/AdVideoLayout.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/ScreenModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The window's stand-in video on an 800 x 600 screen, a tenth of a second a frame, the network
// paced to the frames as the session paces it with a fixed frame time.
struct Viewer : ::testing::Test {
    engine::Engine engine;
    engine::Input& input = engine::Input::install(engine);
    engine::SimulatedAdNetwork network;
    window::DesktopAdViewer viewer{engine, network};
    std::mutex mutex;
    std::vector<std::string> heard;

    Viewer() {
        engine.setClock(std::make_unique<engine::ManualClock>(0.1));
        engine.provide(std::make_shared<engine::ScreenModel>(glm::vec2(800.0f, 600.0f)));
        engine.addSystem(viewer);
        network.usePacedClock();
        network.setVideoSeconds(0.5);
        engine::RewardedVideoEvents events;
        events.rewarded = [this](const std::string&, double) { note("rewarded"); };
        events.closed = [this] { note("closed"); };
        network.setEvents(std::move(events));
        network.load({}, "unit");
        // Lets the load's result arrive before show() is called.
        network.deliverUntil(0.0);
        network.show();
    }
    void note(const char* what) {
        std::lock_guard lock(mutex);
        heard.push_back(what);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            network.deliverUntil(engine.time().realtimeSinceStartup());
            engine.frame();
        }
        // The last frame moved the clock on, so what fell due in it is delivered before the test
        // looks.
        network.deliverUntil(engine.time().realtimeSinceStartup());
    }
    void clickClose() {
        // Laid out for the same 800 x 600 as the ScreenModel, so the point lands on the button;
        // the click is only queued and needs a frame to act.
        const engine::AdVideoLayout layout = engine::AdVideoLayout::of({800.0f, 600.0f});
        const glm::vec2 middle = (layout.closeMin + layout.closeMax) * 0.5f;
        input.queuePointer(0, engine::Input::PointerAction::Down, middle);
    }
};

TEST_F(Viewer, AVideoWatchedToTheEndPaysOnceAndWaitsForTheClose) {
    ASSERT_TRUE(network.showing());
    // 0.3 s into a video of 0.5 s; the five frames further down bring it to 0.8 s.
    frames(3);
    EXPECT_TRUE(heard.empty()) << "the countdown is still running";
    frames(5);
    EXPECT_EQ(heard, std::vector<std::string>{"rewarded"});
    EXPECT_TRUE(network.showing()) << "the player closes it";
    clickClose();
    frames(2);
    EXPECT_FALSE(network.showing());
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
}

struct EarlyClose {
    const char* name;
    bool byKey;
};

class ClosedEarly : public Viewer, public ::testing::WithParamInterface<EarlyClose> {};

TEST_P(ClosedEarly, PaysNothing) {
    frames(2);
    if (GetParam().byKey)
        input.queueKey("escape", true);
    else
        clickClose();
    // Runs on to 1.2 s, past the video's 0.5 s, so a payment that came late would show up in the
    // list.
    frames(10);
    EXPECT_FALSE(network.showing());
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
}

INSTANTIATE_TEST_SUITE_P(Ads, ClosedEarly,
                         ::testing::Values(EarlyClose{"CloseButton", false}, EarlyClose{"Escape", true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Viewer, AClickBesideTheCloseButtonLeavesTheVideoPlaying) {
    input.queuePointer(0, engine::Input::PointerAction::Down, {400.0f, 300.0f});
    frames(2);
    EXPECT_TRUE(network.showing());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
