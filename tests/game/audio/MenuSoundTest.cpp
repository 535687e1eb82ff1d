/*
 * Checks the menu sound manager together with the slider binder, from stored volumes to audible
 * ones and back. The tests build a scene in code, run one frame so the components start, then move
 * a slider or call a handler operation and look at the sources, the log and the store. A slider
 * change goes through its binding to the handler and from there to the manager, which keeps the
 * value, stores it and sets the loudness of the music that belongs to the scene.
 */
#include "game/audio/SoundManager.h"
#include "game/audio/UIHandler.h"
#include "tests/game/audio/SoundWorld.h"

#include <gtest/gtest.h>

#include <string>

using sound_test::SoundWorld;

namespace {

// The menu sound manager with its slider binder; the sliders are authored at 0.5.
struct MenuSound : SoundWorld {
    SoundManager* manager = nullptr;
    UIHandler* handler = nullptr;
    engine::AudioSource *menu = nullptr, *gameplay = nullptr, *click = nullptr;
    engine::Slider *musicSlider = nullptr, *soundSlider = nullptr;

    MenuSound() {
        // The lambda captures this, so the fixture must stay at its address. A load runs it again
        // and points the members at the new scene's objects; before the first load they are null.
        build = [this](engine::Scene& scene) {
            manager = &scene.createObject("MenuSound").addComponent<SoundManager>();
            handler = &scene.createObject("Settings").addComponent<UIHandler>();
            menu = &source(scene, "MainMenuMusic");
            gameplay = &source(scene, "GamePlayMusic");
            click = &source(scene, "Click");
            musicSlider = &slider(scene, "MusicSlider", 0.5f, *handler, "MusicSliderValueChanged");
            soundSlider = &slider(scene, "SoundSlider", 0.5f, *handler, "SoundSliderValueChanged");
            manager->MainMenuMusic = menu;
            manager->GamePlayMusic = gameplay;
            manager->ButtonClickSound = click;
            handler->musicSlider = musicSlider;
            handler->soundSlider = soundSlider;
            handler->soundManager = manager;
        };
    }
    void start(const std::string& scene) {
        load(scene);
        frames(1);
    }
};

TEST(MenuSound, TheBinderShowsTheManagersVolumesAndStartsTheMusic) {
    MenuSound w;
    w.start("Main_Menu");
    EXPECT_FLOAT_EQ(w.musicSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(w.soundSlider->value(), 0.8f);
    // The fallback of -1 lies outside the volume range, so a key that was never written cannot
    // pass for a stored volume.
    EXPECT_FLOAT_EQ(w.store->getFloat("MusicValue", -1.0f), 0.4f) << "the moved slider's binding stored it";
    EXPECT_FLOAT_EQ(w.store->getFloat("FXValue", -1.0f), 0.8f);
    EXPECT_TRUE(w.menu->isPlaying());
    EXPECT_FLOAT_EQ(w.menu->volume(), 0.4f);
}

TEST(MenuSound, LogsTheStoredVolumesOnActivationAndDestruction) {
    MenuSound w;
    w.start("Quay");
    EXPECT_EQ(w.engine.log().count("0.4 0.8"), 1u) << "a fresh install, on activation";
    // This has to come before the next load: the slider stores 0.25, so the manager being
    // destroyed and its successor, which reads the store, log the same pair.
    w.musicSlider->setValue(0.25f);
    w.start("Main_Menu");
    EXPECT_EQ(w.engine.log().count("0.25 0.8"), 2u)
        << "the old scene's manager on destruction, the new one on activation";
}

struct MusicCase {
    const char* name;
    const char* scene;
    float menu, gameplay;
};

class MenuMusicSlider : public ::testing::TestWithParam<MusicCase> {};

TEST_P(MenuMusicSlider, ChangesTheMusicOfItsScene) {
    const MusicCase& c = GetParam();
    MenuSound w;
    w.start(c.scene);
    // Both sources start from full volume, so the one the slider must not touch is recognised by
    // still being at 1.
    w.menu->setVolume(1.0f);
    w.gameplay->setVolume(1.0f);
    w.musicSlider->setValue(0.2f);
    EXPECT_FLOAT_EQ(w.menu->volume(), c.menu);
    EXPECT_FLOAT_EQ(w.gameplay->volume(), c.gameplay);
    EXPECT_FLOAT_EQ(w.manager->musicValue, 0.2f);
    EXPECT_FLOAT_EQ(w.store->getFloat("MusicValue", -1.0f), 0.2f);
}

// The name has to be GamePlay: Level1 counts as a menu scene here, so 0.2 goes to the menu source
// and the gameplay source stays at 1.
INSTANTIATE_TEST_SUITE_P(MenuSound, MenuMusicSlider,
                         ::testing::Values(MusicCase{"NamedGamePlay", "GamePlay", 1.0f, 0.2f},
                                           MusicCase{"Level1IsNotGamePlay", "Level1", 0.2f, 1.0f},
                                           MusicCase{"MainMenu", "Main_Menu", 0.2f, 1.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(MenuSound, EffectsSliderStoresAndTheClickUsesIt) {
    MenuSound w;
    w.start("Main_Menu");
    w.soundSlider->setValue(0.3f);
    EXPECT_FLOAT_EQ(w.store->getFloat("FXValue", -1.0f), 0.3f);
    w.handler->ButtonClicked();
    EXPECT_TRUE(w.click->isPlaying());
    EXPECT_FLOAT_EQ(w.click->volume(), 0.3f);
}

}  // namespace
