/*
 * Builds a small gameplay scene in code and runs it inside a real game session, so that tests can
 * drive the controller and look at the results. SetUp puts the static game constants back, opens a
 * session on a temporary folder and registers the scene builder. A test then edits `shape`, the
 * constants or the store and calls loadGameplay(), which makes build() run for "Level1". From
 * there it advances frames, calls operations by name and reads objects by path. A change to
 * `shape` after a load has no effect until the next load, because build() reads it while it makes
 * the scene.
 */
#pragma once

#include "app/runner/GameSession.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/input/InputMapper.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/soundManagerGamePlay.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/navigation/TimeScript.h"
#include "game/state/GameConstants.h"
#include "tests/engine/store/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gameplay_test {

// Stands in for the day-night controller, which answers by operation name.
class DayLightProbe : public engine::Component {
public:
    // Goes up by one for each call, so a test can tell one call from two.
    int calls = 0;
    void callDay_lightSystem() { ++calls; }
    static void describe(engine::TypeBuilder<DayLightProbe>& t) {
        // A caller finds the operation through this string, so it must stay the same even if the
        // method is renamed.
        t.name("DayLightProbe").op("callDay_lightSystem", &DayLightProbe::callDay_lightSystem);
    }
};

// Names table cases after their `name` member.
struct CaseName {
    // Works with each parameter struct that has a `name`, so several tables share it. GoogleTest
    // needs names that are unique within the suite and made of letters and digits, so a `name`
    // cannot hold spaces or dashes.
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

// What the gameplay scene holds; tests change it before the scene loads.
struct SceneShape {
    // The children are named from 0, so 12 gives Level0 to Level11.
    int mode0Levels = 12;
    int mode1Levels = 12;
    // Length of the controller's array, set apart from the child counts so that the two can
    // differ: 5 children against a length of 12 leave elements 5 to 11 without a child.
    int totalLevelsLength = 12;
    // Textures made for each of the two ships; 3 makes the valid livery numbers 0 to 2.
    int liveries = 3;
    int propSets = 3;
    bool skyboxrotation = false;
    bool completeTest = false;
    bool failTest = false;
    bool withAds = false;  // the process's rewarded-video controller
    // A level object carrying the level component, at this index of mode 0's root (-1: none).
    int levelComponentAt = -1;
    // Used only when levelComponentAt picks a level; otherwise no component is made to carry it.
    std::string objectiveText = "Park the truck at the quay";
    // Runs as the last step of build(), when the references are already wired, so a test can
    // replace or clear them. Empty means no adjustment.
    std::function<void(engine::Scene&, Gameplay_Script_Handler&)> adjust;
};

// A session whose "Level1" is a gameplay scene built in code; "Main_Menu" (index 1) and the
// first scene are empty.
class GameplayFixture : public ::testing::Test {
protected:
    // The constants are static and outlive a single test, so they are reset first. Otherwise the
    // mode set by one test would choose the level root of the next one in the same process.
    void SetUp() override {
        GameConstants::ModeId = 0;
        GameConstants::vehicleNo = 0;
        GameConstants::isWatchVideoPlayLevel = false;
        runner::SessionOptions options;
        // A folder of its own: other builds on the machine run the same tests at the same time.
        options.dataDir = folder_.path();
        session_ = std::make_unique<runner::GameSession>(options);
        // The session's start() would attach it; these scenes are built in code instead.
        CustomAnalytics::attach(&session_->analytics(), &session_->engine().log());
        engine::SceneManager& scenes = session_->engine().scenes();
        scenes.setBuildList({{0, "Splash", ""}, {1, "Main_Menu", ""}, {2, "Level1", ""}});
        // Returning true for each entry lets the other two scenes load with nothing in them. The
        // lambda keeps `this`, so the fixture must outlive the session.
        scenes.setBuilder([this](engine::Scene& scene, const engine::BuildEntry& entry, std::string&) {
            if (entry.name == "Level1") build(scene);
            return true;
        });
        // The session starts on the empty first scene, which leaves the test time to fill the
        // store and `shape` before a controller exists.
        scenes.loadNow(0);
    }

    // Ends the session while the other members are still alive: it writes into folder_, and its
    // scene builder points back at this fixture.
    void TearDown() override { session_.reset(); }

public:
    // Loads the gameplay scene as it is shaped now.
    void loadGameplay() { session_->engine().scenes().loadNow("Level1"); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) session_->frame();
    }
    // Frames of 1/60 s until that much game time has passed.
    void seconds(double s) {
        // The end is measured on the game clock, so a slower clock means more frames. The 1e-9
        // absorbs rounding in the summed steps: sixty steps of 1/60 can land just below 1.0, and
        // without the margin a 61st frame would run.
        const double end = time().time() + s;
        while (time().time() < end - 1e-9) session_->frame();
    }

