// Weather presets, the rainy levels and the day-night cycle, on fixture scenes.
#include "game/environment/LevelTimer_System.h"
#include "game/environment/SnowFalling.h"
#include "game/environment/WeatherSystem.h"

#include "engine/EngineTypes.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Environment.h"
#include "engine/graphics/Light.h"
#include "engine/math/Transform.h"
#include "engine/store/PersistentStore.h"
#include "game/GameTypes.h"
#include "tests/engine/store/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr double kWeatherFrame = 1.0 / 60.0;

struct EnvironmentWorld {
    // Declared first and so destroyed last, after the engine and the store whose file lies in it.
    engine::test::TempFolder folder;
    engine::TypeRegistry types;
    engine::Engine engine;
    std::shared_ptr<engine::PersistentStore> store;

    explicit EnvironmentWorld(const std::string& sceneText, std::optional<int> selectedLevel = std::nullopt) {
        engine::registerEngineTypes(types);
        registerGameTypes(types);
        store = engine::PersistentStore::open(folder / "store.db", engine.log());
        engine.provide(store);
        // This must come before the scene is loaded, so that components reading the level as the
        // scene starts find it. Without a level the key stays absent, which is not the same as
        // storing 0.
        if (selectedLevel) store->setInt("Selected_level", *selectedLevel);
        auto loader = std::make_shared<engine::SceneLoader>(types, ".");
        engine.scenes().setBuildList({{0, "Weather", ""}});
        // The builder owns what it uses: the shared pointer keeps the loader alive and the scene
        // text is copied, because the local pointer is gone once the constructor returns and the
        // caller's string may be too.
        engine.scenes().setBuilder(
            [loader, sceneText](engine::Scene& s, const engine::BuildEntry&, std::string& error) {
                return loader->buildFromText(s, sceneText, "weather fixture", error);
            });
        if (!engine.scenes().loadNow(0)) throw std::runtime_error("the weather fixture was not built");
    }
    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* o = engine.findPath(path);
        if (!o) throw std::logic_error("no object at " + path);
        return *o;
    }
    engine::Environment& environment() { return engine.scene().system<engine::Environment>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kWeatherFrame);
    }
};

struct PresetCase {
    const char* name;
    const char* presets;  // the weathers list
    bool rain;
    const char* logLine;  // nullptr: nothing applied
    engine::Color sky;
};

class WeatherPresets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(WeatherPresets, OnlyTheFirstPresetIsApplied) {
    const PresetCase& c = GetParam();
    // fmt turns the doubled braces into literal ones, and the single pair takes the preset list.
    // Rain starts inactive, so finding it active means the weather system switched it on.
    EnvironmentWorld w(fmt::format(R"({{"objects": [
      {{"name": "Rain", "active": false}},
      {{"name": "Weather", "components": [{{"type": "WeatherSystem", "fields": {{"Rain": "/Rain", "weathers": {}}}}}]}}]}})",
                                   c.presets));
    const engine::Color before = w.environment().ambientSkyColor;
    w.frames(1);
    EXPECT_EQ(w.at("/Rain").activeSelf(), c.rain);
    if (!c.logLine) {
        EXPECT_EQ(w.environment().ambientSkyColor, before);
        EXPECT_FALSE(w.engine.log().contains("WeatherType"));
        return;
    }
    EXPECT_EQ(w.environment().ambientSkyColor, c.sky);
    // These two colours are the same in all the cases that apply a preset, so it is the sky colour
    // that tells one preset from another. Colours given as three numbers come out with alpha 1.
    EXPECT_EQ(w.environment().ambientEquatorColor, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(w.environment().ambientGroundColor, (engine::Color{0.1f, 0.1f, 0.1f, 1.0f}));
    EXPECT_TRUE(w.engine.log().contains(c.logLine));
}

constexpr const char* kRest = R"("equatorGradient": [0.5, 0.5, 0.5], "groundGradient": [0.1, 0.1, 0.1])";

