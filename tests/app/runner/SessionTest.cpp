/*
 * Runs whole game sessions on content from the source tree and checks what can be seen from
 * outside: repeatable physics, refused content, registered types, stored values, picture sizes,
 * the main camera and log events. Most tests take their options from one helper, which also
 * empties the data folder, then start a session, run frames if they need them, and query the
 * engine or the store. Each test uses its own data folder name, so stored values do not leak from
 * one test into another.
 */
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"

#include "engine/content/AssetLibrary.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/GuiPass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Builds options for one folder under tests/fixtures. The data folder is deleted on each call, so
// two sessions that should share stored data must share one options object rather than call this
// twice.
runner::SessionOptions fixtureOptions(const std::string& content, const std::string& dataName) {
    runner::SessionOptions options;
    options.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/tests/fixtures/" + content;
    options.dataDir = std::filesystem::temp_directory_path() / ("portside-session-" + dataName);
    options.scriptProbe = true;
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// Where the fixture's falling crate is after a number of frames.
glm::vec3 crateAfter(int frames, const std::string& dataName) {
    runner::GameSession session(fixtureOptions("e2e", dataName));
    std::string error;
    EXPECT_TRUE(session.start(error)) << error;
    for (int i = 0; i < frames; ++i) session.frame();
    engine::SceneObject* crate = session.engine().findPath("/Crate");
    return crate ? crate->transform().position() : glm::vec3(-1.0f);
}

TEST(Session, TwoRunsOfTheSameScenePlayOutTheSame) {
    // Different data folders keep the second run from reading anything the first one stored.
    const glm::vec3 a = crateAfter(150, "a");
    const glm::vec3 b = crateAfter(150, "b");
    // Exact float equality is intended: a tolerance would hide small differences between runs that
    // grow over more frames.
    EXPECT_EQ(a, b) << "bit for bit";
    EXPECT_LT(a.y, 1.0f) << "the crate has landed";
}

TEST(Session, RefusedContentDoesNotStart) {
    runner::GameSession session(fixtureOptions("e2e-broken", "broken"));
    std::string error;
    EXPECT_FALSE(session.start(error));
    // The message must give the object path and the field, so that a content author can find the
    // bad value.
    EXPECT_NE(error.find("/Dock/Crate: Rigidbody.mass"), std::string::npos) << error;
    EXPECT_EQ(session.engine().scene().rootCount(), 0u) << "nothing of it was built";
}

// ScriptProbe is a tool for scripts and tests: the shipped scenes must start without it.
TEST(Session, OnlyScriptedRunsKnowTheScriptProbe) {
    struct Case {
        const char* content;
        bool scriptProbe;
        bool starts;
    };
    // The shipped content starts without the probe, the fixture is refused without it, and the
    // same fixture starts with it. The last two differ only in the option, so the option alone
    // decides the outcome.
    const std::filesystem::path root(PORTSIDE_SOURCE_DIR);
    for (const Case& c : {Case{"content", false, true}, Case{"tests/fixtures/e2e", false, false},
                          Case{"tests/fixtures/e2e", true, true}}) {
        runner::SessionOptions options = fixtureOptions("e2e", "probe");
        // Replaces the root set by the helper, which can only name folders under tests/fixtures.
        options.contentRoot = root / c.content;
        options.scriptProbe = c.scriptProbe;
        runner::GameSession session(options);
        std::string error;
        EXPECT_EQ(session.start(error), c.starts) << c.content << ": " << error;
        // Checked after a refused start too: whether the type is known follows the option, not the
        // content.
        EXPECT_EQ(session.types().find("ScriptProbe") != nullptr, c.scriptProbe) << c.content;
        if (!c.starts) {
            EXPECT_NE(error.find("unknown component type \"ScriptProbe\""), std::string::npos) << error;
        }
    }
}

TEST(Session, WritesReachTheStoreBeforeTheFrameEnds) {
    // Both sessions below use this one object. Calling the helper again for the reader would
    // delete the folder that the first session has just written to.
    const runner::SessionOptions options = fixtureOptions("e2e", "store");
    {
        runner::GameSession session(options);
        std::string error;
        ASSERT_TRUE(session.start(error)) << error;
        session.store().setInt("XP", 500);
        session.frame();
        // A second session sees it while the first is still open: it was committed at frame end.
        runner::GameSession reader(options);
        // The reader is never started; its store can be read as soon as the session is
        // constructed.
        EXPECT_EQ(reader.store().getInt("XP"), 500);
    }
}

TEST(Session, TheGuiPassSizesPicturesFromTheAssetLibrary) {
    runner::GameSession session(fixtureOptions("e2e", "gui"));
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    auto* gui = session.engine().service<engine::GuiPass>();
    ASSERT_NE(gui, nullptr);
    auto* assets = session.engine().service<engine::AssetLibrary>();
    ASSERT_NE(assets, nullptr);
    // A sprite's size is its rect's share of the texture: 0.25 x 256 = 64 wide and 0.5 x 128 = 64
    // high.
    EXPECT_EQ(gui->textureSize(assets->sprite("Blip")), glm::vec2(64.0f, 64.0f))
        << "a quarter by a half of 256 x 128";
    engine::Sprite byName;
    byName.name = "RadarAtlas";  // no texture of its own: sized by name from the library
    EXPECT_EQ(gui->textureSize(engine::makeAsset<engine::Sprite>(byName)), glm::vec2(256.0f, 128.0f));
    byName.name = "NotInTheLibrary";
    // A name the library lacks gives size zero rather than an error.
    EXPECT_EQ(gui->textureSize(engine::makeAsset<engine::Sprite>(byName)), glm::vec2(0.0f));
}

}  // namespace

namespace {

// The engine knows no camera tag of its own: the session names the game's.
TEST(Session, TheScreenShowsTheCameraTheGameTagsAsMain) {
    runner::SessionOptions options = fixtureOptions("e2e", "camera");
    // Uses the shipped scene in place of the fixture, and so turns the probe off as a shipped run
    // does.
    options.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/content";
    options.scriptProbe = false;
    runner::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    engine::SceneObject* camera = session.engine().findPath("/MainCamera");
    ASSERT_NE(camera, nullptr);
    // Checked separately, because the comparison below would also hold if both sides were null.
    ASSERT_NE(engine::Camera::findMain(session.engine()), nullptr);
    EXPECT_EQ(engine::Camera::findMain(session.engine()), camera->getComponent<engine::Camera>());
}

TEST(Session, LogLinesThatAreNotUtf8ReachListenersAsText) {
    runner::GameSession session(fixtureOptions("e2e", "utf8"));
    std::vector<std::string> texts;
    session.onEvent([&](const nlohmann::json& e) {
        if (e.value("type", "") == "log") texts.push_back(e.dump());  // strict: throws on bad bytes
    });
    // The input holds three cases. The lone byte e9 starts a sequence that the space cuts short,
    // so it becomes one replacement character. The bytes ed a0 80 encode a surrogate, which UTF-8
    // forbids, and each of the three is replaced. The pair c3 a9 is valid and passes through
    // unchanged.
    session.engine().log().info("caf{}", "\xe9 \xed\xa0\x80 \xc3\xa9");
    ASSERT_EQ(texts.size(), 1u);
    // The literal is in pieces because a raw string does not interpret \x escapes. The text key
    // comes before type because the json object keeps its keys sorted.
    EXPECT_EQ(texts[0], R"({"text":"caf)"
                        "\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xc3\xa9"
                        R"(","type":"log"})");
    EXPECT_EQ(session.engine().log().lines().back(),
              "caf\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xc3\xa9");
}

}  // namespace
