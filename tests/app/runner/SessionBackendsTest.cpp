/*
 * Checks which clock, input source, audio backend, ad network, url opener and vibration hook a
 * GameSession ends up using. The fixture keeps its own shared pointers and counters for the
 * objects it puts in the set, so a test can still compare identities and read results after the
 * set has gone into a session. One test hands the set over and follows input, time and device
 * calls through it; the other passes options alone and looks at what the session chose for itself.
 * Both need start to succeed before they run frames.
 */
#include "app/runner/GameSession.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/SimulatedAdNetwork.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// An input source that presses a key on the first poll and lets it go on the second.
class Typist final : public runner::InputSource {
public:
    int polls = 0;
    void poll(engine::InputMapper& input) override {
        if (polls == 0) input.keyDown("h");
        if (polls == 1) input.keyUp("h");
        ++polls;
    }
};

// A clock whose every frame is a quarter second.
class Slow final : public engine::Clock {
public:
    double elapsed() override { return 0.25; }
};

struct Backends : ::testing::Test {
    std::vector<std::string> opened;
    int rumbles = 0;
    std::shared_ptr<Typist> typist = std::make_shared<Typist>();
    std::shared_ptr<engine::NullAudioBackend> audio = std::make_shared<engine::NullAudioBackend>();
    std::shared_ptr<engine::AdNetwork> ads = std::make_shared<engine::SimulatedAdNetwork>();

    runner::SessionBackends set() {
        runner::SessionBackends b;
        b.clock = std::make_unique<Slow>();
        b.audio = audio;
        b.ads = ads;
        // The opener and the rumble hook capture the fixture itself, so the fixture must outlive
        // the session; a session local to the test body does end first.
        b.opener = [this](const std::string& url) { opened.push_back(url); };
        b.rumble = [this] { ++rumbles; };
        b.input = typist;
        return b;
    }
    static runner::SessionOptions options() {
        runner::SessionOptions o;
        o.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/tests/fixtures/e2e";
        // Its own folder per process: ctest runs the cases of this file side by side.
        o.dataDir = std::filesystem::temp_directory_path() /
                    ("portside-session-backends-" + std::to_string(::getpid()));
        o.scriptProbe = true;
        // Deletes whatever the last run stored, so call options() before a session opens this
        // folder, not while one is using it.
        std::filesystem::remove_all(o.dataDir);
        return o;
    }
};

TEST_F(Backends, TheSessionRunsOnTheSetItIsHanded) {
    runner::GameSession session(options(), set());
    std::vector<std::string> events;
    // The empty default keeps an event without a type from throwing inside the listener.
    session.onEvent([&](const nlohmann::json& e) { events.push_back(e.value("type", std::string())); });
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;

    session.frame();
    EXPECT_EQ(typist->polls, 1);
    EXPECT_TRUE(session.engine().service<engine::Input>()->getKeyDown("h"));
    // One frame has run, so the time is exactly one step of Slow: 0.25 s.
    EXPECT_DOUBLE_EQ(session.engine().time().realtimeSinceStartup(), 0.25);
    session.frame();
    EXPECT_FALSE(session.engine().service<engine::Input>()->getKey("h"));

    const engine::AudioMixer* mixer = session.engine().service<engine::AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(&mixer->backend(), audio.get());
    EXPECT_EQ(&session.adNetwork(), ads.get());
    EXPECT_EQ(session.simulatedAds(), ads.get());

    // Recorded first, then handed on; a refused address reaches neither.
    session.device().vibrate();
    EXPECT_TRUE(session.device().openUrl("https://example.com/portside"));
    EXPECT_FALSE(session.device().openUrl("javascript:alert(1)"));
    EXPECT_EQ(rumbles, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/portside"});
    EXPECT_EQ(std::count(events.begin(), events.end(), "vibration"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "url"), 1);
}

TEST_F(Backends, HeadlessIsAFixedStepARecordingBackendAndASimulatedNetwork) {
    runner::SessionOptions o = options();
    // A step chosen here makes the expected time computable: 2 frames of 0.05 s give 0.1 s,
    // compared with a tolerance because 0.05 has no exact binary form.
    o.frameTime = 0.05;
    runner::GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    session.frame();
    session.frame();
    EXPECT_NEAR(session.engine().time().realtimeSinceStartup(), 0.1, 1e-9);
    const engine::AudioMixer* mixer = session.engine().service<engine::AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    // The cast gives null for any other backend type, so this checks the kind of backend without
    // having an instance to compare with.
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&mixer->backend()), nullptr);
    EXPECT_NE(session.simulatedAds(), nullptr);
}

}  // namespace