// The second number in the log line follows the applied preset: Cloudy gives 1, Night 2 and Rainy
// 3, and the last type is written as a plain 4. The first number stays 3 even when no rain is
// switched on.
INSTANTIATE_TEST_SUITE_P(
    Presets, WeatherPresets,
    ::testing::Values(
        PresetCase{
            "RainyFirst",
            R"([{"weatherType": "Rainy", "skyGradient": [0.2, 0.2, 0.3], "equatorGradient": [0.5, 0.5, 0.5], "groundGradient": [0.1, 0.1, 0.1]},
                       {"weatherType": "Sunny", "skyGradient": [1, 1, 1]}])",
            true,
            "Rain: 3 WeatherType: 3",
            {0.2f, 0.2f, 0.3f, 1.0f}},
        PresetCase{
            "RainySecondIsIgnored",
            R"([{"weatherType": "Cloudy", "skyGradient": [0.6, 0.6, 0.6], "equatorGradient": [0.5, 0.5, 0.5], "groundGradient": [0.1, 0.1, 0.1]},
                       {"weatherType": "Rainy", "skyGradient": [0.2, 0.2, 0.3]}])",
            false,
            "Rain: 3 WeatherType: 1",
            {0.6f, 0.6f, 0.6f, 1.0f}},
        PresetCase{
            "NightActivatesNothing",
            R"([{"weatherType": "Night", "skyGradient": [0, 0, 0.1], "equatorGradient": [0.5, 0.5, 0.5], "groundGradient": [0.1, 0.1, 0.1]}])",
            false,
            "Rain: 3 WeatherType: 2",
            {0.0f, 0.0f, 0.1f, 1.0f}},
        PresetCase{
            "ThickClouds",
            R"([{"weatherType": 4, "skyGradient": [0.4, 0.4, 0.4], "equatorGradient": [0.5, 0.5, 0.5], "groundGradient": [0.1, 0.1, 0.1]}])",
            false,
            "Rain: 3 WeatherType: 4",
            {0.4f, 0.4f, 0.4f, 1.0f}},
        PresetCase{"NoPresets", "[]", false, nullptr, {}}),
    [](const auto& p) { return std::string(p.param.name); });

struct RainLevelCase {
    // Empty leaves the level key out of the store, and the level is then expected to be dry.
    std::optional<int> stored;
    bool rainy;
};

class RainLevels : public ::testing::TestWithParam<RainLevelCase> {};

TEST_P(RainLevels, LevelsTwoEightAndFifteenRain) {
    const RainLevelCase& c = GetParam();
    EnvironmentWorld w(R"({"objects": [
      {"name": "Sun", "components": [{"type": "Light"}]},
      {"name": "RainCamera", "active": false},
      {"name": "Rain", "components": [{"type": "SnowFalling", "fields": {"DirectionalLightDay": "/Sun", "rainCamera": "/RainCamera"}}]}]})",
                       c.stored);
    // Dry levels must keep the ambient light the scene came with, so it is read before the first
    // frame can change it.
    const engine::Color before = w.environment().ambientLight;
    w.frames(1);
    EXPECT_EQ(w.at("/RainCamera").activeSelf(), c.rainy);
    EXPECT_EQ(w.at("/Sun").activeSelf(), !c.rainy);
    const engine::Color dim{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(w.environment().ambientLight, c.rainy ? dim : before);
}

// Levels 1, 3 and 16 sit next to rainy ones, so a range check in place of the exact numbers would
// fail.
INSTANTIATE_TEST_SUITE_P(Levels, RainLevels,
                         ::testing::Values(RainLevelCase{std::nullopt, false}, RainLevelCase{1, false},
                                           RainLevelCase{2, true}, RainLevelCase{3, false},
                                           RainLevelCase{8, true}, RainLevelCase{15, true},
                                           RainLevelCase{16, false}));

// The sun turns by frame time over dividingFactor, so the factor is worked out backwards: for 3
// degrees a frame it is (1/60) / 3, about 0.00556. degreesPerFrame must not be 0, as the infinite
// quotient cannot be written as a JSON number.
std::string sunScene(float pitch, float intensity, float delay, float degreesPerFrame, float step) {
    return fmt::format(R"({{"objects": [
      {{"name": "Sun", "transform": {{"rotation": [{}, 30, 0]}}, "components": [{{"type": "Light", "fields": {{"intensity": {}}}}}]}},
      {{"name": "Cycle", "components": [{{"type": "LevelTimer_System", "fields": {{"directionalLight": "/Sun",
          "directionalLight_Rotation_TimingLevel": {}, "dividingFactor": {}, "factor_ForIntensity": {}}}}}]}}]}})",
                       pitch, intensity, delay, kWeatherFrame / static_cast<double>(degreesPerFrame), step);
}

