/*
 * Checks the gameplay sound manager: which defaults it uses, when it moves the menu sliders, which
 * music a slider reaches, and how cues, music and the shared instance behave. The fixture wires
 * sources and sliders to one manager, and start() loads a named scene and runs a frame so that
 * stored volumes are read. After that the tests drive the manager through its sliders or its
 * operations and read the sources and the store. Anything that shapes the scene or the stored
 * values has to be set before start().
 */
#include "game/audio/SoundManager.h"
#include "game/audio/soundManagerGamePlay.h"
#include "tests/game/audio/SoundWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using sound_test::SoundWorld;

namespace {

// The gameplay sound manager with every source and both menu sliders, authored at 0.5.
struct GameplaySound : SoundWorld {
    soundManagerGamePlay* manager = nullptr;
    engine::AudioSource *menu = nullptr, *selection = nullptr, *heli = nullptr, *click = nullptr,
                        *complete = nullptr, *fail = nullptr, *ring = nullptr, *gp = nullptr,
                        *dialog = nullptr;
    engine::Slider *musicBar = nullptr, *soundBar = nullptr;
    // fill() reads this while the scene is being built, so a test has to change it before the
    // load.
    float authoredSlider = 0.5f;

    GameplaySound() {
        build = [this](engine::Scene& scene) { fill(scene); };
    }
    void fill(engine::Scene& scene) {
        // The manager comes first because the sliders below need it as the target of their
        // bindings.
        manager = &scene.createObject("SoundManager").addComponent<soundManagerGamePlay>();
        menu = &source(scene, "MainMenuMusic");
        selection = &source(scene, "SelectionMusic");
        heli = &source(scene, "Heli");
        click = &source(scene, "Click");
        complete = &source(scene, "Complete");
        fail = &source(scene, "Fail");
        ring = &source(scene, "Ring");
        gp = &source(scene, "Gameplay");
        dialog = &source(scene, "Dialog");
        musicBar = &slider(scene, "MusicBar", authoredSlider, *manager, "musicValueChanged");
        soundBar = &slider(scene, "SoundBar", authoredSlider, *manager, "soundValueChanged");
        manager->MainMenuMusic = menu;
        manager->SelectionScreenMusic = selection;
        manager->HeliSound = heli;
        manager->buttonClicked = click;
        manager->levelComplete = complete;
        manager->levelFail = fail;
        manager->ringCheckpoint = ring;
        manager->gp = gp;
        manager->objDialogue = dialog;
        manager->musicBar = musicBar;
        manager->soundBar = soundBar;
    }
    // Loads the scene and runs its first frame.
    void start(const std::string& scene) {
        load(scene);
        frames(1);
    }
    // The order has to match MusicSliderCase::volumes, since the two vectors are compared element
    // by element.
    std::vector<float> musicVolumes() const {
        return {menu->volume(), heli->volume(), selection->volume(), gp->volume()};
    }
};

struct StoredCase {
    const char* name;
    // Empty means the key is not written at all, which differs from a stored 0.
    std::optional<float> music, effects;
    float gameplayMusic, gameplayEffects, menuMusic, menuEffects;
};

class StoredVolumesRead : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredVolumesRead, EachManagerFallsBackToItsOwnDefaults) {
    const StoredCase& c = GetParam();
    GameplaySound w;
    if (c.music) w.store->setFloat("MusicValue", *c.music);
    if (c.effects) w.store->setFloat("FXValue", *c.effects);
    SoundManager* menuManager = nullptr;
    // This replaces the fixture's builder and adds the menu manager to the same scene, so both
    // managers read one store. The captured locals must outlive the load in start().
    w.build = [&](engine::Scene& scene) {
        w.fill(scene);
        menuManager = &scene.createObject("MenuSound").addComponent<SoundManager>();
    };
    // Quay leaves the sliders alone. In Main_Menu a moved slider would store the gameplay default,
    // and the menu manager could then read 0.8 where its own default of 0.4 is expected.
    w.start("Quay");
    EXPECT_FLOAT_EQ(w.manager->musicValue, c.gameplayMusic);
    EXPECT_FLOAT_EQ(w.manager->soundValue, c.gameplayEffects);
    EXPECT_FLOAT_EQ(menuManager->musicValue, c.menuMusic);
    EXPECT_FLOAT_EQ(menuManager->soundValue, c.menuEffects);
    w.manager->playGp(true);
    w.manager->playButtonClickedSound();
    EXPECT_FLOAT_EQ(w.gp->volume(), c.gameplayMusic);
    EXPECT_FLOAT_EQ(w.click->volume(), c.gameplayEffects);
}

