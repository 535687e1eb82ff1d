#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Slider.h"
#include "tests/engine/store/TempFolder.h"

#include <functional>
#include <memory>
#include <string>

namespace sound_test {

constexpr double kFrame = 1.0 / 60.0;

// An engine with a store in a fresh folder, the audio mixer, and scenes built in code under the
// names the sound managers check.
struct SoundWorld {
    engine::test::TempFolder folder;
    engine::Engine engine;
    std::shared_ptr<engine::PersistentStore> store = provideStore();
    std::function<void(engine::Scene&)> build;

    SoundWorld() {
        engine::AudioMixer::install(engine, std::make_shared<engine::NullAudioBackend>());
        engine.scenes().setBuildList(
            {{0, "Main_Menu", ""}, {1, "Level1", ""}, {2, "GamePlay", ""}, {3, "Quay", ""}});
        engine.scenes().setBuilder([this](engine::Scene& scene, const engine::BuildEntry&, std::string&) {
            if (build) build(scene);
            return true;
        });
    }
    std::shared_ptr<engine::PersistentStore> provideStore() {
        std::shared_ptr<engine::PersistentStore> s =
            engine::PersistentStore::open(folder / "store.db", engine.log());
        engine.provide(s);
        return s;
    }
    void load(const std::string& scene) { engine.scenes().loadNow(scene); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    // A looping source that waits to be played, at full volume.
    static engine::AudioSource& source(engine::Scene& scene, const std::string& name) {
        auto& s = scene.createObject(name).addComponent<engine::AudioSource>();
        engine::AudioClip clip;
        clip.name = name;
        clip.length = 30.0f;
        s.setClip(engine::makeAsset<engine::AudioClip>(clip));
        s.setLoop(true);
        s.setPlayOnAwake(false);
        return s;
    }
    // A slider at its authored value whose changes go to the target's operation.
    static engine::Slider& slider(engine::Scene& scene, const std::string& name, float authored,
                                  engine::Component& target, const std::string& operation) {
        auto& s = scene.createObject(name).addComponent<engine::Slider>();
        s.setValueWithoutNotify(authored);
        s.onValueChanged().push_back(engine::Binding{engine::Ref<engine::Component>(target), operation, {}});
        return s;
    }
};

}  // namespace sound_test