struct SunWorld : EnvironmentWorld {
    using EnvironmentWorld::EnvironmentWorld;
    LevelTimer_System& cycle() { return at("/Cycle").require<LevelTimer_System>(); }
    float intensity() { return at("/Sun").require<engine::Light>().intensity; }
    float pitch() { return at("/Sun").transform().eulerAngles().x; }
};

TEST(DayNight, NothingChangesUntilTheDelayHasPassed) {
    SunWorld w(sunScene(20.0f, 1.0f, 1.0f, 3.0f, 0.01f));
    w.cycle().callDay_lightSystem();
    w.cycle().callDay_lightSystem();  // a second start only sets the flag twice
    // 59 frames come to about 0.983 s, just short of the 1 s delay. The 3 frames run further down
    // bring it to about 1.033 s, which leaves room for rounding around the sixtieth frame.
    w.frames(59);
    EXPECT_FALSE(w.cycle().limitTill_now);
    EXPECT_FLOAT_EQ(w.intensity(), 1.0f);
    EXPECT_NEAR(w.pitch(), 20.0f, 1e-3f);
    w.frames(3);
    EXPECT_TRUE(w.cycle().limitTill_now);
    const float before = w.pitch();
    // Two cycles running side by side would turn the sun by 6 degrees here. The pitch is still far
    // below 90, so the plain difference is the turn.
    w.frames(1);
    EXPECT_NEAR(w.pitch() - before, 3.0f, 0.01f) << "one turn a frame, however many starts";
}

// From a pitch of 80 at 3 degrees a frame: the sun passes the top between frames, so it keeps
// brightening while the reported pitch falls back to 0 (34 frames), then dims in [270, 360).
struct PitchCase {
    int frames;
    float intensity;
};

class DayNightPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(DayNightPitch, BrightensBelowTheTopAndDimsPastIt) {
    SunWorld w(sunScene(80.0f, 1.0f, 0.0f, 3.0f, 0.01f));
    // Setting the flag directly skips the start call and its delay, so the first frame already
    // changes the light.
    w.cycle().limitTill_now = true;
    w.frames(GetParam().frames);
    EXPECT_NEAR(w.intensity(), GetParam().intensity, 1e-4f);
    EXPECT_FALSE(w.cycle().toggle_sunlight);
}

// Starting at 1, frames 1 to 34 add 0.34. The next 60 frames, up to frame 94, take off 0.6, and
// frames 95 to 120 add 0.26 once the pitch has come round past 360, which ends at 1 again. Frame
// 40 is six dimming steps after the peak: 1.34 - 0.06.
INSTANTIATE_TEST_SUITE_P(Frames, DayNightPitch,
                         ::testing::Values(PitchCase{1, 1.01f}, PitchCase{5, 1.05f}, PitchCase{34, 1.34f},
                                           PitchCase{40, 1.28f}, PitchCase{120, 1.34f - 0.6f + 0.26f}));

TEST(DayNight, IntensityIsUnboundedAndStepsEvenWhilePaused) {
    // A pitch of 300 lies in the dimming range and 10 frames take it no further than 330, so all
    // the steps subtract: 0.1 - 10 x 0.05 is -0.4, with no stop at zero.
    SunWorld w(sunScene(300.0f, 0.1f, 0.0f, 3.0f, 0.05f));
    w.cycle().limitTill_now = true;
    w.frames(10);
    EXPECT_NEAR(w.intensity(), 0.1f - 0.5f, 1e-4f);
    // With time stopped the turn, which depends on frame time, comes to 0. The intensity steps
    // once a frame regardless, so 10 more frames bring it to -0.9.
    w.engine.time().setTimeScale(0.0f);
    const float pitch = w.pitch();
    w.frames(10);
    EXPECT_NEAR(w.intensity(), 0.1f - 1.0f, 1e-4f);
    EXPECT_NEAR(w.pitch(), pitch, 1e-4f);
}

}  // namespace