    engine::Engine& engine() { return session_->engine(); }
    engine::Time& time() { return engine().time(); }
    engine::PersistentStore& store() { return session_->store(); }
    engine::Log& log() { return engine().log(); }
    // Throws instead of returning null, so a mistyped path fails the test with that path in the
    // message. Inactive objects are found too, which the tests need for closed panels such as
    // /UI/Fail.
    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // A missing object throws in at(), a missing component throws here, so the message tells the
    // two apart. The reference belongs to the loaded scene; fetch it again after another load.
    template <typename T>
    T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("nothing of that type at " + path);
        return *c;
    }
    // Looked up on each call and not kept, because loading "Level1" again replaces the component.
    Gameplay_Script_Handler& controller() { return component<Gameplay_Script_Handler>("/Gameplay"); }
    // As a button bound to it would: a reaction that meets something missing ends with a log line.
    void call(const std::string& op, const engine::OpArg& arg = {}) { controller().callOperation(op, arg); }
    bool musicPlaying() { return component<engine::AudioSource>("/Sound/Music").isPlaying(); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    engine::Rigidbody& truckBody() { return component<engine::Rigidbody>("/Truck"); }
    TimeScript& countdown() { return component<TimeScript>("/Gameplay"); }
    const std::vector<std::string>& events() { return session_->analytics().events(); }
    // Compares whole names, so a sent "User_Started_11" does not count as "User_Started_1".
    bool sent(const std::string& name) {
        return std::find(events().begin(), events().end(), name) != events().end();
    }
    int vibrations() { return session_->device().vibrations(); }
    std::string sceneName() { return engine().scenes().currentName(); }
    engine::AudioListener& ears() { return component<engine::AudioListener>("/Ears"); }
    // The frame between the two calls is what lets per-frame code see the key held down. No frame
    // runs after the release, so a test that needs one must ask for it.
    void pressKey(const std::string& key) {
        session_->input().keyDown(key);
        frames();
        session_->input().keyUp(key);
    }

    // Needs a loaded gameplay scene, since build() fills the list. Index 0 is the cargo ship and 1
    // the ferry, the same numbers as their modes.
    engine::MaterialRef material(int i) { return materials_[static_cast<std::size_t>(i)]; }
    engine::TextureRef cargoLivery(int i) { return cargo_[static_cast<std::size_t>(i)]; }
    engine::TextureRef ferryLivery(int i) { return ferry_[static_cast<std::size_t>(i)]; }
    // Index of the active child of a mode's root, or -1; more than one active reads -2.
    int activeLevel(int mode) {
        engine::SceneObject& root = at("/Levels/Mode" + std::to_string(mode));
        int found = -1;
        // The second active child turns the index into -2, and it stays there: with children 3 and
        // 5 active, found goes from -1 to 3 to -2. As activeSelf() is read, a level counts even
        // under an inactive root.
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (root.child(i)->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }

    // Kept between loads, so a second load builds the same scene unless the test changes it.
    SceneShape shape;
    engine::test::TempFolder folder_;  // outlives the session, which writes into it
    std::unique_ptr<runner::GameSession> session_;

private:
    // Without a parent the object stands at the top of the scene, which gives paths such as
    // "/Truck".
    static engine::SceneObject& make(engine::Scene& s, const std::string& name,
                                     engine::SceneObject* parent = nullptr, bool active = true) {
        return s.createObject(name, parent, active);
    }

    // Only the name is set, since the tests compare references and do not look at pixels.
    static engine::TextureRef livery(std::string name) {
        engine::Texture texture;
        texture.name = std::move(name);
        return engine::makeAsset<engine::Texture>(texture);
    }

    // The clip lasts 600 seconds so that a sound started in a test does not stop by running out,
    // which would make isPlaying() false for the wrong reason. Returns the same source, so the
    // call can stand inside an assignment.
    static engine::AudioSource& withClip(engine::AudioSource& source) {
        engine::AudioClip clip;
        clip.name = source.object().name();
        clip.length = 600.0f;
        source.setClip(engine::makeAsset<engine::AudioClip>(clip));
        return source;
    }

    // The names given here make up the paths that tests pass to at(), so renaming an object breaks
    // its lookups.
    void build(engine::Scene& s) {
        auto& gameplayObject = make(s, "Gameplay");
        auto& g = gameplayObject.addComponent<Gameplay_Script_Handler>();
        auto& timer = gameplayObject.addComponent<TimeScript>();
        timer.TimerVal = 600.0f;  // long enough never to run out in a test

        auto& soundObject = make(s, "Sound");
        auto& sound = soundObject.addComponent<soundManagerGamePlay>();
        for (const char* name : {"Click", "Complete", "Fail", "Ring", "Music", "Dialogue"}) {
            auto& source = withClip(make(s, name, &soundObject).addComponent<engine::AudioSource>());
            // Wrapped in std::string because == on two character pointers would compare addresses,
            // not text.
            if (std::string(name) == "Click") sound.buttonClicked = source;
            if (std::string(name) == "Complete") sound.levelComplete = source;
            if (std::string(name) == "Fail") sound.levelFail = source;
            if (std::string(name) == "Ring") sound.ringCheckpoint = source;
            if (std::string(name) == "Music") sound.gp = source;
            if (std::string(name) == "Dialogue") sound.objDialogue = source;
        }
        g.soundManagerGamePlayHandler = sound;
        g.HornSound = withClip(make(s, "Horn").addComponent<engine::AudioSource>());
        g.audio = {make(s, "Ears").addComponent<engine::AudioListener>()};

        auto& levels = make(s, "Levels");
        const int counts[2] = {shape.mode0Levels, shape.mode1Levels};
        for (int mode = 0; mode < 2; ++mode) {
            // Roots and levels all start inactive, so one found active after the load was
            // activated by the controller.
            auto& root = make(s, "Mode" + std::to_string(mode), &levels, false);
            g.LevelsParent.push_back(root);
            for (int i = 0; i < counts[mode]; ++i) {
                auto& level = make(s, "Level" + std::to_string(i), &root, false);
                // Only mode 0 can get the component, and the default of -1 matches no index.
                if (mode == 0 && i == shape.levelComponentAt)
                    level.addComponent<LevelsArchitecture>().ObjectiveText = shape.objectiveText;
            }
        }
        // The elements start as empty references; the controller fills them from the chosen root
        // when it starts.
        g.totalLevels.resize(static_cast<std::size_t>(shape.totalLevelsLength));

        auto& ui = make(s, "UI");
        // Only the panel itself is inactive. Its header and body are active, so activating the
        // panel is enough to show them.
        auto& objective = make(s, "Objective", &ui, false);
        auto& header = make(s, "Header", &objective);
        make(s, "Title", &header).addComponent<engine::Text>().setText("Objective");
        auto& body = make(s, "Body", &objective);
        // Starts with no text set, so a text read here later was written after the build.
        make(s, "Message", &body).addComponent<engine::Text>();
        g.objective_dailoug = objective;
        g.pause_dailoug = make(s, "Pause", &ui, false);
        g.level_fail = make(s, "Fail", &ui, false);
        g.level_complete = make(s, "Complete", &ui, false);
        g.RateUsDialogue = make(s, "RateUs", &ui, false);
        // These start active, unlike the panels above, so a test can notice when they are hidden.
        g.miniMap = make(s, "MiniMap", &ui);
        g.gp_1 = make(s, "Gp1", &ui);
        g.gp_2 = make(s, "Gp2", &ui);
        g.gp_3 = make(s, "Gp3", &ui);
        g.gp_4 = make(s, "Gp4", &ui);

        auto& truck = make(s, "Truck");
        // No ground is built here, so with gravity the truck would fall for as long as frames run.
        truck.addComponent<engine::Rigidbody>().useGravity = false;
        g.Truck = truck;
        // Both fields refer to one object, so a change made through either shows at /Truck.
        g.Vehicle = truck;
        g.RespawnCarPos = make(s, "Respawn");
        g.camPos = make(s, "CamPos");
        auto& camera = make(s, "MainCamera");
        camera.setTag("MainCamera");
        camera.transform().setLocalPosition({0.0f, 4.0f, -8.0f});

        auto& dayLight = make(s, "DayLight");
        dayLight.addComponent<DayLightProbe>();
        g.lts = dayLight;
        g.skyboxrotation = shape.skyboxrotation;

        auto& props = make(s, "Props");
        for (int i = 0; i < shape.propSets; ++i)
            g.LevelProps.push_back(make(s, "Set" + std::to_string(i), &props));

        // The order follows the mode numbers. New materials are made on each load, so a livery
        // applied in an earlier scene does not carry over.
        materials_ = {engine::makeAsset<engine::Material>("CargoShip"),
                      engine::makeAsset<engine::Material>("Ferry")};
        // build() runs again on each load; without clearing, a second load with 3 liveries would
        // leave 6 in each list.
        cargo_.clear();
        ferry_.clear();
        for (int i = 0; i < shape.liveries; ++i) {
            cargo_.push_back(livery("Cargo" + std::to_string(i)));
            ferry_.push_back(livery("Ferry" + std::to_string(i)));
        }
        g.shipsMaterial = materials_;
        g.CargoShipTexure = cargo_;
        g.FerryShipTexure = ferry_;
        // Indexed by mode: mode 0 gets distance 10 and height 4, mode 1 gets 12 and 5.
        g.CamDis = {10.0f, 12.0f};
        g.CamHeight = {4.0f, 5.0f};
        g.storePageUrl = "https://play.example.com/store/apps/portside";
        g.level_complete_test = shape.completeTest;
        g.level_fail_test = shape.failTest;
        if (shape.withAds) s.createObject("Ads").addComponent<AdsController>().RewardedID = "rewarded-unit";
        if (shape.adjust) shape.adjust(s, g);
    }

    std::vector<engine::MaterialRef> materials_;
    std::vector<engine::TextureRef> cargo_, ferry_;
};

}  // namespace gameplay_test