// With only 0.5 stored for music, both managers take 0.5, while effects fall back to 0.6 in the
// gameplay manager and 0.8 in the menu one. The silence case tells a stored 0 from a missing key.
INSTANTIATE_TEST_SUITE_P(
    SoundManagers, StoredVolumesRead,
    ::testing::Values(StoredCase{"FreshInstall", std::nullopt, std::nullopt, 0.8f, 0.6f, 0.4f, 0.8f},
                      StoredCase{"BothStored", 0.3f, 0.2f, 0.3f, 0.2f, 0.3f, 0.2f},
                      StoredCase{"OnlyMusicStored", 0.5f, std::nullopt, 0.5f, 0.6f, 0.5f, 0.8f},
                      StoredCase{"StoredSilence", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SoundManagers, AVolumeStoredAsAnotherTypeReadsAsTheDefault) {
    GameplaySound w;
    // The integer 1 would mean full volume if it were converted; the expected 0.8 shows that the
    // stored type must match.
    w.store->setInt("MusicValue", 1);
    w.start("Level1");
    EXPECT_FLOAT_EQ(w.manager->musicValue, 0.8f);
}

struct SliderCase {
    const char* name;
    const char* scene;
    float authored;
    float shownMusic, shownEffects;
    bool musicStored;  // the slider's binding ran and wrote the key
};

class MenuSliders : public ::testing::TestWithParam<SliderCase> {};

TEST_P(MenuSliders, ShowTheStoredVolumesOnlyInTheMainMenu) {
    const SliderCase& c = GetParam();
    GameplaySound w;
    w.authoredSlider = c.authored;
    w.start(c.scene);
    EXPECT_FLOAT_EQ(w.musicBar->value(), c.shownMusic);
    EXPECT_FLOAT_EQ(w.soundBar->value(), c.shownEffects);
    EXPECT_EQ(w.store->hasKey("MusicValue"), c.musicStored);
}

INSTANTIATE_TEST_SUITE_P(
    SoundManagers, MenuSliders,
    ::testing::Values(SliderCase{"MainMenuMovesBoth", "Main_Menu", 0.5f, 0.8f, 0.6f, true},
                      SliderCase{"UnchangedValueNotifiesNothing", "Main_Menu", 0.8f, 0.8f, 0.6f, false},
                      SliderCase{"GameplayKeepsAuthored", "Level1", 0.5f, 0.5f, 0.5f, false},
                      SliderCase{"OtherSceneKeepsAuthored", "Quay", 0.5f, 0.5f, 0.5f, false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SoundManagers, MainMenuSlidersStoreWhatTheyShow) {
    GameplaySound w;
    w.start("Main_Menu");
    EXPECT_FLOAT_EQ(w.store->getFloat("MusicValue", -1.0f), 0.8f);
    EXPECT_FLOAT_EQ(w.store->getFloat("FXValue", -1.0f), 0.6f);
}

struct MusicSliderCase {
    const char* name;
    const char* scene;
    std::vector<float> volumes;  // menu, heli, selection, gameplay
};

class MusicSlider : public ::testing::TestWithParam<MusicSliderCase> {};

TEST_P(MusicSlider, ChangesTheMusicOfItsScene) {
    const MusicSliderCase& c = GetParam();
    GameplaySound w;
    w.start(c.scene);
    // Full volume everywhere first, so a source the slider passes over still reads 1.
    for (engine::AudioSource* s : {w.menu, w.heli, w.selection, w.gp}) s->setVolume(1.0f);
    w.menu->play();
    // The new value differs from 0.5 and 0.8, the positions the slider has after start() in these
    // scenes, so the binding is sure to run.
    w.musicBar->setValue(0.25f);
    EXPECT_EQ(w.musicVolumes(), c.volumes);
    EXPECT_FLOAT_EQ(w.manager->musicValue, 0.25f);
    EXPECT_FLOAT_EQ(w.store->getFloat("MusicValue", -1.0f), 0.25f);
    EXPECT_TRUE(w.menu->isPlaying()) << "loudness changes, playback goes on";
}

// Of these scenes only Level1 counts as gameplay for this manager. The scene called GamePlay gets
// the menu treatment, the reverse of what the menu sound manager does with the two names.
INSTANTIATE_TEST_SUITE_P(
    SoundManagers, MusicSlider,
    ::testing::Values(MusicSliderCase{"Gameplay", "Level1", {1.0f, 1.0f, 1.0f, 0.25f}},
                      MusicSliderCase{"MainMenu", "Main_Menu", {0.25f, 0.25f, 0.25f, 1.0f}},
                      MusicSliderCase{"OtherName", "GamePlay", {0.25f, 0.25f, 0.25f, 1.0f}}),
    [](const auto& c) { return std::string(c.param.name); });

// A cue takes its volume at the moment it is played. The first click therefore stays at the
// default 0.6 after the slider moves, and the 0.1 is heard once the click is played again.
TEST(SoundManagers, EffectsSliderReachesOnlyTheNextCue) {
    GameplaySound w;
    w.start("Level1");
    w.manager->playButtonClickedSound();
    w.soundBar->setValue(0.1f);
    EXPECT_FLOAT_EQ(w.click->volume(), 0.6f) << "the sounding cue keeps its loudness";
    EXPECT_TRUE(w.click->isPlaying());
    EXPECT_FLOAT_EQ(w.store->getFloat("FXValue", -1.0f), 0.1f);
    w.manager->playButtonClickedSound();
    w.manager->playRingCheckpoint();
    EXPECT_FLOAT_EQ(w.click->volume(), 0.1f);
    EXPECT_FLOAT_EQ(w.ring->volume(), 0.1f);
}

TEST(SoundManagers, EveryCuePlaysAtTheEffectsVolume) {
    GameplaySound w;
    w.start("Level1");
    w.manager->soundValueChanged(0.3f);
    w.manager->playButtonClickedSound();
    w.manager->dialogueBoxSound();
    w.manager->playLevelComplete();
    w.manager->playLevelFail();
    w.manager->playRingCheckpoint();
    for (engine::AudioSource* s : {w.click, w.dialog, w.complete, w.fail, w.ring}) {
        EXPECT_TRUE(s->isPlaying()) << s->object().name();
        EXPECT_FLOAT_EQ(s->volume(), 0.3f) << s->object().name();
    }
}

TEST(SoundManagers, GameplayMusicPausesAndComesBackAtTheCurrentVolume) {
    GameplaySound w;
    w.start("Level1");
    w.manager->playGp(true);
    // Thirty frames are half a second of the 30-second looping clip, enough to move the position
    // off 0 without wrapping round.
    w.frames(30);
    w.manager->playGp(false);
    EXPECT_TRUE(w.gp->isPaused());
    const float at = w.gp->time();
    w.musicBar->setValue(0.3f);
    w.manager->playGp(true);
    EXPECT_TRUE(w.gp->isPlaying());
    EXPECT_FLOAT_EQ(w.gp->time(), at) << "the same source picks up where it paused";
    EXPECT_FLOAT_EQ(w.gp->volume(), 0.3f);
}

TEST(SoundManagers, MenuMusicCarriesTheHelicopterAlong) {
    GameplaySound w;
    w.start("Main_Menu");
    w.heli->play();
    w.manager->PlayMainMenuMusic();
    EXPECT_TRUE(w.menu->isPlaying());
    // The helicopter goes from full volume to 0.8, the default for music, so it follows the music
    // volume and not the effects volume, whose default is 0.6.
    EXPECT_FLOAT_EQ(w.heli->volume(), 0.8f);
    EXPECT_EQ(w.engine.log().count("PlayMainMenuMusic "), 1u);

    // The truck-selection button stops only the menu music; the helicopter plays on.
    w.menu->stop();
    w.manager->PlaySelectionScreenMusic();
    EXPECT_TRUE(w.selection->isPlaying());
    EXPECT_FLOAT_EQ(w.selection->volume(), 0.8f);
    EXPECT_TRUE(w.heli->isPlaying());

    w.manager->StopMainMenuMusic();
    EXPECT_FALSE(w.heli->isPlaying());
    EXPECT_EQ(w.engine.log().count("StopMainMenuMusic "), 1u);
    w.manager->StopSelectionScreenMusic();
    EXPECT_FALSE(w.selection->isPlaying());
}

TEST(SoundManagers, PlayingTheMenuMusicNeverStartsTheHelicopter) {
    GameplaySound w;
    w.start("Main_Menu");
    w.manager->PlayMainMenuMusic();
    EXPECT_FALSE(w.heli->isPlaying());
}

TEST(SoundManagers, ASecondManagerLeavesTheInstanceAlone) {
    GameplaySound w;
    soundManagerGamePlay* second = nullptr;
    w.build = [&](engine::Scene& scene) {
        // fill() creates its manager first, so that one claims the instance and the one added
        // afterwards must not overwrite it.
        w.fill(scene);
        second = &scene.createObject("SecondSound").addComponent<soundManagerGamePlay>();
    };
    w.start("Level1");
    EXPECT_EQ(soundManagerGamePlay::instance.get(), w.manager);

    // The next scene's first manager takes over from the destroyed one.
    w.start("Quay");
    // The reload ran the builder again, so w.manager and second already point to the new scene's
    // components and not to the destroyed ones.
    EXPECT_EQ(soundManagerGamePlay::instance.get(), w.manager);
    EXPECT_NE(soundManagerGamePlay::instance.get(), second);
}

}  // namespace
